/*
 * Registers the base class of each kit class with the engine's theme, once per process however
 * often it is called.
 */
#include "client/ui/mobile/kit/kit_classes.h"

#include "engine/ui/theme.h"

namespace client {

void ensure_kit_classes() {
  // The class registry is the engine's own, shared by every tree.
  static const bool done = [] {
    const char* pairs[][2] = {{"MButton", "Button"},         {"MToggleRow", "Button"},
                              {"MCheck", "MToggleRow"},      {"MSwitch", "MToggleRow"},
                              {"MTabs", "Container"},        {"MBar", "ProgressBar"},
                              {"MRow", "PanelContainer"},    {"MCounter", "HBoxContainer"},
                              {"MField", "VBoxContainer"},   {"MModal", "Control"},
                              {"MConfirm", "MModal"}};
    // Bases can chain: MCheck leads to MToggleRow, which has its own pair leading to Button.
    for (const auto& p : pairs) engine::Theme::set_class_base(p[0], p[1]);
    return true;
  }();
  (void)done;
}

}  // namespace client
