#include "client/app/startup_neighbours.h"

#include <memory>
#include <string>

#include "client/app/app_audio.h"
#include "client/app/app_craft_screens.h"
#include "client/app/app_effect_sprites.h"
#include "client/app/app_elemental.h"
#include "client/app/app_entry_neighbours.h"
#include "client/app/app_environment.h"
#include "client/app/app_gather_neighbours.h"
#include "client/app/app_guild.h"
#include "client/app/app_hud_neighbours.h"
#include "client/app/app_map_offset.h"
#include "client/app/app_npc_services.h"
#include "client/app/app_social_views.h"
#include "client/app/app_touch_actions.h"
#include "client/app/app_touch_aiming.h"
#include "client/app/app_world_data.h"
#include "client/app/app_world_presence.h"
#include "client/app/app_world_social.h"
#include "client/app/session_item_source.h"
#include "client/app/startup.h"
#include "client/combat/combat_recipes.h"
#include "client/combat/impact/combat_recipes_fx.h"
#include "client/combat/skill_feedback.h"
#include "client/faces/skill_feedback_face.h"
#include "client/faces/staff_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/hud/world/floating_combat_text.h"
#include "client/mail/mail_manager.h"
#include "client/net/network_client.h"
#include "client/player/speech_bubble.h"
#include "client/quest/quest_client.h"
#include "client/session/auth_manager.h"
#include "client/social/admin_client.h"
#include "client/social/combat_relevance.h"
#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui/router/ui_router.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/update/updater.h"
#include "client/vfx/layers/all_layers.h"
#include "client/vfx/silhouette_aura.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/map/minimap.h"
#include "client/windows/notices/register_notices.h"
#include "client/windows/skills/register_skills.h"
#include "client/world/world_combat.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

