/*
 * Builds a row of slots, potions first and one free item after them, and keeps their icons and
 * counts in step with the feed. `_process` polls through `refresh`, so a change in the bag shows
 * at the next poll. Touches go to the model, which gets the time from the engine clock on touch
 * down and on each tick; this class adds the short highlight.
 */
#include "client/ui/mobile/hud/combate/quick_items.h"

#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/clock.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;
using Q = QuickModel;

// The free slot's frame: dashed with a plus while empty, plain once filled.
class MQuickItems::FreeFrame : public engine::Control {
 public:
  // Set by `refresh`, which also asks for the redraw.
  bool empty = true;
  FreeFrame() { set_mouse_filter(engine::MouseFilter::Ignore); }

 protected:
  void _draw(engine::DrawList& list) override {
    const engine::Vector2 s = get_size();
    if (empty) {
      list.draw_dashed_rect(engine::Rect2(2, 2, s.x - 4, s.y - 4), T::GOLD_700, 1, 3, 3);
      if (auto plus = KitTextures::get(PLUS)) {
        const float w = float(plus->width()), h = float(plus->height());
        list.draw_texture_rect(plus, engine::Rect2(std::round((s.x - w) / 2), std::round((s.y - h) / 2), w, h),
                               false, T::GOLD_300);
      }
    } else {
      list.draw_rect(engine::Rect2(1, 1, s.x - 2, s.y - 2), T::GOLD_500, false, 1);
    }
  }
};

// The feed serves twice: this control reads icons and counts from it, and the model receives it as
// well.
MQuickItems::MQuickItems(QuickFeed& feed) : _feed(feed), _model(feed) {
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_custom_minimum_size({Q::width(), Q::SLOT});
  set_size({Q::width(), Q::SLOT});
  for (int i = 0; i < Q::COUNT; ++i) {
    auto* s = add_child<MSlot>();
    s->set_size_kind(MSlot::Size::SM);
    // The slots are for show; fingers arrive through `touch_down`.
    s->set_display_only();
    s->set_position({float(i) * (Q::SLOT + Q::GAP), 0});
    _slots[size_t(i)] = s;
    if (i == Q::FREE) {
      _frame = s->add_child<FreeFrame>();
      _frame->set_size({Q::SLOT, Q::SLOT});
    }
    auto* l = s->add_child<engine::Label>();
    l->set_theme_type_variation("MMicro");
    l->set_mouse_filter(engine::MouseFilter::Ignore);
    l->set_horizontal_alignment(engine::HAlignment::Right);
    l->set_vertical_alignment(engine::VAlignment::Bottom);
    l->set_position({2, 2});
    l->set_size({Q::SLOT - 4, Q::SLOT - 4});
    _counts[size_t(i)] = l;
  }
}

void MQuickItems::_enter_tree() {
  engine::Control::_enter_tree();
  // The potions' template ids are fixed, so their icons are fetched on entering the tree and
  // `refresh` updates just their counts and fading.
  for (int i = 0; i < Q::FREE; ++i) _slots[size_t(i)]->set_icon(_feed.icon(Q::POTION_TIDS[size_t(i)]));
  refresh();
}

void MQuickItems::refresh() {
  for (int i = 0; i < Q::FREE; ++i) {
    const int n = Q::shown_count(_feed.potion_count(i));
    _counts[size_t(i)]->set_text(std::to_string(n));
    _slots[size_t(i)]->set_modulate(engine::Color(1, 1, 1, Q::potion_alpha(n)));
  }
  const std::string tid = _feed.free_item();
  // The icon is looked up when the item changes, not on each poll.
  if (tid != _free_tid) {
    _free_tid = tid;
    auto icon = tid.empty() ? nullptr : _feed.icon(tid);
    // Read before the move below, which leaves the pointer empty.
    _free_icon = icon != nullptr;
    _slots[Q::FREE]->set_icon(std::move(icon));
  }
  const int n = tid.empty() ? 0 : Q::shown_count(_feed.bag_count(tid));
  // No item shows no number, while an item that has run out shows its count.
  _counts[Q::FREE]->set_text(tid.empty() ? "" : std::to_string(n));
  _slots[Q::FREE]->set_modulate(engine::Color(1, 1, 1, Q::free_alpha(!tid.empty(), n)));
  // Equal flags mean the frame is out of date, since one is the opposite of the other. An item
  // without an icon keeps the dashed frame.
  if (_frame->empty == _free_icon) {
    _frame->empty = !_free_icon;
    _frame->queue_redraw();
  }
}

bool MQuickItems::touch_down(int index, engine::Vector2 p) {
  // While hidden the slot is -1, which the model has to refuse, as the lines after the check use
  // it as an index.
  const int slot = is_visible_in_tree() ? slot_at(p) : -1;
  if (!_model.touch_down(index, slot, !_free_tid.empty(), int64_t(engine::clock().ticks_msec()))) return false;
  _slots[size_t(slot)]->set_selected(true);
  // Starts the highlight's countdown, which `_process` ends; a second tap starts it afresh.
  _selected_s[size_t(slot)] = T::DUR_FAST;
  return true;
}

void MQuickItems::_process(double delta) {
  // Ticks before the poll, so a refresh in the same frame reads the feed after the model has
  // acted.
  _model.tick(int64_t(engine::clock().ticks_msec()));
  for (int i = 0; i < Q::COUNT; ++i) {
    double& s = _selected_s[size_t(i)];
    // Slots with no highlight running are skipped, so the selection is cleared once, on the frame
    // the time runs out.
    if (s <= 0) continue;
    s -= delta;
    if (s <= 0) _slots[size_t(i)]->set_selected(false);
  }
  _poll -= delta;
  if (_poll <= 0) {
    // Restarts from the full interval, so a long frame leads to one refresh and not a burst of
    // them.
    _poll = Q::POLL_S;
    refresh();
  }
}

}  // namespace client
