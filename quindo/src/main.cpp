/*
 * Hands the command line, program description and dialogue to the console runner.
 */
#include "quindo/quindo.h"

int main(int argc, char** argv) {
  return console::run_program(argc, argv, quindo::program_info, quindo::run_quindo_session);
}
