// The world loader's props, caves, statues, gates and animations: read
// from each biome's records and placed as holders among the objects.
#include "client/faces/hero_face.h"
#include "client/hud/hud_manager.h"
#include "client/tokens/palette.h"
#include "client/world/ground/world_dressing_nodes.h"
#include "client/world/ground/world_loader.h"
#include "client/world/ground/world_loader_files.h"
#include "engine/core/format.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/render/animated_sprite_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sprite_frames.h"
#include "engine/render/texture.h"

namespace client {

// ---- props, caves and statues

void WorldLoader::_load_props() {
  // Caves and signs come from shared files, while props and waterfalls come from each biome's own
  // file. A prop becomes a holder with a sprite child, and its kind decides the groups and
  // metadata that the holder carries.
  _ensure_objects_root();
  if (auto d = world::read_object_file("caves.json", _prepared.get())) _caves = engine::get_array(*d, "caves");
  if (auto d = world::read_object_file("signs.json", _prepared.get())) _signs = engine::get_array(*d, "signs");
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/props.json";
    auto doc = world::read_object_file(path, _prepared.get());
    if (!doc) continue;
    for (const auto& w : engine::array_ref(*doc, "waterfalls")) _waterfalls.push_back(w);
    const auto sheets = world::sheet_table(*doc);
    int skipped = 0;
    for (const auto& r : engine::array_ref(*doc, "props")) {
      auto p = world::parse_prop(r);
      if (!p) {
        ++skipped;
        continue;
      }
      auto s = sheets.find(p->sheet);
      auto tex = s == sheets.end() ? nullptr : _sheet_texture(s->second);
      // A prop without a picture is passed over and not counted as malformed, as the record itself
      // was readable.
      if (!tex) continue;
      auto holder = std::make_unique<engine::Node2D>(p->node_name());
      holder->set_position(p->holder_position());
      auto* sprite = world::make_sprite(holder.get(), "Sprite", tex);
      sprite->set_region_enabled(true);
      sprite->set_region_rect(engine::Rect2(p->src_px[0], p->src_px[1], p->src_px[2], p->src_px[3]));
      // Lifting the picture by its own height puts its bottom left corner on the holder's
      // position, which is the point y sorting uses.
      sprite->set_offset({0, -p->src_px[3]});
      holder->set_meta("kind", engine::Dict(p->kind));
      if (p->kind == "shadow") {
        holder->set_z_index(world::TILE_Z + 5);
      } else if (p->kind == "cave_entrance") {
        holder->add_to_group("cave_entrances");
        holder->set_meta("cave_id", engine::Dict(p->id));
        holder->set_meta("level", engine::Dict(int64_t(p->level)));
        holder->set_meta("entrance", engine::Dict::array({(*p->entrance)[0], (*p->entrance)[1]}));
        _add_cave_trigger(p->id, p->level, *p->entrance);
        _count("caves");
      } else if (p->kind == "sign") {
        holder->add_to_group("signs");
        holder->set_meta("text", engine::Dict(p->text));
        holder->set_meta("sign_name", engine::Dict(p->name));
        _count("signs");
      } else if (p->kind == "statue") {
        holder->add_to_group("statues");
        holder->set_meta("village", engine::Dict(p->village));
        if (world::variant_village(p->village)) {
          const std::string vpath = engine::format("%sstatue_%s.png", {world::BIOME_PROPS_DIR, p->village});
          if (engine::vfs::exists(vpath))
            if (auto vt = _sheet_texture(vpath)) {
              // The village's own statue picture replaces the sheet region as a whole image, so
              // the region is switched off and the offset follows the new height.
              sprite->set_texture(vt);
              sprite->set_region_enabled(false);
              sprite->set_offset({0, -vt->size().y});
            }
        }
        _setup_statue_interaction(holder.get(), *p);
        // Taken while the local pointer still owns the node; the move into _add_holder below
        // empties that pointer.
        _statues.emplace_back(holder.get());
      }
      _add_holder(std::move(holder));
      _count("props");
    }
    world::warn_skipped(path, skipped);
  }
}

std::vector<engine::Node2D*> WorldLoader::statues() const {
  std::vector<engine::Node2D*> out;
  // Statues join the tree in a deferred call, so one that was just loaded is left out until it is
  // inside.
  for (const auto& s : _statues)
    if (engine::Node2D* n = s.get(); n && n->is_inside_tree()) out.push_back(n);
  return out;
}

// Prefers the player set on the loader; the local hero is the fallback and needs the tree.
engine::Node* WorldLoader::_find_player() const {
  if (engine::Node* p = get_player()) return p;
  return get_tree() ? local_hero() : nullptr;
}

bool WorldLoader::_is_player(engine::Node* n) const {
  return n && (n == get_player() || n->is_in_group("player"));
}

