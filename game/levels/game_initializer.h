#pragma once
// The start-up component that outlives scene loads: it prepares the engine before the game scene
// loads and, once loaded, parses the remote level list. One instance lives per process.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/levels/parsed_data.h"

class Level;
class BigGameLevel;

// The level lists of the match controller that a remote catalogue replaces.
struct GameLevelLists {
    std::vector<const Level*>& levels;
    std::vector<const BigGameLevel*>& bigGameLevels;
    std::vector<const Level*>& bonusLevels;
};

class GameInitializer : public eng::Component {
  public:
    // Which identifiers of the remote text the game reads, and what the parser found for them.
    class AbstractDataList {
      public:
        virtual ~AbstractDataList() = default;
        DataTable data;
        // Identifiers whose values are level lists (under "levels").
        virtual std::vector<std::string> GetLevelIdentifiers() const = 0;
        // Identifiers whose values are plain text (at the root).
        virtual std::vector<std::string> GetIdentifiers() const = 0;
    };

    static GameInitializer* Instance;

    // Where the remote level list comes from: the remote text while remote levels are switched
    // on, else nothing. The service layer installs it; unset means no remote list.
    static std::function<std::optional<std::string>()> jsonLevelListSource;

    // The parsed remote list; empty when there is none (or it could not be read).
    std::optional<DataTable> data;

    virtual void InitializeGameBeforeLoading();
    virtual void InitializeGameAfterLoading() = 0;
    virtual void ApplyData(const GameLevelLists& target) { (void)target; }
    virtual void GatherAllLevels() {}
    virtual void ProcessJson(const std::optional<std::string>& text, AbstractDataList& dataList);
    // The values of the data list's identifiers, level lists first; nothing when the text
    // cannot be used.
    std::optional<DataTable> ParseData(const std::string& text, AbstractDataList& dataList);

  protected:
    void awake() override;
    void onDestroy() override;
};
