#pragma once
// The game's rooms, by the names the trace shows. Every subsystem that
// sends the game to another room names it from here.
namespace toy {

inline constexpr const char* kRoomMain = "room_main";
inline constexpr const char* kRoomIncoming = "room_incoming";
inline constexpr const char* kRoomParental = "rm_parental";
// The credits, a page of their own reached from the grown-ups' screen.
inline constexpr const char* kRoomCredits = "rm_credits";

}  // namespace toy
