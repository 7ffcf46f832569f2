#include "client/windows/skills/skill_tree_model.h"

#include <algorithm>
#include <cmath>

#include "client/util/i18n_pt.h"
#include "client/windows/skills/skill_cell.h"
#include "client/windows/skills/talent_layout.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {

using engine::Dict;

void SkillTreeModel::apply(const Dict& msg) {
  if (const Dict* skills = engine::find(msg, "skills"); skills && skills->is_array())
    _tree = read_tree_entries(*skills);
  else
    _tree.clear();
  if (const Dict* p = engine::find(msg, "points"); p && p->is_object()) {
    _points.earned = engine::get_int(*p, "earned", 0);
    _points.spent = engine::get_int(*p, "spent", 0);
    _points.available = engine::get_int(*p, "available", 0);
  }
  const Dict* m = engine::find(msg, "mastery");
  const bool has = m && m->is_object();
  _mastery_damage = has ? engine::get_float(*m, "damage", 0) : 0;
  _mastery_support = has ? engine::get_float(*m, "support", 0) : 0;
}

const SkillTreeEntry* SkillTreeModel::find(const std::string& id) const {
  for (const SkillTreeEntry& s : _tree)
    if (s.id == id) return &s;
  return nullptr;
}

int SkillTreeModel::pending(const std::string& id) const {
  for (const auto& [k, n] : _pending)
    if (k == id) return n;
  return 0;
}

int SkillTreeModel::available() const {
  int sum = 0;
  for (const auto& p : _pending) sum += p.second;
  return _points.available - sum;
}

bool SkillTreeModel::pend(const std::string& id, int delta) {
  auto it = std::find_if(_pending.begin(), _pending.end(), [&id](const auto& p) { return p.first == id; });
  const int now = it == _pending.end() ? 0 : it->second;
  if (delta > 0) {
    const SkillTreeEntry* s = find(id);
    // A skill no longer in the tree counts as unlearned with one rank.
    const int cur = s && s->learned ? s->rank : 0;
    const int max_rank = s ? s->max_rank : 1;
    if (available() <= 0 || cur + now >= max_rank) return false;
  }
  if (delta < 0 && now == 0) return false;
  const int next = now + delta;
  if (next <= 0) {
    if (it != _pending.end()) _pending.erase(it);
  } else if (it == _pending.end()) {
    _pending.emplace_back(id, next);
  } else {
    it->second = next;
  }
  return true;
}

std::vector<SkillTreeEntry> SkillTreeModel::view_tree() const {
  if (_pending.empty()) return _tree;
  std::vector<SkillTreeEntry> out = _tree;
  for (SkillTreeEntry& s : out) {
    const int n = pending(s.id);
    if (n <= 0) continue;
    if (!s.learned) {
      s.learned = true;
      s.rank = n;
      s.can_learn = false;
    } else {
      s.rank += n;
    }
    s.pending = n;
  }
  return out;
}

std::optional<SkillTreeEntry> SkillTreeModel::view_entry(const std::string& id) const {
  const SkillTreeEntry* s = find(id);
  if (!s) return std::nullopt;
  SkillTreeEntry out = *s;
  if (const int n = pending(id); n > 0) {
    if (!out.learned) {
      out.learned = true;
      out.rank = n;
      out.can_learn = false;
    } else {
      out.rank += n;
    }
    out.pending = n;
  }
  return out;
}

void SkillTreeModel::apply_pending() {
  _queue.clear();
  for (const auto& [id, n] : _pending) {
    int left = n;
    const SkillTreeEntry* s = find(id);
    if (!s || !s->learned) {
      _queue.push_back({true, id});
      --left;
    }
    for (; left > 0; --left) _queue.push_back({false, id});
  }
  _pending.clear();
}

std::optional<LearnStep> SkillTreeModel::take_step() {
  if (_queue.empty()) return std::nullopt;
  LearnStep s = _queue.front();
  _queue.pop_front();
  return s;
}

void SkillTreeModel::undo() {
  _pending.clear();
  _queue.clear();
}

int SkillTreeModel::percent(double fraction) { return int(std::round(fraction * 100)); }

std::string SkillTreeModel::points_text(bool touch) const {
  return engine::format(touch ? "Pts: %d" : "Pontos de habilidade: %d", {available()});
}

std::string SkillTreeModel::points_tooltip() const {
  return engine::format("Ganhos %d, gastos %d", {_points.earned, _points.spent});
}

std::string SkillTreeModel::mastery_text() const {
  return engine::format("Maestria  dano +%d%%  suporte +%d%%", {percent(_mastery_damage), percent(_mastery_support)});
}

std::string SkillTreeModel::tab_text(const SchoolGroup& g, bool touch) {
  if (g.sub && g.mine) return "★ " + engine::format("%s  (%d)", {g.title, g.spent});
  if (g.sub) return engine::format("%s  Nv %d", {g.title, g.level});
  return touch ? I18nPt::tab(g.title) : engine::format("%s  (%d)", {g.title, g.spent});
}

std::string SkillTreeModel::tab_tooltip(const SchoolGroup& g) {
  if (g.sub && g.mine) return engine::format("Sua subclasse: %s", {g.title});
  if (g.sub)
    return engine::format("Subclasse %s: skills exclusivas, liberadas ao escolhê-la (nível %d)", {g.title, g.level});
  return engine::format("%s: %d %s gastos", {g.title, g.spent, g.spent == 1 ? "ponto" : "pontos"});
}

std::string SkillTreeModel::damage_text(const SkillTreeEntry& s) {
  if (s.damage_type.empty() || s.damage_type == "none") return "";
  std::string out = engine::format("\n\nDano %s", {SkillTooltip::damage_name(s.damage_type)});
  if (s.est.present) {
    out += engine::format("\nAgora: %d de %s", {s.est.avg, s.damage_type == "heal" ? "cura" : "dano"});
    if (s.est.dot > 0) out += engine::format(" (+%d ao longo do tempo)", {s.est.dot});
  }
  if (s.est_next.present) out += engine::format("\nPróximo rank: %d", {s.est_next.avg});
  if (s.pending > 0) out += engine::format("\n(+%d ponto(s) pendente(s))", {s.pending});
  return out;
}

DetailPane SkillTreeModel::detail() const {
  DetailPane d;
  const std::optional<SkillTreeEntry> s = detail_id.empty() ? std::nullopt : view_entry(detail_id);
  if (!s) return d;
  d.shown = true;
  d.name = s->display_name();
  const std::string first = s->learned ? engine::format("Rank %d/%d", {s->rank, s->max_rank})
                                       : engine::format("Nv %d", {s->required_level});
  d.status = engine::format("%s · %s",
                            {first, engine::format("Mana %d  Recarga %.1fs", {s->mana_cost, s->cooldown_ms / 1000.0})});
  d.body = s->description + damage_text(*s);
  if (s->learned && s->rank < s->max_rank) {
    d.button = "+ Subir rank";
    d.button_enabled = available() > 0;
  } else if (s->learned) {
    d.button = "Rank máximo";
  } else if (s->can_learn) {
    d.button = "+ Aprender";
    d.button_enabled = true;
  } else {
    d.button = !s->blocked_reason.empty() ? s->blocked_reason : engine::format("Requer nível %d", {s->required_level});
  }
  return d;
}

}  // namespace client
