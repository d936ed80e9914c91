#pragma once
// One run of the game as the `striker` program makes it, in steps: set up from the options
// (window or headless, services, first scene), frames one at a time, then the end of the run
// (screenshot, state dump, save at exit). `run` drives it; benchmarks time its frames.
#include <memory>
#include <optional>

#include "app/cli.h"
#include "app/input_script.h"
#include "app/recording.h"

namespace eng {
class Window;
}
namespace striker {
class AutoPlayer;
}

namespace app {

class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // 0 when the game is ready for its first frame, otherwise the exit code (messages on stderr).
    int start(const Options& options);
    // Plays frame number `frame`; false when the run is over (window closed, quit asked, a
    // scene that failed to load).
    bool frame(long long frame);
    // Ends the run; returns the exit code.
    int finish();

  private:
    void noteStartUp(bool menuScene);

    Options options_;
    InputScript script_;
    Recording recording_;
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<striker::AutoPlayer> player_;
    bool started_ = false;
    long long shownFrames_ = 0;
    double firstFrameSeconds_ = 0.0;
    bool startUpNoted_ = false;
};

}  // namespace app
