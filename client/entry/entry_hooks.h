#pragma once
// What the desktop entry screens use of neighbours that do not exist yet.
// Each hook has a stand-in answer until its owner sets it at start-up.
#include <functional>
#include <string>

#include "engine/core/types.h"

namespace engine {
class Node;
class Control;
}  // namespace engine

namespace client {

struct EntryHooks {
  // The UI router: true when it swapped the screen for its mobile twin.
  // Stand-in: false (no mobile twins yet).
  std::function<bool(engine::Node* screen)> redirect_entry;
  // The updater's version in use.
  std::function<std::string()> version_name;
  std::function<int()> version_code;
  // Discord presence: the menu activity.
  std::function<void()> set_menu;
  // The portrait builder: an idle portrait of a character with its gear in
  // the clip control. Stand-in: a plain placeholder figure.
  std::function<void(engine::Control* clip, const engine::Dict& character)> build_portrait;
  // Opens a web address in the system's browser.
  std::function<void(const std::string& url)> open_url;

  static EntryHooks& get();
  // Answers with the stand-ins where a hook is empty.
  bool call_redirect(engine::Node* screen) const;
  std::string call_version_name() const;
  int call_version_code() const;
};

}  // namespace client
