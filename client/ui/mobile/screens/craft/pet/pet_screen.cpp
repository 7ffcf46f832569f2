/*
 * Shows the player's pets on two tabs, the active pet and the stable, and sends the player's
 * choices to a PetLink. Data comes in through the link's signals, is copied into _pets, _items and
 * _active, and _rebuild() then makes the page anew from those copies. Choices not yet confirmed
 * are laid over the pet records by _overrides until a pet update is reconciled or an error takes
 * them back. Handlers on widgets inside the page mostly go through _rebuild_later(), so the page
 * is not replaced while one of its own signals is running. In preview no link call is made.
 */
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"

#include <algorithm>
#include <cstdio>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_label.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui_kit/kit_textures.h"
#include "client/windows/pets/pet_portraits.h"
#include "client/windows/pets/pet_window_model.h"
#include "client/windows/skills/skill_icons.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/text.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using engine::Dict;
using P = PetScreenModel;
using T = UITokens;
using m_label::add_label;
using m_label::coloured;

namespace {

// Read by the same index as PetWindowModel::STANCES in _build_right, so the two lists must keep
// the same order and length.
constexpr const char* STANCE_TEXT[] = {"Anda com você, não luta", "Ataca quem atacar você",
                                       "Ataca o seu alvo atual", "Nunca entra em combate"};

engine::Label* ellipsis(engine::Label* l) {
  l->set_text_overrun_behavior(engine::TextOverrun::Ellipsis);
  l->set_clip_text(true);
  return l;
}

// Gives "Lobo · Nível 5", or just "Nível 5" when the species name is empty.
std::string species_line(const PetShown& p) {
  return (p.species_name.empty() ? std::string() : p.species_name + " · ") + "Nível " + std::to_string(p.level);
}

// A card the whole of which is one tap target.
engine::PanelContainer* tap_card(engine::Control& parent, const std::string& name, bool selected,
                                 engine::Button** hit) {
  auto* card = parent.add_child<engine::PanelContainer>(name);
  card->set_theme_type_variation(selected ? "MCardSelected" : "MCard");
  card->set_custom_minimum_size({0, float(T::TOUCH_MIN)});
  // The button is the card's first child, so callers that add content afterwards move it to the
  // end; otherwise the content would lie over the tap target.
  auto* b = card->add_child<engine::Button>("Hit");
  b->set_flat(true);
  b->set_focus_mode(engine::FocusMode::None);
  *hit = b;
  return card;
}

// The food picker and the rename dialog: a heading and the screen's own rows.
class PetDialog : public MModal {
 public:
  // The builder is stored until _build hands over the body, so whatever it captures must be held
  // by value or outlive the dialog.
  explicit PetDialog(std::function<void(engine::VBoxContainer&)> build) : _fill(std::move(build)) {
    panel_width = static_cast<int>(PetScreen::DIALOG_W);
  }
  std::string_view get_class() const override { return "PetDialog"; }

 protected:
  void _build(engine::VBoxContainer& body) override {
    if (_fill) _fill(body);
  }

 private:
  std::function<void(engine::VBoxContainer&)> _fill;
};

}  // namespace

// Makes just the parts that survive a rebuild: the tabs, the notice line and the empty _page. The
// rest is made by _rebuild(), which does nothing until _enter_tree has set _built.
PetScreen::PetScreen(std::unique_ptr<PetLink> link) : _link(std::move(link)) {
  set_name("PetScreen");
  set_title(TITLE);
  auto* col = content().add_child<engine::VBoxContainer>("Column");
  col->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  col->add_theme_constant_override("separation", T::SPACE_2);
  _tabs = col->add_child<MTabs>(MTabs::Kind::SEGMENTED);
  _tabs->set_custom_minimum_size({TABS_MIN_W, 0});
  _tabs->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  _tabs->set_items({Dict{{"text", P::TAB_ACTIVE}}, Dict{{"text", P::TAB_STABLE}}}, 0);
  _tabs->changed.connect(this, [this](const int& i) {
    _tab = i == 1 ? 1 : 0;
    _rebuild_later();
  });
  _notice = add_label(*col, "Notice", "", "MLabel", true);
  _notice->set_visible(false);
  _page = col->add_child<engine::VBoxContainer>("Page");
  _page->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _page->add_theme_constant_override("separation", T::SPACE_2);
  resized.connect(this, [this] {
    // Compares width classes rather than pixels, so dragging a window edge rebuilds the page only
    // when the layout class changes. Resizes before the first _enter_tree are ignored.
    if (_built && P::width_class(get_size().x) != _width_class) _rebuild_later();
  });
}

PetScreen::~PetScreen() = default;

