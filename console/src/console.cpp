// The Console and the public face of its units: what a program is lent at
// its entry, and what a Unit tells about itself.
#include <stdexcept>

#include "console_internal.h"

namespace console {

ConsoleState::ConsoleState(Console& owner_, std::istream& keyboard_, std::ostream& screen_,
                           std::ostream& error_output_, std::vector<std::string> command_words_,
                           bool keyboard_is_terminal_, std::filesystem::path directory_)
    : owner(owner_),
      keyboard(keyboard_),
      screen(screen_),
      error_output(error_output_),
      command_words(std::move(command_words_)),
      keyboard_is_terminal(keyboard_is_terminal_),
      directory(std::move(directory_)) {
  out_record.reserve(256);
  for (int i = 0; i < Console::max_units; ++i) {
    units[static_cast<std::size_t>(i)].console = this;
    units[static_cast<std::size_t>(i)].number = i;
  }
  UnitState& user = units[0];
  user.name = "USER";
  user.target = Target::keyboard_screen;
  user.carriage_control = true;
  user.direction = Direction::write;
}

Console::Console(std::istream& keyboard, std::ostream& screen, std::ostream& error_output,
                 std::vector<std::string> command_words, bool keyboard_is_terminal,
                 std::filesystem::path directory)
    : state_(std::make_unique<ConsoleState>(*this, keyboard, screen, error_output,
                                            std::move(command_words), keyboard_is_terminal,
                                            std::move(directory))) {}

Console::~Console() {
  // A run ends through finish_run, which reports a file it cannot complete;
  // here only units a test left connected are let go.
  ErrorKind ignored = ErrorKind::operation;
  for (int i = 1; i < max_units; ++i) release(state_->units[static_cast<std::size_t>(i)], ignored);
  state_->screen.flush();
  state_->error_output.flush();
}

Unit& Console::user() { return state_->units[0]; }

Unit& Console::unit(int number) {
  if (number < 0 || number >= max_units) throw std::out_of_range("no such unit number");
  return state_->units[static_cast<std::size_t>(number)];
}

int Unit::number() const { return state_of(*this).number; }
std::string_view Unit::name() const { return state_of(*this).name; }
bool Unit::is_connected() const { return state_of(*this).target != Target::none; }
Console& Unit::console() const { return state_of(*this).console->owner; }

LineState Unit::line_state() const {
  const UnitState& unit = state_of(*this);
  return unit.target == Target::keyboard_screen ? unit.console->screen_line : unit.line;
}

}  // namespace console
