/*
 * Holds the parsing behind the codecs that is not templated: numbers, colours, curves, gradients
 * and orientations. The read functions return false when the JSON does not fit and leave the
 * reporting to the calling codec, which owns the DecodeContext. The curve and gradient readers
 * also word the problem, as they can fail in several ways. Colours, curves and gradients are built
 * in local values first, so their output changes only on success.
 */
#include "engine/assets/codec.h"

#include "engine/assets/template.h"
#include "engine/math/quat.h"

namespace eng {
namespace codec {

// The phrases carry their article so that they fit after "got " in an error message.
std::string kindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        // JSON integers, unsigned integers and floats have separate type values, and is_number()
        // gathers them here.
        default:
            return j.is_number() ? "a number" : "an unknown value";
    }
}

// Leaves out untouched on failure. Booleans and numeric strings do not count as numbers.
bool readFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number())
        return false;
    out = j.get<float>();
    return true;
}

// A list must have exactly count numbers, while an object may name any of the first count keys.
// The caller must preset out, since nothing is cleared here: with zeros and count 3, {"y": 2}
// gives 0, 2, 0. After a failure out may be partly written.
bool readFloats(const nlohmann::json& j, float* out, int count, const char* const* keys) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != count)
            return false;
        for (int i = 0; i < count; ++i) {
            if (!readFloat(j[static_cast<std::size_t>(i)], out[i]))
                return false;
        }
        return true;
    }
    if (j.is_object()) {
        // Missing components stay 0, as a partly written vector in an editor would.
        for (auto it = j.begin(); it != j.end(); ++it) {
            int index = -1;
            for (int i = 0; i < count; ++i) {
                if (it.key() == keys[i])
                    index = i;
            }
            // An unknown key fails the read, so a misspelt component is not silently ignored. For
            // count 2 that includes "z".
            if (index < 0 || !readFloat(it.value(), out[index]))
                return false;
        }
        return true;
    }
    return false;
}

// Accepts a hex string, a list of three or four numbers, or an object with r, g, b and a.
bool readColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        auto c = Color::fromHex(j.get<std::string>());
        if (!c)
            return false;
        out = *c;
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so [1, 0, 0] is opaque red; the object form below gets the same
        // default.
        float v[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!readFloat(j[i], v[i]))
                return false;
        }
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_object()) {
        static const char* const keys[] = {"r", "g", "b", "a"};
        float v[4] = {0, 0, 0, 1};
        if (!readFloats(j, v, 4, keys))
            return false;
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

bool readCurve(const nlohmann::json& j, AnimationCurve& out, std::string& problem) {
    if (j.is_string()) {
        if (j == "smooth01") {
            out = AnimationCurve::smooth01();
            return true;
        }
        problem = "unknown curve '" + j.get<std::string>() + "'";
        return false;
    }
    // Both branches are existing values, so this binds a reference and copies nothing. A curve may
    // be a bare list or an object with a "keys" list.
    const nlohmann::json& keys = j.is_object() && j.contains("keys") ? j["keys"] : j;
    if (!keys.is_array()) {
        problem = "expected a curve (a list of [time, value, inTangent, outTangent])";
        return false;
    }
    std::vector<Keyframe> frames;
    for (const auto& k : keys) {
        Keyframe f;
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            // Tangents default to 0, so [0.5, 1] is a key at time 0.5 with value 1 and flat
            // tangents. A list of three is refused, as one tangent would be missing.
            float v[4] = {0, 0, 0, 0};
            for (std::size_t i = 0; i < k.size(); ++i) {
                if (!readFloat(k[i], v[i])) {
                    problem = "curve key values must be numbers";
                    return false;
                }
            }
            f = {v[0], v[1], v[2], v[3]};
        } else if (k.is_object()) {
            static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
            float v[4] = {0, 0, 0, 0};
            if (!readFloats(k, v, 4, names)) {
                problem = "curve key has unknown or non-number entries";
                return false;
            }
            f = {v[0], v[1], v[2], v[3]};
        } else {
            problem = "curve key must be [time, value] or [time, value, in, out]";
            return false;
        }
        frames.push_back(f);
    }
    // Keys are handed over in file order; no sorting is done here.
    out = AnimationCurve(std::move(frames));
    return true;
}

