/*
 * Works out what a recipe needs down to its raw materials, and turns the result into display rows.
 * setup() indexes the recipes and crafts and must come before compute(), which walks the materials
 * depth first, taking from the bag, then the bank, and expanding a recipe for what is still short.
 * The walk gathers missing amounts, bank withdrawals, raw ids and craftable steps in one
 * TreeResult. rows() lists the open nodes and then the totals, which cover closed branches too.
 */
#include "client/windows/crafting/craft_tree.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "client/tokens/palette.h"
#include "engine/core/text.h"

namespace client {

// What the walk has already claimed of each item. One Pass serves all branches of a compute: with
// 5 in the bag, two branches needing 4 each get 4 and 1, not 4 twice.
struct CraftTree::Pass {
  std::map<std::string, int> bag_taken, bank_taken;
};

namespace {

// A deep chain multiplies its needs level by level: the amounts saturate
// at the largest int instead of wrapping to a negative need.
int saturate(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// Widened before multiplying, so 2000000000 x 2 reaches saturate as 4000000000 and comes out as
// 2147483647.
int saturating_product(int a, int b) { return saturate(int64_t(a) * b); }

// A list instead of a map keeps the order in which the walk first met the ids, and rows() shows
// them in that order.
void add_amount(std::vector<std::pair<std::string, int>>& list, const std::string& id, int amount) {
  for (auto& [k, v] : list)
    if (k == id) {
      v = saturate(int64_t(v) + amount);
      return;
    }
  list.emplace_back(id, amount);
}

void add_unique(std::vector<std::string>& list, const std::string& id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Rounds up, since part of a craft cannot be made: 7 wanted at 3 per craft takes 3 crafts. A
// divisor of 0 or less counts as 1.
int ceil_div(int a, int b) { return b <= 0 ? a : saturate((int64_t(a) + b - 1) / b); }

const MaterialNode* find_first(const MaterialNode& n, const std::string& id) {
  if (n.id == id) return &n;
  for (const auto& k : n.kids)
    if (const MaterialNode* f = find_first(*k, id)) return f;
  return nullptr;
}

}  // namespace

// Keeps pointers to the caller's lists and to the records inside them. They must stay alive and
// unchanged in place until the next setup(), and so must the recipes for as long as a TreeResult
// is in use.
void CraftTree::setup(const std::vector<RecipeRecord>* recipes, const std::vector<CraftRecord>* crafts,
                      const StashMap* stash, const SourceMap* sources, bool stash_known) {
  _recipes = recipes;
  _stash = stash;
  _sources = sources;
  _stash_known = stash_known;
  _by_output.clear();
  _crafts.clear();
  if (recipes)
    for (const RecipeRecord& r : *recipes) _by_output[r.output].push_back(&r);
  if (crafts)
    for (const CraftRecord& c : *crafts) _crafts.emplace(c.id, &c);
}

const RecipeRecord* CraftTree::_pick(const std::string& item, const std::vector<std::string>& path) const {
  auto it = _by_output.find(item);
  if (it == _by_output.end()) return nullptr;
  const RecipeRecord* choice = nullptr;
  for (const RecipeRecord* r : it->second) {
    // A recipe already being expanded above this node is skipped; otherwise two recipes that make
    // each other's material would recurse in a circle.
    if (std::find(path.begin(), path.end(), r->id) != path.end()) continue;
    // The earlier recipe stands unless a later one is craftable where it is not, or within level
    // where it is not.
    if (!choice || (r->can_craft && !choice->can_craft) || (r->level_ok && !choice->level_ok)) choice = r;
  }
  return choice;
}

void CraftTree::_expand(MaterialNode& n, std::vector<std::string>& path, Pass& p, TreeResult& r) const {
  for (const RecipeMaterialRecord& m : n.recipe->materials) {
    auto k = std::make_unique<MaterialNode>();
    k->id = m.id;
    k->name = m.name.empty() ? m.id : m.name;
    k->need = saturating_product(m.need, n.crafts);
    k->bag_have = m.have;
    const int bag_free = saturate(int64_t(m.have) - p.bag_taken[m.id]);
    // The upper bound is held at 0 or more because clamp needs its bounds in order, and a bad
    // message could carry a negative need.
    const int take_bag = std::clamp(bag_free, 0, std::max(k->need, 0));
    p.bag_taken[m.id] = saturate(int64_t(p.bag_taken[m.id]) + take_bag);
    int bank = 0;
    if (_stash)
      if (auto s = _stash->find(m.id); s != _stash->end()) bank = s->second;
    k->bank_have = bank;
    const int bank_free = saturate(int64_t(bank) - p.bank_taken[m.id]);
    // The bank covers just what the bag left open: need 10 with 4 in the bag and 3 in the bank
    // takes 4 and 3, for a deficit of 3.
    k->take_bank = std::clamp(bank_free, 0, std::max(k->need - take_bag, 0));
    p.bank_taken[m.id] = saturate(int64_t(p.bank_taken[m.id]) + k->take_bank);
    if (k->take_bank > 0) add_amount(r.taken_bank, m.id, k->take_bank);
    k->deficit = saturate(int64_t(k->need) - take_bag - k->take_bank);
    k->depth = n.depth + 1;
    // Built from ids, as in "r/a/b", so a node keeps its open or closed state when the tree is
    // computed again.
    k->key = n.key + "/" + m.id;
    ++r.nodes;
    const RecipeRecord* pick = _pick(m.id, path);
    // The node limit stops further expansion, not the listing: the remaining materials of recipes
    // already opened are still added and may pass it.
    if (k->deficit > 0 && pick && k->depth < MAX_DEPTH && r.nodes < MAX_NODES) {
      k->recipe = pick;
      // Crafts cover the deficit and not the whole need: 3 short at a yield of 2 gives 2 crafts,
      // and the children's needs are multiplied by 2.
      k->crafts = ceil_div(k->deficit, std::max(pick->yield, 1));
      path.push_back(pick->id);
      // Recursing before the step is added puts deeper steps first in r.steps, so ingredients come
      // before what uses them. The id leaves the path afterwards, so a sibling may use the same
      // recipe.
      _expand(*k, path, p, r);
      path.pop_back();
      if (pick->can_craft) {
        int affordable = NO_MATERIALS;
        if (!pick->materials.empty()) {
          affordable = NO_MATERIALS;
          for (const RecipeMaterialRecord& pm : pick->materials)
            affordable = std::min(affordable, std::max(pm.have, 0) / std::max(pm.need, 1));
        }
        // The scarcest material sets the limit: 7 held at 3 per craft allows 2, so 5 wanted crafts
        // become a step of 2. It stays at 1 or more because can_craft is set.
        k->step = std::max(std::min(k->crafts, affordable), 1);
        r.steps.push_back({pick->id, k->step, false});
      }
    } else if (k->deficit > 0) {
      add_amount(r.missing, m.id, k->deficit);
      k->raw = true;
      if (k->depth >= MAX_DEPTH && pick) k->cut = true;
    }
    // Takes in materials fully covered by stock as well, unlike the raw flag, which needs a
    // deficit.
    if (!k->recipe) add_unique(r.raw_ids, m.id);
    n.kids.push_back(std::move(k));
  }
  if (n.root && n.recipe->can_craft) r.steps.push_back({n.recipe->id, n.crafts, true});
}

TreeResult CraftTree::compute(const RecipeRecord& recipe, int count) const {
  TreeResult r;
  r.root = std::make_unique<MaterialNode>();
  MaterialNode& root = *r.root;
  root.id = recipe.output;
  root.name = recipe.name.empty() ? "?" : recipe.name;
  root.recipe = &recipe;
  root.crafts = std::max(count, 1);
  root.key = "r";
  root.root = true;
  Pass p;
  // The path starts with the recipe itself, so it cannot be chosen again further down.
  std::vector<std::string> path = {recipe.id};
  _expand(root, path, p, r);
  return r;
}

std::vector<std::string> CraftTree::raw_ids(const RecipeRecord& recipe, int count) const {
  return compute(recipe, count).raw_ids;
}

std::optional<TreeStep> CraftTree::next_step(const RecipeRecord& recipe, int count) const {
  TreeResult r = compute(recipe, count);
  // Steps run from the deepest up, so the first that is not the root is one whose result the later
  // ones may need.
  for (const TreeStep& s : r.steps)
    if (!s.root) return s;
  return std::nullopt;
}

bool CraftTree::is_open(const MaterialNode& n) const {
  if (_open)
    if (auto it = _open->find(n.key); it != _open->end()) return it->second;
  return n.depth <= 2;
}

void CraftTree::toggle(const std::string& key, int depth) {
  if (!_open) return;
  auto it = _open->find(key);
  // The default for a key not yet stored must match the one in is_open, or the first press would
  // seem to do nothing.
  const bool now = it != _open->end() ? it->second : depth <= 2;
  (*_open)[key] = !now;
}

std::string CraftTree::station_name(std::string_view craft) {
  if (craft == "ferraria") return "Forja";
  if (craft == "encantamento") return "Altar de encantamento";
  return "Guilda dos Ofícios";
}

std::string CraftTree::_craft_name(const std::string& craft) const {
  auto it = _crafts.find(craft);
  return it != _crafts.end() && !it->second->name.empty() ? it->second->name : craft;
}

// A craft the player's list does not hold counts as level 1.
int CraftTree::_craft_level(const std::string& craft) const {
  auto it = _crafts.find(craft);
  return it != _crafts.end() ? it->second->level : 1;
}

std::string CraftTree::source_text(const std::string& id) const {
  const MaterialSourceRecord* s = nullptr;
  if (_sources)
    if (auto it = _sources->find(id); it != _sources->end()) s = &it->second;
  // No entry or an unanswered one reads as loading; an answered entry with empty lists falls
  // through to "sem fonte conhecida".
  if (!s || !s->answered) return "Fonte: carregando...";
  std::vector<std::string> parts;
  for (const GatherSource& g : s->gather)
    parts.push_back(_craft_name(g.craft) + ": " + prettify(g.biome) + " (" + std::to_string(g.count) + " nós)");
  if (!s->factions.empty()) {
    std::vector<std::string> f;
    for (const std::string& x : s->factions) f.push_back(prettify(x));
    parts.push_back("Drop de: " + engine::join(f, ", "));
  }
  if (!s->shops.empty()) parts.push_back("Loja: " + engine::join(s->shops, ", "));
  return "Fonte: " + (parts.empty() ? std::string("sem fonte conhecida") : engine::join(parts, "; "));
}

void CraftTree::_node_rows(const MaterialNode& k, std::vector<TreeRow>& out) const {
  TreeRow row;
  row.kind = TreeRow::Kind::Node;
  row.key = k.key;
  row.depth = k.depth;
  row.has_kids = !k.kids.empty();
  row.open = row.has_kids && is_open(k);
  row.icon = k.id;
  row.name = k.name;
  row.need = "x" + std::to_string(k.need);
  // Red for a deficit, yellow when the bank has to help, green when the bag is enough; the text
  // below follows the same order.
  row.color = k.deficit > 0 ? Palette::NEGATIVE : k.take_bank > 0 ? Palette::HP_YELLOW : Palette::SUCCESS_GREEN;
  row.line = "precisa " + std::to_string(k.need) + " · mochila " + std::to_string(k.bag_have) + " · banco " +
             (_stash_known ? std::to_string(k.bank_have) : std::string("..."));
  if (k.deficit > 0) row.line += "  (falta " + std::to_string(k.deficit) + ")";
  else if (k.take_bank > 0) row.line += "  (usa " + std::to_string(k.take_bank) + " do banco)";
  else row.line += "  (ok)";
  if (k.recipe) {
    const int mine = _craft_level(k.recipe->craft);
    row.level_short = mine < k.recipe->level;
    row.recipe_line = _craft_name(k.recipe->craft) + " Nv " + std::to_string(k.recipe->level) +
                      (row.level_short ? " (você: " + std::to_string(mine) + ")" : std::string()) + " · " +
                      station_name(k.recipe->craft) + " · " + std::to_string(k.crafts) + " fabricação(ões)";
    row.recipe_id = k.recipe->id;
    row.step = k.step;
  } else if (k.deficit > 0) {
    row.source = source_text(k.id);
  }
  out.push_back(std::move(row));
  // The row was moved into the list, so the flag is read from there, before the children are added
  // behind it.
  if (out.back().open)
    for (const auto& kid : k.kids) _node_rows(*kid, out);
}

std::vector<TreeRow> CraftTree::rows(const TreeResult& r) const {
  std::vector<TreeRow> out;
  auto text = [&out](TreeRow::Kind kind, std::string t, engine::Color c) {
    TreeRow row;
    row.kind = kind;
    row.text = std::move(t);
    row.color = c;
    out.push_back(std::move(row));
  };
  text(TreeRow::Kind::Header, "Caminho de materiais", Palette::GOLD);
  if (!_stash_known) text(TreeRow::Kind::Loading, "Banco: carregando...", Palette::TEXT_FAINT);
  if (r.root)
    for (const auto& kid : r.root->kids) _node_rows(*kid, out);
  text(TreeRow::Kind::Separator, "", Palette::TEXT_DIM);
  text(TreeRow::Kind::TotalsHeader, "Faltam para completar a cadeia", Palette::GOLD);
  auto name_of = [&r](const std::string& id) {
    // The totals hold ids alone, so the name comes from the first node with that id, or the id
    // itself if none is found.
    const MaterialNode* n = r.root ? find_first(*r.root, id) : nullptr;
    return n ? n->name : id;
  };
  if (r.missing.empty()) text(TreeRow::Kind::Text, "Nada falta: mochila + banco cobrem os crus.", Palette::SUCCESS_GREEN);
  for (const auto& [id, amount] : r.missing) {
    text(TreeRow::Kind::Text, name_of(id) + " x" + std::to_string(amount), Palette::NEGATIVE);
    text(TreeRow::Kind::Text, source_text(id), Palette::TEXT_DIM);
  }
  std::vector<std::string> bank;
  for (const auto& [id, amount] : r.taken_bank)
    if (amount > 0) bank.push_back(name_of(id) + " x" + std::to_string(amount));
  if (!bank.empty()) text(TreeRow::Kind::Text, "Retirar do banco: " + engine::join(bank, ", "), Palette::HP_YELLOW);
  // The root's own step does not count: the button appears when some intermediate material can be
  // made.
  const bool other = std::any_of(r.steps.begin(), r.steps.end(), [](const TreeStep& s) { return !s.root; });
  if (other) text(TreeRow::Kind::Button, "Fabricar tudo possível", Palette::GOLD_BRIGHT);
  return out;
}

}  // namespace client
