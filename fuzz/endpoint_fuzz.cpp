// The endpoint readers on arbitrary text: an endpoint text ("--server=",
// MMORPG_SERVER), WebSocket URLs and a server list file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/net/server_endpoints.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/net/websocket_client.h"
#include "engine/os/environment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  // The input has no terminating zero, so the size is passed; zero bytes inside it are kept.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Dict r = client::server_endpoints::parse(text);
  // An empty result is a valid answer. Otherwise the port must be 1 to 65535 and the host
  // non-empty, so port 0 aborts.
  if (!r.empty()) {
    const int64_t port = engine::get_int64(r, "port");
    if (port < 1 || port > 65535 || engine::get_str(r, "host").empty()) std::abort();
  }
  if (auto url = engine::net::parse_websocket_url(text)) {
    // The emptiness test on target comes first so that target[0] is read only when there is a
    // character.
    if (url->host.empty() || url->port < 1 || url->port > 65535 || url->target.empty() || url->target[0] != '/')
      std::abort();
    (void)url->host_header();
  }
  {
    // The block limits the override to the login() check.
    engine::EnvironmentOverride env(true);
    env.set("MMORPG_SERVER", text);
    const engine::Dict login = client::server_endpoints::login();
    if (login.empty()) std::abort();  // never empty
  }
  (void)engine::parse_json(text);
  return 0;
}
