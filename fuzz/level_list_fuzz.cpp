// libFuzzer target: the remote level list text flattened into the level tables. Anything may be
// refused; nothing may crash or recurse without bound.
#include <cstdint>
#include <string_view>

#include "fuzz/quiet.h"
#include "game/levels/json_data_parser.h"
#include "game/levels/volta_initializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    quietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    VoltaInitializer::DataList list;
    JsonDataParser::ParseData(text, list);
    eng::log::clearEntries();
    return 0;
}
