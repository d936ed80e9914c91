/*
 * Starts a Session, steps it until the frame limit is reached or the session stops, and returns
 * its exit code.
 */
#include "app/runner.h"

#include "app/session.h"

namespace app {

int run(const Options& options) {
    Session session;
    if (const int code = session.start(options); code != 0)
        return code;
    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!session.frame(frame))
            break;
    }
    return session.finish();
}

}  // namespace app
