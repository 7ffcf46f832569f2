#pragma once
// The combat-feedback hub in a small world: the network client on an
// in-memory link (its sent lines are the wire), the HUD hub, a hero, a
// view of monsters and other players the test fills, recorded recipes and
// a fake clock. `steps(n)` advances 16 ms and steps the tree n times.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/combat/combat_actors.h"
#include "client/combat/combat_recipes.h"
#include "client/combat/skill_feedback.h"
#include "client/combat/skill_reticle.h"
#include "client/hud/hud_manager.h"
#include "client/faces/skill_icon_source.h"
#include "client/input/input_actions.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_context.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "engine/render/texture.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"
#include "tests/client/player/player_fixture.h"

namespace client::test {

using engine::Dict;
using engine::Vector2;

struct FakeActor : engine::Node2D {
  explicit FakeActor(std::string name) : engine::Node2D(std::move(name)) {}
  std::string id, display, rank = "normal", aggro, klass, user;
  bool dead = false, monster = true;
  std::vector<std::string> anims;
};

class FakeActors : public engine::Node, public CombatActors {
 public:
  // Installed as the world scene installs the real one.
  FakeActors();
  std::vector<engine::Ref<engine::Node2D>> list;
  std::string selected;
  FakeActor* add_monster(engine::Node* scene, const std::string& id, const std::string& name, Vector2 at);
  FakeActor* add_player(engine::Node* scene, const std::string& user, const std::string& char_name, Vector2 at);
  FakeActor* get(const engine::Ref<engine::Node2D>& r) const;
  engine::Node2D* monster(const std::string& id) const override;
  engine::Node2D* monster_by_name(const std::string& name) const override;
  engine::Node2D* selected_monster() const override;
  void each_monster(const MonsterVisit& visit) const override;
  bool monster_dead(const engine::Node* n) const override;
  std::string monster_name(const engine::Node* n) const override;
  std::string monster_rank(const engine::Node* n) const override;
  std::string monster_aggro_target(const engine::Node* n) const override;
  engine::Node2D* monster_sprite(const engine::Node*) const override;
  engine::Node2D* remote_by_user(const std::string& user) const override;
  engine::Node2D* remote_by_char(const std::string& name) const override;
  std::string remote_class(const engine::Node* n) const override;
  bool remote_anim(engine::Node* n, const std::string& anim, const std::string& dir) const override;

 private:
  static std::string field(const engine::Node* n, std::string FakeActor::*f);
};

struct RecordingRecipes : CombatRecipes {
  std::vector<std::string> calls;
  void hit(engine::Node2D*, engine::Node2D* target, engine::Node2D*, const Dict& h) override;
  void level_up(engine::Node2D*, engine::Node2D* node, int level, bool remote) override;
  void passive_mark(engine::Node2D*, engine::Node2D*, const std::string& element, int rank) override;
  void capture_zone(engine::Node2D*, engine::Node2D* m, int ms) override;
  void capture_result(engine::Node2D*, engine::Node2D* m, bool ok, const std::string& rating) override;
  void warmup(engine::Node2D*, Vector2) override;
};

// The skill icon service as the skill bar reaches it: one picture per skill
// id, and every question asked of it.
struct RecordingIcons : SkillIconSource {
  std::vector<std::string> asked;  // "id|key"
  std::map<std::string, std::shared_ptr<engine::Texture>> made;
  std::shared_ptr<engine::Texture> skill_texture(std::string_view id, std::string_view key) override;
  bool is_placeholder(const engine::Texture&) const override;
  std::string kind_of(std::string_view, std::string_view, double) const override;
  void draw_frame(engine::DrawList&, engine::Rect2, const FrameState&) const override;
};

// The player's fixture's hero and link, in a world of the fixture's own: the
// hero stands in the current scene beside the actors, with no walkability.
class CombatFixture : public PlayerFixture {
 protected:
  CombatFixture();
  ~CombatFixture() override;
  engine::test::ScopedTempDir dir;
  engine::user_dir::ScopedOverride user{dir.path()};
  RecordingRecipes recipes;
  engine::services::Scoped<CombatRecipes> recipes_guard{&recipes};
  HUDManager* hud = nullptr;
  SkillFeedback* fb = nullptr;
  engine::Node2D* scene = nullptr;
  FakeActors* actors = nullptr;
  std::vector<std::string> notices;
  struct Sound {
    std::string name;
    Vector2 at;
    Dict info;
  };
  std::vector<Sound> sounds;

  void SetUp() override;
  void TearDown() override;
  // Steps of `ms` on the clock, where the player's fixture's are fixed.
  void steps(int n, int ms = 16);
  // The skill list the server would send, as records.
  void skills(const std::vector<Dict>& list);
  static Dict skill(const std::string& id, Dict extra = Dict::object());
  // use_skill lines on the wire since the last call.
  std::vector<Dict> uses();
  std::vector<std::string> sound_names() const;

 private:
  size_t _uses_seen = 0;
};

// The hero's skill road: a ground skill with its range, two bolts (one with a
// mana cost), a cast-time skill and a target skill, their cooldowns restored.
class SkillRoadTest : public CombatFixture {
 protected:
  void SetUp() override;
  // The reticle with the mouse over `p`, one frame later.
  SkillReticle* aim_at(Vector2 p);
};

}  // namespace client::test
