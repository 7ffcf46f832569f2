/*
 * Builds a small world scene and puts it on screen for a test. open_world_window() comes first,
 * then stage_world(), then show_world() once per staged world, because showing moves the scene's
 * ownership into the tree. The plain pointers in StagedWorld refer to nodes inside that scene.
 */
#include "support/screen_world.h"

#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "support/screen_test.h"

namespace engine::test {

bool open_world_window(ScreenTest& screen, Vector2i size, std::string* why) {
  if (!screen.open(size, why, size)) return false;
  screen.app().viewport().set_base_size(size);
  return true;
}

StagedWorld stage_world(const WorldStage& stage) {
  StagedWorld s;
  s.scene = std::make_unique<Node2D>("World");
  s.world = s.scene.get();
  s.ground = s.world->add_child<ColorRect>("Ground");
  s.ground->set_position(stage.ground_rect.position);
  s.ground->set_size(stage.ground_rect.size);
  s.ground->set_color(stage.ground);
  s.ground->set_mouse_filter(MouseFilter::Ignore);
  if (stage.ground_below) s.ground->set_z_index(-10);
  s.camera = s.world->add_child<Camera2D>("Camera");
  s.camera->set_position(stage.camera);
  s.camera->set_zoom({2, 2});
  // Without the layer `fx` stays null, so a test that uses it must ask for it.
  if (stage.fx_layer) {
    s.fx = s.world->add_child<Node2D>("SkillVfxLayer");
    s.fx->set_z_index(40);
  }
  return s;
}

Node2D* show_world(ScreenTest& screen, StagedWorld& staged) {
  screen.tree().change_scene_to_node(std::move(staged.scene));
  // The new scene gets one frame in the tree before its camera is made current.
  screen.frames(1);
  staged.camera->make_current();
  return staged.world;
}

}  // namespace engine::test
