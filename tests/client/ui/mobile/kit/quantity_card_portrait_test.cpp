// The quantity picker, the item card and the portrait as controls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/portrait_util.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "engine/ui/box_container.h"
#include "engine/ui/h_slider.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/style_box.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using T = UITokens;

class QuantityTest : public KitTest {
 protected:
  // Returns a picker that nothing owns yet, so a test can set price, limit or amount before it
  // enters the tree. The caller must hand it to add(), or it leaks. Without a verb the picker
  // keeps its default one.
  MQuantity* picker(int64_t owned, const char* verb = nullptr) {
    auto q = std::make_unique<MQuantity>();
    if (verb) q->set_verb(verb);
    q->set_item(nullptr, "Poção de vida", owned);
    q->confirmed.connect([this](int64_t n) { confirmed.push_back(n); });
    q->cancelled.connect([this] { ++cancelled; });
    return q.release();
  }
  // Takes ownership of a picker() result and gives it to root, so it may be called once per
  // picker. The frame lets layout run before a test taps its buttons.
  MQuantity* add(MQuantity* q) {
    root->add_child(std::unique_ptr<MQuantity>(q));
    frames(1);
    return q;
  }
  // Text input goes to the focused control, hence the focus first. Emptying the field makes the
  // typed text the whole entry, not an addition to the old amount.
  void type(MQuantity& q, const std::string& text) {
    q.field().grab_focus();
    q.field().set_text("");
    send(engine::InputEvent::text_input(text));
  }
  // Amounts in the order they were confirmed; an empty list proves that no confirmation fired.
  std::vector<int64_t> confirmed;
  int cancelled = 0;
};

TEST_F(QuantityTest, SellingShowsPriceTotalAndTheVerbWithTheAmount) {
  auto* q = picker(7, "Vender");
  q->set_unit_price(4);
  // Amount and price are set before the picker enters the tree, and the label, field and slider
  // must all agree once it does: 5 at 4 each gives 20.
  q->set_amount(5);
  add(q);
  EXPECT_EQ(q->owned_label().get_text(), "7");
  EXPECT_EQ(q->price_label().get_text(), "· 4 cobre cada");
  EXPECT_EQ(q->total_label().get_text(), "20 cobre");
  EXPECT_EQ(q->confirm_button().get_text(), "Vender 5");
  EXPECT_EQ(q->field().get_text(), "5");
  EXPECT_EQ(q->slider().get_value(), 5);
  // One step up must reach the total too: 6 at 4 each gives 24, and it is 6 that the confirmation
  // then reports.
  tap(centre(q->plus_button()));
  EXPECT_EQ(q->amount(), 6);
  EXPECT_EQ(q->total_label().get_text(), "24 cobre");
  tap(centre(q->confirm_button()));
  EXPECT_EQ(confirmed, std::vector<int64_t>{6});
  EXPECT_TRUE(q->is_closing());
}

TEST_F(QuantityTest, ALimitWithItsReasonAndNothingOwned) {
  auto* q = picker(99);
  // The limit wins over the 99 owned, so the max button stops at 3; being at the top then disables
  // both plus and max and shows the reason.
  q->set_limit(3, "Ouro insuficiente acima de 3.");
  add(q);
  tap(centre(q->max_button()));
  EXPECT_EQ(q->amount(), 3);
  EXPECT_TRUE(q->plus_button().is_disabled());
  EXPECT_TRUE(q->max_button().is_disabled());
  EXPECT_TRUE(q->reason_label().is_visible());
  EXPECT_EQ(q->reason_label().get_theme_color("font_color"), T::WARNING);
  // No unit price was set, so there is no total to show. The in-tree check also holds if a parent
  // of the label is what is hidden.
  EXPECT_FALSE(q->total_label().is_visible_in_tree());

  // With nothing owned and no limit given, no amount can be chosen, so the controls lock and the
  // confirm button shows its bare verb without a number. Cancel still works.
  auto* none = add(picker(0, "Vender"));
  for (MButton* b : {&none->minus_button(), &none->plus_button(), &none->half_button(), &none->max_button(),
                     &none->confirm_button()})
    EXPECT_TRUE(b->is_disabled()) << b->get_name();
  EXPECT_FALSE(none->field().is_editable());
  EXPECT_EQ(none->confirm_button().get_text(), "Vender");
  EXPECT_FALSE(none->reason_label().is_visible());
  tap(centre(none->cancel_button()));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(confirmed.empty());
}

