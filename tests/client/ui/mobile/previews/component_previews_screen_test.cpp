// The kit's component previews in the real window (software GL), at the
// phone's and the tablet's size: each lays its samples out inside the outer
// margin with its texts drawn; the live bar and the slot probe answer taps
// and holds through the app's event path. Shots for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/previews/component_previews.h"
#include "client/ui/mobile/previews/component_samples.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "support/mobile_screen_test.h"

namespace client::test {
namespace {

using engine::test::shows_text;
using S = ComponentSamples;

// Gathers label and button texts in tree order, a parent before its children, as a player could
// see them.
void collect(const engine::Node& n, std::vector<std::string>& out) {
  // A hidden item ends the walk for its whole branch. Nodes that are not canvas items have no
  // visibility and are walked through.
  if (auto* c = dynamic_cast<const engine::CanvasItem*>(&n); c && !c->is_visible_in_tree()) return;
  if (auto* l = dynamic_cast<const engine::Label*>(&n)) out.push_back(l->get_text());
  if (auto* b = dynamic_cast<const engine::Button*>(&n)) out.push_back(b->get_text());
  for (int i = 0; i < n.get_child_count(); ++i) collect(*n.get_child(i), out);
}

// Collects nodes of one type in tree order, hidden ones included. The tests pick from the result
// by index, so moving a sample in a preview can change which control they touch.
template <class C>
void find_all(engine::Node& n, std::vector<C*>& out) {
  if (auto* c = dynamic_cast<C*>(&n)) out.push_back(c);
  for (int i = 0; i < n.get_child_count(); ++i) find_all(*n.get_child(i), out);
}

// The first button in tree order whose text matches exactly, or null when there is none.
MButton* button_named(engine::Node& root, const std::string& text) {
  std::vector<MButton*> all;
  find_all(root, all);
  for (MButton* b : all)
    if (b->get_text() == text) return b;
  return nullptr;
}

// Pixels of a rectangle that differ from the ground colour.
int lit(const engine::Image& img, engine::Rect2i r) {
  const uint32_t ground = 0x0A0D0BFF;
  int n = 0;
  // The right and bottom edges are left out, so rectangles that touch share no pixel. The
  // rectangle has to lie inside the image.
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x) n += img.get_pixel(x, y) != ground;
  return n;
}

// Opens one component preview at a time in the test window and reads back its texts and controls.
class ComponentPreviewScreens : public MobileScreenTest {
 protected:
  ComponentPreviewScreens() : MobileScreenTest("previews") {}
  // Opens the window at the given size and scale and adds the preview for the scene's path. Null
  // means the window did not open, and callers skip the test with the reason in why.
  ComponentPreview* show(const ComponentPreviewScene& s, engine::Vector2i size, int bp_k) {
    // A test may call show() repeatedly, so an open window is taken down and set up again first.
    // Pointers into the earlier preview are stale after that.
    if (screen) TearDown(), SetUp();
    if (!open(size, bp_k)) return nullptr;
    // The page owns the preview; the member is a plain pointer into the tree.
    preview = page->add_child(make_component_preview(s.path));
    // Past the loading state's delay, so its spinner shows.
    screen->frames(40);
    return preview;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    collect(*preview, out);
    return out;
  }
  // Looks for a part of a visible text, not the whole: "Vender" would also be found in "Vender 5".
  // The texts are gathered anew on each call, so it sees the current state.
  bool shows(const std::string& t) const {
    for (const std::string& s : texts())
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
  ComponentPreview* preview = nullptr;
};

// Texts expected on one preview. The name is compared with the scene's own, so a wrong pairing is
// reported as such.
struct Look {
  const char* name;
  std::vector<const char*> texts;
};

// Same order as COMPONENT_PREVIEW_SCENES, since the two are matched by index. The later tests use
// fixed positions from it as well: 0 for the tabs, 1 for the bar, 8 for the coins and 10 for the
// slots.
const Look LOOKS[] = {
    {"abas", {"TRILHO", "Membros", "SEGMENTADO", "Vender", "Semana", "CHIPS (FILTRO)", "Consumível"}},
    {"barra", {"BAR-LG · VIDA POR FAIXA", "BAR-LG · MANA, EXP, SP", "ZOOM 2X DAS BARRAS MD", "Dano -300"}},
    {"botao", {"Fechar", "Comprar", "Descartar…", "Falta material"}},
    {"cartaoitem", {"Arco Élfico", "Poção de Vida", "Equipar", "Guardar"}},
    {"confirmacao", {"Abandonar missão?", "Abandonar", "Excluir"}},
    {"controles", {"SELEÇÃO", "Lembrar de mim", "Canhoto", "Chat de grupo", "CAMPO", "Faltam 3 caracteres",
                   "CONTADOR"}},
    {"estados", {"Nenhuma carta", "Não deu para comprar", "Nenhum amigo", "Convidar amigo"}},
    {"linha", {"Recompensa de Nv 4", "Raro · Nv 3", "Mostrar mana do grupo", "Requer Marcenaria Nv 5"}},
    {"moeda", {"0 COBRE", "10.005 COBRE", "123.456.789 COBRE", "Comprar"}},
    {"quantidade", {"Couro", "Poção de Vida Menor", "Só cabem 3 na mochila."}},
    {"slot", {"SLOT-MD · 40 (GRADES)", "SLOT-SM · 36 (EQUIPAMENTO, ITENS RÁPIDOS)", "TOQUE: --   SEGURAR: --"}},
};

TEST_F(ComponentPreviewScreens, EachPreviewDrawsItsSamplesInsideTheMarginOnPhoneAndTablet) {
  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(std::size(LOOKS), COMPONENT_PREVIEW_SCENES.size());
  for (size_t i = 0; i < COMPONENT_PREVIEW_SCENES.size(); ++i) {
    const ComponentPreviewScene& s = COMPONENT_PREVIEW_SCENES[i];
    ASSERT_STREQ(LOOKS[i].name, s.name);
    for (bool tablet : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (tablet ? " tablet" : " phone"));
      // Interface units to pixels: 1 on the phone and 3 on the tablet. The outer margin is
      // therefore SPACE_3 times k in the picture.
      const int k = tablet ? 3 : 1;
      // A skip leaves the whole test, so the remaining scenes are not tried either.
      if (!show(s, tablet ? TABLET : PHONE, k)) GTEST_SKIP() << why;
      for (const char* t : LOOKS[i].texts) EXPECT_TRUE(shows(t)) << t;
      const engine::Rect2i content = screen->rect_of(*preview->content());
      EXPECT_EQ(content.position, engine::Vector2i(UITokens::SPACE_3 * k, UITokens::SPACE_3 * k));
      // Every phone look, and the slots' at the tablet's size.
      const bool slots = std::string(s.name) == "slot";
      const std::string shot = tablet ? (slots ? "preview_slots_tablet_2048x1536" : "")
                                      : std::string("preview_components_") + s.name + "_phone_844x390";
      const engine::Image img = screen->shot(shot);
      // The margin stays ground; the samples draw inside it.
      EXPECT_EQ(lit(img, {0, 0, UITokens::SPACE_3 * k - 1, img.height()}), 0);
      // Content may run beyond the window, so the rectangle is cut to the picture before its
      // pixels are read.
      const engine::Rect2i visible{content.position.x, content.position.y,
                                   std::min(content.size.x, img.width() - content.position.x),
                                   std::min(content.size.y, img.height() - content.position.y)};
      // More than one pixel in fifty must differ from the ground. For a visible area of 800 × 300
      // that is more than 4800, which a nearly blank preview would miss.
      EXPECT_GT(lit(img, visible), visible.size.x * visible.size.y / 50);
      // The cast is unchecked, so the first child of a preview's content must be a control.
      const engine::Rect2i first = screen->rect_of(*static_cast<engine::Control*>(preview->content()->get_child(0)));
      EXPECT_TRUE(shows_text(img, first));
    }
  }
}

TEST_F(ComponentPreviewScreens, LiveBarLosesAndRegainsThreeHundredAndStopsAtItsMaximum) {
  if (!show(COMPONENT_PREVIEW_SCENES[1], PHONE, 1)) GTEST_SKIP() << why;
  MBar* bar = preview->live_bar();
  ASSERT_NE(bar, nullptr);
  // The live row is the last: scrolled into view as a finger would.
  std::vector<engine::ScrollContainer*> scrolls;
  find_all(*preview, scrolls);
  // Makes sure that index 0 below is the one scroll area of the preview.
  ASSERT_EQ(scrolls.size(), 1u);
  // Far more than the content is high; the container is relied on to stop at its end.
  scrolls[0]->set_v_scroll(100000);
  // The scroll has to settle before the bar is measured, or the pixel rows compared later would
  // lie in the wrong place.
  screen->frames(3);
  MButton* damage = button_named(*preview, S::DAMAGE);
  MButton* heal = button_named(*preview, S::HEAL);
  ASSERT_TRUE(damage && heal);
  const engine::Rect2i r = screen->rect_of(*bar);
  // The last fifth of the bar: filled at 1000, emptied at 700.
  const engine::Rect2i tail{r.position.x + r.size.x * 4 / 5, r.position.y + r.size.y / 2, r.size.x / 6, 1};
  // Taken before the first tap, while the bar is still full, as the picture to compare with.
  const engine::Image full = screen->shot();
  struct Step {
    MButton* press;
    double target;
  };
  // Each tap moves the target by 300 within 0 and 1000. From 1000 it goes to 700 and back, and a
  // further heal stays at 1000. Then 700, 400, 100, and 100 - 300 stops at 0, where it stays until
  // a heal gives 300.
  const Step steps[] = {{damage, 700}, {heal, 1000}, {heal, 1000}, {damage, 700}, {damage, 400},
                        {damage, 100}, {damage, 0},    {damage, 0},  {heal, 300}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.target);
    tap(*st.press, 60);
    EXPECT_DOUBLE_EQ(bar->target(), st.target);
    // The maximum must not move along with the value.
    EXPECT_DOUBLE_EQ(bar->get_max(), S::LIVE_MAX);
  }
  const engine::Image low = screen->shot("preview_components_barra_live_phone_844x390");
  int changed = 0;
  // Compares one row of pixels. The strip begins at four fifths of the bar, which is 800 of 1000,
  // and the last step left 300, so it must have gone from filled to empty. Half of the pixels is
  // enough, which leaves room for marks drawn over the bar.
  for (int x = tail.position.x; x < tail.position.x + tail.size.x; ++x)
    changed += full.get_pixel(x, tail.position.y) != low.get_pixel(x, tail.position.y);
  EXPECT_GT(changed, tail.size.x / 2);
}

