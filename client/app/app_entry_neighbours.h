#pragma once
// The entry screens' neighbours as the app has them: the UI router swaps a
// desktop entry screen for its mobile twin, the updater gives the version in
// use, the presence shows the menu, the portrait builder draws the
// heroes' portraits; the rest keep their stand-ins until their
// owners exist. Each answer asks the service in force at that moment.
#include "client/entry/entry_neighbours.h"
#include "engine/core/node.h"

namespace client {

class AppEntryNeighbours : public engine::Node, public EntryNeighbours {
 public:
  AppEntryNeighbours() : engine::Node("EntryNeighbours") {}
  std::string_view get_class() const override { return "AppEntryNeighbours"; }
  bool redirect_entry(engine::Node* screen) override;
  std::string version_name() const override;
  int version_code() const override;
  void set_menu() override;
  // The character's idle portrait with its gear, cut out around the head.
  bool build_portrait(engine::Control* clip, const engine::Dict& character) override;
};

}  // namespace client
