#pragma once
// What the rest of the client reads of the world overview window until it is
// built: the party's name table, shared by the whole program.
#include <map>
#include <string>

namespace client {

class WorldOverview {
 public:
  // A party member's user name → that member's character name. Refilled
  // from each party update; emptied when the party is disbanded.
  static std::map<std::string, std::string>& member_names() {
    static std::map<std::string, std::string> names;
    return names;
  }
};

}  // namespace client
