#include "client/hud/loading/loading_model.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "client/hud/loading/loading_env_standin.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

class LoadingModelTest : public ::testing::Test {
 protected:
  // Captures log lines for the whole test, so counts add up over several loads.
  engine::LogCapture logs;
  // A fixed seed makes the choice of tips the same on each run.
  engine::RngOverride rng{77};
  engine::test::ScopedTempDir tmp;
  // env is declared before model because the model is built with a reference to it, and members
  // are constructed in order of declaration.
  LoadingEnvStandin env;
  LoadingModel model{env};
  uint64_t now = 50'000;
  double clock_s = 50.0;  // `now` follows it, so frame deltas add up exactly

  void SetUp() override {
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
    // The tips are held by the class and not by a model, so they are loaded anew for each test.
    // The file system has to be ready first.
    LoadingModel::reload_tips();
  }
  void TearDown() override {
    LoadingModel::reload_tips();
    engine::vfs::deinit();
  }
  // Frames of `dt` seconds for `seconds`; stops early when the load ends.
  void run(double seconds, double dt = 1.0 / 60.0) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock_s += dt;
      // Rounding the running total avoids drift. Adding a rounded 17 ms per frame would make 60
      // frames last 1020 ms instead of 1000.
      now = static_cast<uint64_t>(clock_s * 1000.0 + 0.5);
      model.process(dt, now);
      if (!model.active()) return;
    }
  }
  // A load that finishes writes one such line, while a cancelled or abandoned one writes none.
  size_t integ_lines() const { return logs.count("INTEG_LOADING"); }
};

TEST_F(LoadingModelTest, WeightsPerModeAndTitles) {
  struct Row {
    const char* mode;
    LoadingModel::Weights w;
    const char* title;
  };
  // The weights stand in stage order: character, scene, world, items, NPCs. A zero takes a stage
  // out of the bar, so a teleport is three quarters world and one quarter NPCs. Each row must add
  // up to 1, or the bar would not end exactly full.
  const Row rows[] = {
      {"enter", {0.06, 0.2, 0.34, 0.15, 0.25}, "Entrando em Quintarra"},
      {"rejoin", {0, 0, 0.3, 0.3, 0.4}, "Reconectando ao mundo"},
      {"teleport", {0, 0, 0.75, 0, 0.25}, "Viajando"},
      {"respawn", {0, 0, 0.75, 0, 0.25}, "Voltando à estátua"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    auto mode = LoadingModel::mode_from_name(r.mode);
    ASSERT_TRUE(mode);
    EXPECT_EQ(LoadingModel::weights(*mode), r.w);
    EXPECT_NEAR(std::accumulate(r.w.begin(), r.w.end(), 0.0), 1.0, 1e-9);
    EXPECT_STREQ(LoadingModel::title_for(*mode), r.title);
    EXPECT_STREQ(LoadingModel::mode_name(*mode), r.mode);
  }
  // Mode names are matched with case, and an unknown name starts nothing.
  EXPECT_FALSE(LoadingModel::mode_from_name("Enter"));
  EXPECT_FALSE(model.begin("warp", now));
  EXPECT_FALSE(model.active());
}

TEST_F(LoadingModelTest, OnlyEnterBeginsOutsideTheWorld) {
  // No world is current here. The other three modes assume one and are refused before they touch
  // the environment.
  for (const char* mode : {"rejoin", "teleport", "respawn"}) {
    EXPECT_FALSE(model.begin(mode, now)) << mode;
    EXPECT_FALSE(model.active()) << mode;
  }
  EXPECT_TRUE(env.calls.empty());
  EXPECT_TRUE(model.begin("enter", now));
  EXPECT_TRUE(model.active());
  EXPECT_TRUE(env.budget_loading);
  EXPECT_EQ(model.stage_text(), "Carregando personagem...");
  EXPECT_EQ(model.percent_text(), "0%");
  // Entering resets the item count before the NPC answer is awaited. Item progress left from an
  // earlier session would otherwise count for this one.
  EXPECT_EQ(env.calls, (std::vector<std::string>{"reset_items", "expect_answer"}));
}

TEST_F(LoadingModelTest, EnterRoadIsMonotoneCappedAndReports) {
  ASSERT_TRUE(model.begin("enter", now));
  double last = 0;
  // Runs one frame at a time, so a single step backwards is caught. Until the stages are done the
  // bar may not pass 0.99, which keeps a full bar from showing too early.
  auto check = [&](double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      run(1.0 / 60.0);
      EXPECT_GE(model.shown(), last);
      last = model.shown();
      if (model.active() && !model.all_done()) {
        EXPECT_LE(model.shown(), 0.99);
      }
    }
  };
  check(0.2);
  EXPECT_EQ(model.stage_text(), "Carregando personagem...");
  // The successful answer ends the character stage, and the text moves on to the scene.
  model.on_character_selected(true, now);
  check(0.3);
  EXPECT_EQ(model.stage_text(), "Preparando o mundo...");
  EXPECT_GT(model.stage_fraction(LoadingModel::SCENE), 0.0);
  env.world = true;
  env.progress = 0.5;
  check(0.2);
  EXPECT_EQ(model.stage_text(), "Montando o mundo...");
  // Half view: half the visible size over the zoom, plus 64 px.
  EXPECT_FLOAT_EQ(env.last_half.x, 1280 / 2.0f + 64);
  EXPECT_FLOAT_EQ(env.last_half.y, 720 / 2.0f + 64);
  env.progress = 1.0;
  model.on_pos_corrected();
  env.items_complete = true;
  env.settled = true;
  env.spawns = true;  // a spawn still queued holds the npc stage
  check(3.0);
  EXPECT_TRUE(model.active());
  EXPECT_FALSE(model.stage_done(LoadingModel::NPCS));
  // An unfinished NPC stage is held below full, even though the manager reports itself settled.
  EXPECT_LE(model.stage_fraction(LoadingModel::NPCS), 0.97);
  EXPECT_EQ(model.stage_text(), "Chamando moradores e criaturas...");
  env.spawns = false;
  check(2.0);
  ASSERT_FALSE(model.active());
  EXPECT_DOUBLE_EQ(model.shown(), 1.0);
  EXPECT_FALSE(env.budget_loading);
  ASSERT_EQ(integ_lines(), 1u);
  const auto& r = model.last_report();
  EXPECT_EQ(r.value("mode", ""), "enter");
  // Each mark is a time within the load, so the character stage cannot lie after the end.
  for (const char* mark : {"select_response", "world_ready", "char", "scene", "world", "items", "npcs", "done"})
    EXPECT_TRUE(r.contains(mark)) << mark;
  EXPECT_LE(r["char"].get<int64_t>(), r["done"].get<int64_t>());
  EXPECT_TRUE(logs.contains("INTEG_LOADING mode=enter ms="));
}

