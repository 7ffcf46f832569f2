#pragma once
// The one-time hint of a newly started quest ("HintToast"), shown in the
// HUD's right-hand dock under the quest tracker: fades in, stays, fades out.
#include <string>

#include "engine/ui/panel_container.h"

namespace engine {
class Label;
}

namespace client {

class HintToast : public engine::PanelContainer {
 public:
  HintToast();
  std::string_view get_class() const override { return "HintToast"; }

  // Shows `text` from the start of its fade, cancelling a running one.
  void show_hint(const std::string& text, const std::string& quest_id);
  void hide_hint();
  // The text while shown, else "".
  std::string shown_text() const;
  const std::string& quest_id() const { return _quest_id; }
  // Places the toast in `dock`: after `follows` when that is in the dock, else first.
  void place_in(engine::Node& dock, const engine::Node* follows);

 protected:
  void _process(double delta) override;

 private:
  engine::Label* _label = nullptr;
  std::string _quest_id;
  double _t = -1;  // seconds into the fade, -1 when hidden
};

}  // namespace client
