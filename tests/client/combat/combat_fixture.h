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
  FakeActors() : engine::Node(NODE_NAME) { engine::services::install<CombatActors>(this); }
  std::vector<engine::Ref<engine::Node2D>> list;
  std::string selected;
  FakeActor* add_monster(engine::Node* scene, const std::string& id, const std::string& name, Vector2 at) {
    auto* m = scene->add_child<FakeActor>("mob_" + id);
    m->id = id;
    m->display = name;
    m->set_position(at);
    list.emplace_back(m);
    return m;
  }
  FakeActor* add_player(engine::Node* scene, const std::string& user, const std::string& char_name, Vector2 at) {
    auto* p = scene->add_child<FakeActor>("pc_" + user);
    p->monster = false;
    p->user = user;
    p->display = char_name;
    p->klass = "mage";
    p->set_position(at);
    list.emplace_back(p);
    return p;
  }
  FakeActor* get(const engine::Ref<engine::Node2D>& r) const {
    auto* a = dynamic_cast<FakeActor*>(r.get());
    return a && !a->is_queued_for_deletion() ? a : nullptr;
  }
  engine::Node2D* monster(const std::string& id) const override {
    for (const auto& r : list)
      if (FakeActor* a = get(r); a && a->monster && a->id == id && !id.empty()) return a;
    return nullptr;
  }
  engine::Node2D* monster_by_name(const std::string& name) const override {
    for (const auto& r : list)
      if (FakeActor* a = get(r); a && a->monster && a->display == name) return a;
    return nullptr;
  }
  engine::Node2D* selected_monster() const override { return monster(selected); }
  void each_monster(const MonsterVisit& visit) const override {
    for (const auto& r : list)
      if (FakeActor* a = get(r); a && a->monster) visit(a, a->id, a->dead);
  }
  bool monster_dead(const engine::Node* n) const override {
    auto* a = dynamic_cast<const FakeActor*>(n);
    return !a || a->dead;
  }
  std::string monster_name(const engine::Node* n) const override { return field(n, &FakeActor::display); }
  std::string monster_rank(const engine::Node* n) const override { return field(n, &FakeActor::rank); }
  std::string monster_aggro_target(const engine::Node* n) const override { return field(n, &FakeActor::aggro); }
  engine::Node2D* monster_sprite(const engine::Node*) const override { return nullptr; }
  engine::Node2D* remote_by_user(const std::string& user) const override {
    for (const auto& r : list)
      if (FakeActor* a = get(r); a && !a->monster && a->user == user && !user.empty()) return a;
    return nullptr;
  }
  engine::Node2D* remote_by_char(const std::string& name) const override {
    for (const auto& r : list)
      if (FakeActor* a = get(r); a && !a->monster && a->display == name && !name.empty()) return a;
    return nullptr;
  }
  std::string remote_class(const engine::Node* n) const override { return field(n, &FakeActor::klass); }
  bool remote_anim(engine::Node* n, const std::string& anim, const std::string& dir) const override {
    auto* a = dynamic_cast<FakeActor*>(n);
    if (!a || a->monster) return false;
    a->anims.push_back(anim + " " + dir);
    return true;
  }

 private:
  static std::string field(const engine::Node* n, std::string FakeActor::*f) {
    auto* a = dynamic_cast<const FakeActor*>(n);
    return a ? a->*f : std::string();
  }
};

struct RecordingRecipes : CombatRecipes {
  std::vector<std::string> calls;
  void hit(engine::Node2D*, engine::Node2D* target, engine::Node2D*, const Dict& h) override {
    calls.push_back("hit " + (target ? target->get_name() : std::string("-")) + " " +
                    std::to_string(engine::get_int(h, "amount")));
  }
  void level_up(engine::Node2D*, engine::Node2D* node, int level, bool remote) override {
    calls.push_back("level " + node->get_name() + " " + std::to_string(level) + (remote ? " remote" : ""));
  }
  void passive_mark(engine::Node2D*, engine::Node2D*, const std::string& element, int rank) override {
    calls.push_back("passive " + element + " " + std::to_string(rank));
  }
  void capture_zone(engine::Node2D*, engine::Node2D* m, int ms) override {
    calls.push_back("zone " + m->get_name() + " " + std::to_string(ms));
  }
  void capture_result(engine::Node2D*, engine::Node2D* m, bool ok, const std::string& rating) override {
    calls.push_back("result " + m->get_name() + (ok ? " ok " : " fail ") + rating);
  }
  void warmup(engine::Node2D*, Vector2) override { calls.push_back("warmup"); }
};

