/*
 * Checks the VfxDb lookups for skill effects against small JSON files. Each test gets a fresh
 * temporary directory mounted as the file system, writes the data files it wants there, and then
 * calls the static lookups. Those files have to be written before the first lookup, because a
 * table once loaded stays cached until reload(). Log messages are captured alongside, so a test
 * can also check how often a bad or missing file was reported.
 */
#include "client/vfx/vfx_db.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

using engine::Dict;

// The entries are built to collide. blank_bolt has an override with an empty template and an id
// that also matches a rule, one pattern does not compile, and "bolt" names a template, an id rule
// and a status rule at once. Changing one entry can therefore shift several expected rows below.
const char* FIXTURE = R"({
  "elements": {"none": {"c1": "#101010"}, "fire": {"c1": "#ff0000", "c2": "#ffff00", "c3": "#220000", "p": "ember"}},
  "templates": {"generic": {"layers": []}, "bolt": {"layers": [{"type": "glow"}]}, "buffy": {"layers": []},
                "nova": {"layers": []}, "routed": {"layers": []}, "ice_route": {"layers": []}},
  "skills": {"blank_bolt": {"template": "", "element": "fire", "vars": {"x": 1, "arrow": "kept"}},
             "lava_skill": {"template": "routed", "element": "lava"}},
  "id_rules": [
    {"re": "^buff_", "template": "buffy", "when": {"category": ["buff"]}},
    {"re": "bolt", "template": "bolt", "vars": {"y": 2}, "when": {}},
    {"re": "([broken", "template": "bolt"},
    {"re": "^nova", "template": "nova"}
  ],
  "routes": [
    {"element": "none", "category": "magic", "template": "routed", "vars": {"arrow": "fire"}},
    {"target": "AREA", "template": "ice_route"}
  ],
  "element_proj": {"none": "none_orb"},
  "element_impact": {"fire": {"sprite": "fire_hit", "scale": 2, "add": false}},
  "element_zone": {"fire": {"sprite": "lava_zone"}},
  "targeting": {"ground_aoe": ["rain"], "self_aoe": ["whirl"], "radii": {"rain": 140}},
  "status_rules": [{"re": "poison", "status": "st_poison"}, {"re": "bolt", "status": "st_only_dot", "when": ["doT"]}],
  "status_by_element": {"fire": "st_burn"},
  "status_defaults": {"debuff": "st_generic"},
  "errors": [{"re": "cool", "text": "$reason!", "color": "#00ff00"}]
})";

class VfxDbTest : public ::testing::Test {
 protected:
  engine::SceneTree tree;
  // gtest builds a new fixture object for each test, so the message counts start from zero every
  // time.
  engine::LogCapture logs;
  engine::test::ScopedTempDir tmp;
  // A fatal failure here keeps gtest from running the test body, so no test runs without its
  // mount.
  void SetUp() override { ASSERT_TRUE(engine::vfs::init(tmp.path())); }
  void TearDown() override { engine::vfs::deinit(); }
  // The assertion returns from this helper only. A failed write is reported, but the calling test
  // carries on.
  void put(const char* path, const char* text) { ASSERT_TRUE(tmp.put(path, text)); }
  // Starts from an explicit object, so an empty list still gives an object and not null. If a key
  // is given twice, the later value replaces the earlier one.
  static Dict meta(std::initializer_list<std::pair<const char*, Dict>> kv) {
    Dict d = Dict::object();
    for (auto& [k, v] : kv) d[k] = v;
    return d;
  }
};

