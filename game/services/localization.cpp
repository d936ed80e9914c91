/*
 * Looks up texts by key in the table of the current language, then in the English one, and finally
 * returns the key itself so that something is always shown. Tables are read on first use or when
 * the language changes. A table that cannot be read is simply empty, which sends its lookups to
 * the next step.
 */
#include "game/services/localization.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/content_paths.h"
#include "engine/core/bounded_json.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace striker {
namespace {

constexpr std::size_t kMaxStringsBytes = 4u << 20;

// The first variable that yields a usable code wins, and the code ends at the first separator:
// "de_DE.UTF-8" gives "de". "C.UTF-8" shortens to "C", which names no language, so the search
// moves on.
std::string languageFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v)
            continue;
        std::string code(v);
        code = code.substr(0, code.find_first_of("_.:@"));
        if (code.size() >= 2 && code != "C" && code != "POSIX")
            return code;
    }
    return "en";
}

std::unordered_map<std::string, std::string> readTable(const std::string& language) {
    std::unordered_map<std::string, std::string> table;
    // Language codes are letters only, so the name cannot leave the strings folder.
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return table;
    }
    const auto file = eng::content::root() / "strings" / (language + ".json");
    auto text = eng::files::readAll(file, kMaxStringsBytes);
    if (!text)
        return table;
    auto json = eng::json::parse(*text, {kMaxStringsBytes, 64}).value_or(nullptr);
    if (!json.is_object()) {
        eng::log::error(file.string(), ": expected an object of texts");
        return table;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.value().is_string())
            table[it.key()] = it.value().get<std::string>();
    }
    return table;
}

}  // namespace

Localization& Localization::instance() {
    static Localization l;
    return l;
}

void Localization::load() {
    // Set before reading, so missing files are not tried again on every lookup.
    loaded_ = true;
    if (language_.empty())
        language_ = languageFromEnvironment();
    fallback_ = readTable("en");
    texts_ = language_ == "en" ? fallback_ : readTable(language_);
}

const std::string& Localization::language() {
    if (!loaded_)
        load();
    return language_;
}

// An empty language makes load choose from the environment again. Reported keys are forgotten
// because the new table may lack different ones.
void Localization::setLanguage(const std::string& language) {
    language_ = language;
    reported_.clear();
    load();
}

std::string Localization::text(const std::string& key, const std::vector<std::string>& values) {
    if (!loaded_)
        load();
    const std::string* found = nullptr;
    if (auto it = texts_.find(key); it != texts_.end()) {
        found = &it->second;
    } else if (auto fb = fallback_.find(key); fb != fallback_.end()) {
        found = &fb->second;
    }
    if (!found) {
        // insert tells whether the key is new, so each missing key is logged once per language
        // set.
        if (reported_.insert(key).second)
            eng::log::error("No localised text for the key \"", key, "\"");
        return key;
    }
    std::string out;
    const std::string& pattern = *found;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only {0} to {4} are placeholders: "Level {0}" with the value "7" gives "Level 7". A
        // placeholder without a value vanishes, while "{5}" or "{name}" is copied as written.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
            pattern[i + 1] >= '0' && pattern[i + 1] <= '4') {
            const std::size_t index = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (index < values.size())
                out += values[index];
            // Together with the loop's own step this passes all three characters of the
            // placeholder.
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace striker