TEST_F(QuantityTest, TypingHalfAndBuyMode) {
  auto* q = add(picker(99));
  // Typing is corrected as it arrives: 1500 is cut to the 99 owned, and the field shows the
  // corrected number.
  type(*q, "1500");
  EXPECT_EQ(q->field().get_text(), "99");
  EXPECT_EQ(q->amount(), 99);
  // Characters that are not digits are dropped and the rest joined, so 1a2 becomes 12.
  type(*q, "1a2");
  EXPECT_EQ(q->field().get_text(), "12");
  EXPECT_EQ(q->amount(), 12);
  // A typed 0 stays visible while the field has focus, so the user can go on editing, but the
  // amount is already held at the minimum of 1. Losing focus rewrites the field to match.
  type(*q, "0");
  EXPECT_EQ(q->field().get_text(), "0");
  EXPECT_EQ(q->amount(), 1);
  q->field().release_focus();
  EXPECT_EQ(q->field().get_text(), "1");

  auto* seven = add(picker(7));
  // Half rounds down: 7 gives 3.
  tap(centre(seven->half_button()));
  EXPECT_EQ(seven->amount(), 3);
  // With a single item the range is 1 to 1, so half and the slider have nothing to change and are
  // disabled.
  auto* one = add(picker(1));
  EXPECT_TRUE(one->half_button().is_disabled());
  EXPECT_FALSE(one->slider().is_editable());

  auto* buy = picker(0, "Comprar");
  // Owning 0 would lock the picker, as the test above shows. The limit supplies the maximum
  // instead, so buying something not yet owned starts at 1 of 5.
  buy->set_limit(5);
  add(buy);
  EXPECT_EQ(buy->model().max_amount, 5);
  EXPECT_FALSE(buy->confirm_button().is_disabled());
  EXPECT_EQ(buy->confirm_button().get_text(), "Comprar 1");
}

class CardTest : public KitTest {
 protected:
  // Builds a card under root and records the ids of its pressed actions. An empty worn record
  // means there is nothing to compare with.
  MItemCard* card(const Dict& item, const Dict& worn = Dict::object(), bool compact = false,
                  std::vector<Dict> actions = {}) {
    auto* c = root->add_child<MItemCard>();
    c->set_data(item, worn, compact, actions);
    c->action_pressed.connect([this](const std::string& id) { pressed.push_back(id); });
    frames(1);
    return c;
  }
  // The labels named `name` under the card, in order.
  static std::vector<engine::Label*> labels(engine::Node& n, const std::string& name) {
    std::vector<engine::Label*> out;
    for (engine::Node* c : n.get_children()) {
      // rfind with position 0 matches a prefix, so rows whose names carry a suffix after the
      // shared name are found too. A label is listed before those nested inside it, and the
      // starting node itself is not tested.
      if (auto* l = dynamic_cast<engine::Label*>(c); l && c->get_name().rfind(name, 0) == 0) out.push_back(l);
      for (engine::Label* l : labels(*c, name)) out.push_back(l);
    }
    return out;
  }
  // One attribute has display text beside its number and the other has only a number, so tests can
  // tell what is shown from what is compared. The requirement is marked unmet.
  static Dict sword() {
    return Dict::parse(R"({"name": "Espada longa", "rarity": "rare", "type": "Arma", "subtype": "Mão direita",
      "requirement": "Nv 20", "requirement_met": false, "description": "Afiada.", "price": 4520,
      "attrs": [{"label": "Dano", "value": 4.5, "text": "3–6"}, {"label": "Força", "value": 4520}]})");
  }
  std::vector<std::string> pressed;
};

TEST_F(CardTest, RowsDifferencesRequirementAndPrice) {
  auto* plain = card(sword());
  EXPECT_TRUE(labels(*plain, "Diff").empty());
  const auto values = labels(*plain, "Value");
  ASSERT_EQ(values.size(), 2u);
  // The attribute's own text is shown in place of its value 4.5; the next one has no text, so its
  // number is formatted with a dot for thousands.
  EXPECT_EQ(values[0]->get_text(), "3–6");
  EXPECT_EQ(values[1]->get_text(), "4.520");
  const auto req = labels(*plain, "Requirement");
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0]->get_text(), "✕ Nv 20");
  EXPECT_EQ(req[0]->get_theme_color("font_color"), T::DANGER);
  EXPECT_EQ(labels(*plain, "Tier").at(0)->get_text(), "Raro · Arma · Mão direita");
  EXPECT_EQ(labels(*plain, "Name").at(0)->get_theme_color("font_color"), T::RAR_RARE);
  ASSERT_NE(plain->price_coin(), nullptr);
  EXPECT_EQ(plain->price_coin()->copper(), 4520);
  EXPECT_EQ(labels(*plain, "Caption").at(0)->get_text(), "Preço de venda");

  // The worn record lists the second attribute twice, and the last entry counts: 4520 against 4520
  // gives "=", where 5000 would have given a loss of 480. For the first, 4.5 minus 3 gives 1.5,
  // written with a decimal comma.
  auto* compared = card(sword(), Dict::parse(R"({"attrs": [{"label": "Dano", "value": 3},
      {"label": "Força", "value": 5000}, {"label": "Força", "value": 4520}]})"));
  const auto diffs = labels(*compared, "Diff");
  ASSERT_EQ(diffs.size(), 2u);
  EXPECT_EQ(diffs[0]->get_text(), "▲ +1,5");
  EXPECT_EQ(diffs[0]->get_theme_color("font_color"), T::SUCCESS);
  EXPECT_EQ(diffs[1]->get_text(), "=");
  EXPECT_EQ(diffs[1]->get_theme_color("font_color"), T::TEXT_300);
}

