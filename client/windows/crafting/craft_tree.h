#pragma once
// The material path of a recipe: its materials expanded into sub-recipes,
// the bag's and then the bank's stocks shared out depth first, what each
// node still lacks, where raw materials come from, and the steps that can be
// crafted on the way. Pure: the tree view draws the rows this gives.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/windows/crafting/craft_records.h"
#include "engine/core/color.h"

namespace client {

struct MaterialNode {
  std::string id, name, key;
  int need = 0, bag_have = 0, bank_have = 0, take_bank = 0, deficit = 0, depth = 0;
  const RecipeRecord* recipe = nullptr;  // the recipe chosen to make it (expanded nodes, and the root)
  int crafts = 0;
  int step = 0;  // the count of one step, 0 when it offers none
  bool raw = false, cut = false, root = false;
  std::vector<std::unique_ptr<MaterialNode>> kids;
};

struct TreeStep {
  std::string id;  // the recipe's id
  int count = 0;
  bool root = false;
};

struct TreeResult {
  std::unique_ptr<MaterialNode> root;
  int nodes = 0;
  std::vector<std::string> raw_ids;
  std::vector<std::pair<std::string, int>> missing;  // in the order first met
  std::vector<std::pair<std::string, int>> taken_bank;
  std::vector<TreeStep> steps;  // children first, the root last
};

// One line of the panel as the view draws it.
struct TreeRow {
  enum class Kind { Header, Loading, Node, Separator, TotalsHeader, Text, Button } kind = Kind::Text;
  std::string key;  // a node's key
  int depth = 0;
  bool has_kids = false, open = false;
  std::string icon, name, need;  // "x%d"
  std::string line;              // "precisa ..." with its state
  std::string recipe_line;       // "%s Nv %d..." when the node has a recipe
  bool level_short = false;      // the recipe line in the negative colour
  std::string recipe_id;         // "Ver receita"
  int step = 0;                  // "Fabricar x%d"
  std::string source;            // a raw node's source text
  std::string text;              // Header, Loading, TotalsHeader, Text
  engine::Color color;
};

class CraftTree {
 public:
  static constexpr int MAX_DEPTH = 6;
  static constexpr int MAX_NODES = 250;
  static constexpr int INDENT = 12;
  static constexpr int NO_MATERIALS = 1048576;

  // `open` is the window's, read and written by the tree; it outlives it.
  explicit CraftTree(std::map<std::string, bool>* open) : _open(open) {}

  void setup(const std::vector<RecipeRecord>* recipes, const std::vector<CraftRecord>* crafts, const StashMap* stash,
             const SourceMap* sources, bool stash_known);

  TreeResult compute(const RecipeRecord& recipe, int count) const;
  std::vector<std::string> raw_ids(const RecipeRecord& recipe, int count) const;
  // The first step that is not the root, or none.
  std::optional<TreeStep> next_step(const RecipeRecord& recipe, int count) const;

  // The panel's rows, from one computation: header, loading line, the open
  // nodes depth first, totals.
  std::vector<TreeRow> rows(const TreeResult& r) const;
  bool is_open(const MaterialNode& n) const;
  // Stores the opposite of the node's open state.
  void toggle(const std::string& key, int depth);

  std::string source_text(const std::string& id) const;
  static std::string station_name(std::string_view craft);

 private:
  struct Pass;
  void _expand(MaterialNode& n, std::vector<std::string>& path, Pass& p, TreeResult& r) const;
  const RecipeRecord* _pick(const std::string& item, const std::vector<std::string>& path) const;
  void _node_rows(const MaterialNode& n, std::vector<TreeRow>& out) const;
  std::string _craft_name(const std::string& craft) const;
  int _craft_level(const std::string& craft) const;

  std::map<std::string, bool>* _open;
  const std::vector<RecipeRecord>* _recipes = nullptr;
  const StashMap* _stash = nullptr;
  const SourceMap* _sources = nullptr;
  bool _stash_known = false;
  std::map<std::string, std::vector<const RecipeRecord*>> _by_output;
  std::map<std::string, const CraftRecord*> _crafts;
};

}  // namespace client
