#pragma once
// The device answers of the web game: the desktop's (the browser's first
// language, the UTC offset of its clock, no other app installed), with the
// network there when the page was not told it is offline and the browser
// does not say it is.
#include "platform/desktop_device.h"

namespace toy {

class BrowserDevice : public DesktopDevice {
 public:
  explicit BrowserDevice(bool online) : DesktopDevice(online) {}
  bool network_connected() const override;
};

}  // namespace toy
