/*
 * Drives a real CraftingWindow inside a test scene tree with server-style messages and mouse
 * events, then checks its labels, its outgoing requests and its screenshots. A test calls make()
 * first, opens the window through open() or at_station(), and then hands in craft messages. The
 * window owns its request sink and its tip store, so the fixture keeps its own list of sends and
 * the sink writes through to it. That list is not emptied between the scenes of one test. The
 * helpers that change the window step the tree before they return, so checks see settled state.
 */
#include "client/windows/crafting/crafting_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "client/hud/hud_manager.h"
#include "client/hud/scaling_fixture.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "craft_fixture.h"
#include "engine/core/services.h"
#include "engine/input/input_router.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"
#include "support/scoped_temp_dir.h"
#include "support/shipped_data.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;
using test::mat;
using test::recipe;

// Sends recorded in a list the test keeps after the window took ownership.
class SharedRequests : public CraftRequests {
 public:
  explicit SharedRequests(test::RecordingRequests* to) : _to(to) {}
  void recipes_request() override { _to->recipes_request(); }
  void path_request(const std::vector<std::string>& ids) override { _to->path_request(ids); }
  void craft_start(const std::string& id, int count) override { _to->craft_start(id, count); }
  void enchant(const std::string& id, bool protect) override { _to->enchant(id, protect); }
  void imbue(const std::string& id, const std::string& el) override { _to->imbue(id, el); }
  void disassemble(const std::string& id) override { _to->disassemble(id); }

 private:
  // Borrowed, not owned: it points at the fixture's sent member, while the window owns this
  // wrapper.
  test::RecordingRequests* _to;
};

// The slot is fixed to weapon, so a caller that wants other gear overwrites equipSlotStr
// afterwards, as bag() does for the helmet.
Dict gear(const char* id, const char* tid, const char* name, int level, const char* rarity) {
  Dict d = Dict::object();
  d["id"] = id;
  d["templateId"] = tid;
  d["name"] = name;
  d["equipSlotStr"] = "weapon";
  d["upgradeLevel"] = level;
  d["rarity"] = rarity;
  return d;
}

// Stacks carry a quantity but no slot, rarity or upgrade level; in bag() those keys are found on
// the gear entries alone.
Dict stack(const char* id, const char* tid, const char* name, int quantity) {
  Dict d = Dict::object();
  d["id"] = id;
  d["templateId"] = tid;
  d["name"] = name;
  d["quantity"] = quantity;
  return d;
}

// The recipes build on one another: sword_t1 needs blade_t1, which needs bar_t1, which needs
// ore_t1, and its plank_t1 leads to log_t1. path_answer() gives sources for the two raw ends of
// that chain, so a change of material here must be matched there.
Dict book() {
  Dict m = test::recipes_msg(
      {recipe({"bar_t1", "bar_t1", "Barra de Ferro", "ferraria", "refine", 1, true, true, 1,
               {mat("ore_t1", "Minério de Ferro", 2, 9)}}),
       recipe({"blade_t1", "blade_t1", "Lâmina de Ferro", "ferraria", "weapon", 2, false, true, 1,
               {mat("bar_t1", "Barra de Ferro", 2, 0)}}),
       recipe({"sword_t1", "sword_t1", "Espada de Ferro", "ferraria", "weapon", 3, false, true, 1,
               {mat("blade_t1", "Lâmina de Ferro", 1, 0), mat("plank_t1", "Tábua", 1, 0)}}),
       recipe({"helm_t1", "helm_t1", "Elmo de Ferro", "ferraria", "armor", 2, false, true, 1,
               {mat("bar_t1", "Barra de Ferro", 3, 0)}}),
       recipe({"sword_t3", "sword_t3", "Espada Longa", "ferraria", "weapon", 10, false, false, 1,
               {mat("bar_t1", "Barra de Ferro", 6, 0)}}),
       recipe({"plank_t1", "plank_t1", "Tábua", "marcenaria", "refine", 1, false, true, 1, {mat("log_t1", "Tora", 2, 1)}}),
       recipe({"scroll_enchant_t1", "scroll_enchant_t1", "Pergaminho", "encantamento", "enchant", 1, false, true, 1,
               {mat("dust_t1", "Pó Arcano", 2, 0)}})},
      {test::craft_rec("mineracao", "Mineração", "gather", 4), test::craft_rec("lenhador", "Lenhador", "gather", 2),
       test::craft_rec("ferraria", "Ferraria", "production", 3),
       test::craft_rec("marcenaria", "Marcenaria", "production", 1),
       test::craft_rec("encantamento", "Encantamento", "production", 2)});
  m["tools"] = Dict::object();
  m["tools"]["pickaxe"] = 1;
  return m;
}

