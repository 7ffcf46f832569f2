/*
 * Shows HUD windows and widgets one page at a time, filled from sample records. A page change
 * first frees the current page and resets its clock, then builds the new nodes, which are tracked
 * so that the next change can remove them. Steps that must wait for a frame or some seconds are
 * queued during the build and run from _process, and they are dropped if the page is left first.
 * Keys jump to a page or step from the current one; a registered scene can also be shown by its
 * path in place of a page.
 */
#include "client/dev/hud/hud_gallery.h"

#include <algorithm>

#include "client/dev/hud/hud_gallery_rules.h"
#include "client/game/skill_data_client.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/top/game_menu_window.h"
#include "client/hud/top/menu_bar.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/windows/character/attribute_window.h"
#include "client/windows/character/character_panel.h"
#include "client/windows/crafting/crafting_window.h"
#include "client/windows/merchant/auction_window.h"
#include "client/windows/merchant/shop_window.h"
#include "client/windows/merchant/stash_window.h"
#include "client/windows/pets/capture_prompt.h"
#include "client/windows/pets/pet_frame.h"
#include "client/windows/pets/pet_records.h"
#include "client/windows/pets/pet_stable_window.h"
#include "client/windows/pets/pet_window.h"
#include "client/windows/settings/settings_window.h"
#include "client/windows/skills/skill_tree_panel.h"
#include "client/windows/trade/trade_window.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/telegraph_layer.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/color_rect.h"

