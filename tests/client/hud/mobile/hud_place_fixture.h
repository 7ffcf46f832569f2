/*
 * Sets up a HUD world for placement tests, where small nodes answer the interfaces through which
 * the HUD reaches its neighbours and expose public fields for a test to set or read. build_placed
 * sets the mode, builds the world, adds the neighbours, then the placement nodes, and copies the
 * resulting pointers into the fixture; until then they are null. The two adding steps are static
 * and take the world and HUD as arguments, so they also work without a fixture instance. Tests
 * then change a field, run frames and look at where the widgets ended up.
 */
#pragma once
// The placed HUD: the desktop HUD fixture's world with the widgets other
// parts of the game build, as placeholders with their names, members and
// child paths (chat window and feed, party frames and manager, touch
// controls, minimap zoom buttons, rift display, a world loader with
// interiors), and the placement nodes in the world scene's order.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/desktop/hud_clean.h"
#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/hud/desktop/hud_docks.h"
#include "client/hud/mobile/hud_mobile_wire.h"
#include "client/faces/chat_face.h"
#include "client/faces/party_face.h"
#include "client/faces/quest_face.h"
#include "client/faces/hud_place_views.h"
#include "client/hud/items/loot_popup_manager.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/frames/target_extras.h"
#include "client/hud/bars/xp_bar.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "client/util/settings_store.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "support/scoped_temp_dir.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"
#include "tests/client/hud/desktop/hud_desktop_fixture.h"

namespace client::test {

// Makes a new box on each call, so changing one widget's box leaves the others alone.
inline std::shared_ptr<engine::StyleBoxFlat> plain_box(engine::Color c) {
  auto s = std::make_shared<engine::StyleBoxFlat>();
  s->set_bg_color(c);
  s->set_content_margin_all(4);
  return s;
}

// "ChatWindow": a window of the HUD's window group with the chat's paths.
class ChatWindowStandin : public engine::PanelContainer, public ChatFace {
 public:
  // Builds the children in the order they appear, since the containers lay them out in that order.
  // TABS() is virtual, but called from this constructor it resolves to this class's own list.
  ChatWindowStandin() : engine::PanelContainer("ChatWindow") {
    // The docks look at this group to tell whether a window is open, so membership makes the chat
    // take part in those checks.
    add_to_group(DraggableWindow::GROUP);
    set_custom_minimum_size({420, 260});
    add_theme_stylebox_override("panel", plain_box(engine::Color(0.1f, 0.1f, 0.1f, 0.8f)));
    auto* col = add_child<engine::VBoxContainer>("VBox");
    auto* title = col->add_child<engine::HBoxContainer>("TitleBar");
    title->add_child<engine::Label>("TitleLabel", "Chat");
    _min = title->add_child<engine::Button>("MinimizeButton", "_");
    _scroll = col->add_child<engine::ScrollContainer>("TabScroll");
    // Asks for 30 px of height but no width, so a long row of tabs scrolls instead of widening the
    // window.
    _scroll->set_custom_minimum_size({0, 30});
    _row = _scroll->add_child<engine::HBoxContainer>("TabRow");
    // The row keeps the order of TABS(), while the map sorts by id: walking _tabs gives all,
    // battle, guild, local, party, system.
    for (const auto& [id, text] : TABS()) _tabs[id] = _row->add_child<engine::Button>("Tab_" + id, text);
    auto* history = col->add_child<engine::PanelContainer>("History");
    // The history takes the height left over by the title, tabs and input row.
    history->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    history->add_child<engine::Label>("Line", "[Geral] bia: olá a todos");
    auto* input_row = col->add_child<engine::HBoxContainer>("InputRow");
    _emoji = input_row->add_child<engine::Button>("Emoji", ":)");
    _input = input_row->add_child<engine::LineEdit>("Input");
    _input->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _send = input_row->add_child<engine::Button>("Send", "Enviar");
  }
  // The qualified call reaches the node's own flag; a plain is_visible() here would call itself
  // without end.
  bool is_visible() const override { return engine::PanelContainer::is_visible(); }
  bool chat_minimized() const override { return minimized; }
  // Just records the request. The node's size and visibility stay as they are, so a test reads the
  // flag to see what was asked.
  void set_chat_minimized(bool on) override { minimized = on; }
  void open_pm(const std::string&) override {}
  engine::LineEdit* input_field() const override { return _input; }
  engine::Button* send_button() const override { return _send; }
  engine::Button* _emoji_btn() const override { return _emoji; }
  engine::Button* _minimize_button() const override { return _min; }
  // Returns a copy of the map, but its pointers lead to the live buttons, so restyling them
  // through it works.
  std::map<std::string, engine::Button*> _tab_buttons() const override { return _tabs; }
  engine::Control* _tab_row() const override { return _row; }
  engine::ScrollContainer* _tab_scroll() const override { return _scroll; }
  std::string _tab() const override { return tab; }
  std::vector<std::pair<std::string, std::string>> TABS() const override {
    return {{"all", "Geral"}, {"local", "Local"}, {"party", "Grupo"},
            {"guild", "Guilda"}, {"system", "Sistema"}, {"battle", "Combate"}};
  }
  void open_prefs() override { ++prefs_opened; }
  void set_title_hidden(bool on) override { title_hidden = on; }

