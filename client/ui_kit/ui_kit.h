#pragma once
// The widget kit: the window frame, the largest window, the minimum button
// sizes for mouse and touch, and button, tab, input, slot and icon factories.
#include <memory>
#include <string>
#include <string_view>

#include "client/ui_kit/hud_widgets.h"
#include "engine/core/math.h"
#include "engine/ui/button_group.h"
#include "engine/ui/style_box.h"

namespace engine {
class Node;
class SceneTree;
class Button;
class LineEdit;
class PanelContainer;
class TextureRect;
class Texture;
}  // namespace engine

namespace client {

class UiKit {
 public:
  static constexpr float WINDOW_ALPHA = 1.0f;
  static constexpr float WINDOW_MARGIN = 24.0f;
  static constexpr float WINDOW_MAX_W = 0.9f;
  static constexpr float HOTBAR_RESERVE = 100.0f;
  static constexpr float TOUCH_MIN = 48.0f;
  static constexpr float MOUSE_MIN = 44.0f;
  static constexpr int PAD = 16;
  static constexpr int GAP = 8;
  static constexpr const char* THEME_PATH = "resources/hud/ui_theme";
  static constexpr const char* WINDOW_TEXTURE = "assets/ui/kit_v1/window_9s.png";

  // The window frame: a nine-slice (margins 14, content 12) tinted white at
  // the alpha held to 0..1; a flat panel in the palette without the art.
  static engine::StyleBoxPtr window_box(float alpha = WINDOW_ALPHA);
  static engine::Vector2 window_max(engine::Vector2 viewport);
  static bool touch_active(engine::SceneTree& tree);
  // Texts that make a square button ("X", "—", "-", "+").
  static bool is_square_text(std::string_view text);
  static void apply_gold_min(engine::Node* root);
  static void apply_touch(engine::Node* root);

  static std::unique_ptr<engine::Button> button(const std::string& text, const std::string& kind = "PrimaryButton",
                                                float min_height = MOUSE_MIN);
  static std::unique_ptr<engine::Button> tab(const std::string& text, engine::ButtonGroupPtr group = nullptr);
  static std::unique_ptr<engine::LineEdit> line_edit(const std::string& placeholder = {}, bool secret = false);
  static std::unique_ptr<engine::PanelContainer> slot_panel(engine::Vector2 size = {48, 48}, bool selected = false);
  static std::unique_ptr<engine::TextureRect> icon(std::shared_ptr<engine::Texture> texture, float size = 32);

  // The same pieces as the HUD widgets, so a window needs only the kit.
  static std::unique_ptr<engine::Label> label(const std::string& text, const std::string& variation = "BodyLabel",
                                              float min_width = 0, engine::HAlignment align = engine::HAlignment::Left);
  static std::unique_ptr<engine::ProgressBar> bar(const std::string& kind, float height = 16);
  static std::unique_ptr<engine::HSeparator> separator();
  static WindowBody window_body(engine::Control* window, const std::string& title, bool modal = false);
};

}  // namespace client
