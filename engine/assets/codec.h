/*
 * Chooses, at compile time, how a field's type is parsed and cloned, through specialisations of
 * Codec. A decode() that fails reports to the DecodeContext and returns an empty Setter, which
 * callers must test before running it. Lists and registered structs pass the work on to the codecs
 * of their parts, so a failure deep inside can reach the outer value. Copying is plain assignment
 * for simple values, while lists, structs and object references carry the CloneContext along so
 * that references can be redirected to the clone.
 */
#pragma once
// How a field of each C++ type is read from content and copied when a live object is cloned.
// decode() runs once when content is parsed and returns a setter; the setter runs per instance.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/prefab.h"
#include "engine/assets/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"

namespace eng {

using math::AlphaKey;
using math::AnimationCurve;
using math::Color;
using math::ColorKey;
using math::Gradient;
using math::Keyframe;

// An empty function means that decoding failed, so a valid "set to null" must still be a real
// setter.
template <class T>
using Setter = std::function<void(T&, InstanceContext&)>;

// For values fully known at parse time. The setter keeps its own value and copies it out on each
// call, since one setter may serve many instances.
template <class T>
Setter<T> constantSetter(T value) {
    return [value = std::move(value)](T& out, InstanceContext&) { out = value; };
}

namespace codec {
std::string kindOf(const nlohmann::json& j);
bool readFloat(const nlohmann::json& j, float& out);
bool readFloats(const nlohmann::json& j, float* out, int count, const char* const* keys);
bool readColor(const nlohmann::json& j, Color& out);
bool readCurve(const nlohmann::json& j, AnimationCurve& out, std::string& problem);
bool readGradient(const nlohmann::json& j, Gradient& out, std::string& problem);
bool prefabExists(const std::string& name);
void recordPath(DecodeContext& ctx, const std::string& path);
}  // namespace codec

// Registered structs (the fallback): an object of their fields.
template <class T, class = void>
struct Codec {
    // Chosen when no specialisation fits. A type that is not registered either gives an error at
    // parse time, not at compile time.
    static Setter<T> decode(const nlohmann::json& j, DecodeContext& ctx) {
        const TypeInfo* info = TypeRegistry::instance().find(typeid(T));
        if (!info) {
            ctx.error(std::string("no content codec for type ") + typeid(T).name());
            return {};
        }
        FieldApply apply = info->decodeFields(j, ctx);
        if (!apply)
            return {};
        return [apply](T& out, InstanceContext& ic) { apply(&out, ic); };
    }
    // Registered types go through copyFields() with the clone context, because a member may be a
    // Ref that has to point into the clone. Plain assignment would leave it on the original
    // object.
    static void copy(T& dst, const T& src, CloneContext& ctx) {
        if (const TypeInfo* info = TypeRegistry::instance().find(typeid(T))) {
            info->copyFields(&dst, &src, ctx);
        } else {
            dst = src;
        }
    }
};

// Base for codecs whose values hold no reference into the object tree. A codec deriving from it
// only has to supply decode().
template <class T>
struct PlainCopy {
    static void copy(T& dst, const T& src, CloneContext&) { dst = src; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
    // Only true and false are accepted; 0 and 1 are errors.
    static Setter<bool> decode(const nlohmann::json& j, DecodeContext& ctx) {
        if (!j.is_boolean()) {
            ctx.error("expected a boolean, got " + codec::kindOf(j));
            return {};
        }
        return constantSetter(j.get<bool>());
    }
};

// bool is an integral type in C++, so the condition shuts it out and leaves it to its own codec.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : PlainCopy<T> {
    static Setter<T> decode(const nlohmann::json& j, DecodeContext& ctx) {
        if (j.is_number_integer())
            return constantSetter(j.get<T>());
        // Accepts a float that is a whole number: 3.0 equals its truncated value 3 and passes,
        // while 2.5 is truncated to 2, differs and is reported.
        if (j.is_number_float() && j.get<double>() == static_cast<double>(j.get<long long>())) {
            return constantSetter(static_cast<T>(j.get<long long>()));
        }
        ctx.error("expected an integer, got " + codec::kindOf(j));
        return {};
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static Setter<T> decode(const nlohmann::json& j, DecodeContext& ctx) {
        // Integers count as numbers too, so 1 is accepted for a float field.
        if (!j.is_number()) {
            ctx.error("expected a number, got " + codec::kindOf(j));
            return {};
        }
        return constantSetter(j.get<T>());
    }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> : PlainCopy<T> {
    static Setter<T> decode(const nlohmann::json& j, DecodeContext& ctx) {
        // Null when the enumeration was never registered. A string then falls through to the last
        // error instead of being compared.
        const auto* values = EnumRegistry::instance().values(typeid(T));
        // An integer is cast directly, without consulting the registered names, so this form also
        // works for an unregistered enumeration.
        if (j.is_number_integer())
            return constantSetter(static_cast<T>(j.get<int>()));
        if (j.is_string() && values) {
            for (const auto& [name, value] : *values) {
                // The match is exact, including case: "Trigger" is found, "trigger" is not.
                if (name == j.get<std::string>())
                    return constantSetter(static_cast<T>(value));
            }
            ctx.error("unknown enumeration value '" + j.get<std::string>() + "'");
            return {};
        }
        ctx.error("expected an enumeration name, got " + codec::kindOf(j));
        return {};
    }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
    static Setter<std::string> decode(const nlohmann::json& j, DecodeContext& ctx) {
        if (!j.is_string()) {
            ctx.error("expected a string, got " + codec::kindOf(j));
            return {};
        }
        return constantSetter(j.get<std::string>());
    }
};

// Shared by the glm vectors. N must equal the number of components of V, because readFloats()
// writes through &v[0] as if it were an array of N floats.
template <int N, class V>
struct VectorCodec : PlainCopy<V> {
    static Setter<V> decode(const nlohmann::json& j, DecodeContext& ctx) {
        static const char* const keys[] = {"x", "y", "z", "w"};
        // Starting from zero is what gives components left out of the object form their value:
        // {"x": 3} for a vec2 becomes (3, 0).
        V v(0.0f);
        if (!codec::readFloats(j, &v[0], N, keys)) {
            ctx.error("expected " + std::to_string(N) + " numbers, got " + codec::kindOf(j));
            return {};
        }
        return constantSetter(v);
    }
};
template <>
struct Codec<glm::vec2> : VectorCodec<2, glm::vec2> {};
template <>
struct Codec<glm::vec3> : VectorCodec<3, glm::vec3> {};
template <>
struct Codec<glm::vec4> : VectorCodec<4, glm::vec4> {};

// Orientations: three Euler angles in degrees, or a quaternion [x, y, z, w].
template <>
struct Codec<glm::quat> : PlainCopy<glm::quat> {
    static Setter<glm::quat> decode(const nlohmann::json& j, DecodeContext& ctx);
};

template <>
struct Codec<Color> : PlainCopy<Color> {
    static Setter<Color> decode(const nlohmann::json& j, DecodeContext& ctx) {
        Color c;
        if (!codec::readColor(j, c)) {
            ctx.error("expected a colour ([r,g,b,a] or \"#rrggbb\"), got " + codec::kindOf(j));
            return {};
        }
        return constantSetter(c);
    }
};

template <>
struct Codec<AnimationCurve> : PlainCopy<AnimationCurve> {
    static Setter<AnimationCurve> decode(const nlohmann::json& j, DecodeContext& ctx) {
        AnimationCurve curve;
        std::string problem;
        // readCurve() fills in problem on each path that returns false, so the message is never
        // empty here. The gradient codec below relies on the same rule.
        if (!codec::readCurve(j, curve, problem)) {
            ctx.error(problem);
            return {};
        }
        return constantSetter(std::move(curve));
    }
};

template <>
struct Codec<Gradient> : PlainCopy<Gradient> {
    static Setter<Gradient> decode(const nlohmann::json& j, DecodeContext& ctx) {
        Gradient g;
        std::string problem;
        if (!codec::readGradient(j, g, problem)) {
            ctx.error(problem);
            return {};
        }
        return constantSetter(std::move(g));
    }
};

// Decodes each element with its own codec, so lists of structs, references or further lists work
// the same way.
template <class T>
struct Codec<std::vector<T>> {
    static Setter<std::vector<T>> decode(const nlohmann::json& j, DecodeContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected a list, got " + codec::kindOf(j));
            return {};
        }
        std::vector<Setter<T>> items;
        const std::string base = ctx.path;
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Extends the path for the time of one element, so that an error names its place, such
            // as "states[2]".
            ctx.path = base + "[" + std::to_string(i) + "]";
            Setter<T> item = Codec<T>::decode(j[i], ctx);
            // Goes on after a bad element so that the errors of the others are reported in the
            // same run. A single failure still rejects the whole list, as running an empty setter
            // would throw.
            ok = ok && static_cast<bool>(item);
            items.push_back(std::move(item));
        }
        // The context is shared with the caller, whose later errors would otherwise carry the last
        // element's index.
        ctx.path = base;
        if (!ok)
            return {};
        return [items = std::move(items)](std::vector<T>& out, InstanceContext& ic) {
            // Clearing before resizing gives freshly constructed elements, so fields that content
            // leaves out get their defaults and not what the list held before. The list is
            // replaced, not extended.
            out.clear();
            out.resize(items.size());
            for (std::size_t i = 0; i < items.size(); ++i)
                items[i](out[i], ic);
        };
    }
    // Copies one by one so that references inside elements are mapped by the clone context.
    static void copy(std::vector<T>& dst, const std::vector<T>& src, CloneContext& ctx) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i)
            Codec<T>::copy(dst[i], src[i], ctx);
    }
};

