#pragma once
// "Coleta": the gathering page in a window of its own, opened from the
// crafting window's gathering cells. On opening it takes the crafts' levels
// (again whenever they change) and asks for the nodes nearby.
#include "client/ui_kit/draggable_window.h"

namespace client {

class GatheringPage;

class GatheringWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "GatheringWindow";
  static constexpr const char* TITLE = "Coleta";

  GatheringWindow();
  std::string_view get_class() const override { return "GatheringWindow"; }

  void open() override;
  // The tree's gathering window opened, if there is one (the crafting
  // window's cells call this).
  static bool open_in(engine::SceneTree& tree);

  GatheringPage* page() const { return _page; }
  void _ready() override;

 private:
  void _take_levels();
  GatheringPage* _page = nullptr;
  bool _crafts_connected = false;
};

}  // namespace client
