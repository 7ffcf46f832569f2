/*
 * Builds one page of sample widgets, picked by a short name, when the page enters the tree. A
 * scene path is matched to its name in COMPONENT_PREVIEW_SCENES, the constructor stores that name,
 * and _enter_tree lays ground, margin and scroll before handing the scrolled column to one
 * builder. The free builders add widgets fed from ComponentSamples or from literals; _bars and
 * _slots are members because their press handlers later reach _live, _probe and _line. Those
 * pointers are borrowed from the tree, which owns the widgets, and stay null on pages that make no
 * such widget.
 */
#include "client/ui/mobile/previews/component_previews.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/previews/component_samples.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/scene_registry.h"
#include "engine/core/utf8.h"
#include "engine/render/draw_list.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button_group.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using T = UITokens;
using S = ComponentSamples;
using engine::Control;
using V = MButton::Variant;
using H = MButton::Height;

namespace {

// The text is set as given: callers either write their capitals out or pass the title through
// utf8_upper first.
engine::Label* section(Control& parent, const std::string& title) {
  auto* l = parent.add_child<engine::Label>("Section", title);
  l->set_theme_type_variation("MSection");
  return l;
}

// `sep` overrides the theme's gap for this one box; a 0 makes the children touch, as the list in
// rows() and the selection column want.
engine::VBoxContainer* column(Control& parent, int sep, const char* name = "Column") {
  auto* c = parent.add_child<engine::VBoxContainer>(name);
  c->add_theme_constant_override("separation", sep);
  return c;
}

engine::HBoxContainer* row(Control& parent, int sep, const char* name = "Row") {
  auto* r = parent.add_child<engine::HBoxContainer>(name);
  r->add_theme_constant_override("separation", sep);
  return r;
}

// The minimum width stays 0, so the container decides it. Callers that need a fixed width set the
// minimum size again and must repeat the height, since that call replaces both numbers.
MBar* bar(Control& parent, const S::Bar& b) {
  auto* m = parent.add_child<MBar>(b.size, b.role);
  m->set_values(b.value, b.max, false);
  // Rows give a bar no height of its own.
  m->set_custom_minimum_size({0, float(BarModel::height(b.size))});
  return m;
}

// `min` is a floor, not a fixed size: a larger content widens or heightens the panel, and a 0
// leaves that direction to the content.
engine::PanelContainer* card(Control& parent, engine::Vector2 min) {
  auto* c = parent.add_child<engine::PanelContainer>("Card");
  c->set_theme_type_variation("MCard");
  c->set_custom_minimum_size(min);
  return c;
}

// An empty name gives a null texture instead of a lookup of the bare folder. "P_Red01.png" is
// looked up as "assets/ui/items/P_Red01.png".
std::shared_ptr<engine::Texture> item_icon(const std::string& file) {
  return file.empty() ? nullptr : KitTextures::get(std::string(S::ITEMS) + file);
}

void tabs(Control& c) {
  auto* cols = row(c, T::SPACE_4, "Columns");
  auto* left = column(*cols, T::SPACE_1, "Rail");
  section(*left, "TRILHO");
  auto* rail = left->add_child<MTabs>(MTabs::Kind::RAIL);
  rail->set_items(S::rail_items(), 1);
  auto* right = column(*cols, T::SPACE_1, "Segmented");
  section(*right, "SEGMENTADO");
  right->add_child<MTabs>(MTabs::Kind::SEGMENTED)->set_items(S::trade_segments(), 0);
  right->add_child<MTabs>(MTabs::Kind::SEGMENTED)->set_items(S::period_segments(), 1);
  section(*right, "CHIPS (FILTRO)");
  auto* chips = right->add_child<MTabs>(MTabs::Kind::CHIPS);
  // The items go in before any chip is switched on, because set_chip names a chip by its index in
  // this list.
  chips->set_items(S::filter_chips());
  for (int i : S::CHIPS_ON) chips->set_chip(i, true);
}

void buttons(Control& c) {
  for (H h : {H::SM, H::MD, H::LG}) {
    auto* r = row(c, T::SPACE_2);
    // Without the shrink flag the row would stretch each button to the tallest one, and the
    // heights under comparison would no longer be the buttons' own.
    r->add_child<MButton>("Fechar", V::SECONDARY, h)->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    r->add_child<MButton>("Comprar", V::PRIMARY, h)->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    r->add_child<MButton>("Descartar…", V::DANGER, h)->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    auto* off = r->add_child<MButton>("Falta material", V::PRIMARY, h);
    off->set_disabled(true);
    off->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // This one stays SM in all three rows rather than following `h`, and its glyph carries no
    // words, so the tooltip gives them.
    auto* more = r->add_child<MButton>("⋯", V::ICON, H::SM);
    more->set_tooltip_text("Mais ações");
    more->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  }
}

void item_cards(Control& c) {
  auto* r = row(c, T::SPACE_3, "Cards");
  auto* full = r->add_child<MItemCard>();
  full->set_custom_minimum_size({float(T::TOAST_W), 0});
  full->set_data(S::bow("rare"), S::equipped_bow(), false, S::bow_actions());
  auto* compact = r->add_child<MItemCard>();
  compact->set_custom_minimum_size({float(T::HUD_TARGET_W), 0});
  compact->set_data(S::potion(), engine::Dict::object(), true);
  // bow() builds a new record on each call, so the price written here does not reach the card
  // filled above.
  engine::Dict epic = S::bow("epic");
  epic["price"] = -1;
  auto* bare = r->add_child<MItemCard>();
  bare->set_custom_minimum_size({float(T::HUD_TARGET_W), 0});
  bare->set_data(epic);
  // Each card keeps its own height at the top of the row; filling would stretch the shorter ones
  // to the tallest.
  for (Control* k : {static_cast<Control*>(full), static_cast<Control*>(compact), static_cast<Control*>(bare)})
    k->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
}

// MConfirm::make hands back owning pointers. Both are set up through raw pointers while still
// outside the tree, then moved into the row, after which `quest` and `hero` are null and must not
// be used.
void confirmations(Control& c) {
  auto* r = row(c, T::SPACE_3, "Confirmations");
  auto quest = MConfirm::make("Abandonar missão?",
                              "“Lobos da Colina” volta para o quadro e o progresso (3/10) se perde.", "Abandonar",
                              true);
  auto hero = MConfirm::make("Lyra", "Nv 50 · Elfo Assassino. Itens, ouro e progresso somem para sempre.",
                             "Excluir", true, "Lyra");
  for (auto* m : {quest.get(), hero.get()}) {
    // Set before add_child, so the flag is already there when the confirmation enters the tree.
    m->inline_mode = true;
    m->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  }
  r->add_child(std::move(quest));
  r->add_child(std::move(hero));
}

void controls(Control& c) {
  auto* cols = row(c, T::SPACE_4, "Columns");
  auto* left = column(*cols, 0, "Selection");
  left->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  section(*left, "SELEÇÃO");
  left->add_child<MCheck>("Lembrar de mim")->set_pressed_no_signal(true);
  left->add_child<MCheck>("Aceito os termos");
  auto* notices = left->add_child<MCheck>("Notificações");
  notices->set_pressed_no_signal(true);
  notices->set_disabled(true);
  // Both hand choices join this one group, so pressing one releases the other; the checks above
  // have no group and toggle on their own.
  auto group = std::make_shared<engine::ButtonGroup>();
  auto* right_hand = left->add_child<MCheck>("Destro", true);
  right_hand->set_button_group(group);
  right_hand->set_pressed_no_signal(true);
  left->add_child<MCheck>("Canhoto", true)->set_button_group(group);
  left->add_child<MSwitch>("Auto-alvo")->set_pressed_no_signal(true);
  left->add_child<MSwitch>("Vibração");
  auto* party = left->add_child<MSwitch>("Chat de grupo");
  party->set_pressed_no_signal(true);
  party->set_disabled(true);
  party->set_control_right(true);
  party->set_h_size_flags(engine::SIZE_EXPAND_FILL);

  auto* right = column(*cols, T::SPACE_1, "Field");
  right->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  section(*right, "CAMPO");
  auto* name = right->add_child<MField>();
  name->set_label_text("Nome do herói");
  name->set_placeholder("Nome de aventureiro");
  auto* nick = right->add_child<MField>();
  nick->set_label_text("Apelido");
  nick->set_text("Tordo");
  auto* pass = right->add_child<MField>();
  pass->set_label_text("Senha");
  pass->set_secret(true);
  pass->set_text("lince");
  // The message is a literal, not a result: "lince" has 5 characters, so 3 missing fits a minimum
  // of 8, but no length is checked here. Change the text and the message together.
  pass->set_error_text("Faltam 3 caracteres");
  section(*right, "CONTADOR");
  auto* counter = right->add_child<MCounter>();
  // The limit goes in before the value, so 7 is set against 20 and not against whatever limit the
  // counter starts with.
  counter->set_max_value(20);
  counter->set_value(7);
  counter->set_max_label("Máx");
}

void states(Control& c) {
  auto* grid = c.add_child<engine::GridContainer>("States");
  // Children fill the grid in the order they are added, so the five cards below make a row of
  // three and a row of two.
  grid->set_columns(3);
  grid->add_theme_constant_override("h_separation", T::SPACE_2);
  grid->add_theme_constant_override("v_separation", T::SPACE_2);
  const engine::Vector2 min{float(MobileTheme::STATE_MIN_W + T::SPACE_5), float(MobileTheme::STATE_MIN_W + T::SPACE_2)};
  // Wraps the state in a card and returns it for its texts. The captures are references to locals,
  // so the lambda must not outlive this call.
  auto add = [&](MState::Kind kind) {
    auto* s = card(*grid, min)->add_child<MState>();
    s->set_kind(kind);
    return s;
  };
  MState* mail = add(MState::Kind::EMPTY);
  mail->set_title("Nenhuma carta");
  mail->set_message("Recompensas e mensagens de outros jogadores chegam aqui.");
  add(MState::Kind::LOADING)->set_loading_what("ranking");
  MState* error = add(MState::Kind::ERROR);
  error->set_title("Não deu para comprar");
  error->set_message("O servidor não respondeu. Seu ouro não foi gasto.");
  MState* friends = add(MState::Kind::EMPTY);
  friends->set_title("Nenhum amigo");
  friends->set_message("Quem você adicionar aparece aqui, com o local onde está.");
  friends->set_action_text("Convidar amigo");
  add(MState::Kind::HINT)->set_message("Toque em uma carta para ler");
}

// The switch a row draws on its right: track, knob, nothing to press.
class DrawnSwitch : public Control {
 public:
  DrawnSwitch() : Control("Switch") {
    set_custom_minimum_size({float(T::SWITCH_W), float(T::SWITCH_H)});
    set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // Lets a press on the switch fall through to the row beneath it instead of ending here.
    set_mouse_filter(engine::MouseFilter::Ignore);
  }

