#pragma once
// Materials: shader kind, blending, colours, main texture, emission, named colour properties
// and the render queue (2000 opaque, 3000 transparent drawn back to front, 4000 overlay drawn
// last). Renderers share content materials and make their own copies when code changes one.
//
// Content (content/assets/**.json):
//   {"type": "Material", "name": "BallWhite", "shader": "Lit" | "Unlit" | "Sky",
//    "blend": "Opaque" | "Alpha" | "Additive", "color": "#ffffff",
//    "mainTexture": "ballPattern", "mainTextureScale": [1, 1], "mainTextureOffset": [0, 0],
//    "emissionColor": "#000000", "keywords": ["_EMISSION"], "renderQueue": 2000,
//    "doubleSided": false, "rim": 0.35,
//    "colors": [{"name": "_Tint", "color": "#ffffff"}]}
// Every field is optional; renderQueue -1 (the default) means 2000 for opaque blending and 3000
// otherwise. Lit materials get lambert light from the sun, a rim light and ambient fill; the
// emission colour is always added (black adds nothing), "_EMISSION" is kept for code that
// asks. The sky shader blends "_GroundColor", "_HorizonColor" and "_SkyColor" upwards and
// multiplies by "_Tint" or "_SkyTint" (whichever the material has).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/asset.h"
#include "engine/math/color.h"

namespace eng {

class Texture;

enum class ShaderKind { Lit, Unlit, Sky };
enum class BlendMode { Opaque, Alpha, Additive };

namespace renderQueue {
inline constexpr int kOpaque = 2000;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
// Queues from here on are drawn back to front without writing depth.
inline constexpr int kFirstTransparent = 2501;
}  // namespace renderQueue

struct NamedColor {
    std::string name;
    math::Color color;
};

class Material : public Asset {
  public:
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    math::Color color = math::Color::white();  // "_Color"
    const Texture* mainTexture = nullptr;      // "_MainTex"; nullptr draws white
    glm::vec2 mainTextureScale{1.0f};
    glm::vec2 mainTextureOffset{0.0f};
    math::Color emissionColor = math::Color::black();  // "_EmissionColor"
    std::vector<std::string> keywords;
    std::vector<NamedColor> colors;  // other named colours
    int renderQueue = -1;
    bool doubleSided = false;
    float rim = 0.35f;

    // The queue in effect (renderQueue, or the blend's default).
    int queue() const;
    bool transparent() const { return queue() >= renderQueue::kFirstTransparent; }

    // Two materials that draw the same pixels in the scene shader (same state, colours,
    // texture and light terms), such as per-renderer copies nobody has changed yet: the
    // renderer may draw parts of either in one go. `lookKey` is equal for such materials.
    bool drawsLike(const Material& other) const;
    std::uint64_t lookKey() const;

    // Colour properties by name: "_Color", "_EmissionColor" and any in `colors`.
    bool hasProperty(std::string_view property) const;
    bool hasColor(std::string_view property) const { return hasProperty(property); }
    math::Color getColor(std::string_view property) const;
    // Adds the property when the material does not have it yet.
    void setColor(std::string_view property, const math::Color& value);
    const Texture* getTexture(std::string_view property) const;
    void setTexture(std::string_view property, const Texture* texture);

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;

    // The built-in materials: "Default" (lit white), "Unlit", "Sprite", "Line", "Particle",
    // "ParticleAdditive", "Shadow" (soft dark blob), "Sky".
    static const Material* builtin(std::string_view name);
};

// The materials of one renderer: shared ones from content, or the renderer's own copies.
class MaterialList {
  public:
    std::size_t size() const { return shared_.size(); }
    bool empty() const { return shared_.empty(); }
    // The material drawn in a slot (its own copy if it has one), nullptr past the end.
    const Material* at(std::size_t slot) const;
    const Material* shared(std::size_t slot) const;
    // The slot's own copy, made from the shared material on first use.
    Material* instance(std::size_t slot, const Material* fallback);
    bool hasInstance(std::size_t slot) const;

    void resize(std::size_t count);
    void setShared(std::size_t slot, const Material* material);
    void setInstance(std::size_t slot, std::shared_ptr<Material> material);
    void assign(const std::vector<const Material*>& materials);
    // Copies: shared slots stay shared; a slot with its own copy gets a new copy of it.
    void copyFrom(const MaterialList& other);

  private:
    std::vector<const Material*> shared_;
    std::vector<std::shared_ptr<Material>> owned_;
};

}  // namespace eng
