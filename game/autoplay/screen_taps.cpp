#include "game/autoplay/screen_taps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "game/core/the.h"
#include "game/ui/game_ui.h"
#include "game/ui/menu_screen.h"

namespace striker::autoplay {
namespace {

// Frames a button has to be in view before a person reacts to it (a quarter second).
constexpr int kReaction = 15;
// Frames after a tap before anything is tapped again, so the screen can answer.
constexpr int kAfterTap = 25;
// A screen counts as shown once its fade has got this far.
constexpr float kShownAlpha = 0.98f;
// The black fade between scenes hides everything behind it from this opacity on.
constexpr float kBlackAlpha = 0.02f;
constexpr const char* kConsentAccept = "ConsentDialog/acceptButton";

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool has(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

struct Known {
    std::string_view screen;
    std::string_view widget;  // a path below the screen; a trailing '/' matches a prefix
    Role role;
};

// The screens the game has, by their widget names.
constexpr std::array kKnown = {
    Known{"MainMenu", "startButton", Role::Onward},
    Known{"PlayMenu", "continueButton", Role::Onward},
    Known{"GameOverScreen", "continueButton", Role::Onward},
    Known{"GameOverScreen", "practiceContinueButton", Role::Onward},
    Known{"GameOverScreen", "bonusGameButton", Role::Onward},
    Known{"GameOverScreen", "bigGameButton", Role::Onward},
    Known{"GameOverScreen", "skipStageButton", Role::Offer},
    Known{"GameOverScreen", "noThanks", Role::Decline},
    Known{"ExtraTimeScreen", "watchButton", Role::Offer},
    Known{"ExtraTimeScreen", "skipButton", Role::Decline},
    Known{"PrizeKickScreen", "cards/", Role::Pick},
    Known{"PrizeKickScreen", "prizeImage/prizeContainerButton", Role::Onward},
    Known{"PrizeKickScreen", "collectButton", Role::Onward},
    Known{"PrizeKickScreen", "watchAdButton", Role::Offer},
    Known{"PrizeKickScreen", "noThanksButton", Role::Decline},
    Known{"LuckyTowerScreen", "collectButton", Role::Onward},
    Known{"LuckyTowerScreen", "watchAdButton", Role::Offer},
    Known{"LuckyTowerScreen", "noThanksButton", Role::Decline},
    Known{"RateUsScreen", "noThanksButton", Role::Onward},
    Known{"RateUsScreen", "stars/", Role::Avoid},
    Known{"ExitScreen", "noButton", Role::Onward},
    Known{"SettingController", "closeButton", Role::Onward},
    // A won skin opens the shop with it on; the player looks and goes back to playing.
    Known{"ShopController", "closeButton", Role::Onward},
};

Role guess(const std::string& widget) {
    const std::string name = lower(widget.substr(widget.rfind('/') + 1));
    for (std::string_view avoid : {"shop", "setting", "yes", "privacy", "secret", "debug", "rate",
                                   "star", "buy", "toggle"}) {
        if (has(name, avoid))
            return Role::Avoid;
    }
    if (has(name, "watch"))
        return Role::Offer;
    if (has(name, "nothanks") || has(name, "skip") || name == "nobutton")
        return Role::Decline;
    for (std::string_view on : {"start", "continue", "next", "collect", "close", "bonus", "ok"}) {
        if (has(name, on))
            return Role::Onward;
    }
    return Role::Avoid;
}

// Opacity of an object as drawn: the product of the canvas groups above it up to the root.
float shownAlpha(const eng::GameObject& object) {
    float alpha = 1.0f;
    for (const eng::Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const eng::CanvasGroup* g : t->gameObject().getComponents<eng::CanvasGroup>()) {
            if (!g->enabled())
                continue;
            alpha *= g->alpha;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return alpha;
}

const eng::GameObject* child(const eng::GameObject& root, const std::string& path) {
    const eng::GameObject* at = &root;
    std::size_t begin = 0;
    while (at && begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string_view name(path.data() + begin, end - begin);
        const eng::GameObject* found = nullptr;
        for (const eng::Transform* c : at->transform().children()) {
            if (c->gameObject().name == name) {
                found = &c->gameObject();
                break;
            }
        }
        at = found;
        begin = end + 1;
    }
    return at;
}

bool blackedOut() {
    const GameUI* ui = The::GameUI.get();
    const eng::CanvasGroup* black = ui ? ui->betweenSceneFade.get() : nullptr;
    return black && black->gameObject().activeInHierarchy() && black->alpha > kBlackAlpha;
}

// Slots of the lucky ladder that show their question mark: the ones waiting for a tap.
void ladderSlots(std::vector<Tappable>& out) {
    for (int row = 0;; ++row) {
        const std::string rowPath = "LuckyLadder/rows/" + std::to_string(row);
        if (!eng::ui::findByPath(rowPath))
            return;
        for (int slot = 0;; ++slot) {
            const std::string path = rowPath + "/slots/" + std::to_string(slot);
            const eng::GameObject* go = eng::ui::findByPath(path);
            if (!go)
                break;
            const eng::GameObject* question = child(*go, "question");
            if (go->activeInHierarchy() && (!question || question->activeInHierarchy()))
                out.push_back({path, Role::Pick});
        }
    }
}

// Numbered choices of a screen that a tap may open ("PrizeKickScreen/cards/3").
void numberedChoices(const std::string& group, std::vector<Tappable>& out) {
    for (int i = 0;; ++i) {
        const std::string path = group + "/" + std::to_string(i);
        const eng::GameObject* go = eng::ui::findByPath(path);
        if (!go)
            return;
        if (go->activeInHierarchy())
            out.push_back({path, Role::Pick});
    }
}

}  // namespace

Role roleOf(const std::string& screen, const std::string& widget) {
    for (const Known& k : kKnown) {
        if (k.screen != screen)
            continue;
        const bool prefix = !k.widget.empty() && k.widget.back() == '/';
        if (prefix ? widget.starts_with(k.widget) : widget == k.widget)
            return k.role;
    }
    for (const Known& k : kKnown) {
        if (k.screen == screen)
            return Role::Avoid;  // a known screen's other widgets are not for getting on
    }
    return guess(widget);
}

std::vector<Tappable> visibleTappables() {
    std::vector<Tappable> out;
    if (blackedOut())
        return out;
    for (auto& ref : MenuScreen::screens) {
        const MenuScreen* screen = ref.get();
        if (!screen || !screen->open || screen->isClosing() ||
            !screen->gameObject().activeInHierarchy())
            continue;
        const eng::GameObject& root = screen->gameObject();
        if (shownAlpha(root) < kShownAlpha)
            continue;
        const std::string& name = root.name;
        const nlohmann::json widgets = eng::ui::widgetState(root);
        for (auto it = widgets.begin(); it != widgets.end(); ++it) {
            if (!it.value().value("interactable", false))
                continue;
            const eng::GameObject* widget = child(root, it.key());
            if (!widget || shownAlpha(*widget) < kShownAlpha)
                continue;
            const Role role = roleOf(name, it.key());
            if (role != Role::Avoid)
                out.push_back({name + "/" + it.key(), role});
        }
        if (name == "PrizeKickScreen")
            numberedChoices("PrizeKickScreen/cards", out);
        if (name == "LuckyTowerScreen")
            ladderSlots(out);
    }
    // The consent question of the publisher layer sits over everything in a window run.
    if (const eng::GameObject* accept = eng::ui::findByPath(kConsentAccept);
        accept && accept->activeInHierarchy()) {
        const auto* button = accept->getComponent<eng::Selectable>();
        if (button && button->isInteractable())
            out.push_back({kConsentAccept, Role::Onward});
    }
    // One entry per path (a card may be both a button and a numbered choice).
    std::sort(out.begin(), out.end(),
              [](const Tappable& a, const Tappable& b) { return a.path < b.path; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Tappable& a, const Tappable& b) { return a.path == b.path; }),
              out.end());
    return out;
}

ScreenTaps::ScreenTaps(float offerChance, std::uint32_t seed)
    : offerChance_(offerChance), random_(seed) {}

void ScreenTaps::reset() {
    seenFor_.clear();
}

std::optional<std::string> ScreenTaps::next() {
    const std::vector<Tappable> shown = visibleTappables();
    std::map<std::string, int> seen;
    for (const Tappable& t : shown) {
        auto it = seenFor_.find(t.path);
        seen[t.path] = it == seenFor_.end() ? 1 : it->second + 1;
    }
    seenFor_ = std::move(seen);
    if (cooldown_ > 0) {
        --cooldown_;
        return std::nullopt;
    }
    std::vector<Tappable> ready;
    for (const Tappable& t : shown) {
        if (seenFor_[t.path] >= kReaction)
            ready.push_back(t);
    }
    auto tap = choose(ready);
    if (!tap)
        return std::nullopt;
    // A tap that changed nothing is tried again after another reaction time; the screen may
    // not have been listening yet.
    seenFor_.erase(*tap);
    cooldown_ = kAfterTap;
    return tap;
}

std::optional<std::string> ScreenTaps::choose(const std::vector<Tappable>& shown) {
    auto all = [&](Role role) {
        std::vector<std::string> paths;
        for (const Tappable& t : shown) {
            if (t.role == role)
                paths.push_back(t.path);
        }
        return paths;
    };
    auto any = [&](const std::vector<std::string>& paths) -> std::optional<std::string> {
        if (paths.empty())
            return std::nullopt;
        std::uniform_int_distribution<std::size_t> pick(0, paths.size() - 1);
        return paths[pick(random_)];
    };
    const auto offers = all(Role::Offer);
    const auto declines = all(Role::Decline);
    if (!offers.empty()) {
        std::uniform_real_distribution<float> roll(0.0f, 1.0f);
        if (declines.empty() || roll(random_) < offerChance_)
            return any(offers);
        return any(declines);
    }
    if (auto onward = all(Role::Onward); !onward.empty())
        return onward.front();
    if (!declines.empty())
        return declines.front();
    // A card or slot already tapped is passed over while fresh ones are left.
    auto picks = all(Role::Pick);
    if (picks.empty()) {
        picked_.clear();
        return std::nullopt;
    }
    std::vector<std::string> fresh;
    for (const std::string& p : picks) {
        if (!picked_.count(p))
            fresh.push_back(p);
    }
    auto tap = any(fresh.empty() ? picks : fresh);
    if (tap)
        picked_.insert(*tap);
    return tap;
}

}  // namespace striker::autoplay
