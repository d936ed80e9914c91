/*
 * Checks how remote level text becomes the lists the game plays. Parsed entries are looked up by
 * folded name among the authored levels, their stage names are compared with the authored ones,
 * and a level is copied when its usable stages differ. The CatalogueTest cases call these steps
 * one at a time, so they gather the levels after adding them and before looking any up;
 * RemoteListTest goes the whole way from text to ApplyData. Warnings in the log count as results
 * too, and the last tests cover the initializer's lifetime and its reset of the time settings.
 */
#include "game/levels/volta_initializer.h"

#include "catalogue_fixture.h"
#include "engine/core/time.h"
#include "game/levels/json_data_parser.h"

namespace {

using Names = std::vector<std::string>;

// The parsed form of one "basicLevels" list.
DataValue ParseList(const std::string& entries) {
    // The list is local, so the value found in it is returned as a copy. A failed parse marks the
    // test as failed but does not stop it; the caller then gets a default DataValue if the list is
    // not there.
    VoltaInitializer::DataList list;
    EXPECT_TRUE(JsonDataParser::ParseData(R"({"levels": {"basicLevels": )" + entries + "}}", list));
    const DataValue* value = list.data.Find(VoltaInitializer::BASIC_LEVELS);
    return value ? *value : DataValue{};
}

// Spaces go wherever they stand, at the ends or inside, while other punctuation stays: "a_b-C"
// becomes "a_b-c", so names that differ by an underscore remain different levels.
TEST(IgnoredCaseString, FoldsCaseAndRemovesSpaces) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"Level 01", "level01"}, Case{"  LeVeL  1 ", "level1"},
                          Case{"ABC", "abc"}, Case{"", ""}, Case{"a_b-C", "a_b-c"}}) {
        EXPECT_EQ(VoltaInitializer::IgnoredCaseString(c.in), c.out) << c.in;
    }
}

// Order and length both count: the same two stages swapped are unequal, and so is a list that is
// merely the beginning of the other, whichever side is the shorter.
TEST(StagesEqual, ComparesFoldedNamesPositionByPosition) {
    struct Case {
        Names real, remote;
        bool equal;
    };
    const Case cases[] = {
        {{"StageA", "StageB"}, {"stage a", "STAGEB"}, true},
        {{"StageA", "StageB"}, {"StageB", "StageA"}, false},
        {{"StageA", "StageB"}, {"StageA"}, false},
        {{"StageA"}, {"StageA", "StageB"}, false},
        {{}, {}, true},
        {{"StageA"}, {"StageX"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VoltaInitializer::StagesEqual(c.real, c.remote), c.equal);
}

// Unlike level names, stage names are not folded here: "stagea" finds nothing although "StageA"
// exists. Five names go in and three templates come out, in the order asked for, with the two
// misses leaving no gap.
TEST_F(CatalogueTest, FindSuitableStagesUsesExactNamesInTheGivenOrder) {
    const std::vector<eng::Prefab> found =
        initializer->FindSuitableStages({"StageC", "stagea", "StageA", "Nope", "stage d"});
    Names names;
    for (const auto& p : found)
        names.push_back(p.name);
    EXPECT_EQ(names, (Names{"StageC", "StageA", "stage d"}));
}

// "Level One" and "levelone" fold to the same key, so three levels give two entries, and the later
// one must not overwrite the first.
TEST_F(CatalogueTest, GatherAllLevelsKeysByFoldedNameAndTheFirstWins) {
    Level* first = Add("Level One", {"StageA"});
    Add("levelone", {"StageB"});
    Level* other = Add("Other", {"StageC"});
    // A null slot in the authored list must be passed over, not dereferenced for its name.
    levels.levels.push_back(nullptr);
    initializer->GatherAllLevels();
    ASSERT_EQ(initializer->allLevels.size(), 2u);
    EXPECT_EQ(initializer->allLevels.at("levelone"), first);
    EXPECT_EQ(initializer->allLevels.at("other"), other);
}

// Pointer identity tells the two outcomes apart: the result is either the authored object itself
// or a new one. A copy has to carry the other fields along, which is why speed and time get values
// of their own before the lookup.
TEST_F(CatalogueTest, FindAllLevelsCopiesOnlyWhenTheRemoteStagesDiffer) {
    Level* level = Add("Level 1", {"StageA", "StageB"});
    level->enemySpeed = 3.0f;
    level->levelTime = 42.0f;
    initializer->GatherAllLevels();

    // Equal up to case and spaces: the authored asset itself.
    DataValue same = ParseList(R"([{"name": "LEVEL1", "stages": [{"name": "stage a"},
                                                                 {"name": "STAGEB"}]}])");
    auto result = initializer->FindAllLevels(&same);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0], level);

    struct Case {
        const char* what;
        const char* stages;
        Names expected;
    };
    // Each stage list differs from the authored StageA, StageB in another way. The expected names
    // are those left after unknown ones are dropped, so "Nope", "StageD" gives a copy with StageD
    // alone.
    const Case cases[] = {
        {"other order", R"([{"name": "StageB"}, {"name": "StageA"}])", {"StageB", "StageA"}},
        {"other names",
         R"([{"name": "StageC"}, {"name": "StageD"}, {"name": "StageA"}])",
         {"StageC", "StageD", "StageA"}},
        {"unknown skipped", R"([{"name": "Nope"}, {"name": "StageD"}])", {"StageD"}},
        // Exact names pick templates even though the comparison above folds them.
        {"exact lookup", R"([{"name": "stage d"}])", {"stage d"}},
    };
    for (const Case& c : cases) {
        DataValue list =
            ParseList(std::string(R"([{"name": "Level 1", "stages": )") + c.stages + "}]");
        result = initializer->FindAllLevels(&list);
        ASSERT_EQ(result.size(), 1u) << c.what;
        EXPECT_NE(result[0], level) << c.what;
        EXPECT_EQ(StageNames(result[0]), c.expected) << c.what;
        EXPECT_EQ(result[0]->name, "Level 1") << c.what;
        EXPECT_EQ(result[0]->enemySpeed, 3.0f) << c.what;
        EXPECT_EQ(result[0]->levelTime, 42.0f) << c.what;
    }
    // The authored asset never changes.
    EXPECT_EQ(StageNames(level), (Names{"StageA", "StageB"}));
}

