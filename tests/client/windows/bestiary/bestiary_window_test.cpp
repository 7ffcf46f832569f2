/*
 * Drives the bestiary window inside a stepped scene tree, with the fixture's `net` standing in for
 * the server. A test calls `make` first to create and open the window, feeds it by emitting on
 * `net.bestiary_message`, then reads its labels, rows and model, or the requests collected in
 * `net.sent`. `list` delivers the sixty generated species and steps once so the window can take
 * them in. Input is imitated by emitting a button's signal, pressing a toggle or setting the
 * scroll offset.
 */
#include "client/windows/bestiary/bestiary_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/ui_kit/hud_theme.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/box_container.h"
#include "support/shipped_data.h"
#include "support/window_test.h"

namespace client {
namespace {

using engine::Dict;

// Sixty species over three biomes, every stage, every rank.
Dict sixty() {
  static const char* const NAMES[] = {"Lobo", "Javali", "Aranha", "Morcego", "Urso", "Serpente"};
  static const char* const RANKS[] = {"normal", "elite", "alpha", "miniboss", "boss"};
  static const char* const BIOMES[] = {"forest", "swamp", "hills"};
  Dict entries = Dict::array();
  for (int i = 0; i < 60; ++i) {
    // The cycles are chosen to fit together. `i % 8 == 7` falls only on stage 3, as 7 % 4 is 3, so
    // no unfinished species is claimed. It holds for 7, 15 and so on up to 55, seven species,
    // which matches `done` in the totals.
    Dict e{{"id", "sp" + std::to_string(i)}, {"level", 1 + i % 30},   {"levelMax", 3 + i % 30},
           {"rank", RANKS[i % 5]},           {"biome", BIOMES[i % 3]}, {"kills", (i * 3) % 11},
           {"meta", 10},                     {"stage", i % 4},         {"claimed", i % 8 == 7}};
    // Stage 0 entries, every fourth one, go out without a name.
    if (i % 4) e["name"] = std::string(NAMES[i % 6]) + " " + std::to_string(i);
    entries.push_back(e);
  }
  return Dict{{"entries", entries},
              {"totals", Dict{{"done", 7}, {"total", 60}, {"buffSummary", "+35% de dano contra 7 espécies"}}}};
}

class BestiaryWindowTest : public test::WindowTest {
 protected:
  BestiaryWindowTest()
      : WindowTest({.clock_usec = 0, .session = false, .hud = false, .viewport = {},
                    .references = "tests/client/windows/bestiary/references/"}) {}
  BestiaryWindow* window = nullptr;

