// The level-up recipe's text, the passive mark, the pet recipes and the
// warm-up on real nodes.
#include <gtest/gtest.h>

#include "client/vfx/vfx_stage.h"

#include <algorithm>
#include <string>

#include "client/vfx/audio_sink.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/level_up_vfx.h"
#include "client/vfx/passive_mark.h"
#include "client/vfx/pet_fx.h"
#include "client/vfx/vfx_number.h"
#include "client/vfx/vfx_warmup.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client::test {
namespace {

using engine::Dict;

// Replaces the drawing of the listed layer types with a recorder, so a recipe can be judged by the
// names of the layers it asks for. The level-up text is a real node and is looked up by name among
// the effect layer's direct children.
class Recipes : public VfxStage {
 protected:
  // Every VfxStage records layers here rather than drawing them.
  void SetUp() override {
    stage(R"({"levelup_burst": {"path": "assets/vfx/sheets/s.png", "cols": 8, "frames": 8, "fw": 8},
              "craft_levelup": {"path": "assets/vfx/sheets/s.png", "cols": 8, "frames": 8, "fw": 8}})",
          {"assets/vfx/sheets/s.png"}, 64, 8);
    for (const char* t : {"sprite", "burst", "sigil", "marker", "ring", "lightcol", "halo"})
      VfxFx::register_type(t, [this](const Dict& L, const VfxContext& c) {
        // An entry is the layer's type, followed by a colon and the sheet's name when it has one,
        // as in sprite:levelup_burst.
        drawn.push_back(engine::get_str(L, "type") + (L.contains("sprite") ? ":" + engine::get_str(L, "sprite") : ""));
        EXPECT_EQ(c.prio, std::nullopt) << "recipes carry no priority";
      });
  }
  engine::Node* text_node() { return fx_layer->find_child("LevelText", false); }
  std::vector<std::string> drawn;
};

// Passing true as the last argument leaves just the two sheet sprites and no text. Without it,
// four layers are drawn and the text appears more than 90 px above the caster.
TEST_F(Recipes, LevelUpTextForTheLocalPlayerOnly) {
  LevelUpVfx::play(fx_layer, caster, 12, true);
  tree.step(0.5);
  EXPECT_EQ(drawn, (std::vector<std::string>{"sprite:craft_levelup", "sprite:levelup_burst"}));
  EXPECT_EQ(text_node(), nullptr);
  drawn.clear();
  LevelUpVfx::play(fx_layer, caster, 12);
  tree.step(0.5);
  EXPECT_EQ(drawn.size(), 4u);
  ASSERT_NE(text_node(), nullptr);
  auto* t = static_cast<engine::Node2D*>(text_node());
  EXPECT_LT(t->get_position().y, caster->get_position().y - 90);
  // Counting starts at 0.5 because that much was already stepped after play(). Small steps then
  // bring the text close to its end at 3.15 s, and the last 0.1 s carries it over.
  double now = 0.5;
  while (now < 3.1) {
    tree.step(0.05);
    now += 0.05;
  }
  EXPECT_NE(text_node(), nullptr);
  tree.step(0.1);
  EXPECT_EQ(text_node(), nullptr) << "gone at 3.15 s";
  // These closing lines have no expectation; they pass as long as neither a null layer nor a
  // caster freed after its effect brings the test down.
  LevelUpVfx::play(nullptr, caster, 3);
  caster->queue_free();
  tree.step(0.01);
}

