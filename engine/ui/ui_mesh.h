#pragma once
// Geometry a widget produces in its own rectangle's units; the interface system moves it to
// window pixels. Shapes are built as convex polygons so fills can cut them with half-planes.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng {

using UiPolygon = std::vector<UiVertex>;

// Polygons kept from one build to the next: clearing keeps every polygon's storage, so a shape
// made again every frame (a moving fill) allocates nothing once the list has grown.
class UiPolygonList {
  public:
    void clear() { size_ = 0; }
    // A new, empty polygon at the end.
    UiPolygon& add() {
        if (size_ == items_.size())
            items_.emplace_back();
        UiPolygon& p = items_[size_++];
        p.clear();
        return p;
    }
    // Drops the last polygon (its storage stays).
    void dropLast() { --size_; }
    std::size_t size() const { return size_; }
    UiPolygon& operator[](std::size_t i) { return items_[i]; }
    const UiPolygon& operator[](std::size_t i) const { return items_[i]; }
    UiPolygon* begin() { return items_.data(); }
    UiPolygon* end() { return items_.data() + size_; }
    const UiPolygon* begin() const { return items_.data(); }
    const UiPolygon* end() const { return items_.data() + size_; }
    void swap(UiPolygonList& other) noexcept {
        items_.swap(other.items_);
        std::swap(size_, other.size_);
    }

  private:
    std::vector<UiPolygon> items_;
    std::size_t size_ = 0;
};

namespace uimesh {
// An axis-aligned quad; `uv` is (x, y, width, height) in texture space.
UiPolygon quad(const UiRect& r, glm::vec4 uv, math::Color color);
void quad(const UiRect& r, glm::vec4 uv, math::Color color, UiPolygon& out);
// Keeps the part where dot(normal, p) >= offset; new vertices interpolate uv and colour.
void clip(UiPolygon& polygon, glm::vec2 normal, float offset);
// Nine quads: corners keep their size (`border` left, bottom, right, top in local units,
// `uvBorder` the same in texture space), edges and centre stretch. Borders larger than the
// rectangle shrink in proportion.
void nineSlice(const UiRect& r, glm::vec4 uv, glm::vec4 uvBorder, glm::vec4 border,
               math::Color color, UiPolygonList& out);
float area(const UiPolygon& polygon);
}  // namespace uimesh

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    // Fan-triangulates a convex polygon (fewer than three points adds nothing).
    void add(const UiPolygon& polygon);
    void addQuad(const UiRect& r, glm::vec4 uv, math::Color color);
    // Local-space area covered (tests and fills).
    float area() const;
};

}  // namespace eng
