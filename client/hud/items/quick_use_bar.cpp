/*
 * Draws two shortcut slots and turns a click, a key press or a dropped inventory item into an
 * action on them. The slots hold template ids rather than bag entries, so each use or redraw looks
 * the id up again in _items, the last bag received. assign_slot and clear_slot write the bindings
 * at once to the file named by _save_key, and set_items swaps them when that key changes.
 * QuickUseModel judges items, matches ids and computes the position.
 */
#include "client/hud/items/quick_use_bar.h"

#include "client/hud/bottom_bar_nodes.h"
#include "client/hud/items/char_slot.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/faces/pet_face.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/io/config_file.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"

namespace client {

QuickUseBar::QuickUseBar() : engine::Control(NODE_NAME) {
  add_to_group(GROUP);
  set_mouse_filter(engine::MouseFilter::Stop);
  set_size(QuickUseModel::SIZE);
  set_custom_minimum_size(QuickUseModel::SIZE);
  set_process_unhandled_key_input(true);  // Z and X / F1 and F2
}

void QuickUseBar::_enter_tree() {
  engine::Control::_enter_tree();
  // The one quick-use row: the character slots drop onto it typed.
  engine::services::install<QuickUseBar>(this);
}

void QuickUseBar::_ready() {
  // Reads the bindings under the default key first; set_items loads the hero's own file once a bag
  // arrives and the key differs.
  load();
  if (auto* auth = engine::services::get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const engine::Dict& bag) { set_items(bag); });
    // The bag may have come before the world was built.
    if (auth->get_inventory().is_array() && !auth->get_inventory().empty()) set_items(auth->get_inventory());
  }
  if (engine::SceneTree* tree = get_tree()) {
    engine::Gui::of(*tree).viewport_size_changed.connect(this, [this] { place(); });
    engine::call_deferred([ref = engine::Ref<QuickUseBar>(this)] {
      if (ref) ref->place();
    });
  }
  // The ability bar can move or vanish without a viewport change, so the position is also
  // refreshed once a second.
  add_child<engine::Timer>("Placement", PLACE_EVERY_S, false, true)->timeout.connect(this, [this] { place(); });
}

void QuickUseBar::notify(const std::string& text, engine::Color color) {
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(text, color);
}

// Clears both slots before reading, so no early return can leave the previous hero's bindings on
// the bar. A file that does not exist gives no warning.
void QuickUseBar::load() {
  _bound = {"", ""};
  const std::string path = engine::user_dir::path(QuickUseModel::file_name(_save_key));
  if (path.empty() || !engine::files::exists(path)) return;
  std::string why;
  const auto text = engine::files::read_all(path, &why, engine::ConfigFile::MAX_FILE_BYTES);
  if (!text) {
    engine::log_warning("[QuickUseBar] " + path + " ilegível (" + why + "): atalhos vazios");
    return;
  }
  _bound = QuickUseModel::parse_slots(*text);
  // An empty binding saves as two empty texts: anything else read as none was unreadable.
  if (_bound[0].empty() && _bound[1].empty() && *text != QuickUseModel::write_slots(_bound))
    engine::log_warning("[QuickUseBar] " + path + " não tem os atalhos esperados: atalhos vazios");
}

void QuickUseBar::save() {
  const std::string path = engine::user_dir::path(QuickUseModel::file_name(_save_key));
  if (path.empty()) return;
  const engine::IoResult r = engine::files::write_atomic(path, QuickUseModel::write_slots(_bound));
  // The binding stays for this run either way.
  if (!r.ok) engine::log_warning("[QuickUseBar] não foi possível salvar " + path + ": " + r.error);
}

