/*
 * Hands the arguments after the program name to parseOptions and runs the game; bad arguments exit
 * with 2, while help prints and exits with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseOptions(args, error);
    if (!options) {
        std::cerr << "striker: " << error << "\n" << app::usage();
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    return app::run(*options);
}
