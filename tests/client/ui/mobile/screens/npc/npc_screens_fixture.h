#pragma once
// The NPC service screens in the real app window, over the shared
// touch-screen fixture, with a "world" control under them that counts the
// presses reaching it; shots are held against references/. Each screen's
// test puts its screen up over a recording link with `place`, types into
// the quantity picker with `pick_amount` and reads the calls as lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "engine/core/dict_value.h"
#include "engine/core/input_event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/line_edit.h"
#include "support/mobile_screen_test.h"

namespace client::test {

inline constexpr uint32_t GROUND = 0x2E4A35FF;

// One call of a link as a line of words, numbers and records: "deposit ore 19".
inline std::string word_of(const std::string& s) { return s; }
inline std::string word_of(const char* s) { return s; }
std::string word_of(const engine::Dict& d);
template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
std::string word_of(N n) {
  return std::to_string(n);
}
template <class First, class... Rest>
std::string call_line(const First& first, const Rest&... rest) {
  std::string line = word_of(first);
  ((line += " " + word_of(rest)), ...);
  return line;
}

class NpcScreens : public MobileScreenTest {
 protected:
  // Out of line, with every hook of the window fixture, so the window
  // compiles once for the folder rather than in every test file.
  NpcScreens();
  ~NpcScreens() override;
  void SetUp() override;
  void TearDown() override;
  void close_window() override;
  void add_ground(engine::Control& p) override;

  // The screen on the page as the host puts it there: its presentation and
  // margins first, then in the tree, opened with `args`, `frames` run.
  template <class S>
  S* place(std::unique_ptr<S> s, const engine::Dict& args, int frames = 20,
           MScreen::Presentation p = MScreen::Presentation::FULL, MScreen::Insets margins = {12, 0, 12, 0}) {
    s->set_presentation(p);
    s->set_margins(margins);
    S* raw = page->add_child(std::move(s));
    shown = engine::Ref<MScreen>(raw);
    raw->open_with(args);
    screen->frames(frames);
    return raw;
  }
  // The placed screen is still up and not on its way out.
  bool open_now() const { return shown && !shown->is_closing(); }

  // A finger on the picker's amount, its old digits erased, `digits` typed
  // and confirmed.
  void pick_amount(MQuantity& q, const std::string& digits, int erase = 8);

  // The action bar's button reading `text`, as a player finds it.
  static engine::Button* bar_button_reading(const MScreen& s, const std::string& text);

  int world_presses = 0;
  engine::Ref<MScreen> shown;
};

}  // namespace client::test
