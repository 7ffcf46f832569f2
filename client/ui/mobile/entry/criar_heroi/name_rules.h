#pragma once
// The hero name's rules on the creation screen without widgets: the name
// as it is sent, the message under the field while typing and on submit,
// the primary button, and how far the root rises above the keyboard.
#include <string>
#include <string_view>

namespace client {

class NameRules {
 public:
  static constexpr int MAX_CHARS = 12;
  static constexpr const char* HINT = "Nome do herói";
  static constexpr const char* CREATE = "Começar aventura";
  static constexpr const char* CREATING = "Criando…";
  enum class Moment { TYPING, SUBMIT };

  // Blanks trimmed at both ends; the inside as typed.
  static std::string trimmed(std::string_view name);
  static bool valid(std::string_view name);
  // "" when nothing is shown.
  static std::string message(Moment when, std::string_view name);
  static const char* primary_text(bool creating) { return creating ? CREATING : CREATE; }
  static bool primary_enabled(bool creating, std::string_view name) { return !creating && valid(name); }
  // How far the root moves up so the field's bottom (plus SPACE_2) clears
  // a keyboard of `keyboard_px`; 0 without one.
  static float root_lift(int keyboard_px, int bp_k, float field_bottom, float root_h);
};

}  // namespace client