// Entries may come in any order and may be left out, in which case the Gradient defaults hold. An
// unknown entry, or a key list that is not a list, fails the whole gradient.
bool readGradient(const nlohmann::json& j, Gradient& out, std::string& problem) {
    if (!j.is_object()) {
        problem = "expected a gradient object with colorKeys and alphaKeys";
        return false;
    }
    Gradient g;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (it.key() == "mode") {
            if (v == "Blend") {
                g.mode = Gradient::Mode::Blend;
            } else if (v == "Fixed") {
                g.mode = Gradient::Mode::Fixed;
            } else {
                problem = "gradient mode must be \"Blend\" or \"Fixed\"";
                return false;
            }
        } else if ((it.key() == "colorKeys" || it.key() == "alphaKeys") && v.is_array()) {
            const bool colour = it.key() == "colorKeys";
            for (const auto& k : v) {
                // A key is [time, value] or {"time": t, "color"|"alpha": value}.
                const bool pair = k.is_array() && k.size() == 2;
                const char* valueName = colour ? "color" : "alpha";
                // A name missing from a key object yields null, which the readers below refuse. A
                // forgotten time is thus an error and not a silent 0.
                const auto& value = pair ? k[1] : k.value(valueName, nlohmann::json());
                const auto& time = pair ? k[0] : k.value("time", nlohmann::json());
                float t = 0;
                if (colour) {
                    ColorKey key;
                    if (!readColor(value, key.color) || !readFloat(time, t)) {
                        problem = "gradient colour key must be [time, colour]";
                        return false;
                    }
                    key.time = t;
                    g.colorKeys.push_back(key);
                } else {
                    AlphaKey key;
                    if (!readFloat(value, key.alpha) || !readFloat(time, t)) {
                        problem = "gradient alpha key must be [time, alpha]";
                        return false;
                    }
                    key.time = t;
                    g.alphaKeys.push_back(key);
                }
            }
        } else {
            problem = "unknown gradient entry '" + it.key() + "'";
            return false;
        }
    }
    out = std::move(g);
    return true;
}

// Lets codec.h check a prefab name without including template.h.
bool prefabExists(const std::string& name) {
    return TemplateCache::instance().exists(name);
}

// The list is optional: a caller that does not collect paths passes null, as asset loading does.
void recordPath(DecodeContext& ctx, const std::string& path) {
    if (ctx.referencedPaths)
        ctx.referencedPaths->push_back(path);
}

}  // namespace codec

Setter<glm::quat> Codec<glm::quat>::decode(const nlohmann::json& j, DecodeContext& ctx) {
    // Needed only to satisfy readFloats(), which looks at the keys for objects alone. Both calls
    // below pass lists, so an orientation written as an object is refused.
    static const char* const keys[] = {"x", "y", "z", "w"};
    float v[4] = {0, 0, 0, 1};
    if (j.is_array() && j.size() == 3 && codec::readFloats(j, v, 3, keys)) {
        return constantSetter(math::fromEuler({v[0], v[1], v[2]}));
    }
    if (j.is_array() && j.size() == 4 && codec::readFloats(j, v, 4, keys)) {
        // The glm constructor takes w first while content writes it last, so v[3] leads: [0, 0, 0,
        // 1] is the identity. Normalising lets content give rounded or scaled values, as [0, 0, 0,
        // 2] is the same rotation.
        return constantSetter(glm::normalize(glm::quat(v[3], v[0], v[1], v[2])));
    }
    ctx.error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w], got " +
              codec::kindOf(j));
    return {};
}

}  // namespace eng
