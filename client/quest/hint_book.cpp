/*
 * Remembers which hints have been shown, holds at most one that is waiting, and works out the
 * toast's opacity and whether it survives a new quest list. A hint goes in through queue, comes
 * out through take, which marks it as shown, and reaches the disk when the caller saves.
 */
#include "client/quest/hint_book.h"

#include "client/quest/quest_book.h"
#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"

namespace client {

int HintBook::load(const std::string& text) {
  _shown.clear();
  auto d = engine::parse_object(text);
  if (!d) return -1;
  int skipped = 0;
  for (auto it = d->begin(); it != d->end(); ++it) {
    // A false entry is valid but marks nothing and is not counted as skipped. {"a:1": true, "a:2":
    // false, "a:3": 5} gives one shown hint and a result of 1.
    if (it.value().is_boolean() && it.value().get<bool>()) _shown.insert(it.key());
    else if (!it.value().is_boolean()) ++skipped;
  }
  return skipped;
}

std::string HintBook::save_text() const {
  engine::Dict d = engine::Dict::object();
  for (const auto& k : _shown) d[k] = true;
  return engine::to_compact(d);
}

void HintBook::load_file() {
  // Cleared before the early returns, so a missing or unreadable file leaves no marks from an
  // earlier load.
  _shown.clear();
  std::string path = engine::user_dir::path(HINTS_FILE);
  if (path.empty() || !engine::files::exists(path)) return;
  std::string why;
  auto text = engine::files::read_all(path, &why, engine::ConfigFile::MAX_FILE_BYTES);
  if (!text) {
    engine::log_warning("[HintBook] " + path + " ilegível (" + why + "): as dicas já vistas voltam a aparecer");
    return;
  }
  const int skipped = load(*text);
  if (skipped < 0)
    engine::log_warning("[HintBook] " + path + " não é um objeto JSON: as dicas já vistas voltam a aparecer");
  else if (skipped > 0)
    engine::log_warning("[HintBook] " + path + ": " + std::to_string(skipped) + " entradas ignoradas, " +
                        std::to_string(_shown.size()) + " mantidas");
}

void HintBook::save_file() const {
  std::string path = engine::user_dir::path(HINTS_FILE);
  // A file that cannot be written costs only a repeated hint next time.
  if (!path.empty()) (void)engine::files::write_atomic(path, save_text());
}

bool HintBook::queue(const std::string& character, const std::string& quest_id, const std::string& text) {
  std::string key = key_of(character, quest_id);
  // The quest client queues the current quest again with each list, so a hint already waiting must
  // be refused here. One with another key replaces it; the replaced hint was not marked as shown
  // and can be queued again later.
  if (text.empty() || shown(key) || (_pending && _pending->key == key)) return false;
  _pending = PendingHint{text, key, quest_id};
  return true;
}

std::optional<PendingHint> HintBook::take() {
  if (!_pending) return std::nullopt;
  PendingHint h = std::move(*_pending);
  _pending.reset();
  // Marked here and not in queue, so a hint that never left the queue is not lost for good.
  _shown.insert(h.key);
  return h;
}

std::optional<float> hint_toast_alpha(double t) {
  if (t < 0) return 0.0f;
  if (t < HINT_FADE_IN) return static_cast<float>(t / HINT_FADE_IN);
  // Each phase's length is taken off before the next test. At t = 6.45, 0.25 and then 6.0 come
  // off, leaving 0.2 of the 0.4 s fade-out, so the opacity is 0.5. The toast ends at 6.65 s.
  t -= HINT_FADE_IN;
  if (t < HINT_SEC) return 1.0f;
  t -= HINT_SEC;
  if (t < HINT_FADE_OUT) return static_cast<float>(1.0 - t / HINT_FADE_OUT);
  return std::nullopt;
}

bool hint_toast_survives(const std::string& quest_id, const engine::Dict& quests) {
  if (quest_id.empty() || !quests.is_array()) return false;
  for (const auto& q : quests)
    if (engine::get_id_str(q, "id") == quest_id) return quest_progress(q) == 0 && quest_status(q) == 1;
  return false;
}

}  // namespace client
