/*
 * Fetches the installed session from the service registry on each call.
 */
#include "client/game/item_session.h"

#include "engine/core/services.h"

namespace client {

const ItemSession* ItemSession::current() { return engine::services::get<ItemSession>(); }

}  // namespace client
