#include "platform/sdl_system_services.h"

#include "platform/sdl_debug_log.h"
#include "platform/sdl_links.h"
#include "platform/sdl_picture_decoding.h"

namespace toy {

SystemServices sdl_system_services(RunKind kind) {
  SystemServices system;
  if (kind == RunKind::window) {
    // A headless run opens nothing: it only traces the links it would open.
    system.links = std::make_unique<SdlLinks>();
    system.debug_log = std::make_unique<SdlDebugLog>();
  }
  system.decoding = std::make_unique<SdlPictureDecoding>();
  return system;
}

}  // namespace toy
