// The pointer layer fed by input scripts, and the interface taking presses first.
#include <string>

#include "app/input_script.h"
#include "engine/core/input.h"
#include "render_fixture.h"

namespace {

using eng::Input;
using eng::InputEvent;

TEST_F(RenderTest, ScriptFramesDriveThePointerAndKeys) {
    std::string error;
    auto script = app::parseInputScript(
        "{\"frame\":1,\"pointer\":\"down\",\"x\":100,\"y\":200}\n"
        "{\"frame\":2,\"pointer\":\"move\",\"x\":150,\"y\":180}\n"
        "{\"frame\":4,\"pointer\":\"up\",\"x\":160,\"y\":170}\n"
        "{\"frame\":4,\"key\":\"back\"}\n",
        "test", error);
    // A failed parse has to end the test here, because the loop below dereferences script.
    ASSERT_TRUE(script) << error;
    struct Expect {
        bool down, held, up, back;
        glm::vec2 position;
    };
    // One row per frame from 0 to 5. Down and up last a single frame, while held and the position
    // carry over: frame 3 has no event and repeats frame 2, and frame 5 keeps the release point
    // (160, 170).
    const Expect expected[] = {
        {false, false, false, false, {0, 0}},    {true, true, false, false, {100, 200}},
        {false, true, false, false, {150, 180}}, {false, true, false, false, {150, 180}},
        {false, false, true, true, {160, 170}},  {false, false, false, false, {160, 170}}};
    for (int frame = 0; frame < 6; ++frame) {
        // Events go in before the frame runs, so the checks after it see the state of that same
        // frame.
        script->deliver(frame);
        frames(1);
        const Expect& e = expected[frame];
        EXPECT_EQ(Input::pointerDown(), e.down) << "frame " << frame;
        EXPECT_EQ(Input::pointerHeld(), e.held) << "frame " << frame;
        EXPECT_EQ(Input::pointerUp(), e.up) << "frame " << frame;
        EXPECT_EQ(Input::keyDown(eng::Key::Back), e.back) << "frame " << frame;
        EXPECT_EQ(Input::pointerPosition(), e.position) << "frame " << frame;
    }
}

TEST_F(RenderTest, TheInterfaceTakesWholePressesBeforeTheGame) {
    std::vector<InputEvent::Kind> seen;
    // The interface takes presses in the top half of the screen.
    Input::setPointerFilter([&](const InputEvent& e) {
        seen.push_back(e.kind);
        return e.position.y > 480.0f;
    });
    // Only queues the event; the filter's answer shows in the pointer state once frames(1) has
    // run.
    auto press = [](InputEvent::Kind kind, float y) {
        InputEvent e{kind};
        e.position = {10, y};
        Input::queue(e);
    };
    press(InputEvent::Kind::PointerDown, 900);
    frames(1);
    EXPECT_FALSE(Input::pointerDown());
    press(InputEvent::Kind::PointerMove, 100);  // dragged out of the button: still the UI's
    press(InputEvent::Kind::PointerUp, 100);
    frames(1);
    // At y 100 the filter returns false for both events, so these checks hold only if its answer
    // to the down at 900 settles the whole press.
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    // The filter is still called for the down, move and up of a press it has taken.
    EXPECT_EQ(seen.size(), 3u);
    // A press the interface leaves goes to the game.
    press(InputEvent::Kind::PointerDown, 100);
    // The earlier up ended the taken press, so this down is judged afresh: 100 is not above 480.
    frames(1);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(10, 100));
}

}  // namespace
