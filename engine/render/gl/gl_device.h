#pragma once
// The OpenGL 3.3 core device (shaders also valid as GLSL ES 3.0). Needs a current GL context;
// the window provides it and reports the drawable size.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/render_system.h"

namespace eng {

// nullptr (with a reason) when the context lacks what the device needs.
std::unique_ptr<RenderDevice> createGlDevice(std::function<glm::ivec2()> drawableSize,
                                             std::string* error);

}  // namespace eng
