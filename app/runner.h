#pragma once
// Runs the game for the `striker` program: sets up the engine from the options, loads the first
// scene, drives frames (headless: fixed 1/60 s, as fast as possible), writes trace and dump.
#include "app/cli.h"

namespace app {

// Returns the process exit code (2 for bad input files).
int run(const Options& options);

}  // namespace app
