#pragma once
// The interface's frame work: at the start of a frame it lays out every canvas, takes the
// scripted clicks and routes the pointer; in the render step it builds the draw list. Created
// by the first canvas that is enabled.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer.h"

namespace eng {

class Canvas;
class Component;
class GameObject;
class Graphic;
struct UiDrawList;

class UiSystem : public EngineSystem {
  public:
    // The running system, added to the engine when there is none.
    static UiSystem& instance();
    static UiSystem* find();
    ~UiSystem() override;

    void addCanvas(Canvas* canvas);
    void removeCanvas(Canvas* canvas);

    void beginFrame() override;
    void render() override;
    void sceneUnloading() override;

    // Places canvases and writes every rectangle's local position.
    void layout();
    // Elements under a window position that catch the pointer, topmost first.
    std::vector<Graphic*> raycastAll(glm::vec2 screen);
    void buildDrawList(UiDrawList& list);
    void buildDrawListOnce();

    bool pointerOverUi() const { return overUi_; }
    bool pressStartedOnUi() const { return pressOnUi_; }
    bool click(std::string_view path);

    static constexpr float kDragThreshold = 10.0f;  // pixels

  private:
    // Root canvases in drawing order (the vector is kept and filled again on every call).
    const std::vector<Canvas*>& orderedCanvases();
    void raycastInto(glm::vec2 screen, std::vector<Graphic*>& found);
    void routePointer();
    void resetPointer();

    std::vector<Ref<Canvas>> canvases_;
    Ref<Component> pressTarget_;
    Ref<Component> dragTarget_;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool overUi_ = false;
    bool pressOnUi_ = false;
    bool pressActive_ = false;
    std::uint64_t builtFrame_ = UINT64_MAX;
    // Storage kept from frame to frame.
    std::vector<Canvas*> ordered_;
    std::vector<Graphic*> under_;
};

}  // namespace eng