// A level must not end up without stages. When the entry offers none that can be used, the
// authored object comes back uncopied, whether the member is absent, of the wrong type, empty or
// full of unknown names.
TEST_F(CatalogueTest, FindAllLevelsKeepsAuthoredStagesWhenNoneAreUsable) {
    Level* level = Add("Level 1", {"StageA", "StageB"});
    initializer->GatherAllLevels();
    struct Case {
        const char* what;
        const char* entry;
        const char* logged;
    };
    const Case cases[] = {
        {"no stages member", R"({"name": "Level 1"})", "has no \"stages\""},
        {"stages not a list", R"({"name": "Level 1", "stages": "StageC"})", "is not a list"},
        {"empty stages", R"({"name": "Level 1", "stages": []})", nullptr},
        {"only unknown stages", R"({"name": "Level 1", "stages": [{"name": "X"}]})",
         "none of the stages"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a warning from the one before could satisfy the check below.
        eng::log::clearEntries();
        DataValue list = ParseList(std::string("[") + c.entry + "]");
        auto result = initializer->FindAllLevels(&list);
        ASSERT_EQ(result.size(), 1u) << c.what;
        EXPECT_EQ(result[0], level) << c.what;
        // An empty stage list has no expected text; for that case the log is left unchecked.
        if (c.logged) {
            EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Warning)) << c.what;
        }
    }
}

// The result follows the remote order, not the authored one, and repeats are kept: "t w o",
// "Missing", "ONE", "Two" yields two, one, two. The unknown name drops out with a warning that
// names the list passed as second argument.
TEST_F(CatalogueTest, FindAllLevelsSkipsUnknownLevelsAndKeepsTheOrder) {
    Level* one = Add("One", {"StageA"});
    Level* two = Add("Two", {"StageB"});
    initializer->GatherAllLevels();
    DataValue list = ParseList(R"([{"name": "t w o", "stages": [{"name": "StageB"}]},
                                   {"name": "Missing", "stages": []},
                                   {"name": "ONE", "stages": [{"name": "StageA"}]},
                                   {"name": "Two", "stages": [{"name": "StageB"}]}])");
    auto result = initializer->FindAllLevels(&list, "basicLevels");
    EXPECT_EQ(result, (std::vector<const Level*>{two, one, two}));
    EXPECT_TRUE(
        eng::log::contains("no level named 'Missing' in basicLevels", eng::log::Level::Warning));
}

