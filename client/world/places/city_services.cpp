/*
 * Places the images of the service buildings and lets the hero open the mail at those with the
 * mail role. Entering the tree reads the services file once, builds the sprites and fills
 * _mailboxes, with _uses and _tops as parallel lists in the same order, so the index from in_reach
 * also picks the mailbox. While the node is visible the prompt follows the mailbox in reach, and a
 * press must pass the same reach test before open_mailbox hands the id to the HUD.
 */
#include "client/world/places/city_services.h"

#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"

namespace client {

using engine::Vector2;

void CityServices::_enter_tree() {
  if (_loaded) return;
  // Set before the file is read, so a file that is absent or does not parse is not tried again on
  // a later entry.
  _loaded = true;
  const auto text = engine::vfs::read(city_services::FILE);
  const auto doc = text ? engine::parse_json(*text) : std::nullopt;
  if (!doc) return;
  int skipped = 0;
  for (const auto& e : city_services::parse(*doc, &skipped)) {
    if (!e.sprite.empty()) build(e);
    if (e.role != city_services::MAIL_ROLE) continue;
    // A mail entry without an NPC tile keeps its building but counts as skipped, because there is
    // no point to use it from.
    if (auto box = city_services::mailbox_of(e))
      _mailboxes.push_back(std::move(*box));
    else
      ++skipped;
  }
  if (skipped)
    engine::log_warning(engine::format("[CityServices] %d entradas incompletas ignoradas em %s", {skipped, city_services::FILE}));
  if (_mailboxes.empty()) return;
  for (const auto& m : _mailboxes) {
    _uses.push_back(m.use);
    _tops.push_back(m.top);
  }
  _reach.create(61, true);
  add_to_group(places::EXTERIOR_GROUP);
  set_process_unhandled_input(true);
}

void CityServices::_exit_tree() { _reach.clear(); }

void CityServices::build(const city_services::ServiceEntry& e) {
  auto tex = places::load_texture(std::string(city_services::DIR) + e.sprite + ".png");
  if (!tex) return;
  std::vector<std::array<float, 4>> blocks;
  if (e.block) blocks.push_back(*e.block);
  const places::BuildingPlacement at = places::building_placement(e.x, e.y, e.h, blocks);
  places::place_holder(this, places::host_of(this), places::building_holder(e.id, tex, at));
}

int CityServices::in_reach() const {
  if (!_player) return -1;
  const engine::Vector2 hero = _player->get_global_position();
  if (places::inside_interior(hero)) return -1;
  return places::nearest_point(_uses, hero, city_services::MAIL_RANGE);
}

const engine::Control* CityServices::prompt() const { return _reach.label(); }

void CityServices::_process(double) {
  if (!_reach.label()) return;
  if (!is_visible_in_tree()) {
    // Hidden with the outdoor world: no mailbox stays offered inside.
    _reach.clear();
    return;
  }
  // The hero may not exist yet when this node enters the tree, so the host is asked again for as
  // long as the reference is empty.
  if (!_player)
    if (auto* host = places::host_of(this)) _player = host->get_player();
  const int i = in_reach();
  if (i < 0)
    _reach.update("", {});
  else
    _reach.update("Correio", _mailboxes[size_t(i)].top);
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
  const auto press = _reach.press_of(event, _tops);
  if (press == places::ReachPrompt::Press::None) return;
  // Reach is worked out anew from the hero's position at the press, not taken from the prompt
  // shown by the last frame.
  const int i = in_reach();
  if (i < 0) {
    _reach.too_far(event, press);
    return;
  }
  open_mailbox(_mailboxes[size_t(i)].id);
  event.accept();
}

}  // namespace client
