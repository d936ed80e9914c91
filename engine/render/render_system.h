#pragma once
// Draws the world and the interface at the end of each frame: every enabled camera in depth
// order (sky or colour clear, renderers culled and sorted into queues), then the UI draw list
// of the frame over it, in order, with clip rectangles and model previews. Without a device
// (headless) it is a null renderer: nothing is drawn, everything else works the same.
//
// The UI fills eng::UiDrawList::current() by the frame's render step; drawing happens in the
// end-of-frame step, after every system's render step, so the order of systems does not
// matter. A model preview draws its object's subtree in its rectangle from a camera at the
// subtree's bounds centre − (0, 0, previewDistance) looking along world +z.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/render_list.h"

namespace eng {

struct UiDrawList;
struct UiDrawCommand;
enum class CameraClear;

// The drawing backend (the GL device; tests and headless runs have none).
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual glm::ivec2 drawableSize() const = 0;
    // `scene`: some camera draws this frame (a frame of interface alone has nothing to smooth
    // or multisample).
    virtual void beginFrame(glm::ivec2 size, bool scene) = 0;
    // Clears the viewport's colour (as asked) and depth, then draws the list.
    virtual void drawView(const RenderList& list, glm::ivec4 viewport, CameraClear clear,
                          math::Color background) = 0;
    // One triangles command of the UI list; scale maps window pixels to drawable pixels.
    virtual void drawUi(const UiDrawList& ui, const UiDrawCommand& command, glm::vec2 window,
                        glm::vec2 scale) = 0;
    // After the last command of a frame, before it is shown or read.
    virtual void endFrame() {}
    // Samples per pixel of the frame (1 without multisampling).
    virtual int samples() const { return 1; }
    // The frame drawn so far as RGBA rows, bottom-up.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) = 0;
};

class RenderSystem : public EngineSystem {
  public:
    RenderSystem();
    ~RenderSystem() override;
    // The system of the engine, added on first use (with no device).
    static RenderSystem& instance();

    void setDevice(std::unique_ptr<RenderDevice> device);
    bool hasDevice() const { return device_ != nullptr; }
    RenderDevice* device() const { return device_.get(); }

    void endFrame() override;
    // Draws the current state now (again, if the frame was drawn already).
    void drawFrame();
    // Draws the current state and writes it as a PNG file.
    bool screenshot(const std::filesystem::path& file, std::string* error = nullptr);

    // What the last drawn cameras submitted.
    const RenderStats& lastStats() const { return stats_; }

  private:
    void drawPreview(const UiDrawCommand& command, glm::vec2 scale);

    std::unique_ptr<RenderDevice> device_;
    RenderList list_;
    RenderList previewList_;
    RenderStats stats_;
};

// The view of a model preview (also used by tests).
CameraView previewView(const UiDrawCommand& command, glm::vec2 rectSize);

}  // namespace eng
