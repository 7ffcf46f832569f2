/*
 * Builds the outdoor workbenches and guild halls from the services file, fills the interior floor
 * the hero enters with its own benches and props, and opens crafting at the bench in reach.
 * Outdoor records stay in _stations, those of the current floor in _interior until free_floor;
 * active picks between them by where the hero stands, for the prompt and for presses alike. Each
 * list has a parallel list of tops, so the two must be filled and cleared together. Craft messages
 * take a separate path and become effects at a bench or at the hero.
 */
#include "client/world/places/craft_stations.h"

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/world/places/open_guild_hall.h"
#include "client/world/ground/res_image.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"

namespace client {

using engine::Vector2;
namespace cs = craft_stations;

namespace {

// The hall's paving: one node draws every paved square of a hall.
class PavingFloor : public engine::Node2D {
 public:
  PavingFloor(std::string name, std::shared_ptr<engine::Texture> image, std::vector<cs::PaverTile> tiles)
      : Node2D(std::move(name)), _image(std::move(image)), _tiles(std::move(tiles)) {}
  std::string_view get_class() const override { return "PavingFloor"; }
  void _draw(engine::DrawList& list) override {
    for (const auto& t : _tiles) list.draw_texture_rect_region(_image, t.dest, t.src);
  }

 private:
  std::shared_ptr<engine::Texture> _image;
  std::vector<cs::PaverTile> _tiles;
};

// building_placement takes a list of blocks while a station has at most one, so a station without
// a block passes an empty list.
std::vector<std::array<float, 4>> blocks_of(const std::optional<cs::Block>& b) {
  return b ? std::vector<std::array<float, 4>>{*b} : std::vector<std::array<float, 4>>{};
}

// The region `src` of an image as its own texture (the sheet's cells).
std::shared_ptr<engine::Texture> region_of(const engine::Image& img, engine::Rect2 src) {
  // An empty or negative region yields no texture, and build_hall then places no image for that
  // hall.
  if (src.size.x <= 0 || src.size.y <= 0) return nullptr;
  engine::Image cut(int(src.size.x), int(src.size.y));
  cut.blit(img, int(src.position.x), int(src.position.y), int(src.size.x), int(src.size.y), 0, 0);
  return engine::Texture::create_from_image(std::move(cut), engine::TextureFilter::Nearest);
}

}  // namespace

void CraftStations::_enter_tree() {
  if (_loaded) return;
  // Entering the tree again must not build the stations or connect the signals a second time. The
  // flag is set before any work, so a file that fails to load is not retried either.
  _loaded = true;
  const auto text = engine::vfs::read(FILE);
  const auto doc = text ? engine::parse_json(*text) : std::nullopt;
  if (doc) {
    cs::Sections sections = cs::parse(*doc);
    if (sections.skipped)
      engine::log_warning(engine::format("[CraftStations] %d entradas incompletas ignoradas em %s", {sections.skipped, FILE}));
    for (const auto& s : sections.stations) build_station(s);
    // The sheet is loaded once for all the halls, and only if there are some. When it cannot be
    // loaded no hall is built, which also leaves out the posts and the paving.
    if (!sections.halls.empty())
      if (const auto sheet = ResImage::load_image(cs::HALL_SHEET))
        for (const auto& h : sections.halls) build_hall(h, *sheet);
    for (const auto& d : sections.open_halls) {
      auto hall = std::make_unique<OpenGuildHall>();
      // Data and host are set before add_child, so the hall already has them when it enters the
      // tree.
      hall->data = d;
      hall->host = places::host_of(this);
      add_child(std::move(hall));
    }
    // Interior definitions are only stored here, by floor; on_interior_entered makes their nodes
    // when the hero gets there.
    for (auto& [floor, list] : sections.interior_stations) _floor_stations[floor] = std::move(list);
    for (auto& [floor, list] : sections.interior_props) _floor_props[floor] = std::move(list);
  }
  // Connected even when the file gave nothing, because the level-up effect needs only the hero and
  // no station.
  if (auto* net = engine::services::get<NetworkClient>()) net->craft_message_received.connect(this, &CraftStations::on_craft_message);
  if (auto* relay = dynamic_cast<InteriorRelay*>(get_parent())) {
    relay->interior_entered.connect(this, &CraftStations::on_interior_entered);
    relay->interior_exited.connect(this, &CraftStations::on_interior_exited);
  }
  // Stations on interior floors count too: the prompt and the input must be ready before the hero
  // first goes inside, even if there is no bench outdoors.
  if (_stations.empty() && _floor_stations.empty()) return;
  _reach.create(50, false);
  set_process_unhandled_input(true);
}

void CraftStations::_exit_tree() { _reach.clear(); }

void CraftStations::build_station(const cs::Station& s) {
  auto tex = places::load_texture(std::string(cs::DIR) + s.sprite + ".png");
  if (!tex) return;  // the record goes with its image
  const places::BuildingPlacement at = places::building_placement(s.x, s.y, s.h, blocks_of(s.block));
  auto holder = places::building_holder(s.id, tex, at);
  // The bias is kept both on the holder and in the record; station_fx adds the record's copy to
  // the holder's position to find the bottom of the image.
  holder->set_meta("sort_bias", at.bias);
  engine::Node2D* placed = places::place_holder(this, places::host_of(this), std::move(holder));
  _stations.push_back({s, placed, at.bias, cs::use_point(s), cs::top_anchor(s), ""});
  _tops.push_back(_stations.back().top);
}

void CraftStations::build_hall(const cs::Hall& h, const engine::Image& sheet) {
  PlaceHost* host = places::host_of(this);
  // An open hall gets no image here, but its post and its paving are still built below.
  if (!h.open) {
    // The record counts in cells of 16 px: a src of 2, 0, 5, 6 cuts 80 by 96 px starting at x 32.
    const engine::Rect2 src(float(h.src[0]) * 16, float(h.src[1]) * 16, float(h.src[2]) * 16, float(h.src[3]) * 16);
    if (auto tex = region_of(sheet, src))
      places::place_holder(this, host, places::building_holder(h.id, tex, places::building_placement(h.x, h.y, h.h, h.blocks)));
  }
  if (h.post)
    if (auto post = places::load_texture(std::string(cs::DIR) + cs::POST_IMAGE)) {
      // The post is two tiles high and starts one row above its own tile, so that its lower half
      // stands on it: a post at row 7 covers rows 6 and 7.
      const auto at = places::building_placement((*h.post)[0], (*h.post)[1] - 1, 2, {{0.25f, 1.4f, 0.5f, 0.5f}});
      places::place_holder(this, host, places::building_holder(h.id + "_post", post, at));
    }
  // The village name becomes part of the image's path, so it must be a plain file stem. A hall
  // without floor runs, or with floor_ground set, gets no paving node.
  if (h.floor.empty() || h.floor_ground || !places::plain_name(h.village)) return;
  auto pavers = places::load_texture(std::string(cs::DIR) + "pavers_" + h.village + ".png");
  if (!pavers) return;
  auto* floor = add_child<PavingFloor>(h.id + "_floor", pavers, cs::paving(h.floor));
  floor->set_z_index(cs::FLOOR_Z);
  floor->set_texture_filter(engine::TextureFilter::Nearest);
  floor->add_to_group(places::EXTERIOR_GROUP);
}

// Drops the current floor's nodes together with the lists that describe them, since the records
// and the animated strips refer to those nodes. The definitions in _floor_stations and
// _floor_props stay, so the same floor can be built again. With no floor loaded it does nothing.
void CraftStations::free_floor() {
  for (auto& n : _floor_nodes)
    if (n) n->queue_free();
  _floor_nodes.clear();
  _interior.clear();
  _interior_tops.clear();
  _animated.clear();
}

void CraftStations::on_interior_entered(const std::string& interior, const std::string& floor, const std::string&) {
  // The previous floor is dropped first, so going from one floor straight to another needs no exit
  // in between and leaves no doubled benches.
  free_floor();
  auto defs = _floor_stations.find(floor);
  if (defs == _floor_stations.end()) return;  // nor its props
  // The nodes go under the relay's interiors node when there is one, else under this node.
  engine::Node* host = this;
  if (auto* relay = dynamic_cast<InteriorRelay*>(get_parent()); relay && relay->interiors_node()) host = relay->interiors_node();
  const Vector2 origin = cs::INTERIOR_ORIGIN;
  // Hands the node over to the host, which owns it from then on, and remembers it for free_floor.
  // The raw pointer is returned for the record's holder.
  auto keep = [&](std::unique_ptr<engine::Node2D> n) {
    engine::Node2D* raw = host->add_child(std::move(n));
    _floor_nodes.emplace_back(raw);
    return raw;
  };
  if (auto props = _floor_props.find(floor); props != _floor_props.end())
    for (const auto& p : props->second) {
      auto tex = places::load_texture(std::string(cs::DIR) + p.atlas + ".png");
      if (!tex) continue;
      auto node = std::make_unique<engine::Node2D>(p.id);
      // The node sits at the prop's foot, not its top: a prop at y 3 and 2 tiles high is placed
      // 160 px below the origin.
      node->set_position(origin + Vector2{p.x * 32.0f, (p.y + p.h) * 32.0f});
      auto* sprite = node->add_child<engine::Sprite2D>();
      sprite->set_texture(tex);
      sprite->set_region_enabled(true);
      sprite->set_region_rect(p.src);
      sprite->set_centered(false);
      // The offset is in image pixels, before the scale of 2: a prop 2 tiles high is moved up by
      // 32, which shows as 64 px, its whole height.
      sprite->set_offset({0.0f, -p.h * 16.0f});
      sprite->set_scale({2, 2});
      sprite->set_texture_filter(engine::TextureFilter::Nearest);
      if (p.floor) node->set_z_index(cs::INTERIOR_FLOOR_Z);
      keep(std::move(node));
    }
  for (const auto& s : defs->second) {
    // Unlike outdoors, the record is kept without an image: a bench with no sprite, or whose
    // texture does not load, can still be prompted and used, with an empty holder and a bias of 0.
    Record rec{s, nullptr, 0, cs::use_point(s, origin), cs::top_anchor(s, origin), interior};
    if (!s.sprite.empty())
      if (auto tex = places::load_texture(std::string(cs::DIR) + s.sprite + ".png")) {
        const auto at = places::building_placement(s.x, s.y, s.h, blocks_of(s.block));
        auto holder = std::make_unique<engine::Node2D>(s.id);
        holder->set_meta("sort_bias", at.bias);
        holder->set_position(origin + at.holder);
        auto* sprite = holder->add_child<engine::Sprite2D>();
        sprite->set_texture(tex);
        sprite->set_centered(false);
        sprite->set_offset(at.sprite_offset);
        sprite->set_scale({2, 2});
        sprite->set_texture_filter(engine::TextureFilter::Nearest);
        // Only strips of two or more frames join _animated. A record without the field has 0
        // frames, and _process takes a remainder by this number.
        if (s.frames > 1) {
          sprite->set_hframes(s.frames);
          _animated.push_back({sprite, s.frames});
        }
        rec.holder = keep(std::move(holder));
        rec.bias = at.bias;
      }
    // The sign does not depend on the bench's image. The craft goes into the file path, hence the
    // plain name test.
    if (s.sign && places::plain_name(s.craft))
      if (auto tex = places::load_texture(std::string(cs::SIGN_DIR) + "craft_" + s.craft + ".png")) {
        auto sign = std::make_unique<engine::Node2D>("Sign_" + s.id);
        // The sign's node stands at the middle of its tile's lower edge: tile 3, 2 gives 112, 96
        // from the origin.
        sign->set_position(origin + Vector2{((*s.sign)[0] + 0.5f) * 32.0f, ((*s.sign)[1] + 1.0f) * 32.0f});
        auto* sprite = sign->add_child<engine::Sprite2D>();
        sprite->set_texture(tex);
        sprite->set_centered(false);
        sprite->set_offset({-14, -38});
        sprite->set_scale({1.2f, 1.2f});
        sprite->set_texture_filter(engine::TextureFilter::Nearest);
        keep(std::move(sign));
      }
    _interior.push_back(std::move(rec));
    _interior_tops.push_back(_interior.back().top);
  }
}

void CraftStations::on_interior_exited(const std::string&) { free_floor(); }

// Finds the hero on first need and again whenever the reference is empty; the result is null while
// the host has no player. The const methods active and in_reach only read _player, so a caller
// that needs the hero has to come through here first.
engine::Node2D* CraftStations::hero() {
  if (!_player)
    if (auto* host = places::host_of(this)) _player = host->get_player();
  return _player.get();
}

// Without a hero the outdoor list is the answer, but in_reach returns null before it matters.
const std::vector<CraftStations::Record>& CraftStations::active() const {
  return _player && places::inside_interior(_player->get_global_position()) ? _interior : _stations;
}

// Compares addresses, not contents, so the tops come from the same choice as the records.
const std::vector<Vector2>& CraftStations::active_tops() const { return &active() == &_interior ? _interior_tops : _tops; }

// Picks the nearest active station strictly closer than USE_RANGE; at equal distance the earlier
// record stays. The pointer leads into _stations or _interior and is valid only until that list
// changes, so use it at once and do not keep it across a change of floor.
const CraftStations::Record* CraftStations::in_reach() const {
  if (!_player) return nullptr;
  const auto& set = active();
  const Vector2 at = _player->get_global_position();
  const Record* best = nullptr;
  float best_d = cs::USE_RANGE;
  for (const auto& r : set) {
    const float d = r.use.distance_to(at);
    if (d < best_d) {
      best_d = d;
      best = &r;
    }
  }
  return best;
}

const engine::Control* CraftStations::prompt() const { return _reach.label(); }

void CraftStations::_process(double) {
  // Done before the prompt's checks, so the strips are still advanced on a frame where those
  // return early.
  if (!_animated.empty()) {
    // One shared clock keeps every strip in step.
    const auto frame = static_cast<int64_t>(double(engine::clock().ticks_msec()) / cs::FRAME_MS);
    // The shared count wraps by each strip's own length: count 13 shows frame 1 of a strip of 4
    // and frame 3 of a strip of 5.
    for (auto& a : _animated)
      if (a.sprite) a.sprite->set_frame(int(frame % a.frames));
  }
  if (!_reach.label()) return;
  if (!is_visible_in_tree()) {
    _reach.clear();
    return;
  }
  hero();
  const Record* r = in_reach();
  if (r)
    _reach.update(r->def.name, r->top);
  else
    _reach.update("", {});
}

void CraftStations::_unhandled_input(engine::InputEvent& event) {
  const auto press = _reach.press_of(event, active_tops());
  if (press == places::ReachPrompt::Press::None) return;
  // The craft that opens is that of the station nearest the hero at the moment of the press,
  // whatever the last prompt said.
  const Record* r = in_reach();
  if (!r) {
    _reach.too_far(event, press);
    return;
  }
  if (auto* hud = engine::services::get<HUDManager>()) hud->craft_station_requested.emit(r->def.craft);
  event.accept();
}

void CraftStations::on_craft_message(const std::string& type, const engine::Dict& data) {
  const auto e = cs::interpret(type, data);
  if (!e) return;
  // The two effects are independent: a finished craft that also gains a level plays both, and an
  // event with neither flag plays nothing.
  if (e->station_fx) station_fx(e->craft);
  if (e->level_up) level_up_fx(e->craft, e->level);
}

void CraftStations::station_fx(const std::string& craft) {
  engine::Node2D* me = hero();
  if (!me) return;
  const Vector2 at = me->get_global_position();
  std::optional<Vector2> base;
  float best = cs::FX_RANGE;
  // Both lists are searched, without the choice active makes, so distance alone decides: the
  // nearest station of this craft within FX_RANGE is used, and with none there is no effect.
  for (const auto* set : {&_stations, &_interior})
    for (const auto& r : *set) {
      if (r.def.craft != craft) continue;
      // The image's bottom, or below the anchor for a station without one.
      const Vector2 b = r.holder ? r.holder->get_global_position() + Vector2{0, r.bias} : r.top + Vector2{0, 102};
      const float d = b.distance_to(at);
      if (d < best) {
        best = d;
        base = b;
      }
    }
  if (!base) return;
  const Vector2 pos = *base - Vector2{0, 56};
  const std::string name = "station_fx_" + craft;
  // Name and position are captured by value because the repeats run after this method has
  // returned. The effects service is looked up at each play, since it may be absent by then.
  auto play = [name, pos] {
    if (auto* fx = engine::services::get<EffectSprites>()) fx->play_sprite_at(name, pos, 1.0f, engine::Color(1, 1, 1), 4, false);
  };
  play();
  // With the immediate play this makes four, at 0, 0.5, 1 and 1.5 seconds, all at the spot found
  // now even if the hero walks away.
  for (double t : {0.5, 1.0, 1.5}) engine::wait_seconds(this, t, play);
}

void CraftStations::level_up_fx(const std::string& craft, int level) {
  engine::Node2D* me = hero();
  if (!me) return;
  const Vector2 at = me->get_global_position();
  if (auto* fx = engine::services::get<EffectSprites>())
    fx->play_sprite_at("craft_levelup", at, 0.9f, cs::level_up_tint(craft), 3, true);
  const std::string text = cs::level_up_text(craft, level);
  const engine::Color color = cs::level_up_color(craft);
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify("★ " + text, color, true);
  auto* label = add_child<engine::Label>("CraftLevelUp");
  label->set_text(text);
  label->add_theme_font_size_override("font_size", 14);
  label->add_theme_color_override("font_color", color);
  label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  label->add_theme_constant_override("outline_size", 5);
  label->set_mouse_filter(engine::MouseFilter::Ignore);
  label->set_z_index(60);
  // Measured only after the text, font size and outline are set, as the size depends on them; the
  // width is needed to centre the label.
  const Vector2 size = label->get_minimum_size();
  label->set_size(size);
  // Over the hero wherever the stations stand (a preview moves them).
  const Vector2 start = to_local(Vector2{at.x - size.x / 2.0f, at.y - 88.0f});
  label->set_position(start);
  // The tween's callbacks hold this reference and test it, because the label could be freed before
  // they run.
  engine::Ref<engine::Label> ref(label);
  auto tw = label->create_tween();
  // Only y is animated; x is read back at each step, so the label keeps its column while it rises
  // 34 px.
  tw->tween_value<float>([ref](const float& y) { if (ref) ref->set_position({ref->get_position().x, y}); }, start.y,
                         start.y - 34.0f, 1.6)
      .set_trans(engine::Trans::QUAD)
      .set_ease(engine::Ease::OUT);
  // The fade runs beside the rise and ends with it: a delay of 1.1 plus 0.5 seconds makes the same
  // 1.6. The callback after it then removes a label that is already invisible.
  tw->parallel()->tween_value<float>([ref](const float& a) { if (ref) ref->set_modulate(engine::Color(1, 1, 1, a)); }, 1.0f,
                                     0.0f, 0.5)
      .set_delay(1.1);
  tw->tween_callback([ref] {
    if (ref) ref->queue_free();
  });
}

}  // namespace client
