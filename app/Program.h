#pragma once

namespace app {

/// The `quorl-runner` program: reads the command line, runs, returns the exit code.
int RunProgram(int argc, char** argv);

}  // namespace app
