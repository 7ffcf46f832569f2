// The skill effect preview's fixture: the window, the shipped data with the
// test's files mounted over it, and the services.
#include "skill_preview_fixture.h"

#include "client/hud/hud_manager.h"
#include "client/lpc/lpc_registry.h"
#include "client/vfx/vfx_budget.h"
#include "engine/core/deferred.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"

namespace client::dev::test {
namespace {

// Three records for two classes, with the categories magic and buff. twin_bolt is left out on
// purpose of this list's tests: it exists through the levelling file alone.
constexpr const char* SKILLS = R"({"skills": [
  {"id": "fireball", "name": "Bola de Fogo", "category": "magic", "element": "fire", "class": "mage"},
  {"id": "war_cry", "name": "Grito", "category": "buff", "element": "none", "class": "warrior"},
  {"id": "mage_blink", "name": "Piscar", "category": "magic", "element": "arcane", "class": "mage"}]})";

}  // namespace

Dict json(std::string_view text) { return Dict::parse(text); }

SkillPreviewScreen::SkillPreviewScreen() = default;
SkillPreviewScreen::~SkillPreviewScreen() = default;

// The order matters: the test's files are written and mounted before the registry reloads and
// before the window and services exist, so these meet the mounted data from the start.
void SkillPreviewScreen::SetUp() {
  ASSERT_TRUE(engine::vfs::init());
  ASSERT_TRUE(tmp.put("docs/skills_ids.json", SKILLS));
  ASSERT_TRUE(tmp.put("data/vfx/skill_vfx_nivelamento.json", R"({
    "skills": {"twin_bolt": {"template": "twin_fixture", "element": "fire"}},
    "templates": {"twin_fixture": {"layers": [{"type": "projectile", "count": 2}, {"type": "projectile"},
                                              {"type": "burst", "count": 5}]}}})"));
  // slam has its fields written out, while bite has just an element, so the monster skill run also
  // meets a record without name, cast time or telegraph.
  ASSERT_TRUE(tmp.put("data/monsters/monster_ai_skills.json", R"({"skills": {
    "slam": {"name": "Pancada", "cast_ms": 800, "element": "species",
             "telegraph": {"shape": "circle_target", "radius_tiles": 2}},
    "bite": {"element": "rotating"}}})"));
  ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
  LPCRegistry::reload();
  screen = std::make_unique<engine::test::ScreenTest>();
  std::string why;
  if (!screen->open({1280, 720}, &why)) {
    // TearDown runs after a skip too, and tells by the null screen that there is no tree to clear.
    screen.reset();
    GTEST_SKIP() << why;
  }
  engine::SceneTree& tree = screen->tree();
  // Installed ahead of the session, the HUD and the hub, so that a lookup of the network client
  // while they start finds the quiet one.
  net_guard.emplace(&net);
  recipes_guard.emplace(&recipes);
  session = engine::services::add(tree, std::make_unique<GameSession>());
  engine::services::add(tree, std::make_unique<HUDManager>());
  hub = engine::services::add(tree, std::make_unique<SkillFeedback>());
  // One hub answers under both interfaces as well as its own type.
  engine::services::install<SkillFeedbackFace>(hub);
  engine::services::install<SkillFeedbackView>(hub);
  net.skill_used.connect([this](const Dict& d) { casts.push_back(d); });
  net.skill_error.connect([this](const std::string& id, const std::string& why) { errors.emplace_back(id, why); });
  net.mob_cast_received.connect([this](const std::string& type, const Dict&) { mob_casts.push_back(type); });
}

// Nodes are freed first, while the network client and the recipes are still installed. The rest
// puts back state that outlives a test: the effect budget, deferred calls, mounted files, and the
// registry, reloaded once the files are gone.
void SkillPreviewScreen::TearDown() {
  if (screen) screen->tree().get_root()->free_children();
  screen.reset();
  net_guard.reset();
  recipes_guard.reset();
  VfxBudget::state().enabled = true;
  engine::clear_deferred();
  engine::vfs::deinit();
  LPCRegistry::reload();
}

SkillVfxPreview* SkillPreviewScreen::show(std::vector<std::string> args) {
  auto made = std::make_unique<SkillVfxPreview>(debug::DevSwitches(args));
  SkillVfxPreview* p = made.get();
  // Set before the preview enters the tree, so that a run ending within the two frames below is
  // noted too. The returned pointer holds until the scene is replaced or the root is cleared.
  p->finish = [this](int c) { code = c; };
  screen->tree().change_scene_to_node(std::move(made));
  screen->frames(2);
  return p;
}

// Returns at once if a code is already set, and without complaint when time runs out; callers
// check the code afterwards.
void SkillPreviewScreen::run_until_done(double seconds) {
  for (double t = 0; t < seconds && !code; t += 0.05) screen->frames(1, 0.05);
}

bool SkillPreviewScreen::is_png(const std::string& path) {
  auto bytes = engine::files::read_all(path);
  return bytes && engine::Image::decode(*bytes, path).has_value();
}

}  // namespace client::dev::test
