#pragma once
// "Inspecionar": another player's name, race and class, guild, maxima,
// attributes and equipment, rebuilt from each inspection answer.
#include "client/ui_kit/draggable_window.h"
#include "client/faces/window_faces.h"

namespace engine {
class VBoxContainer;
}

namespace client {

class InspectWindow : public DraggableWindow, public InspectFace {
 public:
  static constexpr const char* NODE_NAME = "InspectWindow";

  InspectWindow();
  std::string_view get_class() const override { return "InspectWindow"; }

  void show_data(const engine::Dict& record) override;
  // The rows' texts as shown, top to bottom (separators empty).
  std::vector<std::string> texts() const;

  void _ready() override;

 private:
  engine::VBoxContainer* _rows = nullptr;
};

}  // namespace client
