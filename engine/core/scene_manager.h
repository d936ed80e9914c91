#pragma once
// Scenes are content files (content/scenes/<Name>.json). Loading one replaces every object that
// does not survive scene loads. The build list (content/scenes/build.json) gives scene indices;
// index 0 is the loading scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AsyncOperation {
  public:
    // Stops at 0.9 while activation is held back, as a real background load does.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool parsed_ = false;
    bool immediate_ = false;
};

class SceneManager {
  public:
    static SceneManager& instance();

    const std::vector<std::string>& buildScenes();
    std::string sceneName(int index);

    // Loads at the end of the current frame.
    void loadScene(const std::string& name);
    void loadScene(int index);
    // Loads in the background; the scene becomes active once allowed and ready.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    // Loads now, outside the frame loop (program start, tests). False when the scene is broken.
    bool loadNow(const std::string& name);

    const std::string& activeScene() const { return active_; }
    // The last scene that failed to load (empty when none did): the game cannot go on past it.
    const std::string& failedScene() const { return failed_; }
    int activeSceneIndex();

    void onSceneLoaded(std::function<void(const std::string&)> listener) {
        loadedListeners_.push_back(std::move(listener));
    }

    // Engine side: runs at the end of every frame.
    void activatePending();
    void reset();

  private:
    bool activate(const std::string& name);

    std::vector<std::string> build_;
    bool buildRead_ = false;
    std::string active_;
    std::string failed_;
    std::shared_ptr<AsyncOperation> pending_;
    std::vector<std::function<void(const std::string&)>> loadedListeners_;
};

}  // namespace eng
