/*
 * Builds each screen over a sample link whose requests do nothing, then drives it through its own
 * public calls. A preview makes its screen once, on first entering the tree, and moves it to child
 * index 0. The bag and character previews then wait one frame before setting their final state,
 * and only after that does ready() turn true; the pause preview has no such step. `card` and
 * `discard` are read after that wait, so they must be set before it ends.
 */
#include "client/ui/mobile/screens/character/character_previews.h"

#include <memory>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/screens/character/mochila/bag_samples.h"
#include "client/ui/mobile/screens/character/mochila/bag_screen.h"
#include "client/ui/mobile/screens/character/pausa/pause_modal.h"
#include "client/ui/mobile/screens/character/personagem/character_screen.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "engine/core/scene_registry.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"

namespace client {

namespace {

constexpr MScreen::Insets MARGINS{UITokens::SPACE_3, 0, UITokens::SPACE_3, 0};

// The sample bag as the presenter would hold it; requests go nowhere.
class SampleBag : public BagLink {
 public:
  // Nothing is loaded here and the record getters below answer empty; the preview pushes its items
  // into the screen itself.
  void start() override {}
  engine::Dict items() const override { return engine::Dict::array(); }
  engine::Dict equipped() const override { return engine::Dict::object(); }
  int64_t gold() const override { return 0; }
  int level() const override { return 4; }
  engine::Dict character() const override { return engine::Dict::object(); }
  void equip(const std::string&, const std::string&) override {}
  void unequip(const std::string&) override {}
  void use(const std::string&) override {}
  void link(const std::string&) override {}
  bool can_quick(const engine::Dict& item) const override {
    return engine::get_str(item, "itemTypeStr") == "consumable";
  }
  bool assign_quick(int, const engine::Dict&) override { return false; }
  std::string discard(const std::string&, int, const std::string&) override { return "preview"; }
};

class SamplePause : public PauseLink {
 public:
  void open_settings() override {}
  void system(const std::string&) override {}
  bool can_quit() const override { return true; }
};

class SampleHero : public CharacterLink {
 public:
  void start() override {}
  engine::Dict stats() const override { return CharacterPreview::sample_stats(); }
  engine::Dict character() const override { return engine::Dict::object(); }
  engine::Dict equipped() const override { return engine::Dict::object(); }
  void apply(const engine::Dict&) override {}
  void request_combat_sheet() override {}
  void open_equipment() override {}
};

void fill(engine::Control& c) {
  c.set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  c.set_mouse_filter(engine::MouseFilter::Ignore);
}

}  // namespace

BagPreview::BagPreview() { set_name("BagPreview"); }

BagScreen* BagPreview::screen() const { return _screen.get(); }

void BagPreview::_enter_tree() {
  engine::Control::_enter_tree();
  // A node can enter the tree again after being removed; the flag keeps a second screen from being
  // built.
  if (_made) return;
  _made = true;
  fill(*this);
  auto s = std::make_unique<BagScreen>(std::make_unique<SampleBag>());
  // Set before add_child, so that it already holds when the screen enters the tree.
  s->preview = true;
  s->set_presentation(MScreen::Presentation::PANEL_RIGHT);
  s->set_margins(MARGINS);
  BagScreen* bag = add_child(std::move(s));
  move_child(bag, 0);
  _screen = bag;
  bag->open_with(engine::Dict::object());
  bag->set_equipped(BagSamples::equipped());
  bag->set_items(BagSamples::bag());
  bag->set_gold(BagSamples::GOLD);
  engine::wait_frames(this, 1, [this] {
    // Fetched again instead of captured: the screen may be gone a frame later, and then ready()
    // stays false.
    BagScreen* bag = screen();
    if (!bag) return;
    if (card || discard) bag->select("i3", "");
    // i3 is selected for both states, so on the way to a discard its card has to be closed first.
    // The loop ends only once card_modal() returns null, so it relies on close() taking effect at
    // once.
    if (discard) {
      while (ItemCardModal* m = bag->card_modal()) m->close();
      bag->select("i5", "");
      if (auto* m = bag->card_modal()) m->close();
      // The record is looked up in the model by id; without an i5 in the sample bag an empty
      // object would be passed.
      bag->confirm_discard(bag->model().bag_item("i5"), 8);
    }
    _ready = true;
  });
}

PausePreview::PausePreview() { set_name("PausePreview"); }

PauseModal* PausePreview::screen() const { return _screen.get(); }

void PausePreview::_enter_tree() {
  engine::Control::_enter_tree();
  if (_made) return;
  _made = true;
  fill(*this);
  auto s = std::make_unique<PauseModal>(std::make_unique<SamplePause>());
  s->set_margins(MARGINS);
  _screen = add_child(std::move(s));
  move_child(_screen.get(), 0);
}

CharacterPreview::CharacterPreview() { set_name("CharacterPreview"); }

CharacterScreen* CharacterPreview::screen() const { return _screen.get(); }

engine::Dict CharacterPreview::sample_stats() {
  // The parse result is dereferenced without a check, so the text must stay valid JSON.
  return *engine::parse_json(R"({"str":10,"agi":23,"dex":15,"int":10,"luk":14,"vit":10,"stat_points":3,
    "level":4,"current_hp":252,"max_hp":252,"current_mp":90,"max_mp":108,"experience":547,"max_xp":2206,
    "attackCooldownMs":534,"castSpeedMult":1.0,"manaCostMult":1.0,"healPower":0,"name":"Lia Ventoverde",
    "class":"archer"})");
}

engine::Dict CharacterPreview::sample_sheet() {
  return *engine::parse_json(R"({"offense":{"avgAutoAttack":31,"minAutoAttack":26,"maxAutoAttack":36,
    "attacksPerSec":1.87,"critChancePct":6.4},"defense":{"physDef":3,"magicDef":12,"flee":14}})");
}

void CharacterPreview::_enter_tree() {
  engine::Control::_enter_tree();
  if (_made) return;
  _made = true;
  fill(*this);
  auto s = std::make_unique<CharacterScreen>(std::make_unique<SampleHero>());
  s->preview = true;
  s->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  s->set_margins(MARGINS);
  _screen = add_child(std::move(s));
  move_child(_screen.get(), 0);
  engine::wait_frames(this, 1, [this] {
    CharacterScreen* c = screen();
    if (!c) return;
    // One above the sample's agi of 23; the sample has 3 stat_points to spend.
    c->on_counter("agi", 24);
    // SampleHero ignores request_combat_sheet, so the sheet has to be handed over here.
    c->set_combat_sheet(sample_sheet());
    _ready = true;
  });
}

void register_character_previews(engine::SceneRegistry& registry) {
  registry.add(BagPreview::PATH, [] { return std::make_unique<BagPreview>(); });
  // The same class under a second path; the flag is set before the node is returned, and so before
  // _enter_tree can run.
  registry.add(BagPreview::DISCARD_PATH, [] {
    auto p = std::make_unique<BagPreview>();
    p->discard = true;
    return p;
  });
  registry.add(PausePreview::PATH, [] { return std::make_unique<PausePreview>(); });
  registry.add(CharacterPreview::PATH, [] { return std::make_unique<CharacterPreview>(); });
}

}  // namespace client
