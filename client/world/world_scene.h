#pragma once
// The in-game scene "World" ("scenes/world/world"): its scene gives the hero
// ("Player"), the desktop HUD layer ("HUD") and the streaming loader
// ("WorldLoader"); on entering the tree it builds the rest in a fixed order
// (the phone HUD swap, the touch controls, the presenters' events, the touch
// layout or the mobile HUD, the hub's seeding, the welcome, the presence,
// the windows, managers and overlays with their connections, the replay of
// what the session hub cached, the stats) and joins windows, managers and
// global services to each other. Rules and texts: world_scene_model.h; the
// parts other folders build: world_social.h.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/ui/shared/presenters/world_views.h"
#include "client/game/skill_data_client.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/desktop/hud_neighbours.h"
#include "client/faces/skill_slot_user.h"
#include "client/faces/window_host.h"
#include "client/player/player.h"
#include "client/world/actors/monster_manager.h"
#include "client/faces/chat_face.h"
#include "client/faces/combat_relevance_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/invite_face.h"
#include "client/faces/party_face.h"
#include "client/faces/player_menu_face.h"
#include "client/world/world_combat.h"
#include "client/world/world_scene_model.h"
#include "client/world/world_social.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/math.h"
#include "engine/render/node_2d.h"

namespace engine {
class Control;
class SceneRegistry;
}  // namespace engine

