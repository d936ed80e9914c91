/*
 * Turns the remote level list into lists of playable levels and puts them in place of the built-in
 * ones. InitializeGameAfterLoading fetches the text, has it parsed and resolves each list through
 * FindAllLevels, which looks names up in the index built by GatherAllLevels. That index must be
 * filled before the lookup, or every name is skipped as unknown. ApplyData then hands over the
 * lists that are not empty.
 */
#include "game/levels/volta_initializer.h"

#include <cctype>

#include "engine/assets/reflect.h"
#include "engine/core/log.h"
#include "game/levels/level.h"

std::vector<const Level*> VoltaInitializer::basicLevels;
std::vector<const Level*> VoltaInitializer::bonusLevels;
std::vector<const BigGameLevel*> VoltaInitializer::bigGameLevels;
// Owns the levels whose stages were replaced. The lists above hold plain pointers to them, so
// these copies must live as long as any list that names them.
std::vector<std::unique_ptr<const Level>> VoltaInitializer::copies_;

// Lowers the case and drops spaces, so "Big Match 2" becomes "bigmatch2". Other white space stays.
std::string VoltaInitializer::IgnoredCaseString(std::string_view s) {
    std::string folded;
    folded.reserve(s.size());
    for (char c : s) {
        if (c != ' ')
            folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return folded;
}

// Order counts: {"A 1", "B"} equals {"a1", "b"} but not {"b", "a1"}.
bool VoltaInitializer::StagesEqual(const std::vector<std::string>& realStages,
                                   const std::vector<std::string>& remoteStages) {
    if (realStages.size() != remoteStages.size())
        return false;
    for (std::size_t i = 0; i < realStages.size(); ++i) {
        if (IgnoredCaseString(realStages[i]) != IgnoredCaseString(remoteStages[i]))
            return false;
    }
    return true;
}

// Looks names up exactly, without the folding StagesEqual uses. The result follows the remote
// order, repeats a stage named twice and leaves out unknown ones.
std::vector<eng::Prefab> VoltaInitializer::FindSuitableStages(
    const std::vector<std::string>& remoteStages) const {
    std::unordered_map<std::string, eng::Prefab> byName;
    if (stageCollection) {
        for (const eng::Prefab& stage : stageCollection->stages)
            byName.emplace(stage.name, stage);
    }
    std::vector<eng::Prefab> found;
    for (const std::string& name : remoteStages) {
        if (auto it = byName.find(name); it != byName.end())
            found.push_back(it->second);
        else
            eng::log::warning("Remote level list: no stage named '", name, "'; skipped");
    }
    return found;
}

void VoltaInitializer::GatherAllLevels() {
    allLevels.clear();
    if (!levelCollection) {
        eng::log::error("The initializer has no level collection; remote levels cannot be named");
        return;
    }
    for (const Level* level : levelCollection->levels) {
        if (!level)
            continue;
        // emplace keeps the entry already there, so of "Level 1" and "level1" the one earlier in
        // the collection wins.
        auto [it, added] = allLevels.emplace(IgnoredCaseString(level->name), level);
        if (!added) {
            eng::log::warning("Levels '", it->second->name, "' and '", level->name,
                              "' fold to the same name; only the first can be named remotely");
        }
    }
}

// Keeps the order of the remote list, and a level named twice appears twice. A missing list or one
// that is not a dictionary gives an empty result.
std::vector<const Level*> VoltaInitializer::FindAllLevels(const DataValue* levelList,
                                                          std::string_view listName) {
    std::vector<const Level*> result;
    if (!levelList || !levelList->IsDictionary())
        return result;
    for (const DataDictionary::Entry& entry : levelList->dictionary->Entries()) {
        const std::string& name = entry.key->value;
        auto it = allLevels.find(IgnoredCaseString(name));
        if (it == allLevels.end()) {
            eng::log::warning("Remote level list: no level named '", name, "' in ", listName,
                              "; skipped");
            continue;
        }
        const Level* level = it->second;
        std::vector<std::string> realStages;
        for (const eng::Prefab& stage : level->field)
            realStages.push_back(stage.name);

        std::vector<std::string> remoteStages;
        const DataValue* stages =
            entry.value.IsDictionary() ? entry.value.dictionary->Find("stages") : nullptr;
        if (!stages) {
            eng::log::warning("Remote level list: level '", name,
                              "' has no \"stages\"; its own stages stay");
        } else if (!stages->IsDictionary()) {
            eng::log::warning("Remote level list: \"stages\" of level '", name,
                              "' is not a list; its own stages stay");
        } else {
            // The names of the stages are the keys of this dictionary; its values are not used.
            for (const DataDictionary::Entry& stage : stages->dictionary->Entries())
                remoteStages.push_back(stage.key->value);
        }

        // If "stages" is missing or no list, remoteStages is empty, nothing is found and the level
        // passes through unchanged without a second warning.
        if (!StagesEqual(realStages, remoteStages)) {
            std::vector<eng::Prefab> found = FindSuitableStages(remoteStages);
            // One known stage is enough: with A and C known and X not, a remote list of A, X, C
            // gives a level with A and C.
            if (!found.empty()) {
                // The catalogue's level is shared and const, so the new stages go into a copy. The
                // raw pointer is taken before ownership moves to copies_.
                std::unique_ptr<Level> copy = level->Copy();
                copy->field = std::move(found);
                level = copy.get();
                copies_.push_back(std::move(copy));
            } else if (!remoteStages.empty()) {
                eng::log::warning("Remote level list: none of the stages of level '", name,
                                  "' exists; its own stages stay");
            }
        }
        result.push_back(level);
    }
    return result;
}

void VoltaInitializer::InitializeGameAfterLoading() {
    // Cleared before anything can fail, so a failed load leaves no levels from an earlier one.
    // copies_ is kept, since lists already handed out may still point into it.
    basicLevels.clear();
    bonusLevels.clear();
    bigGameLevels.clear();

    std::optional<std::string> text;
    if (jsonLevelListSource)
        text = jsonLevelListSource();
    DataList dataList;
    ProcessJson(text, dataList);
    if (!data)
        return;

    // A level of the wrong kind would be played as the other kind: bonus levels belong in
    // bonusLevels only.
    auto ofKind = [](std::vector<const Level*> levels, const char* id, bool bonus) {
        // Works on the lambda's own copy of the list and keeps only levels whose bonus flag equals
        // `bonus`.
        std::erase_if(levels, [&](const Level* level) {
            if (level->isBonusLevel == bonus)
                return false;
            eng::log::warning("Remote level list: '", level->name, "' in ", id, " is ",
                              bonus ? "not a bonus level" : "a bonus level", "; skipped");
            return true;
        });
        return levels;
    };
    basicLevels =
        ofKind(FindAllLevels(data->Find(BASIC_LEVELS), BASIC_LEVELS), BASIC_LEVELS, false);
    for (const Level* level : FindAllLevels(data->Find(BIG_LEVELS), BIG_LEVELS)) {
        // A level with replaced stages arrives as a copy, so Copy has to preserve the derived type
        // for this cast to succeed.
        if (const auto* big = dynamic_cast<const BigGameLevel*>(level))
            bigGameLevels.push_back(big);
        else
            eng::log::warning("Remote level list: '", level->name, "' in ", BIG_LEVELS,
                              " is not a big-game level; skipped");
    }
    bonusLevels = ofKind(FindAllLevels(data->Find(BONUS_LEVELS), BONUS_LEVELS), BONUS_LEVELS, true);

    auto report = [](const char* id, std::size_t count) {
        // An empty list is exactly what ApplyData skips, hence the wording of the warning.
        if (count == 0)
            eng::log::warning("Remote level list gives no usable level for ", id,
                              "; the built-in list stays in use");
    };
    report(BASIC_LEVELS, basicLevels.size());
    report(BONUS_LEVELS, bonusLevels.size());
    report(BIG_LEVELS, bigGameLevels.size());
}

// Each list is replaced whole and independently: three basic levels and no bonus levels change
// `levels` and leave the bonus list as it was.
void VoltaInitializer::ApplyData(const GameLevelLists& target) {
    if (!data)
        return;
    if (!basicLevels.empty())
        target.levels = basicLevels;
    if (!bigGameLevels.empty())
        target.bigGameLevels = bigGameLevels;
    if (!bonusLevels.empty())
        target.bonusLevels = bonusLevels;
}

namespace {

// Only the two collections are reflected; the static lists are filled at run time.
[[maybe_unused]] const bool registered =
    eng::reflect<VoltaInitializer>("VoltaInitializer")
        .field("levelCollection", &VoltaInitializer::levelCollection)
        .field("stageCollection", &VoltaInitializer::stageCollection);

}  // namespace
