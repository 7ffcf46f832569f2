#pragma once
// A touch-interface screen shown as a centred card over the dimmed world
// rather than as a full frame: it keeps the screen's contract (closed,
// close, open_with, the motion, the back keys) and hides the frame; a
// derived screen fills `col` in its constructor. A press anywhere outside
// the card closes it at once.
#include <memory>
#include <string_view>

#include "client/ui/mobile/kit/m_screen.h"

namespace engine {
class CenterContainer;
class ColorRect;
class HBoxContainer;
class Label;
class PanelContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MModalScreen : public MScreen {
 public:
  // `panel_width` 0: the card takes its content's width.
  explicit MModalScreen(int panel_width = 0);
  ~MModalScreen() override;
  std::string_view get_class() const override { return "MModalScreen"; }

  // The card keeps clear of the phone's safe area.
  void set_margins(Insets m) override;

  // The title in capitals, the hint taking the rest right-aligned, and the
  // close button.
  std::unique_ptr<engine::HBoxContainer> make_header(std::string_view title, std::string_view hint);
  // The hint of the header made last, or null before one is.
  engine::Label* header_hint() const { return _hint; }

  engine::VBoxContainer& col() const { return *_col; }
  engine::PanelContainer& card() const { return *_card; }
  engine::ColorRect& scrim() const { return *_scrim; }

 private:
  void _scrim_input(const engine::InputEvent& e);

  engine::ColorRect* _scrim = nullptr;
  engine::CenterContainer* _center = nullptr;
  engine::PanelContainer* _card = nullptr;
  engine::VBoxContainer* _col = nullptr;
  engine::Label* _hint = nullptr;
};

}  // namespace client
