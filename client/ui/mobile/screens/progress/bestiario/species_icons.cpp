/*
 * Forwards icon lookups to the tree's MonsterPortraits and serves waiting jobs first in, first
 * out, in batches capped per call.
 */
#include "client/ui/mobile/screens/progress/bestiario/species_icons.h"

#include "client/windows/bestiary/monster_portraits.h"
#include "engine/render/texture.h"

namespace client {

SpeciesIcons SpeciesIcons::of(engine::SceneTree& tree) { return SpeciesIcons(MonsterPortraits::of(tree)); }

std::shared_ptr<engine::Texture> SpeciesIcons::icon(const std::string& sprite_id) {
  if (sprite_id.empty()) return nullptr;
  return _portraits.texture(sprite_id);
}

bool SpeciesIcons::known(const std::string& sprite_id) const { return _portraits.has_result(sprite_id); }

// With six jobs queued, one call returns four and the next two; an empty queue gives an empty
// vector.
std::vector<SpeciesIconQueue::Job> SpeciesIconQueue::take() {
  std::vector<Job> out;
  while (!_jobs.empty() && int(out.size()) < SpeciesIcons::ICONS_PER_FRAME) {
    out.push_back(std::move(_jobs.front()));
    _jobs.pop_front();
  }
  return out;
}

}  // namespace client
