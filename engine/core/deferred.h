#pragma once
#include <functional>

namespace engine {

class Node;

// The frame's deferred-call queue (FIFO). The scene tree drains it after
// processing, repeatedly until empty; calls queued while draining run in
// the same drain.
void call_deferred(std::function<void()> fn);
// Runs queued calls until none are left; returns how many ran.
size_t flush_deferred();
size_t pending_deferred();
// Drops everything queued (tests, shutdown).
void clear_deferred();
// Takes `parent`'s children out now (last first) and frees them at the next
// drain, so a press handler may rebuild the row it sits in.
void free_children_later(Node& parent);

}  // namespace engine
