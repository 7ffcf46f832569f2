/*
 * Maps a scroll offset onto a growing pool of rows, binding the ones in range and hiding those
 * past the end.
 */
#include "client/windows/bestiary/virtual_list.h"

#include <algorithm>
#include <cmath>

namespace client {

size_t VirtualList::pool_needed(float area_height, float row_height) {
  const float visible = std::max(area_height, MIN_VISIBLE);
  // A 600 high area with rows of 48 needs ceil(12.5) = 13, plus 3 spare: 16 rows.
  return static_cast<size_t>(std::ceil(visible / std::max(row_height, 1.0f))) + SPARE_ROWS;
}

void VirtualList::layout(float scroll_offset, float area_height, size_t count) {
  const size_t need = pool_needed(area_height, _row_height);
  while (_pool < need) {
    if (make_row) make_row(_pool);
    ++_pool;
  }
  _first = static_cast<size_t>(std::max(0.0f, std::floor(std::max(0.0f, scroll_offset) / _row_height)));
  if (!bind) return;
  for (size_t i = 0; i < _pool; ++i) {
    const size_t position = _first + i;
    if (position < count)
      bind(i, position, static_cast<float>(position) * _row_height);
    else
      bind(i, std::nullopt, 0.0f);
  }
}

}  // namespace client
