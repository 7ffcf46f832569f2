#pragma once
// The wide bar at the top of the screen for a selected boss ("BossBar"):
// name and level, health with a shield layer, phase ticks and the enrage
// mark, the phase and the spell being cast. The target extras bind it to
// the selection and refresh it on every health, shield or state change.
#include <optional>
#include <string>

#include "client/hud/frames/boss_bar_model.h"
#include "client/faces/hud_place_views.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class PanelContainer;
class ProgressBar;
class StyleBoxFlat;
}  // namespace engine

namespace client {

// The fields of a monster the bar reads (the world's monster manager).
class BossTargetSource {
 public:
  virtual ~BossTargetSource() = default;
  virtual std::optional<BossTarget> boss_target(const std::string& id) const = 0;
};

// The boss data of the run, read from its files on first use
// (`tree.state<BossDataStore>()`).
struct BossDataStore {
  std::optional<BossData> data;
};

class BossBar : public engine::Control, public BossBarView {
 public:
  static constexpr const char* NODE_NAME = "BossBar";
  static constexpr float DEFAULT_W = 520;
  static constexpr float HEIGHT = 94;

  BossBar();
  std::string_view get_class() const override { return "BossBar"; }
  bool boss_bar_shown() const override { return is_visible_in_tree(); }

  // The monster of this id through the world's monster manager; "" follows none.
  void bind(const std::string& monster_id);
  void bind_target(const std::optional<BossTarget>& target);
  void refresh();
  void set_width(float w) override;

  const BossBarModel& model() const { return _model; }
  engine::Label* name_label() const { return _name; }
  engine::Label* hp_label() const { return _hp_text; }
  engine::Label* phase_label() const { return _phase; }
  engine::Label* enrage_label() const { return _enrage; }
  engine::Label* cast_label() const { return _cast; }
  engine::ProgressBar* health() const { return _health; }
  engine::ProgressBar* shield() const { return _shield; }

  void _enter_tree() override;

 private:
  std::optional<BossTarget> lookup() const;
  void on_cast(const std::string& type, const engine::Dict& msg);
  void place();
  const BossData& data();

  BossBarModel _model;
  bool _wired = false;
  float _width = DEFAULT_W;
  engine::Label* _name = nullptr;
  engine::PanelContainer* _frame = nullptr;
  engine::ProgressBar* _health = nullptr;
  engine::ProgressBar* _shield = nullptr;
  engine::Control* _ticks = nullptr;
  engine::Label* _hp_text = nullptr;
  engine::Label* _phase = nullptr;
  engine::Label* _enrage = nullptr;
  engine::Label* _cast = nullptr;
  std::shared_ptr<engine::StyleBoxFlat> _fill;
};

}  // namespace client
