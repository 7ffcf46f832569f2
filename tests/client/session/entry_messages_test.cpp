// Entry texts: the reason filter, the registration check, the remembered
// user file.
#include "client/session/entry_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/io/config_file.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"

namespace client::test {
namespace {

namespace em = entry_messages;

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// friendly trims outer white space, then passes the reason through unless it is blank, longer than
// 140 characters or contains a hint of an internal fault in any letter case; those become GENERIC.
// Length counts characters: 140 times "é" is 280 bytes and still passes.
TEST(Friendly, Table) {
  struct Case {
    std::string reason;
    std::string want;
  };
  const std::string g = em::GENERIC;
  const Case cases[] = {
      {"", g},
      {" \t\n ", g},
      {"  Senha incorreta.  ", "Senha incorreta."},
      {"Erro: usuário já existe", "Erro: usuário já existe"},  // "erro" alone is no hint
      {"StackOverflow no servidor", g},                          // a hint inside a longer word
      {"NullReference", g},
      {"Falhou at line 3", g},
      {"Falhou at", "Falhou at"},  // " at " needs a blank on each side
      {"ERRO AO salvar", g},
      {repeat("a", 138) + "ç.", repeat("a", 138) + "ç."},                // 140 characters, 141 bytes
      {"  " + repeat("b", 140) + "  ", repeat("b", 140)},                 // outer blanks don't count
      {repeat("b", 141), g},
      {repeat("é", 140), repeat("é", 140)},
      {repeat("é", 141), g},
  };
  for (const auto& c : cases) EXPECT_EQ(em::friendly(c.reason), c.want) << '"' << c.reason << '"';
}

TEST(Friendly, EveryInternalFaultHintInMixedCase) {
  for (const char* hint : em::RAW_HINTS) {
    std::string mixed = hint;
    // Raises every second character from the first, so "abcd" would become "AbCd"; a comparison
    // that respects case would miss it.
    for (size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(std::toupper(mixed[i]));
    // The hint is glued between two words with no blanks added, so it has to be found as a
    // substring and not as a whole word.
    EXPECT_EQ(em::friendly("Falha" + mixed + "aqui"), em::GENERIC) << hint;
  }
  // Fixes the size of the list, as the loop above would also pass over a shortened one. Adding a
  // hint means changing this number.
  EXPECT_EQ(em::RAW_HINTS.size(), 12u);
}

// The rules run in the order user, e-mail, password length, password equal to user, confirmation,
// and the first one broken supplies the message. An empty result means the form is accepted.
TEST(ValidateRegister, RuleOrderAndMessages) {
  struct Case {
    std::string user, email, pass, confirm;
    std::string want;
  };
  // Ten characters and unlike any user name in the table, so rows that use it can only fail on
  // another field or on the confirmation.
  const std::string ok_pass = "segredo123";
  const std::string bad_user = "Usuário inválido: use 3 a 20 letras, números ou _.";
  const std::string bad_mail = "E-mail inválido.";
  // Several rows break two rules to fix the order: 129 times "x" with an empty confirmation
  // reports the length, not the mismatch. "hEROI_123" has nine characters, so it gets past the
  // length rule and is refused for matching the user name regardless of case.
  const Case cases[] = {
      {"", "", "", "", "Digite um nome de usuário."},
      {"ab", "", "", "", bad_user},
      {repeat("a", 21), "", "", "", bad_user},
      {"jo ao", "", "", "", bad_user},
      {"joão", "", "", "", bad_user},
      {"jo-ao", "", "", "", bad_user},
      {"abc", "", "", "", "Digite seu e-mail."},
      {repeat("a", 20), "a@b.co", ok_pass, ok_pass, ""},
      {"Heroi_1", "a@b.c", ok_pass, ok_pass, bad_mail},             // one character after the last dot
      {"Heroi_1", "a@b@c.com", ok_pass, ok_pass, bad_mail},         // two "@"
      {"Heroi_1", "@b.com", ok_pass, ok_pass, bad_mail},            // nothing before "@"
      {"Heroi_1", "a@.com", ok_pass, ok_pass, bad_mail},            // nothing between "@" and the dot
      {"Heroi_1", "a b@c.com", ok_pass, ok_pass, bad_mail},         // white space
      {"Heroi_1", "a@b.com.x", ok_pass, ok_pass, ""},               // some dot has two after it
      {"Heroi_1", "a@mail.sub.example.br", ok_pass, ok_pass, ""},
      {"Heroi_1", repeat("a", 94) + "@b.com", ok_pass, ok_pass, ""},       // 100 characters
      {"Heroi_1", repeat("a", 95) + "@b.com", ok_pass, ok_pass, bad_mail},  // 101 characters
      {"Heroi_1", "a@b.com", "", "", "A senha precisa ter pelo menos 8 caracteres."},
      {"Heroi_1", "a@b.com", "1234567", "1234567", "A senha precisa ter pelo menos 8 caracteres."},
      {"Heroi_1", "a@b.com", "12345678", "12345678", ""},
      {"Heroi_1", "a@b.com", repeat("x", 128), repeat("x", 128), ""},
      {"Heroi_1", "a@b.com", repeat("x", 129), "", "A senha é longa demais (máx. 128)."},
      {"Heroi_1", "a@b.com", repeat("ç", 8), repeat("ç", 8), ""},  // characters, not bytes
      {"Heroi_123", "a@b.com", "hEROI_123", "", "A senha não pode ser igual ao usuário."},
      {"Heroi_1", "a@b.com", ok_pass, "", "As senhas não coincidem."},
      {"Heroi_1", "a@b.com", ok_pass, "Segredo123", "As senhas não coincidem."},
  };
  // Printing the password's size is what tells the rows with 128 and 129 characters apart when one
  // fails.
  for (const auto& c : cases)
    EXPECT_EQ(em::validate_register(c.user, c.email, c.pass, c.confirm), c.want)
        << c.user << " / " << c.email << " / " << c.pass.size();
}

class RememberedUser : public ::testing::Test {
 protected:
  engine::test::ScopedTempDir tmp;
  // Sends the preferences file to the temporary directory while the fixture lives. It must stay
  // declared after tmp, whose path it is built from, and it is destroyed before tmp.
  engine::user_dir::ScopedOverride user_dir{tmp.path()};
  engine::LogCapture logs;
};

TEST_F(RememberedUser, RoundTripWritesOnlyUserAndFlag) {
  // With no file yet, the readers answer with an empty name and false.
  EXPECT_EQ(em::saved_user(), "");
  EXPECT_FALSE(em::remember_flag());

  // The accent and the inner quotes have to survive being written as a quoted value and read back.
  ASSERT_TRUE(em::remember_user("Heroína \"1\"", true));
  EXPECT_EQ(em::saved_user(), "Heroína \"1\"");
  EXPECT_TRUE(em::remember_flag());

  engine::ConfigFile cfg;
  ASSERT_EQ(cfg.load(em::prefs_path()).status, engine::ConfigFile::LoadStatus::Ok);
  // The exact lists of sections and keys prove that nothing but the name and the flag reaches the
  // disk.
  EXPECT_EQ(cfg.sections(), (std::vector<std::string>{"login"}));
  EXPECT_EQ(cfg.keys("login"), (std::vector<std::string>{"user", "remember"}));
  EXPECT_EQ(em::prefs_path(), tmp.path() + "/entry_prefs.cfg");

  // Turning the flag off also blanks the stored name, so the earlier one does not stay in the
  // file.
  ASSERT_TRUE(em::remember_user("Heroína", false));
  EXPECT_EQ(em::saved_user(), "");
  EXPECT_FALSE(em::remember_flag());
  ASSERT_EQ(cfg.load(em::prefs_path()).status, engine::ConfigFile::LoadStatus::Ok);
  // The fallbacks "x" and true are the opposite of what is expected, so a missing key would fail
  // here as well.
  EXPECT_EQ(cfg.get("login", "user", "x"), "");
  EXPECT_FALSE(cfg.get("login", "remember", true));
}

TEST_F(RememberedUser, OtherSectionsSurviveAndDamagedFileStillReads) {
  ASSERT_TRUE(tmp.put("entry_prefs.cfg", "[ui]\ntheme=\"escuro\"\n[login]\nuser=\"ana\"\nremember=true\nbroken line\n"));
  EXPECT_EQ(em::saved_user(), "ana");
  EXPECT_TRUE(em::remember_flag());
  // Saving has to start from what the file already holds; writing a fresh [login] section alone
  // would lose the theme in [ui].
  ASSERT_TRUE(em::remember_user("bia", true));
  engine::ConfigFile cfg;
  cfg.load(em::prefs_path());
  EXPECT_EQ(cfg.get("ui", "theme", ""), "escuro");
  EXPECT_EQ(cfg.get("login", "user", ""), "bia");
}

}  // namespace
}  // namespace client::test
