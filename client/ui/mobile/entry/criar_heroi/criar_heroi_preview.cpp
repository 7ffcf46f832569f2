/*
 * Puts the screen into a named state through the same public calls that a player's taps lead to,
 * leaving the defaults for a mode it does not know.
 */
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_preview.h"

#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/kit/m_field.h"

namespace client::criar_heroi_preview {

void show_mode(CriarHeroiMobile& screen, const std::string& mode) {
  if (mode == "elfo") {
    screen.select_race(ELF);
    screen.select_class(MAGE);
    screen.select_sex("female");
  } else if (mode == "2") {
    screen.set_step(2);
    screen.name_field().set_text(SAMPLE_NAME);
    screen.refresh_next();
  } else if (mode == "erro") {
    screen.set_step(2);
    screen.select_tab(MOUTH_TAB);
    screen.name_field().set_text(SAMPLE_NAME);
    // Comes after set_step, which hides the error line. It also refreshes the primary button, so
    // refresh_next is not needed here.
    screen.show_error(NAME_TAKEN);
  }
}

}  // namespace client::criar_heroi_preview
