/*
 * Asks the browser afresh on each call, once the desktop's answer is yes.
 */
#include "platform/web/browser_device.h"

extern "C" int toyphone_navigator_online();  // browser.js

namespace toy {

bool BrowserDevice::network_connected() const {
  return DesktopDevice::network_connected() && toyphone_navigator_online() != 0;
}

}  // namespace toy
