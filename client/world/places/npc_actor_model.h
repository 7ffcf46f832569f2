#pragma once
// The rules of a person of the world without nodes: label texts and titles,
// opacities and fades, facing, where the label and the prompt go on screen
// (the safe area, the drop under the feet, the declutter of neighbouring
// labels), the hover test and what is drawn under the character.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace client::npc_actor {

inline constexpr float NEAR_PX = 110.0f;
inline constexpr float LABEL_PX = 190.0f;
inline constexpr float PROMPT_PX = 96.0f;
inline constexpr float HOVER_PX = 30.0f;
inline constexpr float HOVER_LIFT = 26.0f;  // the hover point above the feet
inline constexpr float SPEED = 26.0f;
inline constexpr float GREET_PX = 150.0f;
inline constexpr uint64_t GREET_PAUSE_MS = 45000;
inline constexpr uint64_t PROMPT_HOLD_MS = 400;
inline constexpr double TICK = 0.12;
inline constexpr double PROMPT_FADE = 0.15;
inline constexpr double SHOP_REDRAW = 0.1;
inline constexpr double HOVER_REDRAW = 0.05;
inline constexpr float NO_LABEL_Y = -74.0f;
inline constexpr float NO_LABEL_BUBBLE_Y = -104.0f;
inline constexpr float BUBBLE_ABOVE_LABEL = 30.0f;
inline constexpr float LABEL_ABOVE_TOP = 18.0f;
inline constexpr float LABEL_BELOW_Y = 10.0f;
inline constexpr float MOBILE_LABEL_GAP = 2.0f;
inline constexpr float PROMPT_GAP = 20.0f;
inline constexpr float DECLUTTER_X = 110.0f;
inline constexpr float DECLUTTER_Y = 14.0f;
inline constexpr float DECLUTTER_Y_PROMPT = 24.0f;
inline constexpr float DECLUTTER_STEP = 14.0f;
inline constexpr float CHILD_SCALE = 0.78f;
inline constexpr float SIT_DROP = 5.0f;
inline constexpr float ICON_DOT_Y = -66.0f;
inline constexpr const char* DEFAULT_PROMPT = "[F] Comprar";
inline constexpr const char* TOUCH_PROMPT = "Toque para comprar";
inline constexpr const char* NOTIFY_SOUND = "notify";
inline constexpr const char* DECLUTTER_GROUP = "outdoor_npcs";
inline constexpr const char* GREETINGS[] = {"Boas! Dê uma olhada nas mercadorias.", "Preços honestos, só aqui!",
                                            "Chegue mais, aventureiro!", "Tenho o que você precisa."};
inline constexpr engine::Color LABEL_COLOR{1.0f, 0.92f, 0.6f, 1.0f};
inline constexpr engine::Color HOVER_COLOR{1.0f, 0.86f, 0.35f, 1.0f};
inline constexpr engine::Color COIN_GOLD{0.95f, 0.78f, 0.2f, 1.0f};

// The role's title, else the role with its first letter in upper case.
std::string display_name(const std::string& role);
// The label with a person name: "name · display", or the name alone when
// the display already holds it (any case).
std::string name_text(const std::string& person, const std::string& display);
// The label with a shop or service title.
std::string title_text(const std::string& person, const std::string& display, const std::string& title);
// The compact touch form: "name · role title" ("Mercador" without one).
std::string compact_text(const std::string& person, const std::string& role_title);
// The label's opacity at a distance from the hero.
float label_alpha(float distance, bool hovered, bool prompt);
// The prompt's opacity and drop t seconds after it appeared, at a pulse.
float prompt_alpha(double t, double pulse);
float prompt_drop(double t);
// "down", "up", "right" or "left" for a vector; "up" for none.
std::string direction_of(float dx, float dy);

// A wanderer this far outside the screen (screen units) is unseen: its
// figure, its shadow and a greeting bubble over it stay off screen, and a
// camera following a running hero comes nowhere near this far in the
// frame it would take to step it again. Unseen, it walks its path in steps
// of UNSEEN_STEP seconds and its walk cycle rests: nobody sees it, and
// moving it every frame cost a frame's gathering for nothing.
inline constexpr float UNSEEN_MARGIN = 256.0f;
inline constexpr double UNSEEN_STEP = 0.5;
bool unseen(engine::Vector2 on_screen, engine::Vector2 viewport);
// The message direction of a record's facing ("south" → "down").
std::string facing_direction(const std::string& facing);
// The colour of a role's icon dot; white for an unknown key.
engine::Color icon_color(std::string_view icon);
// Whether the pointer (in the actor's space) is over the person.
bool hovered_at(engine::Vector2 local_pointer);
// The hover ring's pulse, 0.6 … 1.0.
float hover_pulse(double pulse);
// The shop sign's coin at night: each channel lifted by the inverse of the
// day/night tint (at most 3 times, capped at 1); plain gold without a tint.
engine::Color coin_color(std::optional<engine::Color> tint);
// The sign's centre: bobbing around 32 px above the drawn top.
engine::Vector2 sign_centre(float top, double pulse);

// A head this close to the top of the screen puts the label under the feet.
bool label_below(float screen_y, float top);
// Where the label's top-left goes in the actor's space, before the clamp.
float label_y(float top, bool below, bool mobile, float label_height);

// The screen's part a label may use: clear of the HUD's corners and of the
// minimap when it shows.
struct SafeArea {
  float left_min, right_edge, top, bottom;
};
SafeArea safe_area(engine::Vector2 viewport, std::optional<float> minimap_left);
// The label's top centre on screen kept inside the safe area.
engine::Vector2 clamp_top_centre(engine::Vector2 top_centre, float half_width, const SafeArea& area);

// How far (down positive) a label centred at `mine` on screen moves away
// from an earlier visible label centred at `other`; 0 when they are clear.
float declutter_shift(engine::Vector2 mine, engine::Vector2 other, bool prompting);

// The prompt's anchor y from the label's y (NO_LABEL_Y without a label):
// under the label when it is below the feet or the clamp moved it, else
// above.
float prompt_anchor_y(float label_y, bool below_or_moved);

}  // namespace client::npc_actor
