// The stand-in world under the touch HUD, at a phone's and a tablet's size:
// hits on the camp monster nearest the hero rise as the touch numbers
// through the combat feedback (damage, a critical caught mid-pop, a miss,
// damage taken with its minus sign), the names of NPCs, monsters and
// players are drawn in the world-text style and the gathering names stand
// as tall beside them. Held against reviewed shots.
#include <cmath>
#include <string>
#include <vector>

#include "client/combat/skill_feedback.h"
#include "client/faces/skill_feedback_face.h"
#include "client/hud/hud_manager.h"
#include "client/player/player.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/world/combat_numbers.h"
#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui/mobile/world/number_rules.h"
#include "client/world/actors/gather_node_layer.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/os/command_line.h"
#include "engine/render/viewport.h"
#include "hud_run.h"

namespace client::test {
namespace {

namespace nr = number_rules;
using engine::Color;
using engine::Rect2i;
using engine::Vector2;
using engine::Vector2i;

// Pixels in `r` of the colour's tone: the colour as a glyph's partial cover
// over dark ink leaves it (c × s, s from 0.55 to 1), within a few levels.
int count_tone(const engine::Image& img, Rect2i r, Color c) {
  const float cr = c.r * 255, cg = c.g * 255, cb = c.b * 255, cc = cr * cr + cg * cg + cb * cb;
  int n = 0;
  for (int y = std::max(0, r.position.y); y < std::min(img.height(), r.position.y + r.size.y); ++y)
    for (int x = std::max(0, r.position.x); x < std::min(img.width(), r.position.x + r.size.x); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      const float pr = float(p >> 24), pg = float((p >> 16) & 255), pb = float((p >> 8) & 255);
      const float s = (pr * cr + pg * cg + pb * cb) / cc;
      if (s < 0.55f || s > 1.05f) continue;
      if (std::max({std::abs(pr - cr * s), std::abs(pg - cg * s), std::abs(pb - cb * s)}) <= 10) ++n;
    }
  return n;
}

class MobileWorldTextRun : public HudRun {
 protected:
  Vector2i px(Vector2 world_at) const {
    const Vector2 p = screen->app().viewport().world_to_screen(world_at);
    return {int(std::lround(p.x)), int(std::lround(p.y))};
  }
  // A box `w` × `h` world pixels around a world point, in window pixels.
  Rect2i box(Vector2 at, float w, float h) const {
    const Vector2i a = px(at - Vector2(w / 2, h / 2)), b = px(at + Vector2(w / 2, h / 2));
    return Rect2i(a.x, a.y, b.x - a.x, b.y - a.y);
  }
  std::vector<CombatNumber*> numbers() const { return world()->find_children_of<CombatNumber>(false); }
  const CombatNumber* of_kind(const std::string& kind) const {
    for (CombatNumber* n : numbers())
      if (n->kind() == kind && !n->is_queued_for_deletion()) return n;
    return nullptr;
  }
  void send(const char* type, engine::Dict body) {
    body["type"] = type;
    game->send(body);
  }