// The copy has to be made as the level's real type. Copied as a plain Level it would lose
// countryName, and the cast below would give null.
TEST_F(CatalogueTest, ACopiedBigGameStaysABigGame) {
    auto* big = Add<BigGameLevel>("Final", {"StageA"});
    big->countryName = "countryX";
    initializer->GatherAllLevels();
    DataValue list = ParseList(R"([{"name": "Final", "stages": [{"name": "StageB"}]}])");
    auto result = initializer->FindAllLevels(&list);
    ASSERT_EQ(result.size(), 1u);
    const auto* copy = dynamic_cast<const BigGameLevel*>(result[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, big);
    EXPECT_EQ(copy->countryName, "countryX");
    EXPECT_EQ(StageNames(copy), Names{"StageB"});
}

// Holds the three lists that ApplyData may replace, next to an untouched set to compare with.
// "Regular" is in the catalogue but in no authored list, so a list containing it can only have
// come from the remote text, while one holding just "Spare" is the authored one.
class RemoteListTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        regular = Add("Regular", {"StageA", "StageB"});
        spare = Add("Spare", {"StageC"});
        bonus = Add("Bonus", {"StageD"});
        // This flag marks the level as a bonus level, whereas a big game is recognised by its
        // type.
        bonus->isBonusLevel = true;
        big = Add<BigGameLevel>("Big", {"StageA"});
        authoredLevels = {spare};
        authoredBonus = {bonus};
        authoredBig = {big};
        levels_ = authoredLevels;
        bonus_ = authoredBonus;
        big_ = authoredBig;
    }
    // ApplyData changes these members through its argument, and the tests then read them. Note the
    // order inside the braces: big games come before bonus levels.
    void Apply() { initializer->ApplyData({levels_, big_, bonus_}); }
    bool AllAuthored() const {
        return levels_ == authoredLevels && bonus_ == authoredBonus && big_ == authoredBig;
    }

    Level *regular = nullptr, *spare = nullptr, *bonus = nullptr;
    BigGameLevel* big = nullptr;
    std::vector<const Level*> authoredLevels, authoredBonus, levels_, bonus_;
    std::vector<const BigGameLevel*> authoredBig, big_;
};

// "spare" has its authored stages and resolves to the asset itself; "Regular" has them swapped and
// so resolves to a copy, which is why it is compared by stage names and not by pointer.
TEST_F(RemoteListTest, AValidListReplacesAllThreeLists) {
    Resolve(R"({"levels": {
        "basicLevels": [{"name": "spare", "stages": [{"name": "StageC"}]},
                        {"name": "Regular", "stages": [{"name": "StageB"}, {"name": "StageA"}]}],
        "bonusLevels": [{"name": "BONUS", "stages": [{"name": "StageD"}]}],
        "bigGameLevels": [{"name": "Big", "stages": [{"name": "StageA"}]}]}})");
    ASSERT_TRUE(initializer->data.has_value());
    Apply();
    ASSERT_EQ(levels_.size(), 2u);
    EXPECT_EQ(levels_[0], spare);
    EXPECT_EQ(StageNames(levels_[1]), (Names{"StageB", "StageA"}));
    EXPECT_EQ(bonus_, (std::vector<const Level*>{bonus}));
    EXPECT_EQ(big_, (std::vector<const BigGameLevel*>{big}));
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Warning));
}

TEST_F(RemoteListTest, WithoutRemoteTextTheAuthoredListsStay) {
    // With no source set there is no text to parse, so data stays unset and ApplyData has to leave
    // the lists alone.
    GameInitializer::jsonLevelListSource = nullptr;
    initializer->InitializeGameAfterLoading();
    EXPECT_FALSE(initializer->data.has_value());
    Apply();
    EXPECT_TRUE(AllAuthored());

    Resolve("");
    EXPECT_FALSE(initializer->data.has_value());
    Apply();
    EXPECT_TRUE(AllAuthored());
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Warning));
}

TEST_F(RemoteListTest, UnreadableTextKeepsEveryAuthoredListAndLogsAnError) {
    // In turn: JSON cut off in the middle, an object without "levels", a bare number, and "levels"
    // holding a string where an object belongs. Each rejects the text as a whole, so no list is
    // replaced.
    for (const char* text : {R"({"levels": {"basicLevels": [)", R"({"lists": {}})", "42",
                             R"({"levels": "basicLevels"})"}) {
        eng::log::clearEntries();
        Resolve(text);
        EXPECT_FALSE(initializer->data.has_value()) << text;
        Apply();
        EXPECT_TRUE(AllAuthored()) << text;
        EXPECT_TRUE(eng::log::contains("built-in level lists stay", eng::log::Level::Error))
            << text;
    }
}