// The first entry connects the signals, starts the link, takes over what it already holds and
// calls request(). A later entry connects again and redraws from the copies kept here, without a
// new request.
void PetScreen::_enter_tree() {
  MScreen::_enter_tree();
  const bool first = !_built;
  _built = true;
  if (_link && !preview && _links.empty()) {
    _links.emplace_back(_link->changed.connect(
        this, [this](const Dict& p, const std::string& a, const int& n) { set_pets(p, a, n); }));
    _links.emplace_back(_link->message.connect(
        this, [this](const std::string& t, const Dict& d) { on_message(t, d); }));
    _links.emplace_back(_link->inventory_changed.connect(this, [this](const Dict& d) { set_inventory(d); }));
    if (first) {
      _link->start();
      _items = _link->items();
      // If the link already has the pets, they are copied before request(), which then sets no
      // load timer and draws the pets instead of the loading state while the refresh is under way.
      if (_link->loaded()) {
        _loaded = true;
        _pets = _link->pets();
        _active = _link->active_id();
        _stable_size = _link->max_pets();
      }
      request();
      return;
    }
  }
  _rebuild();
}

void PetScreen::_exit_tree() {
  // _enter_tree connects only when _links is empty, so clearing it here is what lets a screen that
  // is shown again receive updates.
  _links.clear();
  _load_timer.cancel();
  MScreen::_exit_tree();
}

void PetScreen::open_with(const Dict& args) {
  // Other values, and a missing "tab", leave the current tab as it is.
  if (engine::get_str(args, "tab") != "stable") return;
  show_tab(1);
}

// Rebuilds at once. A button inside the page has to defer this call, as the empty state's "Abrir
// estábulo" does, since the rebuild discards the page that holds the button.
void PetScreen::show_tab(int tab) {
  _tab = tab == 1 ? 1 : 0;
  _tabs->set_active(_tab);
  _rebuild();
}

// Serves the first load and the retry. The time-out is set only while nothing has been loaded, so
// a refresh that gets no answer leaves the known pets on screen. Cancelling the old timer first
// keeps a retry from being failed by the earlier attempt's deadline.
void PetScreen::request() {
  _failed = false;
  if (!_loaded && !preview) {
    _load_timer.cancel();
    _load_timer = engine::wait_seconds(this, P::LOAD_TIMEOUT_S, [this] {
      if (_loaded) return;
      _failed = true;
      _rebuild();
    });
  }
  if (!preview && _link) _link->refresh();
  _rebuild();
}

// ---- what comes in

void PetScreen::set_pets(const Dict& pets, const std::string& active_id, int stable_size) {
  _loaded = true;
  _failed = false;
  _load_timer.cancel();
  // Anything but an array becomes an empty array, so the loops and size checks elsewhere can rely
  // on the type.
  _pets = pets.is_array() ? pets : Dict::array();
  _active = active_id;
  _stable_size = stable_size;
  // Runs before the page is drawn, so the rebuild below shows the overrides as they stand after
  // comparison with the new records.
  _overrides.reconcile(_pets);
  // The first pet update after a feeding is compared with the values noted in feed(). The note is
  // dropped even when no text results, so a later update is not announced as the outcome of that
  // feeding.
  if (_pending) {
    const std::string text = P::feed_notice(*_pending, _pets);
    _pending.reset();
    if (!text.empty()) _say(text, T::SUCCESS);
  }
  // A selection that still exists is kept. Otherwise it falls to the active pet, then to the first
  // record, then to none, so the stable's action bar does not refer to a pet that is gone.
  if (!_pet(_selected)) {
    if (_pet(_active)) _selected = _active;
    else if (_pets.size() > 0 && _pets[0].is_object()) _selected = engine::get_id_str(_pets[0], "id");
    else _selected.clear();
  }
  _rebuild();
}

// The inventory decides the feed button's count and state and whether the extra slot can be used,
// hence the rebuild.
void PetScreen::set_inventory(const Dict& items) {
  _items = items.is_array() ? items : Dict::array();
  _rebuild();
}

void PetScreen::on_message(const std::string& type, const Dict& payload) {
  if (type == "pet_error") {
    // Drops the noted feeding, so the next pet update is not reported as its success, and takes
    // back the active pet's unconfirmed choices. The rebuild shows the former values again and
    // also replaces an extra-slot button that use_extra_slot() had disabled.
    _pending.reset();
    _overrides.take_back(_active);
    _rebuild();
    _say(P::error_notice(payload), T::DANGER);
  } else if (type == "pet_recalled") {
    _say(P::recalled_notice(payload), T::WARNING);
  } else if (type == "pet_fainted") {
    _say(P::fainted_notice(payload), T::WARNING);
    if (!preview && _link) _link->refresh();
  }
}

// The notice sits outside _page, so a rebuild does not remove it; it stays until the next message
// replaces its text and colour.
void PetScreen::_say(const std::string& text, engine::Color colour) {
  _notice->set_text(text);
  _notice->add_theme_color_override("font_color", colour);
  _notice->set_visible(true);
}

// ---- choices

const Dict* PetScreen::_pet(const std::string& id) const {
  // The result points into _pets and is invalid once set_pets() replaces the array, so copy the
  // record to keep it. An empty id finds nothing, which lets callers pass _active or _selected
  // without testing them first.
  if (id.empty()) return nullptr;
  for (const Dict& p : _pets)
    if (p.is_object() && engine::get_id_str(p, "id") == id) return &p;
  return nullptr;
}

