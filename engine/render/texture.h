#pragma once
// A texture as CPU pixels (RGBA8, rows bottom-up as GL expects). The renderer uploads it on first
// use and again whenever `version` changes, so textures can be made headless (font atlases,
// procedural patterns) and drawn once a window exists.
#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"

namespace eng {

class Texture;
// Set by the GL device so that textures free their GL name when they go away.
using TextureReleaseHook = void (*)(const Texture&);
inline TextureReleaseHook& textureReleaseHook() {
    static TextureReleaseHook hook = nullptr;
    return hook;
}

class Texture : public Asset {
  public:
    Texture() = default;
    Texture(const Texture& other) : Asset(other) { *this = other; }
    Texture& operator=(const Texture& other) {
        if (this != &other) {
            name = other.name;
            width = other.width;
            height = other.height;
            pixels = other.pixels;
            filter = other.filter;
            wrap = other.wrap;
            mipmaps = other.mipmaps;
            ++version;  // the GL name stays with its owner
        }
        return *this;
    }
    ~Texture() override {
        if (glName && textureReleaseHook())
            textureReleaseHook()(*this);
    }

    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = true;
    std::uint32_t version = 1;  // bump after changing pixels

    // Renderer side: GL name and the version it holds (0 before upload).
    mutable std::uint32_t glName = 0;
    mutable std::uint32_t uploadedVersion = 0;

    void resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        ++version;
    }
    std::uint8_t* pixel(int x, int y) {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   4;
    }
};

}  // namespace eng