 protected:
  // Draws the track first and the knob over it, always with the knob at the right end, as no state
  // is read. The knob is a square as tall as the track less the inset above and below. With a
  // track of 44 by 24 and an inset of 2, say, it would be 20 wide and start at x = 44 - 2 - 20 =
  // 22.
  void _draw(engine::DrawList& list) override {
    const float w = T::SWITCH_W, h = T::SWITCH_H, in = T::SPACE_0;
    list.draw_rect(engine::Rect2(0, 0, w, h), T::GOLD_500);
    const float k = h - 2 * in;
    list.draw_rect(engine::Rect2(w - in - k, in, k, k), T::INK_900);
  }
};

// The label comes back without a parent, because set_right and the badge's add_child both take
// ownership of what they are given.
std::unique_ptr<engine::Label> right_text(const std::string& text, const char* variation) {
  auto l = std::make_unique<engine::Label>("Right", text);
  l->set_theme_type_variation(variation);
  l->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  return l;
}

void rows(Control& c) {
  auto* box = card(c, {float(MobileTheme::CONFIRM_W_MAX + T::SPACE_5), 0});
  box->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  auto* list = column(*box, 0, "Rows");
  auto* reward = list->add_child<MRow>();
  reward->set_title("Recompensa de Nv 4");
  reward->set_subtitle("Sistema · hoje");
  reward->set_selected(true);
  auto badge = std::make_unique<engine::PanelContainer>("Badge");
  badge->set_theme_type_variation("MBadge");
  badge->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  badge->add_child(right_text("2", "MBadgeText"));
  // The row takes the badge over here, so it has to be finished first; `badge` is null afterwards.
  reward->set_right(std::move(badge));
  auto* player = list->add_child<MRow>();
  player->set_show_icon(true);
  player->set_show_more(true);
  player->set_title("Borin");
  player->set_title_color(T::SUCCESS);
  player->set_subtitle("online · Vila do Carvalho");
  player->set_subtitle_state(MRow::SubState::SUCCESS);
  auto* bow = list->add_child<MRow>();
  bow->set_title("Arco Élfico");
  bow->set_title_color(T::RAR_RARE);
  bow->set_subtitle("Raro · Nv 3");
  bow->set_right(right_text("1  80", "MNum"));
  auto* toggle = list->add_child<MRow>();
  // The one row given a kind, and the one with no subtitle.
  toggle->set_kind(MRow::Kind::ROW_1);
  toggle->set_title("Mostrar mana do grupo");
  toggle->set_right(std::make_unique<DrawnSwitch>());
  auto* staff = list->add_child<MRow>();
  staff->set_title("Cajado de Carvalho");
  staff->set_subtitle("Requer Marcenaria Nv 5");
  staff->set_subtitle_state(MRow::SubState::WARNING);
  staff->set_locked(true);
  // Title and subtitle run much longer than in the rows above, and the icon and the "more" control
  // take width from them too, so this row shows how long text is handled.
  auto* longer = list->add_child<MRow>();
  longer->set_show_icon(true);
  longer->set_show_more(true);
  longer->set_title("Guardião Ancestral das Montanhas Geladas do Extremo Norte");
  longer->set_subtitle("Visto pela última vez nas ruínas da antiga fortaleza, muito além do rio");
}

void coins(Control& c) {
  auto* grid = c.add_child<engine::GridContainer>("Coins");
  grid->set_columns(2);
  grid->add_theme_constant_override("h_separation", T::SPACE_4);
  grid->add_theme_constant_override("v_separation", T::SPACE_1);
  // With two columns filled in order, each caption must be followed at once by its coins, or all
  // later pairs shift by a cell. The ten amounts make ten rows; the buy button and its price make
  // the eleventh.
  for (int64_t amount : S::coin_amounts()) {
    auto* l = grid->add_child<engine::Label>("Amount", S::coin_caption(amount));
    l->set_theme_type_variation("MSection");
    grid->add_child<MCoin>()->set_copper(amount);
  }
  grid->add_child<MButton>("Comprar", V::PRIMARY, H::LG);
  auto* price = grid->add_child<MCoin>();
  price->set_copper(S::BUY_PRICE);
  price->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
}

void quantities(Control& c) {
  auto* r = row(c, T::SPACE_3, "Pickers");
  for (const S::Quantity& q : S::quantities()) {
    auto* m = r->add_child(std::make_unique<MQuantity>());
    m->inline_mode = true;
    m->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
    m->set_verb(q.verb);
    m->set_item(q.icon.empty() ? nullptr : KitTextures::get(q.icon), q.item, q.owned);
    m->set_unit_price(q.unit_price);
    // A limit of -1 means none, so the call is skipped and the reason, which explains the limit,
    // goes unused with it.
    if (q.limit >= 0) m->set_limit(q.limit, q.reason);
    // The amount goes last, once the item, price and limit it is shown against are in place: 5 at
    // 4 each make 20 in the first picker, 3 at 120 each make 360 in the second.
    m->set_amount(q.amount);
  }
}

}  // namespace

