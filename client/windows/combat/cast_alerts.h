#pragma once
// One cast bar near the bottom centre (the hero's own cast with its icon, or
// the cast of a monster that threatens the hero) and a large toast for
// monster casts. Made by the world scene into the HUD layer; it reads the
// network client's cast signals and lets every pointer through.
#include "client/windows/combat/cast_alerts_model.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class ProgressBar;
class StyleBoxFlat;
}  // namespace engine

namespace client {

class CastAlerts : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "CastAlerts";

  CastAlerts();
  std::string_view get_class() const override { return "CastAlerts"; }

  void on_mob_cast(const std::string& type, const engine::Dict& msg);
  void on_player_cast_started(const std::string& skill_id, int cast_ms);
  void on_player_cast_ended(const std::string& skill_id, bool ok, const std::string& reason);

  const CastAlertsModel& model() const { return _model; }
  engine::ProgressBar* bar() const { return _bar; }
  engine::Label* bar_label() const { return _label; }
  engine::Control* icon() const { return _icon; }
  engine::Label* toast() const { return _toast; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void lay_out();
  void apply();
  bool concerns_player(const std::string& mob_id) const;

  CastAlertsModel _model;
  bool _wired = false;
  engine::ProgressBar* _bar = nullptr;
  engine::Label* _label = nullptr;
  engine::Control* _icon = nullptr;
  engine::Label* _toast = nullptr;
  std::shared_ptr<engine::StyleBoxFlat> _fill;
  std::string _icon_skill;
};

}  // namespace client
