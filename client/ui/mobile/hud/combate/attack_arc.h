#pragma once
// The right-thumb cluster: the attack button, four skill buttons on an arc,
// the page and target buttons. It never takes pointer input; the combat
// area feeds it fingers in its parent's coordinates.
#include <array>
#include <memory>
#include <string>

#include "client/ui/mobile/hud/combate/arc_model.h"
#include "client/ui/mobile/hud/combate/hud_button.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace client {

struct ArcSkill {
  bool present = false;
  std::string name;
  std::shared_ptr<engine::Texture> icon;  // none for a placeholder
};

// What the arc reads besides what it asks; the combat area answers from
// ActionsPresenter, the skill icon table and the monster manager.
class ArcFeed : public ArcActions {
 public:
  virtual ArcSkill skill_at(int slot) const = 0;
  virtual bool lacks_mana(int slot) const = 0;
  virtual bool has_target() const = 0;
};

class MAttackArc : public engine::Control {
 public:
  explicit MAttackArc(ArcFeed& feed);
  std::string_view get_class() const override { return "MAttackArc"; }

  void set_mirror(bool mirror);
  bool touch_down(int index, engine::Vector2 p);
  bool touch_up(int index, engine::Vector2 p = {});
  bool owns(int index) const { return _model.owns(index); }
  // The finger holds a skill button; and whether `p` (parent space) still
  // lies on that button.
  bool holds_skill(int index) const { return _model.held_button(index) >= ArcModel::SKILL0; }
  bool over_held(int index, engine::Vector2 p) const;
  void release_all();
  void refresh_skills();
  void start_cooldown(int slot, double seconds);
  // A cooldown of `total_ms` with `left_ms` of it still to run.
  void set_cooldown(int slot, int64_t left_ms, int64_t total_ms);
  void set_gather(bool active, const std::string& verb, std::shared_ptr<engine::Texture> icon);
  void set_page(int page);

  const ArcModel& model() const { return _model; }
  MHudBtn& button(int b) const { return *_buttons[size_t(b)]; }

 protected:
  void _process(double delta) override;

 private:
  class Forward : public ArcActions {
   public:
    Forward(MAttackArc& arc) : _arc(arc) {}
    void set_attack_held(bool held) override;
    void interact() override;
    void use_skill(int slot) override;
    void next_target() override;
    void nearest_target() override;
    void style_requested() override;

   private:
    MAttackArc& _arc;
  };

 public:
  engine::Signal<> style_requested;

 private:
  void _place();
  void _update(int64_t now);
  engine::Vector2 _local(engine::Vector2 p) const;

  ArcFeed& _feed;
  Forward _forward{*this};
  ArcModel _model{_forward};
  std::array<MHudBtn*, ArcModel::BUTTONS> _buttons{};
  bool _gather = false;
  std::string _gather_verb;
  std::shared_ptr<engine::Texture> _gather_icon;
  int _shown_page = -1;
};

}  // namespace client
