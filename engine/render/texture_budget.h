#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An owner's textures weighed against a byte limit. The owner lists every
// texture it keeps, says which of them something else still holds (a
// sprite showing it, a draw list kept for the next frame), and lets go of
// what pick() names: never a held one, the least recently drawn first,
// until the rest fits. A limit that what is held alone passes is said once
// in the log (again only after it fitted once more); the frame goes on.
class TextureBudget {
 public:
  TextureBudget(std::string owner, size_t limit_bytes) : _owner(std::move(owner)), _limit(limit_bytes) {}

  struct Entry {
    size_t bytes = 0;
    uint64_t last_drawn = 0;  // Texture::last_drawn()
    bool held = false;
  };
  // Indices into `entries` to let go, least recently drawn first.
  std::vector<size_t> pick(std::span<const Entry> entries);

  size_t limit() const { return _limit; }
  void set_limit(size_t bytes) { _limit = bytes; }

 private:
  std::string _owner;
  size_t _limit;
  bool _told = false;
};

}  // namespace engine
