/*
 * Checks that a scene load replaces the world's contents only once it is allowed to, that a failed
 * load leaves the active scene alone, and that references into a replaced scene read as empty. The
 * fixture points content at the test data before each test and back at the game's content
 * afterwards. Asynchronous loads advance only as the tests run frames.
 */
#include "engine/assets/content_paths.h"
#include "engine/assets/template.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "fixture.h"

namespace {

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::content::setRoot(std::string(STRIKER_TEST_DATA) + "/content");
        // The cache is a singleton that outlives a test, so it is emptied at every change of root,
        // here and in TearDown.
        eng::TemplateCache::instance().clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        eng::content::setRoot(STRIKER_CONTENT_DIR);
        eng::TemplateCache::instance().clear();
    }
    eng::SceneManager& scenes = eng::SceneManager::instance();
};

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    ASSERT_TRUE(scenes.loadNow(scenes.sceneName(0)));
    EXPECT_EQ(scenes.activeScene(), "Boot");
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    auto op = scenes.loadSceneAsync("Level");
    // Must be cleared before the first frame runs: once it is set again below, a single frame
    // completes the load.
    op->allowSceneActivation = false;
    frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(world.find("Screen"), nullptr);
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes.activeScene(), "Level");
    EXPECT_EQ(world.find("Screen"), nullptr);
    EXPECT_NE(world.find("Initializer"), nullptr);  // survives scene loads
    EXPECT_NE(world.find("Field/Goal"), nullptr);
    EXPECT_NEAR(eng::Time::timeSinceLevelLoad(), 0.0, 1e-9);
}

TEST_F(SceneTest, ReloadingReplacesTheSceneAndStaleHandlesReadEmpty) {
    ASSERT_TRUE(scenes.loadNow("Level"));
    eng::Ref<eng::GameObject> field = world.find("Field");
    ASSERT_TRUE(field);
    scenes.loadScene(1);
    frames(1);
    // The reload builds a new Field, so the old reference stays empty although the name can be
    // found again.
    EXPECT_FALSE(field);
    EXPECT_NE(world.find("Field"), nullptr);
    EXPECT_EQ(world.objectCount(), 2u);
}

TEST_F(SceneTest, MissingSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(scenes.loadNow("Level"));
    auto op = scenes.loadSceneAsync("Nowhere");
    frames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(scenes.activeScene(), "Level");
    EXPECT_TRUE(eng::log::contains("Can't load scene Nowhere", eng::log::Level::Error));
}

}  // namespace
