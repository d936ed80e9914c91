#pragma once
// The service behind Tessel on this platform: remote configuration from a file, simulated
// advertisements, analytics to the trace and a log file, consent and rate prompts as traced
// dialogs. Its start-up walks the init states over real time, one state per step.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/services/tessel.h"

namespace striker {

enum class AdsMode { Grant, Decline, None };

struct LocalServiceSettings {
    std::string remoteConfigFile;  // empty: remote_config.json in the data folder, if any
    AdsMode ads = AdsMode::Grant;
};

class LocalService {
  public:
    static constexpr double kInitStepSeconds = 0.1;
    static constexpr double kInterstitialPacingSeconds = 45.0;
    static constexpr double kRewardedPlaceholderSeconds = 1.5;

    static LocalService& instance();
    // Called by the program before TesselApp::init.
    void configure(LocalServiceSettings settings) { settings_ = std::move(settings); }
    const LocalServiceSettings& settings() const { return settings_; }

    void start(const TesselConfig& config);
    // Advances start-up and closes finished advertisements (once per frame).
    void tick();
    void reset();

    Tessel::InitState state() const { return state_; }
    const TesselGameConfig& gameConfig() const { return gameConfig_; }
    void setGameConfig(TesselGameConfig config) { gameConfig_ = std::move(config); }

    void showBanner();
    void showInterstitial(const std::string& place, std::function<void()> onClose);
    bool isRewardedAvailable(const std::string& place) const;
    void showRewarded(const std::string& place, std::function<void(bool)> onClose);
    void analytics(const std::string& name, int level, const int* score);
    void rateAppPopup();
    void revokeConsent();

  private:
    void loadRemoteConfig();
    void askConsent();
    void answerConsent(bool accepted);

    LocalServiceSettings settings_;
    TesselGameConfig gameConfig_;
    Tessel::InitState state_ = Tessel::InitState::None;
    double stateSince_ = 0.0;
    bool started_ = false;
    double lastAdClosedAt_ = -1e9;
    struct OpenRewarded {
        std::string place;
        std::function<void(bool)> onClose;
        double closesAt;
    };
    std::unique_ptr<OpenRewarded> rewarded_;
    // Window only: what stands in for the service's own pages, and when it goes away.
    void showOverlay(const std::string& title, const std::string& line);
    eng::Ref<eng::GameObject> overlay_;
    eng::Ref<eng::GameObject> consentDialog_;
    double overlayUntil_ = 0.0;
};

}  // namespace striker
