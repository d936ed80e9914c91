/*
 * Plays the publisher's part locally, driven by a tick at the start of each frame. Starting only
 * records the time; the ticks then move through the init states, loading the configuration and
 * asking for consent on the way. A rewarded advertisement is held open until a tick closes it and
 * reports the outcome, whereas an interstitial calls back before its show call returns. Both kinds
 * share the time of the last advertisement, which paces interstitials, and one overlay. Times come
 * from the unscaled clock, so changing the game's time scale does not stretch them.
 */
#include "game/services/local_service.h"

#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/bounded_json.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "game/services/localization.h"
#include "game/services/service_overlay.h"

namespace striker {
namespace {

const char* const kConsentKey = "TesselConsent";

// Ticks the service once per frame, before any component runs.
class ServiceTicker : public eng::EngineSystem {
  public:
    void beginFrame() override { LocalService::instance().tick(); }
};

// Called from showRewarded as well as start, because an open rewarded advertisement needs ticks to
// close even if the service was never started.
void ensureTicking() {
    eng::Engine::instance().ensureSystem<ServiceTicker>();
}

double now() {
    return eng::Time::unscaledTime();
}

}  // namespace

LocalService& LocalService::instance() {
    static LocalService s;
    return s;
}

// The settings given to configure are kept. An open rewarded advertisement is dropped without
// calling its onClose.
void LocalService::reset() {
    gameConfig_ = TesselGameConfig{};
    state_ = Tessel::InitState::None;
    started_ = false;
    // Far enough in the past that the first interstitial is never held back by pacing.
    lastAdClosedAt_ = -1e9;
    rewarded_.reset();
    overlay_.reset();
    consentDialog_.reset();
}

void LocalService::start(const TesselConfig& config) {
    if (started_) {
        eng::log::warning("The publisher service was started twice; the second start is ignored");
        return;
    }
    started_ = true;
    // Missing keys only cause a warning; start-up goes on the same way.
    if (config.appKey.empty() || config.analyticsGameKey.empty() ||
        config.analyticsGameSecret.empty()) {
        eng::log::warning(
            "Publisher keys are not configured; advertisements and analytics stay local");
    }
    state_ = Tessel::InitState::None;
    stateSince_ = now();
    ensureTicking();
}

void LocalService::showOverlay(const std::string& title, const std::string& line) {
    if (eng::Application::isHeadless())
        return;
    // There is one overlay at a time, so a new one replaces the old and restarts its time.
    serviceOverlay::hide(overlay_.get());
    overlay_ = serviceOverlay::show(title, line);
    overlayUntil_ = now() + kRewardedPlaceholderSeconds;
}

void LocalService::tick() {
    // While a rewarded advertisement is open its overlay stays, even past its time. The
    // advertisement closes further down in this tick, so the overlay goes on the next one.
    if (overlay_ && now() >= overlayUntil_ && !rewarded_) {
        serviceOverlay::hide(overlay_.get());
        overlay_.reset();
    }
    // Start-up waits while the player answers the consent question.
    if (started_ && state_ != Tessel::InitState::Done && !consentDialog_ &&
        now() - stateSince_ >= kInitStepSeconds) {
        // Stepping by number relies on the init states having consecutive values that end at Done.
        // One tick advances at most one state, even after a long frame.
        state_ = static_cast<Tessel::InitState>(static_cast<int>(state_) + 1);
        stateSince_ = now();
        if (state_ == Tessel::InitState::RemoteConfig)
            loadRemoteConfig();
        if (state_ == Tessel::InitState::Gdpr)
            askConsent();
    }
    if (rewarded_ && now() >= rewarded_->closesAt) {
        // Moved out first, so that rewarded_ is already empty when onClose runs and the callback
        // may show another rewarded advertisement at once.
        auto ad = std::move(rewarded_);
        const bool earned = settings_.ads == AdsMode::Grant;
        lastAdClosedAt_ = now();
        eng::trace::write("ad", {{"kind", "rewarded"}, {"place", ad->place}, {"result", earned}});
        if (ad->onClose)
            ad->onClose(earned);
    }
}

// A file named in the settings is expected to exist, so failing to read it is an error; the
// default file may be absent without a message.
void LocalService::loadRemoteConfig() {
    std::filesystem::path file = settings_.remoteConfigFile;
    std::error_code ec;
    if (file.empty()) {
        file = eng::dataFolder::path() / "remote_config.json";
        if (!std::filesystem::exists(file, ec))
            return;  // no remote configuration: defaults
    }
    auto text = eng::files::readAll(file, TesselGameConfig::MAX_TEXT_BYTES);
    if (!text) {
        eng::log::error("Cannot read the remote configuration ", file.string(), "; using defaults");
        return;
    }
    gameConfig_ = TesselGameConfig::fromText(*text, file.string());
}

void LocalService::askConsent() {
    auto& store = eng::SettingsStore::instance();
    // Either stored answer counts, a refusal included: the test is for the key, not its value.
    if (store.has(kConsentKey))
        return;
    // Headless runs have no one to ask: they accept, as the automation expects.
    if (eng::Application::isHeadless()) {
        answerConsent(true);
        return;
    }
    auto& text = Localization::instance();
    consentDialog_ =
        serviceOverlay::ask("ConsentDialog", text.text("consentTitle"), text.text("consentText"),
                            text.text("accept"), text.text("decline"), [this](bool accepted) {
                                // Clearing the reference lets tick continue start-up, which it
                                // holds back while the dialog is set.
                                consentDialog_.reset();
                                answerConsent(accepted);
                            });
}

void LocalService::answerConsent(bool accepted) {
    eng::trace::write("dialog", {{"name", "consent"}, {"answer", accepted ? "accept" : "decline"}});
    auto& store = eng::SettingsStore::instance();
    store.set(kConsentKey, accepted ? 1 : 0);
    store.save();
}

void LocalService::showBanner() {
    eng::trace::write("ad", {{"kind", "banner"}, {"result", "shown"}});
}

// onClose runs in every case, before this returns, so the caller's flow never depends on an
// advertisement being shown. If the last one was at 100 s, a call at 130 s is paced (30 is under
// 45) and one at 145 s is shown. A paced call does not move the recorded time.
void LocalService::showInterstitial(const std::string& place, std::function<void()> onClose) {
    std::string result = "shown";
    if (settings_.ads == AdsMode::None) {
        result = "unavailable";
    } else if (rewarded_ || now() - lastAdClosedAt_ < kInterstitialPacingSeconds) {
        result = "paced";
    } else {
        lastAdClosedAt_ = now();
        showOverlay("Advertisement", place);
    }
    eng::trace::write("ad", {{"kind", "interstitial"}, {"place", place}, {"result", result}});
    if (onClose)
        onClose();
}

bool LocalService::isRewardedAvailable(const std::string&) const {
    return settings_.ads != AdsMode::None && !rewarded_;
}

// When nothing can be shown, onClose(false) runs inside this call; otherwise it runs from a later
// tick. Callers must cope with both.
void LocalService::showRewarded(const std::string& place, std::function<void(bool)> onClose) {
    ensureTicking();
    if (!isRewardedAvailable(place)) {
        eng::trace::write("ad", {{"kind", "rewarded"}, {"place", place}, {"result", false}});
        if (onClose)
            onClose(false);  // nothing to show: closed without a reward
        return;
    }
    // Headless runs get a zero duration, so the advertisement closes on the next tick.
    const double shownFor = eng::Application::isHeadless() ? 0.0 : kRewardedPlaceholderSeconds;
    showOverlay("Rewarded video", place);
    rewarded_ =
        std::make_unique<OpenRewarded>(OpenRewarded{place, std::move(onClose), now() + shownFor});
}

// A null score leaves the field out, which keeps "no score" distinct from a score of 0. Each event
// is appended as one line of JSON.
void LocalService::analytics(const std::string& name, int level, const int* score) {
    nlohmann::json fields = {{"name", name}, {"level", level}};
    if (score)
        fields["score"] = *score;
    eng::trace::write("analytics", fields);
    const auto file = eng::dataFolder::path() / "analytics.jsonl";
    std::string why;
    const bool written = eng::files::append(file, eng::json::dumpSafe(fields) + "\n", &why);
    // Said once: a full disk would otherwise fill the log with the same line every event.
    static bool reported = false;
    if (!written && !reported) {
        reported = true;
        eng::log::error("Cannot write analytics events to ", file.string(), " (", why, ")");
    }
}

void LocalService::rateAppPopup() {
    eng::trace::write("dialog", {{"name", "rate"}});
}

void LocalService::revokeConsent() {
    auto& store = eng::SettingsStore::instance();
    // The key has to go before askConsent, which returns at once while an answer is stored. In a
    // headless run the question is then accepted again immediately.
    store.remove(kConsentKey);
    store.save();
    eng::trace::write("dialog", {{"name", "consent"}, {"answer", "revoked"}});
    // Asked again at once, so the player can change the answer from the settings.
    if (!consentDialog_)
        askConsent();
}

}  // namespace striker
