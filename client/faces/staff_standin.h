#pragma once
// The staff command client until it exists: no staff role, so it never asks
// for the console.
#include <string>

#include "client/faces/staff_face.h"
#include "engine/core/node.h"

namespace client {

class StaffCommandsStandin final : public engine::Node, public StaffFace {
 public:
  StaffCommandsStandin() : engine::Node("StaffCommandsStandin") {}
  bool has_role() const override { return false; }
  void toggle_panel() override {}
  void remember_line(const std::string&) override {}
  void note_chat_cmd() override {}
};

}  // namespace client
