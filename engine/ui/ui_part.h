#pragma once
// The interface's own components of an object, found by the part they play instead of a type
// cast: the layout and draw walks ask for them on every element of every frame.
#include "engine/core/game_object.h"

namespace eng::ui {

// The first component of type T (one that names its part in `kUiPart`), enabled or not.
template <class T>
T* part(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (c->uiPart() == T::kUiPart)
            return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace eng::ui
