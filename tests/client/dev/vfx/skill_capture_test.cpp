// The skill effect preview's capture runs: they write their pictures and
// lines and end with 0, or with 1 into a folder that cannot be made; the
// frame sequence, the placement check and the capture records.
#include <gtest/gtest.h>

#include "client/debug/dev_json.h"
#include "client/dev/vfx/skill_capture_modes.h"
#include "client/hud/hud_manager.h"
#include "engine/core/log.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "support/offscreen_shot.h"
#include "skill_preview_fixture.h"

namespace client::dev::test {
namespace {

// Table driven: each row starts a preview with its switches, runs it to its end and compares the
// whole folder with the row's files. A picture too many fails as surely as one too few.
TEST_F(SkillPreviewScreen, CaptureRunsWriteTheirPicturesAndLines) {
  // The files stand in name order, not in the order the switches ask for them: war_cry,mage_blink
  // lists mage_blink first. A row needs at least two arguments, because the trace below reads
  // args[1], and at least one file, because the middle one is copied out.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> files;
    const char* line;  // "" for the modes that print nothing
  };
  // Each row writes into a subfolder of its own below this one; sharing one would put another
  // run's pictures into the exact listing.
  const std::string d = tmp.file("cap");
  const Case cases[] = {
      {{"--ids=war_cry,mage_blink", "--shots=" + d + "/shots"},
       {"mage_blink_0.png", "mage_blink_1.png", "war_cry_0.png", "war_cry_1.png"}, "PREVIEW_DONE 2\n"},
      {{"--ids=fireball", "--dots=magic", "--shots=" + d + "/dots"}, {"dot_magic_0.png", "dot_magic_1.png"},
       "PREVIEW_DONE dots\n"},
      {{"--levelup", "--shots=" + d + "/lvl"},
       {"lvl_0.png", "lvl_1.png", "lvl_2.png", "lvl_3.png", "lvl_4.png", "lvl_5.png"}, ""},
      {{"--hits=crit", "--shots=" + d + "/hits"}, {"crit_0.png", "crit_1.png", "crit_2.png", "crit_3.png"}, ""},
      {{"--petcap", "--shots=" + d + "/pc"}, {"pc_0.png", "pc_1.png", "pc_2.png"}, ""},
      {{"--elemental", "--shots=" + d + "/elem"}, {"elem_0.png", "elem_1.png", "elem_2.png", "elem_3.png"}, ""},
      {{"--mobcast", "--shots=" + d + "/mc"}, {"mc_0.png", "mc_1.png", "mc_2.png"}, ""},
      {{"--ringpos=" + d + "/ring", "--off=6"}, {"ring_off6.png"}, "PREVIEW_DONE ringpos\n"},
      {{"--gather=" + d + "/gather", "--x"},
       {"g_0.png", "g_1.png", "g_2.png", "g_3.png", "g_4.png", "g_5.png", "g_6.png", "g_7.png", "g_8.png"},
       "PREVIEW_DONE gather\n"},
      {{"--mobskills=slam,bite,nope", "--shots=" + d + "/mob"},
       {"bite_0.png", "bite_1.png", "bite_2.png", "slam_0.png", "slam_1.png", "slam_2.png"}, "PREVIEW_DONE mobskills\n"},
      {{"--basic=flame", "--shots=" + d + "/basic"}, {"mage_flame_0.png", "mage_flame_1.png", "mage_flame_2.png"},
       "PREVIEW_DONE basic 5\n"},
      {{"--ground=fireball", "--shots=" + d + "/ground"},
       {"1_reticle_ok.png", "2_reticle_out.png", "3_cast_0.png", "3_cast_1.png", "3_cast_2.png", "3_cast_3.png"},
       "PREVIEW_DONE ground\n"},
      {{"--castbar", "--shots=" + d + "/cb"}, {"x_cast_0.png", "x_cast_1.png", "x_cast_2.png"}, ""},
      {{"--enchaura=" + d + "/ench", "--lv=9"}, {"1_so_encantamento.png", "2_com_buff.png", "3_depois_do_buff.png"},
       "PREVIEW_DONE enchaura\n"},
      {{"--leaptest", "--shots=" + d + "/leap"},
       {"leap_00.png", "leap_01.png", "leap_02.png", "leap_03.png", "leap_04.png", "leap_05.png", "leap_06.png",
        "leap_07.png", "leap_08.png", "leap_09.png", "leap_10.png", "leap_11.png", "leap_12.png", "leap_13.png",
        "leap_14.png", "leap_15.png", "leap_end.png"},
       ""},
      {{"--gatherworld=" + d + "/gw", "--x"},
       {"fish_0_antes.png", "fish_1_golpe.png", "fish_2_golpe_depois.png", "fish_3_perfeito.png", "fish_4_esgotou.png",
        "herb_0_antes.png", "herb_1_golpe.png", "herb_2_golpe_depois.png", "herb_3_perfeito.png", "herb_4_esgotou.png",
        "ore_0_antes.png",  "ore_1_golpe.png",  "ore_2_golpe_depois.png",  "ore_3_perfeito.png",  "ore_4_esgotou.png",
        "tree_0_antes.png", "tree_1_golpe.png", "tree_2_golpe_depois.png", "tree_3_perfeito.png", "tree_4_esgotou.png"},
       "PREVIEW_DONE gatherworld\n"},
      {{"--gif=" + d + "/gif", "--frames=3"}, {"fireball_000.png", "fireball_001.png", "fireball_002.png"},
       "PREVIEW_DONE gif\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // The exit code of the row before is still set here. Left in place, it would make
    // run_until_done return without drawing a frame, and the check for 0 would pass on the old
    // value.
    code.reset();
    // Capturing starts before show(), which already draws two frames, so that a line printed that
    // early is caught too.
    testing::internal::CaptureStdout();
    // The pointer is read again after the run has ended. That works because the fixture's finish
    // hook just notes the code and leaves the preview in the tree; the next row's show() replaces
    // it.
    SkillVfxPreview* p = show(c.args);
    ASSERT_NE(p->capture(), nullptr);
    // Up to 20 seconds of scene time in steps of 0.05, about 400 frames. A run that does not end
    // in that time leaves the code empty, and the comparison with 0 fails.
    run_until_done(20);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    const std::string dir = p->capture()->dir();
    // The mobskills row shows what an unknown id does: slam, bite and nope are asked for, three
    // pictures each come for slam and bite, nope leaves none, and the run still ends with 0.
    EXPECT_EQ(engine::files::list_files(dir), c.files);
    for (const std::string& f : c.files) EXPECT_TRUE(is_png(dir + "/" + f)) << f;
    // One picture of each run beside the screen shots, to be looked at.
    if (auto bytes = engine::files::read_all(dir + "/" + c.files[c.files.size() / 2]))
      engine::files::write_atomic(engine::test::OffscreenShot::output_dir() + "/capture_" + c.files[c.files.size() / 2],
                                  *bytes);
    // The line is looked for anywhere in the output, so other prints do not matter. An empty line
    // turns the check round: that mode must not print PREVIEW_DONE at all.
    if (*c.line) EXPECT_NE(out.find(c.line), std::string::npos) << out;
    else EXPECT_EQ(out.find("PREVIEW_DONE"), std::string::npos) << out;
  }
}

// Two runs share one captured output, which is read once at the end; that is why both PREVIEW_DONE
// lines are looked for in the same string. The skill twin_bolt and its template come from the
// fixture's levelling file.
TEST_F(SkillPreviewScreen, TheFrameSequenceAndThePlacementCheckWriteTheirRecords) {
  const std::string seq = tmp.file("seq"), qa = tmp.file("qa");
  testing::internal::CaptureStdout();
  show({"--ids=twin_bolt", "--seq=" + seq, "--bearing=S", "--n=2"});
  run_until_done(10);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(engine::files::list_files(seq),
            (std::vector<std::string>{"d_seq.json", "d_twin_bolt_00.png", "d_twin_bolt_01.png"}));
  const std::string text = engine::files::read_all(seq + "/d_seq.json").value_or("");
  EXPECT_EQ(text.find('\n'), std::string::npos) << "compact";
  // One entry per skill id. Positions are written as text such as "(0, 110)", and y grows
  // downwards, so bearing S puts the goblin at a positive y.
  const Dict record = json(text)["twin_bolt"];
  EXPECT_EQ(record["expected"], 3) << "2 + the second layer's 1; the burst is no projectile";
  EXPECT_EQ(record["player"], "(0, 0)");
  EXPECT_EQ(record["target"], "(0, 110)") << "the goblin to the south";
  // The two frames asked for with --n=2, numbered from 0 like the pictures 00 and 01.
  ASSERT_EQ(record["frames"].size(), 2u);
  EXPECT_EQ(record["frames"][1]["i"], 1);
  // The three lists are written as arrays in every case, so a reader can loop over them without
  // testing for a missing key.
  for (const char* key : {"phys", "projs", "sprites"}) EXPECT_TRUE(record["frames"][0][key].is_array()) << key;
  auto img = engine::Image::decode(*engine::files::read_all(seq + "/d_twin_bolt_00.png"), "seq");
  ASSERT_TRUE(img);
  // The pictures are 640 by 340, smaller than the 1280 by 720 window the fixture opens.
  EXPECT_EQ(img->width(), 640);
  EXPECT_EQ(img->height(), 340);
  // Clears what the first run left under the root, so that the placement check starts without it.
  screen->tree().get_root()->free_children();
  screen->frames(1);

  // Still 0 from the sequence run; without the reset the second run would not be waited for.
  code.reset();
  show({"--ids=fireball", "--qa=" + qa, "--shots1"});
  run_until_done(10);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // With --shots1 the folder holds a single picture for the skill beside the records, although the
  // records cover four bearings.
  EXPECT_EQ(engine::files::list_files(qa), (std::vector<std::string>{"fireball.png", "qa.json"}));
  // A missing file reads as an empty object here, so the failure shows at the next assertion, on
  // the skill's key.
  const Dict checks = json(engine::files::read_all(qa + "/qa.json").value_or("{}"));
  ASSERT_TRUE(checks.contains("fireball"));
  std::vector<std::string> bearings;
  // Collects the keys under the skill, one for each direction the target was placed in. Iterating
  // gives them in sorted order, whatever order the run went through them.
  for (auto it = checks["fireball"].begin(); it != checks["fireball"].end(); ++it) bearings.push_back(it.key());
  EXPECT_EQ(bearings, (std::vector<std::string>{"E", "N", "S", "W"})) << "keys sorted";
  EXPECT_NE(out.find("PREVIEW_DONE seq 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("PREVIEW_DONE qa 1\n"), std::string::npos) << out;
}

// Follows the path of a real cast: the request goes out first, the imitated echo comes after the
// lag. The skill costs 80 and the HUD starts at 10 of 50, so the request leaves only if the run
// has raised the mana first.
TEST_F(SkillPreviewScreen, TheFrameSequenceWithLagFillsTheManaThenAsksAndEchoesLater) {
  // A skill dearer than the HUD's mana: the hub would refuse it unfilled.
  ASSERT_TRUE(tmp.put("docs/skills_ids.json", R"({"skills": [
    {"id": "mana_lance", "name": "Lança de Mana", "category": "magic", "element": "arcane", "class": "mage",
     "manaCost": 80}]})"));
  ASSERT_TRUE(engine::vfs::mount_pack(tmp.path()));
  auto* hud = engine::services::get<HUDManager>();
  ASSERT_NE(hud, nullptr);
  hud->set_mana(10, 50);
  bool asked_before_echo = false;
  // The handler runs while the echo is delivered, so what it finds in net.sent was sent before it.
  // QuietNet stores each message instead of sending it, which makes the order visible.
  net.skill_used.connect([&](const Dict&) {
    for (const Dict& m : net.sent)
      asked_before_echo |= engine::get_str(m, "type") == "use_skill" && engine::get_str(m, "skillId") == "mana_lance";
  });
  const std::string dir = tmp.file("lag");
  testing::internal::CaptureStdout();
  show({"--ids=mana_lance", "--seq=" + dir, "--lag=150", "--n=1"});
  run_until_done(10);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  // The maximum went from 50 to 100, enough for the cost of 80.
  EXPECT_EQ(hud->max_mana, 100);
  // The fixture's listener collects each echo. A second entry would mean the request had been
  // answered as well as imitated.
  ASSERT_EQ(casts.size(), 1u) << "the echo, once";
  EXPECT_EQ(casts[0]["skillId"], "mana_lance");
  EXPECT_TRUE(asked_before_echo) << "the request went out, not refused for mana, before its echo";
  EXPECT_EQ(engine::files::list_files(dir), (std::vector<std::string>{"d_mana_lance_00.png", "d_seq.json"}));
  EXPECT_NE(out.find("PREVIEW_DONE seq 1\n"), std::string::npos) << out;
}

// The names are the last part of the path: "ground" ends up in captures/ground under the user
// folder. The monster skill run has no such default and is tested on its own below.
TEST(CaptureRecords, ModesWithoutAFolderWriteUnderTheUserFolder) {
  for (const char* last : {"ground", "basic", "hits", "dots", "pc", "mc", "cb", "lvl", "elem", "leap"}) {
    SCOPED_TRACE(last);
    const std::string dir = CaptureRun::default_dir(last);
    EXPECT_EQ(dir, engine::user_dir::path(std::string("captures/") + last));
    EXPECT_EQ(dir.find("C:"), std::string::npos);
  }
}

// The pure helpers behind the two record files, checked without a window.
TEST(CaptureRecords, BearingsProjectilesAndPoints) {
  struct B {
    const char* text;
    engine::Vector2 off;
  };
  // Offsets of 110 along one axis, north being negative y. A text that is no bearing, such as "x",
  // counts as east.
  for (const B& b : {B{"E", {110, 0}}, {"S", {0, 110}}, {"W", {-110, 0}}, {"N", {0, -110}}, {"x", {110, 0}}})
    EXPECT_EQ(capture::bearing(b.text), b.off) << b.text;
  const Dict tmpl = json(R"({"layers": [{"type": "projectile", "count": 3}, {"type": "projectile", "count": 0},
                                               {"type": "rain", "count": 9}]})");
  // The first layer gives 3, the second has count 0 and gives 1, and the rain layer's 9 is not
  // added: 4. The id "basic" gives 1 whatever its template holds, and no template at all gives 0.
  EXPECT_EQ(capture::expected_projectiles("x", &tmpl), 4) << "a count below 1 counts 1";
  EXPECT_EQ(capture::expected_projectiles("basic", &tmpl), 1);
  EXPECT_EQ(capture::expected_projectiles("x", nullptr), 0);
  capture::Snapshot snap;
  snap.projectiles = {{1.5f, -2}};
  snap.combat = {{3, 4}};
  // Filled by position, so the order of the fields matters: texture, width, height, position,
  // rotation 90, z 5, what it is attached to, alpha 0.5 and frame 2, as the records below name
  // them.
  snap.sprites.push_back({"assets/vfx/fx/ring.png", 32, 16, {10, 20}, 90, 5, "caster", 0.5f, 2});
  // The frame record keeps the full texture path and the absolute position, and leaves out
  // rotation, z and alpha. Projectiles go under "projs", the combat points under "phys".
  const Dict f = capture::seq_frame(7, snap);
  // Compared as the harness writes them: keys sorted.
  auto sorted = [](const Dict& d) { return debug::dev_json(d, 0); };
  EXPECT_EQ(sorted(f), sorted(json(R"J({"i": 7, "projs": ["(1.5, -2)"], "phys": ["(3, 4)"],
    "sprites": [{"tex": "assets/vfx/fx/ring.png", "w": 32.0, "h": 16.0, "x": 10.0, "y": 20.0}]})J")));
  // The placement record counts from the caster: (10, 20) less (4, 4) gives "(6, 16)". The texture
  // is cut down to its file name.
  EXPECT_EQ(sorted(capture::qa_sprite(snap.sprites[0], {4, 4})),
            sorted(json(R"J({"tex": "ring.png", "rel_caster": "(6, 16)", "rot": 90.0, "w": 32.0, "h": 16.0, "z": 5,
                            "attached": "caster", "a": 0.5, "frame": 2})J")));
}

TEST_F(SkillPreviewScreen, MonsterSkillsWithoutAFolderSayWhatIsMissing) {
  // Set up before show(), as the message may be logged in the first frames.
  engine::LogCapture logs;
  show({"--mobskills=slam"});
  run_until_done(3);
  EXPECT_EQ(code, 1);
  EXPECT_NE(logs.joined().find("--shots"), std::string::npos) << logs.joined();
}

TEST_F(SkillPreviewScreen, ACaptureIntoAFolderThatCannotBeMadeEndsWithOne) {
  // A plain file stands where the parent folder would have to be, so blocked/x cannot be created
  // whatever rights the test runs with.
  ASSERT_TRUE(tmp.put("blocked", "a file"));
  engine::LogCapture logs;
  show({"--ids=fireball", "--shots=" + tmp.file("blocked/x")});
  run_until_done(3);
  EXPECT_EQ(code, 1);
  EXPECT_NE(logs.joined().find(tmp.file("blocked/x")), std::string::npos);
}

}  // namespace
}  // namespace client::dev::test