// The trigger hangs under the loader itself, not under the prop's holder. It is on no collision
// layer, so other bodies do not detect it, while its mask lets it detect them. The box reaches 16
// units around a centre that lies 16 units inside the tile's origin, so it covers 32 by 32 units
// from that origin.
void WorldLoader::_add_cave_trigger(const std::string& cave_id, int level, std::array<int, 2> tile) {
  auto* area = add_child<engine::Area2D>("CaveTrigger_" + cave_id);
  area->set_collision_layer(0);
  area->set_collision_mask(1 | 2);
  area->set_position({float(tile[0] * world::TILE_PX + 16), float(tile[1] * world::TILE_PX + 16)});
  area->add_rect(engine::Rect2(-16, -16, 32, 32));
  area->body_entered.connect(this, [this, cave_id, level](engine::Node* body) {
    if (_is_player(body)) cave_entered.emit(cave_id, level);
  });
}

// Builds the area that takes clicks and shows the hint when the player comes near. The box is 96
// by 110 around x 32 and half the picture's height upwards: for a height of 128 it runs from x -16
// to 80 and from y -119 to -9. A statue without a village reports "capital".
void WorldLoader::_setup_statue_interaction(engine::Node2D* holder, const world::PropRecord& rec) {
  auto* area = holder->add_child<engine::Area2D>("StatueInteractArea");
  area->set_collision_layer(1 | 2);
  area->set_collision_mask(1 | 2);
  area->set_input_pickable(true);
  const float h = rec.src_px[3];
  area->add_rect(engine::Rect2(32 - 48, -h / 2 - 55, 96, 110));
  const std::string village = rec.village.empty() ? "capital" : rec.village;
  engine::Node2D* const owner = holder;
  // The raw holder pointer can be captured because the area that sends the event is the holder's
  // own child.
  area->input_event.connect(this, [this, owner, village](engine::InputEvent* e, engine::Vector2) {
    _on_statue_click(owner, village, e);
  });
  area->body_entered.connect(this, [this](engine::Node* body) {
    if (!_is_player(body)) return;
    if (auto* hud = engine::services::get<HUDManager>()) hud->show_interaction("Estátua Sagrada", "Sintonizar Alma");
  });
  area->body_exited.connect(this, [this](engine::Node* body) {
    if (!_is_player(body)) return;
    if (auto* hud = engine::services::get<HUDManager>()) hud->hide_interaction();
  });
}

void WorldLoader::_on_statue_click(engine::Node2D* holder, const std::string& village, engine::InputEvent* e) {
  if (!e || !e->is_mouse_press(engine::MOUSE_LEFT)) return;
  auto* player = dynamic_cast<engine::Node2D*>(_find_player());
  if (!player) return;
  // A click at exactly 220 units still counts. The event is accepted just when the statue reacts;
  // from farther away the player gets a notice and the event stays open to others.
  if (player->get_global_position().distance_to(holder->get_global_position()) <= 220.0f) {
    statue_interacted.emit(village, holder);
    e->accept();
  } else if (auto* hud = engine::services::get<HUDManager>()) {
    hud->notify("Aproxime-se da estátua sagrada para interagir", Palette::TEXT_DIM);
  }
}

// ---- gates and animations

void WorldLoader::_load_gates() {
  if (auto d = world::read_object_file("gates.json", _prepared.get())) {
    _gates = engine::get_array(*d, "gates");
    tile_stats["gates"] = int64_t(_gates.size());
  }
  // The node gets the addresses of _gates and show_markers, not copies, so both must outlive it.
  // The list is filled before the node exists and the redraw is requested.
  _gates_node = engine::make_ref(add_child<world::GatesNode>(&_gates, &show_markers));
  _gates_node->queue_redraw();
}

// Instances of the same animation share one frame set. A failed sheet is remembered as null, so
// _load_anims skips its later instances without another try.
std::shared_ptr<engine::SpriteFrames> WorldLoader::_anim_sprite_frames(const std::string& id, const world::AnimDef& d) {
  auto it = _anim_frames.find(id);
  if (it != _anim_frames.end()) return it->second;
  std::shared_ptr<engine::SpriteFrames> frames;
  if (auto sheet = _sheet_texture(d.sheet)) {
    frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("a");
    frames->set_animation_speed("a", world::anim_fps(d));
    frames->set_animation_loop("a", d.loop);
    const auto durations = world::anim_durations(d);
    // Frames lie side by side in one row of the sheet: with a width of 16, frame 2 starts at x 32.
    // The durations list needs an entry for every frame, since it is indexed without a check.
    for (int i = 0; i < d.frames; ++i)
      frames->add_frame("a",
                        engine::Texture::create_region(sheet, engine::Rect2(float(i * d.w), 0, float(d.w), float(d.h))),
                        durations[size_t(i)]);
  }
  _anim_frames[id] = frames;
  return frames;
}

