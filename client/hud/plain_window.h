#pragma once
// A window whose own part is not built yet: titled and empty. The HUD makes
// each window it owns through the window catalogue's factory and falls back
// to one of these.
#include <memory>
#include <string>
#include <string_view>

#include "client/ui_kit/draggable_window.h"

namespace client {

class PlainWindow : public DraggableWindow {
 public:
  PlainWindow(std::string name, std::string title) : DraggableWindow(std::move(name)), _title(std::move(title)) {}
  void _ready() override;

 private:
  std::string _title;
};

// The catalogue's window of row `id`, else a plain one with the row's name and title.
std::unique_ptr<DraggableWindow> make_hud_window(std::string_view id);

}  // namespace client
