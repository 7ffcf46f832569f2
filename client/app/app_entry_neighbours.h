#pragma once
// The entry screens' neighbours as the app has them: the UI router swaps a
// desktop entry screen for its mobile twin; the rest keep their stand-ins
// until their owners exist.
#include "client/entry/entry_neighbours.h"
#include "engine/core/node.h"

namespace client {

class AppEntryNeighbours : public engine::Node, public EntryNeighbours {
 public:
  AppEntryNeighbours() : engine::Node("EntryNeighbours") {}
  std::string_view get_class() const override { return "AppEntryNeighbours"; }
  bool redirect_entry(engine::Node* screen) override;
};

}  // namespace client
