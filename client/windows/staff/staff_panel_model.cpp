/*
 * Turns a pressed action and the field values into a command line and decides whether it goes out
 * now or waits for a second press. The table in CMDS drives it all: each row gives the command
 * names, the caption, whether to confirm, and the parts that line() appends. The only state is
 * _armed, the time at which each waiting action asked; press fills it, and press and expire empty
 * it.
 */
#include "client/windows/staff/staff_panel_model.h"

#include <algorithm>

#include "engine/core/text.h"

namespace client {

// Built once and kept until the program ends, so action() can hand out pointers into it. The order
// of a row's parts is the order of the words in its line.
const std::vector<StaffPanelModel::Action>& StaffPanelModel::CMDS() {
  using P = Part;
  static const std::vector<Action> rows = {
      {"tp", {"/tp"}, "Teleportar até", Style::Primary, false, {P::Target}},
      {"bring", {"/summon"}, "Puxar", Style::Primary, false, {P::Target}},
      {"mute", {"/mute"}, "Silenciar", Style::Primary, false, {P::Target, P::Minutes, P::MuteReason}},
      {"kick", {"/kick"}, "Kick", Style::Danger, true, {P::Target, P::MuteReason}},
      {"announce", {"/announce"}, "Enviar anúncio", Style::Gold, true, {P::Priority, P::Text}},
      {"maint", {"/maintenance"}, "Agendar", Style::Danger, true, {P::Delay, P::MaintReason}},
  };
  return rows;
}

const StaffPanelModel::Action* StaffPanelModel::action(std::string_view key) {
  for (const Action& a : CMDS())
    if (a.key == key) return &a;
  return nullptr;
}

std::string StaffPanelModel::command(const Action& a, const std::vector<std::string>& listed) {
  for (const std::string& n : a.names)
    if (std::find(listed.begin(), listed.end(), n) != listed.end()) return n;
  return a.names.empty() ? std::string() : a.names.front();
}

std::optional<std::string> StaffPanelModel::line(const Action& a, const Fields& f,
                                                 const std::vector<std::string>& listed) {
  const std::string target = engine::trim(f.target);
  std::vector<std::string> parts{command(a, listed)};
  for (Part p : a.parts) {
    switch (p) {
      case Part::Target:
        // An inner blank would split the name in two and shift the words after it, so no line is
        // made.
        if (target.empty() || target.find_first_of(" \t") != std::string::npos) return std::nullopt;
        parts.push_back(target);
        break;
      // Numbers are brought into range rather than refused: 0 minutes becomes 1 and 2000 becomes
      // 1440.
      case Part::Minutes: parts.push_back(std::to_string(std::clamp(f.mute_minutes, MUTE_MIN, MUTE_MAX))); break;
      case Part::MuteReason: parts.push_back(engine::trim(f.mute_reason)); break;
      case Part::Priority: parts.push_back(std::to_string(std::clamp(f.priority, PRIORITY_MIN, PRIORITY_MAX))); break;
      case Part::Text: parts.push_back(engine::trim(f.text)); break;
      case Part::Delay: parts.push_back(std::to_string(std::clamp(f.maint_minutes, MAINT_MIN, MAINT_MAX))); break;
      case Part::MaintReason: parts.push_back(engine::trim(f.maint_reason)); break;
    }
  }
  std::string out;
  for (const std::string& p : parts) {
    // Empty parts leave no double space: muting "Ana" for 10 minutes without a reason gives "/mute
    // Ana 10".
    if (p.empty()) continue;
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

StaffPanelModel::Press StaffPanelModel::press(std::string_view key, const Fields& f,
                                              const std::vector<std::string>& listed, double now) {
  Press out;
  const Action* a = action(key);
  if (!a) return out;
  // Old confirmations go first, so a press 3 s or more after the first one asks again instead of
  // sending.
  expire(now);
  const std::optional<std::string> l = line(*a, f, listed);
  // Returning here leaves _armed as it was, so a press without a usable target neither starts nor
  // ends a confirmation.
  if (!l) {
    out.preview = NEED_TARGET;
    return out;
  }
  out.preview = PREVIEW + *l;
  const std::string k(key);
  if (a->confirm && !_armed.count(k)) {
    _armed[k] = now;
    return out;
  }
  // Sending ends the confirmation, so the next press of such an action asks anew. For actions
  // without confirmation there is nothing to erase.
  _armed.erase(k);
  out.send = *l;
  return out;
}

std::vector<std::string> StaffPanelModel::expire(double now) {
  std::vector<std::string> out;
  for (auto it = _armed.begin(); it != _armed.end();) {
    if (now - it->second >= CONFIRM_S) {
      out.push_back(it->first);
      // erase returns the next entry, which keeps the loop valid while it removes.
      it = _armed.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

std::string StaffPanelModel::label(std::string_view key) const {
  if (armed(key)) return CONFIRM;
  const Action* a = action(key);
  return a ? std::string(a->button) : std::string();
}

std::string StaffPanelModel::result_line(bool ok, std::string_view text) {
  // Without a line break, find gives npos and substr takes the whole text.
  const size_t nl = text.find('\n');
  const std::string first = engine::trim(text.substr(0, nl));
  return (ok ? "OK: " : "Erro: ") + first;
}

// A 1000 by 600 screen gives 500 by 492; 1920 by 1080 would give 960 by 885.6 and is held to 560
// by 620.
engine::Vector2 StaffPanelModel::open_size(engine::Vector2 screen) {
  return {std::clamp(screen.x * 0.5f, 400.0f, 560.0f), std::clamp(screen.y * 0.82f, 340.0f, 620.0f)};
}

}  // namespace client