TEST_F(CardTest, CompactPriceZeroActionsAndBorders) {
  // The last entry is a string and not an object; it must be skipped, which is why the row below
  // has two children.
  const std::vector<Dict> actions = {Dict{{"id", "sell"}, {"text", "Vender"}, {"variant", "primary"}},
                                     Dict{{"id", "use"}, {"text", "Usar"}}, Dict("junk")};
  auto* full = card(sword(), Dict::object(), false, actions);
  EXPECT_EQ(labels(*full, "Description").size(), 1u);
  auto* row = full->column()->get_node_or_null("Actions");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->get_child_count(), 2);
  tap(centre(*static_cast<MButton*>(row->get_child(0))));
  EXPECT_EQ(pressed, std::vector<std::string>{"sell"});
  EXPECT_EQ(full->header_slot()->get_focus_mode(), engine::FocusMode::None);

  // Compact drops the description and the action row, even though actions are passed, and keeps
  // the requirement, values and price.
  auto* compact = card(sword(), Dict::object(), true, actions);
  EXPECT_TRUE(labels(*compact, "Description").empty());
  EXPECT_EQ(compact->column()->get_node_or_null("Actions"), nullptr);
  EXPECT_EQ(labels(*compact, "Requirement").size(), 1u);
  EXPECT_EQ(labels(*compact, "Value").size(), 2u);
  EXPECT_NE(compact->price_coin(), nullptr);

  Dict free = sword();
  // A price of 0 and no price differ: zero still gets a coin display reading 0, while an erased
  // key gives no price at all.
  free["price"] = 0;
  EXPECT_EQ(card(free)->price_coin()->shown_parts(), std::vector<std::string>{"cobre 0"});
  Dict unpriced = sword();
  unpriced.erase("price");
  EXPECT_EQ(card(unpriced)->price_coin(), nullptr);

  // The built-in theme's flat card takes the tier's border colour.
  auto* flat = card(sword());
  auto style = std::dynamic_pointer_cast<engine::StyleBoxFlat>(flat->get_theme_stylebox("panel"));
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->border_color, T::RAR_RARE);
  EXPECT_FALSE(flat->draws_outline());
  // A skinned card (an image frame) draws the outline itself.
  auto skinned_theme = MobileTheme::build();
  // Swapping the panel style for a texture leaves no flat border to colour, so the tier colour can
  // no longer come from the style box.
  skinned_theme->set_stylebox("panel", "MCard", std::make_shared<engine::StyleBoxTexture>());
  auto* holder = root->add_child<engine::Control>("Skinned");
  holder->set_theme(skinned_theme);
  auto* skinned = holder->add_child<MItemCard>();
  skinned->set_data(sword());
  EXPECT_TRUE(skinned->draws_outline());
  EXPECT_EQ(std::dynamic_pointer_cast<engine::StyleBoxFlat>(skinned->get_theme_stylebox("panel")), nullptr);
  // A rebuild from the card's own action press.
  auto* again = card(sword(), Dict::object(), false, actions);
  // The handler rebuilds the card while the button it came from is still emitting, so the old
  // button must outlive its own signal. The actions are captured by value for the later call.
  again->action_pressed.connect(
      [again, actions](const std::string&) { again->set_data(sword(), Dict::object(), true, actions); });
  auto* sell = again->column()->get_node_or_null("Actions")->get_child(0);
  tap(centre(*static_cast<MButton*>(sell)));
  // Gives the replaced content a frame to be freed; one child left means the rebuild did not stack
  // a second column on the old one.
  frames(1);
  EXPECT_EQ(again->column()->get_node_or_null("Actions"), nullptr);
  EXPECT_EQ(again->get_child_count(), 1);
  // Empty item: the bare card.
  auto* bare = card(Dict::object());
  EXPECT_EQ(bare->column(), nullptr);
}