Dict bag() {
  // The ids turn up in row names such as Row_it-helm, which is how the tests click them. Ice
  // essence comes as two stacks, 3 and 4, under one templateId, so a template is not a unique key
  // in the bag.
  Dict b = Dict::array({gear("it-runic", "sword_t2", "Espada Rúnica", 4, "epic"),
                        gear("it-helm", "helm_t1", "Elmo de Ferro", 0, "rare"),
                        gear("it-sword", "sword_t1", "Espada de Ferro", 0, "common"),
                        stack("s1", "scroll_enchant_t2", "Pergaminho T2", 2),
                        stack("p1", "scroll_enchant_protect_t2", "Proteção T2", 1),
                        stack("e1", "essence_ice", "Essência de Gelo", 3), stack("e2", "essence_ice", "Essência de Gelo", 4),
                        stack("e3", "essence_fire", "Essência de Fogo", 2)});
  // Index 1 is it-helm, so this line depends on the order of the list above.
  b[1]["equipSlotStr"] = "helmet";
  return b;
}

Dict path_answer() {
  // The parse result is dereferenced at once, so this text must remain valid JSON.
  return *engine::parse_json(R"({"stash":{"ore_t1":6,"log_t1":2},
    "sources":{"ore_t1":{"gather":[{"craft":"mineracao","biome":"rocky_hills","count":3}],"factions":["goblin_miners"]},
               "log_t1":{"gather":[{"craft":"lenhador","biome":"old_forest","count":5}],"shops":["Loja do Carpinteiro"]}}})");
}

// The mobile interface mode, for the compact touch layout.
class MobileMode : public UiMode {
 public:
  bool ui_is_mobile() const override { return true; }
  bool ui_new_mobile_hud() const override { return false; }
  bool ui_owns_window() const override { return false; }
};

class CraftingWindowTest : public test::WindowTest {
 protected:
  // The clock starts at one second, and neither network nor session is set up, so server answers
  // have to be handed in through message().
  CraftingWindowTest()
      : WindowTest({.clock_usec = 1'000'000, .network = false, .session = false, .viewport = {},
                    .references = "tests/client/windows/crafting/references/"}) {}
  void TearDown() override {
    WindowTest::TearDown();
    // Undoes a mount made by with_art(), so that shipped data from one test does not carry over
    // into the next.
    engine::vfs::deinit();
    HudTheme::reset();
  }
  // Clears the stage between scenes of one test. Freeing the root's children destroys the window
  // too, so window and tip_store must not be used again until make() has run. A new HUDManager is
  // registered because at_station() looks one up. The sent list is left alone, so its counts run
  // on across scenes.
  void reset() {
    tree.get_root()->free_children();
    test::clear_scaling();
    scaler = nullptr;
    hub = engine::services::add(tree, std::make_unique<HUDManager>());
  }
  CraftingWindow* make(int w, int h) {
    scale_to(w, h);
    auto tips = std::make_unique<test::MemoryTips>();
    // Taken before the move below, after which tips is empty and the window holds the store.
    tip_store = tips.get();
    window = tree.get_root()->add_child(
        std::make_unique<CraftingWindow>(std::make_unique<SharedRequests>(&sent), std::move(tips)));
    tree.step(0.016);
    return window;
  }
  void open() {
    window->toggle();
    tree.step(0.3);
  }
  // Opens the window by the station signal on the HUD instead of toggle(), which ties it to a
  // craft and so lets recipes be made.
  void at_station(const std::string& craft) {
    services_hud()->craft_station_requested.emit(craft);
    tree.step(0.3);
  }
  HUDManager* services_hud() { return engine::services::get<HUDManager>(); }
  void message(const std::string& type, const Dict& d) {
    window->on_craft_message(type, d);
    tree.step(0.016);
  }
  // The shown control of that name (both pages name their cards alike), else any.
  engine::Control* find(const std::string& name) {
    // Remembers the first hidden match while the walk goes on looking for a visible one. If one
    // page has a hidden Card_bar_t1 and a later page a visible one, the later one is returned.
    // Null means that no control has the name at all, so a non-null result alone does not prove
    // that it can be seen.
    engine::Control* any = nullptr;
    std::function<engine::Control*(engine::Node*)> walk = [&](engine::Node* n) -> engine::Control* {
      for (engine::Node* k : n->get_children()) {
        auto* c = dynamic_cast<engine::Control*>(k);
        if (c && k->get_name() == name) {
          if (c->is_visible_in_tree()) return c;
          if (!any) any = c;
        }
        if (engine::Control* f = walk(k)) return f;
      }
      return nullptr;
    };
    engine::Control* shown = walk(window);
    return shown ? shown : any;
  }
  // A failed ASSERT here leaves only this helper and the calling test goes on, so the name is
  // streamed into the message to show which click broke.
  void click(const std::string& name) {
    engine::Control* c = find(name);
    ASSERT_NE(c, nullptr) << name;
    ASSERT_TRUE(c->is_visible_in_tree()) << name;
    // Scrolled into view first, as a player would, and pressed where it shows.
    for (engine::Node* p = c->get_parent(); p; p = p->get_parent())
      if (auto* s = dynamic_cast<engine::ScrollContainer*>(p)) s->ensure_control_visible(c);
    tree.step(0.016);
    // Read after the step above, since scrolling moves the control. Clipping to the enclosing
    // scroll areas keeps the pointer on the part that shows: if only the top 40 px of a 100 px
    // card are in view, the press lands 20 px down, where the card's full centre at 50 px would
    // miss.
    engine::Rect2 shown = c->get_global_rect();
    for (engine::Node* p = c->get_parent(); p; p = p->get_parent())
      if (auto* s = dynamic_cast<engine::ScrollContainer*>(p)) shown = shown.intersection(s->get_global_rect());
    const engine::Vector2 at = shown.center();
    for (bool down : {true, false}) {
      engine::InputEvent e = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, down, at.x, at.y);
      engine::input_router().dispatch(tree, e);
    }
    tree.step(0.016);
    tree.step(0.016);
  }
  std::string label_text(const std::string& name) {
    auto* l = dynamic_cast<engine::Label*>(find(name));
    return l ? l->get_text() : std::string("<none>");
  }
  void shot(int w, int h, const std::string& file, bool lists_at_top = true) {
    // Every list back at its top, as a page first shows.
    std::function<void(engine::Node*)> top = [&](engine::Node* n) {
      if (auto* s = dynamic_cast<engine::ScrollContainer*>(n)) s->set_v_scroll(0);
      for (engine::Node* k : n->get_children()) top(k);
    };
    // Passing false keeps a scroll position that the test has set itself, as the compact scene
    // does.
    if (lists_at_top) top(window);
    tree.step(0.016);
    // Qualified because this method hides the base one, which takes the file name first.
    WindowTest::shot(file, w, h);
  }
  // False when there is no data directory or the mount fails; the Screenshots test goes on either
  // way.
  bool with_art() {
    const std::string dir = engine::test::shipped_data_dir();
    return !dir.empty() && engine::vfs::init(dir);
  }

  CraftingWindow* window = nullptr;
  test::RecordingRequests sent;
  test::MemoryTips* tip_store = nullptr;
};

