#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("striker-settings-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::log::clearEntries();
    }
    void TearDown() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReload) {
    eng::SettingsStore store(dir / "settings.json");
    store.set("SoundEnabled", 1);
    store.set("MusicEnabled", 0);
    ASSERT_TRUE(store.save());
    eng::SettingsStore again(dir / "settings.json");
    again.load();
    EXPECT_EQ(again.get("SoundEnabled"), 1);
    EXPECT_EQ(again.get("MusicEnabled", 7), 0);
    EXPECT_EQ(again.get("Missing", 7), 7);
    EXPECT_FALSE(again.has("Missing"));
}

TEST_F(SettingsStoreTest, DamagedFileGivesAnEmptyStoreAndALoggedError) {
    for (const char* text : {"{not json", "[1, 2]", "{\"SoundEnabled\": \"yes\"}"}) {
        SCOPED_TRACE(text);
        std::ofstream(dir / "settings.json") << text;
        eng::SettingsStore store(dir / "settings.json");
        store.load();
        EXPECT_FALSE(store.get("SoundEnabled").has_value());
    }
    EXPECT_TRUE(eng::log::contains("settings", eng::log::Level::Error));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFile) {
    eng::SettingsStore store(dir / "settings.json");
    store.set("VibrationEnabled", 1);
    ASSERT_TRUE(store.save());
    // A folder where the temporary file should go makes the write fail even for root.
    std::filesystem::create_directories(dir / "settings.json.tmp" / "blocker");
    store.set("VibrationEnabled", 0);
    EXPECT_FALSE(store.save());
    std::filesystem::remove_all(dir / "settings.json.tmp");
    eng::SettingsStore again(dir / "settings.json");
    again.load();
    EXPECT_EQ(again.get("VibrationEnabled"), 1);
}

}  // namespace