// References to objects of the same template by path relative to its root ("" is the root).
template <class T>
struct Codec<Ref<T>> {
    static Setter<Ref<T>> decode(const nlohmann::json& j, DecodeContext& ctx) {
        // null is a valid way to write "no object", so it gives a setter that clears the
        // reference.
        if (j.is_null())
            return constantSetter(Ref<T>{});
        if (!j.is_string()) {
            ctx.error("expected an object path, got " + codec::kindOf(j));
            return {};
        }
        std::string path = j.get<std::string>();
        codec::recordPath(ctx, path);
        // Built now because the setter runs later, for each instance, when the context may be
        // gone.
        std::string where = ctx.file + ": " + ctx.path;
        return [path, where](Ref<T>& out, InstanceContext& ic) {
            // The path can only be resolved per instance, as the object it names belongs to that
            // instance. If nothing is found the reference ends up null without a message from
            // here; a message is logged when the object exists but lacks the component.
            GameObject* go = ic.resolve(path);
            if constexpr (std::is_same_v<T, GameObject>) {
                out = go;
            } else {
                T* c = go ? go->getComponent<T>() : nullptr;
                if (go && !c)
                    log::error(where, ": object '", path, "' has no such component");
                out = c;
            }
        };
    }
    // Redirects the reference to the matching object of the clone. For a component, the owning
    // object is mapped first and the component is then found by its position.
    static void copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) {
        if constexpr (std::is_same_v<T, GameObject>) {
            dst = ctx.map(src.get());
        } else {
            T* c = src.get();
            if (!c) {
                dst = nullptr;
                return;
            }
            GameObject* mapped = ctx.map(&c->gameObject());
            // Mapped to itself means that the object is not part of what is being cloned, so the
            // reference keeps pointing to the shared original.
            if (mapped == &c->gameObject()) {
                dst = c;
                return;
            }
            // Same component index on the copy.
            const auto& originals = c->gameObject().components();
            // If c is the third component of the original, the reference becomes the third of the
            // copy. This needs the copy's components to be in place, in the same order, before
            // references are copied.
            const auto& copies = mapped->components();
            dst = nullptr;
            // Stops at the shorter list. If the copy has no component there, or one of another
            // type, the reference stays null.
            for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
                if (originals[i].get() == c)
                    dst = dynamic_cast<T*>(copies[i].get());
            }
        }
    }
};

