#include "platform/sdl_links.h"

#include <SDL.h>

namespace toy {

void SdlLinks::open(const std::string& url) {
  // A link the system cannot open is no concern of the game's; the failure
  // is only noted for whoever runs it from a terminal.
  if (SDL_OpenURL(url.c_str()) != 0) SDL_Log("toyphone: could not open a link (%s)", SDL_GetError());
}

}  // namespace toy
