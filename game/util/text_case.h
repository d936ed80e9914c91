#pragma once
// Capitals and small letters of UTF-8 text: ASCII letters and the accented letters of Latin-1
// (ä -> Ä, é -> É, ...), so translated titles written in capitals keep their umlauts in the
// same case as the rest. Other characters (ß, symbols, other scripts) and malformed bytes pass
// through unchanged.
#include <string>
#include <string_view>

namespace striker::text {

std::string ToUpper(std::string_view utf8);
std::string ToLower(std::string_view utf8);

}  // namespace striker::text
