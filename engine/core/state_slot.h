#pragma once
#include <cstddef>

// Each type kept as state of a tree gets a slot number, once per process, so
// finding a tree's state is an index rather than a search.
namespace engine {
namespace detail {
size_t number_state_type();
}  // namespace detail

template <class T>
size_t state_slot() {
  static const size_t slot = detail::number_state_type();
  return slot;
}

}  // namespace engine
