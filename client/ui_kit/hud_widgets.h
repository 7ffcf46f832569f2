#pragma once
// Labels, bars, caption-bar-value rows, the window title bar and the
// standard window body over the HUD theme. The node names "Margin", "VBox",
// "TitleBar" and "CloseButton" are a contract: windows point their title-bar
// path at "Margin/VBox/TitleBar".
#include <memory>
#include <string>

#include "engine/ui/alignment.h"

namespace engine {
class Control;
class Button;
class Label;
class ProgressBar;
class HBoxContainer;
class VBoxContainer;
class MarginContainer;
class HSeparator;
}  // namespace engine

namespace client {

struct BarRow {
  engine::HBoxContainer* row = nullptr;
  engine::ProgressBar* bar = nullptr;
  engine::Label* value = nullptr;
};

struct WindowBody {
  engine::VBoxContainer* vbox = nullptr;
  engine::VBoxContainer* body = nullptr;
  engine::MarginContainer* margin = nullptr;
  // The title bar, its title and its close button.
  engine::HBoxContainer* title_bar = nullptr;
  engine::Label* title = nullptr;
  engine::Button* close = nullptr;
};

struct BarState {
  double max = 1;
  double value = 0;
  std::string text;
};

class HudWidgets {
 public:
  static constexpr int PAD = 16;
  static constexpr int GAP = 8;

  static std::unique_ptr<engine::Label> label(const std::string& text, const std::string& variation = "BodyLabel",
                                              float min_width = 0,
                                              engine::HAlignment align = engine::HAlignment::Left);
  static std::unique_ptr<engine::ProgressBar> bar(const std::string& kind, float height = 16);
  // Built under `parent` (the row keeps the three parts together).
  static BarRow bar_row(engine::Control* parent, const std::string& caption, const std::string& kind,
                        float value_width = 120, float caption_width = 48);
  // max(maximum, 1); current held to 0..max; "%d/%d" of the whole numbers.
  static BarState bar_state(double current, double maximum);
  static void set_bar(const BarRow& row, double current, double maximum);
  // "TitleBar": the title (TitleLabel, takes the free width) and "CloseButton" "X" 44×44.
  static std::unique_ptr<engine::HBoxContainer> title_bar(const std::string& title);
  // A window with the standard body takes its body's height.
  static void fit_height(engine::Control* window);
  static std::unique_ptr<engine::HSeparator> hsep();
  // Themes the window and adds "Margin" → "VBox" → title bar, separator and
  // an empty body that takes the free height.
  static WindowBody window_body(engine::Control* window, const std::string& title, bool modal = false);
};

}  // namespace client
