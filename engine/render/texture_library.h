#pragma once
// Textures by name: procedural patterns made in code and PNG files under content/textures.
//
// Content names a texture like any asset ("mainTexture": "grassStripes"); names not defined by
// a content asset resolve here: first the procedural ones below, then
// content/textures/<name>.png (letters, digits, '_', '-' and '/' only).
//   white        plain white
//   grassStripes two mowed bands (light and darker grey, tinted by the material colour)
//   ring         soft-edged white ring on transparent (ground rings under characters)
//   softDisc     white disc fading out to the rim (blob shadows, particles)
//   softLine     opaque middle fading out at both edges across v (aim lines, trails)
//   arrow, star  white shapes on transparent
//   coin         gold coin with a rim
//   flag         white and light grey bands (tinted by the material)
//   ballPattern  the classic pentagon ball, mapped for the sphere mesh
//   checker      grey checks (debugging)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace eng::textures {

// The shared texture of a name (procedural or PNG), or nullptr (logged once).
const Texture* find(std::string_view name);
// A procedural pattern by name, freshly made; nullopt for an unknown name.
std::optional<Texture> makeProcedural(std::string_view name);
// Decodes a PNG file into RGBA rows bottom-up; nullopt and a reason on failure.
std::optional<Texture> loadPng(const std::filesystem::path& path, std::string* error = nullptr);
// Writes RGBA rows bottom-up as a PNG file.
bool savePng(const std::filesystem::path& path, int width, int height,
             const std::uint8_t* rgbaBottomUp, std::string* error = nullptr);

}  // namespace eng::textures
