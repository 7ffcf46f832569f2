/*
 * Checks how CraftTree turns a recipe and a craft count into a tree of materials, and that tree
 * into display rows. Each test builds a small recipe book and gives it to a fixture that owns the
 * records, then calls compute for the numbers and rows for the text, or next_step and raw_ids for
 * what follows from them. Bag amounts come with the recipes, while the bank is a separate map a
 * test may fill. Beyond plain sums, the tests cover the limits on depth, node count and integer
 * size, the source texts and which rows start open.
 */
#include "client/windows/crafting/craft_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "client/tokens/palette.h"
#include "craft_fixture.h"

namespace client {
namespace {

using test::mat;
using test::recipe;
using test::records;
using Book = std::vector<engine::Dict>;

// A tree over its own records, as the window holds them.
struct TreeFixture {
  std::vector<RecipeRecord> recipes;
  std::vector<CraftRecord> crafts;
  StashMap stash;
  SourceMap sources;
  std::map<std::string, bool> open;
  // The tree keeps the address of the open map and writes to it on toggle, so the map has to live
  // as long as the tree.
  CraftTree tree{&open};

  explicit TreeFixture(const std::vector<engine::Dict>& list, bool stash_known = true) : recipes(records(list)) {
    crafts.push_back(read_craft(test::craft_rec("ferraria", "Ferraria", "production", 5)));
    crafts.push_back(read_craft(test::craft_rec("mineracao", "Mineração", "gather", 2)));
    // Must precede reset, which passes the flag on to the tree as the sign that the bank's
    // contents have arrived.
    known = stash_known;
    reset();
  }
  // Hands over addresses, not contents, so a test can fill stash or sources after construction and
  // the next compute or source_text sees the change.
  void reset() { tree.setup(&recipes, &crafts, &stash, &sources, known); }
  // The id must be in the book, as the search result is dereferenced without a check for the end.
  const RecipeRecord& r(const std::string& id) const {
    return *std::find_if(recipes.begin(), recipes.end(), [&](const RecipeRecord& x) { return x.id == id; });
  }
  std::vector<TreeRow> rows(const std::string& id, int count) { return tree.rows(tree.compute(r(id), count)); }
  // A key is the path of material ids from the root, r, so one material in two branches has two
  // keys. The result points into the vector passed in and lasts only as long as it; null means
  // that no such row is shown.
  static const TreeRow* node(const std::vector<TreeRow>& rows, const std::string& key) {
    for (const auto& row : rows)
      if (row.kind == TreeRow::Kind::Node && row.key == key) return &row;
    return nullptr;
  }
  static bool has_text(const std::vector<TreeRow>& rows, const std::string& text) {
    return std::any_of(rows.begin(), rows.end(), [&](const TreeRow& x) { return x.text == text; });
  }
  bool known = true;
};

// sword ← blade + grip; blade ← bar; bar ← ore. Each crafted at the forge.
std::vector<engine::Dict> sword_chain(int bar_have, int ore_have, bool bar_can, bool blade_can) {
  // One sword needs 1 blade, a blade 2 bars and a bar 2 ores, so with no bars in the bag the chain
  // leads down to 4 ores. The grip has no recipe and is always missing.
  return {
      recipe({"r_sword", "sword_t1", "Espada", "ferraria", "weapon", 3, false, true, 1,
              {mat("blade_t1", "Lâmina", 1, 0), mat("grip_t1", "Cabo", 1, 0)}}),
      recipe({"r_blade", "blade_t1", "Lâmina", "ferraria", "weapon", 2, blade_can, true, 1,
              {mat("bar_t1", "Barra", 2, bar_have)}}),
      recipe({"r_bar", "bar_t1", "Barra", "ferraria", "refine", 1, bar_can, true, 1,
              {mat("ore_t1", "Minério", 2, ore_have)}}),
  };
}

// One sword leads to a need of 2 bars. The bag is spent first, then the bank, and the bar's own
// recipe is unfolded only when both together fall short.
TEST(CraftTree, EachNodeSharesOutTheBagThenTheBank) {
  struct Case {
    const char* name;
    int bar_have, bank_bar;
    const char* line;
    engine::Color color;
    bool expanded;
    const char* bank_line;
  };
  const Case cases[] = {
      {"wholly in the bag", 2, 0, "precisa 2 · mochila 2 · banco 0  (ok)", Palette::SUCCESS_GREEN, false, nullptr},
      {"bag and bank", 1, 5, "precisa 2 · mochila 1 · banco 5  (usa 1 do banco)", Palette::HP_YELLOW, false,
       "Retirar do banco: Barra x1"},
      {"missing, made below", 0, 0, "precisa 2 · mochila 0 · banco 0  (falta 2)", Palette::NEGATIVE, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeFixture f(sword_chain(c.bar_have, 0, false, false));
    if (c.bank_bar) f.stash["bar_t1"] = c.bank_bar;
    const auto rows = f.rows("r_sword", 1);
    const TreeRow* bar = TreeFixture::node(rows, "r/blade_t1/bar_t1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->line, c.line);
    EXPECT_EQ(bar->color, c.color);
    EXPECT_EQ(!bar->recipe_id.empty(), c.expanded);
    // raw_ids lists where the branches end. A bar covered by bag or bank is such an end; a missing
    // bar is replaced by the ore it is made of.
    const auto raw = f.tree.raw_ids(f.r("r_sword"), 1);
    EXPECT_EQ(std::count(raw.begin(), raw.end(), "bar_t1"), c.expanded ? 0 : 1);
    // Cases without a bank line look for a lone dash, which no row is expected to hold, so one
    // comparison covers both presence and absence.
    EXPECT_EQ(c.bank_line != nullptr, TreeFixture::has_text(rows, c.bank_line ? c.bank_line : "-"));
  }
}

// The bag is one supply for the whole tree, spent in the order the branches are visited, so the
// same iron is not counted twice.
TEST(CraftTree, TwoBranchesShareTheBagDepthFirstAndTotalOnce) {
  // Both branches need iron; the bag holds 3: the first takes 2, the second 1.
  TreeFixture f(Book{recipe({"r_kit", "kit", "Kit", "ferraria", "tool", 1, false, true, 1,
                         {mat("nail", "Prego", 1, 0), mat("ring", "Anel", 1, 0)}}),
                 recipe({"r_nail", "nail", "Prego", "ferraria", "refine", 1, false, true, 1, {mat("iron", "Ferro", 2, 3)}}),
                 recipe({"r_ring", "ring", "Anel", "ferraria", "refine", 1, false, true, 1, {mat("iron", "Ferro", 4, 3)}})});
  const TreeResult r = f.tree.compute(f.r("r_kit"), 1);
  ASSERT_EQ(r.root->kids.size(), 2u);
  EXPECT_EQ(r.root->kids[0]->kids[0]->deficit, 0);
  // The ring branch needs 4 iron and finds 3 - 2 = 1 left, so 3 are missing.
  EXPECT_EQ(r.root->kids[1]->kids[0]->deficit, 3);
  ASSERT_EQ(r.missing.size(), 1u);
  EXPECT_EQ(r.missing[0], std::make_pair(std::string("iron"), 3));
  // A raw material missing in two branches: one total line with the sum.
  TreeFixture g(Book{recipe({"r_kit", "kit", "Kit", "ferraria", "tool", 1, false, true, 1,
                         {mat("nail", "Prego", 1, 0), mat("ring", "Anel", 1, 0)}}),
                 recipe({"r_nail", "nail", "Prego", "ferraria", "refine", 1, false, true, 1, {mat("iron", "Ferro", 2, 0)}}),
                 recipe({"r_ring", "ring", "Anel", "ferraria", "refine", 1, false, true, 1, {mat("iron", "Ferro", 4, 0)}})});
  const auto rows = g.rows("r_kit", 1);
  EXPECT_TRUE(TreeFixture::has_text(rows, "Ferro x6"));
  // Rules out a separate line per branch, such as Ferro x2 beside the sum of 2 + 4.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const TreeRow& x) { return x.text.rfind("Ferro x", 0) == 0; }), 1);
}

// Crafts are the need divided by the yield, rounded up: 10 tops at 2 bars each need 20 bars, which
// at 3 bars a craft takes 7 crafts. The step is how many of those the bag allows now, at least 1:
// 4 ores at 2 each allow 2 of 5, and no ore still gives 1.
TEST(CraftTree, CountsCraftsByYieldAndStepsByTheBag) {
  struct Case {
    const char* name;
    int count, need, yield, ore_have, ore_need;
    int want_need, want_crafts, want_step;
  };
  const Case cases[] = {
      {"count 10 × need 2, yield 3", 10, 2, 3, 0, 1, 20, 7, 1},
      {"the bag allows 2 of 5", 5, 1, 1, 4, 2, 5, 5, 2},
      {"the bag allows none", 5, 1, 1, 0, 2, 5, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeFixture f(Book{recipe({"r_top", "top", "Topo", "ferraria", "weapon", 1, false, true, 1,
                           {mat("bar", "Barra", c.need, 0)}}),
                   recipe({"r_bar", "bar", "Barra", "ferraria", "refine", 1, true, true, c.yield,
                           {mat("ore", "Minério", c.ore_need, c.ore_have)}})});
    const TreeResult r = f.tree.compute(f.r("r_top"), c.count);
    const MaterialNode& bar = *r.root->kids[0];
    EXPECT_EQ(bar.need, c.want_need);
    EXPECT_EQ(bar.crafts, c.want_crafts);
    EXPECT_EQ(bar.step, c.want_step);
    const auto rows = f.tree.rows(r);
    const TreeRow* row = TreeFixture::node(rows, "r/bar");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->recipe_line.find(std::to_string(c.want_crafts) + " fabricação(ões)"), std::string::npos);
    EXPECT_EQ(row->recipe_line, "Ferraria Nv 1 · Forja · " + std::to_string(c.want_crafts) + " fabricação(ões)");
    EXPECT_EQ(f.tree.next_step(f.r("r_top"), c.count)->count, c.want_step);
  }
}

// Children come before parents, so a craft finds its materials already made. The chain button
// depends on something below the root being craftable; a craftable root alone does not bring it
// up.
TEST(CraftTree, StepsRunChildrenFirstAndTheChainButtonNeedsAnIntermediate) {
  struct Case {
    const char* name;
    bool bar_can, blade_can, sword_can;
    bool button;
    const char* first;
  };
  const Case cases[] = {
      {"two intermediates: deepest first", true, true, false, true, "r_bar"},
      {"only the root", false, false, true, false, nullptr},
      {"nothing", false, false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = sword_chain(0, 4, c.bar_can, c.blade_can);
    // sword_chain fixes the sword as not craftable, so its flag is replaced here, before the
    // fixture reads the records.
    list[0]["canCraft"] = c.sword_can;
    TreeFixture f(list);
    const auto rows = f.rows("r_sword", 1);
    EXPECT_EQ(TreeFixture::has_text(rows, "Fabricar tudo possível"), c.button);
    const auto step = f.tree.next_step(f.r("r_sword"), 1);
    EXPECT_EQ(step.has_value(), c.first != nullptr);
    if (step && c.first) EXPECT_EQ(step->id, c.first);
    const TreeResult r = f.tree.compute(f.r("r_sword"), 1);
    // next_step returns nothing when only the root can be made, yet compute still lists the root,
    // as the last step.
    if (c.sword_can) EXPECT_TRUE(r.steps.back().root);
  }
}

// Recipes exist for m0 to m7, so m6 could be unfolded further. With the root at depth 0, only the
// depth limit ends the branch there.
TEST(CraftTree, ADeepChainIsCutAtDepthSix) {
  // m0 ← m1 ← ... ← m8, each made from the next.
  std::vector<engine::Dict> list;
  for (int i = 0; i < 8; ++i) {
    const std::string out = "m" + std::to_string(i), in = "m" + std::to_string(i + 1);
    list.push_back(recipe({"", "", "", "ferraria", "refine"}));
    list.back()["id"] = "r_" + out;
    list.back()["output"] = out;
    list.back()["name"] = out;
    list.back()["materials"] = engine::Dict::array({mat(in.c_str(), in.c_str(), 1, 0)});
  }
  TreeFixture f(list);
  const TreeResult r = f.tree.compute(f.r("r_m0"), 1);
  const MaterialNode* n = r.root.get();
  while (!n->kids.empty()) n = n->kids[0].get();
  EXPECT_EQ(n->depth, CraftTree::MAX_DEPTH);
  EXPECT_TRUE(n->cut);
  EXPECT_TRUE(n->raw);
  EXPECT_EQ(n->id, "m6");
  // Open every row: the cut node shows its source, not a recipe line.
  for (int d = 0; d <= 6; ++d) {
    // Builds the key of the node at depth d, so d = 2 gives r/m1/m2. Rows deeper than 2 start
    // closed, and without these entries the node at depth 6 would have no row.
    std::string key = "r";
    for (int i = 1; i <= d; ++i) key += "/m" + std::to_string(i);
    f.open[key] = true;
  }
  const auto rows = f.tree.rows(r);
  const TreeRow* cut = nullptr;
  for (const auto& row : rows)
    if (row.kind == TreeRow::Kind::Node && row.depth == 6) cut = &row;
  ASSERT_NE(cut, nullptr);
  EXPECT_TRUE(cut->recipe_id.empty());
  EXPECT_EQ(cut->source, "Fonte: carregando...");
}

// Needs multiply level by level: a deep chain asked many times saturates at
// the largest int, never wraps to a negative need or total.
TEST(CraftTree, ADeepChainsNeedsSaturateInsteadOfWrapping) {
  struct Case {
    const char* why;
    // With 50 a level and 9,999 crafts, m1 needs 499,950, m2 24,997,500 and m3 1,249,875,000. m4
    // would need 62,493,750,000, above the int limit of 2,147,483,647, so m4 to m6 all hold the
    // limit.
    int need;
    int count;
  } cases[] = {
      {"50 a level, 9,999 crafts", 50, 9999},
      {"the largest need at every level", std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<engine::Dict> list;
    for (int i = 0; i < 6; ++i) {
      const std::string out = "m" + std::to_string(i), in = "m" + std::to_string(i + 1);
      list.push_back(recipe({"", "", "", "ferraria", "refine"}));
      list.back()["id"] = "r_" + out;
      list.back()["output"] = out;
      list.back()["name"] = out;
      list.back()["materials"] = engine::Dict::array({mat(in.c_str(), in.c_str(), c.need, 0)});
    }
    TreeFixture f(list);
    const TreeResult r = f.tree.compute(f.r("r_m0"), c.count);
    int64_t previous = 0;
    for (const MaterialNode* n = r.root->kids.empty() ? nullptr : r.root->kids[0].get(); n;
         n = n->kids.empty() ? nullptr : n->kids[0].get()) {
      SCOPED_TRACE(n->id);
      EXPECT_GE(n->need, previous);
      EXPECT_GE(n->crafts, 0);
      EXPECT_EQ(n->deficit, n->need);
      previous = n->need;
    }
    EXPECT_EQ(previous, std::numeric_limits<int>::max());
    ASSERT_EQ(r.missing.size(), 1u);
    EXPECT_EQ(r.missing[0].second, std::numeric_limits<int>::max());
  }
}

// Two shapes that unfolding alone would not end in reasonable time: a loop, and a graph whose full
// tree down to depth 6 has 1 + 8 + 64 + ... + 262,144 = 299,593 nodes.
TEST(CraftTree, CircularAndWideGraphsStayBounded) {
  {
    SCOPED_TRACE("a ← b ← a");
    TreeFixture f(Book{recipe({"r_a", "a", "A", "ferraria", "refine", 1, false, true, 1, {mat("b", "B", 1, 0)}}),
                   recipe({"r_b", "b", "B", "ferraria", "refine", 1, false, true, 1, {mat("a", "A", 1, 0)}})});
    const TreeResult r = f.tree.compute(f.r("r_a"), 1);
    EXPECT_LE(r.nodes, 3);
    // The second a, met below itself, is not unfolded again and ends the branch as raw.
    EXPECT_EQ(r.raw_ids, std::vector<std::string>{"a"});
  }
  {
    SCOPED_TRACE("eight materials each of eight, six deep");
    std::vector<engine::Dict> list;
    for (int level = 0; level < 7; ++level) {
      engine::Dict r = recipe({"", "", "", "ferraria", "refine"});
      r["id"] = "r" + std::to_string(level);
      r["output"] = "i" + std::to_string(level);
      r["name"] = r["output"];
      r["materials"] = engine::Dict::array();
      for (int k = 0; k < 8; ++k)
        r["materials"].push_back(mat(("i" + std::to_string(level + 1)).c_str(), "x", 1, 0));
      list.push_back(r);
    }
    TreeFixture f(list);
    const TreeResult r = f.tree.compute(f.r("r0"), 1);
    // Past the budget only the materials of recipes already being expanded get nodes.
    EXPECT_GE(r.nodes, CraftTree::MAX_NODES);
    // The walk goes depth first, so when the budget runs out at most one recipe on each level from
    // 0 to 5 is half expanded. Each can still add up to eight nodes, 48 in all.
    EXPECT_LT(r.nodes, CraftTree::MAX_NODES + 8 * CraftTree::MAX_DEPTH);
  }
}

// A missing entry reads the same as one not yet answered; only an answered entry without any part
// says that no source is known. Ids such as dark_forest are shown as titles.
TEST(CraftTree, SourceTextsNameEveryPart) {
  struct Case {
    const char* name;
    bool present;
    MaterialSourceRecord rec;
    const char* text;
  };
  MaterialSourceRecord full;
  full.answered = true;
  full.gather = {{"mineracao", "dark_forest", 3}};
  full.factions = {"goblin_clan", "wolves"};
  full.shops = {"Loja do Ferreiro"};
  MaterialSourceRecord none;
  none.answered = true;
  MaterialSourceRecord unfilled;
  const Case cases[] = {
      {"no entry", false, {}, "Fonte: carregando..."},
      {"an entry not filled yet", true, unfilled, "Fonte: carregando..."},
      {"an entry with nothing", true, none, "Fonte: sem fonte conhecida"},
      {"every part", true, full,
       "Fonte: Mineração: Dark Forest (3 nós); Drop de: Goblin Clan, Wolves; Loja: Loja do Ferreiro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TreeFixture f(Book{});
    if (c.present) f.sources["ore"] = c.rec;
    EXPECT_EQ(f.tree.source_text("ore"), c.text);
  }
}

// Open states are kept by key in a map the tree only points to, so a new tree over the same map
// shows the rows as they were left.
TEST(CraftTree, RowsOpenToDepthTwoAndTheOpenMapOutlivesTheTree) {
  TreeFixture f(sword_chain(0, 0, false, false), false);
  auto rows = f.rows("r_sword", 1);
  EXPECT_TRUE(TreeFixture::has_text(rows, "Banco: carregando..."));
  const TreeRow* blade = TreeFixture::node(rows, "r/blade_t1");
  ASSERT_NE(blade, nullptr);
  EXPECT_NE(blade->line.find("banco ..."), std::string::npos);
  EXPECT_TRUE(blade->open);
  ASSERT_NE(TreeFixture::node(rows, "r/blade_t1/bar_t1"), nullptr);
  // Depth 3 shows (its parent at depth 2 is open), depth 4 does not.
  EXPECT_NE(TreeFixture::node(rows, "r/blade_t1/bar_t1/ore_t1"), nullptr);
  // The map has no entry for the blade yet and its row is open by default, so this toggle closes
  // it.
  f.tree.toggle("r/blade_t1", 1);
  CraftTree again(&f.open);
  again.setup(&f.recipes, &f.crafts, &f.stash, &f.sources, true);
  // The assignment replaces the rows that blade points into, so that pointer must not be used from
  // here on and the node is looked up again.
  rows = again.rows(again.compute(f.r("r_sword"), 1));
  EXPECT_FALSE(TreeFixture::node(rows, "r/blade_t1")->open);
  EXPECT_EQ(TreeFixture::node(rows, "r/blade_t1/bar_t1"), nullptr);
}

// The recipe is craftable, but as the root it does not count as an intermediate, so the chain
// button stays away.
TEST(CraftTree, ARecipeWithoutMaterialsNeedsNothing) {
  TreeFixture f(Book{recipe({"r_x", "x", "X", "ferraria", "refine", 1, true, true, 1, {}})});
  const auto rows = f.rows("r_x", 1);
  EXPECT_TRUE(TreeFixture::has_text(rows, "Nada falta: mochila + banco cobrem os crus."));
  EXPECT_FALSE(TreeFixture::has_text(rows, "Fabricar tudo possível"));
}

}  // namespace
}  // namespace client
