#pragma once
// The frame loop. One frame: the save writer's reports, input, first-frame steps, fixed steps (0.02
// s of game time each, none at time scale 0), frame steps, sequences, system update (animation),
// late frame steps, render, end-of-frame sequences, removals, then a pending scene activation.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"

namespace eng {

class Engine {
  public:
    static Engine& instance();

    void addSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* system() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        }
        return nullptr;
    }

    // The system of type T, added (default-constructed) when there is none yet: systems join
    // the frame loop lazily, when their first component needs them.
    template <class T>
    T& ensureSystem() {
        if (T* existing = system<T>())
            return *existing;
        auto created = std::make_unique<T>();
        T* raw = created.get();
        addSystem(std::move(created));
        return *raw;
    }

    // Runs one frame that took `realSeconds` of wall time (headless: a fixed 1/60).
    void frame(double realSeconds);

    // Removes every object, routine and system state (tests; the program at exit), after the
    // saves still on their way are on disk.
    void shutdown();
    void notifySceneUnloading();

  private:
    void forEachSystem(const std::function<void(EngineSystem&)>& hook);

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    double fixedAccumulator_ = 0.0;
};

}  // namespace eng