TEST_F(Recipes, PetRecipesRunTheirRowsAndSkipFreedActors) {
  PetFx::result(fx_layer, target, true, "perfect");
  tree.step(0.35);  // the later rows start on their timers
  // Sorting removes the dependence on which timer fires first, while keeping duplicates, so both
  // rings still have to be there.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"burst", "halo", "lightcol", "ring", "ring"}));
  drawn.clear();
  PetFx::zone(nullptr, target, 8000);
  target->queue_free();
  tree.step(0.01);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(Recipes, PassiveMarkScalesByRankAndRestartsAtTheNewActor) {
  struct Row {
    int rank;
    double scale;
  };
  // Rank 1 gives 0.36 and each rank adds 0.05, so rank 3 gives 0.46. Rank 7 stops at 0.56, where
  // the same step would have reached 0.66, and rank 0 is treated like rank 1.
  for (const Row& r : {Row{1, 0.36}, Row{3, 0.46}, Row{7, 0.56}, Row{0, 0.36}}) {
    SCOPED_TRACE(r.rank);
    EXPECT_NEAR(passive_mark::scale_for(r.rank), r.scale, 1e-9);
  }
  passive_mark::play(fx_layer, caster, "none", 7);
  ASSERT_NE(passive_mark::sprite(), nullptr);
  EXPECT_NEAR(passive_mark::sprite()->get_scale().x, 0.56, 1e-6);
  EXPECT_EQ(passive_mark::root()->get_z_index(), 60);
  EXPECT_EQ(passive_mark::root()->get_global_position(), caster->get_global_position() - engine::Vector2(0, 30));
  // 0.4 s of animation takes the sprite past frame 3, so the frame 0 seen after the next play() is
  // a true restart. That call also moves the mark 30 px above the new actor.
  for (int i = 0; i < 20; ++i) tree.step(0.02);
  EXPECT_GT(passive_mark::sprite()->get_frame(), 3);
  passive_mark::play(fx_layer, target, "none", 1);
  EXPECT_EQ(passive_mark::sprite()->get_frame(), 0);
  EXPECT_EQ(passive_mark::root()->get_global_position(), target->get_global_position() - engine::Vector2(0, 30));
  // After 0.8 s the animation is over and the sprite is hidden but still exists, so it can be
  // asked for its state.
  for (int i = 0; i < 40; ++i) tree.step(0.02);
  EXPECT_FALSE(passive_mark::sprite()->is_visible());
  EXPECT_EQ(passive_mark::frame_at(0.99), 7);
  // At exactly 1.0 the index stays on 7 and does not step on to 8.
  EXPECT_EQ(passive_mark::frame_at(1.0), 7);
  const auto gold = passive_mark::colours("none");
  EXPECT_EQ(gold.main.to_html(), "ffd24aff");
  EXPECT_EQ(gold.light.to_html(), "fff3b0ff");
}

}  // namespace
}  // namespace client::test

