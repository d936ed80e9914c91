#include "game/services/tessel_localized_text.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/reflect.h"
#include "engine/ui/text.h"
#include "game/services/localization.h"

namespace striker {
namespace {

using T = TesselLocalizedText;
[[maybe_unused]] const bool registered =
    eng::registerEnum<T::TextTransformation>({{"AsIs", T::TextTransformation::AsIs},
                                              {"ToLower", T::TextTransformation::ToLower},
                                              {"ToUpper", T::TextTransformation::ToUpper}}) &&
    eng::reflect<T>("TesselLocalizedText")
        .field("key", &T::key)
        .field("updateSelfOnStart", &T::updateSelfOnStart)
        .field("textTransformation", &T::textTransformation)
        .field("textComponent", &T::textComponent);

// Only ASCII letters change case; other UTF-8 bytes pass through untouched.
std::string transformed(std::string text, T::TextTransformation how) {
    if (how == T::TextTransformation::AsIs)
        return text;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80)
            c = static_cast<char>(how == T::TextTransformation::ToUpper ? std::toupper(u)
                                                                        : std::tolower(u));
    }
    return text;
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
    eng::Text* label = textComponent ? textComponent.get() : getComponent<eng::Text>();
    if (!label)
        return;
    label->text =
        transformed(GetLocalizedValue(key, val1, val2, val3, val4, val5), textTransformation);
}

void TesselLocalizedText::start() {
    if (updateSelfOnStart)
        UpdateText();
}

}  // namespace striker
