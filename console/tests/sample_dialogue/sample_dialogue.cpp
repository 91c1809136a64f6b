// A small dialogue on the console library, used only by the transcript tests:
// a banner, a session file on Unit 10, a few prompts and reads, a stop.
#include <array>

#include "console/console.h"

namespace {

using namespace console;

// The slash at each end of the format makes an empty record, so the banner stands between two
// blank lines.
constexpr auto kBanner = format_text<"(/' Sample dialogue of the console library'/)">;
// The closing $ leaves the line open, so the answer is typed right behind the prompt.
constexpr auto kAskName = format_text<"(/' Session file name:  '$)">;
constexpr auto kName = format_text<"(A)">;
constexpr auto kSessionTitle = format_text<"(' Session of the sample dialogue')">;
constexpr auto kAskCount = format_text<"(/' How many values (1 to 5):  '$)">;
constexpr auto kAskValues = format_text<"(' Type',I2,' values:  '$)">;
constexpr auto kResult = format_text<"(' Sum =',G11.4,'   Mean =',F8.3)">;
constexpr auto kAgain = format_text<"(/' Another set? (Y/N):  '$)">;
constexpr auto kAnswer = format_text<"(A1)">;

void sample_dialogue(Console& console) {
  Unit& user = console.user();
  Unit& session = console.unit(10);
  write_formatted(user, kBanner);
  FixedText<40> name;
  write_formatted(user, kAskName);
  read_formatted(user, kName, Recovery::none, name);
  // An empty answer leaves the name blank, and open_unit then takes a name from the command line
  // or asks for one itself.
  open_unit(session, name.trimmed(), Direction::write);
  write_formatted(session, kSessionTitle);
  for (;;) {
    std::int32_t n = 0;
    do {
      write_formatted(user, kAskCount);
    } while (read_list(user, Recovery::failure, n) != ReadStatus::ok);
    // This check must come before the read below, because n sets how many of the five items the
    // span covers.
    if (n < 1 || n > 5) stop_with_message("Count out of range.");
    std::array<float, 5> x{};
    // The items refer to the elements of x: reading "1 2" with n = 2 fills x[0] and x[1], and the
    // sum is 3.
    const ReadItem items[] = {x[0], x[1], x[2], x[3], x[4]};
    do {
      write_formatted(user, kAskValues, n);
    } while (read_list(user, Recovery::failure, std::span(items, static_cast<std::size_t>(n))) !=
             ReadStatus::ok);
    float sum = 0.0f;
    for (std::int32_t i = 0; i < n; ++i) sum += x[static_cast<std::size_t>(i)];
    const float mean = sum / static_cast<float>(n);
    write_formatted(user, kResult, sum, mean);
    write_formatted(session, kResult, sum, mean);
    char answer = ' ';
    // The read status is not looked at. The blank that answer starts with is no valid reply, so a
    // read that stores nothing repeats the question.
    do {
      write_formatted(user, kAgain);
      read_formatted(user, kAnswer, Recovery::failure, answer);
    } while (answer != 'Y' && answer != 'y' && answer != 'N' && answer != 'n');
    // A blank stop text gives exit status 0, while the text of the count error gives 1.
    if (answer == 'N' || answer == 'n') stop_with_message(" ");
  }
}

constexpr ProgramInfo program_info{"console_sample_dialogue", "1.0",
                                   "usage: console_sample_dialogue [session file name]\n"};

}  // namespace

int main(int argc, char** argv) {
  return console::run_program(argc, argv, program_info, sample_dialogue);
}
