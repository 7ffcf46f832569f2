/*
 * Builds the world the combat tests run in and records what the hub does to it. SetUp opens the
 * link, adds the HUD and then the feedback hub, and afterwards creates the scene with the hero and
 * the actors. The hub's questions about monsters and players are answered from one list of fake
 * actors, while its calls to recipes and icons end up as short strings that tests compare. Time
 * moves through steps(), which keeps the fake clock, the network client and the tree together.
 */
#include "combat_fixture.h"

#include <algorithm>
#include <optional>

// The fixture's bodies, compiled once for every test unit of the folder.
namespace client::test {

FakeActors::FakeActors() : engine::Node(NODE_NAME) { engine::services::install<CombatActors>(this); }
// The scene owns the node and the list keeps a reference, so a test despawns a monster with
// queue_free alone. The node name is what recorded calls show: id "m1" appears as "mob_m1".
FakeActor* FakeActors::add_monster(engine::Node* scene, const std::string& id, const std::string& name, Vector2 at) {
  auto* m = scene->add_child<FakeActor>("mob_" + id);
  m->id = id;
  m->display = name;
  m->set_position(at);
  list.emplace_back(m);
  return m;
}
FakeActor* FakeActors::add_player(engine::Node* scene, const std::string& user, const std::string& char_name, Vector2 at) {
  auto* p = scene->add_child<FakeActor>("pc_" + user);
  // A FakeActor starts out as a monster; without this the player would answer to monster lookups
  // and be missed by the remote ones.
  p->monster = false;
  p->user = user;
  p->display = char_name;
  p->klass = "mage";
  p->set_position(at);
  list.emplace_back(p);
  return p;
}
// Gives null for a node that is gone, is no FakeActor or is queued for deletion, so a despawned
// actor vanishes from lookups at once. The searches through the list all pass through here.
FakeActor* FakeActors::get(const engine::Ref<engine::Node2D>& r) const {
  auto* a = dynamic_cast<FakeActor*>(r.get());
  return a && !a->is_queued_for_deletion() ? a : nullptr;
}
// An empty id matches nobody, which also makes selected_monster() null while nothing is selected.
engine::Node2D* FakeActors::monster(const std::string& id) const {
  for (const auto& r : list)
    if (FakeActor* a = get(r); a && a->monster && a->id == id && !id.empty()) return a;
  return nullptr;
}
// When several monsters share a name, the one added first is returned.
engine::Node2D* FakeActors::monster_by_name(const std::string& name) const {
  for (const auto& r : list)
    if (FakeActor* a = get(r); a && a->monster && a->display == name) return a;
  return nullptr;
}
engine::Node2D* FakeActors::selected_monster() const { return monster(selected); }
// Dead monsters are visited too, with the flag passed along. The visitor must not add actors, as
// that would grow the list during the loop.
void FakeActors::each_monster(const MonsterVisit& visit) const {
  for (const auto& r : list)
    if (FakeActor* a = get(r); a && a->monster) visit(a, a->id, a->dead);
}
// Null or a node of another kind counts as dead.
bool FakeActors::monster_dead(const engine::Node* n) const {
  auto* a = dynamic_cast<const FakeActor*>(n);
  return !a || a->dead;
}
std::string FakeActors::monster_name(const engine::Node* n) const { return field(n, &FakeActor::display); }
std::string FakeActors::monster_rank(const engine::Node* n) const { return field(n, &FakeActor::rank); }
std::string FakeActors::monster_aggro_target(const engine::Node* n) const { return field(n, &FakeActor::aggro); }
engine::Node2D* FakeActors::monster_sprite(const engine::Node*) const { return nullptr; }
engine::Node2D* FakeActors::remote_by_user(const std::string& user) const {
  for (const auto& r : list)
    if (FakeActor* a = get(r); a && !a->monster && a->user == user && !user.empty()) return a;
  return nullptr;
}
engine::Node2D* FakeActors::remote_by_char(const std::string& name) const {
  for (const auto& r : list)
    if (FakeActor* a = get(r); a && !a->monster && a->display == name && !name.empty()) return a;
  return nullptr;
}
std::string FakeActors::remote_class(const engine::Node* n) const { return field(n, &FakeActor::klass); }
// Notes the request as "anim dir" on the actor and returns true; monsters and foreign nodes are
// refused with false.
bool FakeActors::remote_anim(engine::Node* n, const std::string& anim, const std::string& dir) const {
  auto* a = dynamic_cast<FakeActor*>(n);
  if (!a || a->monster) return false;
  a->anims.push_back(anim + " " + dir);
  return true;
}
// Reads whichever string member the caller names, giving an empty string for null or a foreign
// node, so the four getters above share one rule.
std::string FakeActors::field(const engine::Node* n, std::string FakeActor::*f) {
  auto* a = dynamic_cast<const FakeActor*>(n);
  return a ? a->*f : std::string();
}
// A missing target is written as "-". The other recorders use their node's name directly and so
// need a real node.
void RecordingRecipes::hit(engine::Node2D*, engine::Node2D* target, engine::Node2D*, const Dict& h) {
  calls.push_back("hit " + (target ? target->get_name() : std::string("-")) + " " +
                  std::to_string(engine::get_int(h, "amount")));
}
void RecordingRecipes::level_up(engine::Node2D*, engine::Node2D* node, int level, bool remote) {
  calls.push_back("level " + node->get_name() + " " + std::to_string(level) + (remote ? " remote" : ""));
}
void RecordingRecipes::passive_mark(engine::Node2D*, engine::Node2D*, const std::string& element, int rank) {
  calls.push_back("passive " + element + " " + std::to_string(rank));
}
void RecordingRecipes::capture_zone(engine::Node2D*, engine::Node2D* m, int ms) {
  calls.push_back("zone " + m->get_name() + " " + std::to_string(ms));
}
void RecordingRecipes::capture_result(engine::Node2D*, engine::Node2D* m, bool ok, const std::string& rating) {
  calls.push_back("result " + m->get_name() + (ok ? " ok " : " fail ") + rating);
}
void RecordingRecipes::warmup(engine::Node2D*, Vector2) { calls.push_back("warmup"); }
std::shared_ptr<engine::Texture> RecordingIcons::skill_texture(std::string_view id, std::string_view key) {
  // Noted before the check for an empty id, so that even a blank question shows up in a test.
  asked.push_back(std::string(id) + "|" + std::string(key));
  if (id.empty()) return nullptr;
  // One picture per id, made on first request and reused whatever the key, so tests can compare
  // pointers.
  auto& t = made[std::string(id)];
  if (!t) t = engine::Texture::create_from_image(engine::Image(16, 16, 0xff8000ff));
  return t;
}
bool RecordingIcons::is_placeholder(const engine::Texture&) const { return false; }
std::string RecordingIcons::kind_of(std::string_view, std::string_view, double) const { return "active"; }
void RecordingIcons::draw_frame(engine::DrawList&, engine::Rect2, const FrameState&) const {}
void CombatFixture::SetUp() {
  ASSERT_TRUE(engine::vfs::init(""));  // the shipped effect data
  open_link();
  hud = engine::services::add(*tree, std::make_unique<HUDManager>());
  hud->player_name = "Aria";
  hud->set_mana(100, 100);
  // Only lines of the "system" channel count as notices; other log lines are ignored.
  hud->log_line.connect([this](const std::string& channel, const std::string& t, engine::Color) {
    if (channel == "system") notices.push_back(t);
  });
  fb = engine::services::add(*tree, std::make_unique<SkillFeedback>());
  fb->prediction().on = true;
  fb->audio_event.connect(
      [this](const std::string& n, Vector2 at, const Dict& info) { sounds.push_back({n, at, info}); });
  tree->change_scene_to_node(std::make_unique<engine::Node2D>("World"));
  // The scene change takes effect during a step, so this one must run before current_scene() is
  // read. Its length of zero lets no time pass.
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
void CombatFixture::TearDown() {
  // The base goes first, so the file system stays open while the world is taken down.
  PlayerFixture::TearDown();
  engine::vfs::deinit();
}
// The clock moves before the network and the tree run, so both see the new time. The tree's delta
// matches it: 16 ms is 0.016 s, and steps(60) is 960 ms.
void CombatFixture::steps(int n, int ms) {
  for (int i = 0; i < n; ++i) {
    clock.advance_msec(uint64_t(ms));
    net->tick(0.0);
    tree->step(ms / 1000.0);
  }
}
void CombatFixture::skills(const std::vector<Dict>& list) {
  Dict a = Dict::array();
  for (const Dict& d : list) a.push_back(d);
  // Emitted on the client's signal and not sent over the link.
  net->skill_list_received.emit(a);
}
Dict CombatFixture::skill(const std::string& id, Dict extra) {
  Dict d = Dict::object();
  d["id"] = id;
  d["name"] = id;
  d["category"] = "magic";
  // Copied last, so a field in `extra` replaces the default: skill("bless") with the category
  // "buff" is no longer "magic".
  for (auto it = extra.begin(); it != extra.end(); ++it) d[it.key()] = it.value();
  return d;
}
std::vector<Dict> CombatFixture::uses() {
  std::vector<Dict> out;
  for (const Dict& m : link->sent_json())
    if (engine::get_str(m, "type") == "use_skill") out.push_back(m);
  // Skips the lines returned by earlier calls: with two seen and three sent, one is returned. The
  // min keeps the start within the vector should the link hold fewer lines than before.
  std::vector<Dict> fresh(out.begin() + long(std::min(_uses_seen, out.size())), out.end());
  _uses_seen = out.size();
  return fresh;
}
std::vector<std::string> CombatFixture::sound_names() const {
  std::vector<std::string> out;
  for (const Sound& s : sounds) out.push_back(s.name);
  return out;
}
CombatFixture::CombatFixture() = default;
CombatFixture::~CombatFixture() = default;

void SkillRoadTest::SetUp() {
  CombatFixture::SetUp();
  skills({skill("meteor_ultimate", engine::parse_json(R"({"element": "fire", "range": 280})").value()),
          skill("firebolt", engine::parse_json(R"({"manaCost": 25})").value()),
          skill("frost_bolt"),
          skill("channel", engine::parse_json(R"({"castMs": 1000, "manaCost": 10})").value()),
          skill("pierce", engine::parse_json(R"({"targetMode": "target"})").value())});
  steps(20);  // the cooldown restore
}
SkillReticle* SkillRoadTest::aim_at(Vector2 p) {
  SkillReticle* r = fb->reticle();
  // Captures the point by value, because the reticle goes on calling this after aim_at has
  // returned.
  if (r) r->mouse_world = [p] { return std::optional<Vector2>(p); };
  steps(1);
  return r;
}

}  // namespace client::test
