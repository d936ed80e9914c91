#pragma once
// Content faults that come back with every play (a missing list, a reversed range) are logged
// the first time only, so a long session's log is not filled with the same line.
#include <sstream>
#include <string>

namespace striker {

// Logs `text` as a warning unless the same text was logged before in this process.
void WarnOnce(const std::string& text);

template <class... Parts>
void WarnOnce(const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    WarnOnce(text.str());
}

}  // namespace striker
