#pragma once
// One row of the quest list the quest client hands to HUDManager.
#include <string>

namespace client {

struct QuestListEntry {
  static constexpr int STATUS_IN_PROGRESS = 1;
  static constexpr int STATUS_READY = 2;

  std::string id;
  std::string title;
  std::string objective;  // for a quest ready to hand in: "Fale com" and the NPCs
  std::string progress;   // "3 / 10"
  int current = 0;
  int max = 0;
  int status = STATUS_IN_PROGRESS;
};

}  // namespace client
