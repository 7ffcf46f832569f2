#pragma once
// The network client, kept from the wire: every send is recorded.
#include <utility>

#include "client/net/network_client.h"
#include "engine/io/dict.h"
#include "support/recording_requests.h"

namespace client::test {

class RecordingNet : public NetworkClient, public testing::SentLog {
 public:
  RecordingNet() : NetworkClient(NetConfig{}) {}
  void _send(engine::Dict msg) override { sent.push_back(std::move(msg)); }
};

}  // namespace client::test
