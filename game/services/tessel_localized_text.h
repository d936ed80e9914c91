#pragma once
// A localised label: fills its text component from a key, with up to five placeholder values.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
}

namespace striker {

namespace Localization_ {
enum class TextTransformation { AsIs = 0, ToLower = 1, ToUpper = 2 };
}

class TesselLocalizedText : public eng::Component {
  public:
    using TextTransformation = Localization_::TextTransformation;

    std::string key;
    bool updateSelfOnStart = true;
    TextTransformation textTransformation = TextTransformation::AsIs;
    eng::Ref<eng::Text> textComponent;

    // The text for `key` in the device language with the values in "{0}" ... "{4}".
    static std::string GetLocalizedValue(const std::string& key, const std::string& val1 = {},
                                         const std::string& val2 = {}, const std::string& val3 = {},
                                         const std::string& val4 = {},
                                         const std::string& val5 = {});
    // Rewrites the label from its own key with these values.
    void UpdateText(const std::string& val1 = {}, const std::string& val2 = {},
                    const std::string& val3 = {}, const std::string& val4 = {},
                    const std::string& val5 = {});

  protected:
    void start() override;
};

}  // namespace striker
