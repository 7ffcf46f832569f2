// The draft check over the real character screen in preview: its lines in
// order, all passing, and the exit code of a run where one check fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/kit_fixture.h"
#include "client/ui/mobile/screens/character/personagem/character_screen.h"
#include "client/ui/mobile/screens/character/personagem/draft_check.h"
#include "client/ui/mobile/screens/character/register_character_screens.h"
#include "engine/core/scene_registry.h"

namespace client::test {
namespace {

// Runs the whole check as a node under the kit's root, with its printing and its exit redirected
// into members, so a run can be examined without ending the test process.
class DraftCheckTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Comes after the base SetUp and before any run, so the character scenes are in the global
    // registry by the time a check starts.
    register_character_screens(engine::SceneRegistry::global());
  }
  void run(const std::string& fail = "") {
    DraftCheck::Options o;
    o.print = [this](const std::string& l) { lines.push_back(l); };
    o.finish = [this](int c) { code = c; };
    // Names the check to be reported as failed, by the text that follows PASS on its line.
    o.fail = fail;
    check = root->add_child<DraftCheck>(std::move(o));
    // Five frames are enough for the full run, including its timeout checks, so those do not sit
    // through six seconds of frames.
    frames(5);
  }
  std::vector<std::string> lines;
  // Starts at a value neither test expects, so a finish that was not called cannot pass for
  // success.
  int code = -1;
  DraftCheck* check = nullptr;
};

TEST_F(DraftCheckTest, EveryCheckPassesInTheOrderOfTheRun) {
  run();
  ASSERT_TRUE(check->done());
  const std::vector<std::string> want = {
      "PASS  rascunho {str: 2}",
      "PASS  enviou 1 vez e trava",
      "PASS  timer de confirmação rodando",
      "PASS  contador ignorado em voo",
      "PASS  parcial: ainda aplicando, falta 1",
      "PASS  level-up: ainda aplicando",
      "PASS  completo: rascunho limpo e destravado",
      "PASS  2º envio único",
      "PASS  timeout: rascunho limpo e destravado",
      "PASS  timeout: sem reenvio",
      "PASS  timeout: aviso",
      "PASS  resposta tardia: nada muda",
      "RESULT PASS",
  };
  EXPECT_EQ(lines, want);
  EXPECT_EQ(code, 0);
}

TEST_F(DraftCheckTest, OneFailedCheckMakesTheExitCodeOneEvenWhenTheLaterOnesPass) {
  run("parcial: ainda aplicando, falta 1");
  ASSERT_TRUE(check->done());
  // Twelve checks and the result line. The assertion is fatal because fixed positions are read
  // next.
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[4], "FAIL  parcial: ainda aplicando, falta 1");
  // The check after the failed one still runs and passes, so a failure neither stops the run nor
  // is overwritten by later successes.
  EXPECT_EQ(lines[5], "PASS  level-up: ainda aplicando");
  EXPECT_EQ(lines.back(), "RESULT FAIL (1)");
  EXPECT_EQ(code, 1);
}

}  // namespace
}  // namespace client::test