  // Starts true while the node itself is visible: minimized and hidden are separate states here.
  bool minimized = true;
  bool title_hidden = false;
  std::string tab = "all";
  int prefs_opened = 0;

 private:
  // Filled in by the constructor from add_child; this class does not free them.
  engine::Button *_min, *_emoji, *_send;
  engine::LineEdit* _input;
  engine::ScrollContainer* _scroll;
  engine::HBoxContainer* _row;
  std::map<std::string, engine::Button*> _tabs;
};

// "ChatFeed": the short feed with its filter chips, rows and buttons.
class ChatFeedStandin : public engine::PanelContainer, public ChatFeedFace {
 public:
  ChatFeedStandin() : engine::PanelContainer("ChatFeed") {
    add_theme_stylebox_override("panel", plain_box(engine::Color(0, 0, 0, 0.5f)));
    auto* h = add_child<engine::HBoxContainer>("HBox");
    _left_col = h->add_child<engine::VBoxContainer>("Left");
    // The left column takes the width that the button column leaves.
    _left_col->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    _left_col->add_child<engine::HBoxContainer>("Chips")->add_child<engine::Label>("Chip", "Todos");
    for (const char* line : {"olá", "alguém para a masmorra?", "vamos!"}) {
      auto* row = _left_col->add_child<engine::HBoxContainer>("Row");
      // Braced initialisers run from left to right, so Tag, Who and Text are added to the row in
      // that order. With a parenthesised call the order would not be guaranteed.
      Row r{row, row->add_child<engine::Label>("Tag", "[G]"), row->add_child<engine::Label>("Who", "bia:"),
            row->add_child<engine::Label>("Text", line)};
      _row_list.push_back(r);
    }
    auto* buttons = h->add_child<engine::VBoxContainer>("Buttons");
    _toggle = buttons->add_child<engine::Button>("Toggle", "^");
    _chat = buttons->add_child<engine::Button>("Chat", "Chat");
  }
  // Remembers the width for the tests and applies it as a minimum, keeping the minimum height
  // already set. Wider content can still make the panel larger than w.
  void set_width(float w) override {
    width = w;
    set_custom_minimum_size({w, get_custom_minimum_size().y});
  }
  std::vector<Row> _rows() const override { return _row_list; }
  engine::Control* _left() const override { return _left_col; }
  engine::Button* _toggle_btn() const override { return _toggle; }
  engine::Button* _chat_btn() const override { return _chat; }
  // Stays 0 until set_width is called, which lets a test tell that the docks sized the feed.
  float width = 0;

