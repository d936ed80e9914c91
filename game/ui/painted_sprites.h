#pragma once
// Interface sprites painted in code rather than loaded from content files.
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/sprite.h"

namespace striker {

// Makes the sprite of a name, or nullptr for names it does not paint.
using SpritePainter = std::function<std::unique_ptr<eng::Sprite>(const std::string& name)>;

// Offers the painter's sprites to the asset database. Each sprite is painted the first time its
// name is asked for and kept for the rest of the process, as the database expects.
bool AddPaintedSprites(SpritePainter paint);

}  // namespace striker
