#pragma once
// The OpenGL 3.3 core device (shaders also valid as GLSL ES 3.0). Needs a current GL context;
// the window provides it (without multisampling of its own) and reports the drawable size.
//
// Multisampling happens in an offscreen target resolved into the window at the end of the frame,
// so the device chooses it once it knows the renderer: `samples` < 0 means 4 on a GPU and none
// on a software renderer (Mesa's llvmpipe and the like, where 4 samples cost nearly as much as
// the rest of the frame); 0 or 1 is off; more is capped at what the driver offers. Without
// multisampling the scene is drawn into a single-sample target and its edges smoothed by a
// fullscreen pass on the way into the window, before the interface (`smoothEdges` false: not).
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_system.h"

namespace eng {

// nullptr (with a reason) when the context lacks what the device needs.
std::unique_ptr<RenderDevice> createGlDevice(std::function<glm::ivec2()> drawableSize,
                                             std::string* error, int samples = -1,
                                             bool smoothEdges = true);

// Whether a GL_RENDERER string names a renderer that runs on the CPU.
bool isSoftwareRenderer(const char* renderer);

}  // namespace eng
