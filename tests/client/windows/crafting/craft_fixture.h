/*
 * Lets the crafting tests run models without a network or stored settings. A model under test is
 * given a RecordingRequests, and the test then reads what was sent through count and of. The
 * builders nest: mat fills a recipe, and recipe and craft_rec fill recipes_msg, while records
 * passes the same recipes through read_recipe for code that takes typed records. The free
 * functions are inline because several test files may include this header.
 */
#pragma once
// What the crafting models' tests share: a recorder of the sends, a tip
// store in memory, and records written the way the server writes them.
#include <string>
#include <vector>

#include "client/windows/crafting/craft_window_model.h"
#include "engine/core/dict_value.h"
#include "engine/io/dict.h"

namespace client::test {

// One shape for all requests; fields that a request does not use keep their defaults. flag holds
// the protect choice of an enchantment, and ids holds either the path's ids or the single element
// of an imbuing.
struct SentCraft {
  std::string type, id;
  int count = 0;
  bool flag = false;
  std::vector<std::string> ids;
};

class RecordingRequests : public CraftRequests {
 public:
  void recipes_request() override { sent.push_back({"craft_recipes_request"}); }
  void path_request(const std::vector<std::string>& ids) override {
    sent.push_back({"craft_path_request", "", 0, false, ids});
  }
  void craft_start(const std::string& id, int count) override { sent.push_back({"craft_start", id, count}); }
  void enchant(const std::string& id, bool protect) override { sent.push_back({"enchant_item", id, 0, protect}); }
  void imbue(const std::string& id, const std::string& element) override {
    sent.push_back({"imbue_item", id, 0, false, {element}});
  }
  void disassemble(const std::string& id) override { sent.push_back({"disassemble_item", id}); }

  int count(const std::string& type) const {
    int n = 0;
    // The comparison adds 1 or 0.
    for (const auto& s : sent) n += s.type == type;
    return n;
  }
  // Returns copies in the order of sending. Check count first, since indexing an empty result is
  // undefined.
  std::vector<SentCraft> of(const std::string& type) const {
    std::vector<SentCraft> out;
    for (const auto& s : sent)
      if (s.type == type) out.push_back(s);
    return out;
  }
  std::vector<SentCraft> sent;
};

class MemoryTips : public CraftTipStore {
 public:
  bool seen() override { return dismissed; }
  void dismiss() override { dismissed = true; }
  bool dismissed = false;
};

inline engine::Dict mat(const char* id, const char* name, int need, int have) {
  engine::Dict m = engine::Dict::object();
  m["id"] = id;
  m["name"] = name;
  m["need"] = need;
  m["have"] = have;
  return m;
}

// Tests fill this by position, so a field inserted in the middle would shift the values of every
// list that follows. The five texts have no default and must be given.
struct RecipeSpec {
  const char* id;
  const char* output;
  const char* name;
  const char* craft;
  const char* group;
  int level = 1;
  bool can_craft = false;
  bool level_ok = true;
  int yield = 1;
  std::vector<engine::Dict> materials = {};
  int fee = 0;
  int xp = 10;
};

inline engine::Dict recipe(const RecipeSpec& s) {
  engine::Dict r = engine::Dict::object();
  r["id"] = s.id;
  r["output"] = s.output;
  r["name"] = s.name;
  r["craft"] = s.craft;
  r["group"] = s.group;
  r["level"] = s.level;
  r["canCraft"] = s.can_craft;
  r["levelOk"] = s.level_ok;
  r["yield"] = s.yield;
  r["xp"] = s.xp;
  // A recipe without a fee has no such field at all, so readers also meet the absent case.
  if (s.fee) r["fee"] = s.fee;
  r["materials"] = engine::Dict::array();
  for (const auto& m : s.materials) r["materials"].push_back(m);
  return r;
}

inline engine::Dict craft_rec(const char* id, const char* name, const char* kind, int level = 1) {
  engine::Dict c = engine::Dict::object();
  c["id"] = id;
  c["name"] = name;
  c["kind"] = kind;
  c["level"] = level;
  // 40 points on a level that runs from 0 to 100.
  c["xp"] = 40;
  c["xpCurrentLevel"] = 0;
  c["xpNextLevel"] = 100;
  return c;
}

inline engine::Dict recipes_msg(std::vector<engine::Dict> recipes, std::vector<engine::Dict> crafts = {}) {
  engine::Dict m = engine::Dict::object();
  m["type"] = "craft_recipes";
  // An empty list means the four standard crafts, one for gathering and three for production. A
  // message whose crafts are truly empty therefore has to be built by hand.
  if (crafts.empty())
    crafts = {craft_rec("mineracao", "Mineração", "gather", 3), craft_rec("ferraria", "Ferraria", "production", 5),
              craft_rec("marcenaria", "Marcenaria", "production", 2),
              craft_rec("encantamento", "Encantamento", "production", 1)};
  m["crafts"] = engine::Dict::array();
  for (auto& c : crafts) m["crafts"].push_back(c);
  m["recipes"] = engine::Dict::array();
  for (auto& r : recipes) m["recipes"].push_back(r);
  m["gold"] = 12345;
  return m;
}

// The recipes as they come out of a model: for the tree's own tests.
inline std::vector<RecipeRecord> records(const std::vector<engine::Dict>& list) {
  std::vector<RecipeRecord> out;
  for (const auto& r : list) out.push_back(read_recipe(r));
  return out;
}

}  // namespace client::test
