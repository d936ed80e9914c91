#pragma once
// Fuzz targets write no log lines: refusing bad input is their normal case, and printing every
// refusal would slow the fuzzer down many times over. Entries are still kept (and cleared per
// input), so a target can look at what was logged.
#include "engine/core/log.h"

inline void quietLog() {
    static const bool quiet = [] {
        // One above the highest level: nothing reaches stderr.
        eng::log::setStderrLevel(
            static_cast<eng::log::Level>(static_cast<int>(eng::log::Level::Error) + 1));
        return true;
    }();
    (void)quiet;
}
