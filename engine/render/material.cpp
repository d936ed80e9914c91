/*
 * Holds what a surface looks like, compares looks so draws can be merged, supplies the built-in
 * materials and manages the material slots of a renderer. drawsLike and lookKey both read the flat
 * record made by lookOf, so they consider the same fields. MaterialList keeps two arrays of equal
 * length, borrowed pointers and owned copies, and an owned copy wins when a slot is read. Editing
 * goes through instance, which copies first so that other users of the shared material are
 * unaffected.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "engine/assets/reflect.h"
#include "engine/render/material_codec.h"
#include "engine/render/texture_library.h"

namespace eng {

int Material::queue() const {
    // Any explicit queue of 0 or more wins over the blend mode. With -1, Alpha gives 3000, which
    // transparent() then reports as true. The member and the namespace share a name, but before ::
    // only namespaces and types are looked up, so the constants are found.
    if (renderQueue >= 0)
        return renderQueue;
    return blend == BlendMode::Opaque ? renderQueue::kOpaque : renderQueue::kTransparent;
}

namespace {

// The fields the scene shader and its state read, in one flat record.
struct Look {
    int shader, blend, queue, doubleSided;
    const Texture* texture;
    float values[12];
};

// Name, keywords and the named colours are left out, so differences in those do not separate two
// materials. A new field that the scene shader reads must be added here, or materials differing in
// it would be drawn as one. The queue is the resolved one: -1 on an opaque material matches an
// explicit 2000.
Look lookOf(const Material& m) {
    return {static_cast<int>(m.shader),
            static_cast<int>(m.blend),
            m.queue(),
            m.doubleSided ? 1 : 0,
            m.mainTexture,
            {m.color.r, m.color.g, m.color.b, m.color.a, m.emissionColor.r, m.emissionColor.g,
             m.emissionColor.b, m.rim, m.mainTextureScale.x, m.mainTextureScale.y,
             m.mainTextureOffset.x, m.mainTextureOffset.y}};
}

}  // namespace

bool Material::drawsLike(const Material& other) const {
    if (this == &other)
        return true;
    const Look a = lookOf(*this), b = lookOf(other);
    // Textures compare by pointer and the floats exactly, without tolerance.
    return a.shader == b.shader && a.blend == b.blend && a.queue == b.queue &&
           a.doubleSided == b.doubleSided && a.texture == b.texture &&
           std::equal(std::begin(a.values), std::end(a.values), std::begin(b.values));
}

// Hashes can collide, so equal keys only suggest a match and drawsLike has to confirm it.
std::uint64_t Material::lookKey() const {
    const Look l = lookOf(*this);
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the words of the record
    auto mix = [&h](std::uint64_t word) {
        h ^= word;
        h *= 1099511628211ull;
    };
    // Packs the small state into one word: shader from bit 0, blend from bit 8, the double-sided
    // flag at bit 16 and the queue in the upper half. An unlit, alpha-blended, double-sided
    // material gives 0x10101 below and 3000 above.
    mix(static_cast<std::uint64_t>(l.shader) | static_cast<std::uint64_t>(l.blend) << 8 |
        static_cast<std::uint64_t>(l.doubleSided) << 16 |
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(l.queue)) << 32);
    // The texture's address goes in, so a key means something only within the running process and
    // must not be stored.
    mix(reinterpret_cast<std::uintptr_t>(l.texture));
    for (float v : l.values) {
        std::uint32_t bits = 0;
        // memcpy reads the float's bits without breaking the aliasing rules; a cast to integer
        // would drop fractions, making 0.2 and 0.7 the same.
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    return h;
}

// Covers colours only: "_MainTex" reports false even when a texture is set.
bool Material::hasProperty(std::string_view p) const {
    if (p == "_Color" || p == "_EmissionColor")
        return true;
    return std::any_of(colors.begin(), colors.end(),
                       [&](const NamedColor& c) { return c.name == p; });
}

math::Color Material::getColor(std::string_view p) const {
    if (p == "_Color")
        return color;
    if (p == "_EmissionColor")
        return emissionColor;
    for (const NamedColor& c : colors) {
        if (c.name == p)
            return c.color;
    }
    // Black is also a valid stored value; hasProperty tells a missing colour from a black one.
    return math::Color::black();
}

void Material::setColor(std::string_view p, const math::Color& value) {
    if (p == "_Color") {
        color = value;
        return;
    }
    if (p == "_EmissionColor") {
        emissionColor = value;
        return;
    }
    // Reuses an existing entry, so repeated calls do not pile up duplicates that getColor would
    // not reach.
    for (NamedColor& c : colors) {
        if (c.name == p) {
            c.color = value;
            return;
        }
    }
    colors.push_back({std::string(p), value});
}

const Texture* Material::getTexture(std::string_view p) const {
    return p == "_MainTex" ? mainTexture : nullptr;
}

// Names other than "_MainTex" are ignored, matching getTexture, which returns nullptr for them.
void Material::setTexture(std::string_view p, const Texture* texture) {
    if (p == "_MainTex")
        mainTexture = texture;
}

void Material::enableKeyword(std::string_view k) {
    if (!isKeywordEnabled(k))
        keywords.emplace_back(k);
}

void Material::disableKeyword(std::string_view k) {
    // Erases every match, because a list filled from content may hold the same keyword twice.
    std::erase_if(keywords, [&](const std::string& s) { return s == k; });
}

bool Material::isKeywordEnabled(std::string_view k) const {
    return std::find(keywords.begin(), keywords.end(), k) != keywords.end();
}

const Material* Material::builtin(std::string_view name) {
    // Built once, on the first call, which is also when the textures are looked up. The map is
    // const afterwards and lives until program exit, so the returned pointers can be kept and
    // shared.
    static const std::unordered_map<std::string, Material> made = [] {
        std::unordered_map<std::string, Material> m;
        auto add = [&](const char* n, ShaderKind shader, BlendMode blend, const char* texture) {
            Material mat;
            mat.name = n;
            mat.shader = shader;
            mat.blend = blend;
            mat.mainTexture = texture ? textures::find(texture) : nullptr;
            // Everything but lit materials draws both faces, so flat ribbons and sprites show from
            // behind as well.
            mat.doubleSided = shader != ShaderKind::Lit;
            // Later insertions may rehash the map but do not move its elements, so this pointer
            // stays good for the tweaks to "Shadow" and "Sky" below.
            return &(m[n] = mat);
        };
        add("Default", ShaderKind::Lit, BlendMode::Opaque, nullptr);
        add("Unlit", ShaderKind::Unlit, BlendMode::Opaque, nullptr);
        add("Sprite", ShaderKind::Unlit, BlendMode::Alpha, nullptr);
        add("Line", ShaderKind::Unlit, BlendMode::Alpha, "softLine");
        add("Particle", ShaderKind::Unlit, BlendMode::Alpha, "softDisc");
        add("ParticleAdditive", ShaderKind::Unlit, BlendMode::Additive, "softDisc");
        add("Shadow", ShaderKind::Unlit, BlendMode::Alpha, "softDisc")->color = {0, 0, 0, 0.4f};
        Material* sky = add("Sky", ShaderKind::Sky, BlendMode::Opaque, nullptr);
        sky->colors = {{"_SkyColor", math::Color::fromBytes(84, 150, 228)},
                       {"_HorizonColor", math::Color::fromBytes(196, 226, 250)},
                       {"_GroundColor", math::Color::fromBytes(120, 150, 120)},
                       {"_Tint", math::Color::white()}};
        return m;
    }();
    auto it = made.find(std::string(name));
    return it == made.end() ? nullptr : &it->second;
}

const Material* MaterialList::at(std::size_t slot) const {
    if (slot >= shared_.size())
        return nullptr;
    return owned_[slot] ? owned_[slot].get() : shared_[slot];
}

// Goes through at, so a slot with its own copy returns that copy and not the material it was made
// from.
const Material* MaterialList::shared(std::size_t slot) const {
    return slot < shared_.size() ? at(slot) : nullptr;
}

// Grows the list when the slot is past the end. The copy comes from the slot's shared material,
// else from fallback, else from a default Material. Later calls return the same object, and since
// it is held by pointer, resizing the list does not move it.
Material* MaterialList::instance(std::size_t slot, const Material* fallback) {
    if (slot >= shared_.size())
        resize(slot + 1);
    if (!owned_[slot]) {
        const Material* from = shared_[slot] ? shared_[slot] : fallback;
        owned_[slot] = from ? std::make_shared<Material>(*from) : std::make_shared<Material>();
        owned_[slot]->name = (from ? from->name : std::string("Material")) + " (Instance)";
    }
    return owned_[slot].get();
}

bool MaterialList::hasInstance(std::size_t slot) const {
    return slot < owned_.size() && owned_[slot];
}

// Both arrays change size together; the slot checks elsewhere test only shared_ and then index
// owned_.
void MaterialList::resize(std::size_t count) {
    shared_.resize(count, nullptr);
    owned_.resize(count);
}

void MaterialList::setShared(std::size_t slot, const Material* material) {
    if (slot >= shared_.size())
        resize(slot + 1);
    shared_[slot] = material;
    // Drops the slot's own copy, which would otherwise keep hiding the new shared material in at.
    owned_[slot].reset();
}

void MaterialList::setInstance(std::size_t slot, std::shared_ptr<Material> material) {
    if (slot >= shared_.size())
        resize(slot + 1);
    // The raw pointer must be taken before the move below empties the argument.
    shared_[slot] = material.get();
    owned_[slot] = std::move(material);
}

// Replaces all slots and discards every own copy, even for materials that appear in both lists.
void MaterialList::assign(const std::vector<const Material*>& materials) {
    shared_ = materials;
    owned_.assign(materials.size(), nullptr);
}

void MaterialList::copyFrom(const MaterialList& other) {
    if (this == &other)
        return;
    shared_ = other.shared_;
    owned_.assign(other.owned_.size(), nullptr);
    for (std::size_t i = 0; i < other.owned_.size(); ++i) {
        if (other.owned_[i]) {
            owned_[i] = std::make_shared<Material>(*other.owned_[i]);
            // Points the slot at the new copy. The source's entry may refer to its own copy, as
            // after setInstance, and would dangle once that list let go of it.
            shared_[i] = owned_[i].get();
        }
    }
}

namespace {
// "Transparent" is accepted in content as a second spelling of Alpha. The enums come first because
// the Material fields below use them.
[[maybe_unused]] const bool registered =
    registerEnum<ShaderKind>(
        {{"Lit", ShaderKind::Lit}, {"Unlit", ShaderKind::Unlit}, {"Sky", ShaderKind::Sky}}) &&
    registerEnum<BlendMode>({{"Opaque", BlendMode::Opaque},
                             {"Alpha", BlendMode::Alpha},
                             {"Transparent", BlendMode::Alpha},
                             {"Additive", BlendMode::Additive}}) &&
    reflect<NamedColor>("NamedColor")
        .field("name", &NamedColor::name)
        .field("color", &NamedColor::color) &&
    reflect<Material>("Material")
        .field("shader", &Material::shader)
        .field("blend", &Material::blend)
        .field("color", &Material::color)
        .field("mainTexture", &Material::mainTexture)
        .field("mainTextureScale", &Material::mainTextureScale)
        .field("mainTextureOffset", &Material::mainTextureOffset)
        .field("emissionColor", &Material::emissionColor)
        .field("keywords", &Material::keywords)
        .field("colors", &Material::colors)
        .field("renderQueue", &Material::renderQueue)
        .field("doubleSided", &Material::doubleSided)
        .field("rim", &Material::rim);

// Lets content refer to built-in materials by name. Requests for other asset types get nullptr.
[[maybe_unused]] const bool provided = AssetDatabase::addProvider(
    [](std::string_view name, const std::type_info& type) -> const Asset* {
        return type == typeid(Material) ? Material::builtin(name) : nullptr;
    });
}  // namespace

}  // namespace eng
