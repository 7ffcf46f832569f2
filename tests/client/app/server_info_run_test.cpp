// The server's information windows end to end against the stand-in game:
// the bestiary from the top bar through a search, a rank chip, a scroll, a
// row and a claim; the scripted notices with their card, veil and strip;
// the gate plate at the cliff gate; and the capital statue's bind window.
#include <algorithm>

#include "client/faces/chat_face.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/hud_manager.h"
#include "client/hud/top/menu_bar.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/windows/bestiary/bestiary_window.h"
#include "client/windows/bind_town/bind_town_window.h"
#include "client/windows/notices/gate_notice.h"
#include "client/windows/notices/global_notice.h"
#include "client/world/world_scene.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "hud_run.h"

namespace client::test {
namespace {

class ServerInfoRun : public HudRun {
 protected:
  BestiaryWindow* bestiary() const {
    return world() ? dynamic_cast<BestiaryWindow*>(world()->window(window_id::BESTIARY)) : nullptr;
  }
  BindTownWindow* bind() const {
    return world() ? dynamic_cast<BindTownWindow*>(world()->window(window_id::BIND_TOWN)) : nullptr;
  }
  GlobalNotice* notices_layer() const {
    return dynamic_cast<GlobalNotice*>(screen->tree().get_root()->get_node_or_null(GlobalNotice::NODE_NAME));
  }
  MenuBar* bar() const { return extras() ? extras()->top_bar() : nullptr; }
  // Keeps the hero at `at` for `seconds` of frames.
  void hold(engine::Node2D* hero, engine::Vector2 at, double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      hero->set_global_position(at);
      screen->frames(1);
    }
  }
  size_t row_of(const std::string& id) const {
    for (size_t i = 0; i < bestiary()->model().filtered_count(); ++i)
      if (bestiary()->model().row(i).id == id) return i;
    return SIZE_MAX;
  }
};

TEST_F(ServerInfoRun, BrowseTheBestiaryAndClaimABonus) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(bestiary(), nullptr);
  ASSERT_NE(bar(), nullptr);
  engine::Button* open = bar()->button(window_id::BESTIARY);
  ASSERT_NE(open, nullptr);
  screen->click(*open);
  ASSERT_TRUE(frames_until([&] { return bestiary()->model().entries().size() == 61; }, 10));
  EXPECT_TRUE(bestiary()->is_visible());
  EXPECT_EQ(received("bestiary_list"), 1);
  EXPECT_EQ(bestiary()->count_label()->get_text(), "61 de 61 espécies");
  // The search finds known wolves only.
  screen->click(*bestiary()->search());
  screen->type("lobo");
  settle(5);
  const size_t wolves = bestiary()->model().filtered_count();
  EXPECT_GT(wolves, 0u);
  for (size_t i = 0; i < wolves; ++i) EXPECT_GT(bestiary()->model().row(i).stage, 0);
  screen->click(*bestiary()->search());
  for (int i = 0; i < 4; ++i) screen->key(8);
  settle(5);
  EXPECT_EQ(bestiary()->model().filtered_count(), 61u);
  // A rank chip keeps its rank.
  screen->click(*bestiary()->rank_chip(4));
  settle(5);
  for (size_t i = 0; i < bestiary()->model().filtered_count(); ++i)
    EXPECT_EQ(bestiary()->model().entry(bestiary()->model().row(i).id)->rank, "boss");
  screen->click(*bestiary()->rank_chip(4));
  settle(5);
  // A scroll re-binds the pool, which does not grow.
  const size_t pool = bestiary()->rows().size();
  bestiary()->list_scroll()->set_v_scroll(480);
  settle(3);
  EXPECT_EQ(bestiary()->list().first(), 10u);
  EXPECT_EQ(bestiary()->rows().size(), pool);
  EXPECT_EQ(bestiary()->rows()[0].id, bestiary()->model().row(10).id);
  bestiary()->list_scroll()->set_v_scroll(0);
  settle(3);
  // "Prontos p/ resgatar", the first ready species chosen and claimed.
  screen->click(*bestiary()->state_toggle("ready"));
  settle(5);
  ASSERT_GT(bestiary()->model().filtered_count(), 0u);
  const std::string ready = bestiary()->model().row(0).id;
  screen->click(*bestiary()->rows()[0].button);
  ASSERT_TRUE(frames_until([&] { return bestiary()->model().cached_detail(ready) != nullptr; }, 10));
  EXPECT_EQ(received("bestiary_entry"), 1);
  settle(5);
  screen->click(*bestiary()->state_toggle("ready"));
  settle(10);
  shot_and_compare("bestiary_1280x720");
  ASSERT_NE(bestiary()->claim_button(), nullptr);
  EXPECT_EQ(bestiary()->claim_button()->get_text(), "Resgatar bônus");
  bestiary()->detail_scroll()->ensure_control_visible(bestiary()->claim_button());
  settle(5);
  screen->click(*bestiary()->claim_button());
  ASSERT_TRUE(frames_until([&] { return bestiary()->model().entry(ready)->claimed; }, 10));
  EXPECT_EQ(received("bestiary_claim"), 1);
  settle(5);
  EXPECT_EQ(bestiary()->model().row(row_of(ready)).status, "Resgatado");
}

