/*
 * Places the village service buildings and gathers their mailboxes once, on the first entry into
 * the tree, then serves a single floating prompt for whichever mailbox the hero can reach.
 * in_reach() is the shared test: _process uses it each frame to show the prompt and offer the
 * interaction, and _unhandled_input uses it again before opening anything. The prompt exists only
 * when at least one mailbox was read, and its absence switches the frame work off. Opening goes
 * out as a signal on the HUD, so the mail window itself is not known here.
 */
#include "client/world/city_services.h"

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Vector2;

void CityServices::_enter_tree() {
  // Re-entering the tree must not build the houses twice. The flag is set before the read, so a
  // file that fails to load or parse is not tried again either.
  if (_loaded) return;
  _loaded = true;
  const auto text = engine::vfs::read(city_services::FILE);
  const auto doc = text ? engine::parse_json(*text) : std::nullopt;
  if (!doc) return;
  int skipped = 0;
  for (const auto& e : city_services::parse(*doc, &skipped)) {
    // The two roles are independent: an entry may give a building, a mailbox or both. An empty
    // sprite only skips the building.
    if (!e.sprite.empty()) build(e);
    if (e.role != city_services::MAIL_ROLE) continue;
    if (auto box = city_services::mailbox_of(e))
      _mailboxes.push_back(std::move(*box));
    else
      ++skipped;
  }
  if (skipped)
    engine::log_warning(engine::format("[CityServices] %d entradas incompletas ignoradas em %s", {skipped, city_services::FILE}));
  // Leaving here keeps _prompt null, which is what makes _process return at once.
  if (_mailboxes.empty()) return;
  _prompt = add_child<engine::Label>("MailPrompt");
  _prompt->add_theme_font_size_override("font_size", 13);
  _prompt->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
  _prompt->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  _prompt->add_theme_constant_override("outline_size", 5);
  auto pill = std::make_shared<engine::StyleBoxFlat>();
  pill->set_bg_color(engine::Color(0.05f, 0.03f, 0.02f, 0.8f));
  pill->set_border_width_all(1);
  pill->set_border_color(engine::Color(0.78f, 0.62f, 0.3f, 0.7f));
  pill->set_corner_radius_all(4);
  pill->set_content_margin(engine::SIDE_LEFT, 6);
  pill->set_content_margin(engine::SIDE_RIGHT, 6);
  _prompt->add_theme_stylebox_override("normal", pill);
  // The label hangs over the building, so it must let the mouse through for a press there to reach
  // _unhandled_input.
  _prompt->set_mouse_filter(engine::MouseFilter::Ignore);
  _prompt->set_z_index(61);
  _prompt->hide();
  add_to_group(places::EXTERIOR_GROUP);
  set_process_unhandled_input(true);
}

// Withdraws the offer with the node and sets _reported back to false, so a later entry can offer
// again.
void CityServices::_exit_tree() { report(false); }

// A texture that does not load drops the whole building, collision body included, so no invisible
// wall is left behind. The node tree is complete before place_holder takes ownership of it.
void CityServices::build(const city_services::ServiceEntry& e) {
  auto tex = places::load_texture(std::string(city_services::DIR) + e.sprite + ".png");
  if (!tex) return;
  const places::BuildingPlacement at = places::building_placement(e.x, e.y, e.h, e.block);
  auto holder = std::make_unique<engine::Node2D>(e.id);
  holder->set_position(at.holder);
  auto* sprite = holder->add_child<engine::Sprite2D>();
  sprite->set_texture(tex);
  sprite->set_centered(false);
  sprite->set_scale({2, 2});
  sprite->set_texture_filter(engine::TextureFilter::Nearest);
  sprite->set_offset(at.sprite_offset);
  if (at.has_body) {
    auto* body = holder->add_child<engine::StaticBody2D>("Body");
    body->set_position(at.body);
    body->add_rect(at.rect);
  }
  places::place_holder(this, places::host_of(this), std::move(holder));
}

// Returns an index into _mailboxes. -1 stands both for no mailbox in reach and for no hero known
// yet, so callers need one test.
int CityServices::in_reach() const {
  if (!_player) return -1;
  return city_services::nearest(_mailboxes, _player->get_global_position());
}

const engine::Control* CityServices::prompt() const { return _prompt; }

// Acts only when the answer changes, which lets _process call it each frame without registering
// the same interaction again.
void CityServices::report(bool near) {
  if (near == _reported) return;
  _reported = near;
  auto* actions = engine::services::get<Interactables>();
  if (!actions) return;
  if (near)
    actions->set_interactable(this, "Abrir", "Correio");
  else
    actions->clear_interactable(this);
}

void CityServices::_process(double) {
  if (!_prompt) return;
  if (!is_visible_in_tree()) {
    // Hidden with the outdoor world: no mailbox stays offered inside.
    report(false);
    // The prompt needs no hide() of its own: as a child it is not drawn while this node is hidden.
    return;
  }
  if (!_player)
    if (auto* host = places::host_of(this)) _player = dynamic_cast<engine::Node2D*>(host->get_player());
  const int i = in_reach();
  _prompt->set_visible(i >= 0);
  report(i >= 0);
  if (i < 0) return;
  _prompt->set_text(city_services::prompt_text(places::touch_device()));
  // Measured after the text is set, because the width depends on it. With top at (500, 300) and a
  // label of 80 by 20, it lands at (460, 280): centred, its bottom edge on top.
  const Vector2 size = _prompt->get_minimum_size();
  _prompt->set_size(size);
  const Vector2 top = _mailboxes[size_t(i)].top;
  _prompt->set_position({top.x - size.x / 2.0f, top.y - size.y});
}

void CityServices::open_mailbox(const std::string& npc_id) {
  auto* hud = engine::services::get<HUDManager>();
  if (!hud) return;
  if (hud->mailbox_requested.has_listeners())
    hud->mailbox_requested.emit(npc_id);
  else
    hud->notify("Correio em breve", Palette::TEXT_DIM, true);
}

void CityServices::_unhandled_input(engine::InputEvent& event) {
  if (_mailboxes.empty()) return;
  const bool key = event.is_key_press('f');
  if (!key) {
    // A finger also sends an emulated click: count the finger once.
    const bool press = (event.is_mouse_press(engine::MOUSE_LEFT) && !event.from_touch) ||
                       (event.type == engine::InputType::Touch && event.pressed);
    if (!press) return;
    // Events arrive in screen pixels while mailboxes are kept in world pixels, so the camera's
    // transform is undone first.
    const Vector2 world = get_last_canvas_transform().affine_inverse().xform(Vector2{event.x, event.y});
    if (!city_services::hits(_mailboxes, world)) return;
  }
  // Without this, typing the letter f into a text field beside a mailbox would open it.
  if (auto* gui = engine::Gui::find(get_tree()); gui && gui->is_typing()) return;
  // A press only has to land on some mailbox; the one opened is the one nearest to the hero.
  const int i = in_reach();
  if (i < 0) {
    // Out of reach, the key is left unaccepted for other handlers. A press that did hit a mailbox
    // is answered with a hint and consumed.
    if (key) return;
    if (auto* hud = engine::services::get<HUDManager>()) hud->notify("Chegue mais perto da caixa de correio", Palette::TEXT_DIM);
    event.accept();
    return;
  }
  open_mailbox(_mailboxes[size_t(i)].id);
  event.accept();
}

}  // namespace client
