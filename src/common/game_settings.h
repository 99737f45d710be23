#pragma once
// The game's build settings, by the names it finds them under in the
// platform facts (PlatformFacts::setting). The build gives each a value
// (cmake/settings.cmake); a run may override one for development.
namespace toy::game_setting {

inline constexpr const char* kGooglePlayDevId = "google_play_dev_id";  // digits
inline constexpr const char* kAppStoreDevName = "app_store_dev_name";  // as the App Store's developer links write it
inline constexpr const char* kAppStoreDevId = "app_store_dev_id";      // digits
// The promotion server's base address, ending in "/".
inline constexpr const char* kPromoServer = "promo_server";

}  // namespace toy::game_setting
