#pragma once
// The hotbar row under the skill tree: "Barra", the bar tabs and the eight
// slots of the active bar. It only shows the window's bars and forwards
// clicks, drops and tab presses.
#include <array>
#include <string>
#include <vector>

#include "client/windows/skills/hotbar_model.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"

namespace client {

// One slot: accepts a dragged {"skill_id": id}.
class HotbarSlot : public engine::Button {
 public:
  explicit HotbarSlot(int index);
  std::string_view get_class() const override { return "HotbarSlot"; }
  bool _can_drop_data(engine::Vector2 local, const engine::DragData& data) const override;
  void _drop_data(engine::Vector2 local, const engine::DragData& data) override;
  engine::Signal<int, std::string> dropped;
  const std::string& skill_id() const { return _id; }
  void show(const std::string& id, const std::string& tip, std::shared_ptr<engine::Texture> icon);

 private:
  int _index;
  std::string _id;
};

class HotbarRow : public engine::HBoxContainer {
 public:
  static constexpr const char* TIP =
      "Arraste uma skill aprendida para o slot, ou selecione e clique. Clique num slot cheio, sem seleção, para limpar.";
  explicit HotbarRow(bool touch);
  std::string_view get_class() const override { return "HotbarRow"; }

  void refresh(const HotbarModel& bars, const std::vector<SkillTreeEntry>& tree);
  HotbarSlot* slot(int i) const { return _slots[size_t(i)]; }
  engine::Button* tab(int i) const { return _tabs[size_t(i)]; }
  engine::Control* reset_holder() const { return _end; }

  engine::Signal<int> slot_clicked, tab_pressed;
  engine::Signal<int, std::string> slot_dropped;

 private:
  bool _touch;
  std::array<engine::Button*, HotbarModel::MIN_BARS> _tabs{};
  std::array<HotbarSlot*, HotbarModel::SLOTS> _slots{};
  engine::HBoxContainer* _end = nullptr;
};

}  // namespace client
