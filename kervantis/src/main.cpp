/*
 * Passes the command line and kervantis_main to console::run_program and returns its result.
 */
#include "kervantis/kervantis.h"

int main(int argc, char** argv) {
  return console::run_program(argc, argv, kervantis::program_info, kervantis::kervantis_main);
}
