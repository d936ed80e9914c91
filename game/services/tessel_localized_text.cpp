/*
 * Fills a text component with the translation of a key. UpdateText looks the key up through
 * GetLocalizedValue, changes the case if asked and writes the result into the label; start does
 * this once with empty values unless updateSelfOnStart is off. Labels with placeholders need a
 * later UpdateText call with the real values.
 */
#include "game/services/tessel_localized_text.h"

#include "engine/assets/reflect.h"
#include "engine/ui/text.h"
#include "game/services/localization.h"
#include "game/util/text_case.h"

namespace striker {
namespace {

using T = TesselLocalizedText;
// Nothing reads this variable; it exists so that its initialiser registers the type before main
// code uses it. The enum comes first because a field below has that type.
[[maybe_unused]] const bool registered =
    eng::registerEnum<T::TextTransformation>({{"AsIs", T::TextTransformation::AsIs},
                                              {"ToLower", T::TextTransformation::ToLower},
                                              {"ToUpper", T::TextTransformation::ToUpper}}) &&
    eng::reflect<T>("TesselLocalizedText")
        .field("key", &T::key)
        .field("updateSelfOnStart", &T::updateSelfOnStart)
        .field("textTransformation", &T::textTransformation)
        .field("textComponent", &T::textComponent);

std::string transformed(std::string text, T::TextTransformation how) {
    switch (how) {
        case T::TextTransformation::ToUpper:
            return text::ToUpper(text);
        case T::TextTransformation::ToLower:
            return text::ToLower(text);
        default:
            return text;
    }
}

}  // namespace

std::string TesselLocalizedText::GetLocalizedValue(const std::string& key, const std::string& val1,
                                                   const std::string& val2, const std::string& val3,
                                                   const std::string& val4,
                                                   const std::string& val5) {
    return Localization::instance().text(key, {val1, val2, val3, val4, val5});
}

void TesselLocalizedText::UpdateText(const std::string& val1, const std::string& val2,
                                     const std::string& val3, const std::string& val4,
                                     const std::string& val5) {
    // An assigned component wins over one on the same object. With neither, the call does nothing.
    eng::Text* label = textComponent ? textComponent.get() : getComponent<eng::Text>();
    if (!label)
        return;
    // The case changes after the values are filled in, so they change too: "Level {0}" with "two"
    // becomes "LEVEL TWO" under ToUpper.
    label->text =
        transformed(GetLocalizedValue(key, val1, val2, val3, val4, val5), textTransformation);
}

void TesselLocalizedText::start() {
    if (updateSelfOnStart)
        UpdateText();
}

}  // namespace striker
