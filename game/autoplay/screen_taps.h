#pragma once
// How the built-in player gets through the screens between plays: it looks at what is shown,
// waits a reaction time once a button is fully visible and can be pressed, taps it, and taps
// again when the screen did not react. Offers paid with an advertisement are taken with a set
// chance, so both ways through a screen get played.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace striker::autoplay {

// What a tap on a widget means to the player.
enum class Role {
    Onward,   // takes the game on to the next play (start, continue, collect)
    Offer,    // watches an advertisement for something (extra time, skip stage, more tries)
    Decline,  // turns an offer down
    Pick,     // chooses one of several (a prize card, a ladder slot, a star)
    Avoid,    // leads away from play (shop, settings, quitting)
};

// A thing the player could tap now: its click path ("Screen/widget") and role.
struct Tappable {
    std::string path;
    Role role;
};

// The role of a widget of a screen, by the names the screens give their widgets; widgets of
// screens it does not know go by what their names say.
Role roleOf(const std::string& screen, const std::string& widget);

// Every button of the open screens that a person could tap now: fully faded in, not closing,
// not under the black fade between scenes, and interactable.
std::vector<Tappable> visibleTappables();

class ScreenTaps {
  public:
    // offerChance: how often an offer is taken rather than declined.
    ScreenTaps(float offerChance, std::uint32_t seed);

    // The click path to tap this frame, if any. Call once per frame while not aiming.
    std::optional<std::string> next();

    // Forget what was seen (the player was busy with something else in between).
    void reset();

  private:
    std::optional<std::string> choose(const std::vector<Tappable>& shown);

    float offerChance_;
    std::mt19937 random_;
    // Frames each shown path has been visible without a break.
    std::map<std::string, int> seenFor_;
    std::set<std::string> picked_;  // cards and slots tapped while their screen is up
    int cooldown_ = 0;
};

}  // namespace striker::autoplay