void WorldLoader::_load_anims() {
  _ensure_objects_root();
  const auto defs_doc = world::prepared_level_file(_prepared.get(), std::string(world::ANIM_DIR) + "anim_defs.json");
  if (!defs_doc.is_object()) return;
  // Definitions that cannot be parsed are left out, and instances naming them are then skipped
  // without counting as malformed.
  std::map<std::string, world::AnimDef> defs;
  for (const auto& [id, v] : engine::dict_ref(defs_doc, "defs").items())
    if (auto d = world::parse_anim_def(v)) defs[id] = *d;
  for (const auto& b : _biomes) {
    const std::string path = b.name + "/anim.json";
    auto doc = world::read_object_file(path, _prepared.get());
    if (!doc) continue;
    world::BaseLines lines;
    // The biome's object records supply base lines that can set an animation's depth; without them
    // the lines stay empty.
    if (!b.objects.empty())
      if (auto od = world::read_object_file(b.objects, _prepared.get())) lines = world::base_lines(*od);
    int skipped = 0;
    for (const auto& r : engine::array_ref(*doc, "instances")) {
      auto a = world::parse_anim_instance(r);
      if (!a) {
        ++skipped;
        continue;
      }
      auto d = defs.find(a->anim);
      if (d == defs.end()) continue;
      auto frames = _anim_sprite_frames(a->anim, d->second);
      if (!frames) continue;
      const float base = world::anim_base_line(*a, d->second, lines);
      auto sprite = std::make_unique<engine::AnimatedSprite2D>("Anim");
      sprite->set_sprite_frames(frames);
      sprite->set_animation("a");
      sprite->set_centered(false);
      // The holder stands on the base line, so y sorting uses that line, and the sprite is shifted
      // back to its real place. With a top at 100 and a base line at 140, the holder is at 140 and
      // the sprite at -40, all times the art scale, so the picture still starts at 100.
      sprite->set_position(engine::Vector2{0, a->pos_px[1] - base} * world::ART_SCALE);
      sprite->set_scale({world::ART_SCALE, world::ART_SCALE});
      sprite->set_flip_h(a->flip);
      sprite->set_texture_filter(engine::TextureFilter::Nearest);
      // Hidden until _update_anims finds the focus close enough, so distant animations do not run
      // from the start.
      sprite->set_visible(false);
      sprite->set_meta("door", engine::Dict(a->door));
      // Stored at twice the frame size for the distance checks in _update_anims: a 16 by 24 frame
      // gives 32 by 48.
      sprite->set_meta("size", engine::Dict::array({d->second.w * 2, d->second.h * 2}));
      std::string hname = "anim_" + a->anim;
      std::replace(hname.begin(), hname.end(), '#', '_');
      auto holder = std::make_unique<engine::Node2D>(hname);
      holder->set_position(engine::Vector2{a->pos_px[0], base} * world::ART_SCALE);
      auto* s = holder->add_child(std::move(sprite));
      if (a->door) {
        engine::AnimatedSprite2D* const door = s;
        // Back on its first frame and stopped, the door counts as idle again and _update_anims can
        // play it anew.
        s->animation_finished.connect(s, [door] {
          door->stop();
          door->set_frame(0);
        });
      }
      _anim_nodes.push_back(engine::make_ref(s));
      _add_holder(std::move(holder));
      _count("anims");
    }
    world::warn_skipped(path, skipped);
  }
}

// Runs just the animations near the focus. Those beyond ANIM_RADIUS are hidden and stopped, and
// the visibility test avoids stopping them again on every call. Nodes that are gone are skipped,
// but their entries stay in the list.
void WorldLoader::_update_anims() {
  const engine::Vector2 f = _focus_pos();
  for (auto& ref : _anim_nodes) {
    engine::AnimatedSprite2D* s = ref.get();
    if (!s) continue;
    const engine::Dict size = s->get_meta("size", engine::Dict::array({0, 0}));
    const engine::Vector2 sz{float(engine::as_float(size[0])), float(engine::as_float(size[1]))};
    const engine::Rect2 r(s->get_global_position(), sz);
    const float dist = world::anim_distance(f, r);
    if (dist > world::ANIM_RADIUS) {
      if (s->is_visible()) {
        s->set_visible(false);
        s->stop();
      }
      continue;
    }
    s->set_visible(true);
    const bool door = s->get_meta("door", engine::Dict(false)) == engine::Dict(true);
    if (door) {
      // An idle door starts from its first frame when the focus is within DOOR_RADIUS. A door in
      // motion is left to finish, and if the focus is still near afterwards it plays again.
      if (!s->is_playing() && world::door_distance(f, r) < world::DOOR_RADIUS) {
        s->set_frame(0);
        s->play("a");
      }
    } else if (!s->is_playing()) {
      // An animation that does not loop is started again here after it ends, for as long as it is
      // in range.
      s->play("a");
    }
  }
}

}  // namespace client