// Returns a copy with the unconfirmed choices applied, or an empty object when no pet is active;
// callers test empty() for that case.
Dict PetScreen::shown_active() const {
  const Dict* p = _pet(_active);
  return p ? _overrides.apply(*p) : Dict::object();
}

// Choosing the stance already shown sends nothing. Otherwise the request goes out and an override
// marks the new card at once, without waiting for the answer. The rebuild is deferred because the
// call comes from a card that the rebuild discards.
void PetScreen::choose_stance(const std::string& stance) {
  const Dict shown = shown_active();
  if (shown.empty() || PetShown::of(shown).stance == stance) return;
  if (!preview && _link) _link->stance(stance);
  _overrides.set(_active, "stance", stance);
  _rebuild_later();
}

// Works like choose_stance. The rebuild matters beyond the tabs, because _build_right decides from
// the mode whether the skill cards can be tapped.
void PetScreen::choose_mode(const std::string& mode) {
  const Dict shown = shown_active();
  if (shown.empty()) return;
  if (!preview && _link) _link->skill_mode(mode);
  _overrides.set(_active, "skillMode", mode);
  _rebuild_later();
}

// With no usable food nothing happens, with one kind it is fed straight away, and with two or more
// a dialog asks. Which foods count as usable depends on whether the pet has fainted.
void PetScreen::feed_pressed() {
  const Dict shown = shown_active();
  if (shown.empty()) return;
  const std::vector<Dict> foods = P::usable_foods(_items, PetShown::of(shown).fainted);
  if (foods.empty()) return;
  if (foods.size() == 1) {
    feed(foods.front());
    return;
  }
  // The foods are captured by value, so the dialog's list stays valid when an inventory update
  // replaces _items while it is open.
  auto dialog = std::make_unique<PetDialog>([this, foods](engine::VBoxContainer& body) {
    add_label(body, "Heading", "Qual ração?", "MHeading");
    for (const Dict& f : foods) {
      auto* row = body.add_child<MRow>();
      row->set_kind(MRow::Kind::ROW_1);
      std::string name = engine::get_str(f, "name");
      if (name.empty()) name = engine::get_str(f, "templateId");
      if (name.empty()) name = "?";
      row->set_title(name);
      row->set_name("Food_" + engine::get_id_str(f, "id"));
      auto qty = std::make_unique<engine::Label>("Qty");
      qty->set_theme_type_variation("MNum");
      qty->set_text("x" + std::to_string(engine::get_int64(f, "quantity", 1)));
      // Lets a tap on the quantity reach the row beneath it.
      qty->set_mouse_filter(engine::MouseFilter::Ignore);
      row->set_right(std::move(qty));
      // The row keeps its own copy of the food, because the loop variable is gone by the time of
      // the tap. The dialog is looked up at that moment too, and may no longer be there.
      row->pressed.connect(this, [this, f] {
        if (MModal* m = food_modal()) m->close();
        feed(f);
      });
    }
    auto* cancel = body.add_child<MButton>("Cancelar", MButton::Variant::SECONDARY, MButton::Height::MD);
    cancel->pressed.connect(this, [this] {
      if (MModal* m = food_modal()) m->close();
    });
  });
  dialog->set_name("FoodDialog");
  _food_dialog.open(*this, std::unique_ptr<MModal>(std::move(dialog)));
}

// Notes the pet's hunger and fainted state before the request, for set_pets() to compare with the
// next update. There is a single note, so a second feeding before that update replaces the first.
void PetScreen::feed(const Dict& food) {
  const Dict shown = shown_active();
  if (shown.empty()) return;
  const PetShown p = PetShown::of(shown);
  if (preview || !_link) return;
  PendingFeed f;
  f.pet_id = p.id;
  f.pet_name = p.name.empty() ? "Pet" : p.name;
  f.item_name = engine::get_str(food, "name");
  if (f.item_name.empty()) f.item_name = "ração";
  f.hunger_before = p.hunger;
  f.fainted_before = p.fainted;
  // The template id decides whether the food revives; the item's own id stands in when there is
  // none.
  std::string t = engine::get_str(food, "templateId");
  if (t.empty()) t = engine::get_id_str(food, "id");
  f.revive = engine::starts_with(t, P::REVIVE_PREFIX);
  // Stored before the call, so an answer delivered during it already finds the note.
  _pending = f;
  _link->feed(p.id, engine::get_id_str(food, "id"));
}