  // The scale is set before the window exists, so it is built for the wanted size. The tree takes
  // ownership, and `window` is only a borrowed pointer.
  BestiaryWindow* make(bool mobile, int w, int h) {
    scale_to(w, h);
    window = tree.get_root()->add_child(std::make_unique<BestiaryWindow>(mobile));
    tree.step(0.016);
    window->open();
    tree.step(0.3);
    return window;
  }
  void list() {
    net.bestiary_message.emit("bestiary_list_result", sixty());
    tree.step(0.016);
  }
  void shot(int w, int h, const char* file) { WindowTest::shot(file, w, h); }
};

TEST_F(BestiaryWindowTest, OpensAsksBindsAPoolAndSends) {
  make(false, 1280, 720);
  // Opening alone must send the list request, and nothing else.
  EXPECT_EQ(net.types(), std::vector<std::string>{"bestiary_list"});
  EXPECT_EQ(window->header_label()->get_text(), "Concluído 0/0");
  EXPECT_EQ(window->count_label()->get_text(), "0 de 0 espécies");
  // 0.72 of the viewport wide; as tall as 0.94 of it where the base's
  // visible area allows.
  EXPECT_NEAR(window->get_size().x, 921.6f, 1.0f);
  EXPECT_LE(window->get_size().y, 676.8f + 1.0f);
  EXPECT_GE(window->get_size().y, 440.0f);
  list();
  EXPECT_EQ(window->count_label()->get_text(), "60 de 60 espécies");
  EXPECT_EQ(window->header_label()->get_text(), "Concluído 7/60");
  EXPECT_EQ(window->hint_label()->get_text(), "+35% de dano contra 7 espécies");
  const float area = window->list_scroll()->get_size().y;
  // Enough 48 px rows to fill the visible area plus three spare, with the area taken as at least
  // 240 px. An area of 480 gives 10 + 3 = 13 rows for the 60 species.
  const size_t pool = static_cast<size_t>(std::ceil(std::max(area, 240.0f) / 48.0f)) + 3;
  EXPECT_EQ(window->rows().size(), pool);
  // 96 px is two rows of 48, so the first pooled row must now show model row 2.
  window->list_scroll()->set_v_scroll(96);
  tree.step(0.016);
  EXPECT_EQ(window->list().first(), 2u);
  EXPECT_EQ(window->rows()[0].id, window->model().row(2).id);
  EXPECT_EQ(window->rows().size(), pool) << "a scroll re-binds, it makes no rows";
  window->list_scroll()->set_v_scroll(0);
  tree.step(0.016);
  // A row click asks for its species; the claim goes for the chosen one.
  const std::string id = window->rows()[0].id;
  window->rows()[0].button->pressed.emit();
  // The list request from opening is still at index 0, so the click's own request is at index 1.
  ASSERT_EQ(net.sent.size(), 2u);
  EXPECT_EQ(net.sent[1], (Dict{{"type", "bestiary_entry"}, {"speciesId", id}}));
  EXPECT_TRUE(window->rows()[0].button->is_pressed());
}

TEST_F(BestiaryWindowTest, StateTogglesAreExclusive) {
  make(false, 1280, 720);
  list();
  window->state_toggle("incomplete")->set_pressed(true);
  EXPECT_EQ(window->model().state_filter(), "incomplete");
  window->state_toggle("ready")->set_pressed(true);
  EXPECT_EQ(window->model().state_filter(), "ready");
  EXPECT_FALSE(window->state_toggle("incomplete")->is_pressed());
  // What remains is stage 3 and unclaimed, the species with `i % 8 == 3`.
  for (size_t i = 0; i < window->model().filtered_count(); ++i) EXPECT_EQ(window->model().row(i).status, "Resgatar!");
}

TEST_F(BestiaryWindowTest, Screenshots) {
  const std::string data = engine::test::shipped_data_dir();
  // Replaces whatever the vfs had mounted with the shipped data. The theme is reset after the swap
  // and before the window is made, so the window does not start with a theme from the earlier
  // mount.
  engine::vfs::deinit();
  if (!data.empty()) ASSERT_TRUE(engine::vfs::init(data));
  HudTheme::reset();
  make(true, 960, 540);
  list();
  EXPECT_FALSE(window->hint_label()->is_visible());
  EXPECT_FALSE(window->filter_box()->is_visible());
  window->filters_button()->pressed.emit();
  EXPECT_TRUE(window->filter_box()->is_visible());
  // The second press closes the filter box again, so the screenshot shows the plain list.
  window->filters_button()->pressed.emit();
  tree.step(0.1);
  shot(960, 540, "bestiary_mobile_960x540.png");
  // Row, detail, back.
  window->rows()[1].button->pressed.emit();
  // The id is read from the model after the click, so the reply belongs to the species just
  // chosen. Stage 3 brings out the full page.
  Dict detail{{"id", window->model().chosen()}, {"stage", 3}, {"biomeName", "Pântano"}, {"damageType", "magic"},
              {"hp", Dict{{"min", 120}, {"max", 140}}}, {"atk", 18}, {"pdef", 6}, {"mdef", 4},
              {"weak", Dict::array({"fire"})}, {"loot", Dict::array({"pele_de_lobo"})},
              {"buff", Dict{{"dmg", 0.1}}}};
  net.bestiary_message.emit("bestiary_entry_result", detail);
  tree.step(0.1);
  EXPECT_FALSE(window->list_view()->is_visible());
  // The back button is needed below, so a missing one has to end the test here.
  ASSERT_NE(window->back_button(), nullptr);
  shot(960, 540, "bestiary_mobile_detail_960x540.png");
  window->back_button()->pressed.emit();
  tree.step(0.016);
  EXPECT_TRUE(window->list_view()->is_visible());
  // The window goes before the vfs and theme are torn down; `window` must not be used after this.
  tree.get_root()->free_children();
  engine::vfs::deinit();
  HudTheme::reset();
}

}  // namespace
}  // namespace client
