// The HUD gallery in the real app window (software GL), driven through SDL's
// queue: keys 1 to 9 and PageDown through every page with a shot of each, one
// page's nodes alive at a time, the telegraph locks at 3.5 s, late steps
// dropped with their page, the enchanting, ability-bar and auction pages as
// fed, and exactly one message sent (the bank's opening), over the real
// network client on a fake transport.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "client/dev/hud/hud_gallery.h"
#include "client/dev/hud/hud_gallery_rules.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/top/game_menu_window.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/windows/crafting/crafting_window.h"
#include "client/windows/merchant/auction_window.h"
#include "client/world/actors/telegraph_layer.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "support/fake_transport.h"
#include "support/screen_test.h"

namespace client::dev::test {
namespace {

namespace hg = hud_gallery;
using engine::Rect2i;
using engine::Vector2i;
using engine::test::FakeTransport;

// Walks the tree with an explicit stack, so nesting depth costs no call stack. The root itself is
// tested too, and dynamic_cast also matches derived types. Later children come out before earlier
// ones, so callers should rely on the count or a lone entry, not on tree order. The root must not
// be null, and the pointers are borrowed from the tree.
template <class T>
std::vector<T*> all_of(engine::Node* root) {
  std::vector<T*> out;
  std::vector<engine::Node*> todo{root};
  while (!todo.empty()) {
    engine::Node* n = todo.back();
    todo.pop_back();
    if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    for (engine::Node* c : n->get_children()) todo.push_back(c);
  }
  return out;
}

// Members are destroyed in reverse order of declaration, so net_guard goes before the client it
// refers to. The raw hub, auth and gallery pointers are borrowed: the tree owns those nodes.
class HudGalleryScreen : public ::testing::Test {
 protected:
  // Order matters here. The transport factory is set before the connect call, and the client, hub
  // and auth services stand before the gallery is built and enters the tree. The sent lists are
  // emptied last, so that a test counts just what its own steps send.
  bool open() {
    if (!screen.open({1280, 720}, &why)) return false;
    engine::SceneTree& tree = screen.tree();
    engine::input_map().add_ui_defaults();
    net = std::make_unique<NetworkClient>(NetConfig{});
    // The session hub connects again when it arrives; every link the
    // client opens is held, connected at once.
    net->set_transport_factory([this](const std::string&, int) {
      // The fixture keeps a share of each fake while the client gets a proxy to it, so messages
      // can still be read after the client has taken its transport. A reconnect adds another entry
      // instead of replacing the first.
      fakes.push_back(std::make_shared<FakeTransport>(false));
      fakes.back()->set_connect_on_open(true);
      return FakeTransport::proxy(fakes.back());
    });
    net->connect_to_server("127.0.0.1", 7777);
    net->tick(0.0);
    net_guard = std::make_unique<engine::services::Scoped<NetworkClient>>(net.get());
    hub = engine::services::add(tree, std::make_unique<HUDManager>());
    auth = engine::services::add(tree, std::make_unique<AuthManager>(net.get()));
    engine::SceneRegistry registry;
    register_hud_gallery(registry);
    std::unique_ptr<engine::Node> made = registry.create(hg::HUD_GALLERY_SCENE);
    // The unique_ptr gives up the node only once the cast has succeeded; on a failed cast it still
    // owns the node and frees it on return. After the release, ownership passes to the tree under
    // the concrete type.
    gallery = dynamic_cast<HudGallery*>(made.get());
    if (!gallery) return false;
    made.release();
    tree.get_root()->add_child(std::unique_ptr<HudGallery>(gallery));
    screen.frames(3);
    for (const auto& f : fakes) f->clear_sent();  // the connection's own greeting
    return true;
  }
  // Ticks the client once before reading, with no time added. The types are grouped by link in the
  // order the links were opened, so with several links the result is not one timeline. Nothing is
  // cleared here, so a test's last call covers everything since open().
  std::vector<std::string> sent() {
    net->tick(0.0);
    std::vector<std::string> types;
    for (const auto& f : fakes)
      for (const std::string& t : f->sent_types()) types.push_back(t);
    return types;
  }

