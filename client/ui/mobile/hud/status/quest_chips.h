#pragma once
// The tracked quests' chips under the minimap: marker, title and progress
// over the objective, at most three, each fitted to at most 180 wide; a tap
// on any of them asks for the quests screen.
#include <string>
#include <string_view>
#include <vector>

#include "client/hud/quest_list_entry.h"
#include "engine/core/signal.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
}

namespace client {

class MTapFrame;

class MQuestChips : public engine::VBoxContainer {
 public:
  static constexpr const char* MARKER = "assets/ui/kit/quest_marker.png";

  MQuestChips();
  std::string_view get_class() const override { return "MQuestChips"; }

  void set_quests(std::vector<QuestListEntry> quests);
  void set_compact(bool on);
  static std::string progress_text(const QuestListEntry& q);

  engine::Signal<> open_requested;

  int chip_count() const;
  engine::Control* chip(int i) const;

 protected:
  void _enter_tree() override;
  void _theme_changed() override;

 private:
  void _rebuild();
  void _fit();
  void _fit_later();
  std::vector<QuestListEntry> _quests;
  std::vector<MTapFrame*> _chips;
  // Each chip's title and objective (null in a compact chip), as built.
  struct ChipTexts {
    engine::Label* title = nullptr;
    engine::Label* objective = nullptr;
  };
  std::vector<ChipTexts> _texts;
  bool _compact = false;
  bool _fit_queued = false;
};

}  // namespace client
