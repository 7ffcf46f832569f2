// The effect previews' skill file, docs/skills_ids.json: one record per
// skill of the stand-in server's tree, in its order, with what the previews
// read (name, category, element, class, target, damage type). The stand-in
// hero is a mage; a passive or a heal is filed under that category so the
// previews imitate it as the server answers it (no target, a heal).
#include <string>

#include "engine/io/dict.h"
#include "tests/support/standin_game.h"
#include "tests/support/world_writer.h"

namespace engine::test {

namespace {

Dict record_of(const Dict& node) {
  std::string category = get_str(node, "category", "magic");
  if (get_str(node, "type") == "passive") category = "passive";
  else if (get_str(node, "damageType") == "heal") category = "heal";
  const bool self = category == "heal" || category == "passive";
  Dict r = Dict::object();
  r["id"] = get_str(node, "id");
  r["name"] = get_str(node, "name");
  r["category"] = category;
  r["element"] = get_str(node, "element", "none");
  r["class"] = "mage";
  r["target"] = self ? "self" : "enemymonster";
  r["damageType"] = get_str(node, "damageType");
  return r;
}

}  // namespace

bool write_demo_skills(const WorldWriter& w) {
  std::string json = "{\"skills\": [\n";
  bool first = true;
  for (const Dict& node : standin_skill_tree()) {
    json += first ? "  " : ",\n  ";
    json += record_of(node).dump();
    first = false;
  }
  return w.write("docs/skills_ids.json", json + "\n]}\n");
}

}  // namespace engine::test
