/*
 * Keeps one initializer alive across scene loads, sets up frame rate, time scale and sound, and
 * turns the remote level text into a table of values. ProcessJson hands the text to ParseData,
 * which lets JsonDataParser fill the data list and then copies out the identifiers that list asks
 * for. GatherAllLevels runs only after a successful parse, so it can rely on data being set.
 */
#include "game/levels/game_initializer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/util/prefs.h"
#include "engine/core/world.h"
#include "game/levels/json_data_parser.h"

GameInitializer* GameInitializer::Instance = nullptr;
std::function<std::optional<std::string>()> GameInitializer::jsonLevelListSource;

void GameInitializer::awake() {
    if (Instance && Instance != this) {
        // The loading scene was entered again: the first initializer keeps its lists.
        eng::destroy(&gameObject());
        return;
    }
    Instance = this;
    eng::World::instance().dontDestroyOnLoad(&gameObject());
}

void GameInitializer::onDestroy() {
    // A duplicate destroyed by awake also gets here, and must not clear the pointer to the
    // surviving instance.
    if (Instance == this)
        Instance = nullptr;
}

void GameInitializer::InitializeGameBeforeLoading() {
    eng::Time::setTargetFrameRate(60);
    eng::Time::setTimeScale(1.0f);
    // The audio player's master switch follows the sound setting (Prefs holds both for now).
    striker::Prefs::soundVolume = 1.0f;
    striker::Prefs::audioEnabled = striker::Prefs::soundEnabled;
}

void GameInitializer::ProcessJson(const std::optional<std::string>& text,
                                  AbstractDataList& dataList) {
    if (!text || text->empty()) {
        data.reset();
        return;
    }
    // A failed parse assigns an empty optional, so values from an earlier text do not linger.
    data = ParseData(*text, dataList);
    if (data)
        GatherAllLevels();
}

std::optional<DataTable> GameInitializer::ParseData(const std::string& text,
                                                    AbstractDataList& dataList) {
    if (!JsonDataParser::ParseData(text, dataList))
        return std::nullopt;
    DataTable result;
    auto copy = [&](const std::vector<std::string>& identifiers) {
        for (const std::string& id : identifiers) {
            // An identifier the parser found no value for is left out, so the result can be
            // present and still lack entries.
            if (const DataValue* value = dataList.data.Find(id))
                result.Set(id, *value);
        }
    };
    copy(dataList.GetLevelIdentifiers());
    copy(dataList.GetIdentifiers());
    return result;
}
