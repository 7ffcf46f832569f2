// The hero list's and hero creation's preview scenes in the real window:
// each named state shows its texts without a server; the info card moves
// between the columns on a width flip with its content; the root rises
// over the keyboard while the name is typed; a turn never rebuilds the hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/entry/herois/hero_stage.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/register_entry_previews.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/os/fake_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

void collect(const engine::Node& n, std::vector<std::string>& out) {
  if (auto* c = dynamic_cast<const engine::CanvasItem*>(&n); c && !c->is_visible_in_tree()) return;
  if (auto* l = dynamic_cast<const engine::Label*>(&n)) out.push_back(l->get_text());
  if (auto* b = dynamic_cast<const engine::Button*>(&n)) out.push_back(b->get_text());
  if (auto* e = dynamic_cast<const engine::LineEdit*>(&n)) out.push_back(e->get_text());
  for (int i = 0; i < n.get_child_count(); ++i) collect(*n.get_child(i), out);
}
bool shows(const engine::Node& n, const std::string& text) {
  std::vector<std::string> all;
  collect(n, all);
  for (const auto& t : all)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

class HeroPreviews : public ::testing::Test {
 protected:
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    engine::vfs::deinit();
  }
  MEntryRoot* open(const char* path, const std::string& state, engine::Vector2i size) {
    if (screen) TearDown();
    engine::clear_deferred();
    SettingsStore::unload();
    KitTextures::clear();
    if (!engine::vfs::init()) {
      why = "no data folder";
      return nullptr;
    }
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return nullptr;
    preview = screen->tree().get_root()->add_child(make_entry_preview(path, {"--state=" + state}));
    screen->frames(20);
    return preview->screen();
  }
  // A preview runs without the router's window set-up, so its presses are
  // given to the buttons; the finger's road is the hero screens' own test.
  void press(engine::Button& b) {
    b.pressed.emit();
    screen->frames(3);
  }
  engine::test::ScopedTempDir tmp{"quintarra-hero-previews"};
  engine::user_dir::ScopedOverride user{tmp.path()};
  engine::LogCapture quiet;
  std::unique_ptr<engine::test::ScreenTest> screen;
  EntryPreview* preview = nullptr;
  std::string why;
};

