#pragma once
// What the network client reaches of higher folders: small interfaces of
// this folder, served at start-up (none installed: that step is skipped).
#include <string>

#include "engine/core/color.h"
#include "engine/core/types.h"

namespace client {

// HUD notices (text, colour, important): the HUD hub.
class NetNotices {
 public:
  virtual ~NetNotices() = default;
  virtual void notify(const std::string& text, engine::Color color, bool important) = 0;
};

// The updater: its client fields for "login" and "register", and its
// handling of "update_required" / "update_available".
class NetUpdates {
 public:
  virtual ~NetUpdates() = default;
  virtual engine::Dict client_fields() const = 0;
  virtual void on_server_message(const std::string& type, const engine::Dict& msg) = 0;
};

}  // namespace client