// The three lists are judged separately: one without a usable level falls back to its authored
// list while the others are still replaced. Entries of the wrong kind are dropped one by one, so
// Spare, Big, Bonus given as big games leaves just Big.
TEST_F(RemoteListTest, AListReplacesItsAuthoredOneOnlyWithAUsableLevelOfTheRightKind) {
    struct Case {
        const char* what;
        const char* levels;
        std::vector<const Level*> expectLevels;
        std::vector<const Level*> expectBonus;
        std::vector<const BigGameLevel*> expectBig;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"all regular names unknown",
         R"("basicLevels": [{"name": "Nobody", "stages": []}],
            "bonusLevels": [{"name": "Bonus", "stages": [{"name": "StageD"}]}],
            "bigGameLevels": [{"name": "Big", "stages": [{"name": "StageA"}]}])",
         authoredLevels,
         {bonus},
         {big},
         "no usable level for basicLevels"},
        {"empty lists", R"("basicLevels": [], "bonusLevels": [], "bigGameLevels": [])",
         authoredLevels, authoredBonus, authoredBig, "no usable level for bigGameLevels"},
        {"regular level named as a big game",
         R"("basicLevels": [{"name": "Regular", "stages": [{"name": "StageA"}, {"name": "StageB"}]}],
            "bigGameLevels": [{"name": "Regular", "stages": []}])",
         {regular},
         authoredBonus,
         authoredBig,
         "is not a big-game level"},
        {"big-game list mixing kinds",
         R"("bigGameLevels": [{"name": "Spare"}, {"name": "Big"}, {"name": "Bonus"}])",
         authoredLevels,
         authoredBonus,
         {big},
         "'Spare' in bigGameLevels is not a big-game"},
        {"bonus level among the regular ones",
         R"("basicLevels": [{"name": "Bonus"}, {"name": "Regular"}],
            "bonusLevels": [{"name": "Bonus"}])",
         {regular},
         {bonus},
         authoredBig,
         "'Bonus' in basicLevels is a bonus level"},
        {"regular level among the bonus ones",
         R"("basicLevels": [{"name": "Regular"}], "bonusLevels": [{"name": "Spare"}])",
         {regular},
         authoredBonus,
         authoredBig,
         "'Spare' in bonusLevels is not a bonus level"},
        {"missing and malformed lists",
         R"("basicLevels": {"name": "Regular"}, "bonusLevels": [7, {"name": "Bonus"}])",
         authoredLevels,
         {bonus},
         authoredBig,
         "\"bigGameLevels\" is missing"},
    };
    for (const Case& c : cases) {
        eng::log::clearEntries();
        // An earlier case may have replaced the lists, and the fallback can only be seen if they
        // start out authored.
        levels_ = authoredLevels;
        bonus_ = authoredBonus;
        big_ = authoredBig;
        Resolve(std::string(R"({"levels": {)") + c.levels + "}}");
        // Data is set as soon as the text has the right outer form; whether its levels can be used
        // is decided in Apply.
        ASSERT_TRUE(initializer->data.has_value()) << c.what;
        Apply();
        EXPECT_EQ(levels_, c.expectLevels) << c.what;
        EXPECT_EQ(bonus_, c.expectBonus) << c.what;
        EXPECT_EQ(big_, c.expectBig) << c.what;
        EXPECT_TRUE(eng::log::contains(c.logged, eng::log::Level::Warning)) << c.what;
    }
}

// The first initializer holds the static Instance, and a later one destroys its own object without
// taking the place. Destruction is deferred: the second object is already marked as destroyed
// before the flush completes it.
TEST_F(CatalogueTest, TheFirstInitializerIsKeptAndSurvivesSceneLoads) {
    EXPECT_EQ(GameInitializer::Instance, initializer);
    eng::GameObject* second = eng::World::instance().create("Second");
    second->addComponent<VoltaInitializer>();
    EXPECT_EQ(GameInitializer::Instance, initializer);
    EXPECT_TRUE(second->isDestroyed());

    eng::World::instance().flushDestroyed();
    // Unloading the scene must spare the initializer's object, since the level data is needed by
    // the next scene too.
    eng::World::instance().unloadScene();
    EXPECT_EQ(GameInitializer::Instance, initializer);
    EXPECT_FALSE(initializer->gameObject().isDestroyed());

    // Comes last because the initializer pointer dangles from here on. Instance has to be cleared
    // with the object, or it would dangle as well.
    eng::World::instance().destroyImmediate(&initializer->gameObject());
    EXPECT_EQ(GameInitializer::Instance, nullptr);
}

TEST_F(CatalogueTest, BeforeLoadingTheFrameRateAndTimeScaleAreReset) {
    eng::Time::setTimeScale(0.2f);
    eng::Time::setTargetFrameRate(30);
    initializer->InitializeGameBeforeLoading();
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