namespace client::test {
namespace {

// Builds the sheet table as JSON with n entries, s0 upwards, which differ in name but share one
// picture. The comma goes before each entry but the first, so there is no trailing one, and n = 0
// gives an empty object.
std::string table(int n) {
  std::string s = "{";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s += "\"s" + std::to_string(i) + "\": {\"path\": \"assets/vfx/sheets/s.png\", \"cols\": 8, \"frames\": 8, \"fw\": 8}";
  }
  return s + "}";
}

// Prepares 30 sheets and a few sound files for the warm-up. The table text is a member because
// stage() is handed a bare pointer into it, and the string has to remain alive behind that
// pointer.
class Warm : public VfxStage {
 protected:
  void SetUp() override {
    _table = table(30);
    stage(_table.c_str(), {"assets/vfx/sheets/s.png"}, 64, 8);
    ASSERT_TRUE(tmp.put("assets/audio/sfx/spell/x_2.wav", "RIFF"));
    // The text file sits among the sounds to show that it is passed over; it must not turn up in
    // the recorded calls.
    ASSERT_TRUE(tmp.put("assets/audio/sfx/spell/notes.txt", "-"));
    ASSERT_TRUE(tmp.put("assets/audio/sfx/combat/hit.wav", "RIFF"));
  }
  // Counts the holder's direct sprites that are split into 8 columns. Names beginning with VfxQuad
  // are excluded, since those sprites are not table sheets.
  int sheets_in(engine::Node* holder) {
    int n = 0;
    for (engine::Node* c : holder->get_children())
      if (c->get_name().rfind("VfxQuad", 0) != 0 && dynamic_cast<engine::Sprite2D*>(c) &&
          static_cast<engine::Sprite2D*>(c)->get_hframes() == 8)
        ++n;
    return n;
  }
  std::string _table;
};

TEST_F(Warm, SheetsSixAFrameThenTheLightThenTheHoldThenSounds) {
  RecordingAudioSink audio;
  // The recording sink has to be in place before the warm-up reaches its sounds, and the guard
  // withdraws it when the test ends.
  engine::services::Scoped<AudioSink> guard(&audio);
  VfxWarmup* w = VfxWarmup::run(fx_layer, {400, 300});
  ASSERT_NE(w, nullptr);
  engine::Node2D* holder = w->holder();
  ASSERT_NE(holder, nullptr);
  EXPECT_NEAR(holder->get_modulate().a, 0.01, 1e-6);
  EXPECT_NE(holder->find_child("ElementalEntity", false), nullptr);
  // Sprites already in the holder that look like sheets are subtracted, so the rows count only
  // what the warm-up adds.
  const int base = sheets_in(holder);
  struct Row {
    int frame, sheets;
    bool light;
  };
  // Thirty sheets at six a frame take five frames. The sixth row adds no sheets: sheet_frames()
  // stays at 5, so the loop ends when the light appears. The 1 ms steps use up hardly any of the
  // hold that follows.
  for (const Row& r : {Row{1, 6, false}, Row{2, 12, false}, Row{5, 30, false}, Row{6, 30, true}}) {
    while (w->sheet_frames() < r.frame && !holder->find_child("WarmLight", false)) tree.step(0.001);
    if (r.light) tree.step(0.001);
    SCOPED_TRACE(r.frame);
    EXPECT_EQ(sheets_in(holder) - base, r.sheets);
    EXPECT_EQ(holder->find_child("WarmLight", false) != nullptr, r.light);
  }
  EXPECT_EQ(w->sheet_frames(), 5);
  // The hold lasts about 0.3 s: still running after 28 steps of 10 ms, over after 32.
  for (int i = 0; i < 28; ++i) tree.step(0.01);
  EXPECT_FALSE(w->held_done());
  for (int i = 0; i < 4; ++i) tree.step(0.01);
  EXPECT_TRUE(w->held_done());
  for (int i = 0; i < 5; ++i) tree.step(0.01);
  // Each sound file gives a stream call with its full name and a pick call without the number, so
  // x_2 is picked as x. The spell folder comes before combat.
  const std::vector<std::string> want{"stream sfx/spell/x_2", "pick sfx/spell/x", "stream sfx/combat/hit",
                                      "pick sfx/combat/hit"};
  EXPECT_EQ(audio.calls, want);
}

// The number cap admits a 28th; at the cap only the warm-up's crit shows.
TEST_F(Warm, AtTheNumberCapOnlyTheCritShows) {
  // These numbers go into the scene and not into the holder, so they use up the cap without being
  // counted among the warm-up's own.
  for (int i = 0; i < 28; ++i) FloatingNumber::spawn(scene, {10, 10}, "1", engine::Color::white(), "dmg");
  VfxWarmup* w = VfxWarmup::run(fx_layer, {400, 300});
  std::vector<std::string> kinds;
  for (engine::Node* c : w->holder()->get_children())
    if (auto* n = dynamic_cast<FloatingNumber*>(c)) kinds.emplace_back(n->motion().kind->name);
  EXPECT_EQ(kinds, std::vector<std::string>{"crit"});
}

TEST_F(Warm, NoAudioSinkSkipsTheSoundsAndAnEarlyFreeEndsIt) {
  VfxWarmup* w = VfxWarmup::run(fx_layer, {0, 0});
  engine::Ref<VfxWarmup> ref(w);
  // Freeing the holder this early takes away the nodes the warm-up works on. It has to notice,
  // skip the sounds since no sink is installed, and delete itself within five steps.
  w->holder()->queue_free();
  for (int i = 0; i < 5; ++i) tree.step(0.01);
  EXPECT_FALSE(ref.get()) << "done without the holder and without sound";
}

}  // namespace
}  // namespace client::test
