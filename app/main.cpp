/*
 * Passes the command line on and returns RunProgram's result as exit code.
 */
#include "app/Program.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv); }
