/*
 * Makes one mipmap level from the one above it, averaging 2 × 2 texel blocks byte by byte for each
 * channel. halve does not check its input, so the size test belongs before it.
 */
#include "engine/render/mipmaps.h"

#include <algorithm>
#include <cstddef>

namespace eng::mipmaps {
namespace {

bool powerOfTwo(int n) {
    // A power of two has one bit set, so 8 & 7 is 0 while 6 & 5 is 4. Zero would pass that test,
    // hence n > 0.
    return n > 0 && (n & (n - 1)) == 0;
}

int average(int a, int b) {
    return (a + b + 1) >> 1;
}

}  // namespace

bool madeHere(int width, int height) {
    return powerOfTwo(width) && powerOfTwo(height);
}

std::vector<std::uint8_t> halve(const std::uint8_t* rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(
            rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)) *
                     4 +
                 static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        // A side of 1 reads its only row twice, which leaves the value unchanged.
        const int y0 = height > 1 ? 2 * y : 0, y1 = height > 1 ? 2 * y + 1 : 0;
        for (int x = 0; x < w; ++x) {
            const int x0 = width > 1 ? 2 * x : 0, x1 = width > 1 ? 2 * x + 1 : 0;
            for (int c = 0; c < 4; ++c) {
                // Pairwise rounding matters: 0, 1 over 0, 0 gives 1, where rounding the sum once
                // gives 0.
                const int top = average(at(x0, y0, c), at(x1, y0, c));
                const int bottom = average(at(x0, y1, c), at(x1, y1, c));
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(average(top, bottom));
            }
        }
    }
    return out;
}

}  // namespace eng::mipmaps
