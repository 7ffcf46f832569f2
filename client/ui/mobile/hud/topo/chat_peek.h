#pragma once
// The chat peek at the bottom edge: the latest three chat lines with their
// channel and staff tags, and a button that opens the chat; a tap on the
// lines opens it too.
#include <array>
#include <string>
#include <string_view>

#include "client/ui/mobile/hud/topo/topo_rules.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
class PanelContainer;
}  // namespace engine

namespace client {

class MButton;

class MChatPeek : public engine::HBoxContainer {
 public:
  MChatPeek();
  std::string_view get_class() const override { return "MChatPeek"; }

  void add_line(std::string_view channel, std::string_view who, std::string_view text, int staff_level = 0);
  void set_width(float width);

  // The mirror flag it was last placed with.
  bool mirrored = false;

  engine::Signal<> tapped;

  const engine::Label& line(int i) const { return *_lines[size_t(i)]; }
  const engine::PanelContainer& panel() const;
  MButton& button() const { return *_button; }

 private:
  class Lines;
  Lines* _panel = nullptr;
  std::array<engine::Label*, TopoRules::CHAT_LINES> _lines{};
  MButton* _button = nullptr;
};

}  // namespace client
