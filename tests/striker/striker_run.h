/*
 * Writes the touches as one JSON object per line into a scratch folder, runs the program on that
 * script, and parses the trace and the state dump it leaves there. Nothing is asserted here: a
 * failed run comes back like any other, so a test checks program.exitCode before it trusts the
 * rest.
 */
#pragma once
// Plays a striker fixture scene headless with a scripted finger and reads back what happened:
// the trace lines and the state dump.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../app/program.h"
#include "tests/support/trace_file.h"

struct Touch {
    int frame;
    const char* pointer;  // "down", "move" or "up"
    double x, y;
};

// The dump stays a null JSON value when the program wrote none, and the trace stays empty when it
// has no lines.
struct StrikerRun {
    ProgramRun program;
    std::vector<nlohmann::json> trace;
    nlohmann::json dump;

    // Returns copies in trace order, so front() is the earliest event of that name. Each trace
    // line must carry an "event" key, because a const lookup cannot add a missing one.
    std::vector<nlohmann::json> events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const auto& l : trace) {
            if (l["event"] == name)
                found.push_back(l);
        }
        return found;
    }
};

inline StrikerRun playStriker(const std::string& scene, const std::vector<Touch>& touches,
                              int frames, const std::string& window = "540x960") {
    const scratch::Dir dir("striker");
    {
        // The inner block closes the stream, which flushes the whole script to disk before the
        // program starts reading it.
        std::ofstream script(dir / "input.jsonl");
        for (const Touch& t : touches) {
            script << nlohmann::json{{"frame", t.frame},
                                     {"pointer", t.pointer},
                                     {"x", t.x},
                                     {"y", t.y}}
                          .dump()
                   << "\n";
        }
    }
    StrikerRun run;
    run.program = runStriker("--headless --scene " + scene + " --window " + window + " --frames " +
                             std::to_string(frames) + " --input " + (dir / "input.jsonl").string() +
                             " --trace " + (dir / "trace.jsonl").string() + " --dump-state " +
                             (dir / "dump.json").string());
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            run.trace.push_back(nlohmann::json::parse(line));
    }
    const std::string dump = readText(dir / "dump.json");
    if (!dump.empty())
        run.dump = nlohmann::json::parse(dump);
    return run;
}
