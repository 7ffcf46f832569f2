#include "engine/core/object.h"

namespace engine {
namespace {
uint64_t g_next_instance_id = 1;
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instance_id(g_next_instance_id++) {
  _life->object = this;
}

Object::~Object() { _life->object = nullptr; }

}  // namespace engine
