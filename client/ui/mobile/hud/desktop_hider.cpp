#include "client/ui/mobile/hud/desktop_hider.h"

#include <algorithm>

namespace client {

bool DesktopHideLists::is_old_widget(std::string_view name) {
  return std::find(OLD_WIDGETS.begin(), OLD_WIDGETS.end(), name) != OLD_WIDGETS.end();
}

bool DesktopHideLists::is_old_window(std::string_view class_name) {
  return std::find(OLD_WINDOWS.begin(), OLD_WINDOWS.end(), class_name) != OLD_WINDOWS.end();
}

}  // namespace client
