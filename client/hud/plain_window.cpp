#include "client/hud/plain_window.h"

#include "client/hud/hud_neighbours.h"
#include "client/ui_kit/hud_widgets.h"
#include "engine/core/services.h"

namespace client {

void PlainWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size({360, 240});
  set_size({360, 240});
  HudWidgets::window_body(this, _title);
  DraggableWindow::_ready();
}

std::unique_ptr<DraggableWindow> make_hud_window(std::string_view kind, const char* name, const char* title) {
  if (auto* f = engine::services::get<HudWindowFactory>())
    if (auto w = f->make_window(kind)) return w;
  return std::make_unique<PlainWindow>(name, title);
}

}  // namespace client
