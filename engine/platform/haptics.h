#pragma once
// Vibration pulses on the device's first haptic motor. Nothing happens on machines without one,
// and nothing is touched in headless runs (no video subsystem, no device opened).
namespace eng::haptics {

// One pulse of `milliseconds` at `strength` (0..1).
void pulse(int milliseconds, float strength);
// A haptic device is open and can rumble.
bool available();

}  // namespace eng::haptics