TEST_F(CraftingWindowTest, OpeningFromTheMenuIsConsultation) {
  make(1280, 720);
  open();
  EXPECT_EQ(sent.count("craft_recipes_request"), 1);
  message("craft_recipes", book());
  EXPECT_TRUE(find("Hint")->is_visible_in_tree());
  // find() also returns hidden controls, so this line and the next prove only that the entries
  // exist. The null check after them is stronger: a gather craft has no Craft_ entry, not even a
  // hidden one.
  EXPECT_TRUE(find("Gather_colheita") != nullptr);
  EXPECT_TRUE(find("Craft_ferraria") != nullptr);
  EXPECT_EQ(find("Craft_mineracao"), nullptr);
  EXPECT_FALSE(find("Tabs")->is_visible_in_tree());
  EXPECT_EQ(label_text("Gold"), "Seu ouro: 1 ouro 23 prata 45 cobre");
  // click() asserts that Create is visible, so the button is shown in consultation and pressing it
  // sends nothing.
  click("Create");
  EXPECT_EQ(sent.count("craft_start"), 0);
}

TEST_F(CraftingWindowTest, AtTheForgeARecipeCraftsAfterTheFill) {
  make(1280, 720);
  at_station("ferraria");
  ASSERT_TRUE(window->is_open());
  message("craft_recipes", book());
  click("Group_all");
  click("Card_bar_t1");
  click("Count_5");
  // The path request names the one material of bar_t1; back() picks the latest request sent.
  EXPECT_EQ(sent.of("craft_path_request").back().ids, std::vector<std::string>{"ore_t1"});
  auto* create = dynamic_cast<engine::Button*>(find("Create"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->get_text(), "Criar  x5");
  click("Create");
  EXPECT_EQ(sent.count("craft_start"), 0);
  // The request goes out only after the button has filled. Forty frames of 1/60 s give about 0.67
  // s, with clock and tree advanced together, and a count of exactly one afterwards also rules out
  // a repeated send in that time.
  for (int i = 0; i < 40; ++i) {
    clock.advance_sec(1.0 / 60);
    tree.step(1.0 / 60);
  }
  ASSERT_EQ(sent.count("craft_start"), 1);
  EXPECT_EQ(sent.of("craft_start")[0].count, 5);
  message("craft_result", *engine::parse_json(R"({"items":[{"name":"Barra de Ferro","quantity":5}],"xpGained":40})"));
  EXPECT_EQ(label_text("Result"), "Criado: 5x Barra de Ferro   +40 XP");
}

TEST_F(CraftingWindowTest, TheTipStaysGoneAcrossARestart) {
  engine::test::ScopedTempDir dir;
  // Points the user directory at the temporary one, so a real player's tip file is not touched.
  // Declared after dir, it is undone before the directory goes.
  engine::user_dir::ScopedOverride user(dir.path());
  CraftTipFile file;
  EXPECT_FALSE(file.seen());
  file.dismiss();
  EXPECT_TRUE(file.seen());
  // A new object knows nothing of the dismiss() above, so a true here has to come from disk.
  CraftTipFile after_restart;
  EXPECT_TRUE(after_restart.seen());
  // An unreadable file shows the tip again.
  std::filesystem::remove(engine::user_dir::path(CraftTipFile::FILE));
  // A directory under the file's name cannot be read as a file, and the file must be removed first
  // because a directory cannot be created over it. The object that just answered true now answers
  // false, so seen() does not hold on to its first answer.
  std::filesystem::create_directory(engine::user_dir::path(CraftTipFile::FILE));
  EXPECT_FALSE(after_restart.seen());
}

TEST_F(CraftingWindowTest, Screenshots) {
  const bool art = with_art();
  (void)art;
  HudTheme::reset();
  {
    SCOPED_TRACE("consultation");
    make(1280, 720);
    open();
    message("craft_recipes", book());
    tree.step(0.1);
    shot(1280, 720, "crafting_consultation_1280x720.png");
    reset();
  }
  {
    SCOPED_TRACE("forge");
    make(1280, 720);
    at_station("ferraria");
    message("craft_recipes", book());
    window->set_inventory(bag());
    click("Group_weapon");
    click("Card_sword_t1");
    EXPECT_EQ(window->model().selected, "sword_t1");
    message("craft_path", path_answer());
    tree.step(0.1);
    EXPECT_NE(find("Tip"), nullptr);
    shot(1280, 720, "crafting_forge_1280x720.png");
    click("Tab_Desmontar");
    // it-helm is rare in bag(), which is what brings up the warning text checked below.
    click("Row_it-helm");
    click("DisassembleBtn");
    EXPECT_NE(find("ConfirmYes"), nullptr);
    EXPECT_EQ(label_text("Warn"), "Atenção: item raro ou melhor. O item é destruído e não volta.");
    shot(1280, 720, "crafting_disassemble_confirm_1280x720.png");
    reset();
  }
  {
    SCOPED_TRACE("altar");
    make(1280, 720);
    at_station("encantamento");
    message("craft_recipes", book());
    window->set_inventory(bag());
    tree.step(0.05);
    click("Row_it-runic");
    // it-runic has upgradeLevel 4, so the next step offered is 4 + 1 = 5.
    EXPECT_EQ(label_text("Chance"), "+4 -> +5   chance 60%");
    click("Protect");
    EXPECT_TRUE(dynamic_cast<engine::CheckBox*>(find("Protect"))->is_pressed());
    click("Element_ice");
    // The earlier scenes imbue nothing, so the running list holds just this one send.
    EXPECT_EQ(sent.of("imbue_item").size(), 1u);
    shot(1280, 720, "crafting_enchant_1280x720.png");
    reset();
  }
  {
    SCOPED_TRACE("compact");
    MobileMode mobile;
    // Set before make(), so the window is built in mobile mode. mobile is declared first and so
    // outlives its registration, and the closing reset() frees the window while the mode is still
    // in place.
    engine::services::Scoped<UiMode> mode(&mobile);
    make(960, 540);
    at_station("ferraria");
    message("craft_recipes", book());
    click("Group_all");
    click("Card_sword_t1");
    message("craft_path", path_answer());
    tree.step(0.1);
    ASSERT_NE(find("Stack"), nullptr);
    // The stacked page scrolled down to the recipe column and its detail.
    auto* page = dynamic_cast<engine::ScrollContainer*>(find("RecipesPage"));
    ASSERT_NE(page, nullptr);
    // Brings the search field into view, then goes 120 px further down; the false passed to shot()
    // preserves that offset.
    page->ensure_control_visible(find("Search"));
    page->set_v_scroll(page->get_v_scroll() + 120);
    tree.step(0.016);
    shot(960, 540, "crafting_forge_compact_960x540.png", false);
    reset();
  }
}

}  // namespace
}  // namespace client
