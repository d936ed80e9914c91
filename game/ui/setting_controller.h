#pragma once
// The settings screen: sound, music and vibration switches (kept in the settings store) and the
// privacy consent.
#include "game/ui/menu_screen.h"

namespace eng {
class Toggle;
}

namespace striker {

class SettingController : public MenuScreen {
  public:
    eng::Ref<eng::Toggle> musicToggle;
    eng::Ref<eng::Toggle> soundToggle;
    eng::Ref<eng::Toggle> vibrationToggle;

    void SoundToggled();
    void MusicToggled();
    void VibrationToggled();
    void CloseSetting();
    void SetData();
    void ShowGDPR();
    void SecretButton();
    bool OnBackKey() override;

  protected:
    void awake() override;
};

}  // namespace striker
