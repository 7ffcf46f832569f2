/*
 * Sends staff commands to the server and sorts the answers, which carry only a success flag and a
 * text. Each request queues its kind before it is sent, and each answer takes the oldest kind from
 * that queue, so requests and answers must stay in the same order. Help answers become the command
 * list behind the suggestions, who answers become the list of online names, and the rest is logged
 * line by line in the HUD.
 */
#include "client/social/admin_client.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "engine/core/services.h"
#include "engine/core/text.h"

namespace client {

namespace {

// Each bullet is tried once, in list order: "- * x" loses both marks, but "* - x" loses only the
// first.
std::string strip_bullets(std::string line) {
  for (std::string_view bullet : {"- ", "* ", "• "})
    if (line.starts_with(bullet)) line.erase(0, bullet.size());
  return line;
}

bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Counts the bytes that are not UTF-8 continuation bytes, so a multi-byte symbol counts as one.
size_t code_points(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> out = engine::split(text, "\n");
  for (std::string& l : out)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return out;
}

}  // namespace

AdminClient::AdminClient(NetworkClient* net) : engine::Node(NODE_NAME), _net(net) {
  if (!net) return;
  net->admin_result_received.connect(this, [this](const bool& ok, const std::string& t) { _on_admin_result(ok, t); });
  net->report_result_received.connect(this, [this](const bool& ok, const std::string& t) { _on_report_result(ok, t); });
  net->disconnected.connect(this, [this] {
    // Answers still owed by the lost link will not come; kinds left in the queue would be matched
    // to the wrong answers after a reconnect.
    _asked = false;
    _pending.clear();
  });
  // A new login may be another account, so the help may be asked again.
  net->login_result.connect(this, [this](const bool&, const std::string&, const std::string&) { _asked = false; });
}

std::vector<AdminClient::Command> AdminClient::parse_help(std::string_view text) {
  std::vector<Command> out;
  for (const std::string& raw : lines_of(text)) {
    const std::string line = strip_bullets(engine::trim(raw));
    size_t at = std::string::npos;
    for (size_t i = 0; i + 1 < line.size(); ++i)
      if (line[i] == '/' && word_char(line[i + 1])) {
        at = i;
        break;
      }
    // Up to three characters may stand before the slash, so "1. /who" is a command line while "Use
    // /help" is taken as prose and skipped.
    if (at == std::string::npos || code_points(std::string_view(line).substr(0, at)) > 3) continue;
    size_t end = at + 1;
    while (end < line.size() && word_char(line[end])) ++end;
    Command c;
    c.name = engine::to_lower_ascii(std::string_view(line).substr(at, end - at));
    c.usage = line.substr(at);
    // The first separator in this order wins, not the leftmost in the line. "/kick <nome> —
    // expulsa [admin]" gives the usage "/kick <nome>" and the description "expulsa [admin]", whose
    // bracketed note is cut below.
    for (std::string_view sep : {" — ", " – ", " - ", ": ", "  "}) {
      const size_t s = c.usage.find(sep, 1);
      if (s == std::string::npos) continue;
      c.desc = engine::trim(std::string_view(c.usage).substr(s + sep.size()));
      c.usage = engine::trim(std::string_view(c.usage).substr(0, s));
      break;
    }
    if (c.desc.ends_with("]")) {
      const size_t note = c.desc.rfind(" [");
      if (note != std::string::npos && note >= 1) c.desc = engine::trim(std::string_view(c.desc).substr(0, note));
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<std::string> AdminClient::parse_who(std::string_view text) {
  std::vector<std::string> out;
  // Commas become line breaks, so one loop reads both layouts. "Online (2): Ana (Mago), Beto"
  // splits in two; dropping the text up to the colon and then from the parenthesis leaves "Ana"
  // and "Beto".
  for (const std::string& raw : lines_of(engine::replace_all(text, ",", "\n"))) {
    std::string piece = strip_bullets(engine::trim(raw));
    if (const size_t colon = piece.find(':'); colon != std::string::npos) piece = engine::trim(piece.substr(colon + 1));
    if (const size_t paren = piece.find('('); paren != std::string::npos && paren >= 1) piece.resize(paren);
    piece = engine::trim(piece);
    // A piece with an inner space is taken for a sentence, not a name.
    if (piece.empty() || piece.find(' ') != std::string::npos) continue;
    if (std::find(out.begin(), out.end(), piece) == out.end()) out.push_back(std::move(piece));
  }
  return out;
}

void AdminClient::ensure_help() {
  if (_asked || !_net || !_net->is_connected_to_server()) return;
  // Set only once connected, so a call made too early does not use up the single request.
  _asked = true;
  _pending.push_back(Kind::Help);
  _net->send_admin_cmd("/help");
}

void AdminClient::request_who() {
  _pending.push_back(Kind::Who);
  if (_net) _net->send_admin_cmd("/who");
}

void AdminClient::send(std::string_view raw, bool remember) {
  const std::string line = engine::trim(raw);
  if (remember) remember_line(line);
  _pending.push_back(Kind::Cmd);
  if (_net) _net->send_admin_cmd(line);
}

void AdminClient::remember_line(const std::string& line) {
  // Only a repeat of the latest line is dropped; an older one is stored again.
  if (line.empty() || (!_history.empty() && _history.back() == line)) return;
  _history.push_back(line);
  while (_history.size() > HISTORY_MAX) _history.pop_front();
}

std::vector<AdminClient::Command> AdminClient::suggestions(std::string_view prefix) const {
  std::vector<Command> out;
  if (!_has_role) return out;
  const std::string p = engine::to_lower_ascii(engine::trim(prefix));
  for (const Command& c : _commands)
    if (c.name.starts_with(p)) out.push_back(c);
  return out;
}

void AdminClient::_on_admin_result(bool ok, const std::string& text) {
  // An answer with nothing queued is treated as a typed command and logged.
  Kind kind = Kind::Cmd;
  if (!_pending.empty()) {
    kind = _pending.front();
    _pending.pop_front();
  }
  switch (kind) {
    case Kind::Help: {
      std::vector<Command> list = parse_help(text);
      // The role is inferred from the answer: it must succeed, list at least one command and not
      // contain "desconhecido". Otherwise the commands are emptied and suggestions returns
      // nothing.
      _has_role = ok && !list.empty() && engine::to_lower_ascii(text).find("desconhecido") == std::string::npos;
      _commands = _has_role ? std::move(list) : std::vector<Command>{};
      if (_has_role) help_loaded.emit();
      return;
    }
    case Kind::Who:
      _online = parse_who(text);
      players_loaded.emit(_online);
      return;
    // A staff line typed into the chat is answered in the chat too: swallowing
    // it left "/who" typed there with no visible answer at all.
    case Kind::Chat:
    case Kind::Cmd:
      break;
  }
  auto* hud = engine::services::get<HUDManager>();
  if (!hud) return;
  for (const std::string& line : lines_of(text))
    if (!engine::trim(line).empty()) hud->log_line.emit("system", line, ok ? OK_COLOR : Palette::NEGATIVE);
}

void AdminClient::_on_report_result(bool ok, const std::string& text) {
  if (auto* hud = engine::services::get<HUDManager>()) hud->notify(text, ok ? Palette::TEXT : Palette::NEGATIVE, true);
}

}  // namespace client
