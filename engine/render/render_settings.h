#pragma once
// Scene-wide look: the active sky material, ambient light and the sun. A scene sets them with
// a Sky component and a Light component; code may change them at run time.
//
// Content:
//   {"type": "Sky", "material": "DaySky", "ambientColor": "#8c96aa"}
//   {"type": "Light", "color": "#fff4e0", "intensity": 1}   (shines along its object's +z)
// The active sky material is the sky's own copy, so changing its "_Tint" leaves the asset alone.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace eng {

class Material;

class RenderSettings {
  public:
    // The sky drawn behind cameras that clear to the skybox (never nullptr).
    static Material* skybox();
    static void setSkybox(const Material* material);
    static math::Color ambientLight();
    static void setAmbientLight(math::Color c);
    // Direction the sunlight travels (unit), and its colour times intensity.
    static glm::vec3 sunDirection();
    static math::Color sunColor();
    static void reset();
};

class Light : public Component {
  public:
    ~Light() override;
    math::Color color = math::Color::white();
    float intensity = 1.0f;
    static Light* sun();  // the first enabled light

  protected:
    void onEnable() override;
    void onDisable() override;
};

class Sky : public Component {
  public:
    const Material* material = nullptr;
    math::Color ambientColor = math::Color::fromBytes(140, 150, 170);

  protected:
    void onEnable() override;
};

}  // namespace eng