class PortraitTest : public KitTest {
 protected:
  // Puts every race and class file into the fixture's data before reloading, because the registry
  // has to find them when it loads. A failed put ends SetUp early and names the file.
  void SetUp() override {
    KitTest::SetUp();
    std::vector<std::string> files;
    for (const auto& e : LPCRegistry::RACES) files.emplace_back(e.file);
    for (const auto& e : LPCRegistry::CLASSES) files.emplace_back(e.file);
    for (const std::string& f : files) ASSERT_TRUE(data.put(f, source_bytes(f))) << f;
    LPCRegistry::reload();
  }
  void TearDown() override {
    LPCRegistry::reload();
    KitTest::TearDown();
  }
  // Returns a portrait with a size but no character, so it starts on its silhouette.
  MPortrait* portrait(int size) {
    auto* p = root->add_child<MPortrait>();
    p->set_portrait_size(size);
    return p;
  }
};

TEST_F(PortraitTest, SizesScaleShiftMarkAndSilhouette) {
  struct Case {
    int size;
    float clip;
    float scale;
    Vector2 shift;
    bool mark;
  };
  // The clip is inset 3 on each side, so it is the size less 6: 32 gives 26, 64 gives 58. The two
  // smallest sizes shift the figure by -3, 64 doubles its scale, and the mark shows at 32 but not
  // at 30.
  for (const Case& c : {Case{32, 26, 1, {0, -3}, true}, Case{30, 24, 1, {0, -3}, false}, Case{48, 42, 1, {}, true},
                        Case{64, 58, 2, {}, true}}) {
    SCOPED_TRACE(c.size);
    auto* p = portrait(c.size);
    // Set for every size, so a missing mark at 30 comes from the size and not from missing text.
    p->set_mark_text("G");
    EXPECT_TRUE(p->silhouette_shown());
    p->set_character(Dict{{"race", "Orc"}, {"class", "Mage"}, {"sex", "female"}});
    EXPECT_FALSE(p->silhouette_shown());
    ASSERT_NE(p->clip(), nullptr);
    EXPECT_EQ(p->clip()->get_position(), Vector2(3, 3));
    EXPECT_EQ(p->clip()->get_size(), Vector2(c.clip, c.clip));
    ASSERT_NE(p->figure(), nullptr);
    EXPECT_FLOAT_EQ(p->figure()->get_scale().x, c.scale);
    // The expected position comes from the same helper, so this checks the clip, scale and shift
    // chosen for each size and not the placement formula.
    EXPECT_EQ(p->figure()->get_position(), PortraitUtil::placement({c.clip, c.clip}, c.scale, c.shift));
    EXPECT_EQ(p->mark_shown(), c.mark);
  }
}

TEST_F(PortraitTest, ResizeRebuildsAndBadRecordsFallBack) {
  auto* p = portrait(48);
  // An empty record still counts as a character and builds a figure, unlike never calling
  // set_character at all.
  p->set_character(Dict::object());
  LPCCharacter* first = p->figure();
  p->set_portrait_size(64);
  EXPECT_NE(p->figure(), first);
  EXPECT_FLOAT_EQ(p->figure()->get_scale().x, 2);
  // Lets the replaced figure go before counting, so that one child proves the resize did not leave
  // the old one behind.
  frames(1);
  int figures = 0;
  for (engine::Node* c : p->clip()->get_children())
    if (dynamic_cast<LPCCharacter*>(c)) ++figures;
  EXPECT_EQ(figures, 1);

  auto* odd = portrait(48);
  // An unknown race, a number for the class and appearance text that does not parse must still
  // produce a figure. The bad appearance is logged once.
  odd->set_character(Dict{{"race", "Dragão"}, {"class", 7}, {"appearance", "{not json"}});
  EXPECT_NE(odd->figure(), nullptr);
  EXPECT_EQ(log.count("MPortrait: aparência ilegível"), 1u);
  odd->set_character(Dict{{"appearance", "{\"hair_style\": \"bob\"}"}});
  // The appearance text is broken again, yet the log count stays at 1: when _cust is present, it
  // is used and the text raises no warning.
  odd->set_character(Dict{{"_cust", Dict{{"hair_style", "bob"}}}, {"appearance", "{not json"}});
  EXPECT_EQ(log.count("MPortrait: aparência ilegível"), 1u);
  auto* before = portrait(48);
  EXPECT_TRUE(before->silhouette_shown());
  before->set_portrait_size(64);
  EXPECT_EQ(before->figure(), nullptr);  // no character: only resized
  before->set_role(MPortrait::Role::BOSS);
  EXPECT_EQ(before->role(), MPortrait::Role::BOSS);
}

}  // namespace
}  // namespace client::test
