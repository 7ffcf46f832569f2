// The crafting screen over a link that records what it would send, in the
// real app window on a phone, played by finger: the first load, a chip, a
// recipe chosen in place, "Máx", a craft answered and re-read, a craft left
// unanswered down its time-out chain, and the gear activities' presses.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/craft/craft_previews.h"
#include "craft_screens_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_container.h"

namespace client::test {
namespace {

using engine::Dict;

// Builds the body of a "craft_recipes" answer. The gold is the same fixed sum in each answer, so a
// change in what a test sees comes from the crafts and recipes it passes in.
Dict recipes_message(Dict crafts, Dict recipes) {
  Dict m = Dict::object();
  m["crafts"] = std::move(crafts);
  m["recipes"] = std::move(recipes);
  m["gold"] = CraftPreview::GOLD;
  return m;
}

// Woodwork with enough recipes that the list scrolls on a phone.
Dict long_book() {
  // The preview's four recipes plus eight copies of the first make the twelve rows the "all" chip
  // is expected to show.
  Dict r = CraftPreview::recipes();
  for (int i = 0; i < 8; ++i) {
    Dict extra = r[size_t(0)];
    // Each copy needs its own id, because rows are looked up by id and "r_plank" must still name
    // one row.
    extra["id"] = "r_plank_" + std::to_string(i);
    extra["name"] = "Tábua " + std::to_string(i);
    extra["level"] = 3 + i;
    // Left uncraftable so that the first chip still counts a single recipe, "Posso criar (1)",
    // however long the list gets.
    extra["canCraft"] = false;
    r.push_back(extra);
  }
  return r;
}

int count_of(const std::vector<std::string>& v, const std::string& s) {
  return int(std::count(v.begin(), v.end(), s));
}

// Plays the server's side of the screen. The link is owned by the screen, so the fixture keeps two
// ways back to it: the shared `sent` log to read what went out, and the plain pointer `raw` to
// emit what comes in. `raw` owns nothing and is usable only while the placed screen keeps its
// link.
class CraftPlay : public CraftScreensTest {
 protected:
  // Returns null when the window can't be opened, and the caller then skips with `why`. The raw
  // pointer is taken before the link is moved into the screen. The station arrives through
  // open_with only once the screen is on the page.
  CraftScreen* start(const std::string& station, Dict bag = Dict::array()) {
    if (!open(PHONE, 1)) return nullptr;
    auto link = std::make_unique<RecordingCraftLink>(sent, std::move(bag));
    raw = link.get();
    CraftScreen* c = place(std::make_unique<CraftScreen>(std::move(link)));
    c->open_with(Dict{{"craft", station}});
    screen->frames(3);
    return c;
  }
  // Delivers a server answer through the link's message signal and runs three frames, so that the
  // checks after it see the screen already updated.
  void say(const std::string& type, const Dict& data) {
    raw->message.emit(type, data);
    screen->frames(3);
  }
  const std::vector<std::string>& calls() const { return sent->calls; }
  std::shared_ptr<RecordingCraftLink::Sent> sent = std::make_shared<RecordingCraftLink::Sent>();
  RecordingCraftLink* raw = nullptr;
};

// Follows one craft from loading to the unlocked button. The link's log proves what was sent, and
// the button and action texts prove which step the screen believes it is in. The order matters: a
// craft result alone doesn't free the button, only the recipes read after it do.
TEST_F(CraftPlay, ChipRecipeMaxCreateAndTheReReadAfterTheAnswer) {
  CraftScreen* c = start("marcenaria");
  if (!c) GTEST_SKIP() << why;
  // Compared as a whole list, so an extra request or a swapped order fails as well.
  EXPECT_EQ(calls(), (std::vector<std::string>{"start", "recipes"}));
  ASSERT_NE(c->state(), nullptr);
  EXPECT_EQ(c->state()->kind(), MState::Kind::LOADING);
  say("craft_recipes", recipes_message(CraftPreview::crafts(false), long_book()));
  // One recipe can be made: the list opens on it.
  ASSERT_NE(c->chips(), nullptr);
  EXPECT_EQ(c->chips()->items()[0].text, "Posso criar (1)");
  EXPECT_EQ(c->chips()->get_selected_chips(), std::vector<int32_t>{0});
  EXPECT_EQ(c->rows().size(), 1u);
  EXPECT_EQ(count_of(calls(), "path log_pine"), 1) << "the first row's path, asked once";
  tap(*c->chips()->buttons()[1]);
  EXPECT_EQ(c->group(), "all");
  ASSERT_EQ(c->rows().size(), 12u);
  // Chosen in place: the same rows, the list where it was.
  engine::ScrollContainer* list = c->list_scroll();
  ASSERT_NE(list, nullptr);
  // Without a real overflow the scroll position would be 0 before and after, and the check that it
  // stayed put would prove nothing.
  ASSERT_GT(list->get_v_scroll_max(), 0);
  list->set_v_scroll(list->get_v_scroll_max());
  screen->frames(2);
  const int scrolled = list->get_v_scroll();
  // The extras were appended after the preview's recipes, yet the last row turns out to be
  // "r_staff": the rows follow the screen's order, not the message's.
  MRow* last = c->rows().back();
  // Held against the count after the tap. An unchanged count, the same scroll container and the
  // same row now selected together show that choosing did not rebuild the list.
  const int refreshes = c->refreshes();
  // Taps the point directly. The fixture's own tap first scrolls the control into view, which
  // could move the very position being checked.
  engine::test::tap_at(*screen, centre_px(*last));
  screen->frames(4);
  EXPECT_EQ(c->refreshes(), refreshes);
  EXPECT_EQ(c->list_scroll(), list);
  EXPECT_EQ(list->get_v_scroll(), scrolled);
  EXPECT_TRUE(last->selected());
  EXPECT_EQ(c->selected(), "r_staff");
  EXPECT_EQ(c->create_button()->get_text(), "Requer Nv 5");

  // The staff needs another material, so its path replaces the plank's. The log's path is
  // therefore asked once on opening, again on returning to the plank and a third time when "Máx"
  // changes the count.
  EXPECT_EQ(count_of(calls(), "path plank_pine"), 1);
  tap(*c->row_of("r_plank"));
  EXPECT_EQ(c->create_button()->get_text(), "Criar x1");
  EXPECT_EQ(count_of(calls(), "path log_pine"), 2) << "asked again after another recipe's";
  tap(c->counter()->max_button());
  EXPECT_EQ(c->count(), 3);
  EXPECT_EQ(c->create_button()->get_text(), "Criar x3");
  EXPECT_EQ(count_of(calls(), "path log_pine"), 3) << "and for the new count";
  tap(*c->create_button());
  // The count set by "Máx" has to reach the message too, not just the button's label.
  EXPECT_EQ(calls().back(), "craft r_plank 3");
  EXPECT_EQ(c->create_button()->get_text(), "Criando…");
  EXPECT_EQ(c->action_text().get_text(), "Criando Tábua de Pinho x3…");
  EXPECT_TRUE(c->create_button()->is_disabled());
  // The mode control locks every other mode while the craft is out.
  ASSERT_NE(c->modes_control(), nullptr);
  EXPECT_TRUE(c->modes_control()->items()[1].locked);
  EXPECT_EQ(c->modes_control()->items()[1].hint, "Aguarde a resposta do servidor.");

  // Marks where the log stood before the answer. The load at the start already left one "recipes"
  // in it, so only the calls after this point are counted.
  const size_t before = calls().size();
  // A partial craft: 2 of 3 made, with a reason. The result line puts that reason in brackets
  // without its full stop, and levelsGained of 1 adds the level-up sentence.
  say("craft_result", engine::parse_json(R"({"items":[{"name":"Tábua de Pinho","quantity":2}],"crafted":2,
      "requested":3,"stopReason":"Faltou material.","xpGained":16,"levelsGained":1})").value());
  EXPECT_EQ(c->result(), "Criados 2 de 3 (Faltou material): 2x Tábua de Pinho · +16 XP · Nível do ofício subiu!");
  // The answer moves the button from "Criando…" to "Sincronizando…" rather than freeing it, since
  // the materials on show are still those from before the craft.
  EXPECT_EQ(c->create_button()->get_text(), "Sincronizando…");
  EXPECT_EQ(c->action_text().get_text(), "Atualizando materiais…");
  ASSERT_GT(calls().size(), before);
  EXPECT_EQ(count_of(std::vector<std::string>(calls().begin() + long(before), calls().end()), "recipes"), 1);
  say("craft_recipes", recipes_message(CraftPreview::crafts(false), long_book()));
  EXPECT_EQ(c->sync().sync(), "");
  EXPECT_FALSE(c->create_button()->is_disabled());
}

// Opens away from a bench, picks a craft on the rail, then brings a bench by two routes at once.
// Both name the same station, and the second must not cost another request.
TEST_F(CraftPlay, ARailEntryShowsItsCraftAndABenchBroughtTwiceAsksOnce) {
  CraftScreen* c = start("");
  if (!c) GTEST_SKIP() << why;
  say("craft_recipes", recipes_message(CraftPreview::crafts(false), CraftPreview::recipes()));
  ASSERT_NE(c->rail(), nullptr);
  EXPECT_EQ(c->shown_craft(), "ferraria") << "the first craft that is no gathering";
  tap(*c->rail()->buttons()[4]);
  EXPECT_EQ(c->shown_craft(), "alquimia");
  EXPECT_EQ(c->context_label().get_text(), "Alquimia · Nv 4 · XP 50/150");
  ASSERT_NE(c->state(), nullptr);
  EXPECT_EQ(c->state()->title_label().get_text(), "Este ofício ainda não tem receitas");
  // The presenter's station signal, then the window's relay of the same bench.
  raw->station_requested.emit("marcenaria");
  c->open_with(Dict{{"craft", "marcenaria"}});
  screen->frames(3);
  // One request from opening and one for the bench. The signal and the relay arrive with no frame
  // between them, so a doubled request would make this three.
  EXPECT_EQ(count_of(calls(), "recipes"), 2);
  EXPECT_EQ(c->station(), "marcenaria");
  EXPECT_EQ(c->shown_craft(), "marcenaria");
}

// Lets the craft's answer never come. Each of the first three time-outs reads the recipes again,
// the fourth locks the button with a message, and a late result still brings the screen back.
TEST_F(CraftPlay, AnUnansweredCraftRereadsThreeTimesThenLocksAndALateAnswerUnlocks) {
  CraftScreen* c = start("marcenaria");
  if (!c) GTEST_SKIP() << why;
  say("craft_recipes", recipes_message(CraftPreview::crafts(false), CraftPreview::recipes()));
  tap(*c->create_button());
  ASSERT_EQ(calls().back(), "craft r_plank 1");
  // Counts afresh at each call, so the same name can be checked as the log grows.
  const auto recipes_asked = [&] { return count_of(calls(), "recipes"); };
  EXPECT_EQ(recipes_asked(), 1);
  screen->frames(18, 0.5);  // 9 s: the first time-out
  EXPECT_EQ(c->sync().sync(), "Confirmando…");
  EXPECT_EQ(c->create_button()->get_text(), "Confirmando…");
  EXPECT_EQ(c->action_text().get_text(), "Conferindo a mochila com o servidor…");
  EXPECT_EQ(recipes_asked(), 2);
  // 48 frames of half a second are 24 s, or 8 s for each time-out. Two of them re-read, taking the
  // count from 2 to 4, and the last one locks.
  screen->frames(16 * 3, 0.5);  // three more
  EXPECT_EQ(c->create_button()->get_text(), "Sem resposta do servidor. Reabra a tela.");
  EXPECT_EQ(recipes_asked(), 4);
  const size_t n = calls().size();
  // Another 20 s, longer than two more time-outs, to show that the chain has ended and doesn't
  // start over.
  screen->frames(40, 0.5);
  EXPECT_EQ(calls().size(), n) << "nothing more is sent";
  tap(*c->create_button());
  EXPECT_EQ(calls().size(), n);
  say("craft_result", engine::parse_json(R"({"items":[{"name":"Tábua de Pinho","quantity":1}],"crafted":1,
      "requested":1,"xpGained":8})").value());
  // The late result replaces the lock's text with the re-read's, and busy() is false even before
  // the recipes arrive.
  EXPECT_EQ(c->sync().sync(), "Sincronizando…");
  EXPECT_FALSE(c->sync().busy());
  say("craft_recipes", recipes_message(CraftPreview::crafts(false), CraftPreview::recipes()));
  EXPECT_EQ(c->create_button()->get_text(), "Criar x1");
}

// Goes through enchanting without protection, enchanting with it, and imbuing. Each is checked at
// the link, so what the presses chose is compared with what would really be sent.
TEST_F(CraftPlay, GearActivitiesSendWhatThePressesChose) {
  CraftScreen* c = start("encantamento", CraftPreview::gear());
  if (!c) GTEST_SKIP() << why;
  say("craft_recipes", recipes_message(CraftPreview::crafts(true), CraftPreview::station_recipes()));
  ASSERT_EQ(c->mode(), CraftMode::Enchant);
  ASSERT_NE(c->item_slot("a3"), nullptr);
  tap(*c->item_slot("a3"));
  EXPECT_EQ(c->act_selected(), "a3");
  // +0 → +1: no protection to tick, a plain question.
  ASSERT_NE(c->protect_check(), nullptr);
  EXPECT_TRUE(c->protect_check()->is_disabled());
  // Twenty frames rather than the usual four, to give the question time to open before its button
  // is tapped.
  tap(*c->act_button(), 20);
  ASSERT_NE(c->confirm_modal(), nullptr);
  EXPECT_EQ(c->confirm_modal()->title_text, "Encantar Elmo de Bronze?");
  tap(*c->confirm_modal()->action_button(), 20);
  EXPECT_EQ(calls().back(), "enchant a3");
  EXPECT_EQ(c->act_button()->get_text(), "Aguarde…");
  EXPECT_EQ(c->action_text().get_text(), "Encantar Elmo de Bronze…");
  say("enchant_result", engine::parse_json(R"({"success":true,"after":1,"xpGained":20})").value());
  EXPECT_EQ(c->act_result(), "Sucesso! +1 · +20 XP");
  say("craft_recipes", recipes_message(CraftPreview::crafts(true), CraftPreview::station_recipes()));

  // The sword at +6 with its protection ticked asks plainly and sends it.
  tap(*c->item_slot("a1"));
  tap(*c->protect_check());
  tap(*c->act_button(), 20);
  ASSERT_NE(c->confirm_modal(), nullptr);
  EXPECT_FALSE(c->confirm_modal()->destructive);
  tap(*c->confirm_modal()->action_button(), 20);
  EXPECT_EQ(calls().back(), "enchant a1 protect");
  // An error that carries no text still gives a result line, the bare "Erro". No recipes are
  // answered after it, and the imbuing below goes ahead regardless.
  say("enchant_error", Dict::object());
  EXPECT_EQ(c->act_result(), "Erro");

  // Imbuing an item without an element sends at once.
  tap(*c->modes_control()->buttons()[2]);
  ASSERT_EQ(c->mode(), CraftMode::Imbue);
  tap(*c->item_slot("a3"));
  ASSERT_NE(c->element_button("ice"), nullptr);
  tap(*c->element_button("ice"));
  EXPECT_EQ(c->act_button()->get_text(), "Imbuir Gelo (2 essências)");
  tap(*c->act_button(), 20);
  // Checked after the same twenty frames that let the enchanting question appear, so its absence
  // here isn't a matter of looking too early.
  EXPECT_EQ(c->confirm_modal(), nullptr);
  EXPECT_EQ(calls().back(), "imbue a3 ice");
}

}  // namespace
}  // namespace client::test
