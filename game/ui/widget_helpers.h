#pragma once
// Small helpers the screens share: showing a referenced object or component, writing a label, and
// texts in the capitals the interface writes its titles and buttons in.
#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/services/tessel_localized_text.h"
#include "game/util/text_case.h"

namespace striker::widgets {

// Shows or hides the object a reference names, or the object of the component it names; an
// empty reference is left alone.
template <class T>
void Show(const eng::Ref<T>& ref, bool shown) {
    if (T* c = ref.get()) {
        if constexpr (std::is_same_v<T, eng::GameObject>)
            c->setActive(shown);
        else
            c->gameObject().setActive(shown);
    }
}

// Writes a label's text; an empty reference is left alone.
inline void SetText(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get())
        t->text = text;
}

// The localized text of a key in capitals.
inline std::string LocalizedUpper(const char* key) {
    return text::ToUpper(TesselLocalizedText::GetLocalizedValue(key));
}

}  // namespace striker::widgets
