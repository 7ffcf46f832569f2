#pragma once
// What the login, registration and world screens build from: the backdrop,
// the connection status row, the show-password button, links, labels,
// error lines, the keyboard lift, the scroll wrapper and the test whether
// the back gesture may act. Stateless.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/box_container.h"
#include "engine/ui/link_button.h"

namespace engine {
class CenterContainer;
class Label;
class ScrollContainer;
class TextureRect;
}  // namespace engine

namespace client {

class MButton;
class MEntryRoot;
class MField;

// A link taking touches over at least TOUCH_MIN of height.
class EntryLink : public engine::LinkButton {
 public:
  explicit EntryLink(std::string text);
  std::string_view get_class() const override { return "EntryLink"; }
  bool _has_point(engine::Vector2 local) const override { return _point_area().has_point(local); }
  engine::Rect2 _point_area() const override;

 protected:
  void _resized() override;
};

// The connection status row ("Status"): its dot ("Dot") and text ("Text").
class EntryStatusRow : public engine::HBoxContainer {
 public:
  EntryStatusRow();
  engine::TextureRect& dot() const { return *_dot; }
  engine::Label& text() const { return *_text; }

 private:
  engine::TextureRect* _dot = nullptr;
  engine::Label* _text = nullptr;
};

namespace entry_kit {

inline constexpr uint64_t OFFLINE_AFTER_MS = 4000;
enum class Net { CONNECTING = 0, ONLINE = 1, OFFLINE = 2 };
inline constexpr const char* BACKDROP = "assets/ui/quintarra_login_background.png";
inline constexpr const char* CREST = "assets/ui/brand/crest.png";
inline constexpr const char* EYE = "assets/ui/mobile/icons/eye.png";
inline constexpr const char* BACK = "assets/ui/mobile/icons/back.png";
inline constexpr const char* SHOW_PASSWORD = "Mostrar senha";
inline constexpr const char* HIDE_PASSWORD = "Esconder senha";
inline constexpr float STATUS_DOT = 8;

struct StatusLook {
  engine::Color color;
  const char* long_text;
  const char* short_text;
};
StatusLook status_look(Net net);

// The picture cover-scaled under the veil, just above "Bg".
void backdrop(MEntryRoot& screen);
std::unique_ptr<EntryStatusRow> status_row();
void set_status(EntryStatusRow& row, Net net, bool long_text = true);
// Unmasks every field while on; at OPACITY_FAR while off.
std::unique_ptr<MButton> eye_button(std::vector<MField*> fields);
std::unique_ptr<EntryLink> link(std::string text);
// The colour only when its alpha is above 0.
std::unique_ptr<engine::Label> label(std::string text, const char* variation,
                                     engine::Color color = engine::Color(0, 0, 0, 0));
std::unique_ptr<engine::Label> error_label();
void show_error(engine::Label& label, const std::string& text);

// The scroll area's bottom offset for a keyboard of `keyboard_px`.
float lift_offset(int keyboard_px, int bp_k, float bottom_margin);
// Every frame: keeps the focused field above the on-screen keyboard,
// scrolling it into view once per change of the keyboard's height.
void lift(engine::ScrollContainer& scroll, MEntryRoot& screen);
// A vertical scroll area "Scroll" filling the safe area, and its centring box.
std::pair<engine::ScrollContainer*, engine::CenterContainer*> scroll_in(MEntryRoot& screen);
bool back_free();

}  // namespace entry_kit
}  // namespace client
