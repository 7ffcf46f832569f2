// The crafting workbenches outdoors and on interior floors, the guild halls
// with their posts and paving, and the effects of finished and levelled
// crafts.
#include <gtest/gtest.h>

#include "client/world/places/craft_stations.h"
#include "client/world/places/open_guild_hall.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/ui/label.h"
#include "tests/client/world/places/village_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using test::sprite_at;
namespace cs = craft_stations;

class CraftStationsTest : public test::VillagePlacesTest {
 protected:
  void SetUp() override {
    VillagePlacesTest::SetUp();
    put("data/world/services.json", R"({
      "stations":{"capital":[
        {"id":"capital_forja","craft":"ferraria","name":"Forja","sprite":"anvil","x":10,"y":10,"w":2,"h":2,
         "block":[0,1,2,1],"use":[11,12]},
        {"id":"capital_alq","craft":"alquimia","name":"Mesa de Alquimia","sprite":"alembic","x":30,"y":10,"w":2,"h":2,
         "block":[0,1,2,1],"use":[31,12]},
        {"id":"sem_imagem","craft":"pesca","name":"Pesca","sprite":"missing","x":50,"y":10,"w":1,"h":1,"use":[50,11]},
        {"id":"quebrada","craft":"pesca"}]},
      "halls":{"capital":[
        {"id":"guilda","src":[0,0,4,4],"x":60,"y":10,"h":4,"block":[0,3,4,1],"post":[59,14],"floor":[[15,60,64]]},
        {"id":"aberta","src":[0,0,4,4],"open":true,"x":70,"y":10,"h":4,"block":[0,3,4,1],"post":[69,14],"floor":[[15,70,72]]}]},
      "open_guild":{"a":{"glows":[[71,12]]}},
      "interior_stations":{"loja_1":[
        {"id":"balcao","craft":"culinaria","name":"Fogão","sprite":"stove","x":2,"y":2,"w":2,"h":2,"use":[3,4],"frames":4,
         "sign":[5,2]},
        {"id":"sem_sprite","craft":"alfaiataria","name":"Tear","x":8,"y":2,"w":2,"use":[9,4]}],
        "loja_2":[{"id":"outro","craft":"ferraria","name":"Bigorna","x":2,"y":2,"w":2,"use":[3,4]}]},
      "interior_props":{"loja_1":[{"id":"tapete","atlas":"props","src":[0,0,16,16],"x":4,"y":4,"h":1,"layer":"floor"}],
                        "porao":[{"id":"caixa","atlas":"props","src":[0,0,16,16],"x":1,"y":1,"h":1}]}})");
    for (const char* img : {"anvil", "alembic", "props", "guild_post", "pavers_capital"})
      put_png(std::string("assets/tilesets/generated/services/") + img + ".png", engine::Image(32, 32, 0x886644ff));
    put_png("assets/tilesets/generated/services/stove.png", engine::Image(128, 32, 0x884444ff));
    put_png("assets/tilesets/generated/houses_clean.png", engine::Image(128, 128, 0x666688ff));
    put_png("assets/tilesets/generated/signs/ground/craft_culinaria.png", engine::Image(28, 38, 0xccaa44ff));
    fx.calls.clear();
  }
  CraftStations* enter() {
    auto* s = host->add_child<CraftStations>();
    step();
    return s;
  }
  void press(engine::InputEvent e) {
    stations->_unhandled_input(e);
    consumed = e.handled;
  }
  struct RecordingFx : EffectSprites {
    void play_sprite_at(const std::string& name, Vector2 pos, float scale, engine::Color, int z, bool additive) override {
      calls.push_back({name, pos, scale, z, additive});
    }
    struct Call {
      std::string name;
      Vector2 pos;
      float scale;
      int z;
      bool additive;
    };
    std::vector<Call> calls;
  } fx;
  engine::services::Scoped<EffectSprites> fx_guard{&fx};
  engine::FakeClock clock;
  engine::ClockOverride clock_guard{clock};
  CraftStations* stations = nullptr;
  bool consumed = false;
  engine::Node* held(const std::string& name) {
    for (auto* n : host->held)
      if (n->get_name() == name) return n;
    return nullptr;
  }
};

