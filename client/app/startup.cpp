#include "client/app/startup.h"

#include "client/hud/desktop/hud_neighbours.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/settings/register_settings.h"
#include "client/windows/bestiary/register_bestiary.h"
#include "client/windows/bind_town/register_bind_town.h"
#include "client/windows/notices/register_notices.h"
#include "client/windows/merchant/register_merchant.h"
#include "client/windows/gathering/register_gathering.h"
#include "client/windows/pets/register_pets.h"
#include "client/app/app_npc_services.h"
#include "client/windows/crafting/register_crafting.h"
#include "client/app/app_craft_screens.h"
#include "client/windows/skills/register_skills.h"
#include "client/windows/combat/register_combat.h"
#include "client/windows/character/register_character.h"
#include "client/social/register_social.h"
#include "client/windows/guild/register_guild_window.h"
#include "client/windows/mail/register_mail_window.h"
#include "client/windows/ranking/register_ranking_window.h"
#include "client/windows/party/register_party.h"
#include "client/windows/friends/register_friends.h"
#include "client/windows/invites/register_invites.h"
#include "client/windows/player/register_player.h"
#include "client/windows/trade/register_trade.h"
#include "client/session/auth_manager.h"
#include "client/entry/entry_scenes.h"
#include "client/ui/mobile/entry/register_mobile_entry.h"
#include "client/ui/mobile/screens/configuracoes/register_configuracoes_screens.h"
#include "client/ui/creation/creation_scenes.h"
#include "client/ui/mobile/screens/menu/register_menu_screens.h"
#include "client/ui/mobile/screens/missoes/register_missoes_screens.h"
#include "client/ui/mobile/screens/character/register_character_screens.h"
#include "client/ui/mobile/screens/craft/register_craft_pet_screens.h"
#include "client/ui/mobile/hud/register_mobile_hud.h"
#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/ui/mobile/screens/progress/register_progress_screens.h"
#include "client/ui/mobile/screens/guild/register_guild_screens.h"
#include "client/ui/mobile/screens/social/register_social_screens.h"
#include "client/ui/mobile/screens/npc/register_npc_screens.h"
#include "client/ui/mobile/screens/previews/register_screen_previews.h"
#include "client/hud/world/floating_combat_text.h"
#include "client/hud/hud_manager.h"
#include "client/hud/loading/loading_screen.h"
#include "client/hud/ui_scale_manager.h"
#include "client/input/input_actions.h"
#include "client/net/network_client.h"
#include "client/app/app_touch_actions.h"
#include "client/app/app_touch_aiming.h"
#include "client/app/app_world_data.h"
#include "client/combat/combat_recipes.h"
#include "client/combat/skill_feedback.h"
#include "client/app/app_social_views.h"
#include "client/social/combat_relevance.h"
#include "client/faces/skill_feedback_face.h"
#include "client/faces/staff_face.h"
#include "client/social/admin_client.h"
#include "client/player/speech_bubble.h"
#include "client/app/app_effect_sprites.h"
#include "client/app/app_elemental.h"
#include "client/combat/impact/combat_recipes_fx.h"
#include "client/vfx/silhouette_aura.h"
#include "client/vfx/layers/all_layers.h"
#include "client/app/app_world_presence.h"
#include "client/app/app_gather_neighbours.h"
#include "client/app/app_window_settings.h"
#include "client/discord/discord_presence.h"
#include "client/ui/update/update_screen.h"
#include "client/update/updater.h"
#include "client/app/session_item_source.h"
#include "client/util/frame_budget.h"
#include "client/session/game_session.h"
#include "client/util/settings_store.h"
#include "client/util/touch_mode.h"
#include "client/util/ui_size_target.h"
#include "client/app/app_entry_neighbours.h"
#include "client/app/app_guild.h"
#include "client/app/app_hud_neighbours.h"
#include "client/app/app_map_offset.h"
#include "client/hud/frames/target_feed.h"
#include "client/mail/mail_manager.h"
#include "client/quest/quest_client.h"
#include "client/windows/map/minimap.h"
#include "client/windows/rift/register_rift.h"
#include "client/windows/map/register_map.h"
#include "client/ui/router/ui_router.h"
#include "client/ui_kit/staff_tag.h"
#include "client/app/app_audio.h"
#include "client/app/app_environment.h"
#include "client/app/app_world_social.h"
#include "client/world/world_combat.h"
#include "client/world/world_scene.h"
#include "client/standins/standin_parts.h"
#include "client/windows/chat/register_chat.h"
#include "client/windows/staff/register_staff.h"
#include "engine/app/app.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

