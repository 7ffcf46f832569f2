#pragma once
namespace client {
class WindowCatalogue;
// The "mobile_hud" row's factory: the touch HUD layer with its areas.
void register_mobile_hud(WindowCatalogue& catalogue);
}  // namespace client
