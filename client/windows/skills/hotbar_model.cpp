/*
 * Holds the skill bars as lists of ids and turns clicks, drops and newly learned skills into edits
 * of the active bar. An edit takes a padded copy from `bar`, changes it, and hands it to `_store`,
 * which keeps it and returns the same slots for sending. `click` and `place` return nullopt when
 * nothing was edited, so the caller has nothing to save. `autofill` works from the tree and the
 * remembered text, and leaves writing that text back to its caller.
 */
#include "client/windows/skills/hotbar_model.h"

#include <algorithm>
#include <set>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

// The bars are read first because `activeBar` is checked against their new count.
void HotbarModel::apply(const Dict& msg) {
  if (const Dict* bars = engine::find(msg, "hotbars"); bars && bars->is_array()) {
    bool misfit = false;
    _bars.clear();
    for (const Dict& b : *bars) {
      std::vector<std::string> ids;
      if (b.is_array())
        for (const Dict& id : b) {
          // A non-text entry becomes "" instead of being dropped, so later ids keep their slots:
          // [5, "a"] reads as "", "a".
          misfit = misfit || !id.is_string();
          ids.push_back(id.is_string() ? id.get<std::string>() : "");
        }
      else
        misfit = true;
      _bars.push_back(std::move(ids));
    }
    while (int(_bars.size()) < MIN_BARS) _bars.emplace_back();
    if (misfit) engine::log_warning("[SkillTree] entradas de barra que não são texto lidas como vazias");
  }
  if (const Dict* a = engine::find(msg, "activeBar")) {
    const auto i = engine::as_integral(*a);
    // With three bars, 0 to 2 are accepted; 3 is logged and the current bar stays active.
    if (i && *i >= 0 && *i < int64_t(_bars.size()))
      _active = int(*i);
    else
      engine::log_warning("[SkillTree] activeBar fora das barras ignorado");
  }
}

// Returns exactly SLOTS ids whatever was stored: a bar of two ids gains six empty ones, a longer
// one is cut, and an unknown index gives an empty bar. Editors rely on this to index slots without
// checking the length.
std::vector<std::string> HotbarModel::bar(int index) const {
  std::vector<std::string> out(SLOTS);
  if (index < 0 || index >= int(_bars.size())) return out;
  const auto& b = _bars[size_t(index)];
  for (size_t i = 0; i < SLOTS && i < b.size(); ++i) out[i] = b[i];
  return out;
}

std::vector<std::vector<std::string>> HotbarModel::bars() const {
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < int(_bars.size()); ++i) out.push_back(bar(i));
  return out;
}

bool HotbarModel::placeable(const std::vector<SkillTreeEntry>& tree, const std::string& id) {
  for (const SkillTreeEntry& s : tree)
    if (s.id == id) return s.learned && !s.passive();
  return false;
}

HotbarSave HotbarModel::_store(std::vector<std::string> slots) {
  _bars[size_t(_active)] = slots;
  return {_active, std::move(slots)};
}

// A placeable selection wins over clearing. Without one, a click on a filled slot empties it and a
// click on an empty slot changes nothing.
std::optional<HotbarSave> HotbarModel::click(int slot, const std::string& selected,
                                             const std::vector<SkillTreeEntry>& tree) {
  if (slot < 0 || slot >= SLOTS) return std::nullopt;
  std::vector<std::string> b = bar(_active);
  if (!selected.empty() && placeable(tree, selected)) {
    // Clearing the id elsewhere first keeps a skill in one slot per bar: with "a" in slot 2,
    // placing it in slot 5 empties slot 2 and replaces what slot 5 held.
    for (std::string& id : b)
      if (id == selected) id.clear();
    b[size_t(slot)] = selected;
  } else if (!b[size_t(slot)].empty()) {
    b[size_t(slot)].clear();
  } else {
    return std::nullopt;
  }
  return _store(std::move(b));
}

std::optional<HotbarSave> HotbarModel::place(const std::string& id, int col, const std::vector<SkillTreeEntry>& tree) {
  if (!placeable(tree, id) || col < 0 || col >= SLOTS) return std::nullopt;
  std::vector<std::string> b = bar(_active);
  for (std::string& s : b)
    if (s == id) s.clear();
  b[size_t(col)] = id;
  return _store(std::move(b));
}

int HotbarModel::select(int index) {
  _active = index;
  while (int(_bars.size()) <= index) _bars.emplace_back();
  return index;
}

std::vector<std::string> HotbarModel::read_seen(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& item : engine::split(text, ",", false))
    if (!item.empty()) out.push_back(item);
  return out;
}

AutofillResult HotbarModel::autofill(const std::vector<SkillTreeEntry>& tree, const std::string& user,
                                     const std::string& seen_text) {
  AutofillResult r;
  std::vector<std::string> seen = read_seen(seen_text);
  // Keys are "user:skill", so one remembered text can serve several users.
  const std::string prefix = user + ":";
  r.first_time = std::none_of(seen.begin(), seen.end(), [&](const std::string& e) { return engine::starts_with(e, prefix); });
  const std::set<std::string> known(seen.begin(), seen.end());
  std::vector<std::string> b = bar(_active);
  std::vector<std::string> placed, already;
  bool changed = false;
  for (const SkillTreeEntry& s : tree) {
    if (!s.learned || s.passive()) continue;
    const std::string key = prefix + s.id;
    // The second test skips a skill listed twice in the tree.
    if (known.count(key) || std::find(r.new_keys.begin(), r.new_keys.end(), key) != r.new_keys.end()) continue;
    // Recorded even when the bar is full, so a skill that found no room isn't placed by a later
    // call given the updated text.
    r.new_keys.push_back(key);
    if (std::find(b.begin(), b.end(), s.id) != b.end()) {
      already.push_back(s.display_name());
    } else if (auto slot = std::find(b.begin(), b.end(), std::string()); slot != b.end()) {
      *slot = s.id;
      placed.push_back(s.display_name());
      changed = true;
    }
  }
  if (r.new_keys.empty()) return r;
  seen.insert(seen.end(), r.new_keys.begin(), r.new_keys.end());
  r.seen_text = engine::join(seen, ",");
  // Stored before the first-time return, so a user's first fill is saved but gives no notices.
  if (changed) r.save = _store(b);
  if (r.first_time) return r;
  for (const std::string& name : placed) r.notices.push_back(engine::format("Nova skill: %s (na barra)", {name}));
  // Second pass for new skills that found no slot. With one gap and new skills x and y, x is
  // reported as placed and y as not fitting.
  for (const SkillTreeEntry& s : tree) {
    if (!s.learned || s.passive()) continue;
    if (std::find(r.new_keys.begin(), r.new_keys.end(), prefix + s.id) == r.new_keys.end()) continue;
    const std::string name = s.display_name();
    if (std::find(placed.begin(), placed.end(), name) != placed.end() ||
        std::find(already.begin(), already.end(), name) != already.end())
      continue;
    r.notices.push_back(engine::format("Nova skill: %s (barra cheia: arraste na árvore)", {name}));
  }
  return r;
}

}  // namespace client
