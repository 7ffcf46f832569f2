// The fetched open set as a player meets it: the real client against the
// stand-in game. The bag's items, the skill bar's skills and the top bar's
// buttons show pictures; the camp's wolf, slime, guard and boss walk in
// their sheets, the Lobo Sombrio beside the hero too; the hero's cast tag
// shows the skill's picture from the set. Each runs only where tools/fetch-art has run: the pictures
// are the set's, and without them the client keeps its generated stand-ins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/app/open_art.h"
#include "client/combat/skill_feedback.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/item_icons.h"
#include "client/hud/items/char_slot.h"
#include "client/hud/top/menu_bar.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/vfx/cast_tag.h"
#include "client/windows/character/character_panel.h"
#include "client/windows/skills/skill_icons.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "engine/app/app.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "hud_run.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::Vector2;

constexpr const char* NOT_FETCHED = "the open art set was not fetched (run tools/fetch-art)";

// The tests run in the source folder, where tools/fetch-art writes the set.
bool art_fetched() { return std::filesystem::is_regular_file(OPEN_ART_STAMP); }

class OpenArtRun : public HudRun {
 protected:
  OpenArtRun() { open_art = true; }
  MenuBar* top_bar() const { return extras() ? extras()->top_bar() : nullptr; }
  CharacterPanel* panel() const {
    return world() ? dynamic_cast<CharacterPanel*>(world()->window("equipment")) : nullptr;
  }
  AbilityBar* bar() const {
    return world() ? dynamic_cast<AbilityBar*>(world()->find_child(AbilityBar::NODE_NAME, true)) : nullptr;
  }
  MonsterManager* monsters() const { return world() ? world()->monster_manager() : nullptr; }
  // Only the part the picture is about: the world behind lives its own life.
  void compare_part(const std::string& name, Rect2i part) {
    const engine::Image img = screen->shot(name + "_whole");
    const int x = std::max(0, part.position.x), y = std::max(0, part.position.y);
    const engine::Image cut =
        img.sub_image(x, y, std::min(img.width() - x, part.size.x), std::min(img.height() - y, part.size.y));
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(cut, "tests/client/app/references/" + name + ".png", &message))
        << message;
  }
};

TEST_F(OpenArtRun, TheBagTheSkillBarAndTheTopBarShowTheSetsPictures) {
  if (!art_fetched()) GTEST_SKIP() << NOT_FETCHED;
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  // The world's welcome fades first: the shots hold only the widgets.
  ASSERT_TRUE(frames_until([&] { return hud()->pills().empty(); }, 20));

  // The top bar: a picture on every button, its letter left as the key hint.
  MenuBar* top = top_bar();
  ASSERT_NE(top, nullptr);
  int pictured = 0;
  for (auto* c : top->_row()->get_children()) {
    auto* b = dynamic_cast<engine::Button*>(c);
    if (!b) continue;
    SCOPED_TRACE(b->get_name());
    ASSERT_NE(b->get_button_icon(), nullptr);
    EXPECT_EQ(b->get_text(), "") << "the picture replaces the face text";
    if (auto* key = b->get_node_or_null<engine::Label>("Key")) {
      EXPECT_TRUE(key->is_visible());
    }
    ++pictured;
  }
  EXPECT_GE(pictured, 12);

  // The skill bar: the stand-in's four skills, each with the set's icon.
  AbilityBar* abilities = bar();
  ASSERT_NE(abilities, nullptr);
  ASSERT_TRUE(frames_until([&] { return abilities->slot(3)->ability().has_value(); }));
  for (int i = 0; i < 4; ++i) {
    const std::string id = abilities->slot(i)->ability()->id;
    SCOPED_TRACE(id);
    auto tex = SkillIcons::get_texture(id);
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(SkillIcons::is_fallback(*tex)) << "a painted placeholder";
  }

  settle(10);
  compare_part("open_art_skill_bar", screen->rect_of(*abilities));
  compare_part("open_art_top_bar", screen->rect_of(*top->_row()));

  // The bag: every item with a picture of the set, none with the slot glyph.
  ASSERT_NE(top->button("bag"), nullptr);
  screen->click(*top->button("bag"));
  ASSERT_TRUE(frames_until([&] { return panel() && panel()->is_visible() && panel()->bag_slot(0) &&
                                        panel()->bag_slot(0)->has_item(); }, 10));
  settle(10);
  int items = 0;
  for (int i = 0; panel()->bag_slot(i); ++i) {
    CharSlot* slot = panel()->bag_slot(i);
    if (!slot->has_item()) continue;
    SCOPED_TRACE(engine::get_str(slot->item_dict(), "templateId"));
    ++items;
    const auto& tex = slot->icon()->get_texture();
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex, item_icons::for_item(slot->item_dict())) << "the item's own picture, not the slot's glyph";
  }
  EXPECT_GE(items, 7);
  compare_part("open_art_bag", screen->rect_of(*panel()));
}

