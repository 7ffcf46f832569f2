/*
 * Each object shares a small life token with its handles; clearing the token's pointer in the
 * destructor makes every surviving handle report null.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_next_instance_id{1};
std::atomic<size_t> g_live_objects{0};
}  // namespace

Object::Object() : _life(std::make_shared<ObjectLife>()), _instance_id(g_next_instance_id++) {
  _life->object = this;
  ++g_live_objects;
}

Object::~Object() {
  _life->object = nullptr;
  --g_live_objects;
}

size_t Object::live_count() { return g_live_objects.load(std::memory_order_relaxed); }

}  // namespace engine
