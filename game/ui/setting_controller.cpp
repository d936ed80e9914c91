/*
 * Keeps the settings switches and the stored preferences in step. SetData goes from the store to
 * the switches, without running their calls; each toggle call goes the other way, copying its
 * switch into Prefs and saving at once. The close button and the back key share one way out, which
 * switches to the main menu.
 */
#include "game/ui/setting_controller.h"

#include "engine/assets/reflect.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "game/audio_fx/sound_controller.h"
#include "game/core/the.h"
#include "game/services/tessel.h"
#include "game/ui/game_ui.h"
#include "game/ui/main_menu.h"
#include "game/ui/secret_menu.h"
#include "game/util/prefs.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<SettingController, MenuScreen>("SettingController")
        .field("musicToggle", &SettingController::musicToggle)
        .field("soundToggle", &SettingController::soundToggle)
        .field("vibrationToggle", &SettingController::vibrationToggle) &&
    eng::ui::registerCall<SettingController>("SettingController.SoundToggled",
                                             &SettingController::SoundToggled) &&
    eng::ui::registerCall<SettingController>("SettingController.MusicToggled",
                                             &SettingController::MusicToggled) &&
    eng::ui::registerCall<SettingController>("SettingController.VibrationToggled",
                                             &SettingController::VibrationToggled) &&
    eng::ui::registerCall<SettingController>("SettingController.CloseSetting",
                                             &SettingController::CloseSetting) &&
    eng::ui::registerCall<SettingController>("SettingController.ShowGDPR",
                                             &SettingController::ShowGDPR) &&
    eng::ui::registerCall<SettingController>("SettingController.SecretButton",
                                             &SettingController::SecretButton);

// Callers pass the current preference as the fallback, so an unset toggle leaves that preference
// as it was.
bool isOn(const eng::Ref<eng::Toggle>& toggle, bool fallback) {
    const eng::Toggle* t = toggle.get();
    return t ? t->isOn : fallback;
}

void show(const eng::Ref<eng::Toggle>& toggle, bool on) {
    // Showing the stored state is not a change by the player: no toggle calls run.
    if (eng::Toggle* t = toggle.get())
        t->setIsOn(on, false);
}

}  // namespace

void SettingController::awake() {
    MenuScreen::awake();
}

// The order counts: the switches copy the Prefs values, so showing them before the load would
// display old settings.
void SettingController::SetData() {
    eng::SettingsStore::instance().load();
    Prefs::LoadGameSettings();
    // One switch stands for two flags and shows on only when both are set. With soundEnabled true
    // and audioEnabled false it shows off.
    show(soundToggle, Prefs::soundEnabled && Prefs::audioEnabled);
    show(musicToggle, Prefs::musicEnabled);
    show(vibrationToggle, Prefs::vibrationEnabled);
}

void SettingController::SoundToggled() {
    // Both flags take the switch's value, so after a toggle they agree even if they differed when
    // loaded.
    Prefs::audioEnabled = Prefs::soundEnabled = isOn(soundToggle, Prefs::soundEnabled);
    Prefs::SaveGameSettings();
    // The sound is requested after the flags have changed, and on switching off as well as on.
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->tension);
}

void SettingController::MusicToggled() {
    Prefs::musicEnabled = isOn(musicToggle, Prefs::musicEnabled);
    Prefs::SaveGameSettings();
}

void SettingController::VibrationToggled() {
    Prefs::vibrationEnabled = isOn(vibrationToggle, Prefs::vibrationEnabled);
    Prefs::SaveGameSettings();
}

void SettingController::CloseSetting() {
    if (SoundController* sound = The::SoundController.get())
        sound->PlaySound(sound->settingOpen);
    // Without a main menu to go to, the closing sound is still requested but no screen is
    // switched.
    GameUI* ui = The::GameUI.get();
    if (ui && ui->screens.mainMenu)
        ui->SwitchScreens(ui->screens.mainMenu.get(), false);
}

bool SettingController::OnBackKey() {
    CloseSetting();
    // Reports the key as handled even when CloseSetting found no main menu.
    return true;
}

// Shows nothing itself: the call withdraws the consent given earlier.
void SettingController::ShowGDPR() {
    Tessel::revokeGdprConsent();
}

void SettingController::SecretButton() {
    SecretMenu::Click();
}

}  // namespace striker
