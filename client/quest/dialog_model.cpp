/*
 * Holds the state of a conversation: its lines, the index of the current one and the time of the
 * last accepted advance. Static helpers take the texts and the name from a server message, and
 * free functions work out the box's rectangle and tip.
 */
#include "client/quest/dialog_model.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {

std::vector<std::string> DialogModel::lines_of(const engine::Dict& msg) {
  std::vector<std::string> out;
  bool dropped = false;
  for (const auto& v : engine::array_ref(msg, "lines")) {
    if (v.is_string())
      out.push_back(v.get<std::string>());
    else
      dropped = true;
  }
  if (dropped) engine::log_warning("[QuestClient] \"npc_dialog\": linhas que não são texto ignoradas");
  return out;
}

std::string DialogModel::name_of(const engine::Dict& msg) {
  std::string n = engine::get_str(msg, "name");
  return n.empty() ? "..." : n;
}

void DialogModel::open(std::vector<std::string> lines) {
  _lines = std::move(lines);
  _index = 0;
  _open = !_lines.empty();
}

DialogModel::Advance DialogModel::advance(int64_t now_ms, bool escape) {
  if (!_open) return Advance::Ignored;
  // An open model has at least one line, so size() - 1 cannot wrap around.
  if (escape) _index = _lines.size() - 1;
  // open() does not clear the time, so the press that closed one conversation also debounces the
  // next. After an accepted press at 1000 ms, one at 1249 is ignored and one at 1250 counts;
  // ignored presses do not restart the wait.
  if (_last_advance_ms && now_ms - *_last_advance_ms < DEBOUNCE_MS) return Advance::Ignored;
  _last_advance_ms = now_ms;
  if (_index + 1 < _lines.size()) {
    ++_index;
    return Advance::Next;
  }
  _open = false;
  return Advance::Closed;
}

std::string DialogModel::line() const { return _open && _index < _lines.size() ? _lines[_index] : std::string(); }

engine::Rect2 dialog_rect(engine::Vector2 screen, float content_height, bool mobile) {
  float w = std::min(720.0f, screen.x - 32.0f);
  float h = std::max(140.0f, content_height);
  // A 1280 x 720 desktop screen with 100 px of content gives w 720, h 140 and bottom 570, so the
  // box sits at (280, 430).
  float bottom = (mobile || screen.y < 480.0f) ? screen.y - 8.0f : screen.y - 150.0f;
  return engine::Rect2((screen.x - w) / 2.0f, bottom - h, w, h);
}

std::string dialog_tip(bool touch) { return touch ? "toque para continuar" : "F / Enter para continuar"; }

}  // namespace client
