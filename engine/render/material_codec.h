#pragma once
// Content form of a renderer's material list: one material name or a list of names.
#include "engine/assets/codec.h"
#include "engine/render/material.h"

namespace eng {

// A material list is a material name or a list of names.
template <>
struct Codec<MaterialList> {
    static Setter<MaterialList> decode(const nlohmann::json& j, DecodeContext& ctx) {
        const nlohmann::json list = j.is_array() ? j : nlohmann::json::array({j});
        std::vector<const Material*> found;
        for (const auto& item : list) {
            if (item.is_null()) {
                found.push_back(nullptr);
                continue;
            }
            if (!item.is_string()) {
                ctx.error("expected a material name, got " + codec::kindOf(item));
                return {};
            }
            const Material* m = AssetDatabase::instance().find<Material>(item.get<std::string>());
            if (!m) {
                ctx.error("no material '" + item.get<std::string>() + "'");
                return {};
            }
            found.push_back(m);
        }
        return [found](MaterialList& out, InstanceContext&) { out.assign(found); };
    }
    static void copy(MaterialList& dst, const MaterialList& src, CloneContext&) {
        dst.copyFrom(src);
    }
};

}  // namespace eng
