#pragma once
// A row of square chips, one per active buff or debuff, with a "+N" chip
// for the rest, shrinking to a given width and counting remaining times
// down in the tooltips every half second.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/bars/effect_row_model.h"
#include "engine/ui/box_container.h"

namespace engine {
class Texture;
class PanelContainer;
}  // namespace engine

namespace client {

class EffectRow : public engine::HBoxContainer {
 public:
  static constexpr int ICON_PX = EffectRowModel::ICON_PX;
  static constexpr engine::Color DEBUFF_BORDER{0.85f, 0.28f, 0.25f};
  static constexpr engine::Color BUFF_BORDER{0.35f, 0.8f, 0.4f};
  static constexpr engine::Color OVERFLOW_BORDER{0.91f, 0.89f, 0.82f, 0.5f};

  explicit EffectRow(std::string name = "EffectRow");
  std::string_view get_class() const override { return "EffectRow"; }

  // The server's "effects" array; entries that are not objects are skipped.
  void set_effects(const engine::Dict& effects);
  void set_effects(std::vector<EffectRecord> effects);
  void set_max_width(int width, int chip = ICON_PX);
  int chip_size() const { return _chip; }
  int max_width() const { return _max_width; }
  const std::vector<EffectRecord>& effects() const { return _effects; }

  // Effect chips in order (visible or run out), and the "+N" chip or null.
  std::vector<engine::PanelContainer*> chips() const;
  engine::PanelContainer* overflow_chip() const;

  // The skill icon for an id (the skill records install it); null: the
  // chip shows the effect's first letter.
  static std::function<std::shared_ptr<engine::Texture>(const std::string& skill_id)>& skill_icon();

  void _ready() override;
  void _process(double delta) override;

 private:
  void _rebuild();
  void _build(int shown);
  void _refresh_countdown();
  std::unique_ptr<engine::PanelContainer> _make_chip(const EffectRecord& e) const;
  std::unique_ptr<engine::PanelContainer> _make_overflow(int first) const;

  std::vector<EffectRecord> _effects;
  int64_t _now_ms = 0;
  int64_t _arrived_ms = 0;
  int _max_width = 0;
  int _chip = ICON_PX;
  double _since_refresh = 0;
};

}  // namespace client