TEST_F(LoadingModelTest, CompletionNeedsMinimumShowTime) {
  // Nothing is left to wait for, yet the load stays up at 0.5 s and closes by 0.7 s. The minimum
  // time keeps the screen from flashing by.
  env.all_ready();
  ASSERT_TRUE(model.begin("teleport", now));
  run(0.5);
  EXPECT_TRUE(model.active());
  EXPECT_TRUE(model.all_done());
  EXPECT_LT(model.shown(), 1.0);
  run(0.2);
  EXPECT_FALSE(model.active());
  EXPECT_EQ(model.last_report().value("mode", ""), "teleport");
}

TEST_F(LoadingModelTest, RespawnDuringTeleportKeepsStagesAndShowsRespawnTitle) {
  env.world = true;
  env.progress = 0.6;
  ASSERT_TRUE(model.begin("teleport", now));
  run(0.5);
  const double shown = model.shown();
  env.calls.clear();
  // A respawn during a teleport joins the running load. begin() returns false and the mode stays,
  // but the title changes to the respawn one and the progress is kept.
  EXPECT_FALSE(model.begin("respawn", now));
  EXPECT_EQ(model.mode(), LoadingMode::Teleport);
  EXPECT_EQ(model.title(), "Voltando à estátua");
  EXPECT_GE(model.shown(), shown);
  EXPECT_TRUE(env.calls.empty());  // no restart: nobody poked again
  run(0.1);
  EXPECT_GE(model.shown(), shown);
}

