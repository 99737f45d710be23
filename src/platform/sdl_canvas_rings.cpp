// Ring pictures drawn as their band only (ring_mesh.h): the call's rings
// spread over a good part of the room, and their clear middles and
// corners, which change no pixel, cost Mesa's software renderer as much to
// shade as any other pixel.
#include <vector>

#include "platform/opaque_parts.h"
#include "platform/ring_mesh.h"
#include "platform/sdl_canvas.h"

namespace toy {

bool SdlCanvas::draws_rings_as_bands() const {
  // The software renderer samples triangles otherwise than copies.
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

bool SdlCanvas::draw_ring_band(SDL_Texture* texture, const SDL_FRect& dst, int flip) {
  if (!rings_as_bands_) return false;
  const std::optional<RingBand> band = ring_band_of(texture);
  if (!band) return false;
  const RingMesh mesh = ring_mesh(dst.x, dst.y, dst.w, dst.h, *band, flip & SDL_FLIP_HORIZONTAL,
                                  flip & SDL_FLIP_VERTICAL);
  // SDL leaves a texture's own tint and opacity out of triangles: their
  // corners carry them.
  SDL_Color tint{255, 255, 255, 255};
  SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b);
  SDL_GetTextureAlphaMod(texture, &tint.a);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(mesh.vertices.size());
  for (const RingMesh::Vertex& v : mesh.vertices)
    vertices.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, tint, SDL_FPoint{v.u, v.v}});
  if (SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), mesh.indices.data(),
                         int(mesh.indices.size())) != 0)
    return false;
  ++ring_bands_drawn_;
  return true;
}

}  // namespace toy
