/*
 * Builds the HUD's controls in full-screen areas and keeps the gold text, the notification pills
 * and the bars up to date. The constructor connects the notification model's callbacks and builds
 * the controls; services and hub signals wait until the layer enters the tree. A notification goes
 * from the hub to the model, which calls back to fit the area and to add or remove pills by id.
 * Each frame then ages the model and copies the pills' alpha to their controls. Controls are held
 * by reference, not by path, because some of them change parent later.
 */
#include "client/hud/desktop/hud_layer.h"

#include "client/hud/bars/ability_bar.h"
#include "client/hud/bars/xp_bar.h"
#include "client/hud/desktop/hud_docks.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/hud_format.h"
#include "client/hud/hud_manager.h"
#include "client/hud/world/interaction_prompt.h"
#include "client/hud/frames/player_profile.h"
#include "client/hud/ui_layers.h"
#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Control;
using engine::LayoutPreset;


HUD::HUD() : engine::CanvasLayer("HUD") {
  set_layer(UiLayers::HUD);
  // Fits the area anew and answers whether it is blocked, so the model learns this from the
  // current screen and not from an earlier fit.
  _notes.refit = [this] {
    _fit_notifications();
    return _area.blocked;
  };
  _notes.on_added = [this](const NotificationModel::Pill& p) { _add_pill(p); };
  // The control may already be gone while its entry remains, so the entry is erased in either
  // case. queue_free only marks the control, which stays a child of the box until the deletion
  // runs.
  _notes.on_removed = [this](uint64_t id) {
    auto it = _pills.find(id);
    if (it == _pills.end()) return;
    if (auto* pill = it->second.get()) pill->queue_free();
    _pills.erase(it);
  };
  _build();
}

std::string HUD::_coins(int64_t copper) { return HudFormat::coins(copper); }

Control* HUD::profile_frame() const { return _profile.get(); }

// Looks at direct children only; a bar placed deeper in one of the areas is not found.
std::vector<Control*> HUD::xp_bars() const {
  std::vector<Control*> out;
  for (engine::Node* c : get_children())
    if (auto* bar = dynamic_cast<XpBar*>(c)) out.push_back(bar);
  return out;
}

