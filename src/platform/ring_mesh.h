#pragma once
// The triangles that cover a ring picture's band and nothing of its clear
// middle or clear corners: a ring drawn as those costs a renderer that
// shades every pixel it covers (Mesa's software renderer) a fraction of the
// ring drawn as a rectangle. Where they sample the picture as the
// rectangle's two triangles do, the pixels may differ by a step of a
// colour's 255 where the renderer rounds otherwise along the triangles.
#include <vector>

namespace toy {

// Where a square picture's visible pixels lie: between two distances from
// its middle, as fractions of half its side (the outer one up to the
// corners' sqrt(2)).
struct RingBand {
  double inner = 0;
  double outer = 0;
};

struct RingMesh {
  struct Vertex {
    float x = 0, y = 0;  // where it is drawn
    float u = 0, v = 0;  // where in the picture, 0 to 1
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three to a triangle
};

// A band of triangles over the picture drawn at (left, top), width x
// height (stretched as it is drawn, mirrored where asked), that holds the
// whole band and keeps within the picture's rectangle: its outer edge
// touches the band's outer circle from outside, or follows the
// rectangle's edges where that circle reaches past them; its inner edge
// lies inside the inner circle.
RingMesh ring_mesh(double left, double top, double width, double height, const RingBand& band, bool mirror_x,
                   bool mirror_y);

}  // namespace toy
