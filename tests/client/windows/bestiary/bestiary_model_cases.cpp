// The bestiary model's cases.
#include "bestiary_model_cases.h"

namespace client {

using engine::Dict;

Dict species(const char* id, const char* name, int level, int stage, Dict extra) {
  Dict d{{"id", id}, {"level", level}, {"stage", stage}, {"biome", "forest"}, {"meta", 10}};
  // A null name leaves the key out altogether, so the model is given a record with no name field.
  if (name) d["name"] = name;
  for (auto& [k, v] : extra.items()) d[k] = v;
  return d;
}

Dict list_of(Dict entries, Dict totals) {
  return Dict{{"entries", std::move(entries)}, {"totals", std::move(totals)}};
}

// Reads the filtered rows by index, so a comparison checks both membership and order.
std::vector<std::string> ids(const BestiaryModel& m) {
  std::vector<std::string> out;
  for (size_t i = 0; i < m.filtered_count(); ++i) out.push_back(m.row(i).id);
  return out;
}

}  // namespace client
