#pragma once
// The game menu's entries and the second press that the entries leaving the
// world ask for while a target is shown.
#include <string>
#include <vector>

namespace client {

struct GameMenuEntry {
  const char* id;
  const char* text;
  const char* look;  // theme type variation; empty for a plain button
  bool risky;
};

class GameMenuModel {
 public:
  static constexpr double CONFIRM_S = 4.0;
  static constexpr const char* ASK_TEXT = "Em combate! Tem certeza?";
  static constexpr const char* TITLE = "Menu";
  static const std::vector<GameMenuEntry>& ENTRIES();
  static bool is_risky(const std::string& id);
  // The entries built, in order; "quit" only when the platform may quit.
  static std::vector<GameMenuEntry> entries(bool has_quit);

  enum class Outcome { Armed, Close, Act };
  // A press: Armed (nothing else happens), Close (resume) or Act (raise the
  // id, then close).
  Outcome press(const std::string& id, bool in_combat);
  void process(double delta);
  // Visibility changes and timeouts end the arming.
  void disarm();

  const std::string& armed() const { return _armed; }
  double armed_left() const { return _left; }
  // The text an entry shows now.
  std::string text_of(const std::string& id) const;

 private:
  std::string _armed;
  double _left = 0;
};

}  // namespace client