TEST_F(ComponentPreviewScreens, ProbeLineChangesOnlyOnATapOrALongPressOfTheProbe) {
  if (!show(COMPONENT_PREVIEW_SCENES[10], PHONE, 1)) GTEST_SKIP() << why;
  MSlot* probe = preview->probe();
  engine::Label* line = preview->probe_line();
  ASSERT_TRUE(probe && line);
  std::vector<MSlot*> slots;
  find_all(*preview, slots);
  // Fixes the number of samples, because slots[3] below is meant to be a slot other than the
  // probe.
  ASSERT_EQ(slots.size(), 19u);
  // Measured once and used for both pictures, so that the same pixels are compared.
  const engine::Rect2i line_rect = screen->rect_of(*line);
  const engine::Image idle = screen->shot();
  // A tap on another slot and on the line itself leaves it.
  tap(*slots[3], 5);
  tap(*line, 5);
  EXPECT_EQ(line->get_text(), S::probe_line(S::Gesture::NONE));
  tap(*probe, 5);
  EXPECT_EQ(line->get_text(), S::probe_line(S::Gesture::TAP));
  const engine::Image tapped = screen->shot();
  int changed = 0;
  // The text property alone could change without a redraw, so the line's pixels are compared as
  // well.
  for (int y = line_rect.position.y; y < line_rect.position.y + line_rect.size.y; ++y)
    for (int x = line_rect.position.x; x < line_rect.position.x + line_rect.size.x; ++x)
      changed += idle.get_pixel(x, y) != tapped.get_pixel(x, y);
  EXPECT_GT(changed, 20);
  // The hold must be told apart from the tap before it. The tap that follows shows that the line
  // goes by the latest gesture and does not stick at the hold.
  engine::test::long_press(*screen, centre_px(*probe), 1.0);
  screen->frames(5);
  EXPECT_EQ(line->get_text(), S::probe_line(S::Gesture::HOLD));
  tap(*probe, 5);
  EXPECT_EQ(line->get_text(), S::probe_line(S::Gesture::TAP));
}

