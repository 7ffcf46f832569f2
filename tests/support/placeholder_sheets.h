#pragma once
// Placeholder hero sheets mounted in a test's scratch folder, drawn by the
// same code as the sheetgen program (tools/sheetgen/placeholder_art.h):
// plain boxes in the sheet layout, in the palettes' source colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_temp_dir.h"
#include "tools/sheetgen/placeholder_art.h"

namespace engine::test {

using SheetBox = sheetgen::Box;

// walk, idle and slash sheets in assets/lpc/{folder}/.
inline void draw_placeholder_sheets(const ScopedTempDir& tmp, const std::string& folder,
                                    const std::vector<SheetBox>& boxes) {
  std::string error;
  ASSERT_TRUE(sheetgen::draw_sheets(tmp.file("assets/lpc"), folder, boxes, &error)) << error;
}

// A human body, head and eyes, and a warrior's torso, legs and sword.
inline void draw_placeholder_human_warrior(const ScopedTempDir& tmp) {
  std::string error;
  ASSERT_TRUE(sheetgen::draw_human_warrior(tmp.file("assets/lpc"), &error)) << error;
}

}  // namespace engine::test