void install_neighbours(engine::SceneTree& tree) {
  namespace services = engine::services;
  services::install<WorldPresence>(services::add(tree, std::make_unique<AppWorldPresence>()));
  // The hero list's world preload reads the world's files on the pool.
  if (!services::has<WorldPreload::DataSource>())
    services::install<WorldPreload::DataSource>(&tree.state<AppWorldData>());
  {
    auto* gather = services::add(tree, std::make_unique<AppGatherNeighbours>());
    services::install<RiftPresence>(gather);
    services::install<TalkDialogPresence>(gather);
  }
  // The effect engine's drawings, and its sheets for the world's gathering nodes and stations.
  vfx_layers::register_all();
  if (!services::has<EffectSprites>())
    services::install<EffectSprites>(services::add(tree, std::make_unique<AppEffectSprites>()));
  // The touch controls' buttons go to the router's shared actions.
  services::install<TouchActions>(services::add(tree, std::make_unique<AppTouchActions>()));
  // The combat-feedback hub: the skill road for the world's combat and the
  // touch controls' aiming, the hero's target and predicted casts.
  if (!services::has<SkillFeedbackFace>()) {
    auto* feedback = services::add(tree, std::make_unique<SkillFeedback>());
    services::install<SkillFeedbackFace>(feedback);
    services::install<SkillFeedbackView>(feedback);
    // The session hub's attack request shows the basic attack's small effect.
    if (auto* auth = services::get<AuthManager>())
      auth->neighbours.play_basic = [hub = engine::Ref<SkillFeedback>(feedback)](const std::string& monster_id) {
        if (SkillFeedback* fb = hub.get()) fb->play_basic(monster_id);
      };
  }
  // The hooks listen to the services made above, the combat-feedback hub's
  // sound events among them.
  add_audio_hooks();
  // Day and night and the weather, which the hub places beside the loader.
  register_environment(tree);
  // The effect recipes: hit reactions, level-up, passive mark, pets, warm-up.
  if (!services::has<CombatRecipes>()) services::install<CombatRecipes>(&tree.state<CombatRecipesFx>());
  // The silhouette auras of the character builder and the monsters' elementals.
  if (!services::has<SilhouetteAura>()) services::install<SilhouetteAura>(&tree.state<SilhouetteAuraFx>());
  if (!services::has<ElementalSpawner>()) services::install<ElementalSpawner>(&tree.state<AppElementalSpawner>());
  // The bubbles' emoji table.
  services::install<TouchAiming>(services::add(tree, std::make_unique<AppTouchAiming>()));
  if (!services::has<ChatEmojiTable>()) services::install<ChatEmojiTable>(&tree.state<AppEmojiTable>());
  // The plates' and the badge's emblems.
  if (!services::has<GuildEmblems>()) services::install<GuildEmblems>(&tree.state<AppGuildEmblems>());
  // The world's combat reaches the session hub and the network client through this.
  if (!services::has<CombatSession>()) services::install<CombatSession>(&tree.state<SessionCombatLink>());
  services::install<MapOffset>(services::add(tree, std::make_unique<AppMapOffset>()));
  // The window catalogue's factories: each family's own, then stand-ins for
  // the rows no family builds yet.
  register_windows(tree.state<WindowCatalogue>());
  // The server's notices show from the first screen on, across scene changes.
  add_global_notices(tree);
  services::install<CraftMobileScreens>(&tree.state<AppCraftScreens>());
  // The HUD's minimap panel draws the live minimap.
  tree.state<MinimapFactory>().make = [] { return std::make_unique<Minimap>(); };
  // The quests presenter, the mobile screens and the HUD read the quest client.
  if (!services::has<QuestFace>())
    if (auto* quests = services::get<QuestClient>()) services::install<QuestFace>(quests);
  // The in-world HUD's neighbours.
  if (!services::has<MailFace>())
    services::install<MailFace>(services::add(tree, std::make_unique<AppMail>(services::get<MailManager>())));
  // The world scene's neighbours: the router's actions, the staff client and
  // the combat log's rules.
  services::install<WorldActions>(services::add(tree, std::make_unique<AppWorldActions>()));
  services::install<NpcServicesFace>(services::add(tree, std::make_unique<AppNpcServices>()));
  if (auto* admin = services::get<AdminClient>()) {
    services::install<StaffFace>(admin);
    // Staff learn their commands as the hero enters, so "/gm" works before
    // any chat input asks for them.
    if (auto* net = services::get<NetworkClient>())
      net->character_selected.connect(admin, [admin](const bool& ok, const engine::Dict&) {
        if (ok) admin->ensure_help();
      });
  }
  // The combat log's rules: state of the tree, like the item source below.
  if (!services::has<CombatRelevanceFace>())
    services::install<CombatRelevanceFace>(&tree.state<CombatRelevanceRules>());
  // What the item records read of the session hub.
  // State of the tree, not a node: it outlives the hub and ends with the tree.
  services::install<ItemSession>(&tree.state<SessionItemSource>());
  // The HUD's skill widgets draw through the skill windows' icons and frames.
  serve_skill_icons(tree);
  if (auto* scale = services::get<UIScaleManager>()) serve_scaling(*scale);
  if (auto* router = services::get<UIRouter>()) serve_ui_router(*router);
  // The entry screens' neighbours: the router's swap, stand-ins for the rest.
  if (!services::has<EntryNeighbours>())
    services::install<EntryNeighbours>(services::add(tree, std::make_unique<AppEntryNeighbours>()));
  // The network client's neighbours: the updater's fields and messages, the
  // HUD hub's notices (it reads the frame budget itself).
  if (auto* updater = services::get<update::Updater>()) services::install<NetUpdates>(updater);
  // The hub's floating numbers go to the floating combat text.
  if (auto* hud = services::get<HUDManager>()) {
    services::install<SessionHud>(hud);
    services::install<NetNotices>(hud);
    services::install<FloatingTextSink>(&FloatingCombatText::sink());
  }
  // Under the new touch HUD the world's names and plates take its style and
  // its floating numbers draw the hub's hits; the desktop keeps its own.
  if (UIRouterLink::new_mobile_hud()) {
    auto* world_text = services::add(tree, std::make_unique<MobileWorldText>());
    services::install<MobileNameplateStyle>(world_text);
    services::install<MobileCombatText>(world_text);
  }
}


}  // namespace client
