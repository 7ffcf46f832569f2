// The screen frame's tests' ground, compiled once.
#include "frame_screens_fixture.h"

#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/screen_host.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "support/pack_builder.h"
#include "support/png_bytes.h"

namespace client::test {
namespace {

using engine::Dict;
using T = UITokens;

// Item pictures drawn here, 16 square: a blade, a flask, a ring.
engine::Image sword() {
  // Nine 2 by 2 blocks step from (3, 9) to (11, 1), each one right and one up, which makes the
  // diagonal blade. The guard and grip are painted afterwards because later fills overwrite
  // earlier ones: the guard covers the blade's lowest row.
  engine::Image img(16, 16);
  for (int i = 3; i < 12; ++i) img.fill_rect(i, 12 - i, 2, 2, 0xC9D6CDFF);
  img.fill_rect(2, 10, 5, 2, 0xB8893CFF);
  img.fill_rect(3, 12, 2, 2, 0x6E4A1CFF);
  return img;
}
engine::Image potion() {
  engine::Image img(16, 16);
  // Neck, body, then the highlight, which lies inside the body and would vanish if it were painted
  // before it.
  img.fill_rect(6, 2, 4, 3, 0x8FA396FF);
  img.fill_rect(4, 5, 8, 9, 0xF07A6EFF);
  img.fill_rect(5, 6, 2, 3, 0xECEAE3FF);
  return img;
}
engine::Image ring() {
  engine::Image img(16, 16);
  // Four bars leave a transparent hole 6 wide and 4 high, from (5, 8) to (10, 11); the stone sits
  // directly on the top bar.
  img.fill_rect(4, 6, 8, 2, 0xE0B13AFF);
  img.fill_rect(4, 12, 8, 2, 0xE0B13AFF);
  img.fill_rect(3, 7, 2, 6, 0xE0B13AFF);
  img.fill_rect(11, 7, 2, 6, 0xE0B13AFF);
  img.fill_rect(6, 3, 4, 3, 0x5AA2EEFF);
  return img;
}

Dict sword_record() {
  // Read against worn_record, the attributes cover each comparison: Dano 4.5 over 3 is a gain,
  // Força 4 over 4 is equal, Defesa 2 under 5 is a loss, and Crítico has no worn counterpart. Dano
  // carries a text for display beside the number used for the difference.
  return Dict::parse(R"({"name": "Espada do Vigia", "icon": "assets/ui/test/espada.png", "rarity": "epic",
    "type": "Arma", "subtype": "Mão principal", "requirement": "Nv 20", "requirement_met": false,
    "description": "Forjada nas muralhas do norte; nunca perdeu o fio.", "price": 10080, "quantity": 1,
    "attrs": [{"label": "Dano", "value": 4.5, "text": "3–6"}, {"label": "Força", "value": 4},
              {"label": "Defesa", "value": 2}, {"label": "Crítico", "value": 1.5, "suffix": "%"}]})");
}
Dict worn_record() {
  return Dict::parse(R"({"attrs": [{"label": "Dano", "value": 3}, {"label": "Força", "value": 4},
                                   {"label": "Defesa", "value": 5}]})");
}

}  // namespace

void DemoPanel::open_with(const Dict& args) {
  // Counted before the early return, so a test can tell that a second open reached this same
  // panel: opens becomes 2 while the card stays the one built first.
  ++opens;
  if (card) return;  // re-opened: nothing of the frame is rebuilt
  set_title("bolsa");
  set_context("12 / 40 espaços");
  set_sections({Dict{{"text", "Itens"}}, Dict{{"text", "Equip."}}, Dict{{"text", "Missões"}, {"badge", 2}},
                Dict{{"text", "Extras"}}});
  scroll = content().add_child<engine::ScrollContainer>("Scroll");
  scroll->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // With sideways scrolling off and the card set to expand, the card takes the panel's width and
  // only its height scrolls.
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  card = scroll->add_child<MItemCard>();
  card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  card->set_data(sword_record(), worn_record(), false,
                 {Dict{{"id", "sell"}, {"text", "Vender"}, {"variant", "primary"}},
                  Dict{{"id", "use"}, {"text", "Equipar"}}});
  // Only "sell" has an effect here; pressing "Equipar" sends "use", which is ignored.
  card->action_pressed.connect(this, [this](const std::string& id) {
    if (id == "sell") open_picker();
  });
  // Filled with push_back because unique_ptr cannot be copied out of an initializer list; the move
  // below hands the buttons over.
  std::vector<std::unique_ptr<engine::Control>> buttons;
  buttons.push_back(std::make_unique<MButton>("Ordenar", MButton::Variant::SECONDARY, MButton::Height::SM));
  show_action_bar("1 item selecionado", std::move(buttons));
}

