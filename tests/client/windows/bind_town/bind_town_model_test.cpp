/*
 * Exercises the rules behind the return-point dialog without any window. open_for sets the target
 * town and reads the currently bound one from the character record, press starts a request, and
 * on_result takes the server's answer. The last two hand back effects (sound, send, notice, close)
 * for the caller to carry out, while the texts, colour and button state stay in the model. The
 * expected strings are the Portuguese ones the player sees.
 */
#include "client/windows/bind_town/bind_town_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "engine/core/dict_value.h"

namespace client {
namespace {

using engine::Dict;

TEST(BindTownModel, NamesTownsFromTheTableOrInTitleCase) {
  struct Case {
    const char* id;
    const char* given;
    const char* title;
  };
  // A given name wins, then the table, then the id in title case. That last step turns underscores
  // into spaces, keeps double spaces and lowers the letters inside a word: OLD_mill becomes Old
  // Mill. The accented É takes two bytes in UTF-8, so ÉPICA shows that casing must not split or
  // skip it.
  const std::vector<Case> cases = {
      {"capital", "", "Altar da Rurar-Idi (Capital) / Estátua Sagrada"},
      {"dark", "", "Altar da Última Vigília / Estátua Sagrada"},
      {"new_harbor", "", "Altar da New Harbor / Estátua Sagrada"},
      {"OLD_mill  town", "", "Altar da Old Mill  Town / Estátua Sagrada"},
      {"ÉPICA_vila", "", "Altar da Épica Vila / Estátua Sagrada"},
      {"swamp", "Brejo do Norte", "Altar da Brejo do Norte / Estátua Sagrada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    BindTownModel m;
    m.open_for(c.id, c.given, Dict::object());
    EXPECT_EQ(m.title(), c.title);
    // The target keeps the raw id, since that is what goes to the server; the changed spelling is
    // for display.
    EXPECT_EQ(m.target(), c.id);
    EXPECT_TRUE(m.status().empty());
    EXPECT_EQ(m.button_text(), "Sintonizar Ponto de Retorno");
    EXPECT_TRUE(m.button_enabled());
  }
}

TEST(BindTownModel, TheBoundTownComesFromEitherKey) {
  struct Case {
    const char* name;
    Dict record;
    const char* shown;
  };
  // homeTown is read first, and home_town counts when the first is absent or empty. If neither
  // gives a usable string, as with the number 7, the capital is shown.
  const std::vector<Case> cases = {
      {"no keys", Dict{{"name", "Ana"}}, "Rurar-Idi (Capital)"},
      {"no record", Dict::object(), "Rurar-Idi (Capital)"},
      {"homeTown", Dict{{"homeTown", "winter"}, {"home_town", "desert"}}, "Posto do Norte"},
      {"home_town only", Dict{{"home_town", "desert"}}, "Oásis de Cinza"},
      {"empty homeTown", Dict{{"homeTown", ""}, {"home_town", "summer"}}, "Pouso do Sol"},
      {"both empty", Dict{{"homeTown", ""}, {"home_town", ""}}, "Rurar-Idi (Capital)"},
      {"wrong type", Dict{{"homeTown", 7}}, "Rurar-Idi (Capital)"},
      {"unknown id", Dict{{"homeTown", "far_isle"}}, "Far Isle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BindTownModel m;
    m.open_for("autumn", "", c.record);
    EXPECT_EQ(m.bound_name(), c.shown);
  }
}

TEST(BindTownModel, PressAndResults) {
  struct Case {
    const char* name;
    bool connected;
    Dict result;  // null: no result
    const char* status;
    engine::Color colour;
    const char* button;
    bool enabled;
    const char* bound;
    std::vector<std::string> sounds;
    const char* notice;
  };
  // Success needs a real boolean true: the string "yes" is handled as a refusal. The town in the
  // answer beats the one asked for, so a request for swamp answered with desert binds desert;
  // without a town the target swamp is used.
  const std::vector<Case> cases = {
      {"waiting", true, Dict(), "Sintonizando alma com o altar sagrado...", Palette::GOLD,
       "Sintonizar Ponto de Retorno", false, "Rurar-Idi (Capital)", {"click"}, ""},
      {"success", true, Dict{{"success", true}, {"town", "swamp"}}, "Ponto de retorno sintonizado com sucesso!",
       Palette::SUCCESS_GREEN, "Ponto Sintonizado", false, "Palafitas do Brejo", {"click", "notify"},
       "Ponto de retorno salvo em Palafitas do Brejo!"},
      {"success naming another town", true, Dict{{"success", true}, {"town", "desert"}},
       "Ponto de retorno sintonizado com sucesso!", Palette::SUCCESS_GREEN, "Ponto Sintonizado", false,
       "Oásis de Cinza", {"click", "notify"}, "Ponto de retorno salvo em Oásis de Cinza!"},
      {"success without town binds the target", true, Dict{{"success", true}},
       "Ponto de retorno sintonizado com sucesso!", Palette::SUCCESS_GREEN, "Ponto Sintonizado", false,
       "Palafitas do Brejo", {"click", "notify"}, "Ponto de retorno salvo em Palafitas do Brejo!"},
      {"refusal with message", true, Dict{{"success", false}, {"message", "Longe demais."}}, "Longe demais.",
       Palette::NEGATIVE, "Sintonizar Ponto de Retorno", true, "Rurar-Idi (Capital)", {"click", "error"}, ""},
      {"refusal without message", true, Dict{{"success", "yes"}}, "Falha ao sintonizar ponto de retorno.",
       Palette::NEGATIVE, "Sintonizar Ponto de Retorno", true, "Rurar-Idi (Capital)", {"click", "error"}, ""},
      {"offline", false, Dict(), "Sem conexão com o servidor. O pedido não foi enviado.", Palette::NEGATIVE,
       "Sintonizar Ponto de Retorno", true, "Rurar-Idi (Capital)", {"error"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BindTownModel m;
    m.open_for("swamp", "", Dict::object());
    std::vector<std::string> sounds;
    // The press comes before the answer, so the sounds list holds both in order: click then
    // notify, or click then error. Offline there is a lone error and no click.
    BindTownEffects pressed = m.press(c.connected);
    sounds.push_back(pressed.sound);
    EXPECT_EQ(pressed.send, c.connected);
    // town is compared when something is to be sent; otherwise both sides become the empty string.
    EXPECT_EQ(pressed.send ? pressed.town : "", c.connected ? "swamp" : "");
    // A press saves nothing yet. Binding and the notice wait for the server's answer.
    EXPECT_FALSE(pressed.emit_bound);
    EXPECT_TRUE(pressed.notice.empty());
    BindTownEffects answered;
    // A null Dict stands for an answer that has not come, which leaves answered at its defaults
    // and the button disabled.
    if (!c.result.is_null()) {
      answered = m.on_result(c.result);
      sounds.push_back(answered.sound);
    }
    EXPECT_EQ(m.status(), c.status);
    EXPECT_EQ(m.status_color(), c.colour);
    EXPECT_EQ(m.button_text(), c.button);
    EXPECT_EQ(m.button_enabled(), c.enabled);
    EXPECT_EQ(m.bound_name(), c.bound);
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(answered.notice, c.notice);
    // A notice goes with success, so it serves as the expected value for the bind signal and the
    // delayed close too.
    EXPECT_EQ(answered.emit_bound, std::string(c.notice) != "");
    EXPECT_EQ(answered.close_later, std::string(c.notice) != "");
  }
}

TEST(BindTownModel, ServerTownNamesAreEscapedInTheNotice) {
  BindTownModel m;
  m.open_for("capital", "", Dict::object());
  // The notice is shown as markup, so brackets in a town name are escaped there, while fx.town
  // keeps the raw id for the record. No press is needed before the result.
  const BindTownEffects fx = m.on_result(Dict{{"success", true}, {"town", "[b]x"}});
  EXPECT_EQ(fx.town, "[b]x");
  EXPECT_EQ(fx.notice, "Ponto de retorno salvo em [lb]b[rb]x!");
}

// Both spellings are written so that a reader of either key sees the new town, even if the record
// had just one of them. An empty record means no character is loaded and has to stay empty.
TEST(BindTownModel, WritesBothKeysOnlyIntoACharacterRecord) {
  Dict record{{"name", "Ana"}, {"homeTown", "capital"}};
  BindTownModel::write_home(record, "winter");
  EXPECT_EQ(record["homeTown"], "winter");
  EXPECT_EQ(record["home_town"], "winter");
  Dict none = Dict::object();
  BindTownModel::write_home(none, "winter");
  EXPECT_TRUE(none.empty());
}

TEST(BindTownModel, OpeningAgainEnablesTheButtonAfterAWaitWithoutAnswer) {
  BindTownModel m;
  m.open_for("autumn", "", Dict::object());
  // This press gets no answer, so the button would stay disabled if opening again did not reset
  // the waiting state.
  m.press(true);
  ASSERT_FALSE(m.button_enabled());
  m.open_for("autumn", "", Dict::object());
  EXPECT_TRUE(m.button_enabled());
  EXPECT_TRUE(m.status().empty());
}

}  // namespace
}  // namespace client
