/*
 * Turns plain numbers and strings into what a person of the world shows: label text, opacity,
 * facing, colours and positions. The functions keep no state, and offsets in the actor's space are
 * negative above the feet. The placement rules feed one another: label_below picks the side for
 * label_y, safe_area gives the bounds for clamp_top_centre, and prompt_anchor_y starts from the
 * label's y.
 */
#include "client/world/places/npc_actor_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "client/world/places/npc_looks.h"

namespace client::npc_actor {

using engine::Color;
using engine::Vector2;

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct IconColor {
  std::string_view icon;
  Color color;
};
constexpr IconColor ICON_COLORS[] = {
    {"shop", {0.95f, 0.8f, 0.25f, 1}},  {"forge", {0.95f, 0.5f, 0.2f, 1}}, {"heal", {0.4f, 0.85f, 0.5f, 1}},
    {"class", {0.45f, 0.65f, 1.0f, 1}}, {"skill", {0.75f, 0.5f, 1.0f, 1}}, {"inn", {0.85f, 0.6f, 0.35f, 1}},
    {"craft", {0.5f, 0.85f, 0.9f, 1}},  {"train", {0.9f, 0.4f, 0.35f, 1}},
};

}  // namespace

// An empty role returns before t[0] is touched. "vendedora" has no outdoor title and becomes
// "Vendedora".
std::string display_name(const std::string& role) {
  std::string t(npc_looks::outdoor_label(role));
  if (!t.empty() || role.empty()) return t;
  t = role;
  t[0] = char(std::toupper(static_cast<unsigned char>(t[0])));
  return t;
}

// "Guarda" is found in "Guarda de Ronda", so it stands alone. An empty person is found in any
// display and gives an empty label.
std::string name_text(const std::string& person, const std::string& display) {
  if (lower(display).find(lower(person)) != std::string::npos) return person;
  return person + " · " + display;
}

std::string title_text(const std::string& person, const std::string& display, const std::string& title) {
  if (!person.empty()) return person + " · " + title;
  if (lower(title).find("mercador") != std::string::npos) return title;
  return display + " · " + title;
}

std::string compact_text(const std::string& person, const std::string& role_title) {
  return person + " · " + (role_title.empty() ? std::string("Mercador") : role_title);
}

// Gives 0.9 up to 130 px, 0.45 at 160 and 0 from 190 on; hover or a prompt overrides the distance.
float label_alpha(float distance, bool hovered, bool prompt) {
  if (hovered || prompt) return 1.0f;
  return std::clamp((LABEL_PX - distance) / 60.0f, 0.0f, 1.0f) * 0.9f;
}

float prompt_alpha(double t, double pulse) {
  return float(std::clamp(t / PROMPT_FADE, 0.0, 1.0) * (0.88 + 0.12 * std::sin(5 * pulse)));
}
float prompt_drop(double t) { return float(std::clamp(1.0 - t / PROMPT_FADE, 0.0, 1.0) * 8.0); }

bool unseen(Vector2 on_screen, Vector2 viewport) {
  return on_screen.x < -UNSEEN_MARGIN || on_screen.y < -UNSEEN_MARGIN || on_screen.x > viewport.x + UNSEEN_MARGIN ||
         on_screen.y > viewport.y + UNSEEN_MARGIN;
}

// Screen y grows downwards, and a diagonal tie goes to the vertical: (5, 5) is "down", (5, -5) is
// "up".
std::string direction_of(float dx, float dy) {
  if (dy > 0 && std::abs(dy) >= std::abs(dx)) return "down";
  if (std::abs(dy) >= std::abs(dx)) return "up";
  return dx > 0 ? "right" : "left";
}

std::string facing_direction(const std::string& facing) {
  if (facing == "north" || facing == "up") return "up";
  if (facing == "west" || facing == "left") return "left";
  if (facing == "east" || facing == "right") return "right";
  return "down";
}

Color icon_color(std::string_view icon) {
  for (const auto& c : ICON_COLORS)
    if (c.icon == icon) return c.color;
  return Color::white();
}

bool hovered_at(Vector2 local_pointer) { return local_pointer.distance_to({0, -HOVER_LIFT}) <= HOVER_PX; }

float hover_pulse(double pulse) { return float(0.6 + 0.4 * (0.5 + 0.5 * std::sin(6 * pulse))); }

Color coin_color(std::optional<Color> tint) {
  if (!tint) return COIN_GOLD;
  // A tint of 0.5 gives a gain of 2, so the gold's blue goes from 0.2 to 0.4 and its red stops at
  // 1. The 0.25 floor prevents a division by zero on a black channel.
  const auto lift = [](float gold, float t) { return std::min(gold * std::min(1.0f / std::max(t, 0.25f), 3.0f), 1.0f); };
  return Color(lift(COIN_GOLD.r, tint->r), lift(COIN_GOLD.g, tint->g), lift(COIN_GOLD.b, tint->b), 1.0f);
}

Vector2 sign_centre(float top, double pulse) { return {0, top - 32.0f + float(1.5 * std::sin(3 * pulse))}; }

bool label_below(float screen_y, float top) { return screen_y + top - 60.0f < 130.0f; }

float label_y(float top, bool below, bool mobile, float label_height) {
  if (below) return LABEL_BELOW_Y;
  return mobile ? top - label_height - MOBILE_LABEL_GAP : top - LABEL_ABOVE_TOP;
}

SafeArea safe_area(Vector2 viewport, std::optional<float> minimap_left) {
  float right = viewport.x - 200.0f;
  if (minimap_left) right = std::min(right, *minimap_left - 56.0f);
  // The bottom stays at 130 or more, past the fixed top of 120, so std::clamp gets ordered bounds
  // even on a short screen.
  return {310.0f, right, 120.0f, std::max(viewport.y - 140.0f, 130.0f)};
}

Vector2 clamp_top_centre(Vector2 p, float half_width, const SafeArea& a) {
  const float lo = a.left_min + half_width;
  // Keeps hi at least 10 px past lo, as std::clamp needs; on a narrow screen the label holds to
  // the left edge and may overrun the right one.
  const float hi = std::max(a.right_edge - half_width, a.left_min + 10.0f + half_width);
  return {std::clamp(p.x, lo, hi), std::clamp(p.y, a.top, a.bottom)};
}

float declutter_shift(Vector2 mine, Vector2 other, bool prompting) {
  const float dy = mine.y - other.y;
  if (std::abs(mine.x - other.x) >= DECLUTTER_X || std::abs(dy) >= (prompting ? DECLUTTER_Y_PROMPT : DECLUTTER_Y))
    return 0.0f;
  // Equal heights move down. A label at 300 against one at 306 moves up 14 and ends 20 away, clear
  // of the normal limit of 14 but not of the prompting limit of 24.
  return dy < 0 ? -DECLUTTER_STEP : DECLUTTER_STEP;
}

float prompt_anchor_y(float label_y, bool below_or_moved) {
  return below_or_moved ? label_y + PROMPT_GAP : label_y - PROMPT_GAP;
}

}  // namespace client::npc_actor
