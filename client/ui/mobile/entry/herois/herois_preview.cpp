/*
 * Turns a mode string into one public call on the screen; prepare only fills fields and must come
 * first, since those are read as set before the screen enters the tree.
 */
#include "client/ui/mobile/entry/herois/herois_preview.h"

#include "client/ui/mobile/entry/herois/herois_mobile.h"

namespace client::herois_preview {

engine::Dict sample_heroes() {
  // Parsed at run time on each call, so a mistyped key here still compiles.
  return engine::Dict::parse(R"([
    {"name":"Thalion","race":"Elf","class":"Archer","sex":"male","level":4,"appearance":""},
    {"name":"Marisol","race":"Human","class":"Rogue","sex":"female","level":50,"appearance":""},
    {"name":"Grommash","race":"Orc","class":"Mage","sex":"male","level":80,"appearance":""},
    {"name":"Ossian","race":"Skeleton","class":"Lancer","sex":"male","level":12,"appearance":""}])");
}

void prepare(HeroisMobile& screen) {
  screen.preview = true;
  screen.user_name = USER;
  screen.world_name = WORLD;
}

void show_mode(HeroisMobile& screen, const std::string& mode) {
  // The match is exact: "Empty" shows the four heroes.
  if (mode == "empty")
    screen.show_characters(engine::Dict::array());
  else if (mode == "loading")
    screen.set_loading();
  else if (mode == "error")
    screen.set_error(LOAD_ERROR);
  else
    screen.show_characters(sample_heroes());
}

}  // namespace client::herois_preview
