#pragma once
// The bestiary's species icons: the portrait MonsterPortraits cuts from a
// sprite's first idle frame (manifest read once, every result kept for the
// run, none retried), and the screen's queue that makes at most four a
// frame for the rows still waiting, emptied by every rebuild.
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneTree;
class Texture;
}  // namespace engine

namespace client {

class MonsterPortraits;

class SpeciesIcons {
 public:
  static constexpr int ICONS_PER_FRAME = 4;

  explicit SpeciesIcons(MonsterPortraits& portraits) : _portraits(portraits) {}
  static SpeciesIcons of(engine::SceneTree& tree);

  // Null for an empty id, an id with no portrait, or one already failed.
  std::shared_ptr<engine::Texture> icon(const std::string& sprite_id);
  // Whether the id's result (an icon or none) is known yet.
  bool known(const std::string& sprite_id) const;

 private:
  MonsterPortraits& _portraits;
};

// Jobs of a sprite id for a row; the row is named by its species id so a
// job for a row rebuilt away is simply dropped by its taker.
class SpeciesIconQueue {
 public:
  struct Job {
    std::string sprite, species;
  };
  void push(std::string sprite, std::string species) { _jobs.push_back({std::move(sprite), std::move(species)}); }
  // Up to ICONS_PER_FRAME jobs from the front.
  std::vector<Job> take();
  void clear() { _jobs.clear(); }
  bool empty() const { return _jobs.empty(); }
  size_t size() const { return _jobs.size(); }

 private:
  std::deque<Job> _jobs;
};

}  // namespace client
