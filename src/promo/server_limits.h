#pragma once
// The most the promotion client takes from its server. A campaign record is
// a one-line object of a link and a picture path; a picture is shown at
// 0.6 x 0.6 of the room, so more pixels than these are never seen. Anything
// larger fails as it arrives (or, for pixels, before it is decoded) and
// counts as not there.
#include <cstddef>

namespace toy::server_limits {

inline constexpr size_t kRecordBytes = size_t{64} << 10;   // "pad" + i + ".dat", "ads.txt"
inline constexpr size_t kPictureBytes = size_t{2} << 20;   // "pfile" + i + ".png", "ad.png"
inline constexpr int kPictureSide = 2048;                  // pixels, across and down

}  // namespace toy::server_limits