TEST_F(ComponentPreviewScreens, TabsAnswerTapsAsInTheGameAndLockedItemsStay) {
  if (!show(COMPONENT_PREVIEW_SCENES[0], PHONE, 1)) GTEST_SKIP() << why;
  std::vector<MTabs*> tabs;
  find_all(*preview, tabs);
  // In tree order: the rail, the segmented control, the period and the chips. The indexes below
  // rest on this count and order.
  ASSERT_EQ(tabs.size(), 4u);
  MTabs& rail = *tabs[0];
  MTabs& period = *tabs[2];
  MTabs& chips = *tabs[3];
  EXPECT_EQ(rail.active(), 1);
  EXPECT_EQ(period.active(), 1);
  EXPECT_EQ(chips.get_selected_chips(), (std::vector<int32_t>{0, 2}));
  // The rail's third button is inactive now and gets tapped below, so its look has to change
  // between the two pictures.
  const engine::Rect2i crafts = screen->rect_of(*rail.buttons()[2]);
  const engine::Image before = screen->shot();
  struct Tap {
    MTabs* tabs;
    int index;
    const char* what;
  };
  // Each locked item is tapped after an allowed state is in place and must leave it alone: the
  // rail goes from 1 to 2 and stays, and the period stays at 1. The chips allow several choices,
  // so tapping 1 turns {0, 2} into {0, 1, 2}, and the locked 4 adds nothing.
  const Tap taps[] = {{&rail, 2, "Ofícios"}, {&rail, 3, "Domador (locked)"}, {&period, 2, "Mês (locked)"},
                      {&chips, 1, "Equipamento"}, {&chips, 4, "Raros (locked)"}};
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.what);
    tap(*t.tabs->buttons()[size_t(t.index)], 3);
  }
  EXPECT_EQ(rail.active(), 2);
  EXPECT_EQ(period.active(), 1);
  EXPECT_EQ(chips.get_selected_chips(), (std::vector<int32_t>{0, 1, 2}));
  const engine::Image after = screen->shot();
  int changed = 0;
  for (int y = crafts.position.y; y < crafts.position.y + crafts.size.y; ++y)
    for (int x = crafts.position.x; x < crafts.position.x + crafts.size.x; ++x)
      changed += before.get_pixel(x, y) != after.get_pixel(x, y);
  // A quarter of the button's area must differ, which asks for more than a changed text colour or
  // a thin line.
  EXPECT_GT(changed, crafts.size.x * crafts.size.y / 4);
}

