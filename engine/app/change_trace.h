#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// A developer's count of which drawing items change frame after frame
// (QUINTARRA_CHANGE_TRACE): each item's place in the tree with the frames
// on which its revision moved, apart by what the frame then did, so that a
// screen redrawn while nothing seems to move names what moved.
class ChangeTrace {
 public:
  enum class Drawn { Kept, ForChange, ForSteps };
  struct Row {
    std::string path;  // class:name of each node from the scene down
    int for_change = 0, for_steps = 0, kept = 0;
    int frames() const { return for_change + for_steps + kept; }
  };

  // After a frame's drawing (or its skip): every item under `root` whose
  // revision differs from the last frame counts once.
  void frame(Node& root, Drawn drawn);
  // The `n` items changed on most frames, most first; the counts start again.
  std::vector<Row> take(size_t n);
  // Frames seen since the last take, by what they did.
  const Row& frames_seen() const { return _frames; }

  static std::string path_of(const Node& n);

 private:
  void collect(Node& n);
  std::unordered_map<const Node*, uint64_t> _was, _now;
  std::unordered_map<std::string, Row> _rows;
  Row _frames;
};

}  // namespace engine