TEST_F(VfxDbTest, ResolveTable) {
  put(VfxDb::DATA_PATH, FIXTURE);
  // vars_subset lists only the variables a row cares about. Further variables in the result do not
  // fail the row, and an empty object checks just name and element.
  struct Row {
    const char* what;
    Dict meta;
    const char* name;
    const char* element;
    Dict vars_subset;
  };
  // The blank_bolt rows trace the order: the override has no template, so the "bolt" rule supplies
  // it with y = 2, while the override's element fire is kept. Its own variables are dropped, which
  // is why the last row expects arrow "wood" and not "kept". For buff_magic the "^buff_" pattern
  // matches but its category does not, so the search goes on to the routes and ends at "routed".
  const Row rows[] = {
      {"override with empty template falls to the rules; rule vars replace, element stays",
       meta({{"id", "blank_bolt"}, {"category", "magic"}}), "bolt", "fire", Dict{{"y", 2}}},
      {"when category skips a magic skill", meta({{"id", "buff_magic"}, {"category", "magic"}}), "routed", "none",
       Dict{{"arrow", "fire"}}},
      {"when category applies to its category", meta({{"id", "buff_x"}, {"category", "buff"}}), "buffy", "none",
       Dict::object()},
      {"empty when applies to every category; lower-case pattern, capitals id",
       meta({{"id", "FROSTBOLT"}, {"category", "heal"}}), "bolt", "none", Dict{{"y", 2}}},
      {"unknown element routes as none", meta({{"id", "x"}, {"category", "magic"}, {"element", "lava"}}), "routed",
       "none", Dict{{"arrow", "fire"}, {"proj", "none_orb"}}},
      {"override element is not validated", meta({{"id", "lava_skill"}}), "routed", "lava", Dict::object()},
      {"nova in ground mode without nova_ground falls back",
       meta({{"id", "nova_1"}, {"targetMode", "ground"}}), "generic", "none", Dict::object()},
      {"nova single stays", meta({{"id", "nova_1"}}), "nova", "none", Dict::object()},
      {"route target compared lowercased", meta({{"id", "q"}, {"target", "area"}}), "ice_route", "none",
       Dict::object()},
      {"nothing matches: fallback", meta({{"id", "q"}, {"category", "summon"}}), "generic", "none", Dict::object()},
      {"fills from element tables", meta({{"id", "blank_bolt"}}), "bolt", "fire",
       Dict{{"impact", "fire_hit"}, {"iscale", 2.0}, {"iadd", false}, {"itint", "c1"}, {"zsprite", "lava_zone"},
            {"zscale", 1.0}, {"arrow", "wood"}, {"proj", "none_orb"}, {"ptint", ""}, {"status", ""}}},
  };
  for (const Row& r : rows) {
    // Puts the row's description into each failure message, since all rows share the same
    // assertion lines.
    SCOPED_TRACE(r.what);
    const VfxDb::Resolved res = VfxDb::resolve(r.meta);
    EXPECT_EQ(res.name, r.name);
    EXPECT_EQ(res.element, r.element);
    // Has to be fatal, because the next line dereferences the pointer.
    ASSERT_NE(res.tmpl, nullptr);
    EXPECT_TRUE(res.tmpl->contains("layers"));
    for (auto it = r.vars_subset.begin(); it != r.vars_subset.end(); ++it) {
      SCOPED_TRACE(it.key());
      EXPECT_EQ(res.vars[it.key()], it.value());
    }
  }
  // Several rows get past the "bolt" rule and reach the broken pattern, yet it is reported once
  // for the whole table and the rules after it still work, as the nova rows show.
  EXPECT_EQ(logs.count("does not compile"), 1u);
}

TEST_F(VfxDbTest, TargetingRadiusAndStatus) {
  put(VfxDb::DATA_PATH, FIXTURE);
  struct Row {
    Dict meta;
    const char* mode;
  };
  // An explicit targetMode decides first, with "target" read as "single". Without one, the id
  // lists and then the target word are tried, in any letter case, and "single" remains when
  // nothing fits.
  const Row rows[] = {
      {meta({{"targetMode", "target"}}), "single"}, {meta({{"targetMode", "cone"}}), "cone"},
      {meta({{"id", "rain"}}), "ground"},            {meta({{"id", "whirl"}}), "self"},
      {meta({{"target", "Area"}}), "ground"},        {meta({{"id", "x"}}), "single"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.meta.dump());
    EXPECT_EQ(VfxDb::targeting_mode(r.meta), r.mode);
  }
  // A radius of 0 counts as not given, so the default of 100 applies. For "rain" the table
  // supplies 140, and a positive areaRadius of 55 in the metadata beats the table.
  EXPECT_DOUBLE_EQ(VfxDb::area_radius(meta({{"id", "x"}, {"areaRadius", 0}})), 100.0);
  EXPECT_DOUBLE_EQ(VfxDb::area_radius(meta({{"id", "rain"}})), 140.0);
  EXPECT_DOUBLE_EQ(VfxDb::area_radius(meta({{"id", "rain"}, {"areaRadius", 55}})), 55.0);
  EXPECT_EQ(VfxDb::status_for(meta({{"id", "poison_dart"}})), "st_poison");
  // The pattern "bolt" matches here, but its rule is limited to category doT. The next line
  // changes just the category and gets the status.
  EXPECT_EQ(VfxDb::status_for(meta({{"id", "firebolt"}, {"category", "magic"}})), "");
  EXPECT_EQ(VfxDb::status_for(meta({{"id", "firebolt"}, {"category", "doT"}})), "st_only_dot");
  // The element table is used when no rule matches, and the category default serves the skill that
  // has no element either.
  EXPECT_EQ(VfxDb::status_for(meta({{"id", "x"}, {"category", "buff"}, {"element", "fire"}})), "st_burn");
  EXPECT_EQ(VfxDb::status_for(meta({{"id", "x"}, {"category", "debuff"}})), "st_generic");
}

