#pragma once
#include "engine/core/object.h"
// Widgets of other parts of the game that the HUD scene holds by name, kept
// as plain controls with their names, child paths and the calls the HUD
// makes, so that placement acts on real rectangles until they exist.
#include <string>
#include <vector>

#include "client/hud/buff_data.h"
#include "engine/ui/panel_container.h"

namespace client {

// The minimap panel ("MinimapPanel") with "MinimapBG" and "MinimapTitle".
struct MinimapPanel {
  std::unique_ptr<engine::PanelContainer> panel;
  engine::Control* bg = nullptr;  // where the minimap draws
  engine::Control* title = nullptr;
};
MinimapPanel make_minimap_panel();

}  // namespace client
