#pragma once
// What the desktop entry screens ask of neighbours that mostly do not exist
// yet (router, updater, presence, portrait builder, browser). The entry
// screens own this interface; a provider implements it and is installed as
// its service at start-up. Each answer below is the stand-in used while none
// is installed.
#include <string>

#include "engine/core/types.h"

namespace engine {
class Node;
class Control;
}  // namespace engine

namespace client {

class EntryNeighbours {
 public:
  virtual ~EntryNeighbours() = default;

  // The UI router: true when it swapped the screen for its mobile twin.
  // Stand-in: false (no mobile twins yet).
  virtual bool redirect_entry(engine::Node* screen);
  // The updater's version in use. Stand-in: the installed version from
  // data/game_info.json ("0.0.0" and 0 where it says nothing).
  virtual std::string version_name() const;
  virtual int version_code() const;
  // Discord presence: the menu activity. Stand-in: nothing.
  virtual void set_menu();
  // The portrait builder: an idle portrait of a character with its gear in
  // the clip control; false when it built none. Stand-in: false (the row
  // keeps an empty frame).
  virtual bool build_portrait(engine::Control* clip, const engine::Dict& character);
  // Opens a web address. Stand-in: the platform's browser.
  virtual void open_url(const std::string& url);

  // The installed service, else the stand-ins (which hold no state).
  static EntryNeighbours& get();
};

}  // namespace client
