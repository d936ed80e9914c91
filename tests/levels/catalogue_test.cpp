// The authored catalogue and the content checker.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/assets/asset.h"
#include "engine/assets/content_check.h"
#include "engine/assets/content_paths.h"
#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/levels/catalogue_names.h"
#include "game/levels/field_controller.h"
#include "game/levels/level.h"
#include "game/levels/volta_initializer.h"

namespace {

// The real content must pass every check here, while the folder below is faulty on purpose and
// feeds the checker tests.
const std::filesystem::path kContent = STRIKER_CONTENT_DIR;
const std::filesystem::path kBroken = std::filesystem::path(STRIKER_TEST_DATA) / "broken";

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override { UseContent(kContent); }
    // The list source is static and would leak into the next test. Going back to the real content
    // undoes a test that switched folders.
    void TearDown() override {
        GameInitializer::jsonLevelListSource = nullptr;
        UseContent(kContent);
    }
    // The engine shuts down first, so that no live objects remain when the templates and assets
    // behind them are dropped. The log is cleared last, which also removes messages written by
    // these steps.
    static void UseContent(const std::filesystem::path& root) {
        eng::Engine::instance().shutdown();
        eng::content::setRoot(root);
        eng::TemplateCache::instance().clear();
        eng::AssetDatabase::instance().setRoot(root);
        eng::log::clearEntries();
    }
    template <class T>
    static const T& Get(const char* name) {
        // An ASSERT cannot be used in a function that returns a value, so a missing asset throws
        // and the test framework reports that as a failure.
        const T* asset = eng::AssetDatabase::instance().find<T>(name);
        if (!asset)
            throw std::runtime_error(std::string("missing asset ") + name);
        return *asset;
    }
};

