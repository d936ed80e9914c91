// libFuzzer target: the save file reader on arbitrary bytes. Anything may be rejected; nothing
// may crash, hang, leak or read out of bounds. A record that is accepted must survive a
// write-read round trip unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/quiet.h"
#include "game/core/save_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    quietLog();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto record = striker::saveFile::Decode(bytes)) {
        auto again = striker::saveFile::Decode(striker::saveFile::Encode(*record));
        if (!again || !(*again == *record)) {
            std::abort();
        }
    }
    eng::log::clearEntries();
    return 0;
}
