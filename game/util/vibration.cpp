/*
 * Turns an impact grade into one haptic pulse and one trace event, skipping both while the switch
 * in Prefs is off.
 */
#include "game/util/vibration.h"

#include "engine/core/trace.h"
#include "engine/platform/haptics.h"
#include "game/util/prefs.h"

namespace striker {

bool Vibration::isEnabled() {
    return Prefs::vibrationEnabled;
}

void Vibration::ImpactPulse(Impact impact) {
    if (!isEnabled())
        return;
    struct Pulse {
        int milliseconds;
        float strength;
        const char* name;
    };
    static constexpr Pulse kPulses[] = {
        {40, 0.35f, "light"}, {80, 0.65f, "medium"}, {150, 1.0f, "heavy"}};
    // The enumerator's value is the row index, so kPulses must keep the order of Impact.
    const Pulse& pulse = kPulses[static_cast<int>(impact)];
    eng::haptics::pulse(pulse.milliseconds, pulse.strength);
    eng::trace::write("haptic", {{"strength", pulse.name}});
}

}  // namespace striker
