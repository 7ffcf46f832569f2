/*
 * Hands out the held string or list by reference, or a static empty one for other types.
 */
#include "engine/io/config_value.h"

namespace engine {

const std::string& ConfigValue::as_string() const {
  static const std::string empty;
  return is_string() ? std::get<std::string>(_v) : empty;
}

const ConfigValue::List& ConfigValue::as_list() const {
  static const List empty;
  return is_list() ? std::get<List>(_v) : empty;
}

}  // namespace engine
