#pragma once
// A scene with an effect layer, a caster and a target 200 px apart, over a
// temporary data folder holding an empty effect database (and a sprite
// table when given), with plain white textures laid under chosen paths.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

class VfxStage : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  engine::Node2D* scene = tree.root()->add_child<engine::Node2D>("Scene");
  engine::Node2D* fx_layer = scene->add_child<engine::Node2D>("SkillVfxLayer");
  engine::Node2D* caster = scene->add_child<engine::Node2D>("Caster");
  engine::Node2D* target = scene->add_child<engine::Node2D>("Target");

  // `sheets` null: no sprite table. Check HasFatalFailure() after it.
  void stage(const char* sheets, std::initializer_list<const char*> textures, int w, int h) {
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    if (sheets) ASSERT_TRUE(tmp.put(VfxDb::SPRITES_PATH, sheets));
    ASSERT_TRUE(tmp.put(VfxDb::DATA_PATH, R"({"elements": {}, "templates": {}})"));
    for (const char* p : textures) {
      engine::texture_cache().put(p, engine::Texture::create_from_image(engine::Image(w, h, 0xffffffffu)));
      _textures.emplace_back(p);
    }
    caster->set_position({100, 200});
    target->set_position({300, 200});
  }
  void TearDown() override {
    VfxFx::clear_types();
    for (const std::string& p : _textures) engine::texture_cache().forget(p);
    engine::vfs::deinit();
  }
  VfxContext ctx() {
    VfxContext c;
    c.layer = fx_layer;
    c.caster = engine::Ref<engine::Node2D>(caster);
    c.target = engine::Ref<engine::Node2D>(target);
    return c;
  }

 private:
  std::vector<std::string> _textures;
};

}  // namespace client::test
