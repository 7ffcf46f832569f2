/*
 * Checks how the staff panel turns form fields into command lines, guards risky actions with a
 * second press and formats answers. line and command are static and depend only on their
 * arguments, whereas press, label and expire share the armed state of one model. Time is passed in
 * as seconds, so the tests need no clock and no waiting.
 */
#include "client/windows/staff/staff_panel_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace client {
namespace {

using M = StaffPanelModel;

TEST(StaffPanelModel, LinesBuiltFromTheFields) {
  struct Case {
    const char* what;
    const char* key;
    M::Fields fields;
    std::vector<std::string> listed;
    std::optional<std::string> want;
  } cases[] = {
      {"mute without a reason leaves no trailing space", "mute", {.target = "x"}, {}, "/mute x 10"},
      {"mute with a reason", "mute", {.target = " bia ", .mute_minutes = 30, .mute_reason = " spam  "}, {},
       "/mute bia 30 spam"},
      {"mute minutes kept in range", "mute", {.target = "x", .mute_minutes = 5000}, {}, "/mute x 1440"},
      {"tp", "tp", {.target = "bia"}, {}, "/tp bia"},
      {"bring", "bring", {.target = "bia"}, {}, "/summon bia"},
      {"kick", "kick", {.target = "bia", .mute_reason = "abuso"}, {}, "/kick bia abuso"},
      {"the second priority", "announce", {.priority = 2, .text = "texto"}, {}, "/announce 2 texto"},
      {"maintenance", "maint", {.maint_reason = "patch"}, {}, "/maintenance 15 patch"},
      {"a blank target", "tp", {.target = "   "}, {}, std::nullopt},
      {"a target holding a blank", "kick", {.target = "nome 1440"}, {}, std::nullopt},
      {"no target needed", "announce", {.target = "a b", .text = "oi"}, {}, "/announce 1 oi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(M::line(*M::action(c.key), c.fields, c.listed), c.want);
  }
  // The first name is the fallback for when the server lists none of them.
  const M::Action a{"x", {"/um", "/dois"}, "X", M::Style::Primary, false, {}};
  EXPECT_EQ(M::command(a, {"/dois"}), "/dois") << "a name the server lists wins";
  EXPECT_EQ(M::command(a, {"/tres"}), "/um");
}

TEST(StaffPanelModel, ConfirmingWithinThreeSeconds) {
  M m;
  const M::Fields f{.target = "bia"};
  // The first press only arms the action and shows the line. The second, 2.5 s later, sends it and
  // disarms, so the label is back at once.
  auto p = m.press("kick", f, {}, 10.0);
  EXPECT_EQ(p.preview, "Comando: /kick bia");
  EXPECT_FALSE(p.send);
  EXPECT_EQ(m.label("kick"), "Confirmar?");
  p = m.press("kick", f, {}, 12.5);
  EXPECT_EQ(p.send, "/kick bia");
  EXPECT_EQ(m.label("kick"), "Kick");
  // Once, then left: the label comes back after 3 s and the next press asks again.
  m.press("kick", f, {}, 20.0);
  // Armed at 20.0: after 2.9 s it still holds, and at exactly 3 s it lapses. expire returns the
  // keys whose labels have to be reset.
  EXPECT_TRUE(m.expire(22.9).empty());
  EXPECT_EQ(m.expire(23.0), (std::vector<std::string>{"kick"}));
  EXPECT_EQ(m.label("kick"), "Kick");
  EXPECT_FALSE(m.press("kick", f, {}, 23.1).send);
  // Armed at 23.1 and pressed 3.1 s later with no expire in between, so press has to check the
  // time itself.
  EXPECT_FALSE(m.press("kick", f, {}, 26.2).send) << "a press past the wait asks again";
  // Actions without confirmation go at once; a blank target never asks.
  EXPECT_EQ(m.press("tp", f, {}, 30).send, "/tp bia");
  p = m.press("kick", {}, {}, 31);
  EXPECT_EQ(p.preview, "Informe o alvo (digite ou toque num jogador online).");
  EXPECT_FALSE(m.armed("kick"));
}

TEST(StaffPanelModel, ResultLineAndSizes) {
  // Only the first line of an answer is shown.
  EXPECT_EQ(M::result_line(true, "Online (2): bia, caio\nmais"), "OK: Online (2): bia, caio");
  EXPECT_EQ(M::result_line(false, "sem permissão"), "Erro: sem permissão");
  EXPECT_EQ(M::result_line(true, ""), "OK: ");
  struct Case {
    engine::Vector2 screen, want;
  } cases[] = {{{1280, 720}, {560, 590.4f}}, {{960, 540}, {480, 442.8f}}, {{640, 360}, {400, 340}},
               {{1920, 1080}, {560, 620}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.x);
    const engine::Vector2 got = M::open_size(c.screen);
    EXPECT_FLOAT_EQ(got.x, c.want.x);
    EXPECT_FLOAT_EQ(got.y, c.want.y);
  }
}

}  // namespace
}  // namespace client
