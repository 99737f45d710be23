#include "platform/ring_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toy {

namespace {

// Sides of each edge; a multiple of eight, so that where the outer edge
// follows the rectangle its four corners are among the vertices.
constexpr int kSides = 64;

}  // namespace

RingMesh ring_mesh(double left, double top, double width, double height, const RingBand& band, bool mirror_x,
                   bool mirror_y) {
  RingMesh mesh;
  // In the picture's own units, its middle at (0.5, 0.5): a polygon whose
  // sides touch the outer circle holds it; one whose corners lie on the
  // inner circle lies inside it.
  const double outer = band.outer / std::cos(std::numbers::pi / kSides) * 0.5;
  const double inner = std::max(0.0, band.inner) * 0.5;
  const bool outer_round = outer <= 0.5;
  mesh.vertices.reserve(2 * kSides);
  for (int i = 0; i < kSides; ++i) {
    const double angle = 2 * std::numbers::pi * i / kSides;
    const double c = std::cos(angle), s = std::sin(angle);
    // Past the rectangle, the outer edge follows it: a ray from the middle
    // meets it where the larger of its two offsets reaches the edge.
    const double reach = outer_round ? outer : 0.5 / std::max(std::abs(c), std::abs(s));
    const double points[2][2] = {{0.5 + inner * c, 0.5 + inner * s}, {0.5 + reach * c, 0.5 + reach * s}};
    for (const auto& p : points) {
      const double u = std::clamp(p[0], 0.0, 1.0), v = std::clamp(p[1], 0.0, 1.0);
      RingMesh::Vertex vertex;
      vertex.x = float(left + (mirror_x ? 1 - u : u) * width);
      vertex.y = float(top + (mirror_y ? 1 - v : v) * height);
      vertex.u = float(u);
      vertex.v = float(v);
      mesh.vertices.push_back(vertex);
    }
  }
  mesh.indices.reserve(6 * kSides);
  for (int i = 0; i < kSides; ++i) {
    const int in = 2 * i, out = in + 1, next_in = 2 * ((i + 1) % kSides), next_out = next_in + 1;
    mesh.indices.insert(mesh.indices.end(), {in, out, next_out, in, next_out, next_in});
  }
  return mesh;
}

}  // namespace toy
