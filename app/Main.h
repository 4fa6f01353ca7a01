#pragma once

namespace app {

/// The `quorl-runner` program: reads the command line, runs, returns the exit code.
int Main(int argc, char** argv);

}  // namespace app
