#pragma once
// The square item cell: an icon with an optional stack count, a rarity
// ring, selected and locked looks, a dimmed ghost of the expected item in
// an empty cell; it reports a tap and a long press. The rules live in
// MSlotGestures and the tiers in rarity_tier.h.
#include <memory>

#include "client/ui/mobile/kit/rarity_tier.h"
#include "client/ui/mobile/kit/slot_gestures.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class Texture;
class TextureRect;
}  // namespace engine

namespace client {

class MSlot : public engine::Control {
 public:
  enum class Size { MD, SM };
  static constexpr const char* LOCK_ICON = "assets/ui/mobile/icons/lock.png";
  static constexpr float RING_W = 1.0f;
  static constexpr float FOCUS_GROW = 1.0f;

  MSlot();
  std::string_view get_class() const override { return "MSlot"; }

  void set_size_kind(Size s);
  Size size_kind() const { return _size_kind; }
  void set_icon(std::shared_ptr<engine::Texture> t);
  void set_ghost(std::shared_ptr<engine::Texture> t);
  void set_quantity(int64_t q);
  void set_rarity(RarityTier t);
  RarityTier rarity() const { return _rarity; }
  void set_selected(bool on);
  void set_locked(bool on);
  bool locked() const { return _gestures.locked; }
  void set_grid_gap(int gap);
  // A slot shown only (the item card's header): no pointer input, no focus.
  void set_display_only();

  int side() const { return MSlotGestures::side(_size_kind == Size::SM); }
  engine::TextureRect& icon_rect() const { return *_icon; }
  engine::Label& count_label() const { return *_count; }
  // The rarity ring's rectangle, or an empty one when none is drawn.
  engine::Rect2 ring_rect() const;

  engine::Signal<> pressed;
  engine::Signal<> long_pressed;

  engine::Vector2 _get_minimum_size() const override;
  bool _has_point(engine::Vector2 local) const override;
  engine::Rect2 _point_area() const override;

 protected:
  void _gui_input(engine::InputEvent& e) override;
  void _gui_pointer_cancelled() override;
  bool _gui_activate() override;
  void _process(double delta) override;
  void _draw(engine::DrawList& list) override;
  void _resized() override;

 private:
  void _refresh();
  void _layout();

  Size _size_kind = Size::MD;
  std::shared_ptr<engine::Texture> _icon_tex, _ghost_tex;
  int64_t _quantity = 0;
  RarityTier _rarity = RarityTier::NONE;
  bool _selected = false;
  int _grid_gap = -1;
  MSlotGestures _gestures;
  engine::TextureRect* _icon = nullptr;
  engine::Label* _count = nullptr;
};

}  // namespace client
