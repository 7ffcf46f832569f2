/*
 * Draws two potion slots and turns clicks and keys into item-use requests. The bag arrives from
 * AuthManager and is kept in _items; choosing, counting, cooldowns and placement are worked out by
 * PotionSlotsModel. use() only sends a request: the bag changes with the next inventory update,
 * and cooldown and notices come with the network answers through on_used() and on_error(). Slot
 * index 0 is health and 1 is mana throughout, in KEYS, EMPTY_IMAGES and the cast to Kind, so their
 * order has to stay the same.
 */
#include "client/hud/items/potion_slots.h"

#include <cmath>

#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_sounds.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"

namespace client {

using Kind = PotionSlotsModel::Kind;

PotionSlots::PotionSlots() : engine::Control(NODE_NAME) {
  // Presses outside the two slots reach what lies below.
  set_mouse_filter(engine::MouseFilter::Pass);
  set_size(PotionSlotsModel::SIZE);
  set_custom_minimum_size(PotionSlotsModel::SIZE);
  set_process_unhandled_key_input(true);  // Z and X / F1 and F2
}

int64_t PotionSlots::now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

void PotionSlots::_ready() {
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const engine::Dict& bag) { set_bag(bag); });
    // The bag may have come before the world was built.
    set_bag(auth->get_inventory());
    // The installed client is preferred and the session's own one is the fallback; with neither,
    // the slots still show the bag but hear no answers.
    NetworkClient* net = engine::services::get<NetworkClient>();
    if (!net) net = auth->network();
    if (net) {
      net->item_used_received.connect(this, [this](const engine::Dict& p) { on_used(p); });
      net->item_error_received.connect(this, [this](const engine::Dict& p) { on_error(p); });
    }
  }
  if (engine::SceneTree* tree = get_tree()) {
    engine::Gui::of(*tree).viewport_size_changed.connect(this, [this] { place(); });
    // Put off because place() measures the ability bar, which may not be ready while this node is
    // still being set up. The reference is tested again when the call finally runs.
    engine::call_deferred([ref = engine::Ref<PotionSlots>(this)] {
      if (ref) ref->place();
    });
  }
  // Catches what no signal here reports, such as the ability bar or the touch controls appearing
  // while the viewport keeps its size.
  auto* timer = add_child<engine::Timer>("Placement", PLACE_EVERY_S, false, true);
  timer->timeout.connect(this, [this] { place(); });
}

// Anything but an array becomes an empty one, so _items is an array at all times and the drawing
// code can index it with what choose() returns.
void PotionSlots::set_bag(const engine::Dict& bag) {
  _items = bag.is_array() ? bag : engine::Dict::array();
  queue_redraw();
}

int64_t PotionSlots::count(int kind) const { return PotionSlotsModel::count(_items, static_cast<Kind>(kind)); }

// The index from choose() is valid only for the present bag, so it is turned into an item id at
// once.
void PotionSlots::use(int kind) {
  const auto k = static_cast<Kind>(kind);
  auto chosen = PotionSlotsModel::choose(_items, k);
  if (!chosen) {
    notify(PotionSlotsModel::none_of(k));
    return;
  }
  // Sent even while a cooldown is shown: the server decides.
  if (auto* auth = engine::services::get<AuthManager>()) auth->use_item(engine::get_id_str(_items[*chosen], "id"));
}

// The flag is stored besides setting the visibility because place() applies it again every second;
// a plain set_visible() from elsewhere would be undone there.
void PotionSlots::set_hidden_by_chat(bool hidden) {
  _hidden_by_chat = hidden;
  set_visible(!hidden);
}

void PotionSlots::notify(const PotionSlotsModel::Notice& n) {
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(n.text, n.color);
}

// The model records the cooldown as it builds the notices, so the redraw comes after it. A potion
// that heals both kinds gives two notices.
void PotionSlots::on_used(const engine::Dict& payload) {
  UiSounds::play("potion");
  for (const auto& n : _model.item_used(payload, now_ms())) notify(n);
  queue_redraw();
}

void PotionSlots::on_error(const engine::Dict& payload) {
  // The bag goes along because the model uses it to find which kind of potion the refused item id
  // belongs to.
  notify(_model.item_error(payload, _items, now_ms()));
  queue_redraw();
}

void PotionSlots::place() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  set_position(PotionSlotsModel::place(bottom_bar::visible_ability_bar(*tree), bottom_bar::touch_controls_visible(*tree),
                                       engine::Gui::of(*tree).viewport_rect().size));
  set_visible(!_hidden_by_chat);
  queue_redraw();
}

