/*
 * Offers the asset database sprites that are painted on the first request for a name and served
 * from a cache afterwards.
 */
#include "game/ui/painted_sprites.h"

#include <map>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/assets/asset.h"

namespace striker {

bool AddPaintedSprites(SpritePainter paint) {
    using Cache = std::map<std::string, std::unique_ptr<eng::Sprite>, std::less<>>;
    return eng::AssetDatabase::addProvider(
        [paint = std::move(paint), painted = std::make_shared<Cache>()](
            std::string_view name, const std::type_info& type) -> const eng::Asset* {
            // A request for the base Asset type is served as well; any other type gets nullptr
            // before the painter runs.
            if (type != typeid(eng::Sprite) && type != typeid(eng::Asset))
                return nullptr;
            if (auto it = painted->find(name); it != painted->end())
                return it->second.get();
            auto sprite = paint(std::string(name));
            // A refused name is not cached, so the painter is asked again next time.
            if (!sprite)
                return nullptr;
            return painted->emplace(std::string(name), std::move(sprite)).first->second.get();
        });
}

}  // namespace striker
