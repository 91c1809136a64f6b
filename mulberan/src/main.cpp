/*
 * Hands toolkit_main to the console runner, whose result becomes the exit status.
 */
#include "mulberan/mulberan.h"

int main(int argc, char** argv) {
  return console::run_program(argc, argv, mulberan::program_info, mulberan::toolkit_main);
}
