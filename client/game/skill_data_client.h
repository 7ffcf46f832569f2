#pragma once
// The skill record of the whole client: the typed view of one skill
// dictionary of the server's skill list.
#include <string>

namespace client {

class SkillDataClient {
 public:
  std::string id;
  std::string name;
  int mana_cost = 0;
  int slot = 0;
};

}  // namespace client
