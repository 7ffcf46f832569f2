#pragma once
// Request builders for a window that outlives no network client: each
// message goes to the installed NetworkClient at the time it is sent (its
// rate limit and queue apply); without one it is dropped with a log line.
#include <string>

#include "client/net/network_client.h"
#include "engine/core/log.h"
#include "engine/core/services.h"

namespace client {

class ForwardRequests : public NetRequests {
 public:
  void _send(engine::Dict msg) override {
    if (auto* net = engine::services::get<NetworkClient>()) {
      net->_send(std::move(msg));
      return;
    }
    engine::log_warning_once("forward_requests.no_client", "no network client: a request was dropped");
  }

 protected:
  void _note_login(const std::string&, const std::string&) override {}
  void _note_register(const std::string&) override {}
  void _note_select_character(int) override {}
  void _note_world_list() override {}
  const std::string& _session_token() const override { return _none; }
  engine::Dict _client_fields() const override { return engine::Dict::object(); }
  std::string _ally_target() const override { return ""; }
  int _request_nonce() override { return _nonce = (_nonce + 7919) % 100000; }

 private:
  std::string _none;
  int _nonce = 0;
};

}  // namespace client