void start(engine::App& app) {
  connect_app_window(app);
  create_global_services(app.tree());
  connect_app_audio(app);
  // The loading overlay the session hub opens when a hero is chosen.
  engine::services::install<SessionLoading>(engine::services::add(app.tree(), std::make_unique<LoadingOverlayLink>()));
  register_entry_scenes(engine::SceneRegistry::global());
  register_craft_pet_screens(engine::SceneRegistry::global());
  register_social_screens(engine::SceneRegistry::global());
  register_npc_screens(engine::SceneRegistry::global());
  register_guild_screens(engine::SceneRegistry::global());
  // The mobile twins: with the new touch HUD the desktop entry screens hand over.
  register_mobile_entry_scenes(engine::SceneRegistry::global());
  register_character_screens(engine::SceneRegistry::global());
  register_creation_scenes(engine::SceneRegistry::global());
  register_world_scene(engine::SceneRegistry::global());
  register_menu_screens(engine::SceneRegistry::global());
  register_configuracoes_screens(engine::SceneRegistry::global());
  register_progress_screens(engine::SceneRegistry::global());
  register_missoes_screens(engine::SceneRegistry::global());
  register_screen_previews(engine::SceneRegistry::global());
}

void create_global_services(engine::SceneTree& tree) {
  namespace services = engine::services;
  // The game's own actions exist before the scaling service applies the
  // saved rebinds to them.
  InputActions::register_game_table();
  // First: it mounts the verified patches before any other service is made
  // and before the first scene, so the whole run reads the patched data.
  services::define<update::Updater>([] { return std::make_unique<update::Updater>(); });
  services::define<FrameBudget>([] { return std::make_unique<FrameBudget>(); });
  services::define<NetworkClient>([] { return std::make_unique<NetworkClient>(); });
  // The session hub is made over whichever network client is in force (a
  // test may have installed a fake one).
  services::define<AuthManager>([] { return std::make_unique<AuthManager>(services::get<NetworkClient>()); });
  services::define<GameSession>([] { return std::make_unique<GameSession>(); });
  services::define<HUDManager>([] { return std::make_unique<HUDManager>(); });
  // The interface mode is fixed, and served, before the scaling service's
  // first fit.
  services::define<UIRouter>([] {
    auto router = std::make_unique<UIRouter>();
    serve_ui_router(*router);
    return router;
  });
  // Before the settings apply: the quality level animates the staff names.
  services::define<StaffTags>([] {
    auto tags = std::make_unique<StaffTags>();
    services::install<StaffTagsTarget>(tags.get());
    return tags;
  });
  // Loads and applies the settings file as it enters the tree, before any
  // window opens, so it serves the store before it is added.
  services::define<UIScaleManager>([] {
    auto scale = std::make_unique<UIScaleManager>();
    serve_scaling(*scale);
    return scale;
  });
  services::define<MailManager>([] { return std::make_unique<MailManager>(); });
  services::define<QuestClient>([] { return std::make_unique<QuestClient>(); });
  services::define<AdminClient>([] { return std::make_unique<AdminClient>(services::get<NetworkClient>()); });
  services::define<TargetFeed>([] { return std::make_unique<TargetFeed>(); });
  // Last: it reports what the others set up.
  services::define<DiscordPresence>([] { return std::make_unique<DiscordPresence>(); });
  services::install<update::UpdateViews>(&DrawnUpdateViews::shared());
  // The one audio service (buses, interface sounds, the places' and the
  // hero's sounds), before the services that apply the settings' volumes.
  serve_audio(tree);
  services::create_all(tree);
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

void register_windows(WindowCatalogue& catalogue) {
  register_settings(catalogue);
  register_guild(catalogue);
  register_bestiary(catalogue);
  register_notices(catalogue);
  register_bind_town(catalogue);
  register_merchant(catalogue);
  register_gathering(catalogue);
  register_pets(catalogue);
  register_crafting(catalogue);
  register_skills(catalogue);
  register_combat(catalogue);
  register_character(catalogue);
  register_social(catalogue);
  register_chat(catalogue);
  register_staff(catalogue);
  register_rift(catalogue);
  register_map(catalogue);
  register_guild_window(catalogue);
  register_mail_window(catalogue);
  register_ranking_window(catalogue);
  register_party(catalogue);
  register_friends(catalogue);
  register_invites(catalogue);
  register_player(catalogue);
  register_trade(catalogue);
  register_mobile_hud(catalogue);
  // The one place that hands the unbuilt rows to the stand-ins.
  register_standin_windows(catalogue);
}

void serve_scaling(UIScaleManager& scale) {
  engine::services::install<UiSizeTarget>(&scale);
  engine::services::install<TouchMode>(&scale);
}

void serve_ui_router(UIRouter& router) {
  engine::services::install<UiMode>(&router);
  engine::services::install<MenuIdSource>(&router);
  engine::services::install<Interactables>(&router);
  engine::services::install<PresenterHost>(&router);
}

void connect_app_window(engine::App& app) {
  // A node under the root: it goes with the other services, before the app.
  engine::services::install<WindowSettings>(engine::services::add(app.tree(), std::make_unique<AppWindowSettings>(app)));
}

}  // namespace client
