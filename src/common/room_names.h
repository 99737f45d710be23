#pragma once
// The game's three rooms, by the names the trace shows. Every subsystem that
// sends the game to another room names it from here.
namespace toy {

inline constexpr const char* kRoomMain = "room_main";
inline constexpr const char* kRoomIncoming = "room_incoming";
inline constexpr const char* kRoomParental = "rm_parental";

}  // namespace toy
