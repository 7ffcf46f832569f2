/*
 * Pins the Portuguese captions and descriptions that CreateTexts gives for character options. A
 * caption comes from an option id plus a context such as "hair" or "eye"; where the context has no
 * entry of its own, the answer falls back to colours and then to single words. The option lists
 * are read from LPCCustomization, so a change to those lists shows up here too. Race and class
 * descriptions are looked up by name, with a fallback text supplied by the caller.
 */
#include "client/ui/creation/create_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/lpc/lpc_customization.h"
#include "engine/core/utf8.h"

namespace client::test {
namespace {

using T = CreateTexts;
using C = LPCCustomization;
using List = std::vector<std::string>;

TEST(CreateTexts, CaptionsDependOnTheContext) {
  struct Case {
    const char* id;
    const char* context;
    const char* caption;
  };
  // Ids without a caption of their own are translated word by word: "short_blue_mohawk" splits at
  // the underscores, gives "curto", "azul", "moicano", and the first letter is raised. A word not
  // in the tables stays as it is, hence "Barba basic" and "Xyz longo". "élan_short" shows that
  // raising the first letter must also work for a letter longer than one byte.
  const Case cases[] = {
      {"red", "", "Ruivo"},
      {"red", "eye", "Vermelho"},
      {"red", "mouthc", "Vermelha"},
      {"red", "hair", "Ruivo"},  // no hair style "red": the colours answer
      {"none", "hair", "Careca"},
      {"none", "eye", "Padrão da raça"},
      {"none", "", "Nenhum"},
      {"none", "beard", "Nenhum"},
      {"none", "nose", "Nenhum"},
      {"none", "mouthc", "Nenhum"},
      {"button", "nose", "Arrebitado"},
      {"button", "", "Botão"},
      {"straight", "nose", "Reto"},
      {"bangs", "hair", "Franja"},
      {"bangs", "", "Franja"},  // from the word table, upper-cased
      {"beard_basic", "beard", "Barba comum"},
      {"beard_basic", "", "Barba basic"},
      {"short_blue_mohawk", "", "Curto azul moicano"},
      {"messy_x_tails", "hair", "Bagunçado x maria-chiquinha"},
      {"xyz_long", "", "Xyz longo"},
      {"élan_short", "", "Élan curto"},
      {"", "", ""},
      {"", "hair", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.context);
    EXPECT_EQ(T::option(c.id, c.context), c.caption);
  }
}

// What the creation screens show for each option list, in list order.
TEST(CreateTexts, EveryOptionListReadsAsThePlayerSeesIt) {
  struct Case {
    const char* what;
    List ids;
    const char* context;
    List captions;
  };
  // The context decides the wording: mouth styles are asked with an empty context and mouth
  // colours with "mouthc", so that colours agree with "boca" in gender ("Vermelha", not
  // "Vermelho").
  const Case cases[] = {
      {"hair colour", C::HAIR_COLORS(), "",
       {"Loiro", "Preto", "Castanho", "Ruivo", "Cobre", "Grisalho", "Branco", "Platinado", "Castanho escuro",
        "Castanho claro", "Areia", "Cenoura", "Morango", "Azul", "Verde", "Rosa", "Roxo", "Laranja", "Marinho",
        "Violeta", "Rosado", "Cinza", "Corvo", "Dourado"}},
      {"beard", C::BEARD_STYLES(), "beard",
       {"Nenhum", "Barba comum", "Barba média", "Barba aparada", "Barba cheia", "Bigode", "Bigode alongado",
        "Bigode francês"}},
      {"nose", C::NOSE_STYLES(), "nose", {"Nenhum", "Grande", "Arrebitado", "Reto", "Envelhecido", "Largo"}},
      {"mouth style", C::MOUTH_STYLES(), "", {"Neutra", "Pequena", "Larga", "Sorriso", "Carrancuda", "Aberta", "Nenhum"}},
      {"mouth colour", C::MOUTH_COLORS(), "mouthc", {"Natural", "Rosada", "Vermelha", "Escura", "Roxa"}},
      {"eye colour", C::EYE_COLORS(), "eye",
       {"Padrão da raça", "Azul", "Castanho", "Cinza", "Verde", "Laranja", "Roxo", "Vermelho"}},
      {"expression", C::EXPRESSIONS(), "", {"Nenhum", "Neutra", "Feliz", "Triste", "Raiva"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    List got;
    for (const auto& id : c.ids) got.push_back(T::option(id, c.context));
    // Comparing whole lists makes a missing, extra or moved option fail, not just a wrong caption.
    EXPECT_EQ(got, c.captions);
  }
}

TEST(CreateTexts, EveryHairStyleHasItsOwnCaption) {
  ASSERT_EQ(T::HAIR().size(), 84u);
  // Runs from the style table to the captions, so a new hair style without a caption row fails
  // here, while a caption row without a style is noticed only through the count above.
  for (const auto& style : C::HAIR_STYLE_TABLE()) {
    SCOPED_TRACE(style.id);
    bool found = false;
    for (const auto& row : T::HAIR()) found = found || row.id == style.id;
    EXPECT_TRUE(found);
  }
  EXPECT_EQ(T::option("jewfro", "hair"), "Black power");
  EXPECT_EQ(T::option("xlong", "hair"), "Extra longo");
  EXPECT_EQ(T::COLORS().size(), 28u);
  EXPECT_EQ(T::WORDS().size(), 44u);
}

TEST(CreateTexts, DescriptionsByLowerCaseNameWithFallback) {
  // The two fallbacks differ on purpose: if neither spelling were found, the results would be "x"
  // and "y" and could not be equal.
  EXPECT_EQ(T::race_desc("Dark Elf", "x"), T::race_desc("dark elf", "y"));
  EXPECT_NE(T::race_desc("Dark Elf", "x"), "x");
  // Only letter case is levelled out; an underscore is not taken for a space, so this name gets
  // the fallback.
  EXPECT_EQ(T::race_desc("Dark_Elf", "própria"), "própria");
  EXPECT_EQ(T::race_desc("Undead", "própria"), "própria");
  EXPECT_EQ(T::class_desc("MAGE", ""), T::class_desc("mage", "z"));
  EXPECT_EQ(T::class_desc("Necromancer", "fallback"), "fallback");
  // Lengths the screens are laid out for, in code points.
  for (const auto& row : T::RACE_DESC()) {
    SCOPED_TRACE(row.id);
    // Counted in code points because accented letters take two bytes in UTF-8, which would make
    // byte lengths too large.
    const size_t n = engine::utf8_length(row.text);
    EXPECT_GE(n, 48u);
    EXPECT_LE(n, 69u);
  }
  for (const auto& row : T::CLASS_DESC()) {
    SCOPED_TRACE(row.id);
    const size_t n = engine::utf8_length(row.text);
    // The cleric's text is far longer than the 44 to 64 of the other classes, so it is held to its
    // exact length instead of widening the range for all.
    if (row.id == "cleric") {
      EXPECT_EQ(n, 112u);
    } else {
      EXPECT_GE(n, 44u);
      EXPECT_LE(n, 64u);
    }
  }
  // The loops above would pass on empty tables; the counts rule that out.
  EXPECT_EQ(T::RACE_DESC().size(), 5u);
  EXPECT_EQ(T::CLASS_DESC().size(), 8u);
}

}  // namespace
}  // namespace client::test