// The id and the current name are captured when the dialog opens, so the new name goes to that pet
// even if another becomes active meanwhile.
void PetScreen::open_rename() {
  const Dict shown = shown_active();
  if (shown.empty()) return;
  const PetShown p = PetShown::of(shown);
  const std::string current = p.name;
  const std::string id = p.id;
  auto dialog = std::make_unique<PetDialog>([this, current, id](engine::VBoxContainer& body) {
    add_label(body, "Heading", P::RENAME_TITLE, "MHeading");
    // The field and the button belong to the dialog; the two members only borrow them so the
    // handlers can reach them, and the closed handler below resets both.
    _rename_field = body.add_child<MField>();
    _rename_field->set_placeholder(P::NAME_PLACEHOLDER);
    _rename_field->set_text(current);
    auto* buttons = body.add_child<engine::HBoxContainer>("Buttons");
    buttons->add_theme_constant_override("separation", T::SPACE_2);
    buttons->set_alignment(engine::BoxAlignment::End);
    auto* cancel = buttons->add_child<MButton>("Cancelar", MButton::Variant::SECONDARY, MButton::Height::MD);
    _rename_ok = buttons->add_child<MButton>("Renomear", MButton::Variant::PRIMARY, MButton::Height::MD);
    // The field starts with the present name, so there is nothing to confirm until an edit runs
    // judge.
    _rename_ok->set_disabled(true);
    auto judge = [this, current](const std::string& typed) {
      const RenameVerdict v = P::judge_rename(typed, current);
      if (_rename_ok) _rename_ok->set_disabled(!v.enabled);
      if (_rename_field) _rename_field->set_error_text(v.error);
    };
    _rename_field->text_changed.connect(this, judge);
    // Shared by the button and the keyboard's submit. The keyboard does not pass through the
    // button, so its disabled state is checked here, and the text is judged once more to get the
    // name that is sent.
    auto submit = [this, current, id] {
      if (!_rename_field || !_rename_ok || _rename_ok->is_disabled()) return;
      const RenameVerdict v = P::judge_rename(_rename_field->text(), current);
      if (!v.enabled) return;
      if (!preview && _link) _link->rename(id, v.name);
      if (MModal* m = rename_modal()) m->close();
    };
    _rename_field->text_submitted.connect(this, [submit](const std::string&) { submit(); });
    _rename_ok->pressed.connect(this, submit);
    cancel->pressed.connect(this, [this] {
      if (MModal* m = rename_modal()) m->close();
    });
  });
  dialog->set_name("RenameDialog");
  MModal* raw = _rename_dialog.open(*this, std::unique_ptr<MModal>(std::move(dialog)));
  // Resets the borrowed pointers on close, so the null checks in judge and submit hold and nothing
  // reaches into a dialog that is gone.
  raw->closed.connect(this, [this] {
    _rename_field = nullptr;
    _rename_ok = nullptr;
  });
}

MModal* PetScreen::food_modal() const { return _food_dialog.get(); }

MModal* PetScreen::rename_modal() const { return _rename_dialog.get(); }

// Moves the highlight and the action bar to this pet; calling it out is left to summon_selected().
void PetScreen::select_pet(const std::string& pet_id) {
  _selected = pet_id;
  _rebuild_later();
}

// Repeats the conditions that matter for the button, since the selected pet may have gone, become
// active or fainted since the bar was built.
void PetScreen::summon_selected() {
  const Dict* p = _pet(_selected);
  if (!p || _selected == _active || PetShown::of(*p).fainted) return;
  if (!preview && _link) _link->summon(_selected);
}

void PetScreen::dismiss_active() {
  if (!preview && _link) _link->dismiss();
}

// Uses the first item whose template id, or id when that is missing, starts with the slot prefix.
void PetScreen::use_extra_slot() {
  std::string item_id;
  for (const Dict& it : _items) {
    if (!it.is_object()) continue;
    std::string t = engine::get_str(it, "templateId");
    if (t.empty()) t = engine::get_id_str(it, "id");
    if (engine::starts_with(t, P::STABLE_SLOT_PREFIX)) {
      item_id = engine::get_id_str(it, "id");
      break;
    }
  }
  if (item_id.empty()) return;
  // Keeps a second tap from spending another item while the first is being handled. The next
  // rebuild makes a new button whose state follows the inventory.
  if (_extra) _extra->set_disabled(true);
  if (!preview && _link) _link->use_stable_slot(item_id);
}

// ---- building

engine::Control* PetScreen::stance_card(const std::string& key) const {
  // Searches the cards of the current build only, so the result is null while another tab or a
  // state message is shown. The pointer should not be kept past a rebuild; the same goes for
  // skill_card and pet_row.
  for (const auto& [k, c] : _stances)
    if (k == key) return c;
  return nullptr;
}

engine::Control* PetScreen::skill_card(int slot) const {
  return slot >= 0 && slot < static_cast<int>(_skills.size()) ? _skills[size_t(slot)] : nullptr;
}

MRow* PetScreen::pet_row(const std::string& pet_id) const {
  for (const auto& [id, r] : _rows)
    if (id == pet_id) return r;
  return nullptr;
}

MButton* PetScreen::bar_button(const std::string& text) const {
  // Buttons already queued for deletion can still be children of the bar, so they are skipped;
  // otherwise a button from an earlier build could be returned for the same text.
  for (engine::Node* n : action_buttons().get_children())
    if (auto* b = dynamic_cast<MButton*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text) return b;
  return nullptr;
}