namespace client {

class HudExtras;
class PotionSlots;
class QuickUseBar;
class RemotePlayerManager;
class RemotePlayerEntity;
class TouchControls;
class WorldLoader;

class WorldScene : public engine::Node2D, public WorldHudView, public SkillSlotUser, public WorldCombatHost,
                   public ServerSkillsView, public WindowHost {
 public:
  static constexpr const char* SCENE = "scenes/world/world";
  static constexpr const char* NODE_NAME = "World";
  static constexpr engine::Vector2 TARGET_FRAME_AT{352, 12};
  static constexpr engine::Vector2 LOOT_FEED_SIZE{280, 0};
  static constexpr double OWN_PLATE_AFTER_S = 1.5;
  static constexpr int EMPTY_BAR_SLOTS = 6;

  WorldScene();
  ~WorldScene() override;
  std::string_view get_class() const override { return "WorldScene"; }

  // ---- what the HUD extras read
  // A part the scene made, by its catalogue row's id, or null.
  engine::Node* window(std::string_view id) const override;
  // The face F of that part, as its factory served it; null when the part
  // is gone or does not serve F.
  template <class F>
  F* face(std::string_view id) const {
    const Part* part = _part(id);
    return part && part->node.get() ? part->faces.face<F>() : nullptr;
  }
  HUD* hud_layer() const override { return _hud.get(); }
  std::vector<std::string> server_skill_ids() const override;
  void set_server_skill_slot(size_t index, int slot) override;
  AbilityData server_skill_entry(size_t index) const override;
  engine::Node* monster_manager_node() const override { return _monster_manager.get(); }
  engine::Node* player_node() const override { return _player.get(); }

  // ---- skills and targets
  void use_skill_slot(int position) override;
  void _on_skill_list_received(const engine::Dict& list);
  // One slot-to-record table: the combat's, read by the bar and the keys.
  const std::vector<SkillDataClient>& server_skills() const override;
  // The HUD extras' window layer once it is placed under the scene.
  engine::Node* window_parent() const override;

  // ---- what the combat reaches
  Player* hero() const override { return _player.get(); }
  MonsterManager* monster_manager() const override { return _monster_manager.get(); }
  WorldLoader* world_loader() const { return _loader.get(); }
  RemotePlayerManager* remote_player_manager() const override;
  HUD* hud() const override { return _hud.get(); }
  void select_monster(const MonsterEntity& monster) override;
  void select_entity(const std::string& id, const std::string& name, int level, const std::string& kind) override;
  void clear_hud_target() override;
  void update_target_hp(const std::string& id, int hp, int max_hp) override;
  CombatPanel* character_panel() const override;
  CombatPanel* skill_tree_panel() const override;
  CombatFriendsPanel* friends_panel() const override;
  CombatPanel* guild_window() const override;
  CombatStashWindow* stash_window() const override;
  CombatBindTownWindow* bind_town_window() const override;
  void use_statue(const std::string& village) override { _on_statue_interacted(village); }
  std::vector<engine::Node2D*> statues() const override;
  ChatFace* chat_window_view() const;
  ChatFace* chat_window() const override { return chat_window_view(); }
  PlayerMenuFace* player_context_menu() const override;
  PartyFace* party_manager() const override;
  GuildFace* guild_manager() const override;
  // The installed rules (a stand-in until they exist); none, no combat log.
  CombatRelevanceFace* combat_relevance() const override;
  std::unique_ptr<engine::Node> make_level_up_effect() const override;
  WorldCombat* combat() const { return _combat.get(); }

  // ---- the parts
  Player* player() const { return _player.get(); }
  engine::Node* party_node() const { return window(window_id::PARTY_MANAGER); }
  engine::Node* guild_node() const { return window(window_id::GUILD_MANAGER); }
  InviteFace* invite_centre() const { return face<InviteFace>(window_id::INVITES); }
  engine::Node* invites() const { return window(window_id::INVITES); }
  engine::Control* chat_control() const;
  engine::Node* player_menu_node() const { return window(window_id::PLAYER_MENU); }
  engine::Vector2 chat_user_size() const { return _chat_user_size; }
  bool chat_phone_collapsed() const { return _chat_phone_collapsed; }
  // Each step of the start-up as it ran ("swap_hud", "touch_controls", ...,
  // the parts by their rows' steps), for the order's test.
  const std::vector<std::string>& startup_log() const { return _startup_log; }

  // ---- operations
  void _add_ui(std::unique_ptr<engine::Node> node);
  bool _swap_hud_scene();
  void _layout_corners();
  void _on_statue_interacted(const std::string& village_id);

  void _enter_tree() override;
  void _exit_tree() override;
  void _ready() override;

 private:
  const std::vector<SkillDataClient> _no_skills;
  void _start_up();
  void _seed_hub();
  void _setup_extra_ui();
  void _set_stats();
  void _connect_presenters();
  void _connect_hub_and_session();
  void _replay_caches();
  // A catalogue row's part, made where its row puts it and remembered by id;
  // null when nothing builds it.
  engine::Node* _make(const WindowRow& row);
  bool _made_here(const WindowRow& row) const;
  // The scene's own nodes and connections that follow a row in the start-up.
  void _after_row(std::string_view id);
  void _add_hud_extras();
  void _wire_subclass_chooser();
  void _add_loot_feed();
  void _add_place_helpers();
  void _add_hud_skin();
  void _add_xp_bar();
  void _wire_chat();
  void _wire_corner();
  void _wire_staff_console();
  void _wire_mail();
  void _wire_plates();
  void _wire_invite_cards();
  void _add_monsters_and_players();
  void _add_world_overlays();
  void _add_potions_quick_use();
  void _wire_player_menu();
  void _wire_trade();
  void _wire_stash();
  void _wire_statues();
  void _add_target_frame();
  void _wire_inspect();
  void _wire_skills();
  void _relayout_deferred();
  void _notice(const WorldNotice& n);
  void _add_card(const InviteCard& card);
  void _clear_target();
  void _update_local_plate();
  // Installs as services the faces other folders reach of the part just
  // placed (WorldWindows in world_scene_parts.cpp).
  void _install_shared(std::string_view id);
  template <class F>
  void _share(std::string_view id);

  engine::Ref<WorldCombat> _combat;
  engine::Ref<HUD> _hud;
  // What the corner layout moves, kept where the scene makes them.
  engine::Ref<TouchControls> _touch;
  engine::Ref<HudExtras> _extras;
  engine::Ref<PotionSlots> _potions;
  engine::Ref<QuickUseBar> _quick_use;
  engine::Ref<Player> _player;
  engine::Ref<WorldLoader> _loader;
  engine::Ref<MonsterManager> _monster_manager;
  engine::Ref<RemotePlayerManager> _remote_player_manager;
  engine::Ref<engine::Control> _loot_manager, _target_frame;
  // The parts made from the catalogue, by row id, in start-up order, with
  // the faces each serves (the node itself stays with its parent).
  struct Part {
    std::string_view id;
    engine::Ref<engine::Node> node;
    WindowPart faces;
  };
  const Part* _part(std::string_view id) const;
  std::vector<Part> _parts;
  engine::Vector2 _chat_user_size;
  bool _chat_phone_collapsed = false;
  bool _relayout_queued = false;
  HeroSeed _seeded;
  std::vector<std::string> _startup_log;
  bool _built = false;
};

void register_world_scene(engine::SceneRegistry& registry);

}  // namespace client
