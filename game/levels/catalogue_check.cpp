/*
 * Checks the level content and gathers every problem found as a readable line instead of stopping
 * at the first. CheckLevelCatalogue goes through the levels, the collections, the stage templates
 * and the character stats, and ends with the assets that the play order requires. Stage names are
 * first collected in a set, so a template shared by several lists is instantiated and inspected
 * once. The registration at the end passes the same results to the engine's content check.
 */
#include "game/levels/catalogue_check.h"

#include <map>
#include <set>

#include "engine/assets/asset.h"
#include "engine/assets/content_check.h"
#include "engine/assets/template.h"
#include "engine/core/world.h"
#include "game/actors/enemy_control.h"
#include "game/actors/friendly_control.h"
#include "game/levels/catalogue_names.h"
#include "game/levels/field_controller.h"
#include "game/levels/level.h"
#include "game/levels/stadium.h"
#include "game/levels/volta_initializer.h"

namespace {

using Problems = std::vector<std::string>;

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Instantiates a template for inspection and removes it again.
template <class Inspect>
void WithInstance(const eng::Prefab& prefab, Inspect inspect) {
    // A template that cannot be resolved is skipped without a message, which is why CheckStage
    // tests for it beforehand.
    const eng::Template* t = prefab.get();
    if (!t)
        return;
    eng::GameObject* go = eng::instantiate(t);
    if (!go)
        return;
    inspect(*go);
    // The copy is removed at once so that it does not linger in the world during later checks. The
    // callback must therefore keep no pointer into it.
    eng::World::instance().destroyImmediate(go);
}

void CheckStage(const eng::Prefab& stage, Problems& out) {
    const std::string where = "stage template " + Quote(stage.name);
    if (!stage.get()) {
        out.push_back(where + " does not exist");
        return;
    }
    WithInstance(stage, [&](eng::GameObject& go) {
        auto* field = go.getComponent<FieldController>();
        if (!field) {
            // This return leaves only the callback, so WithInstance still removes the copy.
            out.push_back(where + " has no FieldController on its root");
            return;
        }
        if (field->width <= 0 || field->length <= 0)
            out.push_back(where + ": width and length must be positive");
        if (!field->fieldObject)
            out.push_back(where + ": fieldObject is not set");
        if (!field->backCollider)
            out.push_back(where + ": backCollider is not set");
        const auto mates = go.getComponentsInChildren<striker::FriendlyControl>(true);
        if (mates.empty())
            out.push_back(where + " has no teammate");
        // The pass path checks tell teammates from opponents by their object names.
        for (const auto* mate : mates) {
            // The search is case-sensitive and accepts the word anywhere in the name: "Friendly 2"
            // passes, "friendly 2" does not.
            if (mate->gameObject().name.find("Friendly") == std::string::npos)
                out.push_back(where + ": teammate " + Quote(mate->gameObject().name) +
                              " needs \"Friendly\" in its name");
        }
        for (const auto* enemy : go.getComponentsInChildren<striker::EnemyControl>(true)) {
            if (enemy->gameObject().name.find("Enemy") == std::string::npos)
                out.push_back(where + ": opponent " + Quote(enemy->gameObject().name) +
                              " needs \"Enemy\" in its name");
        }
    });
}

// The owner is named only when the level gives no stadium at all; other messages name the stadium
// template. The check runs once per level, so a problem in a shared stadium appears once for each
// level using it.
void CheckStadium(const eng::Prefab& stadium, const std::string& owner, Problems& out) {
    if (stadium.name.empty()) {
        out.push_back(owner + " has no stadium");
        return;
    }
    const std::string where = "stadium template " + Quote(stadium.name);
    WithInstance(stadium, [&](eng::GameObject& go) {
        auto* s = go.getComponent<Stadium>();
        if (!s) {
            out.push_back(where + " has no Stadium on its root");
            return;
        }
        // Equal bounds are accepted, so 0 and 0 is a valid stadium without fans, while 10 and 5 is
        // reported.
        if (s->minFans < 0 || s->maxFans < s->minFans)
            out.push_back(where + ": fans must satisfy 0 <= minFans <= maxFans");
        // A custom stadium is exempt. For a modular one, a single message covers all twelve
        // references and does not say which is missing.
        if (!s->custom) {
            const bool complete = s->leftParent && s->leftObject && s->rightParent &&
                                  s->rightObject && s->frontParent && s->frontObject &&
                                  s->frontCornerLeftObject && s->frontCornerRightObject &&
                                  s->backParent && s->backObject && s->backCornerLeftObject &&
                                  s->backCornerRightObject;
            if (!complete)
                out.push_back(where + ": a modular stadium needs every stand parent and piece");
        }
    });
}

void CheckLevel(const Level& level, Problems& out) {
    const std::string where = "level " + Quote(level.name);
    if (level.field.empty())
        out.push_back(where + " has no stages");
    std::set<std::string> names;
    for (const eng::Prefab& stage : level.field) {
        // insert reports false when the name is already in the set, so a stage listed three times
        // gives two messages.
        if (!names.insert(stage.name).second)
            out.push_back(where + " lists stage " + Quote(stage.name) + " twice");
    }
    // Written as a negation so that NaN is reported too; a plain `<= 0` test would let it through.
    if (!(level.levelTime > 0.0f))
        out.push_back(where + ": levelTime must be positive");
    if (level.enemySpeed < 0.0f || level.enemyIntelligence < 0.0f ||
        level.enemyGoalieIntelligence < 0.0f)
        out.push_back(where + ": opponent stats must not be negative");
    CheckStadium(level.stadium, where, out);

    // The cast gives null for an ordinary level, so the extra requirements apply to big-game
    // levels only.
    if (const auto* big = dynamic_cast<const BigGameLevel*>(&level)) {
        if (!big->levelColors)
            out.push_back(where + " (big game) has no levelColors");
        if (big->shirtSkin.empty())
            out.push_back(where + " (big game) has no shirtSkin");
        if (big->rewardSkins.empty())
            out.push_back(where + " (big game) has no rewardSkins");
        if (big->flag.empty())
            out.push_back(where + " (big game) has no flag");
        if (big->countryName.empty())
            out.push_back(where + " (big game) has no countryName");
    }
}

// Names the remote list matches after folding must stay distinguishable.
void CheckFolding(const std::vector<std::string>& names, const std::string& where, Problems& out) {
    // Maps each folded name to the first original that produced it, so a later clash can name
    // both. An exact repeat folds to the same key and is reported as well.
    std::map<std::string, std::string> firstByKey;
    for (const std::string& name : names) {
        auto [it, added] = firstByKey.emplace(VoltaInitializer::IgnoredCaseString(name), name);
        if (!added) {
            out.push_back(where + ": " + Quote(it->second) + " and " + Quote(name) +
                          " fold to the same name " + Quote(it->first));
        }
    }
}

// Looks up an asset by type and name and records a problem when it is absent. The null result lets
// callers skip the checks on its contents, so a missing asset gives one message rather than
// several.
template <class T>
const T* Require(const char* name, Problems& out) {
    const T* asset = eng::AssetDatabase::instance().find<T>(name);
    if (!asset)
        out.push_back(std::string("the catalogue has no ") + name);
    return asset;
}

void CheckPlayOrder(Problems& out) {
    Require<Level>(catalogue::kTutorial, out);
    if (const auto* regular = Require<LevelCollection>(catalogue::kRegularLevels, out)) {
        if (regular->levels.empty())
            out.push_back(std::string(catalogue::kRegularLevels) + " is empty");
    }
    // An empty bonus list is accepted, unlike the regular and big-game lists; only the marking of
    // its levels is checked.
    if (const auto* bonus = Require<LevelCollection>(catalogue::kBonusLevels, out)) {
        for (const Level* level : bonus->levels) {
            if (level && !level->isBonusLevel)
                out.push_back(std::string(catalogue::kBonusLevels) + ": " + Quote(level->name) +
                              " is not marked isBonusLevel");
        }
    }
    if (const auto* big = Require<LevelCollection>(catalogue::kBigGameLevels, out)) {
        if (big->levels.empty())
            out.push_back(std::string(catalogue::kBigGameLevels) + " is empty");
        // Null entries are passed over here, as in the bonus list, and produce no message.
        for (const Level* level : big->levels) {
            if (level && !dynamic_cast<const BigGameLevel*>(level))
                out.push_back(std::string(catalogue::kBigGameLevels) + ": " + Quote(level->name) +
                              " is not a big-game level");
        }
    }
    if (const auto* patterns = Require<StageCollection>(catalogue::kRandomLevelPatterns, out)) {
        // Generation draws distinct patterns from all but the last one until it has enough.
        std::set<std::string> drawable;
        // Writing `i + 1 < size` keeps an empty list harmless, since `size - 1` would wrap round
        // to a huge unsigned number. The set drops repeats: for A, B, A, C the last entry is left
        // out and two different patterns remain.
        for (std::size_t i = 0; i + 1 < patterns->stages.size(); ++i)
            drawable.insert(patterns->stages[i].name);
        if (drawable.size() < static_cast<std::size_t>(catalogue::kRandomLevelLength)) {
            out.push_back(std::string(catalogue::kRandomLevelPatterns) + " needs at least " +
                          std::to_string(catalogue::kRandomLevelLength) +
                          " different patterns before its last one, has " +
                          std::to_string(drawable.size()));
        }
    }
    // These two only have to exist; their contents are covered by the loops over all collections
    // in CheckLevelCatalogue.
    Require<LevelCollection>(catalogue::kLevelCollection, out);
    Require<StageCollection>(catalogue::kStageCollection, out);
}

}  // namespace