std::shared_ptr<engine::Texture> PetScreen::_portrait(const std::string& species) const {
  // The portrait store is reached through the scene tree, so there is no texture while the screen
  // is outside it.
  if (!get_tree()) return nullptr;
  return PetPortraitUtil::of(*get_tree()).get_portrait_texture(species);
}

// Several requests before the deferred call runs end in one rebuild. The Ref gives null if the
// screen has gone by then. The flag is cleared before _rebuild(), so a request made during the
// rebuild is queued again rather than lost.
void PetScreen::_rebuild_later() {
  if (_rebuild_queued) return;
  _rebuild_queued = true;
  engine::call_deferred([self = engine::Ref<PetScreen>(this)] {
    if (PetScreen* s = self.get()) {
      s->_rebuild_queued = false;
      s->_rebuild();
    }
  });
}

// Picks one of four pages in this order: loading or failed, stable, no active pet, active pet. The
// stable comes before the check for an active pet, so it can be opened without one.
void PetScreen::_rebuild() {
  if (!_built) return;
  ++_rebuilds;
  _wide = is_wide();
  _width_class = P::width_class(get_size().x);
  // The old children are freed later, so a handler still running in one of them can finish. The
  // members pointing to them are cleared right away, and the builders below set only those their
  // page has.
  engine::free_children_later(*_page);
  _mode_tabs = nullptr;
  _state = nullptr;
  _card = nullptr;
  _feed = _rename = _extra = nullptr;
  _hunger = _fainted = nullptr;
  _stances.clear();
  _skills.clear();
  _rows.clear();
  _free_rows = 0;
  // Only the stable with a selected pet shows the bar again, so it has to be hidden for the other
  // pages.
  hide_action_bar();
  set_context(_loaded ? P::stable_context(static_cast<int>(_pets.size()), _stable_size) : std::string());
  if (!_loaded) {
    _state = _page->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    if (_failed) {
      _state->set_title("Não deu para carregar seus pets");
      _state->set_message("Verifique a conexão e tente de novo.");
      _state->set_kind(MState::Kind::ERROR);
      _state->retry.connect(this, [this] {
        // request() rebuilds at once, so it is deferred until the state widget's own signal has
        // returned.
        engine::call_deferred([self = engine::Ref<PetScreen>(this)] {
          if (PetScreen* s = self.get()) s->request();
        });
      });
    } else {
      _state->set_loading_what("pets");
      _state->set_kind(MState::Kind::LOADING);
    }
    return;
  }
  if (_tab == 1) {
    _build_stable();
    return;
  }
  const Dict shown = shown_active();
  if (shown.empty()) {
    _state = _page->add_child<MState>();
    _state->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    _state->set_title("Nenhum pet ativo");
    // With pets in the stable the message offers a button to it; with none, it explains how to
    // capture one.
    if (_pets.size() > 0) {
      _state->set_message("Chame um pet do estábulo. Para capturar, use o item de domar perto do animal no mundo.");
      _state->set_action_text("Abrir estábulo");
      _state->action_pressed.connect(this, [this] {
        engine::call_deferred([self = engine::Ref<PetScreen>(this)] {
          if (PetScreen* s = self.get()) s->show_tab(1);
        });
      });
    } else {
      _state->set_message("Capture um animal no mundo com o item de domar dele (cai do próprio animal).");
    }
    _state->set_kind(MState::Kind::EMPTY);
    return;
  }
  _build_active(shown);
}

void PetScreen::_build_active(const Dict& shown) {
  const PetShown p = PetShown::of(shown);
  auto* scroll = _page->add_child<engine::ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  // Wide screens put the card and the right side next to each other, narrow ones stack them. The
  // casts give both branches of the conditional the same pointer type.
  engine::BoxContainer* box = _wide ? static_cast<engine::BoxContainer*>(scroll->add_child<engine::HBoxContainer>("Split"))
                                    : static_cast<engine::BoxContainer*>(scroll->add_child<engine::VBoxContainer>("Split"));
  box->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  box->add_theme_constant_override("separation", T::SPACE_4);
  _build_card(*box, p);
  auto* right = box->add_child<engine::VBoxContainer>("Right");
  right->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  right->add_theme_constant_override("separation", T::SPACE_2);
  _build_right(*right, p, shown);
}