TEST_F(ComponentPreviewScreens, CoinsShowZeroOneGoldAndFiveCopperAndEveryUnitOfNineDigits) {
  if (!show(COMPONENT_PREVIEW_SCENES[8], PHONE, 1)) GTEST_SKIP() << why;
  std::vector<MCoin*> coins;
  find_all(*preview, coins);
  // One coin for each sample amount, and one more for the price by the buy button, which comes
  // last in the tree.
  ASSERT_EQ(coins.size(), S::coin_amounts().size() + 1);
  struct Case {
    int64_t copper;
    std::vector<std::string> parts;  // among those shown
  };
  // 123456789 copper splits into 12345 gold, 67 silver and 89 copper. The lists name parts that
  // must be present, so the zero silver of 10005 may be shown without being listed.
  const Case cases[] = {{0, {"cobre 0"}}, {10005, {"ouro 1", "cobre 5"}},
                        {123456789, {"ouro 12.345", "prata 67", "cobre 89"}}};
  const engine::Image img = screen->shot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copper);
    MCoin* coin = nullptr;
    for (MCoin* m : coins)
      if (m->copper() == c.copper) coin = m;
    // Ends the test when no coin has the amount, since the pointer is used right after.
    ASSERT_NE(coin, nullptr);
    const std::vector<std::string> shown = coin->shown_parts();
    for (const std::string& p : c.parts) EXPECT_NE(std::find(shown.begin(), shown.end(), p), shown.end()) << p;
    const engine::Rect2i r = screen->rect_of(*coin);
    // A coin that reaches below the window has no complete pixels to check; its parts were still
    // compared above.
    if (r.position.y + r.size.y <= img.height()) EXPECT_TRUE(shows_text(img, r, 5));
  }
  EXPECT_EQ(coins.back()->copper(), S::BUY_PRICE);
}

}  // namespace
}  // namespace client::test
