#pragma once
// The strip of three quick slots: the health and mana potions and the first
// quick-use item. The combat area feeds it fingers; positions are in its
// parent's coordinates.
#include <array>
#include <memory>
#include <string>

#include "client/ui/mobile/hud/combate/quick_model.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class Texture;
}  // namespace engine

namespace client {

class MSlot;

// What the strip reads and drives; the combat area answers from ActionsPresenter.
class QuickFeed : public QuickActions {
 public:
  virtual int potion_count(int kind) const = 0;
  // The template id in the quick-use bar's first slot, or "".
  virtual std::string free_item() const = 0;
  virtual int bag_count(const std::string& template_id) const = 0;
  virtual std::shared_ptr<engine::Texture> icon(const std::string& template_id) const = 0;
};

class MQuickItems : public engine::Control {
 public:
  static constexpr const char* PLUS = "assets/ui/mobile/icons/plus.png";

  explicit MQuickItems(QuickFeed& feed);
  std::string_view get_class() const override { return "MQuickItems"; }

  int slot_at(engine::Vector2 p) const { return QuickModel::slot_at(p, get_position(), get_scale().x); }
  bool touch_down(int index, engine::Vector2 p);
  void touch_up(int index) { _model.touch_up(index); }
  void cancel_hold() { _model.cancel_hold(); }
  void refresh();
  const QuickModel& model() const { return _model; }
  MSlot& slot(int i) const { return *_slots[size_t(i)]; }
  const engine::Label& count_label(int i) const { return *_counts[size_t(i)]; }

 protected:
  void _enter_tree() override;
  void _process(double delta) override;

 private:
  class FreeFrame;
  QuickFeed& _feed;
  QuickModel _model;
  std::array<MSlot*, QuickModel::COUNT> _slots{};
  std::array<engine::Label*, QuickModel::COUNT> _counts{};
  FreeFrame* _frame = nullptr;
  std::string _free_tid;
  bool _free_icon = false;
  double _poll = 0;
  std::array<double, QuickModel::COUNT> _selected_s{};
};

}  // namespace client
