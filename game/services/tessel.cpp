/*
 * Passes the facade's calls on to the one LocalService instance and keeps no state of its own.
 * Only the progress value is worked out here, from the state that the service reports.
 */
#include "game/services/tessel.h"

#include "engine/platform/data_folder.h"
#include "game/services/local_service.h"

namespace striker {

TesselConfig::TesselConfig() = default;

void Tessel::init(const TesselConfig& withConfig) {
    LocalService::instance().start(withConfig);
}

Tessel::InitState Tessel::initState() {
    return LocalService::instance().state();
}

// Turns the start-up state into a fraction for a progress display, a quarter per step: Gdpr, with
// value 3, gives 0.75. The return after the switch covers a value outside the enum.
float Tessel::initializedProgress() {
    switch (initState()) {
        case InitState::None:
            return 0.0f;
        case InitState::Platform:
            return 0.25f;
        case InitState::RemoteConfig:
            return 0.5f;
        case InitState::Gdpr:
            return 0.75f;
        case InitState::Done:
            return 1.0f;
    }
    return 0.0f;
}

const TesselGameConfig& Tessel::gameConfig() {
    return LocalService::instance().gameConfig();
}

void Tessel::showBanner() {
    LocalService::instance().showBanner();
}

// The callback is taken by value and moved on, which spares a second copy. Without an argument it
// is an empty function.
void Tessel::showInterstitial(const std::string& place, std::function<void()> onCloseCallback) {
    LocalService::instance().showInterstitial(place, std::move(onCloseCallback));
}

bool Tessel::isRewardedAvailable(const std::string& place) {
    return LocalService::instance().isRewardedAvailable(place);
}

void Tessel::showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback) {
    LocalService::instance().showRewarded(place, std::move(onCloseCallback));
}

// A start has no score, so null is passed; the other two events pass the address of their own
// parameter, which is valid only during the call.
void Tessel::trackLevelStarted(int level) {
    LocalService::instance().analytics("trackLevelStarted", level, nullptr);
}

void Tessel::trackLevelCompleted(int level, int score) {
    LocalService::instance().analytics("trackLevelCompleted", level, &score);
}

void Tessel::trackLevelFailed(int level, int score) {
    LocalService::instance().analytics("trackLevelFailed", level, &score);
}

void Tessel::showCustomRateAppPopup() {
    LocalService::instance().rateAppPopup();
}
void Tessel::revokeGdprConsent() {
    LocalService::instance().revokeConsent();
}

}  // namespace striker
