// The touch pieces of the game scene: the on-screen joystick, driven by the same pointer as the
// aim, and the query for what the pointer went to.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../core/fixture.h"
#include "../support/scratch.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/standalone_input_module_v2.h"
#include "game/actors/virtual_joystick.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"
#include "game/core/var.h"
#include "game/services/local_service.h"

namespace striker {
namespace {

// Loads the real Game scene with a fresh save and an empty data folder, then switches the joystick
// on. Tests set GamePhase themselves, because the joystick reacts to a press only while aiming.
class TouchTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The data folder, the service, the statics and the save are all reset before the scene
        // loads, so that its objects start from these values and not from those of an earlier
        // test.
        eng::dataFolder::set(dir.path());
        LocalService::instance().reset();
        GameLogic::ResetStatics();
        Var::saveData = SaveData{};
        // A static that outlives the scene: left true by one test, it could break the check below
        // that the joystick starts hidden. TearDown clears it for the same reason.
        VirtualJoystick::shown = false;
        eng::Input::setScreenSize({540, 960});
        ASSERT_TRUE(eng::SceneManager::instance().loadNow("Game"));
        frames(2);
        joystick = The::VirtualJoystick.get();
        logic = The::GameLogic.get();
        ASSERT_NE(joystick, nullptr);
        ASSERT_NE(logic, nullptr);
        ASSERT_FALSE(joystick->gameObject().activeSelf()) << "hidden until the debug menu";
        joystick->ShowVirtualJoystick();
        base = joystick->backgroundImage.get();
        ASSERT_NE(base, nullptr);
        ASSERT_NE(joystick->tracker.get(), nullptr);
    }
    void TearDown() override {
        VirtualJoystick::shown = false;
        EngineTest::TearDown();
    }
    // Input is only queued here; the frame that follows delivers it, so the effects can be checked
    // as soon as this returns.
    void pointer(eng::InputEvent::Kind kind, glm::vec2 at) {
        eng::Input::queue({kind, at});
        frames(1);
    }
    // The knob's offset from its anchor, which is zero while it rests in the middle of the base.
    glm::vec2 knob() const {
        return joystick->tracker->getComponent<eng::RectTransform>()->anchoredPosition;
    }

    scratch::Dir dir{"touch"};
    VirtualJoystick* joystick = nullptr;
    GameLogic* logic = nullptr;
    eng::Image* base = nullptr;
};

TEST_F(TouchTest, ItAppearsUnderTheFingerAndItsKnobStaysOnTheBase) {
    logic->GamePhase = Phase::Aim;
    EXPECT_FALSE(base->gameObject().activeSelf());
    pointer(eng::InputEvent::Kind::PointerDown, {200, 300});
    ASSERT_TRUE(base->gameObject().activeSelf());
    frames(1);
    const eng::UiRect at = base->getComponent<eng::RectTransform>()->screenRect();
    EXPECT_NEAR(at.center().x, 200.0f, 1.0f);
    EXPECT_NEAR(at.center().y, 300.0f, 1.0f);
    EXPECT_NEAR(glm::length(knob()), 0.0f, 1.0f) << "the knob starts under the finger";
    const glm::vec2 size = base->getComponent<eng::RectTransform>()->size();

    // A short drag to the right moves the knob part of the way.
    pointer(eng::InputEvent::Kind::PointerMove, {220, 300});
    EXPECT_GT(joystick->inputVector.x, 0.0f);
    EXPECT_LT(glm::length(joystick->inputVector), 1.0f);
    // The vertical part of a drag goes to z, not y: the stick gives a direction on the ground
    // plane, so y stays exactly 0.
    EXPECT_EQ(joystick->inputVector.y, 0.0f);

    // Far beyond the rim: full deflection, the knob on the rim.
    pointer(eng::InputEvent::Kind::PointerMove, {200 + 400, 300 + 400});
    // The finger is now about 566 pixels from the press (400 each way), yet the length is held at
    // 1. On this diagonal x and z each come to about 0.707.
    EXPECT_NEAR(glm::length(joystick->inputVector), 1.0f, 1e-4f);
    EXPECT_NEAR(joystick->inputVector.x, joystick->inputVector.z, 1e-3f);
    // Dividing by half the base's size turns the offset into a share of the radius, so a length of
    // 1 is the rim whatever the size of the base.
    EXPECT_NEAR(glm::length(knob() / (size * 0.5f)), 1.0f, 1e-3f);

    pointer(eng::InputEvent::Kind::PointerUp, {600, 700});
    EXPECT_FALSE(base->gameObject().activeSelf());
}

TEST_F(TouchTest, OutsideAimingItNeitherShowsNorMoves) {
    // Set before the press, since the press itself must be ignored: the base stays hidden, and the
    // later move finds no drag to follow and leaves both the input and the knob at zero.
    logic->GamePhase = Phase::Roll;
    pointer(eng::InputEvent::Kind::PointerDown, {200, 300});
    EXPECT_FALSE(base->gameObject().activeSelf());
    pointer(eng::InputEvent::Kind::PointerMove, {600, 700});
    EXPECT_EQ(joystick->inputVector, glm::vec3(0.0f));
    EXPECT_EQ(knob(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace striker

namespace striker {
namespace {

TEST_F(TouchTest, TheInputModuleTellsWhatThePointersLastEventWentTo) {
    auto modules = world.findObjectsOfType<StandaloneInputModuleV2>();
    ASSERT_EQ(modules.size(), 1u);
    const StandaloneInputModuleV2& module = *modules.front();
    EXPECT_EQ(module.GameObjectUnderPointer(), nullptr) << "no event yet";
    // Held on the main menu's start button.
    pointer(eng::InputEvent::Kind::PointerDown, {270, 130});
    // Asked while the finger is still down, so the answer comes from the press and needs no
    // release.
    const eng::GameObject* under = module.GameObjectUnderPointer();
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->name, "startButton");
    EXPECT_EQ(module.GameObjectUnderPointer(3), nullptr) << "only the one pointer";
}

}  // namespace
}  // namespace striker
