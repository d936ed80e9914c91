/*
 * Drives the interface with pointer events, taps and scripted clicks, and checks which element
 * responds. Input is queued first and handled when the next frame runs, so a test queues events,
 * calls frames, then looks at counters raised by listeners; eng::ui::click and eng::ui::raycast
 * answer at once without a frame. The first tests settle what is hit (draw order, groups, masks,
 * turned shapes), the middle ones what counts as a click or a drag, and the last ones clicks by
 * object path and calls written in JSON content. Counter and Card stand in for game code on the
 * receiving end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/reflect.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/model_preview.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace {

// A scene object (a prize card) that takes clicks without being part of the interface.
class Card : public eng::Component, public eng::PointerClickHandler {
  public:
    int clicks = 0;
    void handlePointerClick(const eng::PointerEvent& e) override {
        ++clicks;
        scripted = e.scripted;
    }
    bool scripted = false;
};

// A target for content-authored calls.
class Counter : public eng::Component {
  public:
    int hits = 0;
    int last = 0;
    bool on = false;
    void hit() { ++hits; }
    void add(int n) { last = n; }
    void setOn(bool value) { on = value; }
};

// Runs while the program starts, before any test, so the names exist by the time content refers to
// them. The && chain stops at the first registration that returns false. The last entry shows that
// a function taking the component works as well as a member function. Nothing reads the constant,
// hence maybe_unused.
[[maybe_unused]] const bool registered =
    eng::reflect<Counter>("TestCounter") &&
    eng::ui::registerCall<Counter>("TestCounter.hit", &Counter::hit) &&
    eng::ui::registerCall<Counter>("TestCounter.add", &Counter::add) &&
    eng::ui::registerCall<Counter>("TestCounter.setOn", &Counter::setOn) &&
    eng::ui::registerCall<Counter>("TestCounter.double", [](Counter& c, int n) { c.last = 2 * n; });

class PointerTest : public UiTest {
  protected:
    // Passing null for count makes a button without a listener. The listener keeps the pointer
    // itself, so the int must outlive any click on the button; the tests use locals that last for
    // the whole test.
    eng::Button* button(const std::string& name, eng::GameObject* parent, Layout l, int* count) {
        eng::GameObject* go = element(name, parent, l);
        go->addComponent<eng::Image>();
        auto* b = go->addComponent<eng::Button>();
        if (count)
            b->onClick.addListener([count] { ++*count; });
        return b;
    }
    // Only queues the click. The path is looked up when a frame handles it, so a wrong path shows
    // up as a log entry then and not here.
    static void queueClick(const std::string& path) {
        eng::InputEvent e{eng::InputEvent::Kind::Click};
        e.target = path;
        eng::Input::queue(e);
    }
    // Events queued without a frame in between are handled together in the next one, so callers
    // run frames(1) between steps that must be seen separately.
    static void pointer(eng::InputEvent::Kind kind, glm::vec2 at) {
        eng::Input::queue({kind, at});
        // Each pointer line is its own frame, as in a script.
    }
};

// Canvas centre is window (270, 480); 100 canvas units are 50 pixels.
TEST_F(PointerTest, TopmostElementTakesThePressAndGroupsDecide) {
    eng::GameObject* canvas = makeCanvas();
    int below = 0, above = 0;
    button("below", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}, &below);
    // The cover spans canvas x 0..200, which is window 270..370, while the lower button spans
    // 170..370. So x = 300 lies in both and x = 230 only in the lower one.
    eng::GameObject* cover =
        element("cover", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200}});
    auto* group = cover->addComponent<eng::CanvasGroup>();
    button("above", cover, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &above);

    tap({300, 480});  // inside both; the later sibling is drawn on top
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    tap({230, 480});  // only the lower one
    EXPECT_EQ(below, 1);

    group->blocksRaycasts = false;  // passes the pointer through to what is behind
    tap({300, 480});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 2);

    group->blocksRaycasts = true;
    group->interactable = false;  // still catches the pointer, but nothing clicks
    tap({300, 480});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 2);
    // The ray still returns the button inside the group, which is why the lower button gets
    // nothing: a non-interactable element swallows the press.
    EXPECT_EQ(eng::ui::raycast({300, 480}), &cover->transform().child(0)->gameObject());
}

TEST_F(PointerTest, CanvasSortingOrderAndMasksDecideWhatIsHit) {
    int front = 0, back = 0;
    eng::GameObject* late = makeCanvas("Late");
    eng::GameObject* early = makeCanvas("Early");
    // The two buttons share the window square 220..320 by 430..530, so position cannot decide
    // between them; the canvas with the higher order must win.
    early->getComponent<eng::Canvas>()->sortingOrder = 5;
    button("front", early, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, &front);
    button("back", late, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, &back);
    tap({270, 480});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    // A masked viewport hides (and stops hits on) what lies outside it.
    eng::GameObject* view =
        element("view", late, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {200, 200}});
    // The viewport covers window 220..320 by 730..830, while the button inside it runs from 70 to
    // 470. The point x = 400 is therefore on the button but cut off by the mask.
    view->addComponent<eng::RectMask>();
    int clipped = 0;
    button("wide", view, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200}}, &clipped);
    tap({270, 780});  // inside the viewport
    tap({400, 780});  // on the button, outside the viewport
    EXPECT_EQ(clipped, 1);
    // The ray must find nothing, not merely skip the click; the other two buttons end at y = 530,
    // far below this point.
    EXPECT_EQ(eng::ui::raycast({400, 780}), nullptr);
}

// Hits follow an element's pose flat on the screen: turned and scaled.
TEST_F(PointerTest, TurnedAndScaledElementsAreHitInsideTheirShape) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* flat =
        element("flat", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 0}, {200, 100}});
    // An Image is enough to be hit by a ray; no button is needed.
    flat->addComponent<eng::Image>();
    flat->transform().setLocalEulerAngles({0, 0, 90});  // 50 x 100 window pixels
    // Order matters: the 100 x 50 pixel shape is stretched to 200 x 50 and then turned, giving
    // window x 95..145 and y 380..580. Turning before stretching would give 100 x 100, and the
    // points at y 570 and 390 would miss.
    flat->transform().setLocalScale({2, 1, 1});         // then 50 x 200 (scaled before turning)
    frames(1);
    const struct {
        glm::vec2 at;
        eng::GameObject* expected;
    } cases[] = {
        {{120, 480}, flat},    {{120, 570}, flat},    {{120, 390}, flat},    {{140, 480}, flat},
        {{120, 600}, nullptr}, {{120, 360}, nullptr}, {{150, 480}, nullptr}, {{90, 480}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        EXPECT_EQ(eng::ui::raycast(c.at), c.expected);
    }
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    eng::GameObject* canvas = makeCanvas();
    int a = 0, b = 0;
    // Button a covers window x 120..220 and b covers 320..420. The presses below at 220 and 320
    // sit exactly on an edge, so edges count as inside.
    button("a", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {200, 200}}, &a);
    button("b", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {200, 200}}, &b);

    // Before any pointer event the pointer is over nothing.
    EXPECT_FALSE(eng::ui::pointerOverUi());
    pointer(eng::InputEvent::Kind::PointerDown, {220, 480});
    frames(1);
    EXPECT_TRUE(eng::ui::pointerOverUi());
    EXPECT_TRUE(eng::ui::pressStartedOnUi());
    EXPECT_TRUE(
        canvas->transform().find("a")->gameObject().getComponent<eng::Button>()->isPressed());
    pointer(eng::InputEvent::Kind::PointerMove, {320, 480});
    frames(1);
    // The release is over b but the press was on a, so neither may count a click.
    pointer(eng::InputEvent::Kind::PointerUp, {320, 480});
    frames(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(eng::ui::pressStartedOnUi());  // still true in the release frame
    frames(1);
    // The flag lasts through the release frame so that game code running in that frame can still
    // ignore the release; it clears one frame later.
    EXPECT_FALSE(eng::ui::pressStartedOnUi());

    // A press on empty screen is not the interface's (aiming takes it).
    pointer(eng::InputEvent::Kind::PointerDown, {270, 100});
    frames(1);
    EXPECT_FALSE(eng::ui::pointerOverUi());
    EXPECT_FALSE(eng::ui::pressStartedOnUi());
    pointer(eng::InputEvent::Kind::PointerUp, {270, 100});
    frames(1);

    // Press and release in the same frame (a quick scripted tap) still clicks.
    pointer(eng::InputEvent::Kind::PointerDown, {320, 480});
    pointer(eng::InputEvent::Kind::PointerUp, {320, 480});
    // Both events are handled in order within one frame, so a press must not need a frame of its
    // own to be remembered.
    frames(1);
    EXPECT_EQ(b, 1);
}

TEST_F(PointerTest, DraggingAScrollViewCancelsTheButtonUnderThePointer) {
    eng::GameObject* canvas = makeCanvas();
    eng::GameObject* view =
        element("strip", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    view->addComponent<eng::Image>();
    view->addComponent<eng::RectMask>();
    eng::GameObject* content =
        element("content", view, {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1200, 0}});
    auto* scroll = view->addComponent<eng::ScrollRect>();
    scroll->content = content->getComponent<eng::RectTransform>();
    scroll->vertical = false;
    // With no inertia the content stops where the pointer lets go, so the positions checked below
    // are exact.
    scroll->inertia = false;
    scroll->movementType = eng::ScrollRect::MovementType::Clamped;
    int clicks = 0, begins = 0, ends = 0;
    button("page0", content, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {400, 200}}, &clicks);
    scroll->onBeginDrag.addListener([&] { ++begins; });
    scroll->onEndDrag.addListener([&] { ++ends; });
    // Lets layout settle before the scroll position is read for the first time.
    frames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);

    // Drag 100 pixels (200 canvas units) to the left: a quarter of the 800 units of travel.
    pointer(eng::InputEvent::Kind::PointerDown, {300, 480});
    frames(1);
    // The moves come in steps, one per frame, as a real drag would. The whole distance from the
    // press counts: 300 to 200 is 100 pixels, 200 units, and 200 / 800 = 0.25.
    for (float x : {290.0f, 250.0f, 200.0f}) {
        pointer(eng::InputEvent::Kind::PointerMove, {x, 480});
        frames(1);
    }
    EXPECT_TRUE(scroll->isDragging());
    pointer(eng::InputEvent::Kind::PointerUp, {200, 480});
    frames(1);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // The page has moved along by 100 pixels and covers window x 70..270, so the release at 200 is
    // still on the button. Only the drag keeps this from being a click.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);

    // Clamped: dragging far right stops at the start.
    pointer(eng::InputEvent::Kind::PointerDown, {200, 480});
    frames(1);
    // This would move the content by 600 units, from -200 to 400, and clamping holds it at 0. The
    // pointer also leaves the viewport, which ends at x = 370, and the drag carries on.
    pointer(eng::InputEvent::Kind::PointerMove, {500, 480});
    frames(1);
    pointer(eng::InputEvent::Kind::PointerUp, {500, 480});
    frames(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    scroll->setHorizontalNormalizedPosition(1.0f);
    // The setter moves the content at once, with no frame in between.
    EXPECT_NEAR(content->getComponent<eng::RectTransform>()->anchoredPosition.x, -800, 1e-3f);
    // A still tap is a click again.
    scroll->setHorizontalNormalizedPosition(0.0f);
    tap({300, 480});
    // The count goes from 0 to 1, so the second drag did not click either.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ScriptedClicksFindWidgetsByObjectPath) {
    eng::GameObject* canvas = makeCanvas("UiCanvas");
    eng::GameObject* screen =
        element("MainMenu", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    int play = 0;
    button("playButton", screen, {}, &play);
    eng::GameObject* toggleObject = element("soundToggle", screen, {});
    toggleObject->addComponent<eng::Image>();
    auto* toggle = toggleObject->addComponent<eng::Toggle>();
    std::vector<bool> changes;
    // Records each new value, so the test sees both how often the toggle reports and what it
    // reports.
    toggle->onValueChanged.addListener([&](bool on) { changes.push_back(on); });
    eng::GameObject* hidden = element("Hidden", canvas, {});
    int hiddenClicks = 0;
    button("ok", hidden, {}, &hiddenClicks);
    // Deactivates the parent, not the button, so the click must be refused because of an inactive
    // ancestor.
    hidden->setActive(false);
    eng::GameObject* card = world.create("PrizeBoxes");
    auto* cardHandler = world.create("card3", &card->transform())->addComponent<Card>();

    queueClick("MainMenu/playButton");           // first name: any object under a canvas
    queueClick("UiCanvas/MainMenu/playButton");  // or a root object
    queueClick("MainMenu/soundToggle");
    queueClick("PrizeBoxes/card3");  // a scene object taking clicks
    // Four clicks in one frame are each handled; the two paths to the play button are separate
    // clicks and give 2.
    frames(1);
    EXPECT_EQ(play, 2);
    EXPECT_FALSE(toggle->isOn);
    // One entry of false: the toggle started on, flipped once and reported once.
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(cardHandler->clicks, 1);
    EXPECT_TRUE(cardHandler->scripted);
    EXPECT_TRUE(eng::Input::clicks().empty());  // the interface took them

    queueClick("MainMenu/noSuchButton");
    queueClick("Hidden/ok");
    // A path that leads nowhere is logged as an error, because the script is wrong, while an
    // inactive object gives only a warning. The log is checked for both, since a queued click has
    // no return value.
    frames(1);
    EXPECT_TRUE(eng::log::contains("click 'MainMenu/noSuchButton': no such object",
                                   eng::log::Level::Error));
    EXPECT_TRUE(eng::log::contains("click 'Hidden/ok': the object is not active",
                                   eng::log::Level::Warning));
    EXPECT_EQ(hiddenClicks, 0);

    // The play button is the only Button under the screen, so this search finds it.
    screen->getComponentInChildren<eng::Button>()->interactable = false;
    // The direct call reports refusal through its result, besides the warning in the log.
    EXPECT_FALSE(eng::ui::click("MainMenu/playButton"));
    EXPECT_EQ(play, 2);
    EXPECT_TRUE(eng::log::contains("not interactable", eng::log::Level::Warning));
}

TEST_F(PointerTest, ContentCallsReachRegisteredMethods) {
    const nlohmann::json screen = nlohmann::json::parse(R"({
      "name": "Shop",
      "components": [{"type": "Canvas"}, {"type": "TestCounter"}],
      "children": [
        {"name": "buy", "components": [
          {"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "onClick": [
            {"target": "", "method": "TestCounter.hit"},
            {"target": "", "method": "TestCounter.add", "intArgument": 7}]}]},
        {"name": "page", "components": [
          {"type": "RectTransform"}, {"type": "Image"}, {"type": "TestCounter"},
          {"type": "Button", "onClick": [{"method": "TestCounter.double", "intArgument": 4},
                                         {"method": "TestCounter.nope"}]}]},
        {"name": "music", "components": [
          {"type": "RectTransform"}, {"type": "Image"},
          {"type": "Toggle", "isOn": false, "onValueChanged": [
            {"target": "", "method": "TestCounter.setOn"}]}]}
      ]})");
    // Collects parse problems so that a failed parse shows its first message in the assertion.
    std::vector<std::string> errors;
    auto parsed = eng::TemplateCache::instance().parse(screen, "Shop", "test", &errors);
    ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
    eng::GameObject* root = eng::instantiate(parsed.get());
    auto* counter = root->getComponent<Counter>();

    EXPECT_TRUE(eng::ui::click("Shop/buy"));
    // Both calls on the button ran: hit raised the count and add received 7 from the content. They
    // reached the counter on the root, not one on the button.
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->last, 7);
    EXPECT_TRUE(eng::ui::click("Shop/music"));
    EXPECT_TRUE(counter->on);  // toggles hand their new state to bool methods

    // No target: the button's own object; an unknown method is an error, the rest still runs.
    EXPECT_TRUE(eng::ui::click("Shop/page"));
    // The page has a counter of its own, and that one receives 2 * 4 = 8. The click returned true
    // even though the second call could not be made.
    EXPECT_EQ(root->transform().find("page")->gameObject().getComponent<Counter>()->last, 8);
    EXPECT_TRUE(eng::log::contains("interface call 'TestCounter.nope' on 'page' is not registered",
                                   eng::log::Level::Error));

    // Copies keep their calls and aim them at the copy's objects.
    eng::GameObject* copy = eng::instantiate(root);
    // Gives the copy its own name so that the path below leads to it and not to the original.
    copy->name = "ShopCopy";
    EXPECT_TRUE(eng::ui::click("ShopCopy/buy"));
    EXPECT_EQ(copy->getComponent<Counter>()->hits, 1);
    // The pair of checks matters: the copy's count is 1, so it started from zero rather than from
    // the original's 1, and the original stays at 1, so the copied call no longer points at it.
    EXPECT_EQ(counter->hits, 1);
}

}  // namespace
