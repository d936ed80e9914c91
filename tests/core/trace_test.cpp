// The trace is what is left to look at when a run dies: every line must be on disk as soon as it
// is written, not when the program gets to close the file.
#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "engine/platform/files.h"
#include "tests/support/scratch.h"

namespace {

TEST(Trace, EveryLineIsInTheFileBeforeItIsClosed) {
    const scratch::Dir dir("trace");
    const auto file = dir / "trace.jsonl";
    ASSERT_TRUE(eng::trace::open(file.string()));
    eng::trace::write("scene", {{"name", "Game"}});
    const std::string first = eng::files::readAll(file).value_or("");
    eng::trace::write("phase", {{"value", "Aim"}});
    const std::string second = eng::files::readAll(file).value_or("");
    eng::trace::close();
    EXPECT_NE(first.find("\"event\":\"scene\""), std::string::npos) << first;
    EXPECT_NE(second.find("\"event\":\"phase\""), std::string::npos) << second;
}

}  // namespace
