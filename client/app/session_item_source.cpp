/*
 * Answers the item records' reads by passing each one to the AuthManager registered at that
 * moment. Without a hub the caller gets an empty array or object of the shape it expects.
 */
#include "client/app/session_item_source.h"

#include "client/session/auth_manager.h"
#include "engine/core/services.h"

namespace client {

namespace {
const engine::Dict& empty_array() {
  // A function static, because the readers return references that must stay valid after the call.
  static const engine::Dict e = engine::Dict::array();
  return e;
}
const engine::Dict& empty_object() {
  static const engine::Dict e = engine::Dict::object();
  return e;
}
}  // namespace

// The hub is looked up on every read: it may be replaced (tests) or gone.
const engine::Dict& SessionItemSource::cached_item_definitions() const {
  auto* auth = engine::services::get<AuthManager>();
  return auth ? auth->get_cached_item_definitions() : empty_array();
}

const engine::Dict& SessionItemSource::current_character() const {
  auto* auth = engine::services::get<AuthManager>();
  return auth ? auth->get_current_character() : empty_object();
}

const engine::Dict& SessionItemSource::equipped_items() const {
  auto* auth = engine::services::get<AuthManager>();
  return auth ? auth->get_equipped() : empty_array();
}

}  // namespace client
