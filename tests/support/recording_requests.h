/*
 * Stands in for the sending end of the request builders. _send() appends each message to the log
 * in SentLog, which tests then read by type or position. The other overrides feed the builders
 * fixed answers and ignore the notes, so what is recorded depends only on the calls made and the
 * nonce count.
 */
#pragma once
// Request builders that keep every message instead of sending it.
#include <string>
#include <vector>

#include "client/net/net_requests.h"
#include "engine/io/dict.h"

namespace client::testing {

// What a recorder kept, and the ways a test reads it.
struct SentLog {
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const engine::Dict& m : sent) out.push_back(engine::get_str(m, "type"));
    return out;
  }
  // Gives copies in sending order, empty when none match.
  std::vector<engine::Dict> of(const std::string& type) const {
    std::vector<engine::Dict> out;
    for (const engine::Dict& m : sent)
      if (engine::get_str(m, "type") == type) out.push_back(m);
    return out;
  }
  // Needs at least one recorded message; the reference lasts until the log next changes.
  const engine::Dict& last() const { return sent.back(); }
  std::vector<engine::Dict> sent;
};

class RecordingRequests : public NetRequests, public SentLog {
 public:
  void _send(engine::Dict msg) override { sent.push_back(std::move(msg)); }

 protected:
  void _note_login(const std::string&, const std::string&) override {}
  void _note_register(const std::string&) override {}
  void _note_select_character(int) override {}
  void _note_world_list() override {}
  const std::string& _session_token() const override { return _token; }
  engine::Dict _client_fields() const override { return engine::Dict::object(); }
  std::string _ally_target() const override { return ""; }
  // Counts from 1 in each recorder, so expected nonces are predictable.
  int _request_nonce() override { return ++_nonce; }

 private:
  std::string _token;
  int _nonce = 0;
};

}  // namespace client::testing
