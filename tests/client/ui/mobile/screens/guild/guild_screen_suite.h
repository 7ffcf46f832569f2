#pragma once
// The guild screen's suite: the screen over a recording link whose state
// the test sets and reads, its rail, modals and fields driven by finger.
// Out of line, so it compiles once for the suite's files.
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/guild/guilda/guild_screen.h"
#include "engine/io/dict.h"
#include "engine/ui/line_edit.h"
#include "guild_screens_fixture.h"

namespace client::test {

using engine::Dict;

struct GuildState {
  Dict guild = Dict::object();
  bool loaded = true;
  Dict invites = Dict::array();
  Dict chat = Dict::array();
  GuildEvents events;
  std::vector<std::string> calls;
  std::vector<std::string> whispers;
  void changed() {
    if (events.changed) events.changed();
  }
};

Dict ranks();
// A guild of four where the player holds rank `own` with `perms`.
Dict a_guild(int own, Dict perms);

class GuildScreenTest : public GuildScreens {
 protected:
  GuildScreenTest();
  ~GuildScreenTest() override;
  GuildScreen* show(int section = -1);
  void tap_rail(int section);
  template <class T>
  T* top_modal() const {
    T* found = nullptr;
    for (engine::Node* n : gs->get_children())
      if (auto* t = dynamic_cast<T*>(n)) found = t;
    return found;
  }
  void type_into(engine::LineEdit& e, const std::string& text);
  bool called(const std::string& call) const;
  GuildState state;
  GuildScreen* gs = nullptr;
};

}  // namespace client::test
