#pragma once
// Game settings: volumes and the sound, music, audio and vibration switches. The switches are
// kept in the persistent settings store as 1 or 0; a missing key reads as on.
namespace striker {

struct Prefs {
    static inline float soundVolume = 1.f;
    static inline float musicVolume = 1.f;
    static inline bool soundEnabled = true;
    static inline bool musicEnabled = true;
    // The audio player's master switch and the haptics switch, stored under "AudioEnabled" and
    // "VibrationEnabled".
    static inline bool audioEnabled = true;
    static inline bool vibrationEnabled = true;

    static void SaveGameSettings();
    static void LoadGameSettings();
};

}  // namespace striker
