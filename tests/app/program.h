#pragma once
// Runs the real `striker` program and captures what it printed.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/scratch.h"

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder of the test's own, removed with its contents when the returned object goes.
inline scratch::Dir scratchDir(const std::string& name) {
    return scratch::Dir(name);
}

// `env` is prepended to the command line ("NAME=value ..."). A run that names no --data-dir
// gets a fresh data folder of its own, so no run sees what another left behind.
inline ProgramRun runStriker(const std::string& args, const std::string& env = "") {
    const scratch::Dir dir("run");
    std::string dataDir;
    if (args.find("--data-dir") == std::string::npos)
        dataDir = " --data-dir " + (dir / "data").string();
    const std::string cmd = env + " " + STRIKER_BINARY + dataDir + " " + args + " > " +
                            (dir / "out").string() + " 2> " + (dir / "err").string();
    ProgramRun r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readText(dir / "out");
    r.err = readText(dir / "err");
    return r;
}

inline std::vector<nlohmann::json> traceLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty())
            lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

inline const std::string kFixtureContent =
    std::string("STRIKER_CONTENT=") + STRIKER_TEST_DATA + "/content";