namespace client::dev {

namespace {

namespace hg = hud_gallery;
using engine::Dict;
using hg::Page;

// The gallery imitates the server: its windows ask it nothing.
class QuietCraftRequests : public CraftRequests {
 public:
  // Requests end in these empty bodies, so no reply will ever arrive through them. What the
  // crafting pages show has to be pushed in by _build with set_data and set_inventory.
  void recipes_request() override {}
  void path_request(const std::vector<std::string>&) override {}
  void craft_start(const std::string&, int) override {}
  void enchant(const std::string&, bool) override {}
  void imbue(const std::string&, const std::string&) override {}
  void disassemble(const std::string&) override {}
};

// Reports the tip as already seen and stores nothing on dismissal, so the page looks the same on
// every visit and leaves no saved state behind.
class SeenTips : public CraftTipStore {
 public:
  bool seen() override { return true; }
  void dismiss() override {}
};

// Drops the tree's requests, while notify still reaches the real hub if there is one. The tree
// itself comes from apply_tree in _build.
class QuietTreeLink : public SkillTreeLink {
 public:
  void request_tree() override {}
  void learn(const std::string&) override {}
  void rank_up(const std::string&) override {}
  void respec() override {}
  void hotbar_save(int, const std::vector<std::string>&) override {}
  void hotbar_select(int) override {}
  void request_subclasses() override {}
  void reset_subclass() override {}
  void notify(const std::string& text, engine::Color color, bool important) override {
    if (HUDManager* hub = engine::services::get<HUDManager>()) hub->notify(text, color, important);
  }
  // This and the getters below give a fixed hero instead of reading the session, so the tree page
  // does not depend on who is logged in.
  std::string user() const override { return "galeria"; }
  std::string class_id() const override { return "mage"; }
  int level() const override { return 12; }
  int64_t gold() const override { return hg::BAG_GOLD; }
  int64_t reset_cost() const override { return 0; }
};

// Placed where the page says, not centred by open().
template <class W>
void place(W* window, engine::Vector2 at) {
  // Has to be set before the window opens, as open() is what would centre it; the late pages
  // therefore call place() while building and open afterwards.
  window->center_on_open = false;
  window->set_position(at);
}

}  // namespace

HudGallery::HudGallery() : engine::Control("HudGallery") {}
HudGallery::~HudGallery() = default;

void HudGallery::_enter_tree() {
  // Entering the tree a second time keeps the page that was showing and does not add another
  // background.
  if (_started) return;
  _started = true;
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The gallery and its background both span the full rectangle, so they ignore the mouse to leave
  // it to the windows on the page.
  set_mouse_filter(engine::MouseFilter::Ignore);
  auto bg = std::make_unique<engine::ColorRect>("Background", Palette::BG_DEEPEST);
  bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  bg->set_mouse_filter(engine::MouseFilter::Ignore);
  // Added with add_child rather than _add, so it is not in _nodes and survives page changes. It
  // also goes in before the first page, which puts the page's nodes after it.
  _bg = engine::Ref<engine::ColorRect>(add_child(std::move(bg)));
  set_process(true);
  set_process_unhandled_input(true);
  show_page(0);
}

// Skips nodes that have gone since the page was built. The pointers are borrowed: do not keep them
// across a page change.
std::vector<engine::Node*> HudGallery::page_nodes() const {
  std::vector<engine::Node*> out;
  for (const engine::Ref<engine::Node>& n : _nodes)
    if (n) out.push_back(n.get());
  return out;
}

// The tree takes ownership, while _nodes keeps a reference that can turn empty. A page node added
// directly with add_child would not be tracked here and would stay on screen after the page is
// left.
template <class T>
T* HudGallery::_add(std::unique_ptr<T> node) {
  T* added = add_child(std::move(node));
  _nodes.emplace_back(added);
  return added;
}

// Both limits must be met, and both count from the start of the page, not from this call. A step
// queued with 1 and 0 while building runs in the page's first _process.
void HudGallery::_later(int frames, double seconds, std::function<void()> run) {
  _late.push_back(Late{frames, seconds, std::move(run)});
}

void HudGallery::_free_page() {
  // Late steps belong to the page: leaving it drops them with its windows.
  _late.clear();
  for (engine::Ref<engine::Node>& ref : _nodes)
    if (engine::Node* n = ref.get(); n && n->get_parent()) n->get_parent()->remove_child(n);
  _nodes.clear();
  // Restarted so that the next page's late steps are timed from its own beginning.
  _page_frames = 0;
  _page_time = 0;
}

// An index out of range is clamped, not refused. Asking for the page already showing frees it and
// builds it afresh.
void HudGallery::show_page(int index) {
  _free_page();
  _page = hg::clamp_page(index);
  _build(_page);
}

void HudGallery::show_scene(std::string_view path) {
  // The old page goes before the path is looked up, so an unknown path leaves just the background
  // and a warning. _page keeps its value, so the step keys carry on from the last numbered page.
  _free_page();
  // A registry set on the gallery takes the place of the global one; the two are not searched in
  // turn.
  const engine::SceneRegistry& from = registry ? *registry : engine::SceneRegistry::global();
  std::unique_ptr<engine::Node> scene = from.create(path);
  if (!scene) {
    engine::log_warning("[HudGallery] cena desconhecida: " + std::string(path));
    return;
  }
  engine::Node* shown = _add(std::move(scene));
  // Draggable windows need open() to show; other nodes are left as they were added.
  if (auto* window = dynamic_cast<DraggableWindow*>(shown)) window->open();
}

void HudGallery::_process(double delta) {
  ++_page_frames;
  _page_time += delta;
  // A step may free the page (and so this list): take the due ones first.
  std::vector<std::function<void()>> due;
  for (auto it = _late.begin(); it != _late.end();) {
    // For a step queued with 1 frame and 0.5 s, at 0.25 s a frame: the first frame meets the count
    // but not the time, and the second meets both.
    if (_page_frames >= it->frames && _page_time >= it->seconds) {
      // Moved out before the erase, which destroys the entry. erase() returns the next entry, so
      // this branch does not advance the iterator itself.
      due.push_back(std::move(it->run));
      it = _late.erase(it);
    } else {
      ++it;
    }
  }
  const int page = _page;
  for (auto& run : due) {
    // Once a step has moved to another page, the remaining ones belong to windows that are gone
    // and are dropped.
    if (_page != page) break;
    run();
  }
}

void HudGallery::_unhandled_input(engine::InputEvent& event) {
  // Repeats are ignored, so holding a key does not race through the pages.
  if (event.type != engine::InputType::Key || !event.pressed || event.echo) return;
  std::optional<int> page = hg::page_for_key(event.keycode);
  // Tried just when the key names no page of its own, so a direct key wins over a step. A key that
  // fits neither is left unhandled for others.
  if (!page) page = hg::page_for_step(_page, event.keycode);
  if (!page) return;
  show_page(*page);
  event.handled = true;
}

// Expects an emptied page and an index already clamped, as show_page provides. Late steps capture
// a Ref and test it, since the window may be gone by the time they run; a raw pointer could
// dangle.
void HudGallery::_build(int index) {
  HUDManager* hub = engine::services::get<HUDManager>();
  AuthManager* auth = engine::services::get<AuthManager>();
  switch (Page(index)) {
    case Page::Pet: {
      // Read once and given to both the window and the frame, so the two show the same pet.
      const PetRecord pet = PetRecord::read(hg::sample_pet());
      auto* window = _add(std::make_unique<PetWindow>());
      place(window, {32, 32});
      window->set_pet(pet);
      window->open();
      auto* frame = _add(std::make_unique<PetFrame>());
      frame->set_position({660, 32});
      frame->set_pet(pet);
      return;
    }
    case Page::PetExtras: {
      auto* stable = _add(std::make_unique<PetStableWindow>());
      place(stable, {32, 32});
      stable->set_pets(read_pets(hg::stable_pets()), hg::ACTIVE_PET);
      stable->open();
      auto* prompt = _add(std::make_unique<CapturePrompt>());
      prompt->set_position({32, 380});
      prompt->show_target(hg::capture_target());
      return;
    }
    case Page::Menu: {
      // Opening any window closes the menu, so the menu opens last.
      auto* settings = _add(std::make_unique<SettingsWindow>());
      place(settings, {440, 32});
      settings->open();
      auto* menu = _add(std::make_unique<GameMenuWindow>());
      place(menu, {32, 32});
      menu->open();
      return;
    }
    case Page::Stats: {
      auto* stats = _add(std::make_unique<AttributeWindow>());
      place(stats, {32, 32});
      stats->open();
      stats->set_stats(hg::stats_record());
      return;
    }
    // The sample hero is stored only if the session has no current character, so one already
    // chosen is not overwritten.
    case Page::Character: {
      // Left for the rest of the run, as a chosen hero would be.
      if (auth && auth->get_current_character().empty()) auth->current_character_record() = hg::sample_character();
      auto* panel = _add(std::make_unique<CharacterPanel>());
      place(panel, {16, 16});
      panel->on_inventory(hg::character_bag());
      panel->on_equipment(hg::character_equipment());
      panel->open();
      return;
    }
    case Page::AbilityBar: {
      // This goes to the shared hub, not to the page, so freeing the page does not undo it.
      if (hub) hub->set_mana(hg::ABILITY_MANA, hg::ABILITY_MANA_MAX);
      auto* bar = _add(std::make_unique<AbilityBar>());
      bar->set_position({140, 300});
      // Skills take positions in list order from 0, whatever slot their own records name.
      int position = 0;
      for (const Dict& skill : hg::ability_skills())
        bar->set_ability(position++, AbilityData::from_skill_data(SkillDataClient::from_dict(skill)));
      engine::Ref<AbilityBar> kept(bar);
      _later(1, 0, [kept] {
        if (!kept) return;
        // Each slot is tested, so a position the bar does not have is skipped.
        if (AbilitySlot* s = kept->slot(hg::COOLDOWN_SLOT)) s->start_cooldown(hg::COOLDOWN_S);
        if (AbilitySlot* s = kept->slot(hg::UNAVAILABLE_SLOT)) s->set_available(false);
        if (AbilitySlot* s = kept->slot(hg::ACTIVE_SLOT)) s->set_active(true);
      });
      return;
    }
    case Page::QuickUse: {
      auto* bar = _add(std::make_unique<QuickUseBar>());
      bar->set_position({140, 250});
      const Dict items = hg::quick_items();
      bar->set_items(items);
      // The bar keeps as many slots as it has; the rest of the list stays unbound.
      int slot = 0;
      // An empty id still uses up a position: for "a", "", "b", slot 0 gets a, slot 1 is cleared
      // and slot 2 gets b.
      for (std::string_view id : hg::quick_slots()) {
        if (slot >= int(bar->_slots().size())) break;
        if (id.empty()) {
          bar->clear_slot(slot++);
          continue;
        }
        bar->assign_slot(slot++, bar->_find(std::string(id)));
      }
      bar->queue_redraw();
      return;
    }
    case Page::SkillTree: {
      auto* tree = _add(std::make_unique<SkillTreePanel>(std::make_unique<QuietTreeLink>()));
      tree->apply_tree(hg::skill_tree());
      tree->open();
      return;
    }
    case Page::Monsters: {
      int i = 0;
      for (const Dict& record : hg::monsters()) {
        auto holder = std::make_unique<engine::Node2D>("Monster" + std::to_string(i + 1));
        // The name above uses i + 1 and the spot uses i before raising it, so the first record
        // becomes Monster1 at spot 0. Just the holder is tracked, and the monster leaves with it.
        holder->set_position(hg::monster_spot(i++));
        auto* monster = holder->add_child<MonsterEntity>();
        _add(std::move(holder));
        // The monster pointer outlives the move of the holder, because ownership passes to the
        // tree without moving the node. By now it hangs under the gallery.
        monster->setup(record);
      }
      return;
    }
    case Page::Crafting:
    case Page::Enchanting: {
      auto* craft = _add(std::make_unique<CraftingWindow>(std::make_unique<QuietCraftRequests>(),
                                                          std::make_unique<SeenTips>()));
      place(craft, {16, 16});
      craft->open();
      craft->set_data(hg::crafting_data());
      // The enchanting page is the crafting page taken further: it switches to the station,
      // supplies items and then selects one. The selection is made directly on the model, so the
      // enchant part is marked as changed afterwards.
      if (Page(index) == Page::Enchanting) {
        craft->model().station_use("encantamento", true);
        craft->set_inventory(hg::enchant_items());
        craft->model().enchant().select(hg::ENCHANT_SELECTED);
        craft->model().mark(DIRTY_ENCHANT);
      }
      return;
    }
    case Page::TopBar:
      _add(std::make_unique<MenuBar>());
      return;
    case Page::Telegraphs: {
      auto* layer = _add(std::make_unique<TelegraphLayer>());
      // In the world it lies under the actors; here nothing but the
      // background is below it.
      layer->set_z_index(0);
      // The samples enter through handle() under a message name, the same entry the late locks
      // use. Starts go in at once and locks after LOCK_AFTER_S, so the casts are first seen
      // unlocked.
      for (const Dict& start : hg::telegraph_starts()) layer->handle("mob_cast_start", start);
      engine::Ref<TelegraphLayer> kept(layer);
      _later(1, hg::LOCK_AFTER_S, [kept] {
        if (!kept) return;
        for (const Dict& lock : hg::telegraph_locks()) kept->handle("mob_cast_lock", lock);
      });
      return;
    }
    case Page::Shop: {
      auto* shop = _add(std::make_unique<ShopWindow>());
      place(shop, {0, 0});
      engine::Ref<ShopWindow> kept(shop);
      // The shop is not opened here; the state record is delivered one frame after the window is
      // added.
      _later(1, 0, [kept] {
        if (kept) kept->on_state(hg::shop_state());
      });
      return;
    }
    case Page::Auction: {
      auto* auction = _add(std::make_unique<AuctionWindow>());
      place(auction, {0, 0});
      engine::Ref<AuctionWindow> kept(auction);
      _later(1, 0, [kept] {
        if (!kept) return;
        // Opened without its search: the listings below stand for the answer.
        kept->open();
        kept->on_message("auction_results", hg::auction_results());
      });
      return;
    }
    case Page::Bank: {
      auto* bank = _add(std::make_unique<StashWindow>());
      place(bank, {0, 0});
      engine::Ref<StashWindow> kept(bank);
      _later(1, 0, [kept] {
        if (!kept) return;
        // Opened first, then given the stash, the bag and the gold, all in one step so that no
        // frame falls between them.
        kept->open_stash();
        kept->on_stash_update(hg::bank_items());
        kept->on_bag(hg::bag_items(2, 7));
        kept->on_gold(hg::BANK_GOLD, hg::BAG_GOLD);
      });
      return;
    }
    case Page::Trade: {
      auto* trade = _add(std::make_unique<TradeWindow>());
      place(trade, {0, 0});
      engine::Ref<TradeWindow> kept(trade);
      _later(1, 0, [kept] {
        if (!kept) return;
        // The partner is set before the offers and gold, which describe a trade with that partner.
        kept->open_for_partner(hg::TRADE_PARTNER_USER, hg::TRADE_PARTNER_NAME);
        kept->on_inventory(hg::bag_items(0, 7));
        kept->on_state(hg::trade_offer_mine(), hg::trade_offer_partner(), false, true);
        kept->on_gold(hg::TRADE_GOLD_MINE, hg::TRADE_GOLD_PARTNER);
      });
      return;
    }
  }
}

// Registers a factory, so no gallery is built until the scene is asked for, and each request gets
// a new one that starts at page 0.
void register_hud_gallery(engine::SceneRegistry& registry) {
  registry.add(hud_gallery::HUD_GALLERY_SCENE, [] { return std::make_unique<HudGallery>(); });
}

}  // namespace client::dev
