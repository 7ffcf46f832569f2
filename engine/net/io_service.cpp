#include "engine/net/io_service.h"

#include <boost/asio/io_context.hpp>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/net/http_client.h"

namespace engine::net {

boost::asio::io_context& io() {
  // Only the main thread runs it (the resolver posts from its own thread,
  // so locking stays on).
  static boost::asio::io_context context{1};
  return context;
}

size_t poll() {
  auto& context = io();
  // The context stops whenever it runs out of work; a stopped context would
  // ignore the next frame's handlers.
  if (context.stopped()) context.restart();
  try {
    detail::poll_http();
    return context.poll();
  } catch (const std::exception& e) {
    log_error(std::string("[net] handler failed: ") + e.what());
  } catch (...) {
    log_error("[net] handler failed");
  }
  return 0;
}

}  // namespace engine::net
