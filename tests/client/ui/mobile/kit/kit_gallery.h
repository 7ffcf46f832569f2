#pragma once
// The kit's gallery page: every component in its states, in columns, over a
// dark page inside a safe area. Built by the screen tests only.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/control.h"

namespace client {
class MCounter;
class MField;
class MRow;
class MTabs;
}  // namespace client

namespace client::test {

struct KitGallery {
  std::unique_ptr<engine::Control> root;
  // What the screen tests drive.
  MTabs* chips = nullptr;
  MRow* row = nullptr;
  MField* name_field = nullptr;
  MCounter* counter = nullptr;
  engine::Control* focus_button = nullptr;  // takes the focus for the picture
};

struct GalleryLayout {
  // Margins of the safe area (left, top, right, bottom) in base pixels.
  int safe[4] = {0, 0, 0, 0};
  // Section names per column, in order.
  std::vector<std::vector<std::string>> columns;
};
// 844 × 390 at one base pixel a pixel: four columns inside the notch's safe area.
GalleryLayout phone_layout();
// 2048 × 1536 at three: three taller columns.
GalleryLayout tablet_layout();

KitGallery make_kit_gallery(const GalleryLayout& layout);

}  // namespace client::test
