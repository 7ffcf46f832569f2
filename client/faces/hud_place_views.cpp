/*
 * Answers every interior id with an empty object unless a subclass overrides it.
 */
#include "client/faces/hud_place_views.h"

#include "engine/core/dict_value.h"

namespace client {

engine::Dict InteriorSource::get_interior_data(const std::string&) const { return engine::Dict::object(); }

}  // namespace client
