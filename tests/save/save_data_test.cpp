// The progress record on disk: save and load order, repairs, the shuffle bag, and recovery from
// damaged files and failed writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/nrbf/writer.h"
#include "engine/platform/save_writer.h"
#include "engine/platform/settings_store.h"
#include "game/core/save_file.h"
#include "game/core/var.h"
#include "game/util/prefs.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch.h"

namespace striker {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder with no save file, a default record in memory, no unsaved
// progress and an empty log. Var, SaveData, the settings store and the log are shared by the whole
// process, so SetUp has to reset them. Saves are written on another thread, and anything that
// looks at the disk has to wait for it first.
class SaveDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before the first Save, which would otherwise write into whatever folder was
        // set earlier.
        eng::dataFolder::set(dir_);
        Var::savePath.clear();
        Var::saveData = SaveData{};
        // The counts come from a replaceable static callback, and a test that swaps it would
        // otherwise affect the next one.
        SaveData::shuffleBagCounts = [] { return ShuffleBagCounts{}; };
        // A save to the fresh folder clears any unsaved state an earlier test left behind.
        SaveData::Save();
        // The unsaved flag is settled by the writer's result, so the queue must be empty before it
        // is checked.
        settle();
        ASSERT_FALSE(SaveData::HasUnsavedProgress());
        // The clearing save left its files behind. With them gone a test begins as a first start,
        // and the reload below makes the settings in memory match the missing file.
        fs::remove(file());
        fs::remove(dir_ / "settings.json");
        eng::SettingsStore::instance().load();
        // Reset a second time because Save can add the selected skins to their lists in memory.
        Var::saveData = SaveData{};
        eng::log::clearEntries();
    }
    void TearDown() override {
        // A write still queued has to finish before the folder setting changes and the scratch
        // folder is deleted.
        settle();
        eng::dataFolder::set({});
    }

    fs::path file() const { return dir_ / "saveData.bin"; }
    static void write(const fs::path& p, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the bytes can be read right after.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Saves reach the disk off this thread; what the disk holds is known once they are all there.
    static void settle() { eng::SaveWriter::instance().flush(); }
    // Waits for queued saves before reading, so callers see the latest one. A file that cannot be
    // read gives an empty string, the same as an empty file.
    static std::string read(const fs::path& p) {
        settle();
        return eng::files::readAll(p).value_or("");
    }
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            // rfind with start position 0 can match only at the beginning, which makes this a
            // prefix test.
            if (e.path().filename().string().rfind("saveData.bin.bad-", 0) == 0) {
                out.push_back(e.path());
            }
        }
        return out;
    }

    // Declared before dir_ because members are initialised in declaration order and dir_ takes its
    // path from here.
    scratch::Dir scratch_{"save"};  // removed when the test's fixture goes
    const fs::path dir_ = scratch_.path();
};

// Every selected skin is also in its unlocked list. Save and Load would add a missing one, and
// then the record would no longer compare equal after a round trip.
SaveData everyFieldChanged() {
    SaveData d;
    d.match = 12;
    d.bigGame = 3;
    d.bigGameLoop = 2;
    d.bonusLevel = 4;
    d.coins = 123456;
    d.keys = 2;
    d.passedLevels = 40;
    d.gamesPlayedUntilBigGame = 1;
    d.gamesPlayedUntilBonusLevel = 7;
    d.difficultyDecrease = 5;
    d.tutorialPassed = true;
    d.firstTimePrizeKick = false;
    d.firstPrizeAfterAdReceived = true;
    d.firstLuckyLadderPlayerd = true;
    d.selectedBallSkin = "Fire";
    // Five names do not fit a capacity of 4, so the written array ends in three nulls that must
    // not come back as names.
    d.unlockedBalls = {"SuperBasic", "Fire", "Ice", "Disco", "Moon"};  // capacity 8
    d.selectedShirtSkin = "Stripes";
    d.unlockedShirts = {"Stripes"};
    // The last letter takes two bytes in UTF-8, so a length counted in characters would cut the
    // key short.
    d.selectedHatSkin = "Crown \xc3\xa9";  // non-ASCII key
    d.unlockedHats = {"SuperBasic", "Crown \xc3\xa9"};
    d.shuffleBag = {PrizeTicket::XBallXHat, PrizeTicket::HatXXBall, PrizeTicket::BallXHatX,
                    PrizeTicket::XHatXBall, PrizeTicket::XBallXHat};
    return d;
}