void HUD::_build() {
  // Each area is a full-screen control that lets the mouse through, so
  // that its children anchor to the screen's corners and edges.
  auto area = [this](const char* name) {
    auto* a = add_child<Control>(name);
    a->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    a->set_mouse_filter(engine::MouseFilter::Ignore);
    a->set_theme(HudTheme::get());
    return a;
  };
  Control* top_left = area("TopLeft");
  auto* profile = top_left->add_child<PlayerProfile>();
  profile->set_position({12, 12});
  _profile = profile;
  auto* quest = top_left->add_child<QuestTracker>();
  quest->set_position({12, 130});
  _quest = quest;

  Control* top_right = area("TopRight");
  MinimapPanel panel = make_minimap_panel();
  _minimap_bg = panel.bg;
  _minimap_title = panel.title;
  auto* minimap = top_right->add_child(std::move(panel.panel));
  _minimap_panel = minimap;
  minimap->set_anchors_preset(LayoutPreset::TopRight);
  // Anchored to the right edge, so negative offsets count inwards from it: -172 to -12 is 160 px
  // wide with a 12 px gap. 12 to 172 from the top makes it 160 px high.
  minimap->set_offset(engine::SIDE_LEFT, -172);
  minimap->set_offset(engine::SIDE_RIGHT, -12);
  minimap->set_offset(engine::SIDE_TOP, 12);
  minimap->set_offset(engine::SIDE_BOTTOM, 172);
  auto* gold_panel = top_right->add_child<engine::PanelContainer>("GoldPanel");
  _gold_panel = gold_panel;
  gold_panel->set_anchors_preset(LayoutPreset::TopRight);
  gold_panel->set_offset(engine::SIDE_LEFT, -172);
  // A longer amount widens the panel to the left, so its right edge keeps the 12 px gap. Its top
  // at 180 lies 8 px below the minimap's lower edge at 172.
  gold_panel->set_h_grow_direction(engine::GrowDirection::Begin);
  gold_panel->set_offset(engine::SIDE_RIGHT, -12);
  gold_panel->set_offset(engine::SIDE_TOP, 180);
  gold_panel->set_offset(engine::SIDE_BOTTOM, 206);
  auto* gold_box = gold_panel->add_child<engine::HBoxContainer>("GoldHBox");
  _gold = gold_box->add_child<engine::Label>("GoldLabel", HudFormat::coins(0));

  Control* bottom = area("BottomCenter");
  auto* prompt = bottom->add_child<InteractionPrompt>();
  prompt->set_anchors_preset(LayoutPreset::CenterBottom);
  // Offsets count from the middle of the bottom edge: -90 to 90 is a centred width of 180 px, and
  // the negative vertical offsets lie above the edge.
  prompt->set_offset(engine::SIDE_LEFT, -90);
  prompt->set_offset(engine::SIDE_RIGHT, 90);
  // Above the potion slots, which stand over the ability bar.
  prompt->set_offset(engine::SIDE_TOP, -186);
  prompt->set_offset(engine::SIDE_BOTTOM, -152);
  auto* buffs = bottom->add_child<BuffBar>();
  buffs->set_anchors_preset(LayoutPreset::CenterBottom);
  buffs->set_offset(engine::SIDE_LEFT, -180);
  buffs->set_offset(engine::SIDE_RIGHT, 180);
  // Above the row of the quick-use slots and the skill-points badge, below the prompt.
  buffs->set_offset(engine::SIDE_TOP, -156);
  buffs->set_offset(engine::SIDE_BOTTOM, -124);
  _buff_bar = buffs;
  // The ability bar places and scales itself at the bottom centre.
  _ability_bar = bottom->add_child<AbilityBar>();

  Control* center = area("Center");
  auto* inventory = center->add_child<engine::PanelContainer>("InventoryPanel");
  inventory->set_visible(false);

  Control* top_center = area("TopCenter");
  auto* box = top_center->add_child<engine::VBoxContainer>("NotificationContainer");
  box->set_mouse_filter(engine::MouseFilter::Ignore);
  // Both side anchors stand at half the width, so the box stays centred with a width of twice
  // HALF_WIDTH on any screen. These offsets hold until the first fit replaces them.
  box->set_anchor(engine::SIDE_LEFT, 0.5f);
  box->set_anchor(engine::SIDE_RIGHT, 0.5f);
  box->set_offset(engine::SIDE_LEFT, -NotificationModel::HALF_WIDTH);
  box->set_offset(engine::SIDE_RIGHT, NotificationModel::HALF_WIDTH);
  box->set_offset(engine::SIDE_TOP, NotificationModel::TOP_DESKTOP);
  box->set_offset(engine::SIDE_BOTTOM, NotificationModel::TOP_DESKTOP + NotificationModel::AREA_H);
  box->add_theme_constant_override("separation", 4);
  _container = box;
}

// Installs the services and sets the layer number on each entry, but connects to the hub once.
void HUD::_enter_tree() {
  engine::CanvasLayer::_enter_tree();
  // The world's one HUD layer: the parts placed beside it reach it typed.
  engine::services::install<HUD>(this);
  engine::services::install<DesktopHudView>(this);
  engine::services::install<TargetExtrasHost>(this);
  engine::services::install<TopBarNeighbours>(this);
  set_layer(UiLayers::HUD);
  if (_connected) return;
  if (auto* hub = engine::services::get<HUDManager>()) {
    // Set only when the hub is found, so an entry without one leaves the connection to a later
    // entry.
    _connected = true;
    hub->gold_changed.connect(this, [this](const int64_t& g) {
      if (auto* l = _gold.get()) l->set_text(HudFormat::coins(g));
    });
    hub->notification_sent.connect(
        this, [this](const std::string& text, const engine::Color& c) { _on_notification(text, c); });
    // The signal reports changes only, so the amount the hub already holds is read once here.
    if (auto* l = _gold.get()) l->set_text(HudFormat::coins(hub->gold));
  }
}