// Refuses a bad index or an item without a quick use and leaves the slot as it was. Both slots may
// hold the same template.
bool QuickUseBar::assign_slot(int index, const engine::Dict& item) {
  if (index < 0 || index > 1 || !item.is_object() || item.empty() || QuickUseModel::quick_kind(item).empty())
    return false;
  _bound[index] = QuickUseModel::template_of(item);
  save();
  queue_redraw();
  std::string label = engine::get_str(item, "name");
  if (label.empty()) label = engine::get_id_str(item, "templateId");
  if (label.empty()) label = "item";
  notify("Atalho F" + std::to_string(index + 1) + ": " + label, Palette::GOLD_BRIGHT);
  return true;
}

void QuickUseBar::clear_slot(int index) {
  if (index < 0 || index > 1) return;
  _bound[index] = "";
  save();
  queue_redraw();
}

// Resolves the binding against the current bag, then goes by kind. An empty slot, a missing item
// or absent pets end in a notice and leave the binding alone.
void QuickUseBar::use_slot(int index) {
  if (index < 0 || index > 1) return;
  if (_bound[index].empty()) {
    notify("Atalho F" + std::to_string(index + 1) + " vazio: arraste um item do inventário.", Palette::TEXT_DIM);
    return;
  }
  const engine::Dict entry = QuickUseModel::find(_items, _bound[index]);
  if (entry.empty()) {
    notify("Sem item deste atalho no inventário.", Palette::TEXT_DIM);
    return;
  }
  const std::string kind = QuickUseModel::quick_kind(entry);
  if (kind == "potion") {
    if (auto* auth = engine::services::get<AuthManager>()) auth->use_item(engine::get_id_str(entry, "id"));
    return;
  }
  if (kind == "bait" || kind == "food") {
    PetFace* pets = engine::services::get<PetFace>();
    if (!pets) {
      notify("Pets indisponíveis agora.", Palette::TEXT_DIM);
      return;
    }
    // A tame_ id is passed on to the capture request, while for a pet_bait_ id the request gets an
    // empty text.
    const std::string tid = QuickUseModel::template_of(entry);
    if (kind == "bait")
      pets->request_capture(tid.starts_with("tame_") ? tid : "");
    else
      pets->request_feed();
    return;
  }
  // Reached when a binding read from the file names an item with no quick use, since parse_slots
  // does not check kinds.
  notify("Este item não tem uso rápido.", Palette::TEXT_DIM);
}

// Anything but an array becomes an empty bag, so lookups simply find nothing. The hero's key is
// worked out again for each bag, but only a different key reloads the file.
void QuickUseBar::set_items(const engine::Dict& items) {
  _items = items.is_array() ? items : engine::Dict::array();
  const auto* auth = engine::services::get<AuthManager>();
  const std::string key = QuickUseModel::save_key(auth ? auth->get_current_character() : engine::Dict::object());
  if (key != _save_key) {
    _save_key = key;
    load();
  }
  queue_redraw();
}

void QuickUseBar::set_hidden_by_chat(bool hidden) {
  _hidden_by_chat = hidden;
  set_visible(!hidden);
}

// Visibility follows the stored chat flag on each run, so the timer does not bring back a bar the
// chat has hidden.
void QuickUseBar::place() {
  engine::SceneTree* tree = get_tree();
  if (!tree) return;
  set_position(QuickUseModel::place(bottom_bar::visible_ability_bar(*tree), engine::Gui::of(*tree).viewport_rect().size));
  set_visible(!_hidden_by_chat);
  queue_redraw();
}

// Left and top edges count as inside, right and bottom ones do not. Slot 0 covers x from 0 up to
// 40 and slot 1 from 46 up to 86, so x = 43 falls in the gap and gives -1.
int QuickUseBar::slot_at(engine::Vector2 p) {
  for (int i = 0; i < 2; ++i)
    if (p.x >= QuickUseModel::STEP * i && p.x < QuickUseModel::STEP * i + QuickUseModel::SLOT && p.y >= 0 &&
        p.y < QuickUseModel::SLOT)
      return i;
  return -1;
}

