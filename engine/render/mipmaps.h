#pragma once
// Mipmap levels made on the CPU. A software renderer makes them with a fullscreen draw per
// level, and compiles a shader for that the first time: on the first frame that costs more than
// the frame. The rounding is the one those draws have (a linear filter exactly between texels:
// left and right averaged first, then top and bottom, each halving rounded up), so the levels
// are the same texels the driver would make.
#include <cstdint>
#include <vector>

namespace eng::mipmaps {

// Whether levels of this size are made here (powers of two; others sample the level above at
// uneven places, which only the driver does the same way).
bool madeHere(int width, int height);

// The next level of an RGBA8 image of width × height (at least one of them above 1): each side
// halved, a side of 1 kept.
std::vector<std::uint8_t> halve(const std::uint8_t* rgba, int width, int height);

}  // namespace eng::mipmaps