void HUD::_ready() { set_process(true); }

// The model runs first because it may drop pills through on_removed; the loop then sees only those
// that are left.
void HUD::_process(double delta) {
  _notes.process(delta);
  for (const auto& p : _notes.pills()) {
    auto it = _pills.find(p.id);
    // A pill can be in the model without a control, since _add_pill makes none when the box is
    // gone.
    if (it == _pills.end() || !it->second) continue;
    engine::Color m = it->second->get_modulate();
    const float a = NotificationModel::alpha(p.age);
    // The colour is written back only when the alpha has changed, which spares the control a
    // needless update in each frame. The other channels are kept as they were read.
    if (m.a != a) {
      m.a = a;
      it->second->set_modulate(m);
    }
  }
}

// Sets slots from 0 up to the shorter of the list and MAX_ABILITIES: 30 entries fill slots 0 to
// 23. A list of 10 touches slots 0 to 9 and leaves the rest as they were, so a caller that wants
// the others cleared must pass empty entries for them.
void HUD::setup_abilities(const std::vector<std::optional<AbilityData>>& abilities) {
  AbilityBar* bar = _ability_bar.get();
  if (!bar) return;
  const size_t n = std::min(abilities.size(), size_t(MAX_ABILITIES));
  for (size_t i = 0; i < n; ++i) bar->set_ability(int(i), abilities[i]);
}

void HUD::add_buff(const BuffData& data) {
  if (BuffBar* bar = _buff_bar.get()) bar->add_buff(data);
}

engine::VBoxContainer* HUD::notification_container() const { return _container.get(); }

std::vector<engine::PanelContainer*> HUD::pills() const {
  std::vector<engine::PanelContainer*> out;
  // A removed pill is still a child until its queued deletion runs, so it is left out here.
  if (auto* box = _container.get())
    for (auto* c : box->get_children())
      if (auto* p = dynamic_cast<engine::PanelContainer*>(c); p && !p->is_queued_for_deletion()) out.push_back(p);
  return out;
}

// Moves the notification box out of its HUD area into a canvas layer of its own, so that pills are
// drawn at NotificationModel::LAYER and not at the HUD's layer. It is called for each
// notification, but only the first move does anything.
void HUD::_lift_container() {
  auto* box = _container.get();
  if (!box) return;
  engine::Node* parent = box->get_parent();
  // A box that stands directly in a canvas layer or in the host has already been moved and stays
  // there.
  if ((parent && parent->is_kind(engine::NODE_KIND_CANVAS_LAYER)) || (parent && parent->get_name() == NOTIF_HOST)) return;
  auto* layer = _notif_layer.get();
  if (!layer) {
    layer = add_child<engine::CanvasLayer>(NOTIF_LAYER);
    layer->set_layer(NotificationModel::LAYER);
    _notif_layer = layer;
  }
  auto* host = _notif_host.get();
  // The layer and the host are made on first need and found again by reference. The host carries
  // the theme and lets the mouse through, as the areas made in _build do.
  if (!host) {
    host = layer->add_child<Control>(NOTIF_HOST);
    host->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    host->set_mouse_filter(engine::MouseFilter::Ignore);
    host->set_theme(HudTheme::get());
    _notif_host = host;
  }
  // Anchors and offsets travel with the box; the host spans the screen as
  // the old parent did, so the box stands where it stood.
  host->add_child(parent->remove_child(box));
}

