/*
 * Checks the effect row's rules without any nodes: how many chips fit, what a countdown tooltip
 * says and how server records are read. The cases are tables of plain numbers and JSON texts
 * passed to EffectRowModel's static functions. The fault test also captures the log, because bad
 * input is skipped with a warning given once per kind.
 */
#include "client/hud/bars/effect_row_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// Chips stand 3 px apart: five of 28 px take 5 * 28 + 4 * 3 = 152. When not all effects fit, the
// last place goes to the overflow chip, so eight in 152 px give 4 shown and "+4". A width of 0
// means no limit but the cap of twelve, and there the overflow chip comes on top of the twelve.
// Under a limit, a row narrower than two chips and a gap (59 px, or 47 for chips of 22) is hidden,
// even for a single effect.
TEST(EffectRowModel, LayoutTable) {
  struct Case {
    const char* what;
    int count, chip, max_width;
    int shown, overflow;
    bool visible;
  };
  const std::vector<Case> cases = {
      {"thirteen, no limit", 13, 28, 0, 12, 1, true},
      {"twelve fit without a chip", 12, 28, 0, 12, 0, true},
      {"eight in 152 px", 8, 28, 152, 4, 4, true},
      {"five in exactly five chips", 5, 28, 152, 5, 0, true},
      {"below two chips and a gap", 5, 28, 58, 1, 4, false},
      {"exactly two chips and a gap", 5, 28, 59, 1, 4, true},
      {"chip 22 in 47 px", 5, 22, 47, 1, 4, true},
      {"one effect in a narrow row", 1, 28, 30, 1, 0, false},
      {"empty", 0, 28, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    const EffectRowLayout l = EffectRowModel::layout(c.count, c.chip, c.max_width);
    EXPECT_EQ(l.shown, c.shown) << c.what;
    EXPECT_EQ(l.overflow, c.overflow) << c.what;
    EXPECT_EQ(l.visible, c.visible) << c.what;
  }
  EXPECT_EQ(EffectRowModel::overflow_text(4), "+4");
}

TEST(EffectRowModel, CountdownTooltipTable) {
  EffectRecord e;
  e.name = "Fúria";
  e.remaining_ms = 4200;
  struct Case {
    int64_t elapsed;
    const char* tooltip;  // null: hidden
  };
  // Seconds are rounded up: 4200 - 500 = 3700 ms reads 4s, and the last millisecond still reads
  // 1s. At exactly 0 left there is no tooltip, which hides the chip.
  const std::vector<Case> cases = {
      {0, "Fúria (5s)"}, {500, "Fúria (4s)"}, {1200, "Fúria (3s)"}, {4199, "Fúria (1s)"}, {4200, nullptr}, {9000, nullptr}};
  for (const auto& c : cases) {
    const auto t = EffectRowModel::countdown_tooltip(e, c.elapsed);
    if (c.tooltip) {
      ASSERT_TRUE(t.has_value()) << c.elapsed;
      EXPECT_EQ(*t, c.tooltip) << c.elapsed;
    } else {
      EXPECT_FALSE(t.has_value()) << c.elapsed;
    }
  }
  // With no remaining time set the effect is untimed, so it keeps its bare name however long it
  // has stood.
  EffectRecord steady;
  steady.name = "Aura";
  EXPECT_EQ(EffectRowModel::countdown_tooltip(steady, 100000).value_or(""), "Aura");
}

TEST(EffectRowModel, RecordsFromTheServer) {
  const auto d = engine::parse_json(R"([
      {"name": "veneno", "kind": "debuff", "stacks": 3, "remainingMs": 1500},
      "junk", 7, null,
      {"name": "Escudo", "icon": "skill:holy_shield"},
      {}
  ])");
  ASSERT_TRUE(d);
  const auto list = EffectRowModel::parse(*d);
  // Only objects become records. The empty one counts too, with "?" as its letter and one stack.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0].debuff);
  EXPECT_EQ(list[0].letter(), "V");
  EXPECT_EQ(list[0].stacks, 3);
  EXPECT_EQ(list[1].skill_id(), "holy_shield");
  EXPECT_FALSE(list[1].debuff);
  EXPECT_EQ(list[2].letter(), "?");
  EXPECT_EQ(list[2].stacks, 1);
  // The index is the first hidden effect; names are joined by line breaks, so the nameless last
  // record leaves an empty line.
  EXPECT_EQ(EffectRowModel::overflow_tooltip(list, 1), "Escudo\n");
  EXPECT_TRUE(EffectRowModel::parse(engine::Dict::object()).empty());
  EffectRecord accented;
  // "é" is two bytes in UTF-8, so the letter must be taken and raised as a whole character, not as
  // a byte.
  accented.name = "éter";
  EXPECT_EQ(accented.letter(), "É");
}

}  // namespace
}  // namespace client

namespace client {
namespace {

// Faulty effect lists from the server are skipped, entry by entry, and
// told once per kind of fault however many messages carry them.
TEST(EffectRowModelFaults, BadEntriesSkippedWithOneWarningPerKind) {
  // The once-only keys outlive a test. Without this reset, bad entries parsed by an earlier test
  // could have used up the warnings counted here.
  engine::reset_warn_once_keys();
  engine::LogCapture logs;
  const engine::Dict mixed = engine::parse_json(R"([7,{"name":"Fúria","kind":"buff"},"x",null,[]])").value();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto parsed = EffectRowModel::parse(mixed);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].name, "Fúria");
    EXPECT_TRUE(EffectRowModel::parse(engine::Dict("lista")).empty());
    EXPECT_TRUE(EffectRowModel::parse(engine::Dict()).empty()) << "no list at all is no fault";
  }
  // Four bad entries in each of three rounds make twelve faults, but one warning.
  EXPECT_EQ(logs.count("Efeito ignorado"), 1u);
  EXPECT_EQ(logs.count("Lista de efeitos ignorada"), 1u);
  engine::reset_warn_once_keys();
}

}  // namespace
}  // namespace client
