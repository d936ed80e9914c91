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

inline std::filesystem::path scratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("striker-app-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// `env` is prepended to the command line ("NAME=value ...").
inline ProgramRun runStriker(const std::string& args, const std::string& env = "") {
    static int counter = 0;
    const auto dir = scratchDir("run" + std::to_string(counter++));
    const std::string cmd = env + " " + STRIKER_BINARY + " " + args + " > " +
                            (dir / "out").string() + " 2> " + (dir / "err").string();
    ProgramRun r;
    const int status = std::system(cmd.c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readText(dir / "out");
    r.err = readText(dir / "err");
    std::filesystem::remove_all(dir);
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
