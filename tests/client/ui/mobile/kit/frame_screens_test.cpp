// The screen frame and the pieces the mobile screens compose, in the real
// app window (software GL), driven as a player drives them: a right panel
// opened by the host with a section rail and an item card whose "Vender"
// opens the quantity picker, typing, confirming, Escape, an outside tap; a
// full screen of placeholders; slots, coins and portraits. Each picture is
// held against a reviewed reference in references/.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/screen_host.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/scroll_container.h"
#include "support/mobile_screen_test.h"
#include "support/pack_builder.h"
#include "support/png_bytes.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2i;
using T = UITokens;

constexpr const char* SWORD = "assets/ui/test/espada.png";
constexpr const char* POTION = "assets/ui/test/pocao.png";
constexpr const char* RING = "assets/ui/test/anel.png";

// Item pictures drawn here, 16 square: a blade, a flask, a ring.
engine::Image sword() {
  engine::Image img(16, 16);
  for (int i = 3; i < 12; ++i) img.fill_rect(i, 12 - i, 2, 2, 0xC9D6CDFF);
  img.fill_rect(2, 10, 5, 2, 0xB8893CFF);
  img.fill_rect(3, 12, 2, 2, 0x6E4A1CFF);
  return img;
}
engine::Image potion() {
  engine::Image img(16, 16);
  img.fill_rect(6, 2, 4, 3, 0x8FA396FF);
  img.fill_rect(4, 5, 8, 9, 0xF07A6EFF);
  img.fill_rect(5, 6, 2, 3, 0xECEAE3FF);
  return img;
}
engine::Image ring() {
  engine::Image img(16, 16);
  img.fill_rect(4, 6, 8, 2, 0xE0B13AFF);
  img.fill_rect(4, 12, 8, 2, 0xE0B13AFF);
  img.fill_rect(3, 7, 2, 6, 0xE0B13AFF);
  img.fill_rect(11, 7, 2, 6, 0xE0B13AFF);
  img.fill_rect(6, 3, 4, 3, 0x5AA2EEFF);
  return img;
}