std::vector<std::string> CheckLevelCatalogue() {
    Problems out;
    auto& db = eng::AssetDatabase::instance();
    // Filled from both the levels and the stage collections, so a stage that appears in only one
    // of them is still inspected.
    std::set<std::string> stages;
    auto addStages = [&](const std::vector<eng::Prefab>& list) {
        for (const eng::Prefab& s : list)
            stages.insert(s.name);
    };

    std::vector<std::string> levelNames;
    for (const Level* level : db.all<Level>()) {
        CheckLevel(*level, out);
        addStages(level->field);
        levelNames.push_back(level->name);
    }
    // Compares the names of all levels with one another, whereas the calls below compare only the
    // names within one collection.
    CheckFolding(levelNames, "levels", out);

    for (const LevelCollection* collection : db.all<LevelCollection>()) {
        std::vector<std::string> names;
        for (const Level* level : collection->levels) {
            if (level)
                names.push_back(level->name);
        }
        CheckFolding(names, "level collection " + Quote(collection->name), out);
    }
    for (const StageCollection* collection : db.all<StageCollection>()) {
        std::vector<std::string> names;
        std::set<std::string> exact;
        for (const eng::Prefab& stage : collection->stages) {
            names.push_back(stage.name);
            // The random pattern list may repeat a stage, so it is exempt here and from the
            // folding check below. In other collections an exact repeat is reported by both.
            if (!exact.insert(stage.name).second &&
                collection->name != catalogue::kRandomLevelPatterns)
                out.push_back("stage collection " + Quote(collection->name) + " lists " +
                              Quote(stage.name) + " twice");
        }
        if (collection->name != catalogue::kRandomLevelPatterns)
            CheckFolding(names, "stage collection " + Quote(collection->name), out);
        addStages(collection->stages);
    }
    // This has to wait until both loops above have finished filling the set.
    for (const std::string& stage : stages)
        CheckStage(eng::Prefab{stage}, out);

    for (const Player* stats : db.all<Player>()) {
        if (stats->speed < 0.0f || stats->strength < 0.0f || stats->intelligence < 0.0f ||
            stats->defence < 0.0f)
            out.push_back("character stats " + Quote(stats->name) + " must not be negative");
    }
    CheckPlayOrder(out);
    return out;
}

namespace {

[[maybe_unused]] const bool registered = eng::contentCheck::addCheck("levels", [](Problems& out) {
    // The returned vector lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (std::string& p : CheckLevelCatalogue())
        out.push_back(std::move(p));
});

}  // namespace
