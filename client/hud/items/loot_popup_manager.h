#pragma once
// The loot feed of the live HUD: a small stack of rows, one per kind of
// gain (an item with its running count in its rarity colour and icon, or
// the experience gained), fading a few seconds after the last gain. It
// listens to the gains itself; nobody calls it.
#include <string>
#include <unordered_map>

#include "client/faces/hud_place_views.h"
#include "client/hud/items/loot_feed_model.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/ui/box_container.h"

namespace engine {
class HBoxContainer;
class Label;
class PanelContainer;
class Tween;
}  // namespace engine

namespace client {

class LootPopupManager : public engine::VBoxContainer, public LootFeedView {
 public:
  static constexpr const char* NODE_NAME = "LootManager";
  static constexpr float MIN_WIDTH = 280;
  static constexpr float ICON_PX = 24;
  static constexpr double TICK_S = 0.25;
  static constexpr float SHOWN_OPACITY = 0.9f;
  static constexpr double FADE_IN_S = 0.2;
  static constexpr double FADE_OUT_S = 0.3;
  static constexpr int FONT_SIZE = 15;
  // A row's text ends in "…" where it would widen the feed: item names come
  // from the server.
  static constexpr float LABEL_MAX_W = MIN_WIDTH - ICON_PX - 6 - 12;

  explicit LootPopupManager(std::string name = NODE_NAME);
  std::string_view get_class() const override { return "LootPopupManager"; }
  engine::Control* loot_feed() override { return this; }

  void add_loot(const std::string& name, int quantity, const std::string& rarity, const std::string& icon = {});
  void add_line(const std::string& key, const std::string& pattern, int64_t quantity, engine::Color color,
                const engine::Dict& icon_item = engine::Dict());

  const LootFeedModel& model() const { return _model; }
  engine::PanelContainer* panel() const { return _panel; }
  // The row shown for a key, or null.
  engine::HBoxContainer* row(const std::string& key) const;
  const engine::Label* row_label(const std::string& key) const;

  void _enter_tree() override;
  void _ready() override;

 private:
  void apply(const LootFeedModel::Change& change);
  void tick();
  void show_panel();
  void hide_panel();
  void remove_row(const std::string& key);
  static double now_s();

  LootFeedModel _model;
  engine::PanelContainer* _panel = nullptr;
  engine::VBoxContainer* _stack = nullptr;
  struct RowNodes {
    engine::HBoxContainer* row = nullptr;
    engine::Label* label = nullptr;
  };
  std::unordered_map<std::string, RowNodes> _row_nodes;
  engine::Ref<engine::Tween> _fade;
  bool _fading_out = false;
};

}  // namespace client
