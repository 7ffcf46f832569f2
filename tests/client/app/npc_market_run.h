#pragma once
// The touch NPC screens against the market's people in the stand-in world:
// a shop opened by a finger on its keeper, the messages the stand-in heard,
// and the statue's dialogue by the action key.
#include <string>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/screens/npc/dialogo/dialogue_screen.h"
#include "client/ui/mobile/screens/npc/loja/shop_screen.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "npc_screens_run.h"

namespace client::test {

class NpcMarketRun : public NpcScreensRun {
 protected:
  NpcMarketRun() { market = true; }

  // The shop of `npc`, opened by a finger on its figure, once it answered.
  ShopScreen* open_shop(const char* npc, float gap = 40) {
    NpcActor* at = stand_by(npc, gap);
    EXPECT_NE(at, nullptr) << npc;
    if (!at) return nullptr;
    tap_npc(*at);
    ShopScreen* shop = nullptr;
    EXPECT_TRUE(frames_until([&] { return (shop = open_screen<ShopScreen>()) != nullptr; }, 10)) << npc;
    if (shop) {
      EXPECT_TRUE(frames_until([&] { return shop->model().loaded(); }, 10)) << npc;
    }
    return shop;
  }
  // The last message of `type` the stand-in heard.
  engine::Dict last_sent(const std::string& type) const {
    engine::Dict found = engine::Dict::object();
    for (const engine::Dict& m : game->server.received())
      if (engine::get_str(m, "type") == type) found = m;
    return found;
  }
  // The statue's dialogue by the action key, and its "Sintonizar aqui".
  MButton* statue_bind(DialogueScreen** talk) {
    engine::Node2D* statue = nullptr;
    for (engine::Node* n : screen->tree().get_nodes_in_group("statues"))
      if (auto* s = dynamic_cast<engine::Node2D*>(n)) statue = s;
    EXPECT_NE(statue, nullptr) << "the capital has its statue";
    if (!statue || !stand_near(statue->get_global_position())) return nullptr;
    screen->key('e');
    EXPECT_TRUE(frames_until([&] { return (*talk = open_screen<DialogueScreen>()) != nullptr; }, 10));
    MButton* bind = nullptr;
    EXPECT_TRUE(frames_until(
        [&] {
          if (*talk)
            for (MButton* b : (*talk)->answer_buttons())
              if (b->get_text() == "Sintonizar aqui") bind = b;
          return bind != nullptr;
        },
        10));
    return bind;
  }
};

}  // namespace client::test
