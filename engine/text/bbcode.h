#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine::text {

// One styled piece of rich text, in reading order. A run is either text or
// an inline image; the style fields hold for both.
struct RichRun {
  std::string text;  // UTF-8, literal: escapes resolved, no markup left
  std::optional<Color> color;  // none: the label's own colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int font_size = 0;     // 0: the label's own size
  std::string url;       // meta of the enclosing [url]; "" when none
  bool centered = false;  // inside [center]: the paragraph is centred

  bool is_image = false;
  std::string image_path;  // as written; the UI resolves it through the VFS
  int image_width = 0;     // 0: the image's own size (height follows the aspect)
  int image_height = 0;
};

// The BBCode subset of the rich-text labels: [color=#rrggbb], [b], [i], [u],
// [font_size=N], [center], [url=META] / [url]META[/url], [img=WxH]PATH[/img]
// / [img]PATH[/img], and the escapes [lb] "[" and [rb] "]". Anything else in
// brackets ("[Sistema]") is text. A closing tag closes every tag opened
// after its own; a closing tag with nothing to close, and a tag never
// closed, are harmless (text, and style to the end).
std::vector<RichRun> parse_bbcode(std::string_view markup);

// Makes outside text (player names, chat, item names) inert inside markup.
std::string escape_bbcode(std::string_view text);
// Text that must stay on one line (a name, a chat line): every C0 control and
// DEL becomes a space, so a received newline cannot draw a line of its own.
std::string one_line(std::string_view text);

// The plain text the markup shows (images left out).
std::string strip_bbcode(std::string_view markup);

}  // namespace engine::text