 private:
  engine::VBoxContainer* _left_col;
  std::vector<Row> _row_list;
  engine::Button *_toggle, *_chat;
};

// "PartyManager".
class PartyStandin : public engine::Node, public PartyFace {
 public:
  PartyStandin() : engine::Node("PartyManager") {}
  // An empty list counts as no party, and so does a value that is not an array.
  bool has_party() const override { return members.is_array() && !members.empty(); }
  engine::Dict get_members() const override { return members; }
  // Searches by username and falls back to the username twice: when no member matches, and when
  // the match has no charName. For {"username": "bia"} alone, asking for "bia" gives "bia".
  std::string get_member_char(const std::string& u) const override {
    for (const auto& m : members)
      if (engine::get_str(m, "username") == u) return engine::get_str(m, "charName", u);
    return u;
  }
  // Begins as an empty array, so has_party() is false until a test adds members.
  engine::Dict members = engine::Dict::array();
};

// "TouchControls": visible while touch controls are shown.
class TouchStandin : public engine::Control, public TouchControlsView {
 public:
  TouchStandin() : engine::Control("TouchControls") {
    set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    // The layer covers its whole parent, so it must let the mouse through or it would take the
    // clicks meant for the HUD below.
    set_mouse_filter(engine::MouseFilter::Ignore);
  }
  void _enter_tree() override {
    engine::Control::_enter_tree();
    // Installed on entering the tree, after the base class has done its part, so a node that was
    // created but not added is not the service.
    engine::services::install<TouchControlsView>(this);  // as the real layer does
  }
  float hotbar_left() const override { return 0; }
  // The full-rect anchors make this the parent's width, so on a 1280 px layer it returns 1280 and
  // follows a resize.
  float buttons_left() const override { return get_size().x; }
  bool mirror_layout() const override { return false; }
  // Checks the ancestors too: a hidden parent makes the controls count as not shown even if their
  // own flag is set.
  bool controls_visible() const override { return is_visible_in_tree(); }
  void set_joy_hidden(bool on) override { joy = on; }
  bool joy_hidden() const override { return joy; }
  double ui_scale() const override { return scale; }
  bool joy = false;
  float scale = 1;
};

// "RiftHud" with its plate.
class RiftStandin : public engine::Control, public RiftView {
 public:
  RiftStandin() : engine::Control("RiftHud") {
    // Installed as soon as the object exists, unlike the touch controls, which wait until they
    // enter the tree.
    engine::services::install<RiftView>(this);  // as the world scene installs the real one
    set_mouse_filter(engine::MouseFilter::Ignore);
    plate = add_child<engine::Control>("Plate");
    // Hidden at first, so the plate takes no part in the layout until a test shows it.
    plate->set_visible(false);
  }
  engine::Control* _plate() const override { return plate; }
  engine::Control* plate;
};

// "WorldLoader" with floor records by id.
class InteriorLoaderStandin : public engine::Node, public InteriorSource {
 public:
  InteriorLoaderStandin() : engine::Node("WorldLoader") {}
  // An unknown id gives an empty object rather than null, so callers can look up fields in the
  // result. A test adds the floor's record before emitting interior_entered, so that it can be
  // found when the signal is handled.
  engine::Dict get_interior_data(const std::string& id) const override {
    auto it = floors.find(id);
    return it == floors.end() ? engine::Dict::object() : it->second;
  }
  std::map<std::string, engine::Dict> floors;
};

class HudPlaceFixture : public HudDesktopFixture {
 protected:
  UiModeFake mode;
  // The settings file and the quick-use slots in this test's folder.
  engine::test::ScopedTempDir user_tmp;
  // Must be declared after user_tmp, whose path it needs. Members are destroyed in reverse, so the
  // override ends before the folder object goes.
  engine::user_dir::ScopedOverride user{user_tmp.path()};
  HudDocks* docks = nullptr;
  HudClean* clean = nullptr;
  TargetExtras* target_extras = nullptr;
  InteriorLoaderStandin* loader = nullptr;
  ChatWindowStandin* chat = nullptr;
  ChatFeedStandin* chat_feed = nullptr;
  PartyStandin* party = nullptr;
  engine::VBoxContainer* party_frames = nullptr;
  engine::Control* zoom = nullptr;

  // Out of line, so the HUD's set-up and the neighbours' placement compile
  // once for the folder rather than in every test file.
  HudPlaceFixture();
  ~HudPlaceFixture() override;
  void SetUp() override;
  void TearDown() override;

  // The world scene's interface in its order, with the neighbours.
  void build_placed(bool phone, bool with_loader = true);

 public:
  // The fields default to null, so a neighbour that was not built, such as the loader when
  // with_loader is false, can be told apart.
  struct Neighbours {
    InteriorLoaderStandin* loader = nullptr;
    PartyStandin* party = nullptr;
    ChatWindowStandin* chat = nullptr;
    ChatFeedStandin* chat_feed = nullptr;
    engine::VBoxContainer* party_frames = nullptr;
    engine::Control* zoom = nullptr;
  };
  // The widgets of other parts, where their parts put them.
  static Neighbours add_neighbours(engine::Node& world, HUD& hud, bool with_loader);
  struct Placement {
    TargetExtras* target_extras = nullptr;
    HudDocks* docks = nullptr;
    HudClean* clean = nullptr;
  };
  // The world scene's order after the extras: target extras, docks, the
  // restyler (the phone's in mobile mode), the experience bar.
  static Placement add_placement(engine::Node& world, HUD& hud, bool phone);
  // Null on the desktop, where clean is not the phone's class, and also before build_placed, since
  // casting a null pointer gives null.
  HudCleanMobile* phone() const { return dynamic_cast<HudCleanMobile*>(clean); }
  // Null whenever phone() is null, so desktop tests must not dereference it.
  HudMobileWire* wire() const { return phone() ? phone()->wire() : nullptr; }

  // Needs build_placed first, because it dereferences party_frames.
  void add_party_row(const std::string& name) { add_party_row(*party_frames, name); }
  static void add_party_row(engine::Control& frames, const std::string& name);
  // Null when the name is not found or the node is not a Control: "PartyManager" is a plain Node,
  // so looking it up here gives null.
  engine::Control* node(const char* name) { return dynamic_cast<engine::Control*>(NodeCache::find(*tree, name)); }
};

}  // namespace client::test