TEST_F(OpenArtRun, TheHerosCastTagShowsTheSkillsPictureAsTheBarDoes) {
  if (!art_fetched()) GTEST_SKIP() << NOT_FETCHED;
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  auto* fb = dynamic_cast<SkillFeedback*>(engine::services::get<SkillFeedbackFace>());
  ASSERT_NE(fb, nullptr);
  AbilityBar* abilities = bar();
  ASSERT_NE(abilities, nullptr);
  ASSERT_TRUE(frames_until([&] { return abilities->slot(0)->ability().has_value(); }));
  const auto& skill = *abilities->slot(0)->ability();
  ASSERT_TRUE(frames_until([&] { return hud()->pills().empty(); }, 20));
  engine::Dict used = engine::test::StandinGame::msg("skill_used");
  used["skillId"] = skill.id;
  used["targetId"] = "lobo-1";
  used["damage"] = 37;
  game->send(used);
  CastTag* tag = nullptr;
  ASSERT_TRUE(frames_until([&] {
    for (engine::Node* n : fb->layer()->find_children_of<CastTag>(false))
      if (auto* t = dynamic_cast<CastTag*>(n); t && t->icon()) tag = t;
    return tag != nullptr;
  }, 5)) << "no tag with an icon over the hero";
  EXPECT_EQ(tag->icon(), SkillIcons::get_texture(skill.id, skill.icon_key)) << "the bar's own lookup";
  EXPECT_FALSE(SkillIcons::is_fallback(*tag->icon())) << "the set's picture, not the glyph";
  settle(6);
  const engine::Vector2 at = screen->app().viewport().world_to_screen(tag->get_global_position());
  compare_part("open_art_cast_tag", Rect2i(int(at.x) - 60, int(at.y) - 20, 120, 24));
}

TEST_F(OpenArtRun, TheCampsWolfSlimeGuardAndBossWalkInTheirSheets) {
  if (!art_fetched()) GTEST_SKIP() << NOT_FETCHED;
  std::string why;
  if (!enter_world({1280, 720}, &why)) GTEST_SKIP() << why;
  ASSERT_NE(monsters(), nullptr);
  struct Case {
    const char* id;
    const char* sheet;
  };
  const Case cases[] = {
      {"lobo-1", "lobo"},
      {"acampamento-lobo-1", "grey_wolf"},
      {"acampamento-lodo-1", "bog_slime"},
      {"acampamento-guarda-1", "goblin_elite"},
      {"acampamento-chefe-1", "minotaur"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MonsterEntity* m = monsters()->get_monster(c.id);
    ASSERT_NE(m, nullptr) << "the camp came with the entry";
    EXPECT_EQ(m->look(), "manifest") << "no coloured square";
    EXPECT_NE(m->sprite_path().find(std::string("/") + c.sheet + "/"), std::string::npos) << m->sprite_path();
  }
  // The hero beside the camp, as the server puts it (a far correction snaps).
  const Vector2 boss = monsters()->get_monster("acampamento-chefe-1")->get_global_position();
  const Vector2 stand = boss + Vector2{-150, -60};
  game->hero()["x"] = stand.x;
  game->hero()["y"] = stand.y;
  engine::Dict correct = engine::test::StandinGame::msg("pos_correct");
  correct["x"] = stand.x;
  correct["y"] = stand.y;
  game->send(correct);
  ASSERT_TRUE(frames_until([&] { return world()->player()->get_global_position().distance_to(stand) < 2; }));
  settle(40);
  // The camp alone: the hero and the wandering pet stay left of it.
  compare_part("open_art_camp", Rect2i(660, 150, 380, 390));
}

}  // namespace
}  // namespace client::test
