#pragma once
// Haptic impact pulses of the game, obeying the vibration switch of the settings.
namespace striker {

struct Vibration {
    enum class Impact { Light, Medium, Heavy };

    // The settings switch (`Prefs::vibrationEnabled`, stored as "VibrationEnabled").
    static bool isEnabled();
    // A single pulse: 40 ms light, 80 ms medium, 150 ms heavy. Written to the trace as a
    // "haptic" event when made.
    static void ImpactPulse(Impact impact);
};

}  // namespace striker