TEST_F(VfxDbTest, ColoursAndErrors) {
  put(VfxDb::DATA_PATH, FIXTURE);
  const auto fire = VfxDb::element_colors("fire");
  EXPECT_EQ(fire.c1, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(fire.p, "ember");
  const auto lava = VfxDb::element_colors("lava");  // the "none" entry, then defaults
  EXPECT_EQ(lava.c1.to_html(false), "101010");
  EXPECT_EQ(lava.c2.to_html(false), "ffffff");
  EXPECT_EQ(lava.c3.to_html(false), "7d8494");
  EXPECT_EQ(lava.p, "spark");
  // The pattern "cool" finds "Cooldown" despite the capital, and $reason is replaced by the whole
  // message, not just by the matched part.
  const auto cool = VfxDb::error_text("Cooldown");
  EXPECT_EQ(cool.text, "Cooldown!");
  EXPECT_EQ(cool.color.to_html(false), "00ff00");
  const auto other = VfxDb::error_text("Sem alvo");
  EXPECT_EQ(other.text, "Sem alvo");
  // This is the colour when no entry matches. It is close to, but not the same as, the #ff5a5a
  // given to an entry that has no colour: 0x5a / 255 is about 0.353, not 0.35.
  EXPECT_EQ(other.color, engine::Color(1.0f, 0.35f, 0.35f));
}

TEST_F(VfxDbTest, ErrorDefaultsWithoutEntries) {
  // An entry with no keys still counts as a match, so each of its missing fields must have its own
  // default.
  put(VfxDb::DATA_PATH, R"({"errors": [{}]})");
  const auto e = VfxDb::error_text("Cooldown");  // ".*" matches, "$reason", #ff5a5a
  EXPECT_EQ(e.text, "Cooldown");
  EXPECT_EQ(e.color.to_html(false), "ff5a5a");
}

TEST_F(VfxDbTest, MissingMainFileWarnsOnceAndIgnoresExtra) {
  put(VfxDb::DATA_EXTRA_PATH, R"({"skills": {"a": {"template": "t"}}, "templates": {"t": {"layers": []}}})");
  EXPECT_EQ(VfxDb::resolve(meta({{"id", "a"}})).name, "generic");
  // A second lookup after the failed load, there to prove that the failure is cached too and not
  // reported again.
  VfxDb::resolve(meta({{"id", "b"}}));
  EXPECT_EQ(logs.count("SkillVfx: data/vfx/skill_vfx.json ausente ou inválido"), 1u);
  EXPECT_FALSE(VfxDb::data().contains("skills") && VfxDb::data()["skills"].contains("a"));
  // Even with no data at all, resolve() returns a usable template with an empty layer list, so
  // callers need no null check for this case.
  EXPECT_EQ(VfxDb::resolve(meta({{"id", "a"}})).tmpl->dump(), R"({"layers":[]})");
  // Reloading drops the cached result, and the following data() call reads again and warns again.
  // The count of 2 includes the first warning, as the capture is never cleared.
  VfxDb::reload();
  VfxDb::data();
  EXPECT_EQ(logs.count("ausente ou inválido"), 2u);
}

TEST_F(VfxDbTest, ExtraFileMergesOnlySkillsAndTemplatesMainWins) {
  put(VfxDb::DATA_PATH, R"({"templates": {"t": {"layers": [1]}}, "skills": {"a": {"template": "t"}}})");
  put(VfxDb::DATA_EXTRA_PATH,
      R"({"templates": {"t": {"layers": []}, "u": {"layers": []}}, "skills": {"b": {"template": "u"}}, "fallback": "u"})");
  EXPECT_EQ(VfxDb::resolve(meta({{"id", "b"}})).name, "u");
  // One layer is the main file's version of "t". The extra file's version has none, so a size of 0
  // would mean the extra file had won.
  EXPECT_EQ(VfxDb::data()["templates"]["t"]["layers"].size(), 1u);
  EXPECT_FALSE(VfxDb::data().contains("fallback"));
  // Valid JSON, but an array where an object is needed. After the reload it is treated like a
  // missing file, and the extra file's skills go with it.
  put(VfxDb::DATA_PATH, "[1, 2]");
  EXPECT_EQ(VfxDb::resolve(meta({{"id", "b"}})).name, "u");  // cached until reload
  VfxDb::reload();
  EXPECT_EQ(VfxDb::resolve(meta({{"id", "b"}})).name, "generic");
  EXPECT_EQ(logs.count("ausente ou inválido"), 1u);
}

TEST_F(VfxDbTest, SpriteTable) {
  // The "_" key stands in the table when no sprite file could be read. The next test shows that it
  // is absent once a file loads.
  EXPECT_TRUE(VfxDb::sprites().contains("_"));
  EXPECT_EQ(logs.count("sprites.json"), 1u);
}

TEST_F(VfxDbTest, SpriteTableMergesExtra) {
  put(VfxDb::SPRITES_PATH, R"({"a": {"frames": 4}})");
  put(VfxDb::SPRITES_EXTRA_PATH, R"({"a": {"frames": 9}, "b": {}})");
  // On a shared key the main file's 4 beats the extra file's 9, while keys found only in the extra
  // file are added.
  EXPECT_EQ(VfxDb::sprites()["a"]["frames"], 4);
  EXPECT_TRUE(VfxDb::sprites().contains("b"));
  EXPECT_FALSE(VfxDb::sprites().contains("_"));
}

TEST_F(VfxDbTest, FallbackMetaLevellingFileWins) {
  put(VfxDb::FALLBACK_PATH, R"({"skills": [{"id": 7, "name": "Old", "category": "magic"}, {"id": "x1", "name": "X"}]})");
  put(VfxDb::FALLBACK_LEVELLING_PATH,
      R"([{"Id": 7, "Name": "Novo", "cat": "DoT", "element": "Fire", "cls": "Mage", "target": "Area",
           "DamageType": "magic", "AreaRadius": 80},
          {"Id": 8, "Name": "M", "cat": "Magic", "element": "ice", "cls": "x", "target": "t", "DamageType": "",
           "AreaRadius": 0, "Role": "dps"}])");
  // Held as a separate value on purpose: it is changed further down to show that the stored table
  // does not change with it.
  Dict seven = VfxDb::fallback_meta("7");
  EXPECT_EQ(seven["name"], "Novo");
  // Only the first letter is lowered, so "DoT" becomes "doT", the spelling the status rules
  // compare against. Lowering the whole word would break that match.
  EXPECT_EQ(seven["category"], "doT");
  EXPECT_EQ(seven["element"], "fire");
  EXPECT_EQ(seven["class"], "mage");
  EXPECT_EQ(seven["target"], "area");
  EXPECT_EQ(seven["areaRadius"], 80.0);
  EXPECT_EQ(VfxDb::fallback_meta("8")["category"], "magic");
  EXPECT_EQ(VfxDb::fallback_meta("8")["role"], "dps");
  // This id is in the older file alone. The levelling file replaces entries with the same id and
  // leaves the others in place.
  EXPECT_EQ(VfxDb::fallback_meta("x1")["name"], "X");
  seven["name"] = "changed";
  EXPECT_EQ(VfxDb::fallback_meta("7")["name"], "Novo");
  EXPECT_TRUE(VfxDb::fallback_meta("nope").empty());
  const Dict cov = VfxDb::coverage({"7", "nope"});
  EXPECT_EQ(cov["7"], "generic");
}

TEST_F(VfxDbTest, ShippedFileAimsTheStandInMeteorAtTheGround) {
  // SetUp has already mounted the temporary directory. That mount is dropped first so that the
  // lookups below read the project's own data.
  engine::vfs::deinit();
  ASSERT_TRUE(engine::vfs::init(""));
  const Dict meteor = meta({{"id", "meteor_ultimate"}, {"category", "magic"}, {"element", "fire"}});
  EXPECT_EQ(VfxDb::targeting_mode(meteor), "ground");
  EXPECT_EQ(VfxDb::resolve(meteor).name, "meteor_area");
  for (const char* key : {"cast", "melee", "shoot_or_cast"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(VfxDb::data()["anims"].contains(key));
  }
  EXPECT_TRUE(VfxDb::data()["templates"].contains("generic"));
  EXPECT_FALSE(logs.contains("ausente"));
}

}  // namespace
}  // namespace client::test