// Gathers what the model needs to fit the area. The tree is dereferenced for the windows, so this
// must run inside the tree, which _fit_notifications checks first.
NotificationScene HUD::_scene() const {
  NotificationScene s;
  engine::SceneTree* tree = get_tree();
  if (engine::Gui* g = engine::Gui::find(tree)) s.viewport = g->viewport_rect().size;
  else s.viewport = {1280, 720};
  s.touch_compact = UIScaleManager::is_touch_compact();
  s.new_mobile_hud = UIRouterLink::new_mobile_hud();
  auto* clean = engine::services::get<TopBandSource>();
  // Without a top-band source the scene keeps its defaults for the windows, the dock and the bar's
  // row; only the viewport and the two phone flags are filled in.
  if (!clean) return s;
  s.has_top_band = true;
  s.top_used = clean->top_used();
  // Hidden windows take up no room, so only visible ones are passed on for the pills to keep clear
  // of.
  for (Control* c : UiLayers::windows(*tree))
    if (c->is_visible_in_tree()) s.windows.push_back(c->get_global_rect());
  if (auto* docks = engine::services::get<HudDocks>())
    if (Control* dock = docks->dock(HudDocksModel::RIGHT)) {
      s.right_dock = dock->get_global_rect();
      s.right_dock_visible = dock->is_visible_in_tree();
    }
  if (auto* bar = engine::services::get<MenuBar>())
    if (Control* row = bar->_row()) s.top_bar_row_visible = row->is_visible_in_tree();
  return s;
}

// Outside the tree the last area is kept. Inside it _area is renewed even when the box is gone,
// since the refit callback answers from it.
void HUD::_fit_notifications() {
  if (!is_inside_tree()) return;
  _area = NotificationModel::fit(_scene());
  auto* box = _container.get();
  if (!box) return;
  // The side offsets count from the anchors at half the width that _build set, so they suit only a
  // parent that spans the screen, as the old area and the host both do.
  box->set_offset(engine::SIDE_LEFT, _area.left);
  box->set_offset(engine::SIDE_RIGHT, _area.right);
  box->set_offset(engine::SIDE_TOP, _area.top);
  box->set_offset(engine::SIDE_BOTTOM, _area.bottom);
  box->set_alignment(engine::BoxAlignment::Begin);
  box->set_visible(_area.visible);
}

void HUD::_on_notification(const std::string& text, engine::Color color) {
  // Moved first, so that the pills and the fit that notify brings about already apply to the box
  // in its final place.
  _lift_container();
  _notes.notify(text, color);
}

// Makes the control for one model pill. Its style is created anew and set as an override, so
// changing one pill's look does not reach the others.
void HUD::_add_pill(const NotificationModel::Pill& p) {
  auto* box = _container.get();
  if (!box) return;
  auto* pill = box->add_child<engine::PanelContainer>("Pill");
  pill->set_mouse_filter(engine::MouseFilter::Ignore);
  auto style = std::make_shared<engine::StyleBoxFlat>();
  style->set_bg_color(engine::Color(0.05f, 0.03f, 0.02f, 0.88f));
  style->set_border_color(Palette::GOLD);
  style->set_border_width_all(1);
  style->set_corner_radius_all(6);
  style->set_content_margin(engine::SIDE_LEFT, 10);
  style->set_content_margin(engine::SIDE_RIGHT, 10);
  style->set_content_margin(engine::SIDE_TOP, 3);
  style->set_content_margin(engine::SIDE_BOTTOM, 3);
  pill->add_theme_stylebox_override("panel", style);
  auto* label = pill->add_child<engine::Label>("Text", p.text);
  label->add_theme_color_override("font_color", p.color);
  label->add_theme_color_override("font_outline_color", Palette::BG_DEEPEST);
  label->add_theme_constant_override("outline_size", 3);
  // Long text breaks between words and makes the pill taller, because the box limits its width.
  label->set_autowrap_mode(engine::text::Autowrap::Word);
  label->set_horizontal_alignment(engine::HAlignment::Center);
  // The model's id is the only link between a pill and its control: _process finds the control by
  // it to fade it, and on_removed to free it.
  _pills[p.id] = engine::Ref<engine::PanelContainer>(pill);
}

void register_hud_scenes(engine::SceneRegistry& registry) {
  registry.add(HUD::SCENE, [] { return std::make_unique<HUD>(); });
  // The phone variant is the same layer; the phone restyling places it.
  registry.add(HUD::MOBILE_SCENE, [] { return std::make_unique<HUD>(); });
}

}  // namespace client
