#pragma once
// What the friends screen and its party card ask of the game: the friends
// presenter's lists, calls and signals. The game's link forwards to the
// router's presenter; without a link (a preview) nothing is sent.
#include <functional>
#include <string>

#include "engine/core/dict_value.h"

namespace client {

struct FriendsEvents {
  std::function<void(const engine::Dict&)> changed;
  std::function<void(const std::string&)> error;
  std::function<void()> requests_changed;
  std::function<void(bool, const std::string&)> request_result;
  std::function<void(const std::string&, bool, const std::string&)> respond_result;
  std::function<void(const engine::Dict&)> party_changed;
  std::function<void(const std::string&, int, int)> party_member_hp;
  std::function<void(const std::string&)> party_error;
};

class FriendsLink {
 public:
  virtual ~FriendsLink() = default;
  virtual std::string me() const = 0;
  // Starts the presenter and the party feed and delivers its signals to
  // `events` until stop().
  virtual void start(FriendsEvents events) = 0;
  virtual void stop() = 0;
  virtual engine::Dict list() const = 0;
  virtual engine::Dict requests() const = 0;
  virtual engine::Dict party() const = 0;
  virtual void refresh() = 0;
  virtual void add(const std::string& user) = 0;
  virtual void remove(const std::string& user) = 0;
  virtual void respond(const std::string& user, bool accept) = 0;
  virtual void whisper(const std::string& user) = 0;
  virtual void invite_party(const std::string& user) = 0;
  virtual void party_settings(bool exp_share, bool item_share) = 0;
  virtual void party_kick(const std::string& user) = 0;
  virtual void party_leave() = 0;
  virtual void party_disband() = 0;
};

}  // namespace client
