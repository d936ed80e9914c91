/*
 * Checks that the settings store keeps its values across reloads and copes with damaged,
 * unreadable and unwritable files. Each test works in its own scratch folder and usually saves
 * through one store, then loads through a second one, so the values must have passed through the
 * save path. Saves are carried out by the shared SaveWriter on another thread, so a test calls
 * settle before it looks at the disk directly or expects a write failure in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/save_writer.h"
#include "engine/platform/settings_store.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch.h"

namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
  protected:
    // The log is shared between tests, so an old entry could otherwise satisfy a contains check.
    void SetUp() override { eng::log::clearEntries(); }
    // Saves reach the disk off this thread, all of them by the end of a flush.
    void TearDown() override { settle(); }
    static void settle() { eng::SaveWriter::instance().flush(); }
    // Lists the copies of damaged files that the store has set aside, recognised by the start of
    // their names.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test.
            if (e.path().filename().string().rfind("settings.json.bad-", 0) == 0)
                out.push_back(e.path());
        }
        return out;
    }
    // Being a member, the folder outlives TearDown, so queued writes finish while it still exists.
    scratch::Dir dir{"settings"};
};

TEST_F(SettingsStoreTest, ValuesSurviveAReload) {
    eng::SettingsStore store(dir / "settings.json");
    store.set("SoundEnabled", 1);
    store.set("MusicEnabled", 0);
    ASSERT_TRUE(store.save());
    // Read back at once: while the write is on its way the reload sees it just the same.
    eng::SettingsStore again(dir / "settings.json");
    again.load();
    EXPECT_EQ(again.get("SoundEnabled"), 1);
    // The fallback of 7 shows that a stored 0 counts as a value and is not taken for a missing
    // one.
    EXPECT_EQ(again.get("MusicEnabled", 7), 0);
    EXPECT_EQ(again.get("Missing", 7), 7);
    EXPECT_FALSE(again.has("Missing"));
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndGivesAnEmptyStore) {
    // The first text does not parse; the second is valid JSON but an array, not an object. Both
    // count as damaged.
    for (const char* text : {"{not json", "[1, 2]"}) {
        SCOPED_TRACE(text);
        // Clears the copy left by the round before, so that exactly one is expected below.
        for (const auto& p : asideFiles())
            fs::remove(p);
        std::ofstream(dir / "settings.json") << text;
        eng::SettingsStore store(dir / "settings.json");
        store.load();
        EXPECT_FALSE(store.get("SoundEnabled").has_value());
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(eng::files::readAll(aside[0]), text) << "kept as it was";
        store.set("SoundEnabled", 1);
        EXPECT_TRUE(store.save());
        // The next round writes new damaged text to the same path, and a save still in the queue
        // could replace it.
        settle();
    }
    EXPECT_TRUE(eng::log::contains("is damaged", eng::log::Level::Error));
}

// One bad value is dropped and logged without losing the good value beside it, and the file does
// not count as damaged.
TEST_F(SettingsStoreTest, ValueOfTheWrongKindIsIgnored) {
    std::ofstream(dir / "settings.json") << R"({"SoundEnabled": "yes", "MusicEnabled": 0})";
    eng::SettingsStore store(dir / "settings.json");
    store.load();
    EXPECT_FALSE(store.get("SoundEnabled").has_value());
    EXPECT_EQ(store.get("MusicEnabled"), 0);
    EXPECT_TRUE(eng::log::contains("is not a 32-bit integer", eng::log::Level::Error));
}

TEST_F(SettingsStoreTest, UnreadableFileIsNeitherSetAsideNorWrittenOver) {
    // A folder in the file's place cannot be read, even by root.
    fs::create_directory(dir / "settings.json");
    eng::SettingsStore store(dir / "settings.json");
    store.load();
    EXPECT_TRUE(eng::log::contains("Cannot read settings store", eng::log::Level::Error));
    store.set("SoundEnabled", 0);
    // The load failed without showing what the path holds, so the store refuses to save over it.
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(fs::is_directory(dir / "settings.json"));
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFileAndIsLogged) {
    eng::SettingsStore store(dir / "settings.json");
    store.set("VibrationEnabled", 1);
    ASSERT_TRUE(store.save());
    settle();
    const auto old = eng::files::readAll(dir / "settings.json");
    store.set("VibrationEnabled", 0);
    {
        // The limit must still be in force when the writer thread does its work, which is why
        // settle is called inside this block. The result of save is not checked, as the failure is
        // expected in the log.
        const FileSizeLimit diskFull(8);
        store.save();
        settle();
    }
    EXPECT_TRUE(eng::log::contains("Cannot save settings store", eng::log::Level::Error));
    EXPECT_EQ(eng::files::readAll(dir / "settings.json"), old);
    // The one entry left is settings.json itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
    // The store still holds the newer value, and a later save puts it on disk.
    ASSERT_TRUE(store.save());
    settle();
    eng::SettingsStore again(dir / "settings.json");
    again.load();
    EXPECT_EQ(again.get("VibrationEnabled"), 0);
}

// Puts a symbolic link where a save might write and checks that the link's target keeps its
// content.
TEST_F(SettingsStoreTest, PlantedLinksAreReplacedNotFollowed) {
    const fs::path target = dir / "victim.txt";
    struct Case {
        const char* name;
        fs::path link;
    };
    const Case cases[] = {
        {"at the old temporary name", dir / "settings.json.tmp"},
        {"at the file itself", dir / "settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Creating a link fails if the name is taken, so both the saved file and the link from the
        // round before have to go first.
        fs::remove(dir / "settings.json");
        fs::remove(c.link);
        std::ofstream(target) << "precious";
        fs::create_symlink(target, c.link);
        eng::SettingsStore store(dir / "settings.json");
        store.set("SoundEnabled", 1);
        ASSERT_TRUE(store.save());
        settle();
        EXPECT_EQ(eng::files::readAll(target), "precious");
        // The save must leave a regular file here, even where the path was a link before.
        EXPECT_FALSE(fs::is_symlink(dir / "settings.json"));
        eng::SettingsStore again(dir / "settings.json");
        again.load();
        EXPECT_EQ(again.get("SoundEnabled"), 1);
    }
}

}  // namespace