  // Declared first, so it is in place before the window opens and outlasts every other member. The
  // scene test also reads it to find the message about an unknown path.
  engine::LogCapture quiet;
  engine::test::ScreenTest screen;
  std::string why;
  std::unique_ptr<NetworkClient> net;
  std::vector<std::shared_ptr<FakeTransport>> fakes;
  std::unique_ptr<engine::services::Scoped<NetworkClient>> net_guard;
  HUDManager* hub = nullptr;
  AuthManager* auth = nullptr;
  HudGallery* gallery = nullptr;
};

// Packs as RRGGBBAA with alpha forced to opaque. The clamp keeps an out-of-range channel from
// spilling into its neighbour, and adding 0.5 rounds to nearest: 0.5 becomes 128.
uint32_t rgba(engine::Color c) {
  auto b = [](float v) { return uint32_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | 0xffu;
}

TEST_F(HudGalleryScreen, KeysStepThroughEveryPageAndOnlyTheBankSends) {
  if (!open()) GTEST_SKIP() << why;
  EXPECT_EQ(gallery->current_page(), 0);
  const uint32_t bg = rgba(Palette::BG_DEEPEST);
  // Where each page's content lies; the rest of the window is the gallery's
  // own background.
  struct Shown {
    // Counted from 0 like current_page(), while the shot names, traces and failure messages use
    // page + 1.
    int page;
    Rect2i content, empty;
    // The least count that passes as visible content; the small quick-use bar lowers it to 30.
    int min_pixels = 200;
  };
  // Pages without a row (7, 10, 11 and 13 to 16) skip the pixel checks in check() but still get
  // their node checks and a shot.
  const Shown looks[] = {
      {0, Rect2i(32, 32, 400, 300), Rect2i(1000, 600, 260, 100)},  // pet window and frame
      {1, Rect2i(32, 32, 400, 300), Rect2i(1000, 600, 260, 100)},  // stable and capture prompt
      {2, Rect2i(32, 32, 300, 180), Rect2i(1100, 640, 160, 60)},   // menu and settings
      {3, Rect2i(32, 32, 400, 300), Rect2i(1100, 640, 160, 60)},   // stats
      {4, Rect2i(16, 16, 400, 300), Rect2i(1220, 680, 50, 30)},    // character panel
      {5, Rect2i(140, 300, 300, 60), Rect2i(900, 40, 300, 200)},   // ability bar
      {6, Rect2i(560, 600, 160, 60), Rect2i(40, 40, 400, 300), 30},  // quick-use bar, in its own HUD place
      {8, Rect2i(100, 180, 1000, 200), Rect2i(40, 560, 300, 120)},  // monsters
      {9, Rect2i(16, 16, 600, 400), Rect2i(1240, 700, 30, 15)},    // crafting
      {12, Rect2i(100, 150, 900, 400), Rect2i(1100, 40, 150, 80)},  // telegraphs
  };
  auto check = [&](int page, const engine::Image& img) {
    for (const Shown& s : looks) {
      if (s.page != page) continue;
      EXPECT_TRUE(engine::test::shows_text(img, s.content, s.min_pixels)) << "page " << page + 1 << " shows nothing";
      // Allows up to a twentieth of the area to differ from the background: 260 x 100 gives a
      // limit of 1300 pixels. The division is in integers, so the 30 x 15 patch has a limit of 22.
      EXPECT_LT(engine::test::count_unlike(img, s.empty, bg, 12), s.empty.size.x * s.empty.size.y / 20)
          << "page " << page + 1 << " covers the gallery's background";
    }
  };

  size_t first_nodes = 0;
  // Expects the key or call that changes the page to have been made already; its frames are what
  // let a queued key take effect before the page number is read.
  auto visit = [&](int page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    // Past the bars' fade-in.
    screen.frames(30);
    // A failed ASSERT inside a lambda leaves just the lambda. The walk then goes on to the next
    // page, with this page's shot and remaining checks skipped.
    ASSERT_EQ(gallery->current_page(), page);
    const std::vector<engine::Node*> nodes = gallery->page_nodes();
    EXPECT_FALSE(nodes.empty());
    // Background plus this page, nothing left of the pages before.
    EXPECT_EQ(size_t(gallery->get_child_count()), nodes.size() + 1);
    if (page == 0) first_nodes = nodes.size();
    const engine::Image img = screen.shot("hud_gallery_page_" + std::to_string(page + 1) + "_1280x720");
    check(page, img);
  };
  // The gallery opens on page 0, so the walk starts at key 2. The digit gives the index directly:
  // '2' - '1' is 1 and '9' - '1' is 8.
  for (int key = '2'; key <= '9'; ++key) {
    screen.key(key);
    visit(key - '1');
  }
  // Digits reach no further than page 8, so PageDown takes over from there, one page for each
  // press up to 16.
  for (int page = 9; page < hg::PAGE_COUNT; ++page) {
    screen.key(hg::KEY_PAGE_DOWN);
    visit(page);
  }
  // One press past the end must stay on page 16 and not wrap round to the first.
  screen.key(hg::KEY_PAGE_DOWN);
  screen.frames(2);
  EXPECT_EQ(gallery->current_page(), 16);
  screen.key('1');
  visit(0);
  EXPECT_EQ(gallery->page_nodes().size(), first_nodes);
  // Compares the whole list, so a second opening or any other message during the walk fails as
  // well. It stands before the timing loop, which shows the bank page again.
  EXPECT_EQ(sent(), (std::vector<std::string>{"stash_open"}));

  // Free one page and build the next, as the keys do; the figure is printed.
  std::vector<double> ms;
  // Calls show_page directly, so the clock covers freeing the old page and building the new one.
  // The two frames run after the time has been taken and are not part of the figure.
  for (int page = 0; page < hg::PAGE_COUNT; ++page) {
    const auto t0 = std::chrono::steady_clock::now();
    gallery->show_page(page);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    screen.frames(2);
  }
  // The slowest index is taken from the unsorted list, where position equals page. Sorting works
  // on a copy, and with 17 pages the median is element 8. The figures are printed, with no limit
  // asserted.
  const size_t slowest = size_t(std::max_element(ms.begin(), ms.end()) - ms.begin());
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("[HudGallery] page build: median %.2f ms, slowest %.2f ms (page %zu)\n", sorted[sorted.size() / 2],
              ms[slowest], slowest + 1);
}

TEST_F(HudGalleryScreen, ShowPageClampsAndTheTelegraphsLockAtThreeAndAHalfSeconds) {
  if (!open()) GTEST_SKIP() << why;
  struct Case {
    int asked, shown;
  };
  // Below the range gives the first page and above it the last. The 12 must stay at the end, since
  // the rest of the test works on the telegraph page it leaves open.
  for (const Case& c : {Case{-1, 0}, Case{40, 16}, Case{12, 12}}) {
    SCOPED_TRACE(c.asked);
    gallery->show_page(c.asked);
    EXPECT_EQ(gallery->current_page(), c.shown);
  }
  auto* layer = dynamic_cast<TelegraphLayer*>(gallery->page_nodes().at(0));
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(layer->casts().size(), 6u);
  // 180 frames stop at about 3.0 s, before the lock at 3.5 s, so each cast must still be unlocked
  // and point at 20 degrees.
  screen.frames(3 * 60);
  for (const auto& [id, c] : layer->casts()) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(c.locked);
    EXPECT_DOUBLE_EQ(c.dir_deg, 20.0);
  }
  const engine::Image before = screen.shot();
  // Brings the total to 220 frames, about 3.67 s, just past the lock.
  screen.frames(40);
  // Just c and d turn as they lock, from 20 to 60 and from 20 to -10. An id outside this table
  // makes at() throw, so an unexpected cast cannot pass unnoticed.
  const std::map<std::string, double> want{{"a", 20}, {"b", 20}, {"c", 60}, {"d", -10}, {"e", 20}, {"f", 20}};
  for (const auto& [id, c] : layer->casts()) {
    SCOPED_TRACE(id);
    EXPECT_DOUBLE_EQ(c.dir_deg, want.at(id));
    EXPECT_EQ(c.locked, id == "c" || id == "d");
  }
  // The lock step has run and must have left the queue.
  EXPECT_EQ(gallery->late_steps(), 0u);
  // The turned cone and line are drawn where they now point.
  const engine::Image after = screen.shot("hud_gallery_telegraphs_locked_1280x720");
  EXPECT_NE(engine::test::difference_box(before, after).size.x, 0);
  EXPECT_TRUE(sent().empty());
}

TEST_F(HudGalleryScreen, LeavingAPageDropsItsLateSteps) {
  if (!open()) GTEST_SKIP() << why;
  gallery->show_page(int(hg::Page::Telegraphs));
  screen.frames(60);
  ASSERT_EQ(gallery->late_steps(), 1u);
  // Left before the locks, then the bank left before its opening.
  screen.key(hg::KEY_PAGE_UP);
  screen.frames(1);
  gallery->show_page(int(hg::Page::Bank));
  // One and not two: the bank has queued its own opening, and the telegraphs' step is gone.
  EXPECT_EQ(gallery->late_steps(), 1u);
  gallery->show_page(0);
  EXPECT_EQ(gallery->late_steps(), 0u);
  // Four seconds is longer than the 3.5 s lock delay, so a step that had survived would have had
  // time to act or send.
  screen.frames(4 * 60);
  EXPECT_EQ(gallery->current_page(), 0);
  EXPECT_TRUE(sent().empty());
}

TEST_F(HudGalleryScreen, EnchantingAbilityBarAndAuctionPagesShowTheirSamples) {
  if (!open()) GTEST_SKIP() << why;
  gallery->show_page(int(hg::Page::Enchanting));
  screen.frames(3);
  // Searches from the tree's root and not from the page, so a crafting window left anywhere else
  // would break the count of one.
  const std::vector<CraftingWindow*> crafts = all_of<CraftingWindow>(screen.tree().get_root());
  ASSERT_EQ(crafts.size(), 1u);
  EXPECT_EQ(crafts[0]->model().mode, 1);
  EXPECT_EQ(crafts[0]->model().enchant().selected(), hg::ENCHANT_SELECTED);
  EXPECT_TRUE(crafts[0]->is_visible());

  gallery->show_page(int(hg::Page::AbilityBar));
  auto* bar = dynamic_cast<AbilityBar*>(gallery->page_nodes().at(0));
  ASSERT_NE(bar, nullptr);
  // The cooldown is not there as soon as the page is built: it reads 0 here and more than 7 after
  // two frames. Reading it without running frames would miss it.
  EXPECT_EQ(bar->slot(hg::COOLDOWN_SLOT)->cooldown_remaining(), 0.0);
  screen.frames(2);
  EXPECT_EQ(hub->current_mana, hg::ABILITY_MANA);
  EXPECT_GT(bar->slot(hg::COOLDOWN_SLOT)->cooldown_remaining(), 7.0);
  EXPECT_FALSE(bar->slot(hg::UNAVAILABLE_SLOT)->available());
  EXPECT_TRUE(bar->slot(0)->available());
  // Mana 30 leaves the 45-mana third skill short, the others not.
  EXPECT_TRUE(bar->slot(2)->short_of_mana());
  EXPECT_FALSE(bar->slot(0)->short_of_mana());
  const engine::Image lit = screen.shot("hud_gallery_ability_states_1280x720");
  const Rect2i cooling = screen.rect_of(*bar->slot(hg::COOLDOWN_SLOT));
  const Rect2i plain = screen.rect_of(*bar->slot(0));
  // The cooldown must be visible and not just stored, so the cooling slot's main colour has to
  // differ from that of the ready slot 0 in the same shot.
  EXPECT_NE(engine::test::dominant_colour(lit, cooling), engine::test::dominant_colour(lit, plain));

  gallery->show_page(int(hg::Page::Auction));
  auto* auction = dynamic_cast<AuctionWindow*>(gallery->page_nodes().at(0));
  ASSERT_NE(auction, nullptr);
  EXPECT_EQ(auction->get_name(), "AuctionWindow");
  screen.frames(3);
  EXPECT_TRUE(auction->is_visible());
  // A reference into the window's own model, so it must not be used once another page has replaced
  // the auction. Row 1 covers a listing with no bid but a median and a buyout, row 2 one whose
  // buyout is 0.
  const auto& listings = auction->model().results();
  ASSERT_EQ(listings.size(), 8u);
  EXPECT_EQ(listings[1].current_bid, 0);
  EXPECT_EQ(listings[1].median, 160);
  EXPECT_EQ(listings[1].buyout, 200);
  EXPECT_EQ(listings[2].buyout, 0);
  EXPECT_EQ(auction->result_rows().size(), 8u);
  EXPECT_TRUE(sent().empty());
}

TEST_F(HudGalleryScreen, ShowSceneReplacesThePageAndTheCharacterPageLeavesItsHero) {
  if (!open()) GTEST_SKIP() << why;
  engine::SceneRegistry scenes;
  scenes.add("scenes/test/menu", [] { return std::make_unique<GameMenuWindow>(); });
  // The gallery borrows this local registry, so it has to stay alive for every show_scene call
  // below.
  gallery->registry = &scenes;
  gallery->show_page(int(hg::Page::Telegraphs));
  // Replaces a page that still has a step waiting, which shows that show_scene clears late steps
  // and nodes just as show_page does.
  gallery->show_scene("scenes/test/menu");
  EXPECT_EQ(gallery->late_steps(), 0u);
  ASSERT_EQ(gallery->page_nodes().size(), 1u);
  auto* menu = dynamic_cast<GameMenuWindow*>(gallery->page_nodes()[0]);
  ASSERT_NE(menu, nullptr);
  screen.frames(3);
  EXPECT_TRUE(menu->is_open());
  EXPECT_EQ(all_of<TelegraphLayer>(screen.tree().get_root()).size(), 0u);

  // An unknown path frees the page, says so and shows nothing.
  gallery->show_scene("scenes/test/none");
  EXPECT_TRUE(gallery->page_nodes().empty());
  EXPECT_TRUE(quiet.contains("scenes/test/none"));

  // Starts with no character, so the Warrior found below can only come from the character page. It
  // is read after that page has been left, which shows that the record outlives the page.
  EXPECT_TRUE(auth->get_current_character().empty());
  gallery->show_page(int(hg::Page::Character));
  gallery->show_page(0);
  EXPECT_EQ(engine::get_str(auth->get_current_character(), "class"), "Warrior");
  // A chosen hero is left as it is.
  auth->current_character_record() = engine::Dict{{"name", "Bia"}, {"class", "Mage"}};
  gallery->show_page(int(hg::Page::Character));
  EXPECT_EQ(engine::get_str(auth->get_current_character(), "name"), "Bia");
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace client::dev::test
