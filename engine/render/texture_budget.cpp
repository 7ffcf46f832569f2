/*
 * Chooses which textures an owner lets go: it sums the bytes, then takes unheld entries by age
 * until the rest fits.
 */
#include "engine/render/texture_budget.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

std::vector<size_t> TextureBudget::pick(std::span<const Entry> entries) {
  size_t total = 0;
  for (const Entry& e : entries) total += e.bytes;
  std::vector<size_t> out;
  if (total <= _limit) {
    _told = false;
    return out;
  }
  std::vector<size_t> free;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!entries[i].held) free.push_back(i);
  std::stable_sort(free.begin(), free.end(),
                   [&](size_t a, size_t b) { return entries[a].last_drawn < entries[b].last_drawn; });
  // With a limit of 100 and unheld entries of 60, 50 and 40 bytes, oldest first, the total falls
  // from 150 to 90 at the first, so only that one goes.
  for (size_t i : free) {
    if (total <= _limit) break;
    out.push_back(i);
    total -= entries[i].bytes;
  }
  if (total > _limit && !_told) {
    _told = true;
    log_warning("[TextureBudget] " + _owner + ": " + std::to_string(total >> 20) + " MiB still shown, past the " +
                std::to_string(_limit >> 20) + " MiB budget; nothing more can go");
  } else if (total <= _limit) {
    _told = false;
  }
  return out;
}

}  // namespace engine
