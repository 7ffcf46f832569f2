// Writes the generated demo world into a data folder (default: the source
// tree's root), so nothing binary under data/world is made by hand.
#include <cstdio>
#include <string>

#include "tests/support/world_writer.h"

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : ".";
  if (!engine::test::write_demo_world(root)) {
    std::fprintf(stderr, "[worldgen] could not write the demo world under %s\n", root.c_str());
    return 1;
  }
  std::printf("[worldgen] demo world written under %s\n", root.c_str());
  return 0;
}
