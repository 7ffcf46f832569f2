// The placed HUD's screen fixture, compiled once.
#include "hud_place_screen_fixture.h"

#include "client/hud/bars/effect_row.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/frames/target_feed.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/ui_kit/window_stack.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input_map.h"
#include "engine/io/vfs.h"
#include "engine/os/command_line.h"
#include "engine/os/environment.h"
#include "engine/os/fake_platform.h"
#include "engine/text/font_cache.h"
#include "engine/ui/progress_bar.h"
#include "support/fake_transport.h"
#include "support/run_guards.h"
#include "support/screen_test.h"

namespace client::test {

using engine::Vector2i;
using engine::test::FakeTransport;

HudPlaceScreen::HudPlaceScreen() = default;
HudPlaceScreen::~HudPlaceScreen() = default;
// Opens nothing. The window and the services come from start, which each test calls itself, so
// TearDown can also run with no screen.
void HudPlaceScreen::SetUp() { ::testing::Test::SetUp(); }

// The order matters. The nodes go first, while the services, the deferred queue and the window
// they may use still exist; then the services, the queue and the window, and only after that the
// file system and the temporary user folder. The rest is static state that would otherwise reach
// the next test.
void HudPlaceScreen::TearDown() {
  if (screen) screen->tree().get_root()->free_children();
  engine::services::reset();
  engine::clear_deferred();
  screen.reset();
  engine::vfs::deinit();
  user_dir.reset();
  UiSounds::player() = nullptr;
  NodeCache::clear();
  SettingsStore::unload();
  HudTheme::reset();
  KitTextures::clear();
}

// Builds the whole session and returns false, with a reason in why, when the data folder or the
// window can't be had. The order follows the dependencies: user folder and data files, then theme
// and window, then services, then the world and its nodes.
bool HudPlaceScreen::start(Vector2i size, bool phone, std::string* why) {
  // The override comes before the settings are unloaded, so whatever loads them next looks in the
  // temporary folder.
  user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
  SettingsStore::unload();
  engine::clear_deferred();
  if (!engine::vfs::init()) {  // the shipped data and fonts
    if (why) *why = "no data folder";
    return false;
  }
  // The theme and kit as the shipped files give them, whatever ran before.
  HudTheme::reset();
  KitTextures::clear();
  engine::text::font_cache().clear();
  screen = std::make_unique<engine::test::ScreenTest>();
  if (!screen->open(size, why)) return false;
  engine::SceneTree& tree = screen->tree();
  // A change to the character selection scene gets an empty stub node instead of the real screen.
  tree.set_scene_registry(&scenes);
  scenes.add(HudExtras::CHAR_SELECT_SCENE, [] { return std::make_unique<engine::Node>("StubScene"); });
  // Installed by address, so the member has to outlive the services, which TearDown resets. The
  // phone flag is set before any HUD node exists to read it.
  engine::services::install<UiMode>(&mode);
  mode.is_mobile = phone;
  auto client = std::make_unique<NetworkClient>(NetConfig{});
  // The factory is set before the client joins the tree, so its connections go to a fake transport
  // and no test opens a socket.
  client->set_transport_factory(
      [](const std::string& host, int) { return FakeTransport::proxy(std::make_shared<FakeTransport>(host.starts_with("ws"))); });
  NetworkClient* net = engine::services::add(tree, std::move(client));
  engine::services::add(tree, std::make_unique<AuthManager>(net));
  hub = engine::services::add(tree, std::make_unique<HUDManager>());
  feed = engine::services::add(tree, std::make_unique<TargetFeed>());
  engine::input_map().add_ui_defaults();
  UiSounds::player() = [](std::string_view, double) {};
  WindowStack::reset_counter();
  NodeCache::clear();
  // The raw pointer is taken before the move, because the tree owns the world afterwards.
  auto w = std::make_unique<TestWorld>();
  world = w.get();
  tree.change_scene_to_node(std::move(w));
  screen->frames(1);
  extras = world->add_child<HudExtras>();
  hud = world->add_child<HUD>();
  world->hud = engine::Ref<HUD>(hud);
  frame = hud->add_child<TargetFrame>();
  frame->set_position({352, 12});
  // The HUD must already be in the world: the neighbours hang the zoom buttons under its TopRight
  // node without checking that it is there.
  n = HudPlaceFixture::add_neighbours(*world, *hud, true);
  // The boss bar's own look is not built yet: a plate with its name.
  p = HudPlaceFixture::add_placement(*world, *hud, phone);
  // Lookups made while the tree was half built are dropped, then twenty frames let the layout
  // settle before a test reads positions.
  NodeCache::clear();
  screen->frames(20);
  return true;
}

// Needs a successful start first. Some of the content goes through the hub and the target feed, as
// live data would, and the rest is set straight on the nodes.
void HudPlaceScreen::desktop_scene() {
  auto* boss = p.target_extras->_boss;
  auto* plate = boss->add_child<engine::PanelContainer>("Plate");
  plate->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  plate->add_theme_stylebox_override("panel", plain_box(engine::Color(0.12f, 0.03f, 0.03f, 0.85f)));
  auto* col = plate->add_child<engine::VBoxContainer>("Col");
  col->add_child<engine::Label>("Name", "Rei Goblin")->set_horizontal_alignment(engine::HAlignment::Center);
  auto* bar = col->add_child<engine::ProgressBar>("Hp");
  bar->set_show_percentage(false);
  bar->set_value(70);
  bar->set_custom_minimum_size({0, 14});
  bar->add_theme_stylebox_override("fill", plain_box(engine::Color(0.75f, 0.2f, 0.15f)));
  bar->add_theme_stylebox_override("background", plain_box(engine::Color(0, 0, 0, 0.6f)));
  boss->set_visible(true);
  feed->select_monster(elite_wolf());
  p.target_extras->tot_name()->set_text("Bia Guerreira");
  // The maximum goes in before the value, so 120 is never set against an earlier, possibly lower
  // maximum.
  p.target_extras->tot_bar()->set_max(200);
  p.target_extras->tot_bar()->set_value(120);
  p.target_extras->_tot_frame->set_visible(true);
  hub->set_quest("Lobos da Colina", "Cace lobos na colina", "3 / 10");
  if (auto* loot = dynamic_cast<LootPopupManager*>(NodeCache::find(screen->tree(), "LootManager")))
    loot->add_loot("Presa de Lobo", 2, "uncommon");
  // The chat feed, left free by the player.
  SettingsStore::set_value("ui", "panel_chatfeed", std::string("free:430,300"));
  // Registered after the setting is stored, so the free place is already there to be read when the
  // panel arrives with "right" as its dock.
  p.docks->register_panel("chatfeed", n.chat_feed, "right");
  hub->set_xp(1250, 5000);
  hub->set_gold(10625);
  screen->frames(30);
}

// One name serves both the shot and its reference picture. A mismatch is a non-fatal failure, so
// the image still comes back for further checks.
engine::Image HudPlaceScreen::compare(const std::string& name) {
  engine::Image img = screen->shot(name);
  std::string message;
  EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/hud/references/" + name + ".png", &message))
      << message;
  return img;
}

// Gives null both for a name that is not in the tree and for a node that is not a control.
engine::Control* HudPlaceScreen::node(const char* name) {
  return dynamic_cast<engine::Control*>(NodeCache::find(screen->tree(), name));
}

bool HudPhoneScreen::start_phone(std::string* why) {
  if (!start({844, 390}, true, why)) return false;
  HudPlaceFixture::add_party_row(*n.party_frames, "Bia Guerreira");
  HudPlaceFixture::add_party_row(*n.party_frames, "Tomás");
  n.party->members = *engine::parse_json(R"([{"username":"bia","charName":"Bia Guerreira","x":4000,"y":100}])");
  hub->current_quest_title = "Lobos da Colina";
  hub->current_quest_objective = "Cace lobos na colina";
  hub->current_quest_progress = "3 / 10";
  hub->set_xp(1250, 5000);
  TargetMonster m;
  m.id = "m7";
  m.monster_name = "Lobo Sombrio";
  m.level = 12;
  m.current_hp = 340;
  m.max_hp = 500;
  feed->select_monster(m);
  screen->frames(40);
  // The cast holds because start was called with phone set, which makes add_placement create a
  // HudCleanMobile.
  wire = dynamic_cast<HudCleanMobile*>(p.clean)->wire();
  return wire != nullptr;
}

}  // namespace client::test
