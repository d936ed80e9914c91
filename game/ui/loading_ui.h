#pragma once
// The loading screen: fills its bar to 85 % while the publisher services start and the rest
// while the game scene loads in the background, rolls a ball along the bar, fades out, lets the
// initializer read the remote level list, then lets the game scene activate.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace striker {

class LoadingUI : public eng::Component {
  public:
    eng::Ref<eng::GameObject> loadingScreen;
    eng::Ref<eng::Image> loadingBar;
    eng::Ref<eng::RectTransform> ball;
    float startPos = 0.0f;
    float endPos = 0.0f;

    // If the services never finish starting (offline, consent stuck) loading goes on with the
    // default settings after this many real seconds.
    static constexpr float kServiceTimeout = 10.0f;
    // Smallest bar step per frame, so a zero first frame cannot freeze the bar.
    static constexpr float kMinStep = 1.0f / 60.0f;

    float shown() const { return shown_; }

  protected:
    void start() override;
    // Keeps the loading screen's canvas whole in the window, as the game's canvas is.
    void update() override;

  private:
    eng::Routine Loading();
    void Show(float t);

    float shown_ = 0.0f;
};

}  // namespace striker
