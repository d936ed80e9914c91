// soak [--plays N] [--seed N] [--striker PATH] [--data-dir DIR] [--stall-seconds S]
//
// Lets the built-in player play N plays (default 1000) headless in one `striker` process and
// watches it: plays, matches won and lost, errors the game logged, crashes (the run is started
// again on the same data folder), stalls (no play ends for a long stretch of game time, or the
// program says nothing for S seconds), and the resident memory of the program at play 10 and
// at the last play. Exit code 0 when nothing went wrong, 1 otherwise, 2 for bad options.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/shared/child.h"

namespace {

namespace fs = std::filesystem;

// Game frames (1/60 s) without a play ending that count as a stall: ten minutes of play.
constexpr long long kStallFrames = 36000;

struct Options {
    int plays = 1000;
    std::uint32_t seed = 1;
    std::string striker;
    std::string dataDir;
    int stallSeconds = 120;
};

struct Tally {
    int plays = 0;
    int won = 0;
    int lost = 0;
    int crashes = 0;
    int stalls = 0;
    int errors = 0;
    long rssAt10 = -1;
    long rssAtEnd = -1;
    std::vector<std::string> firstErrors;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--plays" && (v = next()))
            o.plays = std::atoi(v);
        else if (a == "--seed" && (v = next()))
            o.seed = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10));
        else if (a == "--striker" && (v = next()))
            o.striker = v;
        else if (a == "--data-dir" && (v = next()))
            o.dataDir = v;
        else if (a == "--stall-seconds" && (v = next()))
            o.stallSeconds = std::atoi(v);
        else
            return std::nullopt;
    }
    if (o.plays < 1 || o.stallSeconds < 1)
        return std::nullopt;
    return o;
}

std::string nextToMe(const char* argv0, const std::string& name) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = argv0;
    return (self.parent_path() / name).string();
}

// One run of the program until it ends, is stopped, or the plays are done. False when it has
// to be started again (a crash or a stall).
bool playOn(const Options& o, const std::string& dataDir, int attempt, Tally& t) {
    const std::uint32_t seed = o.seed + static_cast<std::uint32_t>(attempt);
    tools::Child child =
        tools::Child::start({o.striker, "--headless", "--autoplay", "--ads", "grant", "--seed",
                            std::to_string(seed), "--data-dir", dataDir, "--trace", "-"});
    if (!child.running()) {
        std::cerr << "soak: cannot start " << o.striker << "\n";
        ++t.crashes;
        return false;
    }
    long long lastPlayFrame = 0;
    std::string line;
    while (t.plays < o.plays) {
        const tools::Read r = child.readLine(line, o.stallSeconds * 1000);
        if (r == tools::Read::Timeout) {
            ++t.stalls;
            std::cerr << "soak: no output for " << o.stallSeconds << " s at play " << t.plays
                      << "\n";
            child.stop();
            return false;
        }
        if (r == tools::Read::Ended)
            break;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object())
            continue;
        const std::string event = j.value("event", "");
        const long long frame = j.value("frame", 0LL);
        if (event == "endplay" && !j.value("ignored", false)) {
            ++t.plays;
            lastPlayFrame = frame;
            if (t.plays == 10)
                t.rssAt10 = child.residentKilobytes();
            if (t.plays == o.plays)
                t.rssAtEnd = child.residentKilobytes();
        } else if (event == "analytics") {
            const std::string name = j.value("name", "");
            if (name == "trackLevelCompleted")
                ++t.won;
        } else if (event == "sound" && j.value("clip", "") == "lose") {
            ++t.lost;
        } else if (event == "log" && j.value("level", "") == "error") {
            ++t.errors;
            if (t.firstErrors.size() < 5)
                t.firstErrors.push_back(j.value("text", ""));
        }
        if (frame - lastPlayFrame > kStallFrames) {
            ++t.stalls;
            std::cerr << "soak: no play ended for " << kStallFrames << " frames at play " << t.plays
                      << "\n";
            child.stop();
            return false;
        }
    }
    if (t.plays >= o.plays) {
        child.stop();
        return true;
    }
    const int status = child.wait();
    if (WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) {
        ++t.crashes;
        std::cerr << "soak: the game ended at play " << t.plays << " with "
                  << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                          : "exit code " + std::to_string(WEXITSTATUS(status)))
                  << "\n";
    }
    return false;
}

std::string megabytes(long kilobytes) {
    if (kilobytes < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", kilobytes / 1024.0);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parse(argc, argv);
    if (!parsed) {
        std::cerr << "usage: soak [--plays N] [--seed N] [--striker PATH] [--data-dir DIR] "
                     "[--stall-seconds S]\n";
        return 2;
    }
    Options o = *parsed;
    if (o.striker.empty())
        o.striker = nextToMe(argv[0], "striker");
    // Without a folder of the caller's, the run plays in a fresh one that goes afterwards.
    std::optional<fs::path> own;
    std::string dataDir = o.dataDir;
    if (dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "striker-soak-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "soak: cannot make a data folder\n";
            return 2;
        }
        own = pattern;
        dataDir = pattern;
    }
    signal(SIGPIPE, SIG_IGN);
    Tally t;
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0; t.plays < o.plays && attempt < 50; ++attempt) {
        if (playOn(o, dataDir, attempt, t))
            break;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (own) {
        std::error_code ec;
        fs::remove_all(*own, ec);
    }
    std::cout << "plays            " << t.plays << " of " << o.plays << "\n"
              << "matches won      " << t.won << "\n"
              << "matches lost     " << t.lost << "\n"
              << "crashes          " << t.crashes << "\n"
              << "stalls           " << t.stalls << "\n"
              << "errors logged    " << t.errors << "\n"
              << "memory, play 10  " << megabytes(t.rssAt10) << "\n"
              << "memory, play " << t.plays << (t.plays < 1000 ? " " : "") << " "
              << megabytes(t.rssAtEnd) << "\n"
              << "wall time        " << static_cast<int>(seconds) << " s ("
              << (seconds > 0 ? t.plays / seconds : 0.0) << " plays/s)\n";
    for (const std::string& e : t.firstErrors)
        std::cout << "error: " << e << "\n";
    const bool sound = t.plays >= o.plays && t.crashes == 0 && t.stalls == 0 && t.errors == 0;
    return sound ? 0 : 1;
}
