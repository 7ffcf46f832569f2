#pragma once
// The staff panel's rules, without widgets: its actions and the command
// names they use, the line built from the fields at the press, the preview,
// the second press that confirms (within 3 s), the result line and the
// window's size. Times are the tree clock's seconds.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client {

class StaffPanelModel {
 public:
  static constexpr const char* TITLE = "Painel GM";
  static constexpr const char* CONFIRM = "Confirmar?";
  static constexpr double CONFIRM_S = 3.0;
  static constexpr const char* NEED_TARGET = "Informe o alvo (digite ou toque num jogador online).";
  static constexpr const char* PREVIEW = "Comando: ";
  static constexpr const char* NO_ROLE = "Painel GM indisponível: sua conta não tem papel.";
  static constexpr int MUTE_MIN = 1, MUTE_MAX = 1440, MUTE_DEFAULT = 10;
  static constexpr int MAINT_MIN = 1, MAINT_MAX = 240, MAINT_DEFAULT = 15;
  static constexpr int PRIORITY_MIN = 1, PRIORITY_MAX = 3, PRIORITY_DEFAULT = 1;
  static constexpr std::array<std::string_view, 3> PRIORITIES = {"1 discreto", "2 destacado", "3 crítico"};
  static constexpr engine::Vector2 MIN_SIZE{380, 300};

  enum class Style { Primary, Danger, Gold };
  enum class Part { Target, Minutes, MuteReason, Priority, Text, Delay, MaintReason };
  struct Action {
    std::string_view key;
    std::vector<std::string> names;  // the first the server lists wins, else the first
    std::string_view button;
    Style style;
    bool confirm;
    std::vector<Part> parts;
  };
  static const std::vector<Action>& CMDS();
  static const Action* action(std::string_view key);

  struct Fields {
    std::string target;
    int mute_minutes = MUTE_DEFAULT;
    std::string mute_reason;
    int priority = PRIORITY_DEFAULT;
    std::string text;
    int maint_minutes = MAINT_DEFAULT;
    std::string maint_reason;
  };

  // The command an action uses, given the names the server lists.
  static std::string command(const Action& a, const std::vector<std::string>& listed);
  // The line, or none when it needs a target and the field is blank or holds
  // a blank (the server reads the fields by spaces).
  static std::optional<std::string> line(const Action& a, const Fields& f, const std::vector<std::string>& listed);

  struct Press {
    std::string preview;
    std::optional<std::string> send;  // the line to send now
  };
  Press press(std::string_view key, const Fields& f, const std::vector<std::string>& listed, double now);
  // The actions whose confirmation ran out by `now`; their labels go back.
  std::vector<std::string> expire(double now);
  std::string label(std::string_view key) const;
  bool armed(std::string_view key) const { return _armed.count(std::string(key)) > 0; }

  // "OK: " or "Erro: " and the answer's first line.
  static std::string result_line(bool ok, std::string_view text);
  // Half the screen wide within 400..560, 82 % high within 340..620.
  static engine::Vector2 open_size(engine::Vector2 screen);

 private:
  std::map<std::string, double> _armed;  // key → when it asked
};

}  // namespace client
