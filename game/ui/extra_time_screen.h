#pragma once
// The offer after a match lost on the clock: watch an advertisement for extra match time. A
// ring runs down over ten seconds of real time; refusing, or letting it run out, shows the lost
// result.
#include "game/ui/menu_screen.h"

namespace eng {
class Image;
}

namespace striker {

class TesselLocalizedText;

class ExtraTimeScreen : public MenuScreen {
  public:
    eng::Ref<eng::Image> timerImage;
    // Its first value is the offered seconds.
    eng::Ref<TesselLocalizedText> rewardTime;

    void Open(bool useAnimation, bool setPreviousMenu) override;
    // The watch button.
    void ExtraTimerRewardedAd();
    // The refuse button, and the timer running out.
    void SkipReward();
    void StopTimerCoroutine();

  protected:
    void start() override;

  private:
    eng::Routine Timer();
    // The lost match goes to the result screen, which books it.
    void ShowLostMatch();

    eng::RoutineHandle timer_;
};

}  // namespace striker