TEST_F(ServerInfoRun, NoticesCardVeilAndStrip) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  GlobalNotice* layer = notices_layer();
  ASSERT_NE(layer, nullptr);
  auth()->send_chat("/avisos");
  ASSERT_TRUE(frames_until([&] { return engine::get_str(layer->current(), "id") == "n3"; }, 10));
  settle(40);
  EXPECT_TRUE(layer->card()->is_visible());
  EXPECT_EQ(layer->title_label()->get_text(), "Aviso");
  EXPECT_EQ(layer->queued(), 2);
  auth()->send_chat("/manutencao");
  ASSERT_TRUE(frames_until([&] { return layer->strip()->is_visible(); }, 10));
  settle(10);
  EXPECT_TRUE(layer->strip_label()->get_text().starts_with("Manutenção em 01:"));
  // Under the desktop's top bar, not over its buttons.
  ASSERT_NE(bar(), nullptr);
  const engine::Rect2 top = bar()->get_global_rect();
  EXPECT_GE(layer->strip()->get_global_rect().position.y, top.position.y + top.size.y);
  shot_and_compare("global_notice_urgent_1280x720");
  screen->click(*layer->button());
  settle(30);
  EXPECT_EQ(engine::get_str(layer->current(), "id"), "n2");
  auth()->send_chat("/limpar");
  ASSERT_TRUE(frames_until([&] { return !layer->strip()->is_visible(); }, 10));
}

TEST_F(ServerInfoRun, StickyNoticeCatchesClicksUntilOk) {
  std::string why;
  if (!enter_world({960, 540}, &why)) GTEST_SKIP() << why;
  GlobalNotice* layer = notices_layer();
  ASSERT_NE(layer, nullptr);
  auth()->send_chat("/fixo");
  ASSERT_TRUE(frames_until([&] { return engine::get_str(layer->current(), "id") == "fixo"; }, 10));
  settle(40);
  EXPECT_TRUE(layer->veil()->is_visible());
  EXPECT_EQ(layer->button()->get_text(), "OK");
  shot_and_compare("global_notice_sticky_960x540");
  // A click on the HUD's top bar lands on the veil.
  engine::Button* open = bar() ? bar()->button(window_id::BESTIARY) : nullptr;
  ASSERT_NE(open, nullptr);
  screen->click(*open);
  settle(20);
  EXPECT_FALSE(bestiary()->is_visible());
  screen->click(*layer->button());
  settle(30);
  EXPECT_FALSE(layer->veil()->is_visible());
  EXPECT_TRUE(layer->current().empty());
}

TEST_F(ServerInfoRun, GatePlateAndBindTown) {
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  auto* gate = dynamic_cast<GateNotice*>(world()->get_node_or_null("GateNotice"));
  ASSERT_NE(gate, nullptr);
  EXPECT_GE(received("request_gates"), 1);
  ASSERT_TRUE(frames_until([&] { return gate->gates().size() == 2; }, 10));
  // The hero steps up to the frost pass, above the hero's level.
  auto* hero = dynamic_cast<engine::Node2D*>(screen->tree().get_root()->get_node_or_null("World/Player"));
  ASSERT_NE(hero, nullptr);
  ASSERT_LT(hub()->player_level, 12);
  // Put down out of reach until the ground there has loaded, then a step
  // into reach; held each frame, as the stand-in's corrections would take a
  // jump back.
  hold(hero, {30208, 30500}, 4);
  EXPECT_FALSE(gate->plate()->is_visible());
  ASSERT_TRUE(frames_until(
      [&] {
        hero->set_global_position({30208, 30350});
        return gate->plate()->is_visible();
      },
      10));
  settle(30);
  EXPECT_EQ(gate->title_label()->get_text(), "Passo da Geada");
  shot_and_compare("gate_notice_1280x720");

  // E beside the capital statue opens the bind window.
  engine::Node2D* statue = nullptr;
  for (engine::Node* n : screen->tree().get_nodes_in_group("statues"))
    if (auto* s = dynamic_cast<engine::Node2D*>(n)) statue = s;
  ASSERT_NE(statue, nullptr);
  // The letters go to the chat while it is open.
  ASSERT_NE(world()->chat_window(), nullptr);
  world()->chat_window()->set_chat_minimized(true);
  hold(hero, statue->get_global_position() + engine::Vector2(0, 40), 4);
  screen->key('e');
  ASSERT_TRUE(frames_until([&] { return bind()->is_visible(); }, 5));
  settle(30);
  EXPECT_EQ(bind()->title_label()->get_text(), "Altar da Rurar-Idi (Capital) / Estátua Sagrada");
  shot_and_compare("bind_town_1280x720");
  screen->click(*bind()->bind_button());
  ASSERT_TRUE(frames_until([&] { return bind()->model().button_text() == "Ponto Sintonizado"; }, 10));
  EXPECT_EQ(received("bind_town"), 1);
  EXPECT_EQ(engine::get_str(auth()->get_current_character(), "homeTown"), "capital");
  // It closes 1.2 s of game time later: about seventy world frames, which a
  // busy machine under the sanitizers draws slowly, so the wall-clock bound
  // is wide.
  ASSERT_TRUE(frames_until([&] { return !bind()->is_visible(); }, 60));
}

}  // namespace
}  // namespace client::test
