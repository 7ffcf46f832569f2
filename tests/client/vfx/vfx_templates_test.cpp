// Every shipped template plays through the layer families against the
// shipped sheets and art: something is drawn, nothing is reported missing,
// and everything frees itself.
#include <gtest/gtest.h>

#include <functional>

#include "client/vfx/layers/all_layers.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/texture_cache.h"

namespace client::test {
namespace {

using engine::Dict;

// Counts every descendant of a node but not the node itself, by adding one for each child plus
// whatever lies below it. A node with two children, one of which has a child of its own, gives 3.
int count_below(engine::Node* n) {
  int k = 0;
  for (engine::Node* c : n->get_children()) k += 1 + count_below(c);
  return k;
}

TEST(VfxTemplates, EveryShippedTemplateDrawsAndCleansUp) {
  ASSERT_TRUE(engine::vfs::init());
  engine::texture_cache().clear();  // misses cached by tests run before, without files
  engine::texture_cache().set_file_reader([](std::string_view p) { return engine::vfs::read(std::string(p)); });
  engine::SceneTree tree;
  vfx_layers::register_all();
  const Dict templates = engine::dict_ref(VfxDb::data(), "templates");  // a copy: the data belongs to the tree
  // Guards against an empty or shortened template table, with which the loop below would pass
  // having checked little or nothing.
  ASSERT_GE(templates.size(), 12u);
  for (const auto& [name, tmpl] : templates.items()) {
    SCOPED_TRACE(name);
    // A fresh capture for each template, so a logged complaint is counted against the template
    // named in the trace.
    engine::LogCapture logs;
    auto* scene = tree.root()->add_child<engine::Node2D>("Scene");
    auto* fx = scene->add_child<engine::Node2D>("SkillVfxLayer");
    auto* caster = scene->add_child<engine::Node2D>("Caster");
    auto* target = scene->add_child<engine::Node2D>("Target");
    caster->set_position({100, 200});
    target->set_position({260, 210});
    VfxContext c;
    c.layer = fx;
    c.caster = engine::Ref<engine::Node2D>(caster);
    c.target = engine::Ref<engine::Node2D>(target);
    c.c = VfxDb::element_colors_record("fire");
    c.element = "fire";
    c.skill_fx = true;
    c.vars = Dict{{"status", "levelup_burst"}, {"proj", "cp_fireball"}, {"impact", "ss_burst"}, {"itint", "c1"},
                  {"iscale", 1.3},           {"iadd", true},          {"arrow", "fire"}};
    VfxFx::play(tmpl, c);
    const int base = 4;  // scene, layer, caster, target
    int most = 0;
    // Ten seconds of play at 60 steps a second. The peak is taken after each step because the
    // effect is expected to be gone at the end: 7 nodes under the root at the busiest moment make
    // `most` 3.
    for (int i = 0; i < 600; ++i) {
      tree.step(1 / 60.0);
      most = std::max(most, count_below(tree.root()) - base);
    }
    EXPECT_GT(most, 0) << "drew something";
    EXPECT_EQ(count_below(fx), 0) << "freed everything";
    EXPECT_EQ(logs.count("missing"), 0u) << logs.joined();
    EXPECT_EQ(logs.count("vfx:"), 0u) << logs.joined();
    // The next template must start from an empty root, or the base of 4 would no longer hold.
    tree.root()->free_children();
    engine::clear_deferred();
  }
  VfxFx::clear_types();
  // The reader calls into the vfs, so it is taken out before the vfs is shut down.
  engine::texture_cache().set_file_reader({});
  engine::texture_cache().clear();
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client::test
