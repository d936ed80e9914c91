#include "game/util/text_case.h"

namespace striker::text {
namespace {

// U+00C0..U+00FF are the two bytes 0xC3 0x80..0xBF; a small letter is its capital + 0x20,
// except the multiplication and division signs (U+00D7, U+00F7) and ß and ÿ, whose capitals lie
// elsewhere.
constexpr unsigned char kLatin1Lead = 0xC3;

std::string convert(std::string_view in, bool upper) {
    std::string out(in);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z')
                out[i] = static_cast<char>(c - 'a' + 'A');
            else if (!upper && c >= 'A' && c <= 'Z')
                out[i] = static_cast<char>(c - 'A' + 'a');
            continue;
        }
        if (c != kLatin1Lead || i + 1 >= out.size())
            continue;
        const auto next = static_cast<unsigned char>(out[i + 1]);
        if (upper && next >= 0xA0 && next <= 0xBE && next != 0xB7)
            out[i + 1] = static_cast<char>(next - 0x20);
        else if (!upper && next >= 0x80 && next <= 0x9E && next != 0x97)
            out[i + 1] = static_cast<char>(next + 0x20);
        ++i;
    }
    return out;
}

}  // namespace

std::string ToUpper(std::string_view utf8) {
    return convert(utf8, true);
}

std::string ToLower(std::string_view utf8) {
    return convert(utf8, false);
}

}  // namespace striker::text
