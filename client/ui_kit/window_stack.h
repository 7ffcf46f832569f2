#pragma once
// The rules between desktop windows: stacking order, one exclusive menu at
// a time, which window the cancel key closes, and whether a window counts
// as open. Windows are described by plain states so the rules can be run
// over live windows and over a model alike.
#include <string>
#include <string_view>
#include <vector>

namespace client {

struct WindowState {
  std::string name;
  bool visible = false;
  bool minimized = false;
  bool main_menu = false;    // member of "main_menu"
  bool modal_sheet = false;  // opened as a touch sheet
  int order = 0;             // drawing order from the stacking counter
};

class WindowStack {
 public:
  static constexpr int FIRST_ORDER = 100;
  static constexpr std::string_view CHAT_WINDOW = "ChatWindow";

  // ---- the class-wide stacking counter
  static int next_order();
  static int current_order();
  static void reset_counter();  // tests

  // ---- rules over any set of windows
  // A visible, not minimised window other than the chat.
  static bool any_modal_open(const std::vector<WindowState>& windows);
  // Any visible window except the chat (minimised ones count).
  static bool window_open(const std::vector<WindowState>& windows);
  // The visible window drawn on top, or −1.
  static int cancel_target(const std::vector<WindowState>& windows);
  // Windows that `opening` closes: the other visible "main_menu" members,
  // and on touch the other visible sheets when it opens as a sheet.
  static std::vector<int> closed_by_open(const std::vector<WindowState>& windows, int opening, bool opens_as_sheet);

  // ---- a model of a window layer
  int add(std::string name, bool main_menu = false);
  void open(std::string_view name, bool as_sheet = false);
  void close(std::string_view name);
  void set_minimized(std::string_view name, bool on);
  void bring_to_front(std::string_view name);
  // Closes the top window; its name, or empty when none was open.
  std::string cancel();
  bool any_modal_open() const { return any_modal_open(_windows); }
  bool window_open() const { return window_open(_windows); }
  const WindowState* find(std::string_view name) const;
  const std::vector<WindowState>& windows() const { return _windows; }

 private:
  int _index(std::string_view name) const;
  std::vector<WindowState> _windows;
};

}  // namespace client
