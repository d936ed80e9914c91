#pragma once
// The one facade through which the game reaches the publisher's services: advertisements,
// analytics, remote configuration, consent, rate prompt. All calls run on the main thread and
// return at once; advertisement outcomes arrive later through their callback.
#include <functional>
#include <string>

#include "game/services/tessel_config.h"
#include "game/services/tessel_game_config.h"

namespace striker {

class Tessel {
  public:
    enum class InitState { None = 0, Platform = 1, RemoteConfig = 2, Gdpr = 3, Done = 4 };

    static void init(const TesselConfig& withConfig);
    static float initializedProgress();
    static InitState initState();
    static const TesselGameConfig& gameConfig();

    static void showBanner();
    static void showInterstitial(const std::string& place,
                                 std::function<void()> onCloseCallback = {});
    static bool isRewardedAvailable(const std::string& place);
    static void showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback);

    static void trackLevelStarted(int level);
    static void trackLevelCompleted(int level, int score);
    static void trackLevelFailed(int level, int score);

    static void showCustomRateAppPopup();
    static void revokeGdprConsent();
};

}  // namespace striker
