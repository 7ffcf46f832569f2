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

// The buff icon row ("BuffBar").
class BuffBar : public engine::Control {
 public:
  BuffBar();
  std::string_view get_class() const override { return "BuffBar"; }
  void add_buff(const BuffData& data) { _buffs.push_back(data); }
  const std::vector<BuffData>& buffs() const { return _buffs; }

 private:
  std::vector<BuffData> _buffs;
};

// The minimap panel ("MinimapPanel") with "MinimapBG" and "MinimapTitle".
std::unique_ptr<engine::PanelContainer> make_minimap_panel();

// The minimap's dots ("MinimapDots") over "MinimapBG": it holds the
// monster manager and the player it will draw; no dots yet.
class MinimapDots : public engine::Control {
 public:
  MinimapDots();
  std::string_view get_class() const override { return "MinimapDots"; }
  engine::Ref<engine::Node> monsters;
  engine::Ref<engine::Node> player;
};

// The quest tracker ("QuestTracker"): a hidden panel that `toggle` shows.
class QuestTracker : public engine::PanelContainer {
 public:
  QuestTracker();
  std::string_view get_class() const override { return "QuestTracker"; }
  void toggle() { set_visible(!is_visible()); }
  void set_compact(bool on, float width);
  bool compact() const { return _compact; }

 private:
  bool _compact = false;
};

}  // namespace client
