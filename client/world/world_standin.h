#pragma once
// The in-game scene's place holder ("scenes/world/world") until the world
// exists: a scene named "World" with a "Player" where the chosen hero
// stands, and an empty map that is built at once and holds no NPCs, so
// entering the world runs the loading overlay to its end; and the connection
// views (quality indicator, connection-lost panel) as in the world scene.
// Its HUD layer also holds the potion slots, the quick-use bar and the loot feed.
#include <string>
#include <vector>

#include "client/game/skill_data_client.h"
#include "client/hud/hud_layer.h"
#include "client/hud/hud_neighbours.h"
#include "client/hud/outdoor_npcs_view.h"
#include "client/hud/skill_slot_user.h"
#include "client/hud/world_loader_view.h"
#include "client/player/player.h"
#include "client/world/monster_manager.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class SceneRegistry;
}

namespace client {

// It carries the desktop HUD: its HUD layer, then, in the order the world
// builds its interface, the extras, the target extras, the top-band placement and the
// experience bar (not with the new mobile HUD), the vignette, and the
// target frame at (352, 12), hidden; the gathering, drop and skill-warning
// layers. It holds no windows of its own yet.
// Its player's health follows the HUD hub; its monster manager feeds the
// target frame; Esc, once no window took it, drops the monster target.
class WorldStandin : public engine::Node2D, public WorldHudView, public SkillSlotUser {
 public:
  static constexpr const char* SCENE = "scenes/world/world";
  static constexpr engine::Vector2 TARGET_FRAME_AT{352, 12};
  static constexpr engine::Vector2 LOOT_FEED_AT{940, 80};
  WorldStandin();
  std::string_view get_class() const override { return "WorldStandin"; }

  engine::Node* window_member(std::string_view) const override { return nullptr; }
  HUD* hud_layer() const override;
  std::vector<std::string> server_skill_ids() const override;
  void set_server_skill_slot(size_t index, int slot) override;
  AbilityData server_skill_entry(size_t index) const override;
  const std::vector<SkillDataClient>& server_skills() const { return _server_skills; }

  // The first listed skill on that bar position, on the monster target
  // (never a summoned one); a support skill without a target goes to the
  // nearest ally within 500 px of the hero.
  void use_skill_slot(int position) override;
  // Heals and buffs: category "heal" or "buff", type "buff", or target
  // "self" with a base heal (compared lower-cased).
  static bool support_skill(const SkillDataClient& record);

  // A skill list: the records in list order, the bar filled by their slots.
  void _on_skill_list_received(const engine::Dict& list);

  engine::Node* monster_manager_node() const override;
  engine::Node* player_node() const override;

  Player* player() const { return _player.get(); }
  MonsterManager* monster_manager() const { return _monster_manager.get(); }

  void _enter_tree() override;
  void _input(engine::InputEvent& event) override;
  // Number keys 1 to 8 use their bar position (key codes, not the actions),
  // except on a repeat or while the player types.
  void _unhandled_key_input(engine::InputEvent& event) override;
  // The world has started: the presence shows it.
  void _ready() override;

 private:
  void _build_interface();
  void _feed_targets();
  std::vector<SkillDataClient> _server_skills;
  engine::Ref<HUD> _hud;
  engine::Ref<Player> _player;
  engine::Ref<MonsterManager> _monster_manager;
  bool _built = false;
};

// Nothing to stream: the view is always complete.
class EmptyWorldLoader : public engine::Node, public WorldLoaderView {
 public:
  EmptyWorldLoader();
  double view_progress(engine::Vector2) const override { return 1.0; }
  bool map_data_missing() const override { return false; }
  int chunk_expected() const override { return 0; }
  int chunk_missing() const override { return 0; }
  void notify_teleport(engine::Vector2) override {}
};

void register_world_standin(engine::SceneRegistry& registry);

}  // namespace client