// Data assets by name.
template <class T>
struct Codec<const T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> : PlainCopy<const T*> {
    // The name is looked up once, at parse time, and the setter keeps the raw pointer. This is why
    // the database retires replaced assets instead of deleting them.
    static Setter<const T*> decode(const nlohmann::json& j, DecodeContext& ctx) {
        // The template argument is spelled out because a bare nullptr would be deduced as
        // std::nullptr_t.
        if (j.is_null())
            return constantSetter<const T*>(nullptr);
        if (!j.is_string()) {
            ctx.error("expected an asset name, got " + codec::kindOf(j));
            return {};
        }
        // May start the loading of the asset files if nothing has asked for an asset before. Names
        // missing from the files, or of another type there, are offered to the providers.
        const T* asset = AssetDatabase::instance().find<T>(j.get<std::string>());
        if (!asset) {
            ctx.error("no asset '" + j.get<std::string>() + "' of the right type");
            return {};
        }
        return constantSetter(asset);
    }
};

// Stores only the template's name. Its existence is checked while parsing, so a misspelt name is
// reported with its file and path and not when something is spawned.
template <>
struct Codec<Prefab> : PlainCopy<Prefab> {
    static Setter<Prefab> decode(const nlohmann::json& j, DecodeContext& ctx) {
        if (j.is_null())
            return constantSetter(Prefab{});
        if (!j.is_string() || !codec::prefabExists(j.get<std::string>())) {
            ctx.error("no template " +
                      (j.is_string() ? "'" + j.get<std::string>() + "'" : codec::kindOf(j)));
            return {};
        }
        return constantSetter(Prefab{j.get<std::string>()});
    }
};

}  // namespace eng
