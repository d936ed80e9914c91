// balance --out DIR [--seeds K] [--jobs J] [--skill S] [--plays P] [--generated G] [--striker PATH]
//         [--only TEXT] [--traces DIR]
//
// The balance report: for the tutorial, every level of the catalogue, the first G generated
// levels and every big game it lets the built-in player play one match from a crafted progress
// record, K times with different seeds, in J processes at once, headless and without
// advertisements. A match that is not over after P plays counts as not won. It writes
// DIR/balance.md (a table: win rate, goals per play, the shares of the ways a play ends, the
// median plays of a won match) and DIR/balance.svg (a chart of win rate and goals per play).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/content_paths.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tools/balance/report.h"
#include "tools/shared/child.h"

namespace {

namespace fs = std::filesystem;

// Game frames one play may take at most before the run is given up (a stall).
constexpr long long kFramesPerPlay = 3600;

struct Options {
    std::string out;
    int seeds = 8;
    int jobs = 4;
    float skill = 0.8f;
    int plays = 30;
    int generated = 3;
    std::string striker;
    std::string only;
    std::string traces;
};

struct Case {
    std::string label;
    striker::SaveData save;
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!v)
            return std::nullopt;
        ++i;
        if (a == "--out")
            o.out = v;
        else if (a == "--seeds")
            o.seeds = std::atoi(v);
        else if (a == "--jobs")
            o.jobs = std::atoi(v);
        else if (a == "--skill")
            o.skill = static_cast<float>(std::atof(v));
        else if (a == "--plays")
            o.plays = std::atoi(v);
        else if (a == "--generated")
            o.generated = std::atoi(v);
        else if (a == "--striker")
            o.striker = v;
        else if (a == "--only")
            o.only = v;
        else if (a == "--traces")
            o.traces = v;
        else
            return std::nullopt;
    }
    if (o.out.empty() || o.seeds < 1 || o.jobs < 1 || o.plays < 1 || o.generated < 0 ||
        !(o.skill >= 0.0f && o.skill <= 1.0f))
        return std::nullopt;
    return o;
}

// The level lists of the game scene: regular levels and big games, by name.
bool readCatalogue(std::vector<std::string>& levels, std::vector<std::string>& bigGames) {
    const auto file = eng::content::find("scenes/Game.json");
    if (!file)
        return false;
    std::ifstream in(*file);
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    if (!scene.is_object() || !scene.contains("objects"))
        return false;
    for (const auto& object : scene["objects"]) {
        for (const auto& c : object.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "GameLogic")
                continue;
            for (const auto& l : c.value("levels", nlohmann::json::array()))
                levels.push_back(l.get<std::string>());
            for (const auto& b : c.value("bigGameLevels", nlohmann::json::array()))
                bigGames.push_back(b.get<std::string>());
            return true;
        }
    }
    return false;
}

std::vector<Case> cases(const Options& o, const std::vector<std::string>& levels,
                        const std::vector<std::string>& bigGames) {
    std::vector<Case> out;
    out.push_back({"Tutorial", striker::SaveData{}});
    striker::SaveData returning;
    returning.tutorialPassed = true;
    const int regular = static_cast<int>(levels.size());
    for (int m = 1; m <= regular + o.generated; ++m) {
        Case c{m <= regular ? "Match " + std::to_string(m) + " (" + levels[m - 1] + ")"
                            : "Match " + std::to_string(m) + " (generated)",
               returning};
        c.save.match = m;
        c.save.passedLevels = m;
        out.push_back(c);
    }
    for (std::size_t b = 0; b < bigGames.size(); ++b) {
        Case c{"Big game " + std::to_string(b + 1) + " (" + bigGames[b] + ")", returning};
        // A big game is due once enough matches were won since the last one.
        c.save.bigGame = static_cast<int>(b);
        c.save.match = 3 * static_cast<int>(b + 1);
        c.save.passedLevels = c.save.match;
        c.save.gamesPlayedUntilBigGame = 1000;
        out.push_back(c);
    }
    return out;
}

