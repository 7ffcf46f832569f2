#pragma once
// The quest tracker ("QuestTracker"): the HUD's box with the active quest,
// its progress as text and bar, the counter of active quests and the close
// button whose dismissal holds while the list stays the same. It reads the
// hub's quest values and draws what its model decides.
#include <string>
#include <vector>

#include "client/faces/quest_face.h"
#include "client/hud/quest_list_entry.h"
#include "client/hud/notices/quest_tracker_model.h"
#include "engine/ui/panel_container.h"

namespace engine {
class BoxContainer;
class Label;
class ProgressBar;
class TextureRect;
}  // namespace engine

namespace client {

class QuestTracker : public engine::PanelContainer, public QuestTrackerFace {
 public:
  static constexpr const char* SETTINGS_SECTION = "ui";
  static constexpr const char* SETTINGS_KEY = "quest_hidden_sig";
  static constexpr const char* ICON = "assets/ui/kit/quest_marker.png";

  QuestTracker();
  std::string_view get_class() const override { return "QuestTracker"; }

  void toggle();
  void set_compact(bool on, float width = 320.0f);
  bool compact() const { return _model.compact(); }
  const QuestTrackerModel& model() const { return _model; }

  engine::Control* _header() const override;
  engine::Control* title_label() const override;
  engine::Control* objective_label() const override;
  engine::Control* progress_label() const override;
  engine::Button* _close_btn() const override { return _close; }
  engine::Control* counter_label() const;
  engine::ProgressBar* progress_bar() const { return _bar; }

 protected:
  void _ready() override;

 private:
  void _on_quest(const std::string& title, const std::string& objective, const std::string& progress);
  void _on_list(const std::vector<QuestListEntry>& list);
  void _dismiss();
  void _apply();
  void _apply_parts();
  void _save_sig();
  QuestTrackerModel::Hub _hub() const;

  QuestTrackerModel _model;
  engine::BoxContainer* _vbox = nullptr;
  engine::BoxContainer* _header_row = nullptr;
  engine::BoxContainer* _progress_row = nullptr;
  engine::TextureRect* _icon = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _counter = nullptr;
  engine::Label* _objective = nullptr;
  engine::Label* _progress = nullptr;
  engine::ProgressBar* _bar = nullptr;
  engine::Button* _close = nullptr;
};

}  // namespace client
