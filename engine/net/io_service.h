#pragma once
#include <cstddef>

namespace boost::asio {
class io_context;
}

namespace engine::net {

// The program's one I/O context. Every socket, resolver and timer of the
// engine lives on it; it makes progress only inside poll(), on the main
// thread, so completion handlers never race with game code.
boost::asio::io_context& io();

// Runs every handler that is ready, without waiting; called once per frame
// (and in loops by tests). Returns the number of handlers run. A handler
// that throws is logged and the loop goes on.
size_t poll();

}  // namespace engine::net
