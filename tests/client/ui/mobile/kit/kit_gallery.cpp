/*
 * Builds one page that shows the kit's components in their states. make_kit_gallery lays down a
 * themed full-size page with a dark ground, safe margins and a row of columns, then fills a map
 * from section name to the builder of that section. The layout decides which builders run, in
 * which column and in what order, and small helpers make the parts the builders repeat. Some
 * builders also store a pointer to their control in the returned struct. Those controls belong to
 * the page's tree, so the pointers hold no longer than that tree does.
 */
#include "kit_gallery.h"

#include <functional>
#include <map>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"

namespace client::test {

using T = UITokens;
using engine::Control;
using engine::Dict;
using V = MButton::Variant;
using H = MButton::Height;

// Names the same ten sections as the tablet layout, once each. A name must be a key of the map in
// make_kit_gallery.
GalleryLayout phone_layout() {
  GalleryLayout l;
  // A built-in array can't be assigned, so the insets are copied in from a local one: 47 at both
  // sides, 0 on top, 21 at the bottom.
  const int safe[4] = {47, 0, 47, 21};
  std::copy(std::begin(safe), std::end(safe), l.safe);
  l.columns = {{"buttons", "chips", "segmented"}, {"rail", "tabs", "bars"}, {"toggles", "counter"}, {"rows", "fields"}};
  return l;
}

// The safe margins stay at their default of zero, so the page is inset by SPACE_2 alone.
GalleryLayout tablet_layout() {
  GalleryLayout l;
  l.columns = {{"buttons", "chips", "segmented", "tabs", "counter"}, {"rail", "bars", "rows"}, {"toggles", "fields"}};
  return l;
}

namespace {

// Gives the smallest entry a tab strip takes here; callers add "locked", "badge", "count" or
// "hint" to the result where a state needs it.
Dict item(const std::string& text) { return Dict{{"text", text}}; }

// The caption serves as the node's name and as the text of the heading. The returned box belongs
// to the column, and the builder adds its controls below the heading.
engine::VBoxContainer* section(Control& column, const std::string& caption) {
  auto* box = column.add_child<engine::VBoxContainer>(caption);
  box->add_theme_constant_override("separation", T::SPACE_1);
  auto* cap = box->add_child<engine::Label>("Caption", caption);
  cap->set_theme_type_variation("MSection");
  return box;
}

engine::HBoxContainer* line(Control& parent, int sep = T::SPACE_1) {
  auto* row = parent.add_child<engine::HBoxContainer>("Line");
  row->add_theme_constant_override("separation", sep);
  return row;
}

MButton* button(Control& parent, const std::string& text, V v, H h) {
  auto* b = parent.add_child<MButton>(text, v, h);
  return b;
}

// One look in its three lasting states: released, held, disabled.
void look_row(Control& parent, const std::string& text, V v) {
  auto* row = line(parent);
  button(*row, text, v, H::SM);
  MButton* held = button(*row, text, v, H::SM);
  // The held look comes from a latched toggle, so it stays in the picture with no pointer on the
  // button.
  held->set_toggle_mode(true);
  held->set_pressed_no_signal(true);
  button(*row, text, v, H::SM)->set_disabled(true);
}

void icon_row(Control& parent) {
  auto* row = line(parent);
  const char* icons[] = {"assets/ui/mobile/icons/plus.png", "assets/ui/mobile/icons/minus.png",
                         "assets/ui/mobile/icons/more.png"};
  // One icon a state: plus is released, minus (1) is latched down, more (2) is disabled.
  for (int i = 0; i < 3; ++i) {
    MButton* b = button(*row, "", V::ICON, H::SM);
    b->set_button_icon(KitTextures::get(icons[i]));
    b->set_icon_alignment(engine::HAlignment::Center);
    if (i == 1) {
      b->set_toggle_mode(true);
      b->set_pressed_no_signal(true);
    }
    if (i == 2) b->set_disabled(true);
  }
}

MBar* bar(Control& parent, MBar::Size s, MBar::Role r, double v, double max, bool colorblind = false) {
  auto* b = parent.add_child<MBar>(s, r);
  b->set_colorblind(colorblind);
  b->set_values(v, max, false);
  return b;
}

}  // namespace

// The section builders capture g by reference and run before the return, so the reference is still
// good when they write to it. A pointer whose section the layout leaves out stays null.
KitGallery make_kit_gallery(const GalleryLayout& layout) {
  KitGallery g;
  auto page = std::make_unique<Control>("KitGallery");
  page->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  page->set_theme(MobileTheme::get_theme());
  auto* bg = page->add_child<engine::ColorRect>("Page");
  bg->set_color(T::INK_900);
  bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The ground covers the whole page, so it is told to leave pointer input alone, as are the plain
  // containers above it.
  bg->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* safe = page->add_child<engine::MarginContainer>("Safe");
  safe->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The layout's inset and the page's own SPACE_2 add up on each side, so a phone's left margin is
  // 47 + SPACE_2.
  safe->set_margins(layout.safe[0] + T::SPACE_2, layout.safe[1] + T::SPACE_2, layout.safe[2] + T::SPACE_2,
                    layout.safe[3] + T::SPACE_2);
  safe->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* cols = safe->add_child<engine::HBoxContainer>("Columns");
  cols->add_theme_constant_override("separation", T::SPACE_3);
  cols->set_mouse_filter(engine::MouseFilter::Ignore);

  // Keyed by name so that two layouts can place the same sections differently. The order of the
  // entries here has no effect on the page.
  std::map<std::string, std::function<void(Control&)>> make;
  make["buttons"] = [&](Control& col) {
    auto* s = section(col, "BOTÕES");
    look_row(*s, "Voltar", V::SECONDARY);
    look_row(*s, "Jogar", V::PRIMARY);
    look_row(*s, "Sair", V::DANGER);
    icon_row(*s);
    // The three heights; the last one holds the focus ring in the pictures.
    auto* row = line(*s);
    // Without the shrink flag the row would stretch SM and MD to the height of the LG button
    // beside them, and the three heights would look alike.
    button(*row, "SM", V::PRIMARY, H::SM)->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    button(*row, "MD", V::PRIMARY, H::MD)->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // Kept for the tests, which focus it, measure its height as LG and look for the secondary skin
    // on it.
    g.focus_button = button(*row, "Foco", V::SECONDARY, H::LG);
  };
  make["chips"] = [&](Control& col) {
    auto* s = section(col, "FILTROS");
    auto* chips = s->add_child<MTabs>(MTabs::Kind::CHIPS);
    Dict locked = item("Raros");
    locked["locked"] = true;
    chips->set_items({item("Armas"), item("Poções"), locked, item("Gemas")});
    // Chip 1 starts on and chip 0 off, so the finger test sees a tap turn one on and the other
    // off; chip 2 is the locked one.
    chips->set_chip(1, true);
    g.chips = chips;
  };
  make["segmented"] = [&](Control& col) {
    auto* s = section(col, "SEGMENTADO");
    auto* seg = s->add_child<MTabs>(MTabs::Kind::SEGMENTED);
    seg->set_items({item("Comprar"), item("Vender")}, 0);
  };
  make["rail"] = [&](Control& col) {
    auto* s = section(col, "TRILHO");
    auto* rail = s->add_child<MTabs>(MTabs::Kind::RAIL);
    rail->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    Dict badge = item("Atributos");
    badge["badge"] = 3;
    Dict count = item("Missões");
    count["count"] = 12;
    Dict hinted = item("Subclasse");
    hinted["locked"] = true;
    hinted["hint"] = "Nível 30";
    rail->set_items({badge, count, hinted}, 1);
  };
  make["tabs"] = [&](Control& col) {
    auto* s = section(col, "ABAS");
    auto* tabs = s->add_child<MTabs>(MTabs::Kind::TABS);
    // A count of zero is the edge case here, and the badge below is a string where the rail's is
    // the number 3.
    Dict group = item("Grupo");
    group["count"] = 0;
    Dict guild = item("Guilda");
    guild["badge"] = "•";
    tabs->set_items({item("Geral"), group, guild}, 0);
  };
  make["bars"] = [&](Control& col) {
    auto* s = section(col, "BARRAS");
    // The large bars stand at 92, 55 and 21 percent, the last with the colour-blind look; below
    // them come 70, 60 and 30 percent.
    bar(*s, MBar::Size::LG, MBar::Role::HP, 920, 1000);
    bar(*s, MBar::Size::LG, MBar::Role::HP, 550, 1000);
    bar(*s, MBar::Size::LG, MBar::Role::HP, 210, 1000, true);
    bar(*s, MBar::Size::MD, MBar::Role::MP, 140, 200);
    bar(*s, MBar::Size::MD, MBar::Role::SP, 60, 100);
    bar(*s, MBar::Size::SM, MBar::Role::EXP, 3, 10);
  };
  make["rows"] = [&](Control& col) {
    auto* s = section(col, "LINHAS");
    auto* a = s->add_child<MRow>();
    a->set_title("Taverna do Javali");
    a->set_subtitle("3 jogadores aqui");
    a->set_subtitle_state(MRow::SubState::SUCCESS);
    a->set_show_icon(true);
    a->set_icon(KitTextures::get("assets/ui/mobile/hud/radio_on.png"));
    a->set_show_more(true);
    // The finger test taps this row's title and its "more" button.
    g.row = a;
    auto* b = s->add_child<MRow>();
    b->set_kind(MRow::Kind::ROW_1);
    b->set_title("Mundo Sul");
    b->set_selected(true);
    auto* c = s->add_child<MRow>();
    c->set_title("Estábulo vazio");
    c->set_subtitle("Requer nível 20");
    c->set_subtitle_state(MRow::SubState::WARNING);
    c->set_locked(true);
  };
  make["toggles"] = [&](Control& col) {
    auto* s = section(col, "CONTROLES");
    auto* on = s->add_child<MCheck>("Lembrar usuário");
    on->set_pressed_no_signal(true);
    auto* off = s->add_child<MCheck>("Li e aceito os");
    off->set_disabled(true);
    auto group = std::make_shared<engine::ButtonGroup>();
    auto* r1 = s->add_child<MCheck>("Espada", true);
    r1->set_button_group(group);
    r1->set_pressed_no_signal(true);
    auto* sw = s->add_child<MSwitch>("Música");
    sw->set_control_right(true);
    sw->set_pressed_no_signal(true);
    auto* sw_off = s->add_child<MSwitch>("No HUD");
    sw_off->set_control_right(true);
    sw_off->set_disabled(true);
  };
  make["counter"] = [&](Control& col) {
    auto* s = section(col, "CONTADOR");
    auto* c = s->add_child<MCounter>();
    // The finger test counts on this start: from 5 of 10, plus gives 6 and the max button gives
    // 10.
    c->set_max_value(10);
    c->set_value(5);
    c->set_max_label("Máx");
    g.counter = c;
  };
  make["fields"] = [&](Control& col) {
    auto* s = section(col, "CAMPOS");
    auto* name = s->add_child<MField>();
    name->set_label_text("Nome do herói");
    name->set_placeholder("3 a 16 letras");
    // An empty result means the text is valid; other text is the error to show. "Bo" has size 2
    // and gets the message, "Bor" has size 3 and clears it.
    name->set_validator([](const std::string& t) {
      return t.size() < 3 ? std::string("Mínimo de 3 letras") : std::string();
    });
    g.name_field = name;
    auto* bad = s->add_child<MField>();
    bad->set_label_text("E-mail");
    bad->set_text("borin@");
    // Set by hand with no validator, so the error look is there without typing.
    bad->set_error_text("E-mail inválido");
    auto* off = s->add_child<MField>();
    off->set_placeholder("Senha");
    off->set_secret(true);
    off->set_disabled(true);
  };

  for (const auto& names : layout.columns) {
    auto* col = cols->add_child<engine::VBoxContainer>("Column");
    col->add_theme_constant_override("separation", T::SPACE_2);
    col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    col->set_mouse_filter(engine::MouseFilter::Ignore);
    // at() throws on a name that has no builder, so a misspelt section stops the test instead of
    // leaving a gap in the picture.
    for (const std::string& n : names) make.at(n)(*col);
  }
  // Moving the unique_ptr doesn't move the controls, so the raw pointers stored in g stay valid.
  g.root = std::move(page);
  return g;
}

}  // namespace client::test