// Only keeps the name and covers the parent; the samples wait for _enter_tree. The theme is set on
// this root so that the widgets below inherit it, which the "MSection" and "MCard" variations
// depend on.
ComponentPreview::ComponentPreview(std::string name) : Control("ComponentPreview"), _preview(std::move(name)) {
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  set_theme(MobileTheme::get_theme());
}

void ComponentPreview::_enter_tree() {
  // A node may leave the tree and enter it again; `_content` marks the page as built, so a second
  // entry does not lay the samples out twice.
  if (_content) return;
  // The ground is added first so that it is drawn behind the margin and everything in it.
  auto* ground = add_child<engine::ColorRect>("Ground");
  ground->set_color(T::INK_900);
  ground->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  ground->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* margin = add_child<engine::MarginContainer>("Margin");
  margin->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  margin->set_margins(T::SPACE_3, T::SPACE_3, T::SPACE_3, T::SPACE_3);
  // Taller samples than a phone shows scroll rather than spill.
  auto* scroll = margin->add_child<engine::ScrollContainer>("Scroll");
  auto* content = column(*scroll, T::SPACE_2, "Content");
  // Takes the full width of the scroll area; otherwise the column would be only as wide as its
  // samples and the expanding columns inside it would have no room to share.
  content->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _content = content;
  // A name that matches no branch leaves an empty page, with no error. A scene added to
  // COMPONENT_PREVIEW_SCENES therefore needs a branch here too.
  if (_preview == "abas") tabs(*content);
  else if (_preview == "barra") _bars(*content);
  else if (_preview == "botao") buttons(*content);
  else if (_preview == "cartaoitem") item_cards(*content);
  else if (_preview == "confirmacao") confirmations(*content);
  else if (_preview == "controles") controls(*content);
  else if (_preview == "estados") states(*content);
  else if (_preview == "linha") rows(*content);
  else if (_preview == "moeda") coins(*content);
  else if (_preview == "quantidade") quantities(*content);
  else if (_preview == "slot") _slots(*content);
}

