/*
 * Places the class outfits and the townsfolk on one grid, then builds a figure and a label for
 * each cell under a camera that shows the whole grid. wardrobe_gallery_layout() does only
 * arithmetic on the preset tables; _ready() turns its spots into nodes and keeps the total size in
 * _content, which _process() fits the camera to on every frame.
 */
#include "client/dev/world/wardrobe_gallery.h"

#include <algorithm>

#include "client/dev/world/dev_label.h"
#include "client/dev/world/wardrobe_presets.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "engine/app/app.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace client::dev {
namespace {
constexpr float FIGURE = 64;
constexpr float LABEL_Y = 62;
constexpr int LABEL_FONT = 10;
constexpr int HEAD_FONT = 12;
const engine::Color BACKDROP = engine::Color::hex(0x2a3140ff);

}  // namespace

GalleryLayout wardrobe_gallery_layout() {
  GalleryLayout out;
  const auto& classes = class_outfits();
  const float left = GALLERY_MARGIN + GALLERY_HEAD_W;
  int row = -1;
  std::string current;
  int column = 0;
  for (size_t i = 0; i < classes.size(); ++i) {
    // A row starts whenever `who` differs from the entry before, so a class's outfits must stay
    // adjacent in the table; split apart, the class would get two rows and two heads.
    if (classes[i].who != current) {
      current = classes[i].who;
      ++row;
      column = 0;
      out.row_heads.push_back({{GALLERY_MARGIN, GALLERY_MARGIN + row * GALLERY_CELL.y + FIGURE / 2 - 8}, current});
    }
    out.spots.push_back({{left + column * GALLERY_CELL.x, GALLERY_MARGIN + row * GALLERY_CELL.y}, classes[i].label,
                         current, "male", i, false});
    ++column;
  }
  int columns = 0;
  // The class with the most outfits decides where the townsfolk begin: five outfits give 24 + 84 +
  // 5 * 100 + 24 = 632.
  for (size_t i = 0; i < classes.size(); ++i) columns = std::max(columns, int(std::count_if(classes.begin(), classes.end(), [&](const auto& o) { return o.who == classes[i].who; })));
  const float town_left = left + columns * GALLERY_CELL.x + GALLERY_MARGIN;
  const auto& towns = townsfolk_outfits();
  for (size_t i = 0; i < towns.size(); ++i) {
    const int c = int(i) % TOWNSFOLK_COLUMNS, r = int(i) / TOWNSFOLK_COLUMNS;
    // Townsfolk entries hold a sex in `who`, so it goes to the spot's sex and the class is a fixed
    // one.
    out.spots.push_back({{town_left + c * GALLERY_CELL.x, GALLERY_MARGIN + r * GALLERY_CELL.y}, towns[i].label,
                         "Warrior", towns[i].who, i, true});
  }
  // Rounds up so that a part-filled last row counts: 16 townsfolk make 4 rows, 17 would make 5.
  const int town_rows = int((towns.size() + TOWNSFOLK_COLUMNS - 1) / TOWNSFOLK_COLUMNS);
  out.size = {town_left + TOWNSFOLK_COLUMNS * GALLERY_CELL.x + GALLERY_MARGIN,
              GALLERY_MARGIN * 2 + std::max(row + 1, town_rows) * GALLERY_CELL.y};
  return out;
}

float fit_zoom(engine::Vector2 content, engine::Vector2 view) {
  // An empty content or view gives 1, which avoids a division by zero and a zero zoom.
  if (content.x <= 0 || content.y <= 0 || view.x <= 0 || view.y <= 0) return 1;
  return std::min({1.0f, view.x / content.x, view.y / content.y});
}

void WardrobeGallery::_ready() {
  const GalleryLayout layout = wardrobe_gallery_layout();
  _content = layout.size;
  auto* back = add_child<engine::ColorRect>("Backdrop");
  back->set_color(BACKDROP);
  back->set_position({0, 0});
  back->set_size(layout.size);
  back->set_mouse_filter(engine::MouseFilter::Ignore);
  for (const auto& [at, name] : layout.row_heads) add_dev_label(this, name, at, HEAD_FONT, 3, GALLERY_HEAD_W);
  for (const GallerySpot& s : layout.spots) {
    // The index has a meaning only in the table that the flag selects; both tables start at 0.
    const WardrobeOutfit& o = (s.townsfolk ? townsfolk_outfits() : class_outfits())[s.outfit];
    auto figure = make(s.cls, "Human", s.sex, o.pieces, LPCCustomization::default_hair_style(s.sex), "blonde");
    figure->set_position({s.cell.x + (GALLERY_CELL.x - FIGURE) / 2, s.cell.y});
    add_child(std::move(figure));
    add_dev_label(this, s.label, {s.cell.x, s.cell.y + LABEL_Y}, LABEL_FONT, 3, GALLERY_CELL.x, engine::HAlignment::Center);
    ++_figures;
  }
  _camera = add_child<engine::Camera2D>("Camera");
  _camera->make_current();
  _process(0);
}

// Fitting again each frame follows a resized window; 1280x720 is used when there is no current
// App.
void WardrobeGallery::_process(double) {
  if (!_camera) return;
  engine::Vector2 view{1280, 720};
  if (engine::App* app = engine::App::current()) view = app->viewport().get_visible_size();
  const float z = fit_zoom(_content, view);
  _camera->set_zoom({z, z});
  _camera->set_position(_content * 0.5f);
}

}  // namespace client::dev