void PotionSlots::_process(double) {
  // Frames are redrawn only around a cooldown. The model's limit lies a little past its end, so
  // one of the last redraws shows the slot without its shade.
  if (now_ms() < _model.redraw_until()) queue_redraw();
}

void PotionSlots::_gui_input(engine::InputEvent& event) {
  if (!event.is_mouse_press(engine::MOUSE_LEFT) || !is_visible_in_tree()) return;
  // The ranges include their start and exclude their end. A press outside both squares is not
  // accepted.
  for (int k = 0; k < 2; ++k)
    if (event.local_x >= PotionSlotsModel::STEP * k &&
        event.local_x < PotionSlotsModel::STEP * k + PotionSlotsModel::SLOT && event.local_y >= 0 &&
        event.local_y < PotionSlotsModel::SLOT) {
      event.accept();
      use(k);
      return;
    }
}

void PotionSlots::_unhandled_key_input(engine::InputEvent& event) {
  // Echoes are dropped so that holding the key down asks for one potion, not a stream of them.
  if (event.type != engine::InputType::Key || !event.pressed || event.echo || !is_visible_in_tree()) return;
  // Z and X are ordinary letters, so they must not drink a potion while the player is writing in a
  // text line.
  if (engine::SceneTree* tree = get_tree(); tree && bottom_bar::typing_in_a_line(*tree)) return;
  for (int k = 0; k < 2; ++k)
    if (event.keycode == KEYS[k]) {
      event.accept();
      use(k);
      return;
    }
}

// Paints back to front: frame, potion or dimmed placeholder, key letter, then the cooldown shade
// over them and the seconds on top. Moving the shade earlier would leave the icon bright during a
// cooldown.
void PotionSlots::_draw(engine::DrawList& list) {
  const auto base = get_theme_font("font", "Label");
  // Without a theme font no text is drawn, while images and shades still appear.
  const auto text = [&](std::string_view s, engine::Vector2 at, int size, engine::Color c, int outline) {
    if (!base) return;
    auto f = base->variant(size, 0);
    list.draw_text(f, at, s, size, c, outline, engine::Color::black());
  };
  const bool touch_visible = get_tree() && bottom_bar::touch_controls_visible(*get_tree());
  const int64_t now = now_ms();
  for (int k = 0; k < 2; ++k) {
    const auto kind = static_cast<Kind>(k);
    const engine::Rect2 slot(PotionSlotsModel::STEP * k, 0, PotionSlotsModel::SLOT, PotionSlotsModel::SLOT);
    if (auto frame = item_icons::load(FRAME_IMAGE))
      list.draw_texture_rect(frame, slot);
    else
      list.draw_rect(slot, Palette::BG_SLOT);
    auto chosen = PotionSlotsModel::choose(_items, kind);
    if (chosen) {
      if (auto icon = item_icons::for_item(_items[*chosen]))
        list.draw_texture_rect(icon, engine::Rect2(slot.position.x + 5, 5, slot.size.x - 10, slot.size.y - 10));
      else
        text(k == 0 ? "HP" : "MP", {slot.position.x + 10, 28}, 16, engine::Color::white(), 0);
      // The total over all potions of this kind, not just the stack whose icon is shown.
      text("x" + std::to_string(count(k)), {slot.position.x + 22, 41}, 14, Palette::TEXT, 4);
    } else if (auto empty = item_icons::load(EMPTY_IMAGES[k])) {
      list.draw_texture_rect(empty, engine::Rect2(slot.position.x + 8, 8, slot.size.x - 16, slot.size.y - 16), false,
                             engine::Color(1, 1, 1, 0.3f));
    }
    if (!touch_visible) text(k == 0 ? "Z" : "X", {slot.position.x + 3, 14}, 14, Palette::GOLD_BRIGHT, 4);
    const int64_t left = _model.time_left_ms(kind, now);
    if (left > 0) {
      const float f = _model.shade_fraction(kind, now);
      // The shade stands on the bottom edge and sinks as time passes: at a fraction of 0.25 it
      // starts three quarters of the way down and covers the last quarter.
      list.draw_rect(engine::Rect2(slot.position.x, slot.size.y * (1 - f), slot.size.x, slot.size.y * f),
                     engine::Color(0, 0, 0, 0.62f));
      // Rounded up, so 2001 ms reads 3 and the last millisecond still reads 1; zero is not shown.
      const std::string secs = std::to_string((left + 999) / 1000);
      const float w = base ? base->variant(18, 0)->string_width_utf8(secs) : 0;
      text(secs, {slot.position.x + (slot.size.x - w) / 2, 28}, 18, engine::Color::white(), 5);
    }
  }
}

}  // namespace client