// The skill icon service as the skill bar reaches it: one picture per skill
// id, and every question asked of it.
struct RecordingIcons : SkillIconSource {
  std::vector<std::string> asked;  // "id|key"
  std::map<std::string, std::shared_ptr<engine::Texture>> made;
  std::shared_ptr<engine::Texture> skill_texture(std::string_view id, std::string_view key) override {
    asked.push_back(std::string(id) + "|" + std::string(key));
    if (id.empty()) return nullptr;
    auto& t = made[std::string(id)];
    if (!t) t = engine::Texture::create_from_image(engine::Image(16, 16, 0xff8000ff));
    return t;
  }
  bool is_placeholder(const engine::Texture&) const override { return false; }
  std::string kind_of(std::string_view, std::string_view, double) const override { return "active"; }
  void draw_frame(engine::DrawList&, engine::Rect2, const FrameState&) const override {}
};

class CombatFixture : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir dir;
  engine::user_dir::ScopedOverride user{dir.path()};
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::LogCapture logs;
  std::shared_ptr<engine::test::FakeTransport> link;
  std::unique_ptr<NetworkClient> net;
  std::unique_ptr<engine::services::Scoped<NetworkClient>> net_guard;
  RecordingRecipes recipes;
  engine::services::Scoped<CombatRecipes> recipes_guard{&recipes};
  std::unique_ptr<engine::SceneTree> tree;
  HUDManager* hud = nullptr;
  SkillFeedback* fb = nullptr;
  engine::Node2D* scene = nullptr;
  Player* hero = nullptr;
  FakeActors* actors = nullptr;
  std::vector<std::string> notices;
  struct Sound {
    std::string name;
    Vector2 at;
    Dict info;
  };
  std::vector<Sound> sounds;

  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(""));  // the shipped effect data
    engine::input_map().release_all();
    InputActions::register_game_table();
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->set_transport_factory([this](const std::string&, int) {
      link = std::make_shared<engine::test::FakeTransport>(false);
      return engine::test::FakeTransport::proxy(link);
    });
    net->connect_to_server("127.0.0.1", 7777);
    link->set_status(engine::net::TransportStatus::Connected);
    net->tick(0.0);
    net_guard = std::make_unique<engine::services::Scoped<NetworkClient>>(net.get());
    tree = std::make_unique<engine::SceneTree>();
    hud = engine::services::add(*tree, std::make_unique<HUDManager>());
    hud->player_name = "Aria";
    hud->set_mana(100, 100);
    hud->log_line.connect([this](const std::string& channel, const std::string& t, engine::Color) {
      if (channel == "system") notices.push_back(t);
    });
    fb = engine::services::add(*tree, std::make_unique<SkillFeedback>());
    fb->prediction().on = true;
    fb->audio_event.connect(
        [this](const std::string& n, Vector2 at, const Dict& info) { sounds.push_back({n, at, info}); });
    tree->change_scene_to_node(std::make_unique<engine::Node2D>("World"));
    tree->step(0.0);
    scene = dynamic_cast<engine::Node2D*>(tree->current_scene());
    hero = scene->add_child<Player>();
    hero->set_position({1000, 1000});
    actors = scene->add_child<FakeActors>();
    // The camera's view around the hero, as the running app would give it.
    VfxBudget::state().view = [](const VfxContext&) {
      return std::optional<VfxBudget::View>(VfxBudget::View{{1000, 1000}, {1280, 720}});
    };
    tree->step(0.0);
  }
  void TearDown() override {
    engine::input_map().release_all();
    tree.reset();
    net_guard.reset();
    net.reset();
    engine::vfs::deinit();
  }
  void steps(int n, int ms = 16) {
    for (int i = 0; i < n; ++i) {
      clock.advance_msec(uint64_t(ms));
      net->tick(0.0);
      tree->step(ms / 1000.0);
    }
  }
  // The skill list the server would send, as records.
  void skills(const std::vector<Dict>& list) {
    Dict a = Dict::array();
    for (const Dict& d : list) a.push_back(d);
    net->skill_list_received.emit(a);
  }
  static Dict skill(const std::string& id, Dict extra = Dict::object()) {
    Dict d = Dict::object();
    d["id"] = id;
    d["name"] = id;
    d["category"] = "magic";
    for (auto it = extra.begin(); it != extra.end(); ++it) d[it.key()] = it.value();
    return d;
  }
  // use_skill lines on the wire since the last call.
  std::vector<Dict> uses() {
    std::vector<Dict> out;
    for (const Dict& m : link->sent_json())
      if (engine::get_str(m, "type") == "use_skill") out.push_back(m);
    std::vector<Dict> fresh(out.begin() + long(std::min(_uses_seen, out.size())), out.end());
    _uses_seen = out.size();
    return fresh;
  }
  std::vector<std::string> sound_names() const {
    std::vector<std::string> out;
    for (const Sound& s : sounds) out.push_back(s.name);
    return out;
  }

 private:
  size_t _uses_seen = 0;
};

}  // namespace client::test