TEST_F(LoadingModelTest, SecondEnterRestartsFromZero) {
  ASSERT_TRUE(model.begin("enter", now));
  model.on_character_selected(true, now);
  env.world = true;
  run(2.0);
  ASSERT_GT(model.shown(), 0.1);
  // A second "enter" does start over, unlike the respawn above. The bar may drop to zero here
  // because the marks and the elapsed time are cleared with it.
  EXPECT_TRUE(model.begin("enter", now));
  EXPECT_EQ(model.shown(), 0.0);
  EXPECT_EQ(model.elapsed(), 0.0);
  EXPECT_TRUE(model.marks().empty());
  EXPECT_EQ(model.percent_text(), "0%");
}

TEST_F(LoadingModelTest, GiveUpsAndSnapWaits) {
  // Item definitions never complete: done 8 s after the world appeared.
  env.world = true;
  env.progress = 1.0;
  ASSERT_TRUE(model.begin("rejoin", now));
  env.settled = true;
  env.items_parts = 50;  // more parts than guessed stays below 0.95
  // The eight seconds count from the moment the world is there, which is the first frame here. At
  // 7.9 s the items are still open and at 8.2 s they are given up, which ends the load.
  run(7.9);
  EXPECT_FALSE(model.stage_done(LoadingModel::ITEMS));
  EXPECT_DOUBLE_EQ(model.stage_fraction(LoadingModel::ITEMS), 0.95);
  run(0.3);
  EXPECT_FALSE(model.active());

  // Respawn without a position correction: world done after 1.2 s.
  ASSERT_TRUE(model.begin("respawn", now));
  // The model waits for a position correction before it trusts the loaded view, but at most 1.2 s:
  // 1.15 s is too early and 1.25 s is enough.
  run(1.15);
  EXPECT_FALSE(model.stage_done(LoadingModel::WORLD));
  run(0.1);
  // The world may be the last open stage, in which case the load ends within the same frames.
  // Either outcome proves the wait is over.
  EXPECT_TRUE(model.stage_done(LoadingModel::WORLD) || !model.active());
}

TEST_F(LoadingModelTest, NpcStageWithoutManagerNeverEndsButStuckButtonsAppear) {
  env.all_ready();
  // Without a manager the NPC stage cannot finish, which holds the load open until the buttons
  // appear at 20 s. They are absent at 19.9 s and present at 20.1 s.
  env.npc_mgr = false;
  ASSERT_TRUE(model.begin("teleport", now));
  run(19.9);
  EXPECT_TRUE(model.active());
  EXPECT_FALSE(model.buttons_visible());
  EXPECT_LE(model.shown(), 0.99);
  run(0.2);
  ASSERT_TRUE(model.active());
  EXPECT_TRUE(model.buttons_visible());
  EXPECT_TRUE(model.continue_visible());
  EXPECT_EQ(model.stage_text(), "Está demorando mais que o normal...");
  // Continuing ends the load with a stage still open, and it is reported like a normal finish.
  model.press_continue(now);
  EXPECT_FALSE(model.active());
  EXPECT_EQ(integ_lines(), 1u);
  EXPECT_TRUE(model.last_report().contains("done"));
}

TEST_F(LoadingModelTest, RetryEndsInADefinedState) {
  env.world = true;
  env.npc_mgr = false;
  env.player = engine::Vector2{300, 400};
  ASSERT_TRUE(model.begin("teleport", now));
  run(20.5);
  ASSERT_TRUE(model.buttons_visible());
  env.calls.clear();
  // With a connection, a retry keeps the load active, sets its time back to zero and repeats the
  // requests in this order. The teleport notice uses the player's current position.
  model.press_retry(now);
  EXPECT_FALSE(model.buttons_visible());
  EXPECT_EQ(model.elapsed(), 0.0);
  EXPECT_EQ(env.calls, (std::vector<std::string>{"expect_answer", "request_outdoor_npcs", "notify_teleport 300,400"}));
  // The answer never comes: the buttons are offered again 20 s later.
  run(20.5);
  EXPECT_TRUE(model.active());
  EXPECT_TRUE(model.buttons_visible());
  // Without a connection the retry leaves for world select and ends the load.
  env.connected = false;
  env.calls.clear();
  model.press_retry(now);
  EXPECT_FALSE(model.active());
  EXPECT_FALSE(env.budget_loading);
  // Leaving is the only request made. The loading budget is switched off as well, and no report is
  // written because the load was not completed.
  EXPECT_EQ(env.calls, (std::vector<std::string>{"back_to_worlds"}));
  EXPECT_EQ(integ_lines(), 0u);
}

