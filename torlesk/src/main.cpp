// The TORLESK program: its dialogue run over the console of the process.
#include "torlesk/torlesk.h"

int main(int argc, char** argv) {
  return console::run_program(argc, argv, torlesk::program_info,
                              [](console::Console& c) { torlesk::torlesk_main(c); });
}