TEST_F(HeroPreviews, EveryStateShowsItsTextsWithoutAServer) {
  engine::SceneRegistry r;
  register_entry_previews(r);
  for (const char* p : {HEROIS_PREVIEW_SCENE, CRIAR_HEROI_PREVIEW_SCENE}) EXPECT_TRUE(r.has(p)) << p;
  struct Case {
    const char* path;
    const char* state;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {HEROIS_PREVIEW_SCENE, "list", {"SEUS HERÓIS", "Bem-vindo, aventureira  ·  Aurora", "Mundos", "JOGAR", "Nv 7 · "}},
      {HEROIS_PREVIEW_SCENE, "loading", {"Carregando heróis"}},
      {HEROIS_PREVIEW_SCENE, "empty", {"Nenhum herói ainda", "Crie seu primeiro herói", "Criar herói"}},
      {HEROIS_PREVIEW_SCENE, "error", {"Não foi possível carregar os heróis", "Conexão perdida. Tente de novo."}},
      {HEROIS_PREVIEW_SCENE, "entering", {"Entrando…"}},
      {HEROIS_PREVIEW_SCENE, "delete", {"Excluir Ruivaldo?", "O herói, os itens e o progresso dele somem"}},
      {CRIAR_HEROI_PREVIEW_SCENE, "step1", {"CRIE SEU HERÓI", "RAÇA", "CLASSE", "CORPO", "Próximo: aparência",
                                            "Ler história da raça", "Vida", "Velocid."}},
      {CRIAR_HEROI_PREVIEW_SCENE, "step2", {"✓ Raça e classe  —  [2] Aparência e nome", "Cabelo", "ESTILO · ",
                                            "Começar aventura", "Aelin"}},
      {CRIAR_HEROI_PREVIEW_SCENE, "lore", {"BÔNUS", "Fechar"}},
      {CRIAR_HEROI_PREVIEW_SCENE, "creating", {"Criando…"}},
      {CRIAR_HEROI_PREVIEW_SCENE, "error", {"Servidor demorando. Tente de novo."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.state);
    MEntryRoot* s = open(c.path, c.state, {844, 390});
    if (!s) GTEST_SKIP() << why;
    for (const std::string& t : c.texts) EXPECT_TRUE(shows(*screen->tree().get_root(), t)) << t;
    EXPECT_TRUE(s->preview);
  }
}

TEST_F(HeroPreviews, TheInfoCardMovesBetweenTheColumnsOnAWidthFlipWithItsContent) {
  auto* c = dynamic_cast<CriarHeroiMobile*>(open(CRIAR_HEROI_PREVIEW_SCENE, "step1", {844, 390}));
  if (!c) GTEST_SKIP() << why;
  engine::PanelContainer* card = &c->info_card();
  press(*c->race_chips()[2]);
  const std::string heading = c->card_heading().get_text();
  const int lines = c->card_lines().get_child_count();
  struct Step {
    int w;
    bool wide;
  };
  for (const Step s : {Step{700, false}, Step{844, true}, Step{700, false}}) {
    SCOPED_TRACE(s.w);
    screen->resize({s.w, 390});
    screen->frames(5);
    EXPECT_EQ(c->is_wide(), s.wide);
    EXPECT_EQ(&c->info_card(), card) << "moved, not rebuilt";
    if (s.wide)
      EXPECT_EQ(card->get_parent(), &c->body());
    else
      EXPECT_TRUE(c->middle().is_ancestor_of(card));
    EXPECT_EQ(c->card_heading().get_text(), heading);
    EXPECT_EQ(c->card_lines().get_child_count(), lines);
    EXPECT_TRUE(card->is_visible_in_tree());
  }
}

TEST_F(HeroPreviews, TheRootRisesOverTheKeyboardOnlyWhileTheNameHasTheFocus) {
  engine::FakePlatform phone;
  phone.name = "android";
  phone.touch = true;
  phone.keyboard_height = 320;
  engine::ScopedPlatformOverride guard(phone);
  auto* c = dynamic_cast<CriarHeroiMobile*>(open(CRIAR_HEROI_PREVIEW_SCENE, "step2", {844, 390}));
  if (!c) GTEST_SKIP() << why;
  EXPECT_EQ(c->root().get_position().y, 0);
  c->name_field().line_edit().grab_focus();
  screen->frames(3);
  ASSERT_TRUE(c->name_field().line_edit().has_focus());
  EXPECT_LT(c->root().get_position().y, 0) << "the field would sit under the keyboard";
  const engine::Rect2 field = c->name_field().line_edit().get_global_rect();
  EXPECT_LE(field.end().y, 390 - 320) << "its bottom clears the keyboard";
  phone.keyboard_height = 0;
  screen->frames(3);
  EXPECT_EQ(c->root().get_position().y, 0) << "back in place with the keyboard down";
}

TEST_F(HeroPreviews, ATurnChangesOnlyTheFacingAndAnotherHeroRebuildsOnce) {
  auto* h = dynamic_cast<HeroisMobile*>(open(HEROIS_PREVIEW_SCENE, "list", {844, 390}));
  if (!h) GTEST_SKIP() << why;
  MHeroStage& stage = h->stage();
  const int built = stage.builds();
  ASSERT_TRUE(stage.shown());
  press(stage.left_arrow());
  EXPECT_EQ(stage.facing(), "right") << "-1 from down";
  press(stage.right_arrow());
  press(stage.right_arrow());
  EXPECT_EQ(stage.facing(), "left");
  EXPECT_EQ(stage.builds(), built) << "a turn only changes the animation";
  h->cards()[2]->chosen.emit();
  screen->frames(3);
  EXPECT_EQ(stage.builds(), built + 1);
  EXPECT_EQ(stage.facing(), "left");
  EXPECT_EQ(h->name_label().get_text(), "Sombra");
}

}  // namespace
}  // namespace client::test
