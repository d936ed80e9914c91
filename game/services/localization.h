#pragma once
// Localised texts: content/strings/<language>.json ({"key": "text with {0}..{4}"}), language
// from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) with English as the fallback. A
// missing key shows the key itself and is logged once.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace striker {

class Localization {
  public:
    static Localization& instance();

    std::string text(const std::string& key, const std::vector<std::string>& values = {});
    const std::string& language();
    // Tests and tools: choose a language and reload.
    void setLanguage(const std::string& language);

  private:
    void load();

    bool loaded_ = false;
    std::string language_;
    std::unordered_map<std::string, std::string> texts_;
    std::unordered_map<std::string, std::string> fallback_;
    std::unordered_set<std::string> reported_;
};

}  // namespace striker
