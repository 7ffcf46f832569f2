#pragma once
// The touch skills screen's suite: the screen opened by the kit's screen
// host over the skills presenter at level 32, the server's tree and the
// records it is fed. Out of line, so it compiles once for the suite's files.
#include "client/ui/mobile/screens/progress/habilidades/skills_screen.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "engine/io/dict.h"
#include "progress_fixture.h"

namespace client::test {

// The tree with `bar` as the first hotbar and `points` to spend.
engine::Dict tree_with(engine::Dict bar, int points = 2);
engine::Dict subclass_list();

class SkillsScreenTest : public ProgressScreenTest {
 protected:
  SkillsScreenTest();
  ~SkillsScreenTest() override;
  void SetUp() override;
  SkillsScreen* open_skills() { return open_screen<SkillsScreen>("skills", SkillsScreen::PATH); }
  void server_tree(const engine::Dict& t);

  SkillsPresenter presenter{presenter_host};
};

}  // namespace client::test