TEST_F(LoadingModelTest, CancelAndFailedAnswerLeaveNoReport) {
  env.all_ready();
  ASSERT_TRUE(model.begin("teleport", now));
  run(1.0);
  ASSERT_FALSE(model.active());
  const engine::Dict before = model.last_report();
  ASSERT_TRUE(model.begin("enter", now));
  run(0.1);
  // cancel() returns true only if a load was running, so the second call does nothing.
  EXPECT_TRUE(model.cancel());
  EXPECT_FALSE(model.cancel());
  EXPECT_FALSE(env.budget_loading);
  ASSERT_TRUE(model.begin("enter", now));
  // A refused character ends the load just as quietly. The report and the single log line still
  // come from the teleport that finished.
  model.on_character_selected(false, now);
  EXPECT_FALSE(model.active());
  EXPECT_EQ(model.last_report(), before);
  EXPECT_EQ(integ_lines(), 1u);
}

TEST_F(LoadingModelTest, MissingMapDataOffersOnlyRetry) {
  env.all_ready();
  // The other conditions are ready, so missing map data alone is what holds the load open.
  env.missing = true;
  env.expected = 12;
  env.missing_chunks = 9;
  ASSERT_TRUE(model.begin("teleport", now));
  run(2.0);
  ASSERT_TRUE(model.active());
  EXPECT_TRUE(model.data_error());
  EXPECT_TRUE(model.buttons_visible());
  EXPECT_FALSE(model.continue_visible());
  EXPECT_EQ(model.stage_text(), "Dados do mapa ausentes");
  EXPECT_EQ(model.percent_text(), "ERRO");
  EXPECT_EQ(model.tip_text(), "Reinstale o app / atualize a versão do cliente. Chunks esperados: 12 | ausentes: 9");
  // The error lasts for about 120 frames but is logged once.
  EXPECT_EQ(logs.count("[LoadingScreen] dados do mapa ausentes (chunks esperados=12 ausentes=9): pacote do cliente incompleto"), 1u);
  // Continue has no effect while the data is missing, even when called directly without its
  // button.
  model.press_continue(now);
  EXPECT_TRUE(model.active());
  // The retry clears the error first; the next frame measures again and sets it back if nothing
  // has changed.
  model.press_retry(now);
  EXPECT_FALSE(model.data_error());
  EXPECT_TRUE(model.continue_visible());
  run(1.0 / 60.0);
  EXPECT_TRUE(model.data_error());  // still missing: back on the next frame
  env.missing = false;
  model.press_retry(now);
  run(1.0);
  EXPECT_FALSE(model.active());
}

TEST_F(LoadingModelTest, StageTextOrder) {
  ASSERT_TRUE(model.begin("enter", now));
  env.connected = false;
  run(0.1);
  // A lost connection takes the text over, although the character stage is the one still open.
  EXPECT_EQ(model.stage_text(), "Conectando ao servidor...");
  env.connected = true;
  model.on_character_selected(true, now);
  env.world = true;
  env.progress = 1.0;
  model.on_pos_corrected();
  run(0.1);
  // With the connection back, the text names the first stage that is not done. Items therefore
  // come before NPCs, although both are open.
  EXPECT_EQ(model.stage_text(), "Carregando itens...");
  env.items_complete = true;
  run(0.1);
  EXPECT_EQ(model.stage_text(), "Chamando moradores e criaturas...");
}

