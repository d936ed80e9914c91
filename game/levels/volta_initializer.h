#pragma once
// The game's initializer: resolves the remote level list against the authored level and stage
// catalogues and builds the regular, bonus and big-game level lists from it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/prefab.h"
#include "game/levels/game_initializer.h"

class Level;
class BigGameLevel;
class LevelCollection;
class StageCollection;

class VoltaInitializer : public GameInitializer {
  public:
    static constexpr const char* BASIC_LEVELS = "basicLevels";
    static constexpr const char* BONUS_LEVELS = "bonusLevels";
    static constexpr const char* BIG_LEVELS = "bigGameLevels";

    class DataList : public AbstractDataList {
      public:
        std::vector<std::string> GetLevelIdentifiers() const override {
            return {BASIC_LEVELS, BONUS_LEVELS, BIG_LEVELS};
        }
        std::vector<std::string> GetIdentifiers() const override { return {}; }
    };

    // The catalogues the remote list may name. The initializer carries its own references (the
    // same assets as the resource holder's) because it resolves the list before the game
    // scene, and with it the resource holder, exists.
    const LevelCollection* levelCollection = nullptr;
    const StageCollection* stageCollection = nullptr;

    // Catalogue levels by folded name; the first level of a folded name wins.
    std::unordered_map<std::string, const Level*> allLevels;

    // The lists built from the remote text, for the life of the process. An empty list means
    // the remote text gave no usable level for it, and the authored list stays in use.
    static std::vector<const Level*> basicLevels;
    static std::vector<const Level*> bonusLevels;
    static std::vector<const BigGameLevel*> bigGameLevels;

    void InitializeGameAfterLoading() override;
    void ApplyData(const GameLevelLists& target) override;
    void GatherAllLevels() override;

    // Lower case with every space removed.
    static std::string IgnoredCaseString(std::string_view s);
    static bool StagesEqual(const std::vector<std::string>& realStages,
                            const std::vector<std::string>& remoteStages);
    // The stage templates named, in the given order; exact names, unknown ones skipped.
    std::vector<eng::Prefab> FindSuitableStages(const std::vector<std::string>& remoteStages) const;
    // The catalogue levels of one parsed level list, in order. A level whose remote stages
    // differ from its own is replaced by a copy with the stages found.
    std::vector<const Level*> FindAllLevels(const DataValue* levelList,
                                            std::string_view listName = "level list");

  private:
    // Copies made for remote stage lists; they live as long as the lists that hold them.
    static std::vector<std::unique_ptr<const Level>> copies_;
};