void PetScreen::_build_card(engine::Control& parent, const PetShown& p) {
  auto* card = parent.add_child<engine::PanelContainer>("PetCard");
  card->set_theme_type_variation("MCard");
  // Only the width has a minimum; the height follows the content, and shrinking to the top keeps
  // the card from stretching beside a taller right side.
  card->set_custom_minimum_size({CARD_MIN_W, 0});
  card->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  _card = card;
  auto* col = card->add_child<engine::VBoxContainer>("Column");
  col->add_theme_constant_override("separation", T::SPACE_2);
  auto* head = col->add_child<engine::HBoxContainer>("Head");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* portrait = head->add_child<MPortrait>();
  portrait->set_role(MPortrait::Role::PET);
  portrait->set_portrait_size(48);
  portrait->set_texture(_portrait(p.species));
  auto* names = head->add_child<engine::VBoxContainer>("Names");
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  ellipsis(add_label(*names, "Name", p.name.empty() ? "-" : p.name, "MHeading"));
  add_label(*names, "Species", species_line(p), "MMicro");
  _rename = head->add_child<MButton>("Renomear", MButton::Variant::SECONDARY, MButton::Height::SM);
  _rename->set_button_icon(KitTextures::get(PENCIL_ICON));
  _rename->set_v_size_flags(engine::SIZE_SHRINK_BEGIN);
  _rename->pressed.connect(this, [this] { open_rename(); });
  // The text shows the values as they came, while the bar's maximum is raised to at least 1. A pet
  // with 0 of 0 thus reads "0 / 0" and its bar still has a range.
  const auto bar_row = [&](const char* caption, int64_t cur, int64_t max, MBar::Role role) {
    auto* row = col->add_child<engine::VBoxContainer>(caption);
    auto* top = row->add_child<engine::HBoxContainer>("Top");
    auto* c = add_label(*top, "Caption", caption, "MMicro");
    c->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    add_label(*top, "Value", std::to_string(cur) + " / " + std::to_string(max), "MMicro");
    auto* bar = row->add_child<MBar>(MBar::Size::MD, role);
    bar->set_show_number(false);
    bar->set_values(double(cur), double(std::max<int64_t>(max, 1)), false);
  };
  bar_row("HP", p.hp, p.max_hp, MBar::Role::HP);
  bar_row("SP", p.sp, p.max_sp, MBar::Role::SP);
  bar_row("EXP", p.xp, p.xp_max, MBar::Role::EXP);
  // Returns the number's label, so the caller can keep it or colour it, as is done for hunger. The
  // fixed widths of caption and number line up the two bars.
  const auto percent_row = [&](const char* caption, int value, MBar::Role role) {
    auto* row = col->add_child<engine::HBoxContainer>(caption);
    row->add_theme_constant_override("separation", T::SPACE_2);
    auto* c = add_label(*row, "Caption", caption, "MMicro");
    c->set_custom_minimum_size({64, 0});
    auto* bar = row->add_child<MBar>(MBar::Size::SM, role);
    bar->set_show_number(false);
    bar->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    bar->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    bar->set_values(double(value), 100, false);
    auto* n = add_label(*row, "Value", std::to_string(value) + "%", "MMicro");
    n->set_custom_minimum_size({36, 0});
    n->set_horizontal_alignment(engine::HAlignment::Right);
    return n;
  };
  _hunger = percent_row("Fome", p.hunger, MBar::Role::EXP);
  // 19 is coloured as a warning, 20 is not.
  if (p.hunger < 20) coloured(_hunger, T::WARNING);
  percent_row("Lealdade", p.loyalty, MBar::Role::MP);
  // _fainted stays null for a pet that is up, because the line is added only here. The time is
  // written once per build and does not count down by itself.
  if (p.fainted)
    _fainted = coloured(add_label(*col, "Fainted", "Desmaiado: volta em " + P::clock_text(p.fainted_ms), "MLabel"),
                        T::DANGER);
  // Counts only food usable in the pet's present state, so the label and the disabled state agree
  // with what feed_pressed() will find.
  const int64_t q = P::food_total(P::usable_foods(_items, p.fainted));
  _feed = col->add_child<MButton>(P::feed_label(q), MButton::Variant::PRIMARY, MButton::Height::LG);
  // The label changes with the amount of food, so the node gets a fixed name.
  _feed->set_name("Feed");
  _feed->set_disabled(q <= 0);
  _feed->pressed.connect(this, [this] { feed_pressed(); });
}

