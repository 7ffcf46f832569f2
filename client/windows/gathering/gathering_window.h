#pragma once
// "Coleta": the gathering page in a window of its own, opened from the
// crafting window's gathering cells. On opening it takes the crafts' levels
// (again whenever they change) and asks for the nodes nearby. The crafting
// window ("CraftingWindow", a CraftGatherHost) is made before it in the
// same layer; without one every craft counts level 1.
#include "client/ui_kit/draggable_window.h"
#include "engine/core/object.h"

namespace client {

class CraftGatherHost;
class GatheringPage;

class GatheringWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "GatheringWindow";
  static constexpr const char* TITLE = "Coleta";

  GatheringWindow();
  std::string_view get_class() const override { return "GatheringWindow"; }

  void open() override;

  GatheringPage* page() const { return _page; }
  void _ready() override;

 private:
  void _take_levels();
  void _connect_crafts();
  CraftGatherHost* _crafts() const;
  GatheringPage* _page = nullptr;
  engine::Ref<engine::Node> _crafting;
};

}  // namespace client