TEST_F(CraftStationsTest, WorkbenchesHallsPostsAndPavingArePlaced) {
  engine::LogCapture log;
  stations = enter();
  EXPECT_TRUE(log.contains("[CraftStations] 1 entradas incompletas ignoradas em data/world/services.json")) << log.joined();
  ASSERT_EQ(stations->stations().size(), 2u) << "a workbench without its image goes, record included";
  const auto& forge = stations->stations()[0];
  EXPECT_EQ(forge.use, Vector2(11 * 32 + 16, 12 * 32 + 16));
  EXPECT_EQ(forge.top, Vector2(11 * 32, 10 * 32 - 6));
  engine::Node* bench = held("capital_forja");
  ASSERT_NE(bench, nullptr);
  EXPECT_EQ(bench->get_meta("sort_bias"), engine::Dict(forge.bias));
  EXPECT_NE(bench->get_node_or_null("Body"), nullptr);
  EXPECT_NE(held("guilda"), nullptr);
  EXPECT_EQ(held("aberta"), nullptr) << "an open hall has no building";
  for (const char* post : {"guilda_post", "aberta_post"}) {
    SCOPED_TRACE(post);
    auto* p = dynamic_cast<engine::Node2D*>(held(post));
    ASSERT_NE(p, nullptr);
    auto* body = p->get_node_or_null<engine::StaticBody2D>("Body");
    ASSERT_NE(body, nullptr);
  }
  EXPECT_EQ(dynamic_cast<engine::Node2D*>(held("guilda_post"))->get_position().x, 59 * 32);
  auto* paving = stations->get_node_or_null<engine::Node2D>("guilda_floor");
  ASSERT_NE(paving, nullptr);
  EXPECT_EQ(paving->get_z_index(), cs::FLOOR_Z);
  EXPECT_TRUE(paving->is_in_group(places::EXTERIOR_GROUP));
  EXPECT_NE(stations->get_node_or_null("aberta_floor"), nullptr);
  EXPECT_EQ(tree.get_nodes_in_group(OpenGuildHall::LIGHT_GROUP).size(), 1u) << "the open hall's glow";
}

TEST_F(CraftStationsTest, InsideOnlyTheFloorsWorkbenchesCount) {
  stations = enter();
  const Vector2 o = cs::INTERIOR_ORIGIN;
  host->interior_entered.emit("casa_loja", "loja_1", "i1");
  step();
  ASSERT_EQ(stations->interior_stations().size(), 2u);
  EXPECT_EQ(stations->interior_stations()[1].holder.get(), nullptr) << "no sprite: it still works from its use point";
  auto* stove = host->interiors->get_node_or_null<engine::Node2D>("balcao");
  ASSERT_NE(stove, nullptr);
  EXPECT_EQ(stove->get_position(), o + Vector2(64, 4 * 32));
  auto* sign = host->interiors->get_node_or_null<engine::Node2D>("Sign_balcao");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->get_position(), o + Vector2(5.5f * 32, 3 * 32));
  auto* rug = host->interiors->get_node_or_null<engine::Node2D>("tapete");
  ASSERT_NE(rug, nullptr);
  EXPECT_EQ(rug->get_z_index(), cs::INTERIOR_FLOOR_Z);
  // The strips run in step at 160 ms a frame.
  clock.advance_msec(160 * 5);
  step();
  EXPECT_EQ(sprite_at(stove, 0)->get_frame(), 1);

  at(o + Vector2(9 * 32 + 16, 4 * 32 + 16));
  ASSERT_NE(stations->in_reach(), nullptr);
  EXPECT_EQ(stations->in_reach()->def.name, "Tear");
  EXPECT_EQ(stations->prompt_label()->get_text(), "[F] Tear");
  EXPECT_EQ(actions.calls.back(), "Usar Tear");
  at(Vector2(11 * 32 + 16, 12 * 32 + 16));
  EXPECT_EQ(stations->in_reach()->def.name, "Forja") << "outside, the outdoor set";

  // The next floor frees this one's pieces first; a floor with props but no
  // workbench gets neither.
  host->interior_entered.emit("casa_loja", "loja_2", "i1");
  step();
  EXPECT_EQ(host->interiors->get_node_or_null("balcao"), nullptr);
  ASSERT_EQ(stations->interior_stations().size(), 1u);
  host->interior_entered.emit("casa", "porao", "i2");
  step();
  EXPECT_TRUE(stations->interior_stations().empty());
  EXPECT_EQ(host->interiors->get_node_or_null("caixa"), nullptr);
  host->interior_entered.emit("casa_loja", "loja_1", "i1");
  host->interior_exited.emit("casa_loja");
  step();
  EXPECT_TRUE(stations->interior_stations().empty());
  EXPECT_EQ(host->interiors->get_child_count(), 0);
}

TEST_F(CraftStationsTest, FClicksAndTapsAskForCraftingOrExplain) {
  stations = enter();
  std::vector<std::string> asked;
  hud.craft_station_requested.connect([&](const std::string& c) { asked.push_back(c); });
  const Vector2 forge_click{11 * 32, 10 * 32 - 6 + 48};
  at({0, 0});
  press(engine::InputEvent::key('f', true));
  EXPECT_FALSE(consumed);
  press(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, forge_click.x, forge_click.y));
  EXPECT_TRUE(consumed);
  EXPECT_EQ(notices, (std::vector<std::string>{"Chegue mais perto da bancada"}));
  at(Vector2(11 * 32 + 16, 12 * 32 + 16));
  press(engine::InputEvent::touch(0, true, forge_click.x, forge_click.y));
  EXPECT_TRUE(consumed);
  press(engine::InputEvent::key('f', true));
  EXPECT_EQ(asked, (std::vector<std::string>{"ferraria", "ferraria"}));
}

