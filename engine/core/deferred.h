#pragma once
#include <functional>

namespace engine {

// The frame's deferred-call queue (FIFO). The scene tree drains it after
// processing, repeatedly until empty; calls queued while draining run in
// the same drain.
void call_deferred(std::function<void()> fn);
// Runs queued calls until none are left; returns how many ran.
size_t flush_deferred();
size_t pending_deferred();
// Drops everything queued (tests, shutdown).
void clear_deferred();

}  // namespace engine
