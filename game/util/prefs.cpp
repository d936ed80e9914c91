/*
 * Moves the switches in Prefs to and from the settings store; saving and loading walk one table,
 * so both use the same keys.
 */
#include "game/util/prefs.h"

#include "engine/platform/settings_store.h"

namespace striker {
namespace {

struct Switch {
    const char* key;
    bool* value;
};

// A switch without a row here is neither saved nor loaded, as with the two volumes.
const Switch kSwitches[] = {
    {"SoundEnabled", &Prefs::soundEnabled},
    {"MusicEnabled", &Prefs::musicEnabled},
    {"AudioEnabled", &Prefs::audioEnabled},
    {"VibrationEnabled", &Prefs::vibrationEnabled},
};

}  // namespace

void Prefs::SaveGameSettings() {
    auto& store = eng::SettingsStore::instance();
    for (const Switch& s : kSwitches) {
        store.set(s.key, *s.value ? 1 : 0);
    }
    store.save();
}

void Prefs::LoadGameSettings() {
    const auto& store = eng::SettingsStore::instance();
    for (const Switch& s : kSwitches) {
        *s.value = store.get(s.key, 1) > 0;
    }
}

}  // namespace striker