  // Into the world, the nearest camp monster's hits and one taken, shot
  // while the critical pops.
  void fight(Vector2i size, const std::string& shot) {
    std::string why;
    desktop_entry = true;  // the touch entry road has tests of its own
    if (!enter_world(size, &why)) GTEST_SKIP() << why;
    settle(60);
    auto* text = dynamic_cast<MobileWorldText*>(engine::services::get<MobileCombatText>());
    ASSERT_NE(text, nullptr) << "the touch HUD serves the numbers";
    EXPECT_EQ(dynamic_cast<MobileWorldText*>(engine::services::get<MobileNameplateStyle>()), text)
        << "and the names' style, from one node";
    MonsterManager* monsters = world()->monster_manager();
    ASSERT_TRUE(frames_until([&] { return !monsters->get_all().empty(); }));
    Player* hero = world()->player();
    const Vector2 home = hero->get_global_position();
    MonsterEntity* wolf = nullptr;
    for (MonsterEntity* m : monsters->get_all())
      if (!wolf || m->get_global_position().distance_to(home) < wolf->get_global_position().distance_to(home)) wolf = m;
    ASSERT_NE(wolf, nullptr);
    ASSERT_LT(wolf->get_global_position().distance_to(home), 250.0f) << "a camp monster in view";
    const std::string me = hub()->player_name;
    send("skill_used", {{"skillId", "firebolt"}, {"targetId", wolf->id}, {"damage", 37}, {"targetMaxHp", 300}});
    send("damage", {{"target", me}, {"attacker", wolf->monster_name}, {"amount", 18}, {"targetHp", 200},
                    {"targetMaxHp", 240}});
    settle(6);
    send("damage", {{"target", wolf->monster_name}, {"targetId", wolf->id}, {"attacker", me}, {"amount", 0},
                    {"evaded", true}});
    settle(8);
    send("skill_used", {{"skillId", "frost_bolt"}, {"targetId", wolf->id}, {"damage", 64}, {"isCrit", true},
                        {"targetMaxHp", 300}});
    ASSERT_TRUE(frames_until([&] { return of_kind("crit") != nullptr; }, 10));
    settle(2);

    const CombatNumber* dmg = of_kind("dmg");
    const CombatNumber* crit = of_kind("crit");
    const CombatNumber* taken = of_kind("taken");
    ASSERT_TRUE(dmg && crit && taken) << numbers().size() << " numbers";
    EXPECT_NE(of_kind("miss"), nullptr);
    EXPECT_EQ(crit->group_key(), std::to_string(wolf->instance_id())) << "stacked by the monster, not by its cell";
    EXPECT_TRUE(dmg->dimmed()) << "the critical came later on the same monster";
    EXPECT_EQ(taken->text().rfind("\u2212", 0), 0u) << "taken damage reads with the minus sign";
    EXPECT_LT(crit->age(), nr::POP_S) << "caught mid-pop";
    EXPECT_GT(crit->get_scale().x, 1.0f);

    const engine::Image img = shot_and_compare(shot);
    const Rect2i over_wolf = box(wolf->get_global_position() - Vector2(0, 50), 90, 70);
    EXPECT_GT(count_tone(img, over_wolf, nr::CRIT_TOP), 6) << "the critical's upper tone";
    EXPECT_GT(count_tone(img, over_wolf, UITokens::FX_CRIT), 6) << "its lower tone";
    EXPECT_GT(count_tone(img, box(hero->get_global_position() - Vector2(0, 30), 80, 70), nr::TAKEN_TOP), 3)
        << "the hit taken over the hero";
    EXPECT_GT(count_tone(img, over_wolf, UITokens::NP_ENEMY) + count_tone(img, over_wolf, UITokens::NP_ELITE), 4)
        << "the monster's name";
    EXPECT_GT(count_tone(img, Rect2i(0, 0, img.width(), img.height()), UITokens::NP_NPC), 20) << "the NPCs' names";
    // The gathering names near the hero stand as tall as the world's names
    // at either size, not at a phone's pixels on the tablet.
    auto* gather = dynamic_cast<GatherNodeLayer*>(world()->find_child("GatherNodeLayer", true));
    ASSERT_NE(gather, nullptr);
    engine::Rect2 label;
    world_labels::Rank rank{};
    ASSERT_TRUE(gather->drawn_label_box(0, label, rank)) << "a gathering name near the hero";
    EXPECT_GE(label.size.y, 0.8f * engine::services::get<MobileNameplateStyle>()->line_height());
  }

  engine::CommandLineOverride phone{std::vector<std::string>{"--ui=mobile"}};
};

TEST_F(MobileWorldTextRun, HitsRiseAsTouchNumbersOverACampMonsterOnAPhone) {
  fight({844, 390}, "mobile_world_text_phone_844x390");
}

TEST_F(MobileWorldTextRun, HitsRiseAsTouchNumbersOverACampMonsterOnATablet) {
  fight({2048, 1536}, "mobile_world_text_tablet_2048x1536");
}

}  // namespace
}  // namespace client::test
