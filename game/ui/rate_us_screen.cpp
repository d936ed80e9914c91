/*
 * Runs the rating dialog. The star row reports its count through StarPressed, and the rate button
 * uses the last reported count to decide whether to open the store page. Each button call and the
 * back key end in an animated close, whatever the rating was.
 */
#include "game/ui/rate_us_screen.h"

#include "engine/assets/reflect.h"
#include "engine/platform/url.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "game/core/save_data.h"
#include "game/services/deployment_settings.h"
#include "game/services/tessel.h"

namespace striker {
namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<RateUsScreen, MenuScreen>("RateUsScreen")
        .field("rateUsButton", &RateUsScreen::rateUsButton) &&
    eng::ui::registerCall<RateUsScreen>("RateUsScreen.RateButton", &RateUsScreen::RateButton) &&
    eng::ui::registerCall<RateUsScreen>("RateUsScreen.NoThanksButton",
                                        &RateUsScreen::NoThanksButton) &&
    eng::ui::registerCall<RateUsScreen>("RateUsScreen.Continue", &RateUsScreen::Continue);

// Ratings above this open the store page.
constexpr int kStoreRating = 3;

}  // namespace

void RateUsScreen::Open(bool useAnimation, bool setPreviousMenu) {
    MenuScreen::Open(useAnimation, setPreviousMenu);
    starTriggered = false;
    SaveData::Save();
    Tessel::showCustomRateAppPopup();
}

void RateUsScreen::StarPressed(int count) {
    starCount = count;
}

void RateUsScreen::RateButton() {
    // With the limit at 3, a count of 4 opens the store page; a count of 3, or the initial 0
    // before a star is pressed, only closes the dialog.
    if (starCount > kStoreRating) {
        const DeploymentSettings deployment = DeploymentSettings::load();
        const std::string address = deployment.StorePageAddress();
        // Without a store address the dialog still closes, just with no page opened.
        if (!address.empty())
            eng::platform::openUrl(address, deployment.openUrls);
    }
    Close(true);
}

void RateUsScreen::NoThanksButton() {
    Close(true);
}

void RateUsScreen::Continue(bool) {
    Close(true);
}

bool RateUsScreen::OnBackKey() {
    NoThanksButton();
    return true;
}

}  // namespace striker
