// A small strict JSON reader for the tests of the one-command mode: the
// grammar of RFC 8259 and nothing more (no NaN, no Infinity, no trailing
// commas, no leading zeros, no control characters in strings, UTF-8 checked
// only as far as escapes go), into a tree the tests can look figures up in.
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mulberan::testing {

struct Json {
  enum class Kind { null, boolean, number, string, array, object } kind = Kind::null;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<Json> items;
  // An object's members in order. A struct of their own rather than a
  // std::pair, which may not hold the still incomplete Json (clang refuses it).
  struct Member;
  std::vector<Member> members;

  // The member named key (a null value when there is none).
  const Json& operator[](std::string_view key) const;
  bool has(std::string_view key) const;
};

struct Json::Member {
  std::string name;
  Json value;
};

inline const Json& Json::operator[](std::string_view key) const {
  static const Json none;
  for (const auto& [name, value] : members) {
    if (name == key) return value;
  }
  return none;
}

inline bool Json::has(std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) return true;
  }
  return false;
}

class StrictJson {
 public:
  // Parses the whole text (blanks around the value allowed); false when any
  // of it is not JSON.
  static bool parse(std::string_view text, Json& value) {
    StrictJson reader(text);
    reader.blanks();
    if (!reader.value(value, 0)) return false;
    reader.blanks();
    return reader.at_ == text.size();
  }

 private:
  explicit StrictJson(std::string_view text) : text_(text) {}

  bool more() const { return at_ < text_.size(); }
  char peek() const { return more() ? text_[at_] : '\0'; }
  void blanks() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool value(Json& v, int depth) {
    if (depth > 64) return false;
    const char c = peek();
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') {
      v.kind = Json::Kind::string;
      return string(v.text);
    }
    if (c == 't' || c == 'f') {
      v.kind = Json::Kind::boolean;
      v.boolean = c == 't';
      return word(c == 't' ? "true" : "false");
    }
    if (c == 'n') {
      v.kind = Json::Kind::null;
      return word("null");
    }
    return number(v);
  }

  bool object(Json& v, int depth) {
    v.kind = Json::Kind::object;
    ++at_;
    blanks();
    if (peek() == '}') {
      ++at_;
      return true;
    }
    for (;;) {
      blanks();
      std::string key;
      if (peek() != '"' || !string(key)) return false;
      blanks();
      if (peek() != ':') return false;
      ++at_;
      blanks();
      Json member;
      if (!value(member, depth + 1)) return false;
      v.members.push_back({std::move(key), std::move(member)});
      blanks();
      if (peek() == ',') {
        ++at_;
        continue;
      }
      if (peek() != '}') return false;
      ++at_;
      return true;
    }
  }

  bool array(Json& v, int depth) {
    v.kind = Json::Kind::array;
    ++at_;
    blanks();
    if (peek() == ']') {
      ++at_;
      return true;
    }
    for (;;) {
      blanks();
      Json item;
      if (!value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      blanks();
      if (peek() == ',') {
        ++at_;
        continue;
      }
      if (peek() != ']') return false;
      ++at_;
      return true;
    }
  }

  bool string(std::string& out) {
    ++at_;  // the opening quote
    while (more()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (!more()) return false;
      const char e = text_[at_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u':
          for (int k = 0; k < 4; ++k) {
            if (!more() || !std::isxdigit(static_cast<unsigned char>(text_[at_++]))) return false;
          }
          out.push_back('?');
          break;
        default:
          return false;
      }
    }
    return false;
  }

  bool digits() {
    const std::size_t from = at_;
    while (more() && std::isdigit(static_cast<unsigned char>(peek()))) ++at_;
    return at_ > from;
  }

  bool number(Json& v) {
    const std::size_t from = at_;
    if (peek() == '-') ++at_;
    if (peek() == '0') {
      ++at_;
    } else if (!digits()) {
      return false;
    }
    if (peek() == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digits()) return false;
    }
    v.kind = Json::Kind::number;
    v.number = std::strtod(std::string(text_.substr(from, at_ - from)).c_str(), nullptr);
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace mulberan::testing
