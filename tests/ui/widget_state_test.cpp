#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace {

class WidgetStateTest : public UiTest {};

// The fixture scene as content: it loads without errors and reports what its widgets show.
TEST_F(WidgetStateTest, FixturePanelReportsItsWidgets) {
    ASSERT_TRUE(eng::SceneManager::instance().loadNow("UiDemo"));
    frames(1);
    EXPECT_FALSE(eng::log::contains("", eng::log::Level::Error));
    eng::GameObject* canvas = world.find("UiCanvas");
    ASSERT_NE(canvas, nullptr);
    nlohmann::json state = eng::ui::widgetState(*canvas);
    EXPECT_EQ(state["UiDemo/title"]["text"], "Grüße, Striker!");
    EXPECT_EQ(state["UiDemo/okButton/label"]["text"], "PLAY");
    EXPECT_EQ(state["UiDemo/okButton"]["interactable"], true);
    EXPECT_FLOAT_EQ(state["UiDemo/progress"]["fill"].get<float>(), 0.5f);
    EXPECT_EQ(state["UiDemo/soundToggle"]["isOn"], true);

    EXPECT_TRUE(eng::ui::click("UiDemo/soundToggle"));
    frames(1);
    state = eng::ui::widgetState(*canvas);
    EXPECT_EQ(state["UiDemo/soundToggle"]["isOn"], false);
    EXPECT_FALSE(state.contains("UiDemo/soundToggle/check"));  // the mark is hidden when off
}

}  // namespace
