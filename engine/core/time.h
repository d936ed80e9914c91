#pragma once
// Game time. The engine advances it once per frame; frame times are clamped so a stall never
// turns an interpolation fraction like `k * deltaTime` above 1.
#include <cstdint>

namespace eng {

class Time {
  public:
    static constexpr float kMaxDeltaTime = 0.1f;
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    // Scaled frame time (the fixed step while inside a fixed step).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale();
    // Negative scales are treated as 0.
    static void setTimeScale(float scale);
    // Scaled seconds since start and since the current scene was loaded.
    static double time();
    static double timeSinceLevelLoad();
    // Unscaled seconds since start (headless this advances by the fixed headless frame time).
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static std::uint64_t frameCount();
    static bool inFixedStep();

    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // Engine side.
    static void beginFrame(double realSeconds);
    static void beginFixedStep();
    static void endFixedStep();
    static void endFrame();
    static void markSceneLoaded();
    static void reset();
};

}  // namespace eng
