#pragma once
// The hidden developer panel: a frame-rate count while a play runs.
namespace striker {

class SecretMenu {
  public:
    static void StartFpsCount();
    static void StopFpsCount();
    static void Click();
    static int framesCounted();

  private:
    static inline bool counting_ = false;
    static inline double startedAt_ = 0.0;
    static inline unsigned long long startFrame_ = 0;
    static inline int frames_ = 0;
};

}  // namespace striker