void DemoPanel::open_picker() {
  auto q = std::make_unique<MQuantity>();
  q->set_verb("Vender");
  q->set_item(KitTextures::get(POTION), "Poção de vida", 7);
  q->set_unit_price(4);
  q->set_amount(5);
  // Must be connected before the move below, which leaves `q` empty. Amounts pile up in `sold`
  // across pickers, so a cancelled one adds nothing.
  q->confirmed.connect(this, [this](int64_t n) { sold.push_back(n); });
  picker = add_child(std::move(q));
}

void DemoFull::open_with(const Dict&) {
  // `row` doubles as the built marker: a repeated open would otherwise add a second set of
  // placeholders.
  if (row) return;
  set_title("amigos");
  set_context("Conectados e pedidos");
  row = content().add_child<engine::HBoxContainer>("States");
  row->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  row->add_theme_constant_override("separation", T::SPACE_4);
  // Every kind gets the same loading subject, though only the loading one is created without any
  // text of its own.
  auto add = [&](MState::Kind k, const char* title, const char* message, const char* action) {
    auto* s = row->add_child<MState>();
    s->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    s->set_title(title);
    s->set_message(message);
    s->set_action_text(action);
    s->set_loading_what("amigos");
    s->set_kind(k);
    return s;
  };
  empty = add(MState::Kind::EMPTY, "Nenhum amigo ainda", "Convide alguém que você conheceu.", "Adicionar");
  loading = add(MState::Kind::LOADING, "", "", "");
  // The action text is empty, yet this kind still offers a button: the test taps it and receives
  // `retry`.
  error = add(MState::Kind::ERROR, "Sem conexão", "A lista não pôde ser lida.", "");
  hint = add(MState::Kind::HINT, "Toque e segure um nome para mais opções.", "", "");
}

FrameScreens::FrameScreens() : HostedScreenTest("frame", "tests/client/ui/mobile/kit/references/") {}
FrameScreens::~FrameScreens() = default;

void FrameScreens::SetUp() {
  // The base goes first, as the steps below use its `tmp` and `registry`. A failed ASSERT here
  // makes GoogleTest skip the test body, so no test runs without its icons.
  HostedScreenTest::SetUp();
  engine::test::PackBuilder pack;
  pack.add(SWORD, engine::test::png_bytes(sword()));
  pack.add(POTION, engine::test::png_bytes(potion()));
  pack.add(RING, engine::test::png_bytes(ring()));
  const std::string zip = tmp.file("icons.zip");
  ASSERT_TRUE(pack.write(zip));
  ASSERT_TRUE(engine::vfs::mount_pack(zip));
  // These paths must match the ones given to host->open, since that is how the host finds the
  // class to build.
  registry.add("ui/mobile/screens/Bolsa/bolsa_screen", [] { return std::make_unique<DemoPanel>(); });
  registry.add("ui/mobile/screens/Amigos/amigos_screen", [] { return std::make_unique<DemoFull>(); });
}

void FrameScreens::TearDown() { HostedScreenTest::TearDown(); }
void FrameScreens::close_window() { HostedScreenTest::close_window(); }
void FrameScreens::add_ground(engine::Control& p) { HostedScreenTest::add_ground(p); }

DemoPanel* FrameScreens::open_bag() {
  auto* s = dynamic_cast<DemoPanel*>(
      host->open("bag", "ui/mobile/screens/Bolsa/bolsa_screen", "right", Dict::object()));
  // Callers measure and tap the panel at once, so it has to be at rest by then. The result is null
  // if the host gave no DemoPanel, and callers assert on it.
  screen->frames(20);  // laid out, slid in
  return s;
}

MButton* FrameScreens::card_button(DemoPanel& p, int i) {
  auto* row = p.card->column()->get_node_or_null("Actions");
  auto* b = row ? dynamic_cast<MButton*>(row->get_child(i)) : nullptr;
  if (b) {
    // The action row may lie below the visible part of the card, where a tap would miss it. The
    // two frames let the new scroll position reach the button's rect before the caller uses it.
    p.scroll->scroll_to_end();
    screen->frames(2);
  }
  return b;
}

}  // namespace client::test
