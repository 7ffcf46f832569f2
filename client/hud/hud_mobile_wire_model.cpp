/*
 * Works out what the phone HUD shows as plain values, without touching widgets: texts, colours,
 * opacities and positions. The functions share no changing state, only lists built on first use,
 * so they can be called in any order. The largest calculation is ally(), which turns an off-screen
 * party member into a labelled marker near the edge of the HUD.
 */
#include "client/hud/hud_mobile_wire_model.h"

#include <algorithm>
#include <cmath>

#include "client/hud/quest_list_entry.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"

namespace client {

using engine::Vector2;

// A negative time means there is no reading. The colour uses the unrounded value, so 119.6 is
// still PING_GOOD although the text says 120 ms.
HudMobileWireModel::Ping HudMobileWireModel::ping(double rtt) {
  if (rtt < 0) return {PING_BAD, "-- ms"};
  const long ms = std::lround(rtt);
  const engine::Color c = rtt < 120 ? PING_GOOD : rtt < 250 ? PING_FAIR : PING_BAD;
  return {c, std::to_string(ms) + " ms"};
}

std::vector<engine::Rect2> HudMobileWireModel::ping_bars(float w) {
  // The bars sit on a grid 14 units wide and share a bottom edge at 12 units (8+4, 5+7, 1+11).
  const float u = w / 14.0f;
  return {engine::Rect2(0, 8 * u, 3 * u, 4 * u), engine::Rect2(5 * u, 5 * u, 3 * u, 7 * u),
          engine::Rect2(10 * u, 1 * u, 3 * u, 11 * u)};
}

const std::vector<HudMobileWireModel::Section>& HudMobileWireModel::sections() {
  // The catalogue's rows with a phone tile, grouped in order under their
  // group's name in capitals.
  static const std::vector<Section> s = [] {
    std::vector<Section> out;
    for (const WindowRow* r : WindowCatalogue::phone_rows()) {
      const std::string caption = engine::utf8_upper(r->menu_group);
      // Only the latest section is compared, so a group stays in one section only if its rows are
      // adjacent in phone_rows().
      if (out.empty() || out.back().caption != caption) out.push_back({caption, {}});
      out.back().tiles.push_back({r->id, r->menu_label});
    }
    return out;
  }();
  return s;
}

std::string HudMobileWireModel::tile_image(std::string_view id) {
  return "assets/ui/kit/menu_" + std::string(id) + ".png";
}

const std::vector<HudMobileWireModel::Entry>& HudMobileWireModel::member_entries() {
  static const std::vector<Entry> e = {
      {"whisper", "Sussurrar"}, {"profile", "Ver perfil"}, {"leader", "Promover a líder"}, {"kick", "Expulsar"}};
  return e;
}

std::string HudMobileWireModel::member_header(std::string_view char_name) {
  return engine::utf8_upper(char_name) + " · segurou o quadro";
}

float HudMobileWireModel::member_menu_y(float y, float hud_h, float scaled_240) {
  // The inner max keeps the upper limit from going below 0, which std::clamp does not allow. With
  // a HUD height of 400 and a menu of 240, y 300 becomes 160.
  return std::clamp(y, 0.0f, std::max(0.0f, hud_h - scaled_240));
}

HudMobileWireModel::Chip HudMobileWireModel::quest_chip(bool in_party, const std::vector<QuestListEntry>& active,
                                                        const std::string& title, const std::string& objective,
                                                        const std::string& progress) {
  Chip c;
  if (!active.empty()) {
    c.title = active.front().title;
    c.objective = active.front().objective;
    c.progress = active.front().progress;
  } else {
    c.title = title;
    c.objective = objective;
    c.progress = progress;
  }
  // A non-empty quest list wins outright: if its first title is empty the chip hides, whatever the
  // separate title says.
  c.shown = in_party && !c.title.empty();
  c.title = engine::utf8_upper(c.title);
  return c;
}

HudMobileWireModel::Quick HudMobileWireModel::potion(int64_t count) {
  return {count > 0 ? std::to_string(count) : std::string(), count > 0 ? 1.0f : IDLE_OPACITY, false};
}

HudMobileWireModel::Quick HudMobileWireModel::quick_item(const std::string& slot_id, int64_t count) {
  if (slot_id.empty()) return {"", 1.0f, true};
  return {std::to_string(count), 1.0f, false};
}

bool HudMobileWireModel::member_listed(const engine::Dict& m, const std::string& own) {
  if (engine::get_str(m, "username") == own) return false;
  // Without both coordinates there is no place to point at; a record without "online" counts as
  // online.
  if (!engine::has(m, "x") || !engine::has(m, "y")) return false;
  return engine::get_bool(m, "online", true);
}

HudMobileWireModel::Ally HudMobileWireModel::ally(const engine::Dict& member, Vector2 screen, Vector2 hud, float s18,
                                                  Vector2 inset, float world_distance, const std::string& char_name) {
  Ally a;
  const engine::Rect2 inner(s18, s18, hud.x - 2 * s18, hud.y - 2 * s18);
  if (inner.has_point(screen)) return a;
  const Vector2 centre = hud * 0.5f;
  Vector2 d = screen - centre;
  const float len = d.length();
  // A point exactly at the centre has no direction, so it points right and avoids a division by
  // zero.
  d = len > 0 ? d * (1.0f / len) : Vector2(1, 0);
  const Vector2 half = centre - inset;
  // Distance along d to the nearer side of the inset rectangle. For a HUD of 800 by 400, an inset
  // of 40 and d (0.6, 0.8), it is min(600, 200) = 200, which puts the marker at (520, 360). The
  // 0.001 floor covers a purely horizontal or vertical d.
  const float t = std::min(half.x / std::max(std::fabs(d.x), 0.001f), half.y / std::max(std::fabs(d.y), 0.001f));
  a.shown = true;
  a.centre = centre + d * t;
  a.angle = d.angle();
  const std::string name = char_name.empty() ? engine::get_str(member, "username") : char_name;
  a.text = name + " · " + std::to_string(std::lround(world_distance / TILE_PX)) + "m";
  return a;
}

}  // namespace client