void ComponentPreview::_bars(Control& c) {
  const std::vector<S::BarSection> sections = S::bar_sections();
  // Stops one short of the end: the last section has a title but no bars, and heads the zoomed
  // copies below. With four sections this lays out 0, 1 and 2. The later back() needs the list to
  // hold at least one.
  for (size_t i = 0; i + 1 < sections.size(); ++i) {
    section(c, engine::utf8_upper(sections[i].title));
    for (const S::Bar& b : sections[i].bars) bar(c, b);
  }
  section(c, engine::utf8_upper(sections.back().title));
  // The holder takes the scaled size, as scaling leaves layout sizes alone.
  const float w = 160, h = 3 * BarModel::height(BarModel::Size::MD) + 2 * T::SPACE_1;
  auto* holder = c.add_child<Control>("Zoom");
  holder->set_custom_minimum_size({2 * w, 2 * h});
  holder->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  auto* zoomed = column(*holder, T::SPACE_1, "Zoomed");
  // The holder is a plain Control and lays out no children, so the column gets its size by hand;
  // at scale 2 its width of 160 covers the 320 reserved.
  zoomed->set_size({w, h});
  zoomed->set_scale({2, 2});
  for (const S::Bar& b : S::zoomed_bars())
    bar(*zoomed, b)->set_custom_minimum_size({w, float(BarModel::height(b.size))});
  auto* small = row(c, T::SPACE_2, "Small");
  for (const S::Bar& b : S::small_bars()) {
    MBar* m = bar(*small, b);
    m->set_custom_minimum_size({160, float(BarModel::height(b.size))});
    m->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  }
  auto* live = row(c, T::SPACE_2, "Live");
  // Starts full, at 1000 of 1000, and is kept in a member because the two buttons act on it after
  // this function has returned.
  _live = bar(*live, {BarModel::Size::LG, BarModel::Role::HP, S::LIVE_MAX, S::LIVE_MAX});
  _live->set_custom_minimum_size({float(T::HUD_TARGET_W), float(BarModel::height(BarModel::Size::LG))});
  _live->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // False comes first, so the damage button stands left of the heal button.
  for (bool heal : {false, true}) {
    auto* b = live->add_child<MButton>(heal ? S::HEAL : S::DAMAGE, V::SECONDARY, H::SM);
    b->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    // Each step starts from target(), so presses build on one another: from 1000, damage asks for
    // 700, 400, 100 and then -200, which is left to the bar to bound. `heal` is captured by value,
    // as the loop variable is gone when a press comes.
    b->pressed.connect(this, [this, heal] { _live->set_values(S::bar_step(_live->target(), heal), S::LIVE_MAX); });
  }
}