Dict sword_record() {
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

// The bag-like panel the test host opens: a rail, an item card, an action
// bar; the card's "Vender" opens the quantity picker.
class DemoPanel : public MScreen {
 public:
  std::string_view get_class() const override { return "DemoPanel"; }
  void open_with(const Dict& args) override {
    ++opens;
    if (card) return;  // re-opened: nothing of the frame is rebuilt
    set_title("bolsa");
    set_context("12 / 40 espaços");
    set_sections({Dict{{"text", "Itens"}}, Dict{{"text", "Equip."}}, Dict{{"text", "Missões"}, {"badge", 2}},
                  Dict{{"text", "Extras"}}});
    scroll = content().add_child<engine::ScrollContainer>("Scroll");
    scroll->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
    card = scroll->add_child<MItemCard>();
    card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    card->set_data(sword_record(), worn_record(), false,
                   {Dict{{"id", "sell"}, {"text", "Vender"}, {"variant", "primary"}},
                    Dict{{"id", "use"}, {"text", "Equipar"}}});
    card->action_pressed.connect(this, [this](const std::string& id) {
      if (id == "sell") open_picker();
    });
    std::vector<std::unique_ptr<engine::Control>> buttons;
    buttons.push_back(std::make_unique<MButton>("Ordenar", MButton::Variant::SECONDARY, MButton::Height::SM));
    show_action_bar("1 item selecionado", std::move(buttons));
  }
  void open_picker() {
    auto q = std::make_unique<MQuantity>();
    q->set_verb("Vender");
    q->set_item(KitTextures::get(POTION), "Poção de vida", 7);
    q->set_unit_price(4);
    q->set_amount(5);
    q->confirmed.connect(this, [this](int64_t n) { sold.push_back(n); });
    picker = add_child(std::move(q));
  }
  int opens = 0;
  engine::ScrollContainer* scroll = nullptr;
  MItemCard* card = nullptr;
  MQuantity* picker = nullptr;
  std::vector<int64_t> sold;
};

// A full screen of placeholders, one of each kind.
class DemoFull : public MScreen {
 public:
  std::string_view get_class() const override { return "DemoFull"; }
  void open_with(const Dict&) override {
    if (row) return;
    set_title("amigos");
    set_context("Conectados e pedidos");
    row = content().add_child<engine::HBoxContainer>("States");
    row->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    row->add_theme_constant_override("separation", T::SPACE_4);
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
    error = add(MState::Kind::ERROR, "Sem conexão", "A lista não pôde ser lida.", "");
    hint = add(MState::Kind::HINT, "Toque e segure um nome para mais opções.", "", "");
  }
  engine::HBoxContainer* row = nullptr;
  MState *empty = nullptr, *loading = nullptr, *error = nullptr, *hint = nullptr;
};

// The page stands in for the game behind the screens, with the host over it.
class FrameScreens : public HostedScreenTest {
 protected:
  FrameScreens() : HostedScreenTest("frame", "tests/client/ui/mobile/kit/references/") {}
  void SetUp() override {
    HostedScreenTest::SetUp();
    engine::test::PackBuilder pack;
    pack.add(SWORD, engine::test::png_bytes(sword()));
    pack.add(POTION, engine::test::png_bytes(potion()));
    pack.add(RING, engine::test::png_bytes(ring()));
    const std::string zip = tmp.file("icons.zip");
    ASSERT_TRUE(pack.write(zip));
    ASSERT_TRUE(engine::vfs::mount_pack(zip));
    registry.add("ui/mobile/screens/Bolsa/bolsa_screen", [] { return std::make_unique<DemoPanel>(); });
    registry.add("ui/mobile/screens/Amigos/amigos_screen", [] { return std::make_unique<DemoFull>(); });
  }
  DemoPanel* open_bag() {
    auto* s = dynamic_cast<DemoPanel*>(
        host->open("bag", "ui/mobile/screens/Bolsa/bolsa_screen", "right", Dict::object()));
    screen->frames(20);  // laid out, slid in
    return s;
  }
  // The card's action button `i`, scrolled into view.
  MButton* card_button(DemoPanel& p, int i) {
    auto* row = p.card->column()->get_node_or_null("Actions");
    auto* b = row ? dynamic_cast<MButton*>(row->get_child(i)) : nullptr;
    if (b) {
      p.scroll->scroll_to_end();
      screen->frames(2);
    }
    return b;
  }
};

TEST_F(FrameScreens, APanelWithARailACardAndThePickerByFingerKeysAndMouse) {
  if (!open(PHONE, 1, {47, 0, 47, 21})) GTEST_SKIP() << why;
  DemoPanel* bag = open_bag();
  ASSERT_NE(bag, nullptr);
  // 750 usable: a right panel of 412 ending at the right inset.
  const engine::Rect2i r = screen->rect_of(*bag);
  EXPECT_EQ(r.size.x, 413);
  EXPECT_EQ(r.position.x + r.size.x, 844 - 47);
  EXPECT_EQ(bag->title_label().get_text(), "BOLSA");
  ASSERT_NE(bag->rail(), nullptr);
  std::vector<int> sections;
  bag->section_changed.connect([&](int i) { sections.push_back(i); });
  tap(*bag->rail()->buttons()[2]);
  EXPECT_EQ(sections, std::vector<int>{2});
  compare("mobile_screen_panel_phone_844x390");

  // "Vender" opens the picker; a typed amount, then the confirm button.
  ASSERT_NE(card_button(*bag, 0), nullptr);
  tap(*card_button(*bag, 0));
  ASSERT_NE(bag->picker, nullptr);
  screen->frames(20);
  EXPECT_TRUE(MModal::any_open());
  compare("mobile_quantity_phone_844x390");
  tap(bag->picker->field());
  for (int i = 0; i < 3; ++i) screen->key(SDLK_BACKSPACE);
  screen->type("3");
  screen->frames(1);
  EXPECT_EQ(bag->picker->amount(), 3);
  EXPECT_EQ(bag->picker->confirm_button().get_text(), "Vender 3");
  screen->click(bag->picker->confirm_button());
  screen->frames(2);
  EXPECT_EQ(bag->sold, std::vector<int64_t>{3});
  EXPECT_FALSE(MModal::any_open());

  // Escape: the picker first, then the panel.
  bag->open_picker();
  screen->frames(20);
  screen->escape();
  screen->frames(1);
  EXPECT_FALSE(MModal::any_open());
  EXPECT_FALSE(bag->is_closing());
  screen->escape();
  screen->frames(1);
  EXPECT_TRUE(bag->is_closing());
  screen->frames(10);
  EXPECT_EQ(host->find("bag"), nullptr);

  // Re-opened, then closed by a tap outside it.
  DemoPanel* again = open_bag();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(host->open("bag", "ui/mobile/screens/Bolsa/bolsa_screen", "right", Dict::object()), again);
  EXPECT_EQ(again->opens, 2);
  engine::test::tap_at(*screen, {200, 200});
  screen->frames(1);
  EXPECT_TRUE(again->is_closing());
}

TEST_F(FrameScreens, APanelAndThePickerOnATablet) {
  if (!open(TABLET, 3, {})) GTEST_SKIP() << why;
  DemoPanel* bag = open_bag();
  ASSERT_NE(bag, nullptr);
  // About 683 units: a right panel of 375 units, three pixels each.
  EXPECT_NEAR(screen->rect_of(*bag).size.x, 3 * 375.5, 3);
  compare("mobile_screen_panel_tablet_2048x1536");
  tap(*card_button(*bag, 0));
  screen->frames(20);
  compare("mobile_quantity_tablet_2048x1536");
  tap(bag->picker->cancel_button());
  EXPECT_FALSE(MModal::any_open());
  EXPECT_TRUE(bag->sold.empty());
}

TEST_F(FrameScreens, AFullScreenOfPlaceholders) {
  if (!open(PHONE, 1, {47, 0, 47, 21})) GTEST_SKIP() << why;
  auto* s = dynamic_cast<DemoFull*>(host->open("friends", "ui/mobile/screens/Amigos/amigos_screen", "",
                                               Dict::object()));
  ASSERT_NE(s, nullptr);
  screen->frames(30);  // past the loading delay
  EXPECT_TRUE(s->loading->loading_visible());
  EXPECT_EQ(s->loading->title_label().get_text(), "Carregando amigos…");
  EXPECT_EQ(screen->rect_of(*s).size.x, 844);
  int retries = 0;
  s->error->retry.connect([&] { ++retries; });
  tap(s->error->action_button());
  EXPECT_EQ(retries, 1);
  compare("mobile_screen_full_phone_844x390");
  screen->click(s->close_button());
  screen->frames(1);
  EXPECT_TRUE(s->is_closing());
}

TEST_F(FrameScreens, SlotsCoinsAndPortraits) {
  if (!open(PHONE, 1, {47, 0, 47, 21})) GTEST_SKIP() << why;
  auto* margin = page->add_child<engine::MarginContainer>("Safe");
  margin->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  margin->set_margins(47 + T::SPACE_3, T::SPACE_3, 47 + T::SPACE_3, 21 + T::SPACE_3);
  auto* col = margin->add_child<engine::VBoxContainer>("Rows");
  col->add_theme_constant_override("separation", T::SPACE_4);

  auto* slots = col->add_child<engine::HBoxContainer>("Slots");
  slots->add_theme_constant_override("separation", T::SPACE_2);
  auto slot = [&](const char* icon, RarityTier tier, int64_t count, MSlot::Size size = MSlot::Size::MD) {
    auto* s = slots->add_child<MSlot>();
    s->set_size_kind(size);
    if (icon) s->set_icon(KitTextures::get(icon));
    s->set_rarity(tier);
    s->set_quantity(count);
    return s;
  };
  slot(nullptr, RarityTier::NONE, 0);
  slot(nullptr, RarityTier::LEGENDARY, 5)->set_ghost(KitTextures::get(RING));
  slot(POTION, RarityTier::COMMON, 12);
  slot(SWORD, RarityTier::UNCOMMON, 1);
  slot(RING, RarityTier::RARE, 1);
  slot(SWORD, RarityTier::EPIC, 1);
  slot(RING, RarityTier::LEGENDARY, 1);
  slot(POTION, RarityTier::RARE, 3)->set_selected(true);
  slot(SWORD, RarityTier::EPIC, 1)->set_locked(true);
  MSlot* focused = slot(POTION, RarityTier::UNCOMMON, 99, MSlot::Size::SM);
  int taps = 0, holds = 0;
  focused->pressed.connect([&] { ++taps; });
  focused->long_pressed.connect([&] { ++holds; });

  auto* coins = col->add_child<engine::HBoxContainer>("Coins");
  coins->add_theme_constant_override("separation", T::SPACE_5);
  for (int64_t c : {int64_t(0), int64_t(4520), int64_t(10080), int64_t(113190000)})
    coins->add_child<MCoin>()->set_copper(c);

  auto* faces = col->add_child<engine::HBoxContainer>("Portraits");
  faces->add_theme_constant_override("separation", T::SPACE_3);
  const Dict hero = Dict{{"race", "Human"}, {"class", "Warrior"}, {"sex", "male"}};
  auto portrait = [&](int size, MPortrait::Role role, const char* mark) {
    auto* p = faces->add_child<MPortrait>();
    p->set_portrait_size(size);
    p->set_role(role);
    p->set_mark_text(mark);
    p->set_v_size_flags(engine::SIZE_SHRINK_END);
    return p;
  };
  portrait(32, MPortrait::Role::HERO, "G")->set_character(hero);
  portrait(48, MPortrait::Role::HERO, "G")->set_character(Dict{{"race", "Elf"}, {"class", "Mage"}, {"sex", "female"}});
  portrait(64, MPortrait::Role::HERO, "")->set_character(Dict{{"race", "Orc"}, {"class", "Barbarian"}});
  portrait(48, MPortrait::Role::PET, "")->set_texture(KitTextures::get(POTION));
  portrait(48, MPortrait::Role::BOSS, "C");
  portrait(30, MPortrait::Role::HERO, "G");  // too small for the mark
  screen->frames(3);

  tap(*focused);
  EXPECT_EQ(taps, 1);
  engine::test::long_press(*screen, centre_px(*focused), 0.6);
  screen->frames(1);
  EXPECT_EQ(holds, 1);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(focused->has_focus());
  screen->frames(2);
  compare("mobile_slots_portraits_phone_844x390");
}

}  // namespace
}  // namespace client::test
