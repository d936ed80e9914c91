#pragma once
// What the rest of the game asks of the interface: whether the pointer is on it (so aiming
// ignores presses on buttons), clicks by object path (the automation interface), a hook for
// presses on 3D scene objects, and widget states for state dumps.
#include <functional>
#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {
class GameObject;
}

namespace eng::ui {

// The pointer is over an element that catches it (this frame's position).
bool pointerOverUi();
// The current press (held, or released this frame) began on the interface.
bool pressStartedOnUi();
// The topmost element under a window position, or nullptr.
GameObject* raycast(glm::vec2 screen);

// Clicks what `path` names, as a scripted click does: "Screen/widget" where the first name is a
// root object or any object under a canvas. Buttons and toggles are pressed; other objects get
// the pointer events their handlers take. False (and a log entry) when nothing was clicked.
bool click(std::string_view path);
// The object a click path names (inactive ones too), or nullptr.
GameObject* findByPath(std::string_view path);
// "Root/child/grandchild".
std::string objectPath(const GameObject& object);

// Finds the scene object under a window position for presses that miss the interface (set by
// whoever owns scene picking; objects reached implement PointerHandler).
using ScenePicker = std::function<GameObject*(glm::vec2 screen)>;
void setScenePicker(ScenePicker picker);

// Fills UiDrawList::current() for this frame (done by the interface system in its render step;
// a renderer that draws earlier may call it first, a second call in a frame does nothing).
void buildDrawList();

// Active widgets below `root` by path relative to it, with what each shows: text, sprite,
// fill, interactable, toggle state.
nlohmann::json widgetState(const GameObject& root);

}  // namespace eng::ui