void ComponentPreview::_slots(Control& c) {
  // Both sizes lay out the same nine records in the same order, so the rows can be compared slot
  // by slot.
  for (MSlot::Size size : {MSlot::Size::MD, MSlot::Size::SM}) {
    section(c, engine::utf8_upper(size == MSlot::Size::MD ? S::MD_TITLE : S::SM_TITLE));
    auto* r = row(c, T::SPACE_1, "Slots");
    for (const S::Slot& s : S::slot_row()) {
      auto* m = r->add_child<MSlot>();
      m->set_size_kind(size);
      m->set_icon(item_icon(s.icon));
      m->set_quantity(s.quantity);
      m->set_rarity(s.rarity);
      m->set_selected(s.selected);
      m->set_locked(s.locked);
      m->set_tooltip_text(s.tooltip);
    }
  }
  // Made before the probe, whose handlers write to it; until the first gesture both halves show
  // the idle mark.
  _line = c.add_child<engine::Label>("ProbeLine", S::probe_line(S::Gesture::NONE));
  _line->set_theme_type_variation("MSection");
  _probe = c.add_child<MSlot>();
  _probe->set_name("Probe");
  _probe->set_icon(item_icon(S::PROBE_ICON));
  _probe->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  // Each handler rewrites the whole line from its own gesture, so a hold after a tap sets the tap
  // half back to idle.
  _probe->pressed.connect(this, [this] { _line->set_text(S::probe_line(S::Gesture::TAP)); });
  _probe->long_pressed.connect(this, [this] { _line->set_text(S::probe_line(S::Gesture::HOLD)); });
}

// Scans the table for an exact match; `path` is a std::string, so == compares the text and not the
// pointers. "ui/mobile/components/Slot/slot_preview" gives a page named "slot".
std::unique_ptr<ComponentPreview> make_component_preview(const std::string& path) {
  for (const ComponentPreviewScene& s : COMPONENT_PREVIEW_SCENES)
    if (path == s.path) return std::make_unique<ComponentPreview>(s.name);
  return nullptr;
}

// Each factory runs later, once per requested scene, so it holds its own copy of the name rather
// than a reference to the loop's `s`.
void register_component_previews(engine::SceneRegistry& registry) {
  for (const ComponentPreviewScene& s : COMPONENT_PREVIEW_SCENES)
    registry.add(s.path, [name = std::string(s.name)] { return std::make_unique<ComponentPreview>(name); });
}

}  // namespace client