// Matches part of a line, so the expected texts need not spell out a whole report.
bool Contains(const std::vector<std::string>& problems, const std::string& text) {
    for (const auto& p : problems) {
        if (p.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

// On failure the message lists each problem found, so the faulty content can be located from the
// test output.
TEST_F(ContentTest, TheGameContentChecksClean) {
    const auto problems = eng::contentCheck::run(kContent);
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_F(ContentTest, TheCatalogueHasEveryKindOfLevel) {
    EXPECT_FALSE(Get<Level>(catalogue::kTutorial).field.empty());
    EXPECT_GE(Get<LevelCollection>(catalogue::kRegularLevels).levels.size(), 10u);
    const auto& bonus = Get<LevelCollection>(catalogue::kBonusLevels).levels;
    EXPECT_EQ(bonus.size(), 2u);
    for (const Level* level : bonus)
        EXPECT_TRUE(level->isBonusLevel) << level->name;

    const auto& big = Get<LevelCollection>(catalogue::kBigGameLevels).levels;
    EXPECT_EQ(big.size(), 5u);
    // Collects the colour schemes used by big games, each counted once even if levels share it.
    std::set<const LevelColors*> bigSchemes;
    for (const Level* level : big) {
        // The collection stores plain Level pointers, so the cast is what proves that an entry
        // really is a big-game level.
        const auto* game = dynamic_cast<const BigGameLevel*>(level);
        ASSERT_NE(game, nullptr) << level->name;
        EXPECT_NE(game->levelColors, nullptr);
        EXPECT_FALSE(game->shirtSkin.empty() || game->rewardSkins.empty() || game->flag.empty() ||
                     game->countryName.empty())
            << level->name;
        bigSchemes.insert(game->levelColors);
    }
    // Regular schemes are not marked as such: they are the loaded schemes that no big-game level
    // uses.
    std::size_t regularSchemes = 0;
    for (const LevelColors* scheme : eng::AssetDatabase::instance().all<LevelColors>())
        regularSchemes += bigSchemes.count(scheme) ? 0 : 1;
    EXPECT_EQ(regularSchemes, 10u);

    // Every authored level can be named by the remote list.
    const auto& all = Get<LevelCollection>(catalogue::kLevelCollection).levels;
    // Compared by address, so a level counts as listed only if the collection points at that very
    // asset, not at one of the same name.
    const std::set<const Level*> named(all.begin(), all.end());
    for (const Level* level : eng::AssetDatabase::instance().all<Level>())
        EXPECT_TRUE(named.count(level)) << level->name;

    const auto& patterns = Get<StageCollection>(catalogue::kRandomLevelPatterns).stages;
    // The comparison is strict, so there must be at least kRandomLevelLength + 2 patterns.
    EXPECT_GT(patterns.size(), static_cast<std::size_t>(catalogue::kRandomLevelLength) + 1);
}

TEST_F(ContentTest, AStageTemplateBuildsWithItsFieldSize) {
    const auto& stage = Get<Level>("Level01").field.at(0);
    eng::GameObject* go = eng::instantiate(stage);
    ASSERT_NE(go, nullptr);
    auto* field = go->getComponent<FieldController>();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->fieldObject.get(), nullptr);
    // 1.625 is 13/8 and has an exact float value, so the scaled sizes can be compared without a
    // tolerance: a width of 8 would give 13. The height stays 1.
    field->SetSize(1.625f);
    EXPECT_EQ(field->fieldObject->transform().localScale(),
              glm::vec3(static_cast<float>(field->width) * 1.625f, 1.0f,
                        static_cast<float>(field->length) * 1.625f));
}

TEST_F(ContentTest, ARemoteListResolvesAgainstTheAuthoredCatalogue) {
    eng::GameObject* go = eng::World::instance().create("GameInitializer");
    auto* initializer = go->addComponent<VoltaInitializer>();
    initializer->levelCollection = &Get<LevelCollection>(catalogue::kLevelCollection);
    initializer->stageCollection = &Get<StageCollection>(catalogue::kStageCollection);
    // The names vary in case and spacing on purpose: "level 02" has to find Level02. Level03 is
    // put among the big games to provoke the warning checked at the end.
    GameInitializer::jsonLevelListSource = [] {
        return std::optional<std::string>(R"({"levels": {
            "basicLevels": [{"name": "level 02", "stages": [{"name": "stage02"}]},
                            {"name": "Level01", "stages": [{"name": "Pattern03"}, {"name": "Stage01"}]}],
            "bonusLevels": [{"name": "Bonus02", "stages": [{"name": "BonusStage2"}, {"name": "BonusStage3"}]}],
            "bigGameLevels": [{"name": "BigGameEstmark"}, {"name": "Level03"}]}})");
    };
    initializer->InitializeGameAfterLoading();

    const auto& basic = VoltaInitializer::basicLevels;
    ASSERT_EQ(basic.size(), 2u);
    // Results keep the order of the remote list, so Level02 comes first. It is the authored asset
    // itself, not a copy.
    EXPECT_EQ(basic[0], &Get<Level>("Level02"));
    ASSERT_EQ(basic[1]->field.size(), 2u);
    EXPECT_EQ(basic[1]->field[0].name, "Pattern03");
    // The remote list gave this level two stages, but the authored one still has its single stage,
    // so the change was made on a separate copy.
    EXPECT_EQ(Get<Level>("Level01").field.size(), 1u);
    EXPECT_EQ(VoltaInitializer::bonusLevels, (std::vector<const Level*>{&Get<Level>("Bonus02")}));
    // Level03 is left out of the result rather than failing the whole list.
    EXPECT_EQ(VoltaInitializer::bigGameLevels,
              (std::vector<const BigGameLevel*>{&Get<BigGameLevel>("BigGameEstmark")}));
    EXPECT_TRUE(eng::log::contains("'Level03' in bigGameLevels is not a big-game level",
                                   eng::log::Level::Warning));
}

TEST_F(ContentTest, TheCheckerReportsEveryFaultOfABrokenFolder) {
    const auto problems = eng::contentCheck::run(kBroken);
    // Each text is looked up on its own, so neither the order of the reports nor further ones
    // matter.
    const char* expected[] = {
        "no template 'Missing'",
        "Bad.json",
        "build.json: no scene \"Game\"",
        "level 'NoStages' has no stages",
        "level 'ZeroTime': levelTime must be positive",
        "level 'Lonely' lists stage 'StageAlone' twice",
        "level 'Homeless' has no stadium",
        "stage template 'NotAStage' has no FieldController",
        "stage template 'StageAlone': width and length must be positive",
        "stage template 'StageAlone': fieldObject is not set",
        "stage template 'StageAlone' has no teammate",
        "stage template 'StageAlone': opponent 'Rival' needs \"Enemy\" in its name",
        "stadium template 'Arena': fans must satisfy",
        "stadium template 'Arena': a modular stadium needs every stand",
        "level 'BigBare' (big game) has no levelColors",
        "level 'BigBare' (big game) has no shirtSkin",
        "level 'BigBare' (big game) has no countryName",
        "'Good' and 'G ood' fold to the same name 'good'",
        "stage collection 'StageCollection' lists 'StageOk' twice",
        "character stats 'Backwards' must not be negative",
        "the catalogue has no Tutorial",
        "RegularLevels is empty",
        "BonusLevels: 'Good' is not marked isBonusLevel",
        "BigGameLevels: 'Good' is not a big-game level",
        "RandomLevelPatterns needs at least 3 different patterns before its last one, has 2",
    };
    for (const char* text : expected)
        EXPECT_TRUE(Contains(problems, text)) << text << "\nreported:\n" << Join(problems);
    // Sound parts of the broken folder are not reported.
    EXPECT_FALSE(Contains(problems, "stage template 'StageOk'")) << Join(problems);
    // 'Good' does turn up in other reports, such as the one on equal names, so the search includes
    // the word before it to find just faults of the level itself.
    EXPECT_FALSE(Contains(problems, "level 'Good' ")) << Join(problems);
}

// The program itself: the exit code is what the test run and scripts rely on.
TEST_F(ContentTest, TheCheckerProgramExitsWithOneOnBrokenContent) {
    // The checker is expected in the same build folder as the game binary.
    const auto program = std::filesystem::path(STRIKER_BINARY).parent_path() / "content_check";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    auto run = [&](const std::filesystem::path& root) {
        // The quotes keep paths with spaces in one piece. Output is thrown away, as only the exit
        // code is tested.
        const std::string command =
            "'" + program.string() + "' '" + root.string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code; on Linux an exit code of 1 arrives
        // as 256. A run that ended by a signal gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(kBroken), 1);
    EXPECT_EQ(run(kContent), 0);
    // A folder that does not exist must count as broken, not as empty and therefore in order.
    EXPECT_EQ(run(kBroken / "no-such-folder"), 1);
}

}  // namespace