void PetScreen::_build_right(engine::Control& right, const PetShown& p, const Dict& shown) {
  add_label(right, "StanceSection", engine::utf8_upper("Postura de combate"), "MSection");
  auto* grid = right.add_child<engine::GridContainer>("Stances");
  grid->set_columns(P::stance_columns(get_size().x));
  grid->add_theme_constant_override("h_separation", T::SPACE_2);
  grid->add_theme_constant_override("v_separation", T::SPACE_2);
  // The index links the stance's id and title to its line in STANCE_TEXT. The selected card
  // follows p.stance, which already includes an unconfirmed choice.
  for (size_t i = 0; i < PetWindowModel::STANCES.size(); ++i) {
    const std::string key(PetWindowModel::STANCES[i].id);
    const bool on = key == p.stance;
    engine::Button* hit = nullptr;
    auto* card = tap_card(*grid, "Stance_" + key, on, &hit);
    card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    auto* col = card->add_child<engine::VBoxContainer>("Texts");
    // The texts ignore the pointer, and the button is moved to the end below, so a tap anywhere on
    // the card reaches the button.
    col->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* label = add_label(*col, "Label", std::string(PetWindowModel::STANCES[i].text), "MBodyStrong");
    if (on) coloured(label, T::GOLD_500);
    coloured(add_label(*col, "Text", STANCE_TEXT[i], "MMicro", true), T::TEXT_200);
    card->move_child(hit, card->get_child_count() - 1);
    hit->pressed.connect(this, [this, key] { choose_stance(key); });
    _stances.emplace_back(key, card);
  }
  auto* head = right.add_child<engine::HBoxContainer>("SkillsHead");
  head->add_theme_constant_override("separation", T::SPACE_2);
  auto* sec = add_label(*head, "SkillSection", engine::utf8_upper("Skills do pet"), "MSection");
  sec->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  sec->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _mode_tabs = head->add_child<MTabs>(MTabs::Kind::SEGMENTED);
  // A mode that matches no entry is shown as the first one. The tabs are given exactly the entries
  // 0 and 1, which is also the range the handler accepts.
  int mode = 0;
  for (size_t i = 0; i < PetWindowModel::MODES.size(); ++i)
    if (p.skill_mode == PetWindowModel::MODES[i].id) mode = static_cast<int>(i);
  _mode_tabs->set_items({Dict{{"text", std::string(PetWindowModel::MODES[0].text)}},
                         Dict{{"text", std::string(PetWindowModel::MODES[1].text)}}},
                        mode);
  _mode_tabs->changed.connect(this, [this](const int& i) {
    if (i >= 0 && i < 2) choose_mode(std::string(PetWindowModel::MODES[size_t(i)].id));
  });
  const bool manual = mode == 1;
  auto* skills = right.add_child<engine::HBoxContainer>("Skills");
  skills->add_theme_constant_override("separation", T::SPACE_2);
  const Dict* list = engine::find(shown, "skills");
  std::vector<Dict> records;
  // Entries that are not objects are dropped, so the skills after them move up one slot.
  if (list && list->is_array())
    for (const Dict& s : *list)
      if (s.is_object()) records.push_back(s);
  // The number of cards is fixed: two skills leave the remaining slots marked as empty, and
  // records beyond SKILL_SLOTS are not shown.
  for (int i = 0; i < P::SKILL_SLOTS; ++i) {
    const bool has = i < static_cast<int>(records.size());
    const PetSkillShown s = has ? PetSkillShown::of(records[size_t(i)]) : PetSkillShown{};
    engine::Button* hit = nullptr;
    engine::PanelContainer* card = nullptr;
    // A card takes taps only in manual mode and for an unlocked skill that has an id. The others
    // are plain panels without a button, so hit stays null.
    const bool tappable = has && manual && s.unlocked && !s.id.empty();
    if (tappable) {
      card = tap_card(*skills, "Skill_" + std::to_string(i), false, &hit);
    } else {
      card = skills->add_child<engine::PanelContainer>("Skill_" + std::to_string(i));
      card->set_theme_type_variation("MCard");
    }
    card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    // The slot over the texts: three cards share a side panel's width.
    auto* line = card->add_child<engine::VBoxContainer>("Line");
    line->set_mouse_filter(engine::MouseFilter::Ignore);
    line->add_theme_constant_override("separation", T::SPACE_1);
    auto* slot = line->add_child<engine::PanelContainer>("Slot");
    slot->set_theme_type_variation(has && s.unlocked ? "MSlotFilled" : "MSlotEmpty");
    slot->set_custom_minimum_size({36, 36});
    slot->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    slot->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* icon = slot->add_child<engine::TextureRect>("Icon");
    icon->set_expand_mode(engine::ExpandMode::IgnoreSize);
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* texts = line->add_child<engine::VBoxContainer>("Texts");
    texts->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    texts->set_mouse_filter(engine::MouseFilter::Ignore);
    if (!has) {
      coloured(add_label(*texts, "Empty", "Slot vazio", "MMicro"), T::TEXT_300);
    } else {
      // A locked skill shows the lock instead of its own icon and, below its name, the level that
      // unlocks it instead of its cost and cooldown.
      icon->set_texture(s.unlocked ? SkillIcons::get_texture(s.id) : KitTextures::get(LOCK_ICON));
      auto* name = ellipsis(add_label(*texts, "Name", s.name, "MBodyStrong"));
      if (!s.unlocked) coloured(name, T::TEXT_300);
      if (s.unlocked)
        add_label(*texts, "Line", P::skill_line(s.sp, s.cooldown_ms), "MMicro", true);
      else
        coloured(add_label(*texts, "Line", "Libera no nível " + std::to_string(s.unlock_level), "MMicro", true),
                 T::WARNING);
    }
    if (hit) {
      card->move_child(hit, card->get_child_count() - 1);
      // The id is copied into the handler because s ends with this turn of the loop.
      hit->pressed.connect(this, [this, id = s.id] {
        if (!preview && _link) _link->use_skill(id);
      });
    }
    // Empty and locked slots are added as well, so the index in _skills equals the slot number
    // that skill_card() takes.
    _skills.push_back(card);
  }
  if (manual)
    coloured(add_label(right, "ManualHint", "Manual: toque numa skill liberada para o pet usar.", "MMicro", true),
             T::TEXT_200);
}

