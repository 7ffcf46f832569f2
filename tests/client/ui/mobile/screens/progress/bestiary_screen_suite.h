#pragma once
// The touch bestiary's suite: the screen opened by the kit's screen host
// over the bestiary presenter, the server's messages, and 130 species over
// every stage and rank (the first two wear the shipped sprites). Out of
// line, so it compiles once for the suite's files.
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_tabs.h"
#include "engine/ui/button.h"
#include "client/ui/mobile/screens/progress/bestiario/bestiary_screen.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "engine/io/dict.h"
#include "progress_fixture.h"

namespace client::test {

using engine::Dict;

Dict species_list();
Dict list_message();
Dict detail(const std::string& id, int stage);

class BestiaryScreenTest : public ProgressScreenTest {
 protected:
  BestiaryScreenTest();
  ~BestiaryScreenTest() override;
  void SetUp() override;
  BestiaryScreen* open_bestiary() { return open_screen<BestiaryScreen>("bestiary", BestiaryScreen::PATH); }
  void server(const char* type, Dict msg);
  std::vector<Dict> sent_of(const char* type) const;
  // The mobile kit's segmented control, tapped on item i.
  void tap_quick(BestiaryScreen& s, int i) { tap(*s.quick().buttons()[size_t(i)]); }

  BestiaryPresenter presenter{presenter_host};
};

}  // namespace client::test