void QuickUseBar::_gui_input(engine::InputEvent& event) {
  if (event.type != engine::InputType::MouseButton || !event.pressed) return;
  const int i = slot_at({event.local_x, event.local_y});
  if (i < 0) return;
  if (event.button == engine::MOUSE_LEFT) use_slot(i);
  if (event.button == engine::MOUSE_RIGHT) clear_slot(i);
  if (event.button == engine::MOUSE_LEFT || event.button == engine::MOUSE_RIGHT) event.accept();
}

// Key repeats are skipped so that holding F1 uses one item. While the bar is hidden or the player
// types in a line, the key is left unaccepted.
void QuickUseBar::_unhandled_key_input(engine::InputEvent& event) {
  if (event.type != engine::InputType::Key || !event.pressed || event.echo || !is_visible_in_tree()) return;
  if (engine::SceneTree* tree = get_tree(); tree && bottom_bar::typing_in_a_line(*tree)) return;
  for (int i = 0; i < 2; ++i)
    if (event.keycode == KEYS[i]) {
      event.accept();
      use_slot(i);
      return;
    }
}

bool QuickUseBar::_can_drop_data(engine::Vector2 local, const engine::DragData& data) const {
  auto* slot = dynamic_cast<CharSlot*>(data.source.get());
  return slot && slot->slot_kind() == "inventory" && slot->has_item() &&
         !QuickUseModel::quick_kind(slot->item_dict()).empty() && slot_at(local) >= 0;
}

// Checking again here makes sure the source is a CharSlot, which the static_cast needs.
void QuickUseBar::_drop_data(engine::Vector2 local, const engine::DragData& data) {
  if (!_can_drop_data(local, data)) return;
  assign_slot(slot_at(local), static_cast<CharSlot*>(data.source.get())->item_dict());
}

void QuickUseBar::_draw(engine::DrawList& list) {
  const auto base = get_theme_font("font", "Label");
  const auto text = [&](std::string_view s, engine::Vector2 at, int size, engine::Color c, int outline) {
    if (base) list.draw_text(base->variant(size, 0), at, s, size, c, outline, engine::Color::black());
  };
  const bool touch = get_tree() && bottom_bar::touch_controls_visible(*get_tree());
  for (int i = 0; i < 2; ++i) {
    const engine::Rect2 slot(QuickUseModel::STEP * i, 0, QuickUseModel::SLOT, QuickUseModel::SLOT);
    if (auto frame = item_icons::load(FRAME_IMAGE))
      list.draw_texture_rect(frame, slot);
    else
      list.draw_rect(slot, Palette::BG_SLOT);
    const engine::Rect2 inner(slot.position.x + 5, 5, slot.size.x - 10, slot.size.y - 10);
    if (_bound[i].empty()) {
      text("+", {slot.position.x + 15, 26}, 16, Palette::TEXT_DIM.with_alpha(0.5f), 0);
    } else {
      const engine::Dict entry = QuickUseModel::find(_items, _bound[i]);
      // A bound slot whose item has run out gets a dark square in place of the icon and the count
      // x0. An item that is in the bag but has no icon shows the bare frame.
      std::shared_ptr<engine::Texture> icon = entry.empty() ? nullptr : item_icons::for_item(entry);
      if (icon)
        list.draw_texture_rect(icon, inner);
      else if (entry.empty())
        list.draw_rect(inner, engine::Color(0, 0, 0, 0.55f));
      const int64_t n = QuickUseModel::count(_items, _bound[i]);
      const std::string s = "x" + std::to_string(n);
      // The width is measured to align the count right: in slot 1, which ends at x = 86, a text 20
      // wide starts at 64.
      const float w = base ? base->variant(11, 0)->string_width_utf8(s) : 0;
      text(s, {slot.end().x - 2 - w, slot.size.y - 3}, 11, n > 0 ? Palette::TEXT : Palette::TEXT_DIM, 4);
    }
    if (!touch) text(i == 0 ? "F1" : "F2", {slot.position.x + 2, 12}, 11, Palette::GOLD_BRIGHT, 4);
  }
}

}  // namespace client
