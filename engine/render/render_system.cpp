/*
 * Draws a frame through the device: each camera gets its own render list, then the interface
 * commands follow in order over the result. Model previews among those commands are small extra
 * views built with the same render list code. With no device, drawFrame returns at once, so the
 * frame step can run headless. A screenshot draws the frame again and reads it back.
 */
#include "engine/render/render_system.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_library.h"
#include "engine/render/ui_draw_list.h"

namespace eng {
namespace {

RenderSystem*& currentSystem() {
    static RenderSystem* s = nullptr;
    return s;
}

constexpr float kPreviewFieldOfView = 35.0f;

}  // namespace

RenderSystem::RenderSystem() {
    currentSystem() = this;
}

// Only the current system clears the pointer, so destroying an older system leaves a newer one
// registered.
RenderSystem::~RenderSystem() {
    if (currentSystem() == this)
        currentSystem() = nullptr;
}

// The constructor registers the new system, so the pointer is set once addSystem has been given
// it.
RenderSystem& RenderSystem::instance() {
    if (!currentSystem())
        Engine::instance().addSystem(std::make_unique<RenderSystem>());
    return *currentSystem();
}

void RenderSystem::setDevice(std::unique_ptr<RenderDevice> device) {
    device_ = std::move(device);
}

void RenderSystem::endFrame() {
    drawFrame();
}

// Frames the combined bounds of the active renderers at or below the model. previewDistance must
// be above zero, or the eye would sit on the point it looks at.
CameraView previewView(const UiDrawCommand& command, glm::vec2 rectSize) {
    Bounds b;
    bool any = false;
    if (const GameObject* model = command.model.get()) {
        for (const Renderer* r : Renderer::all()) {
            const GameObject* go = &r->gameObject();
            bool below = false;
            for (const Transform* t = &go->transform(); t && !below; t = t->parent())
                below = &t->gameObject() == model;
            if (!below || !r->isActiveAndEnabled())
                continue;
            // The first box replaces b instead of growing it, so the default box does not widen
            // the result.
            if (any) {
                b.encapsulate(r->bounds());
            } else {
                b = r->bounds();
                any = true;
            }
        }
        // With nothing to draw, the camera still aims at the object's position.
        if (!any)
            b = Bounds(model->transform().position(), glm::vec3(0.0f));
    }
    const glm::vec3 eye = b.center - glm::vec3(0.0f, 0.0f, command.previewDistance);
    const glm::mat4 view = glm::lookAtLH(eye, b.center, glm::vec3(0, 1, 0));
    // A rectangle without height would divide by zero, so it gets a square aspect.
    const float aspect = rectSize.y > 0.0f ? rectSize.x / rectSize.y : 1.0f;
    // The far plane grows with the distance: at 3 it lies at 22, well behind the centre.
    const glm::mat4 projection = glm::perspectiveLH_NO(
        glm::radians(kPreviewFieldOfView), aspect, 0.05f, command.previewDistance * 4.0f + 10.0f);
    // A mask of -1 has every bit set, so previews show all layers.
    return CameraView::make(view, projection, -1);
}

// Scales the rectangle from window to drawable pixels: at scale 2, (10, 20, 100, 50) becomes (20,
// 40, 200, 100). Uses device_ unchecked, so call it only after drawFrame has tested it.
void RenderSystem::drawPreview(const UiDrawCommand& command, glm::vec2 scale) {
    if (!command.model)
        return;
    const glm::ivec4 viewport(
        static_cast<int>(command.rect.x * scale.x), static_cast<int>(command.rect.y * scale.y),
        static_cast<int>(command.rect.z * scale.x), static_cast<int>(command.rect.w * scale.y));
    if (viewport.z <= 0 || viewport.w <= 0)
        return;
    // The separate list leaves the last camera's list alone, and preview counts do not enter
    // stats_.
    buildRenderList(previewView(command, {command.rect.z, command.rect.w}), previewList_,
                    command.model.get());
    // Clearing only depth keeps the interface already drawn beneath the model, while the model is
    // not hidden by older depth values.
    device_->drawView(previewList_, viewport, CameraClear::Depth, math::Color::clear());
}

void RenderSystem::drawFrame() {
    if (!device_)
        return;
    const glm::ivec2 size = device_->drawableSize();
    const std::vector<Camera*> cameras = Camera::allCameras();
    device_->beginFrame(size, !cameras.empty());
    stats_ = {};
    // Without a camera nothing else would clear the frame, so an emptied list is drawn over black
    // before the interface.
    if (cameras.empty()) {
        list_.clear();
        device_->drawView(list_, {0, 0, size.x, size.y}, CameraClear::SolidColor,
                          math::Color::black());
    }
    for (Camera* camera : cameras) {
        const glm::vec4 r = camera->rect;
        // The camera's rect holds fractions of the drawable: (0.5, 0, 0.5, 1) on 1920 x 1080 gives
        // a viewport at x 960, 960 wide and 1080 high.
        const glm::ivec4 viewport(static_cast<int>(r.x * static_cast<float>(size.x)),
                                  static_cast<int>(r.y * static_cast<float>(size.y)),
                                  static_cast<int>(r.z * static_cast<float>(size.x)),
                                  static_cast<int>(r.w * static_cast<float>(size.y)));
        CameraView view = camera->view();
        // Must be set before the list is built, because renderers receive this view when they
        // submit.
        view.viewportPixels = static_cast<float>(viewport.w);
        buildRenderList(view, list_, nullptr);
        device_->drawView(list_, viewport, camera->clearFlags, camera->backgroundColor);
        // Sums over cameras, so a renderer considered by two cameras counts twice.
        stats_.renderers += list_.stats.renderers;
        stats_.culled += list_.stats.culled;
        stats_.drawItems += list_.stats.drawItems;
        stats_.draws += list_.stats.draws;
        stats_.batchedRenderers += list_.stats.batchedRenderers;
        stats_.triangles += list_.stats.triangles;
    }
    const UiDrawList& ui = UiDrawList::current();
    const glm::vec2 window(Input::screenSize());
    // Differs from 1 when the drawable has more pixels than the window, as 2560 over 1280 gives 2.
    // The lower limit of 1 avoids dividing by zero for a window without size.
    const glm::vec2 scale(static_cast<float>(size.x) / std::max(window.x, 1.0f),
                          static_cast<float>(size.y) / std::max(window.y, 1.0f));
    for (const UiDrawCommand& command : ui.commands) {
        if (command.kind == UiDrawCommand::Kind::ModelPreview)
            drawPreview(command, scale);
        else
            device_->drawUi(ui, command, window, scale);
    }
    device_->endFrame();
}

bool RenderSystem::screenshot(const std::filesystem::path& file, std::string* error) {
    if (!device_) {
        if (error)
            *error = "no window to take a screenshot of";
        return false;
    }
    // Draws anew so that the pixels show the current state, even when called between frames.
    drawFrame();
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size;
    if (!device_->readPixels(pixels, size)) {
        if (error)
            *error = "cannot read the frame back";
        return false;
    }
    return textures::savePng(file, size.x, size.y, pixels.data(), error);
}

}  // namespace eng