// Plays one match of one case with one seed.
balance::Run play(const Options& o, int seed, const fs::path& dir, const fs::path& trace) {
    balance::Run run;
    std::ofstream keep;
    if (!trace.empty())
        keep.open(trace);
    tools::Child child =
        tools::Child::start({o.striker, "--headless", "--autoplay", "--autoplay-skill",
                             std::to_string(o.skill), "--ads", "none", "--seed",
                             std::to_string(seed), "--data-dir", dir.string(), "--trace", "-"});
    std::string line;
    long long frame = 0;
    while (run.plays < o.plays && frame < kFramesPerPlay * o.plays) {
        if (child.readLine(line, 60000) != tools::Read::Line)
            break;
        if (keep.is_open())
            keep << line << '\n';
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object())
            continue;
        frame = j.value("frame", 0LL);
        const std::string event = j.value("event", "");
        if (event == "endplay" && !j.value("ignored", false)) {
            ++run.plays;
            ++run.ends[j.value("phase", "")];
        } else if (event == "analytics" && j.value("name", "") == "trackLevelCompleted") {
            run.won = true;
            break;
        } else if (event == "sound" && j.value("clip", "") == "lose") {
            break;
        }
    }
    child.stop();
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = parse(argc, argv);
    if (!parsed) {
        std::cerr << "usage: balance --out DIR [--seeds K] [--jobs J] [--skill S] [--plays P] "
                     "[--generated G] [--striker PATH] [--only TEXT] [--traces DIR]\n";
        return 2;
    }
    Options o = *parsed;
    if (o.striker.empty()) {
        std::error_code ec;
        o.striker = (fs::read_symlink("/proc/self/exe", ec).parent_path() / "striker").string();
    }
    std::vector<std::string> levels, bigGames;
    if (!readCatalogue(levels, bigGames)) {
        std::cerr << "balance: cannot read the level lists of scenes/Game.json\n";
        return 2;
    }
    std::vector<Case> all = cases(o, levels, bigGames);
    // While tuning a few levels: only the rows whose label holds the text.
    if (!o.only.empty())
        std::erase_if(all,
                      [&](const Case& c) { return c.label.find(o.only) == std::string::npos; });
    std::error_code ec;
    fs::create_directories(o.out, ec);
    if (!o.traces.empty())
        fs::create_directories(o.traces, ec);
    // The runs' data folders; what a run that was stopped left there is not this run's.
    const fs::path work = fs::path(o.out) / "runs";
    fs::remove_all(work, ec);

    // Every (case, seed) pair is one job; J threads each run one program at a time.
    std::vector<std::vector<balance::Run>> results(all.size(), std::vector<balance::Run>(o.seeds));
    std::mutex lock;
    std::size_t nextJob = 0;
    const std::size_t jobs = all.size() * static_cast<std::size_t>(o.seeds);
    std::mutex saveLock;  // crafting a record goes through the one Var::saveData
    auto worker = [&] {
        while (true) {
            std::size_t job;
            {
                std::lock_guard<std::mutex> guard(lock);
                if (nextJob >= jobs)
                    return;
                job = nextJob++;
            }
            const std::size_t c = job / o.seeds;
            const int seed = static_cast<int>(job % o.seeds) + 1;
            const fs::path dir = work / std::to_string(job);
            balance::Run run;
            {
                std::lock_guard<std::mutex> guard(saveLock);
                fs::create_directories(dir);
                eng::dataFolder::set(dir);
                striker::Var::saveData = all[c].save;
                striker::SaveData::Save();
                eng::SaveWriter::instance().flush();  // the program reads the disk
            }
            // A run's trace kept for a closer look: the case's row number and the seed.
            const fs::path trace =
                o.traces.empty() ? fs::path()
                                 : fs::path(o.traces) /
                                       (std::to_string(c) + "-" + std::to_string(seed) + ".jsonl");
            run = play(o, seed, dir, trace);
            results[c][seed - 1] = run;
            fs::remove_all(dir, ec);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < o.jobs; ++i)
        threads.emplace_back(worker);
    for (auto& t : threads)
        t.join();
    fs::remove_all(work, ec);

    std::vector<balance::Row> rows;
    for (std::size_t c = 0; c < all.size(); ++c)
        rows.push_back(balance::summarise(all[c].label, results[c]));
    const std::string table = balance::markdown(rows, o.seeds, o.skill, o.plays);
    std::ofstream(fs::path(o.out) / "balance.md") << table;
    std::ofstream(fs::path(o.out) / "balance.svg") << balance::chart(rows);
    std::cout << table;
    return 0;
}
