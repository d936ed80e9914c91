// Saves of the real program, written off its frame thread: at the end of a run the disk holds
// the last of them, a run killed at any moment leaves only whole files, and a run asked to
// terminate still writes what it saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game/core/save_file.h"
#include "program.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A run of the program in the background, with its trace in a file to follow.
class BackgroundRun {
  public:
    BackgroundRun(const fs::path& dir, const std::string& args) : trace_(dir / "trace.jsonl") {
        fs::remove(trace_);  // an earlier run's trace would count as this one's
        const std::string cmd = "exec " + std::string(STRIKER_BINARY) + " " + args + " --trace " +
                                trace_.string() + " >" + (dir / "out").string() + " 2>" +
                                (dir / "err").string();
        const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
        if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
    }
    ~BackgroundRun() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    bool started() const { return pid_ > 0; }
    // Waits until the run has traced `count` saves; false when it ended first or never got
    // there (a bound only against a hung run).
    bool waitForSaves(int count) const {
        for (int i = 0; i < 6000; ++i) {
            if (saves() >= count)
                return true;
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    int saves() const {
        int n = 0;
        for (size_t at = 0;
             (at = readText(trace_).find("\"event\":\"save\"", at)) != std::string::npos; ++at)
            ++n;
        return n;
    }
    void signal(int sig) const { ::kill(pid_, sig); }
    // The exit status as waitpid gives it.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

  private:
    fs::path trace_;
    pid_t pid_ = -1;
};

std::vector<fs::path> setAside(const fs::path& data) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(data)) {
        if (e.path().filename().string().find(".bad-") != std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

// Both stored files are whole: the record decodes and the settings store is a JSON object.
void expectWholeFiles(const fs::path& data) {
    if (fs::exists(data / "saveData.bin")) {
        std::string why;
        EXPECT_TRUE(striker::saveFile::Decode(readText(data / "saveData.bin"), &why)) << why;
    }
    if (fs::exists(data / "settings.json")) {
        const auto settings = nlohmann::json::parse(readText(data / "settings.json"), nullptr,
                                                    /*allow_exceptions=*/false);
        EXPECT_TRUE(settings.is_object()) << readText(data / "settings.json");
    }
}

TEST(ProgramSaves, AfterManyPlaysTheFileHoldsTheLastSave) {
    const auto dir = scratchDir("saves");
    const auto data = dir / "data";
    const ProgramRun r = runStriker(
        "--headless --frames 6000 --autoplay --ads none --seed 2 --trace - "
        "--data-dir " +
        data.string() + " --dump-state " + (dir / "dump.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int plays = 0, saves = 0;
    for (const auto& l : traceLines(r.out)) {
        plays += l["event"] == "scene" && l["name"] == "Game";
        saves += l["event"] == "save";
    }
    EXPECT_GE(plays, 5);
    EXPECT_GE(saves, 2 * plays);
    const auto dump = nlohmann::json::parse(readText(dir / "dump.json"));
    auto stored = striker::saveFile::Decode(readText(data / "saveData.bin"));
    ASSERT_TRUE(stored);
    EXPECT_GT(dump["saveData"]["coins"].get<int>(), 0) << "the player won something";
    EXPECT_EQ(stored->toJson(), dump["saveData"]);
    expectWholeFiles(data);
}

TEST(ProgramSaves, AKilledRunLeavesOnlyWholeFiles) {
    // Killed after more and more saves: at the first one, in the middle of the first plays and
    // later on, while the writer may be anywhere in a write. Each run starts from a fresh folder
    // (the same seed plays the same game there, so every count is reached).
    for (const int saves : {1, 2, 3, 5, 8, 12, 17}) {
        SCOPED_TRACE(saves);
        const auto dir = scratchDir("killed");
        const auto data = dir / "data";
        {
            BackgroundRun run(dir.path(),
                              "--headless --frames 10000000 --autoplay --seed 2 "
                              "--data-dir " +
                                  data.string());
            ASSERT_TRUE(run.started());
            ASSERT_TRUE(run.waitForSaves(saves)) << readText(dir / "err");
            run.signal(SIGKILL);
            EXPECT_TRUE(WIFSIGNALED(run.wait()));
        }
        expectWholeFiles(data);
        // The next start takes up what is there without complaint.
        const ProgramRun next = runStriker("--headless --frames 30 --data-dir " + data.string());
        ASSERT_EQ(next.exitCode, 0) << next.err;
        EXPECT_EQ(next.err.find("[error]"), std::string::npos) << next.err;
        EXPECT_TRUE(setAside(data).empty());
    }
}

TEST(ProgramSaves, ATerminatedRunEndsNormallyWithItsSavesOnDisk) {
    const auto dir = scratchDir("terminated");
    const auto data = dir / "data";
    BackgroundRun run(dir.path(), "--headless --frames 10000000 --autoplay --seed 4 --data-dir " +
                                      data.string() + " --dump-state " +
                                      (dir / "dump.json").string());
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitForSaves(12)) << readText(dir / "err");
    run.signal(SIGTERM);
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of by the game";
    EXPECT_EQ(WEXITSTATUS(status), 0) << readText(dir / "err");
    const auto dump = nlohmann::json::parse(readText(dir / "dump.json"));
    auto stored = striker::saveFile::Decode(readText(data / "saveData.bin"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->toJson(), dump["saveData"]);
    expectWholeFiles(data);
}

}  // namespace
