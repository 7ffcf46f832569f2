#pragma once
// The current target near the top of the screen: name, level, the word for
// its rank or kind in its colour, and its health; the close button lets it go.
#include "client/faces/target_frame_view.h"
#include "client/hud/frames/target_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/panel_container.h"

namespace engine {
class Button;
class Control;
class Label;
class ProgressBar;
class SceneRegistry;
class Tween;
}  // namespace engine

namespace client {

class TargetFeed;
struct TargetRecord;

class TargetFrame : public engine::PanelContainer, public TargetFrameView {
 public:
  static constexpr const char* SCENE = "scenes/hud/target_frame";
  TargetFrame();
  std::string_view get_class() const override { return "TargetFrame"; }
  engine::Control* target_frame() override { return this; }

  void show_target(const TargetMonster* monster);
  void show_entity(const std::string& id, const std::string& name, int level, const std::string& kind, int hp = -1,
                   int max_hp = -1);
  void show_generic(const TargetLook& look);
  void hide_target();
  void update_hp(int hp, int max_hp);
  void on_target_changed(const TargetRecord& record);

  const std::string& current_id() const { return _current_id; }
  engine::Button* close_button() const { return _close.get(); }
  // Its texts, for the layouts that restyle the frame.
  engine::Label* name_label() const { return _name.get(); }
  engine::Label* level_label() const { return _level.get(); }
  engine::Label* rank_label() const { return _rank.get(); }
  engine::Label* hp_label() const { return _hp.get(); }
  engine::Control* column() const { return _column.get(); }
  engine::Control* name_row() const { return _row.get(); }
  engine::ProgressBar* hp_bar() const { return _bar.get(); }
  bool fading() const;

  engine::Signal<> close_requested;

  void _enter_tree() override;

 private:
  std::string _current_id;
  engine::Ref<engine::Button> _close;
  engine::Ref<engine::Label> _name, _level, _rank, _hp;
  engine::Ref<engine::Control> _column, _row;
  engine::Ref<engine::ProgressBar> _bar;
  engine::Ref<engine::Tween> _fade;
  bool _connected = false;
};

void register_target_frame_scene(engine::SceneRegistry& registry);

}  // namespace client