void PetScreen::_build_stable() {
  auto* card = _page->add_child<engine::PanelContainer>("StableCard");
  card->set_theme_type_variation("MCard");
  card->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  // Returns before the list and the action bar, so an empty stable offers no extra slot and no
  // buttons.
  if (_pets.size() == 0) {
    _state = card->add_child<MState>();
    _state->set_title("Estábulo vazio");
    _state->set_message("Capture um animal no mundo com o item de domar dele (cai do próprio animal).");
    _state->set_kind(MState::Kind::EMPTY);
    return;
  }
  auto* scroll = card->add_child<engine::ScrollContainer>("Scroll");
  scroll->set_horizontal_scroll_mode(engine::ScrollMode::Disabled);
  auto* list = scroll->add_child<engine::VBoxContainer>("List");
  list->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  list->add_theme_constant_override("separation", T::SPACE_1);
  // Counts the records actually shown; the free slots are reckoned from it and not from the
  // array's size, which may include entries that are skipped.
  int listed = 0;
  for (const Dict& d : _pets) {
    if (!d.is_object()) continue;
    ++listed;
    // Overrides are applied to each listed pet, so its row agrees with what the active tab shows.
    const PetShown p = PetShown::of(_overrides.apply(d));
    auto* row = list->add_child<MRow>();
    row->set_name("Pet_" + p.id);
    row->set_kind(MRow::Kind::ROW_2);
    row->set_show_icon(true);
    row->set_icon(_portrait(p.species));
    row->set_title(p.name.empty() ? "?" : p.name);
    if (p.fainted) {
      row->set_subtitle("Desmaiado · volta em " + P::clock_text(p.fainted_ms));
      row->set_subtitle_state(MRow::SubState::DANGER);
    } else {
      row->set_subtitle(species_line(p));
    }
    // Selected and active are separate: the highlight marks the pet the action bar refers to, the
    // "Ativo" tag the one that is out. One row can have both.
    row->set_selected(p.id == _selected);
    if (p.id == _active) {
      auto tag = std::make_unique<engine::Label>("Active");
      tag->set_theme_type_variation("MBodyStrong");
      tag->set_text("Ativo");
      tag->add_theme_color_override("font_color", T::GOLD_500);
      tag->set_mouse_filter(engine::MouseFilter::Ignore);
      row->set_right(std::move(tag));
    }
    row->pressed.connect(this, [this, id = p.id] { select_pet(id); });
    _rows.emplace_back(p.id, row);
  }
  // Fills the list with locked rows for the places still free; _free_rows keeps their number for
  // this build.
  for (int i = 0; i < P::free_slots(_stable_size, listed); ++i) {
    auto* row = list->add_child<MRow>();
    row->set_name("Free_" + std::to_string(i));
    row->set_kind(MRow::Kind::ROW_1);
    row->set_title(P::FREE_SLOT);
    row->set_locked(true);
    ++_free_rows;
  }
  if (P::offers_extra_slot(_stable_size)) {
    bool has_item = false;
    // Applies the same prefix test as use_extra_slot(), so an enabled button has an item to use.
    // Without one the button stays visible but disabled, with the text for the missing item.
    for (const Dict& it : _items) {
      if (!it.is_object()) continue;
      std::string t = engine::get_str(it, "templateId");
      if (t.empty()) t = engine::get_id_str(it, "id");
      if (engine::starts_with(t, P::STABLE_SLOT_PREFIX)) has_item = true;
    }
    _extra = list->add_child<MButton>(has_item ? P::EXTRA_SLOT : P::EXTRA_SLOT_MISSING, MButton::Variant::SECONDARY,
                                      MButton::Height::MD);
    _extra->set_name("ExtraSlot");
    _extra->set_disabled(!has_item);
    _extra->pressed.connect(this, [this] { use_extra_slot(); });
  }
  // Without a selected pet the action bar remains hidden, as _rebuild() left it.
  const Dict* sel = _pet(_selected);
  if (!sel) return;
  const PetShown p = PetShown::of(*sel);
  const StableBar bar = P::stable_bar(p, p.id == _active);
  std::vector<std::unique_ptr<engine::Control>> buttons;
  // "Guardar" is added only when the bar's model asks for it, whereas "Chamar" is present for
  // every selection and is disabled when the pet cannot be summoned.
  if (bar.store) {
    auto store = std::make_unique<MButton>("Guardar", MButton::Variant::SECONDARY, MButton::Height::LG);
    store->pressed.connect(this, [this] { dismiss_active(); });
    buttons.push_back(std::move(store));
  }
  auto call = std::make_unique<MButton>("Chamar", MButton::Variant::PRIMARY, MButton::Height::LG);
  call->set_disabled(!bar.summon);
  call->pressed.connect(this, [this] { summon_selected(); });
  buttons.push_back(std::move(call));
  // The buttons are handed over to the action bar, which is why their handlers capture the screen
  // and not the local variables here.
  show_action_bar(bar.text, std::move(buttons));
}

}  // namespace client
