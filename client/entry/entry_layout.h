#pragma once
// The sizing rules of the entry panel, as plain functions: the screens apply
// them to their nodes. The panel is a panel holding "Margin" → "VBox" with,
// inside, "Logo", "Ornament", "Sep", "TitleLabel", "SubtitleLabel",
// "FieldsVBox" (captions and "...Edit" fields) and "ActionsVBox".
#include <string>
#include <string_view>

namespace client::entry_layout {

inline constexpr double DEFAULT_BASE_WIDTH = 460.0;
// What the login and register screens pass as base width.
inline constexpr double SCREEN_BASE_WIDTH = 480.0;
// Room kept between the panel and the window's sides.
inline constexpr double SIDE_ROOM = 32.0;
// Windows lower than this are compact.
inline constexpr int COMPACT_BELOW_HEIGHT = 600;
// The compact pass.
inline constexpr int COMPACT_MARGIN = 6;     // top and bottom of "Margin"
inline constexpr int COMPACT_SPACING = 3;    // "VBox", "FieldsVBox", "ActionsVBox"
inline constexpr int COMPACT_SUBTITLE_FONT = 22;
// The fitted panel scrolls when the window is lower than its height plus this.
inline constexpr double FIT_ROOM = 16.0;
// fit_panel runs this many frames after it is called.
inline constexpr int FIT_DELAY_FRAMES = 2;

// The panel's minimum width: the base, or the window width less the side
// room when that is smaller (never below 0). Other entry panels keep other
// room at their sides.
double responsive_min_width(double window_width, double base_width = DEFAULT_BASE_WIDTH,
                            double side_room = SIDE_ROOM);
// 599 px is compact, 600 px is not.
bool is_compact_height(double window_height);
// The placeholder a compact field gets from its node name: "UsernameEdit"
// → "Usuário", "PasswordEdit" → "Senha", "EmailEdit" → "Email".
std::string compact_placeholder(std::string_view node_name);
// The height the panel needs on screen (its minimum height plus FIT_ROOM).
double needed_height(double panel_min_height);
// True when the screen must scroll to show the whole panel.
bool needs_scroll(double panel_min_height, double window_height);

}  // namespace client::entry_layout
