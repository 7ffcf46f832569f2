/*
 * Links the server's quest messages and the player's input to the quest book, the hints, the
 * conversation box and the marks over NPCs. A message updates the book or opens the box, and a new
 * list is then published to the HUD. A timed scan refreshes the marks and stores whom the player
 * could talk to; the F key uses that stored choice, while clicks work out their own target.
 * Services are looked up at each use and the step is skipped when one is absent. An open
 * conversation takes input before talking does.
 */
#include "client/quest/quest_client.h"

#include <cstdio>
#include <map>

#include "client/faces/hero_face.h"
#include "client/faces/hint_dock_face.h"
#include "client/faces/outdoor_npcs_view.h"
#include "client/faces/world_tint_view.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/input/input_actions.h"
#include "client/net/network_client.h"
#include "client/quest/dialog_box.h"
#include "client/quest/hint_toast.h"
#include "client/quest/quest_marks.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/node_2d.h"
#include "engine/ui/gui.h"

namespace client {
namespace {

constexpr int KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_SPACE = 32, KEY_E = 'e', KEY_F = 'f';
constexpr int KEY_KP_ENTER = 0x40000058;

int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

bool is_shop(const engine::Node& n) {
  // Only a real boolean true makes a shop; a missing entry falls back to false and other types are
  // rejected.
  const engine::Dict v = n.get_meta("shop", false);
  return v.is_boolean() && v.get<bool>();
}

}  // namespace

QuestClient::QuestClient() : engine::Node("QuestClient") {
  set_process_input(true);
  set_process_unhandled_input(true);
  // Loaded before any message can arrive, so hints seen in earlier sessions are already known when
  // the first quest list comes.
  _hints.load_file();
}

QuestClient::~QuestClient() = default;

void QuestClient::_enter_tree() {
  // Entering the tree again must not connect twice, or each message would be handled twice. When
  // the network service is absent the flag stays false, so the next entry tries again.
  if (_connected) return;
  auto* net = engine::services::get<NetworkClient>();
  if (!net) return;
  _connected = true;
  net->quest_message_received.connect(this, &QuestClient::on_quest_message);
  net->quest_tracked.connect(this, &QuestClient::on_quest_tracked);
  net->character_selected.connect(this, &QuestClient::on_character_selected);
}

engine::Dict QuestClient::tracked() const {
  engine::Dict out = engine::Dict::array();
  for (const auto& id : _book.tracked()) out.push_back(id);
  return out;
}

void QuestClient::on_character_selected(const bool& ok, const engine::Dict& data) {
  if (!ok) return;
  // The record is the chosen character itself.
  std::string name = engine::get_str(data, "name");
  // The name is the first half of each hint's key, so hints are counted per character. A record
  // without a name keeps the previous one.
  if (!name.empty()) _character = name;
}

void QuestClient::on_quest_message(const std::string& type, const engine::Dict& data) {
  if (type == "quest_list") {
    const bool changed = _book.apply_list(data);
    _publish();
    // Sent after the HUD has been given the new list, and only when the tracked ids differ.
    if (changed) tracked_changed.emit(tracked());
  } else if (type == "quest_accepted") {
    _queue_hint(data);
  } else if (type == "quest_complete") {
    // Finishing a quest hides the toast whichever quest it belongs to.
    _hide_toast();
    QuestRewardNotice n = reward_notice(data, UIScaleManager::is_touch_compact());
    if (auto* hub = engine::services::get<HUDManager>()) {
      if (n.log_line) hub->log_line.emit("system", *n.log_line, Palette::GOLD_BRIGHT);
      hub->notify(n.notice, Palette::GOLD_BRIGHT, true);
    }
  } else if (type == "npc_dialog") {
    _open_dialog(data);
  } else if (type == "quest_error") {
    // Other reasons produce no notice.
    if (engine::get_str(data, "reason") == "too_far")
      if (auto* hub = engine::services::get<HUDManager>()) hub->notify("Chegue mais perto para falar", Palette::TEXT_DIM);
  }
}

void QuestClient::on_quest_tracked(const engine::Dict& data) {
  QuestTrackReply r = _book.apply_tracked(data);
  // Sent for refusals too, and before the failure itself, so listeners hold the book's list again
  // by the time they learn the reason.
  tracked_changed.emit(tracked());
  if (r.failed) track_failed.emit(r.reason, r.quest_id);
}

void QuestClient::_publish() {
  QuestPublish p = _book.publish();
  // A toast outlives a list only while its quest is still untouched.
  if (HintToast* toast = hint_toast(); toast && toast->is_visible() &&
                                       !hint_toast_survives(toast->quest_id(), _book.quests()))
    _hide_toast();
  auto* hub = engine::services::get<HUDManager>();
  // Without quests the texts are emptied, or the HUD would go on showing the last quest.
  if (p.current < 0) {
    if (hub) hub->set_quest("", "", "");
  } else {
    const engine::Dict& cur = _book.quests()[static_cast<size_t>(p.current)];
    // Runs for each list, not just for newly accepted quests, so a quest already under way at
    // login gets its hint as well. The hint book refuses repeats.
    if (quest_status(cur) == QuestListEntry::STATUS_IN_PROGRESS) _queue_hint(cur);
    if (hub) hub->set_quest(p.title, p.objective, p.progress);
  }
  // The rows are moved out here, so nothing after this line may read p.entries.
  if (hub) hub->set_quest_list(std::move(p.entries));
}

std::string QuestClient::key_of(const std::string& action, const std::string& fallback) {
  engine::InputMap& map = engine::input_map();
  if (!map.has_action(action)) return fallback;
  // The first keyboard binding wins and other kinds are passed over. An action without a key gives
  // the fallback, as an unknown action does.
  for (const engine::InputBinding& b : map.action_get_events(action))
    if (b.kind == engine::InputBinding::Kind::Key) return engine::binding_name(b);
  return fallback;
}

std::string QuestClient::hint_text(const engine::Dict& quest) const {
  // The actions must be registered before key_of looks them up, otherwise the hint would name the
  // fallback keys and not the bound ones.
  InputActions::register_game_table();
  InputActions::register_defaults();
  return fill_hint(hint_source(quest, _touch()), key_of(InputActions::ATTACK, "J"),
                   key_of(InputActions::INTERACT, "F"), key_of(InputActions::SKILL_ACTIONS[0], "1"));
}

void QuestClient::_queue_hint(const engine::Dict& quest) {
  const std::string id = engine::get_id_str(quest, "id");
  if (id.empty()) return;
  // The text is built with the bindings and touch mode of this moment; a hint that waits for its
  // dock keeps that text.
  if (_hints.queue(_character, id, hint_text(quest))) _try_hint();
}

void QuestClient::_try_hint() {
  // A hint stays pending until there is a tree and a dock to show it in; _process tries again
  // before each scan.
  if (!_hints.pending() || !get_tree()) return;
  const HintDockFace* docks = engine::services::get<HintDockFace>();
  engine::Control* dock = docks ? docks->hint_dock() : nullptr;
  if (!dock) return;
  HintToast* toast = hint_toast();
  // When the dock has changed, the old toast is released and a new one is made in the present
  // dock, so place_in below only has to set its order.
  if (!toast || toast->get_parent() != dock) {
    if (toast) toast->queue_free();
    toast = dock->add_child<HintToast>();
    _toast = engine::Ref<HintToast>(toast);
  }
  toast->place_in(*dock, docks->hint_follows());
  std::optional<PendingHint> h = _hints.take();
  // Saved right after take() has marked it, so the hint is not repeated if the session ends
  // abruptly. The optional holds a value because pending() was checked at the top.
  _hints.save_file();
  toast->show_hint(h->text, h->quest_id);
  if (auto* hub = engine::services::get<HUDManager>()) hub->log_line.emit("system", h->text, Palette::GOLD_BRIGHT);
  std::printf("HINT_TOAST '%s'\n", h->text.c_str());
  std::fflush(stdout);
}

void QuestClient::_hide_toast() {
  if (HintToast* toast = hint_toast()) toast->hide_hint();
}

std::string QuestClient::toast_text() const {
  HintToast* toast = hint_toast();
  return toast ? toast->shown_text() : std::string();
}

DialogBox* QuestClient::dialog_box() const { return _dialog.get(); }
HintToast* QuestClient::hint_toast() const { return _toast.get(); }

bool QuestClient::dialog_open() const {
  DialogBox* box = dialog_box();
  return box && box->is_open();
}

void QuestClient::_open_dialog(const engine::Dict& data) {
  std::vector<std::string> lines = DialogModel::lines_of(data);
  // An empty message returns before a box is made and leaves a conversation already open as it is.
  // With the new mobile HUD the message opens nothing here.
  if (lines.empty() || UIRouterLink::new_mobile_hud()) return;
  DialogBox* box = dialog_box();
  if (!box) {
    box = add_child<DialogBox>();
    _dialog = engine::Ref<DialogBox>(box);
    // The box is made once and reused, so connecting inside this branch gives one scan per signal.
    // That scan removes or restores the talk prompt at once, without waiting for the next timed
    // one.
    box->open_changed.connect(this, [this](const bool&) { scan(); });
  }
  box->open(DialogModel::name_of(data), std::move(lines));
}

void QuestClient::_talk(const std::string& npc_id) {
  if (auto* net = engine::services::get<NetworkClient>()) net->send_npc_talk(npc_id);
}

bool QuestClient::_typing() const {
  // Without a tree or a Gui the player counts as not typing.
  engine::Gui* gui = get_tree() ? engine::Gui::find(get_tree()) : nullptr;
  return gui && gui->is_typing();
}

bool QuestClient::_touch() const { return get_tree() && UiKit::touch_active(*get_tree()); }

engine::Node2D* QuestClient::_player() const {
  return local_hero();
}

std::vector<TalkNpc> QuestClient::_npcs() const {
  std::vector<TalkNpc> out;
  if (!get_tree()) return out;
  for (engine::Node2D* n : OutdoorNpcsView::npcs(*get_tree())) {
    const engine::Dict id = n->get_meta("npc_id", "");
    // A node without a text id is left out, since a talk request needs an id to send.
    if (!id.is_string()) continue;
    out.push_back({id.get<std::string>(), n->get_global_position(), is_shop(*n)});
  }
  return out;
}

engine::Color QuestClient::_boost() {
  const WorldTintView* view = get_tree() ? engine::services::get<WorldTintView>() : nullptr;
  return night_boost(view ? view->world_tint() : std::nullopt);
}

// Works in order: drop the labels of vanished NPCs, update the marks, choose whom to talk to, then
// move the prompt. It runs on the timer and whenever the box opens or closes.
void QuestClient::scan() {
  if (!get_tree()) return;
  const engine::Color boost = _boost();
  // The outdoor NPCs the marks and the talk prompt follow.
  const std::vector<engine::Node2D*> nodes = OutdoorNpcsView::npcs(*get_tree());
  // The labels of NPCs gone from the list go with them.
  std::map<uint64_t, NpcMarks> held;
  for (engine::Node2D* n : nodes)
    if (auto it = _marks.find(n->instance_id()); it != _marks.end()) held.insert(*it);
  // Entries are keyed by node instance, so two nodes with the same npc_id keep separate labels.
  // The old entries are destroyed with held when the scan ends.
  _marks.swap(held);
  for (engine::Node2D* n : nodes) {
    const engine::Dict id = n->get_meta("npc_id", "");
    if (id.is_string())
      update_quest_mark(*n, _marks[n->instance_id()], _book.mark_code(id.get<std::string>()), _run_t, boost);
  }
  engine::Node2D* player = _player();
  // Kept for the input handlers. Without a player it is emptied, so F finds nobody to talk to.
  _choice = player ? choose_talk(_npcs(), player->get_global_position(), _book) : TalkChoice{};
  // An open conversation hides the prompt but leaves _choice as it is.
  const std::string over = dialog_open() ? std::string() : _choice.chosen();
  const std::string text = talk_prompt_text(_touch());
  for (engine::Node2D* n : nodes) {
    const engine::Dict id = n->get_meta("npc_id", "");
    if (!id.is_string()) continue;
    const bool here = !over.empty() && id.get<std::string>() == over;
    NpcMarks& held_here = _marks[n->instance_id()];
    // Besides the chosen NPC, one that still holds a prompt is updated with an empty text, which
    // is how the prompt leaves the previous choice.
    if (here || held_here.prompt) update_talk_prompt(*n, held_here, here ? text : std::string(), boost);
  }
  _prompted = over;
}

void QuestClient::_process(double delta) {
  _run_t += delta;
  _scan_acc += delta;
  if (_scan_acc < SCAN_EVERY) return;
  // Reset to zero and not reduced by SCAN_EVERY, so a long frame leads to one scan and not a burst
  // of them.
  _scan_acc = 0;
  _try_hint();
  scan();
}

void QuestClient::_input(engine::InputEvent& e) {
  if (dialog_open()) {
    // Key repeats are excluded, so holding a key down does not run through the lines.
    const bool key = e.type == engine::InputType::Key && e.pressed && !e.echo &&
                     (e.keycode == KEY_F || e.keycode == KEY_E || e.keycode == KEY_ENTER ||
                      e.keycode == KEY_KP_ENTER || e.keycode == KEY_SPACE || e.keycode == KEY_ESCAPE);
    const bool touch = e.type == engine::InputType::Touch && e.pressed;
    if (key || touch) {
      dialog_box()->advance(now_ms(), key && e.keycode == KEY_ESCAPE);
      // Accepted even when the debounce ignored it, so the press that closes the box does not go
      // on to start another talk.
      e.accept();
    }
    return;
  }
  // A marked NPC in reach claims F here, ahead of the unhandled stage. When there is none the
  // event passes on, and _unhandled_input may still use it for chosen().
  if (e.is_key_press(KEY_F) && !_typing() && !_choice.nearest_marked.empty() && _player()) {
    _talk(_choice.nearest_marked);
    e.accept();
  }
}

void QuestClient::_unhandled_input(engine::InputEvent& e) {
  if (dialog_open()) return;
  if (e.is_key_press(KEY_F)) {
    if (_typing() || _choice.chosen().empty() || !_player()) return;
    _talk(_choice.chosen());
    e.accept();
    return;
  }
  const bool touch = e.type == engine::InputType::Touch && e.pressed;
  // Mouse events made from a touch are skipped, or one tap would be handled twice.
  const bool mouse = e.is_mouse_press(engine::MOUSE_LEFT) && !e.from_touch;
  if (!touch && !mouse) return;
  engine::Node2D* player = _player();
  if (!player) return;
  // Turns the screen position into world space, where the NPC positions are. With a canvas scaled
  // by 2 and shifted by (100, 50), a click at (300, 250) lands on (100, 100).
  const engine::Vector2 world = player->get_last_canvas_transform().affine_inverse().xform(engine::Vector2{e.x, e.y});
  TalkClick hit = click_talk(_npcs(), player->get_global_position(), world, touch, _book);
  // A click that hits no NPC stays unaccepted for other handlers; one on an NPC out of reach is
  // consumed after the notice.
  if (hit.kind == TalkClick::Kind::None) return;
  if (hit.kind == TalkClick::Kind::Talk)
    _talk(hit.npc_id);
  else if (auto* hub = engine::services::get<HUDManager>())
    hub->notify("Chegue mais perto para falar", Palette::TEXT_DIM);
  e.accept();
}

}  // namespace client
