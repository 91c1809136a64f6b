// JsonWriter: a JSON document laid out as it is built.
#include "onecommand/json_writer.h"

#include <string>

namespace onecommand {

// Appends a JSON document to out_ as the calls come, with commas, line breaks and an indent of two
// blanks a level put in by before_value. Every value, key and opening bracket passes through it
// first, and it decides from the innermost entry of levels_ and from after_key_. Calls must nest
// as the document does, each begin matched by its end.
void JsonWriter::new_line() {
  out_.push_back('\n');
  out_.append(2 * levels_.size(), ' ');
}

void JsonWriter::before_value() {
  // The value of a key stays on the key's line; the comma, if due, was written before the key.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_.push_back(',');
  if (level.inline_array) {
    if (!level.empty) out_.push_back(' ');
  } else {
    new_line();
  }
  level.empty = false;
}

void JsonWriter::open(char bracket, bool inline_array) {
  // Must run before the push: the comma belongs to the enclosing level, not the new one.
  before_value();
  out_.push_back(bracket);
  levels_.push_back({inline_array, true});
}

void JsonWriter::close(char bracket) {
  // Needs an open level. Popping first makes new_line indent to the parent's depth, and an empty
  // level closes at once, as [] or {}.
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty && !level.inline_array) new_line();
  out_.push_back(bracket);
}

JsonWriter& JsonWriter::begin_object() {
  open('{', false);
  return *this;
}
JsonWriter& JsonWriter::begin_inline_object() {
  open('{', true);
  return *this;
}
JsonWriter& JsonWriter::end_object() {
  close('}');
  return *this;
}
JsonWriter& JsonWriter::begin_array() {
  open('[', false);
  return *this;
}
JsonWriter& JsonWriter::begin_inline_array() {
  open('[', true);
  return *this;
}
JsonWriter& JsonWriter::end_array() {
  close(']');
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  before_value();
  out_ += json_string(name);
  out_ += ": ";
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  before_value();
  out_ += json_string(text);
  return *this;
}
JsonWriter& JsonWriter::number(double value) {
  before_value();
  out_ += json_number(value);
  return *this;
}
JsonWriter& JsonWriter::number_text(std::string_view text) {
  before_value();
  // Goes in unquoted and unescaped, so the text must already be valid JSON.
  out_ += text;
  return *this;
}
JsonWriter& JsonWriter::integer(std::int64_t value) {
  before_value();
  out_ += std::to_string(value);
  return *this;
}
JsonWriter& JsonWriter::boolean(bool value) {
  before_value();
  out_ += value ? "true" : "false";
  return *this;
}
JsonWriter& JsonWriter::null() {
  before_value();
  out_ += "null";
  return *this;
}

}  // namespace onecommand
