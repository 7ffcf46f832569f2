// The item card as a control.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2;
using T = UITokens;

// Feeds item records to the card and checks the labels, coin, buttons and styles it builds from
// them. The card helper adds a card under the shared root, fills it and runs a frame, so the
// checks see a finished tree. Texts are found by node name, through a recursive search that
// returns them in tree order. Action ids from all cards made by the helper collect in one list,
// which therefore keeps growing through a test.
class CardTest : public KitTest {
 protected:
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
      // Matches on the start of the name, so repeated rows whose names carry a suffix are found
      // too. A longer name that begins the same way would also match.
      if (auto* l = dynamic_cast<engine::Label*>(c); l && c->get_name().rfind(name, 0) == 0) out.push_back(l);
      for (engine::Label* l : labels(*c, name)) out.push_back(l);
    }
    return out;
  }
  static Dict sword() {
    return Dict::parse(R"({"name": "Espada longa", "rarity": "rare", "type": "Arma", "subtype": "Mão direita",
      "requirement": "Nv 20", "requirement_met": false, "description": "Afiada.", "price": 4520,
      "attrs": [{"label": "Dano", "value": 4.5, "text": "3–6"}, {"label": "Força", "value": 4520}]})");
  }
  std::vector<std::string> pressed;
};

TEST_F(CardTest, RowsDifferencesRequirementAndPrice) {
  auto* plain = card(sword());
  // Without a worn item there is nothing to compare with, so no difference labels may appear.
  EXPECT_TRUE(labels(*plain, "Diff").empty());
  const auto values = labels(*plain, "Value");
  ASSERT_EQ(values.size(), 2u);
  // The record's text replaces its number 4.5 on screen; the next row has no text, so 4520 is
  // formatted with a dot for thousands.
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

  // Força is listed twice for the worn item, and the later entry counts: 4520 against 4520 gives
  // "=", where the first would have given a loss of 480. Dano is compared by value, 4.5 - 3 = 1.5,
  // although the row displays a range.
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
  // The last entry is a plain string instead of an action record; the card must drop it, leaving
  // two buttons.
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

  auto* compact = card(sword(), Dict::object(), true, actions);
  // Compact drops the description and the actions, even though actions were passed, but keeps
  // requirement, attributes and price.
  EXPECT_TRUE(labels(*compact, "Description").empty());
  EXPECT_EQ(compact->column()->get_node_or_null("Actions"), nullptr);
  EXPECT_EQ(labels(*compact, "Requirement").size(), 1u);
  EXPECT_EQ(labels(*compact, "Value").size(), 2u);
  EXPECT_NE(compact->price_coin(), nullptr);

  Dict free = sword();
  // A price of zero is still a price and shows a coin reading 0; only a record with no price key
  // leaves the coin out.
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
  skinned_theme->set_stylebox("panel", "MCard", std::make_shared<engine::StyleBoxTexture>());
  auto* holder = root->add_child<engine::Control>("Skinned");
  // The theme is set on a holder so that the skin reaches this card alone and the others under
  // root keep the flat panel.
  holder->set_theme(skinned_theme);
  auto* skinned = holder->add_child<MItemCard>();
  skinned->set_data(sword());
  EXPECT_TRUE(skinned->draws_outline());
  EXPECT_EQ(std::dynamic_pointer_cast<engine::StyleBoxFlat>(skinned->get_theme_stylebox("panel")), nullptr);
  // A rebuild from the card's own action press.
  auto* again = card(sword(), Dict::object(), false, actions);
  // The handler rebuilds the card while its own button is still emitting, so the old button must
  // outlive the call. `actions` is captured by copy and passed again, which shows that compact
  // mode is what removes the row.
  again->action_pressed.connect(
      [again, actions](const std::string&) { again->set_data(sword(), Dict::object(), true, actions); });
  auto* sell = again->column()->get_node_or_null("Actions")->get_child(0);
  tap(centre(*static_cast<MButton*>(sell)));
  // Gives the replaced column a frame to go away; a single child afterwards means the old one was
  // not left beside the new.
  frames(1);
  EXPECT_EQ(again->column()->get_node_or_null("Actions"), nullptr);
  EXPECT_EQ(again->get_child_count(), 1);
  // Empty item: the bare card.
  auto* bare = card(Dict::object());
  EXPECT_EQ(bare->column(), nullptr);
}

}  // namespace
}  // namespace client::test
