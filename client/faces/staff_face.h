#pragma once
// The staff command client (a service) as the chat presenter and the world
// scene use it.
#include <string>

#include "engine/core/signal.h"

namespace client {

class StaffFace {
 public:
  virtual ~StaffFace() = default;
  virtual bool has_role() const = 0;
  virtual void toggle_panel() = 0;
  virtual void remember_line(const std::string& line) = 0;
  virtual void note_chat_cmd() = 0;
  // The console's key was pressed.
  engine::Signal<> gm_toggle_requested;
};

}  // namespace client