TEST_F(SaveDataTest, RoundTripKeepsEveryField) {
    const SaveData d = everyFieldChanged();
    auto back = saveFile::Decode(saveFile::Encode(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
    EXPECT_EQ(back->toJson(), d.toJson());

    // Through the file as well; Load only reshuffles the bag.
    Var::saveData = d;
    SaveData::Save();
    // Wipes the memory, so whatever Load brings back has to come from the saved record.
    Var::saveData = SaveData{};
    SaveData::Load();
    SaveData expected = d;
    auto bag = Var::saveData.shuffleBag;
    // The shuffle changes the order only, so both bags are sorted and compared as collections.
    std::sort(bag.begin(), bag.end());
    std::sort(expected.shuffleBag.begin(), expected.shuffleBag.end());
    EXPECT_EQ(bag, expected.shuffleBag);
    // Takes over the shuffled order, which lets one comparison cover all the other fields.
    expected.shuffleBag = Var::saveData.shuffleBag;
    EXPECT_EQ(Var::saveData, expected);
}

TEST_F(SaveDataTest, CountersOutsidePlayAreRepairedOnLoad) {
    SaveData d;
    d.coins = INT32_MAX;  // one prize more would overflow
    d.match = INT32_MAX;
    d.keys = -3;
    auto back = saveFile::Decode(saveFile::Encode(d));
    ASSERT_TRUE(back);
    // Decode pulls counters into a range with a top of one billion: 2147483647 becomes
    // 1,000,000,000, and -3 becomes 0. The room above it keeps later additions from overflowing.
    EXPECT_EQ(back->coins, 1'000'000'000);
    EXPECT_EQ(back->match, 1'000'000'000);
    EXPECT_EQ(back->keys, 0);
    EXPECT_TRUE(eng::log::contains("\"coins\" was 2147483647", eng::log::Level::Warning));
}

TEST_F(SaveDataTest, DumpHasEveryFieldUnderItsName) {
    const auto json = everyFieldChanged().toJson();
    // One entry for each of the 21 members in the stream, so a field left out of the dump is
    // noticed.
    EXPECT_EQ(json.size(), 21u);
    EXPECT_EQ(json["firstLuckyLadderPlayerd"], true);
    EXPECT_EQ(json["shuffleBag"][0], "XBallXHat");
    EXPECT_EQ(json["unlockedBalls"].size(), 5u);
}

TEST_F(SaveDataTest, FirstStartWritesAFreshRecordWithTheBaseSkinsUnlocked) {
    SaveData::Load();
    const SaveData& d = Var::saveData;
    EXPECT_EQ(d.match, 1);
    EXPECT_EQ(d.selectedBallSkin, "SuperBasic");
    EXPECT_EQ(d.selectedShirtSkin, "SuperBasic");
    EXPECT_EQ(d.selectedHatSkin, "SuperBasic");
    for (const auto* list : {&d.unlockedBalls, &d.unlockedShirts, &d.unlockedHats}) {
        EXPECT_EQ(*list, std::vector<std::string>{"SuperBasic"});
    }
    EXPECT_EQ(d.shuffleBag.size(), 10u);  // default counts 1 + 3 + 2 + 4
    // fs::exists does not wait for the writer as read does, so the queue is emptied first.
    settle();
    ASSERT_TRUE(fs::exists(file()));
    auto onDisk = saveFile::Decode(read(file()));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, d);
}

TEST_F(SaveDataTest, SelectedSkinIsRepairedIntoItsListAfterSaveAndLoad) {
    SaveData::Load();
    // "Cowboy" is selected without being in the unlocked list.
    Var::saveData.selectedHatSkin = "Cowboy";
    SaveData::Save();
    // The repair happens after writing: the file still lacks it, memory has it.
    EXPECT_EQ(Var::saveData.unlockedHats, (std::vector<std::string>{"SuperBasic", "Cowboy"}));
    EXPECT_EQ(saveFile::Decode(read(file()))->unlockedHats, std::vector<std::string>{"SuperBasic"});
    // The file still lacks the skin, so finding it in the list afterwards shows that Load makes
    // the same repair.
    SaveData::Load();
    EXPECT_EQ(Var::saveData.unlockedHats, (std::vector<std::string>{"SuperBasic", "Cowboy"}));
}

TEST_F(SaveDataTest, RefilledBagHoldsTheConfiguredCountsInRandomOrder) {
    SaveData::shuffleBagCounts = [] { return ShuffleBagCounts{1, 2, 0, 3}; };
    std::set<std::vector<PrizeTicket>> orders;
    // Fixed seeds make the shuffles repeatable from run to run.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        eng::Random::seed(seed);
        Var::saveData.shuffleBag.clear();
        SaveData::FillShuffleBag();
        const auto& bag = Var::saveData.shuffleBag;
        // 1 + 2 + 0 + 3 tickets. The kind with count 0 must be absent altogether.
        ASSERT_EQ(bag.size(), 6u);
        EXPECT_EQ(std::count(bag.begin(), bag.end(), PrizeTicket::HatXXBall), 1);
        EXPECT_EQ(std::count(bag.begin(), bag.end(), PrizeTicket::XHatXBall), 2);
        EXPECT_EQ(std::count(bag.begin(), bag.end(), PrizeTicket::BallXHatX), 0);
        EXPECT_EQ(std::count(bag.begin(), bag.end(), PrizeTicket::XBallXHat), 3);
        orders.insert(bag);
    }
    // Six tickets with these repeats have 6! / (2! * 3!) = 60 orders. The set merges equal ones,
    // and eight seeds must leave at least three.
    EXPECT_GT(orders.size(), 2u);
    // FillShuffleBag saves.
    EXPECT_EQ(saveFile::Decode(read(file()))->shuffleBag, Var::saveData.shuffleBag);
}

TEST_F(SaveDataTest, EveryLoadReshufflesABagThatStillHoldsTickets) {
    Var::saveData.shuffleBag = {PrizeTicket::HatXXBall, PrizeTicket::XHatXBall,
                                PrizeTicket::BallXHatX, PrizeTicket::XBallXHat,
                                PrizeTicket::XBallXHat};
    SaveData::Save();
    const auto saved = Var::saveData.shuffleBag;
    bool changed = false;
    // A shuffle may happen to give back the order it started from, so up to eight seeds are tried
    // before the bag counts as unchanged.
    for (std::uint32_t seed = 1; seed <= 8 && !changed; ++seed) {
        eng::Random::seed(seed);
        SaveData::Load();
        auto bag = Var::saveData.shuffleBag;
        changed = bag != saved;
        std::sort(bag.begin(), bag.end());
        auto sorted = saved;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(bag, sorted) << "a load neither adds nor drops tickets";
        // Puts the original order back on disk, so the next seed starts from the same bag.
        Var::saveData.shuffleBag = saved;
        SaveData::Save();
    }
    EXPECT_TRUE(changed);
}

TEST_F(SaveDataTest, HandBuiltFileWithSharedStringsNullRunsAndSpareCapacityLoads) {
    // copy_file fails if the target exists, so this relies on SetUp having removed the save file.
    fs::copy_file(fs::path(STRIKER_TEST_DATA) / "hand_built.bin", file());
    SaveData::Load();
    const SaveData& d = Var::saveData;
    EXPECT_EQ(d.selectedBallSkin, "Blue");
    EXPECT_EQ(d.unlockedBalls, (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(d.selectedShirtSkin, "Green");
    EXPECT_EQ(d.unlockedShirts, std::vector<std::string>{"Green"});
    EXPECT_EQ(d.selectedHatSkin, "SuperBasic");  // was null
    EXPECT_EQ(d.unlockedHats, std::vector<std::string>{"SuperBasic"});
    EXPECT_EQ(d.match, 1);  // was 0
    EXPECT_EQ(d.coins, 0);  // was -5
    EXPECT_EQ(d.keys, 4);
    EXPECT_EQ(d.difficultyDecrease, 6);
    EXPECT_TRUE(d.tutorialPassed);
    EXPECT_FALSE(d.firstTimePrizeKick);
    EXPECT_TRUE(d.firstLuckyLadderPlayerd);
    // Load has shuffled the bag, so the tickets are compared in sorted order.
    auto bag = d.shuffleBag;
    std::sort(bag.begin(), bag.end());
    EXPECT_EQ(bag, (std::vector<PrizeTicket>{PrizeTicket::HatXXBall, PrizeTicket::XHatXBall,
                                             PrizeTicket::XBallXHat}));  // 7 dropped
    EXPECT_TRUE(eng::log::contains("dropped unknown prize ticket 7"));
    EXPECT_TRUE(eng::log::contains("\"coins\" was -5"));
    // Null names, odd counters and an unknown ticket are repaired in place; they do not make the
    // file count as damaged.
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SaveDataTest, DamagedOrForeignFilesAreKeptAsideAndPlayStartsFresh) {
    SaveData good = everyFieldChanged();
    const std::string valid = saveFile::Encode(good);
    std::string flipped = valid;
    // Turns the "v" into "V". The stream stays well formed, so it is the check of the class name
    // that has to refuse it.
    flipped[valid.find("SaveData") + 2] ^= 0x20;  // class name no longer SaveData
    std::string badLength = valid;
    // The byte before "_items" is its length, 6. As 0x7F it claims 127 bytes and swallows the
    // fields and records behind the name.
    badLength[valid.find("_items") - 1] = '\x7f';  // string length runs into other records
    // A complete and valid stream whose root is a string, not a SaveData object.
    eng::nrbf::Writer foreign;
    foreign.header(1);
    foreign.objectString(1, "not a save");
    foreign.messageEnd();
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"last byte missing", valid.substr(0, valid.size() - 1)},
        {"bit flipped in a name", flipped},
        {"bit flipped in a length", badLength},
        {"foreign graph", foreign.take()},
        {"text file", "{\"coins\": 5}"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Clears what the previous case set aside, so the count of one below belongs to this case.
        for (const auto& p : asideFiles())
            fs::remove(p);
        write(file(), bytes);
        // Puts 12 matches and 123456 coins in memory. Match 1 and coins 0 afterwards then prove a
        // fresh start rather than a record left over.
        Var::saveData = good;
        eng::log::clearEntries();
        SaveData::Load();
        EXPECT_EQ(Var::saveData.match, 1);
        EXPECT_EQ(Var::saveData.coins, 0);
        const auto aside = asideFiles();
        // Has to stop the case here, since the next line takes the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(read(aside[0]), bytes) << "the damaged file is kept as it was";
        EXPECT_TRUE(eng::log::contains("cannot be used", eng::log::Level::Error));
        // The fresh record was saved at once and loads.
        auto now = saveFile::Decode(read(file()));
        ASSERT_TRUE(now);
        EXPECT_EQ(*now, Var::saveData);
    }
}

TEST_F(SaveDataTest, OversizedFileIsSetAsideWithoutReadingIt) {
    // One byte more than 2^20.
    write(file(), std::string((1u << 20) + 1, '\0'));
    SaveData::Load();
    EXPECT_EQ(asideFiles().size(), 1u);
    EXPECT_TRUE(saveFile::Decode(read(file())));
}

TEST_F(SaveDataTest, FailedWriteKeepsOldFileAndIsRetriedLaterAndAtExit) {
    Var::saveData.coins = 10;
    SaveData::Save();
    // read waits for the writer, so this is the complete first save and the reference for the
    // checks below.
    const std::string old = read(file());
    ASSERT_FALSE(old.empty());

    Var::saveData.coins = 99;
    {
        // An encoded record is far longer than 64 bytes, so writes fail while this object lives.
        // The block ends before the final retry to lift the limit again.
        const FileSizeLimit diskFull(64);
        EXPECT_NO_THROW(SaveData::Save());
        // Save itself returns before the write is tried. Both the flag and the log entry are known
        // only after the wait.
        settle();
        EXPECT_TRUE(SaveData::HasUnsavedProgress());
        EXPECT_TRUE(eng::log::contains("Cannot save progress", eng::log::Level::Error));
        EXPECT_EQ(read(file()), old);
        // The next scene load keeps the newer record instead of the older file...
        SaveData::Load();
        // The file still holds 10 coins. Reading it would throw away the newer progress that has
        // not reached the disk.
        EXPECT_EQ(Var::saveData.coins, 99);
        // ...and the last try at exit says so when it fails too.
        SaveData::SaveAtExit();
        EXPECT_TRUE(eng::log::contains("could not be saved", eng::log::Level::Error));
        EXPECT_EQ(read(file()), old);
    }
    // Counts the folder's entries. A third one would be a leftover of a failed write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2)
        << "the save file and the settings store, no temporary files";
    // The flag is checked right afterwards with no settle in between, so SaveAtExit has to wait
    // for its own write.
    SaveData::SaveAtExit();
    EXPECT_FALSE(SaveData::HasUnsavedProgress());
    EXPECT_EQ(saveFile::Decode(read(file()))->coins, 99);
}

TEST_F(SaveDataTest, UnreadableFileIsLeftAloneAndPlayGoesOnFromMemory) {
    // A folder in the file's place fails the read as a permission or I/O error would, even for
    // root.
    fs::create_directory(file());
    Var::saveData.coins = 40;
    // A failed read says nothing about the content. Unlike a damaged file, this one is neither
    // moved aside nor replaced, and the record in memory stays in use.
    SaveData::Load();
    EXPECT_TRUE(eng::log::contains("Cannot read the save file", eng::log::Level::Error));
    EXPECT_EQ(Var::saveData.coins, 40);
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_TRUE(fs::is_directory(file())) << "not written over";
    EXPECT_TRUE(SaveData::HasUnsavedProgress());

    // Once the file reads again, its record is the one that counts.
    fs::remove(file());
    // Written straight to disk, past Save, as a file that was there all along.
    SaveData stored;
    stored.coins = 700;
    write(file(), saveFile::Encode(stored));
    SaveData::Load();
    // The file wins over the 40 coins in memory although progress was marked unsaved. After a
    // failed write it is the other way round: there the memory is newer, here the file was never
    // read.
    EXPECT_EQ(Var::saveData.coins, 700);
    EXPECT_FALSE(SaveData::HasUnsavedProgress());
}

TEST_F(SaveDataTest, RacingWritersNeverShowAReaderAPartialFile) {
    // A complete file must exist before the reader starts, or its first reads would find nothing
    // and count as broken.
    SaveData::Save();
    settle();
    std::atomic<bool> stop = false;
    std::atomic<int> failedWrites = 0;
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        // The writer number is copied because the loop changes it. The rest is captured by
        // reference, which works because the threads are joined before these locals go away.
        writers.emplace_back([&, w] {
            SaveData d = everyFieldChanged();
            for (int i = 0; i < 200; ++i) {
                d.coins = w * 1000 + i;
                // Goes past Save and its single queue, so four threads really do replace the same
                // file at once.
                if (!eng::files::writeAtomically(file(), saveFile::Encode(d)))
                    ++failedWrites;
            }
        });
    }
    // Plain integers are enough: the reader thread alone touches them until it is joined.
    int reads = 0, broken = 0;
    std::thread reader([&] {
        while (!stop) {
            auto bytes = eng::files::readAll(file(), saveFile::Limits().maxBytes);
            ++reads;
            if (!bytes || !saveFile::Decode(*bytes))
                ++broken;
        }
    });
    for (auto& t : writers)
        t.join();
    // Set after the writers are done, so the reader runs through all their writes. Joining the
    // reader before this would wait forever.
    stop = true;
    reader.join();
    EXPECT_EQ(failedWrites, 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

TEST_F(SaveDataTest, SaveIntoAFolderThatCannotExistIsLoggedNotThrown) {
    // A regular file stands where a folder is needed, so no folder can be created at that path.
    write(dir_ / "plain", "x");
    Var::savePath = (dir_ / "plain" / "saveData.bin").string();
    EXPECT_NO_THROW(SaveData::Save());
    settle();
    EXPECT_TRUE(SaveData::HasUnsavedProgress());
    // With the path cleared, saves go to the data folder again and the next one can succeed.
    Var::savePath.clear();
    SaveData::Save();
    settle();
    EXPECT_FALSE(SaveData::HasUnsavedProgress());
}

TEST_F(SaveDataTest, SettingsSwitchesAreStoredWithTheRecord) {
    SaveData::Load();
    // First start: every switch on, and stored as 1 by the save of the load.
    for (const char* key : {"SoundEnabled", "MusicEnabled", "AudioEnabled", "VibrationEnabled"}) {
        EXPECT_EQ(eng::SettingsStore::instance().get(key), 1) << key;
    }
    Prefs::soundEnabled = false;
    Prefs::vibrationEnabled = false;
    // Save carries the switches into the settings store as well, so one call writes both files.
    SaveData::Save();
    auto json = nlohmann::json::parse(read(dir_ / "settings.json"));
    EXPECT_EQ(json["SoundEnabled"], 0);
    EXPECT_EQ(json["VibrationEnabled"], 0);
    EXPECT_EQ(json["MusicEnabled"], 1);

    // The switches go back on in memory while the store still holds 0. Finding them off after Load
    // shows that they were read from the store.
    Prefs::soundEnabled = Prefs::vibrationEnabled = true;
    eng::SettingsStore::instance().set("MusicEnabled", 7);  // any positive value is on
    eng::SettingsStore::instance().set("AudioEnabled", 0);
    SaveData::Load();
    EXPECT_FALSE(Prefs::soundEnabled);
    EXPECT_FALSE(Prefs::vibrationEnabled);
    EXPECT_TRUE(Prefs::musicEnabled);
    EXPECT_FALSE(Prefs::audioEnabled);
    // These switches are static and SetUp does not reset them, so later tests would inherit the
    // values left here.
    Prefs::soundEnabled = Prefs::musicEnabled = Prefs::audioEnabled = Prefs::vibrationEnabled =
        true;
}

}  // namespace
}  // namespace striker