TEST_F(CraftStationsTest, AFinishedCraftPlaysItsStationEffectFourTimes) {
  stations = enter();
  const auto& alembic = stations->stations()[1];
  const Vector2 base = alembic.holder->get_global_position() + Vector2(0, alembic.bias);
  at(base + Vector2(0, 699));
  stations->on_craft_message("craft_result", engine::Dict::parse(R"({"craft":"alquimia"})"));
  for (int i = 0; i < 40; ++i) step(1, 0.05);  // 2 s
  ASSERT_EQ(fx.calls.size(), 4u);
  for (const auto& c : fx.calls) {
    EXPECT_EQ(c.name, "station_fx_alquimia");
    EXPECT_EQ(c.pos, base - Vector2(0, 56));
    EXPECT_EQ(c.z, 4);
    EXPECT_FALSE(c.additive);
  }
  fx.calls.clear();
  at(base + Vector2(0, 700));
  stations->on_craft_message("craft_result", engine::Dict::parse(R"({"craft":"alquimia"})"));
  step(40);
  EXPECT_TRUE(fx.calls.empty()) << "no alchemy workbench closer than 700 px";
}

TEST_F(CraftStationsTest, ALevelUpNotifiesAndFloatsItsText) {
  stations = enter();
  at({500, 500});
  stations->on_craft_message("enchant_result", engine::Dict::parse(R"({"levelsGained":1,"craftLevel":12})"));
  EXPECT_EQ(toasts, (std::vector<std::string>{"★ Encantamento Nv 12!"}));
  ASSERT_EQ(fx.calls.size(), 1u);
  EXPECT_EQ(fx.calls[0].name, "craft_levelup");
  EXPECT_EQ(fx.calls[0].pos, Vector2(500, 500));
  EXPECT_TRUE(fx.calls[0].additive);
  auto* label = stations->get_node_or_null<engine::Label>("CraftLevelUp");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->get_text(), "Encantamento Nv 12!");
  EXPECT_NEAR(label->get_position().y, 500 - 88, 0.01);
  EXPECT_NEAR(label->get_position().x + label->get_size().x / 2, 500, 0.01);
  step(20);  // 1 s: risen, not yet fading
  EXPECT_LT(label->get_position().y, 500 - 88 - 20);
  EXPECT_EQ(label->get_modulate().a, 1.0f);
  step(20);
  EXPECT_EQ(stations->get_node_or_null("CraftLevelUp"), nullptr) << "freed at the end";
  // An unlisted gather without a level: the craft's generic name, in gold.
  clock.advance_sec(1);
  step(20);
  stations->on_craft_message("gather_result", engine::Dict::parse(R"({"levelsGained":1})"));
  EXPECT_EQ(toasts.back(), "★ Ofício subiu de nível!");
}

TEST_F(CraftStationsTest, WithoutTheFileTheNodeStillCelebratesLevels) {
  put("data/world/services.json", "not json");
  stations = enter();
  EXPECT_EQ(stations->prompt_label(), nullptr);
  at({0, 0});
  stations->level_up_fx("pesca", 3);
  EXPECT_EQ(toasts, (std::vector<std::string>{"★ Pesca Nv 3!"}));
}

}  // namespace
}  // namespace client

namespace client {
namespace {

using engine::Vector2;
namespace cs = craft_stations;

// The shipped data: the capital shop's floor has its anvil and props, and
// the anvil's use cell is floor the hero can stand on.
class ShippedShopStations : public test::VillagePlacesTest {
 protected:
  void SetUp() override {
    VillagePlacesTest::SetUp();
    const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
    ASSERT_TRUE(engine::vfs::init(src ? src : "."));
  }
};

TEST_F(ShippedShopStations, TheShopFloorHasItsWorkbenchAndProps) {
  auto* stations = host->add_child<CraftStations>();
  step();
  host->interior_entered.emit("loja_capital", "loja_capital", "");
  step();
  ASSERT_EQ(stations->interior_stations().size(), 1u);
  const auto& anvil = stations->interior_stations()[0];
  EXPECT_EQ(anvil.def.name, "Bigorna");
  EXPECT_EQ(anvil.interior, "loja_capital");
  EXPECT_NE(anvil.holder.get(), nullptr) << "its image ships";
  EXPECT_NE(host->interiors->get_node_or_null("loja_capital_banco"), nullptr);
  EXPECT_NE(host->interiors->get_node_or_null("loja_capital_tapete"), nullptr);
  const auto text = engine::vfs::read("data/world/interiors/loja_capital.json");
  ASSERT_TRUE(text);
  const auto floor = engine::parse_json(*text);
  ASSERT_TRUE(floor);
  const engine::Dict& walk = engine::array_ref(*floor, "walk");
  const Vector2 cell = (anvil.use - cs::INTERIOR_ORIGIN) / 32.0f;
  ASSERT_LT(size_t(cell.y), walk.size());
  EXPECT_EQ(walk[size_t(cell.y)].get<std::string>()[size_t(cell.x)], '1') << "the use cell is walkable";
  at(anvil.use);
  ASSERT_NE(stations->in_reach(), nullptr);
  EXPECT_EQ(stations->prompt_label()->get_text(), "[F] Bigorna");
}

}  // namespace
}  // namespace client
