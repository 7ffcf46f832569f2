/*
 * Builds the page's widgets once and repaints them from the model. Messages from the network
 * client go through on_message, which hands them to the model first and then refreshes only what
 * they affect: the cards when the list version moved, the status line for results and errors, and
 * the tool animation after a successful gather. Button presses go the other way, from card to page
 * to model, which sends the request. _ready must run before messages arrive, since it creates the
 * widgets they write to.
 */
#include "client/windows/gathering/gathering_page.h"

#include "client/hud/item_icons.h"
#include "client/lpc/lpc_character.h"
#include "client/player/player.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

GatherCard::GatherCard() : PanelContainer("GatherCard") {
  set_theme_type_variation("SlotPanel");
  auto* row = add_child<HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 8);
  _icon = row->add_child(UiKit::icon(nullptr, 40));
  _icon->set_name("Icon");
  _icon->set_texture_filter(TextureFilter::Nearest);
  auto* text = row->add_child<VBoxContainer>("Text");
  text->set_h_size_flags(SIZE_EXPAND_FILL);
  _name = text->add_child(UiKit::label("", "BodyLabel"));
  _name->set_name("Name");
  _line = text->add_child(UiKit::label("", "SmallLabel"));
  _line->set_name("Line");
  auto b = UiKit::button("Coletar", "GoldButton");
  b->set_name("GatherButton");
  _button = row->add_child(std::move(b));
  _button->set_v_size_flags(SIZE_SHRINK_CENTER);
  // The id is read at the moment of the press, so a card reused for another node sends the new
  // one.
  _button->pressed.connect(this, [this] { gather_pressed.emit(node_id); });
}

void GatherCard::show_card(const gathering::Card& c) {
  node_id = c.id;
  // The icon lookup takes an item record, so the node is dressed up as one with just a template id
  // and a name.
  Dict pseudo = Dict::object();
  pseudo["templateId"] = c.icon_template;
  pseudo["name"] = c.name;
  _icon->set_texture(item_icons::for_item(pseudo));
  _name->set_text(c.name);
  _line->set_text(c.line);
  _line->add_theme_color_override("font_color", c.warn ? Palette::HP_YELLOW : Palette::TEXT_DIM);
  _button->set_text(c.button);
  _button->set_disabled(!c.enabled);
}

// Members are built in declaration order; _net stands before _model in the class and must stay
// there, because the model is handed it here.
GatheringPage::GatheringPage() : VBoxContainer("GatheringPage"), _model(_net, engine::clock()) {}

void GatheringPage::_ready() {
  set_v_size_flags(SIZE_EXPAND_FILL);
  set_h_size_flags(SIZE_EXPAND_FILL);
  auto* top = add_child<HBoxContainer>("Top");
  auto refresh = UiKit::button("Atualizar", "PrimaryButton");
  refresh->set_name("RefreshButton");
  top->add_child(std::move(refresh))->pressed.connect(this, [this] { _model.request_nodes(); });
  Label* help = top->add_child(UiKit::label(gathering::HELP, "SmallLabel"));
  help->set_h_size_flags(SIZE_EXPAND_FILL);
  help->set_autowrap_mode(text::Autowrap::Word);
  auto* scroll = add_child<ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  _list = scroll->add_child<VBoxContainer>("Nodes");
  _list->set_h_size_flags(SIZE_EXPAND_FILL);
  _empty = _list->add_child(UiKit::label(gathering::EMPTY, "BodyLabel"));
  _empty->set_name("Empty");
  _empty->hide();
  _bar = add_child(UiKit::bar("XPBar", 12));
  _bar->set_name("Cooldown");
  _bar->set_min(0);
  // The same limit that cooldown_left() clamps to, so the value fits the bar.
  _bar->set_max(gathering::COOLDOWN);
  _bar->set_value(0);
  _status = add_child(UiKit::label("", "SmallLabel"));
  _status->set_name("Status");
  _status->set_autowrap_mode(text::Autowrap::Word);
  // Without the service the page still builds, and on_message can be called directly.
  if (auto* net = services::get<NetworkClient>())
    net->craft_message_received.connect(this, [this](const std::string& t, const Dict& d) { on_message(t, d); });
}

void GatheringPage::_process(double) {
  // The bar changes only while the cooldown runs.
  const double left = _model.cooldown_left();
  // _shown starts at -1 and the time left is never below 0, so the first frame always paints.
  if (left == _shown) return;
  _shown = left;
  _bar->set_value(left);
}

void GatheringPage::on_message(const std::string& type, const Dict& data) {
  // The version is taken before the call because a node list returns no effects; the changed
  // number is the only sign that the cards need refilling.
  const int version = _model.cards_version();
  const auto fx = _model.on_message(type, data);
  if (_model.cards_version() != version) _fill();
  if (type != "gather_result" && type != "gather_error") return;
  const auto& s = _model.status();
  _status->set_text(s.text);
  _status->add_theme_color_override("font_color", s.warning ? Palette::HP_YELLOW : Palette::TEXT);
  // Effects come back only for a gather result, so an error stops here with its text shown.
  if (!fx) return;
  Player* player = Player::of(get_tree());
  if (player && player->lpc()) player->lpc()->play_tool(fx->tool_kind);
}

void GatheringPage::_fill() {
  const auto& cards = _model.cards();
  // Cards are created as needed and never removed. After a list of five, a list of three reuses
  // the first three and hides the other two, keeping their signal connections.
  while (_cards.size() < cards.size()) {
    auto* c = _list->add_child<GatherCard>();
    c->set_name("Card" + std::to_string(_cards.size()));
    c->gather_pressed.connect(this, [this](const std::string& id) { _model.gather(id); });
    _cards.push_back(c);
  }
  for (size_t i = 0; i < _cards.size(); ++i) {
    _cards[i]->set_visible(i < cards.size());
    if (i < cards.size()) _cards[i]->show_card(cards[i]);
  }
  _empty->set_visible(_model.empty_list());
}

}  // namespace client
