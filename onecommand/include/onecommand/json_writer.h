// A JSON document written as it is built: objects, arrays, members and
// values, laid out two blanks a level, always valid UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace onecommand {

// A text as a JSON string, quoted and escaped; a byte that is not part of
// valid UTF-8 becomes U+FFFD, so the document always parses.
std::string json_string(std::string_view text);

// A real as the shortest decimal that reads back as the same double;
// "null" for a value that is not finite (JSON has no NaN or Infinity).
std::string json_number(double value);

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  // An object or array: begin, its members or elements, end. An inline
  // array is written on one line (for short lists of scalars).
  JsonWriter& begin_object();
  JsonWriter& begin_inline_object();  // written on one line, as a record of a list
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& begin_inline_array();
  JsonWriter& end_array();

  // The key of the next member of the object being written.
  JsonWriter& key(std::string_view name);

  JsonWriter& string(std::string_view text);
  JsonWriter& number(double value);
  // A number already written as JSON writes one (an exact decimal, "12.5").
  JsonWriter& number_text(std::string_view text);
  JsonWriter& integer(std::int64_t value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();

  // A member: key and value at once.
  JsonWriter& member(std::string_view name, std::string_view text) {
    return key(name).string(text);
  }
  JsonWriter& member(std::string_view name, const char* text) { return key(name).string(text); }
  JsonWriter& member(std::string_view name, double value) { return key(name).number(value); }
  JsonWriter& member(std::string_view name, std::int64_t value) { return key(name).integer(value); }
  JsonWriter& member(std::string_view name, std::int32_t value) { return key(name).integer(value); }
  JsonWriter& member(std::string_view name, bool value) { return key(name).boolean(value); }

  // Ends the document with a line end, once every object is closed.
  void finish() { out_.push_back('\n'); }

 private:
  struct Level {
    bool inline_array = false;
    bool empty = true;
  };
  void before_value();
  void open(char bracket, bool inline_array);
  void close(char bracket);
  void new_line();

  std::string& out_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

}  // namespace onecommand
