/*
 * Keeps a list of window states and applies the stacking rules to it. The static functions judge
 * whatever list they are given, and the member functions look a window up by name, change its
 * state and use those same rules on their own list. Opening or raising a window gives it a fresh
 * number from one counter, and cancel closes the visible window with the highest number. Names
 * that are not in the list are ignored.
 */
#include "client/ui_kit/window_stack.h"

namespace client {

namespace {
// Shared by all stacks in the process, so orders stay comparable between them. next_order
// increments before it returns, so the first window gets 101.
int g_order = WindowStack::FIRST_ORDER;
}

int WindowStack::next_order() { return ++g_order; }
int WindowStack::current_order() { return g_order; }
void WindowStack::reset_counter() { g_order = FIRST_ORDER; }

bool WindowStack::any_modal_open(const std::vector<WindowState>& windows) {
  for (const WindowState& w : windows)
    if (w.visible && !w.minimized && w.name != CHAT_WINDOW) return true;
  return false;
}

bool WindowStack::window_open(const std::vector<WindowState>& windows) {
  for (const WindowState& w : windows)
    if (w.visible && w.name != CHAT_WINDOW) return true;
  return false;
}

// Unlike the two checks above, this counts the chat and minimised windows too.
int WindowStack::cancel_target(const std::vector<WindowState>& windows) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
    if (!windows[i].visible) continue;
    // Later entries win ties: they were added later and sit above.
    if (best < 0 || windows[i].order >= windows[best].order) best = i;
  }
  return best;
}

// A visible main menu is closed whatever kind of window opens; a sheet only when the new one is a
// sheet as well. An index outside the list closes nothing.
std::vector<int> WindowStack::closed_by_open(const std::vector<WindowState>& windows, int opening, bool opens_as_sheet) {
  std::vector<int> out;
  if (opening < 0 || opening >= static_cast<int>(windows.size())) return out;
  for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
    if (i == opening || !windows[i].visible) continue;
    const bool menu = windows[i].main_menu;
    const bool sheet = opens_as_sheet && windows[i].modal_sheet;
    if (menu || sheet) out.push_back(i);
  }
  return out;
}

// The new window starts hidden but already takes an order. Names are not checked for duplicates,
// and lookups by name find the first match.
int WindowStack::add(std::string name, bool main_menu) {
  WindowState w;
  w.name = std::move(name);
  w.main_menu = main_menu;
  w.order = next_order();
  _windows.push_back(std::move(w));
  return static_cast<int>(_windows.size()) - 1;
}

int WindowStack::_index(std::string_view name) const {
  for (int i = 0; i < static_cast<int>(_windows.size()); ++i)
    if (_windows[i].name == name) return i;
  return -1;
}

// The pointer leads into the list, so a later add may leave it dangling.
const WindowState* WindowStack::find(std::string_view name) const {
  const int i = _index(name);
  return i < 0 ? nullptr : &_windows[i];
}

void WindowStack::open(std::string_view name, bool as_sheet) {
  const int i = _index(name);
  if (i < 0) return;
  _windows[i].visible = true;
  _windows[i].order = next_order();
  // The indices are collected before the first close and stay valid, because close only clears
  // flags and removes no entry.
  for (int j : closed_by_open(_windows, i, as_sheet)) close(_windows[j].name);
  _windows[i].modal_sheet = as_sheet;
}

void WindowStack::close(std::string_view name) {
  const int i = _index(name);
  if (i < 0) return;
  _windows[i].visible = false;
  _windows[i].modal_sheet = false;
}

void WindowStack::set_minimized(std::string_view name, bool on) {
  const int i = _index(name);
  if (i >= 0) _windows[i].minimized = on;
}

void WindowStack::bring_to_front(std::string_view name) {
  const int i = _index(name);
  if (i >= 0) _windows[i].order = next_order();
}

std::string WindowStack::cancel() {
  const int i = cancel_target(_windows);
  if (i < 0) return {};
  std::string n = _windows[i].name;
  close(n);
  return n;
}

}  // namespace client
