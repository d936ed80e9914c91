// libFuzzer target: input-script lines. A line is accepted or refused with a message naming it;
// nothing may crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/input_script.h"
#include "fuzz/quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    quietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = app::parseInputScript(text, "fuzz", error);
    if (!script && error.rfind("fuzz:", 0) != 0)
        std::abort();
    eng::log::clearEntries();
    return 0;
}