TEST_F(LoadingModelTest, TipsFromFileNeverRepeatTheLastOne) {
  struct Row {
    const char* file;  // nullptr: no file
    std::vector<std::string> expected;
  };
  // A missing file, broken JSON and an empty list all give the one built-in tip, so there is
  // always something to show. A number in the list becomes text.
  const Row rows[] = {
      {nullptr, {"Pressione B ou C para abrir o inventário."}},
      {"{ broken", {"Pressione B ou C para abrir o inventário."}},
      {R"({"tips": []})", {"Pressione B ou C para abrir o inventário."}},
      {R"({"tips": ["Um"]})", {"Um"}},
      {R"({"tips": ["Um", "Dois", 3]})", {"Um", "Dois", "3"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file ? r.file : "(none)");
    std::optional<std::string> text;
    if (r.file) text = r.file;
    EXPECT_EQ(LoadingModel::parse_tips(text), r.expected);
  }

  ASSERT_TRUE(tmp.put("data/loading_tips.json", R"({"tips": ["A", "B"]})"));
  LoadingModel::reload_tips();
  // Keeps the load from finishing, so the tips have time to change.
  env.npc_mgr = false;
  ASSERT_TRUE(model.begin("enter", now));
  std::string last = model.tip_text();
  EXPECT_TRUE(last == "Dica: A" || last == "Dica: B") << last;
  int changes = 0;
  model.tip_changed.connect([&] {
    ++changes;
    // With two tips, "never the same twice in a row" means that they must alternate. A plain
    // random pick would sooner or later fail here.
    EXPECT_NE(model.tip_text(), last);
    last = model.tip_text();
  });
  // A tip stays for 7 s: there is no change by 6.9 s, one by 7.1 s, and five by 35.1 s.
  run(6.9);
  EXPECT_EQ(changes, 0);
  run(0.2);
  EXPECT_EQ(changes, 1);
  run(7.0 * 4);
  EXPECT_EQ(changes, 5);
}

TEST_F(LoadingModelTest, VeilRules) {
  env.world = true;
  env.progress = 0.4;
  // set_veil() returns whether the state changed, so switching it off when it is already off gives
  // false.
  EXPECT_FALSE(model.set_veil(false));
  EXPECT_TRUE(model.set_veil(true));
  EXPECT_FALSE(model.set_veil(true));
  EXPECT_DOUBLE_EQ(model.veil_progress(), 0.4);
  env.zoom = 2.0f;  // the camera magnifies: less world is visible
  model.veil_progress();
  // At zoom 2 the half view is 320 + 64 = 384 wide and 244 high. The 64 px margin is not divided
  // by the zoom.
  EXPECT_FLOAT_EQ(env.last_half.x, 1280 / 2.0f / 2.0f + 64);
  EXPECT_FLOAT_EQ(env.last_half.y, 720 / 2.0f / 2.0f + 64);
  ASSERT_TRUE(model.begin("teleport", now));
  EXPECT_FALSE(model.veil_on());  // begin forces it off
  // While a load is active the veil cannot be switched on, so the two never cover the screen
  // together.
  EXPECT_FALSE(model.set_veil(true));
  EXPECT_FALSE(model.veil_on());
}

TEST_F(LoadingModelTest, LayoutCompactAndNormal) {
  auto c = LoadingModel::layout_for({800, 449});
  EXPECT_TRUE(c.compact);
  EXPECT_FLOAT_EQ(c.side_margin, 40);
  EXPECT_FLOAT_EQ(c.bottom_margin, 12);
  // The crest follows the height, 0.4 of it when compact and 0.32 otherwise. The last two checks
  // show its limits: 2000 * 0.32 = 640 is cut to 320, and 100 * 0.4 = 40 is raised to 96.
  EXPECT_FLOAT_EQ(c.crest, 449 * 0.4f);
  EXPECT_FALSE(c.title_shown);
  EXPECT_EQ(c.tip_lines, 2);
  EXPECT_EQ(c.button, (engine::Vector2{150, 48}));
  auto n = LoadingModel::layout_for({1280, 720}, 10);
  EXPECT_FALSE(n.compact);
  EXPECT_FLOAT_EQ(n.side_margin, 260);
  EXPECT_FLOAT_EQ(n.bottom_margin, 42);
  EXPECT_FLOAT_EQ(n.crest, 720 * 0.32f);
  EXPECT_EQ(n.tip_lines, 3);
  EXPECT_EQ(n.button, (engine::Vector2{180, 44}));
  EXPECT_FLOAT_EQ(LoadingModel::layout_for({700, 450}).side_margin, 32);
  // The insets are given as bottom, left, right. The side margin of 40 grows to 40 + 30 = 70 on
  // the left and 40 + 10 = 50 on the right.
  auto insets = LoadingModel::layout_for({800, 400}, 20, 30, 10);
  EXPECT_FLOAT_EQ(insets.margin_left, 70);
  EXPECT_FLOAT_EQ(insets.margin_right, 50);
  EXPECT_FLOAT_EQ(insets.bottom_margin, 12);  // compact ignores the bottom inset
  EXPECT_FLOAT_EQ(LoadingModel::layout_for({4000, 2000}).crest, 320);
  EXPECT_FLOAT_EQ(LoadingModel::layout_for({200, 100}).crest, 96);
}

}  // namespace
}  // namespace client::test
