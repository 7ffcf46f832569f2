/*
 * Maps input events onto named actions and remembers which sources hold each action down. feed()
 * derives a source key from the event, tests it against every action's bindings and hands a
 * strength to _set_source(), which edits the held list and stamps the frame of a press or release.
 * The queries read only that list and those stamps. begin_frame() has to run before a frame's
 * events are fed, or the "just" queries would compare against the wrong frame. The rest edits
 * bindings, installs the UI defaults and names bindings for display.
 */
#include "engine/input/input_map.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Lets action_get_events() return a reference even for an unknown action.
const std::vector<InputBinding> kNoEvents;

// Identifies the physical input, so a release finds the hold its press made. Joystick keys include
// the device: button 3 on two controllers gives "j:0:3" and "j:1:3", two separate holds. Other
// event types give an empty key, which feed() ignores.
std::string source_key(const InputEvent& e) {
  switch (e.type) {
    case InputType::Key: return "k:" + std::to_string(e.keycode);
    case InputType::MouseButton: return "m:" + std::to_string(e.button);
    case InputType::JoyButton: return "j:" + std::to_string(e.device) + ":" + std::to_string(e.joy_button);
    case InputType::JoyAxis: return "a:" + std::to_string(e.device) + ":" + std::to_string(e.axis);
    default: return {};
  }
}
}  // namespace

bool InputBinding::matches(const InputEvent& e) const {
  switch (kind) {
    case Kind::Key:
      if (e.type != InputType::Key) return false;
      if ((physical ? e.physical : e.keycode) != code) return false;
      // Modifiers must be equal, not just included: a binding without modifiers does not match
      // while Ctrl is down.
      return e.mods == mods;
    case Kind::MouseButton: return e.type == InputType::MouseButton && e.button == code;
    case Kind::JoyButton: return e.type == InputType::JoyButton && e.joy_button == code;
    case Kind::JoyAxis: return e.type == InputType::JoyAxis && e.axis == code;
  }
  return false;
}

float InputMap::_strength_of(const InputBinding& b, const InputEvent& e) {
  if (b.kind == InputBinding::Kind::JoyAxis) {
    // The sign picks the half of the axis: -0.6 gives 0.6 for a binding with sign -1, and 0 for
    // one with sign +1.
    float v = e.axis_value * static_cast<float>(b.axis_sign);
    return std::clamp(v, 0.0f, 1.0f);
  }
  return e.pressed ? 1.0f : 0.0f;
}

// The pointer aims into _actions, so adding or erasing an action may invalidate it.
InputMap::Action* InputMap::_find(std::string_view name) {
  auto it = _index.find(std::string(name));
  return it == _index.end() ? nullptr : &_actions[it->second];
}
const InputMap::Action* InputMap::_find(std::string_view name) const {
  auto it = _index.find(std::string(name));
  return it == _index.end() ? nullptr : &_actions[it->second];
}

void InputMap::add_action(std::string_view name, float deadzone) {
  // Adding an existing action only changes its deadzone; its bindings and holds stay.
  if (Action* a = _find(name)) {
    a->deadzone = deadzone;
    return;
  }
  // The size before push_back is the index the new action will get.
  _index.emplace(std::string(name), _actions.size());
  Action a;
  a.name = std::string(name);
  a.deadzone = deadzone;
  _actions.push_back(std::move(a));
}

bool InputMap::has_action(std::string_view name) const { return _find(name) != nullptr; }

void InputMap::erase_action(std::string_view name) {
  auto it = _index.find(std::string(name));
  if (it == _index.end()) return;
  _actions.erase(_actions.begin() + static_cast<long>(it->second));
  // Erasing shifts every later action down by one, so the stored positions are rebuilt.
  _index.clear();
  for (size_t i = 0; i < _actions.size(); ++i) _index.emplace(_actions[i].name, i);
}

std::vector<std::string> InputMap::actions() const {
  std::vector<std::string> out;
  out.reserve(_actions.size());
  for (const auto& a : _actions) out.push_back(a.name);
  return out;
}

void InputMap::action_add_event(std::string_view name, const InputBinding& b) {
  Action* a = _find(name);
  if (!a) return;
  if (std::find(a->events.begin(), a->events.end(), b) == a->events.end()) a->events.push_back(b);
}

void InputMap::action_erase_event(std::string_view name, const InputBinding& b) {
  if (Action* a = _find(name)) std::erase(a->events, b);
}

void InputMap::action_erase_events(std::string_view name) {
  if (Action* a = _find(name)) {
    a->events.clear();
    // Without bindings no device event could end these holds any more. No release frame is
    // stamped.
    a->held.clear();
  }
}

const std::vector<InputBinding>& InputMap::action_get_events(std::string_view name) const {
  const Action* a = _find(name);
  return a ? a->events : kNoEvents;
}

float InputMap::action_get_deadzone(std::string_view name) const {
  const Action* a = _find(name);
  return a ? a->deadzone : DEFAULT_DEADZONE;
}

// Matches the event itself and ignores the held state, so the release of a bound key or button
// counts as well.
bool InputMap::event_is_action(const InputEvent& e, std::string_view name) const {
  const Action* a = _find(name);
  if (!a) return false;
  for (const auto& b : a->events)
    if (b.matches(e)) {
      if (b.kind != InputBinding::Kind::JoyAxis) return true;
      // An axis counts on its own half, or when it returns to rest.
      float v = e.axis_value * static_cast<float>(b.axis_sign);
      // With sign -1 and deadzone 0.2, an axis value of -0.8 counts, 0.8 does not, and 0.1 counts
      // as rest.
      return v > a->deadzone || std::fabs(e.axis_value) <= a->deadzone;
    }
  return false;
}

std::vector<std::string> InputMap::actions_for_event(const InputEvent& e) const {
  std::vector<std::string> out;
  for (const auto& a : _actions)
    if (event_is_action(e, a.name)) out.push_back(a.name);
  return out;
}

// A strength above the deadzone adds or updates the source's hold; one equal to it or below
// removes the hold.
void InputMap::_set_source(Action& a, const std::string& source, float strength) {
  bool before = !a.held.empty();
  auto it = std::find_if(a.held.begin(), a.held.end(), [&](const auto& p) { return p.first == source; });
  if (strength > a.deadzone) {
    if (it == a.held.end())
      a.held.emplace_back(source, strength);
    else
      it->second = strength;
  } else if (it != a.held.end()) {
    a.held.erase(it);
  }
  // Only the change between no holds and some holds is stamped. With two bound keys down, letting
  // one go is not a release, and pressing the second was not a new press.
  bool after = !a.held.empty();
  if (!before && after) a.pressed_frame = _frame;
  if (before && !after) a.released_frame = _frame;
}

void InputMap::feed(const InputEvent& e) {
  // Key repeats bring nothing new: the first press already holds the action.
  if (e.type == InputType::Key && e.echo) return;
  std::string source = source_key(e);
  if (source.empty()) return;
  // No early exit: one event may drive several actions.
  for (auto& a : _actions)
    for (const auto& b : a.events) {
      bool same_input = false;
      switch (b.kind) {
        case InputBinding::Kind::Key:
          // A release ends the press whatever the modifiers are by then.
          same_input = e.type == InputType::Key && (b.physical ? e.physical : e.keycode) == b.code &&
                       (e.pressed ? e.mods == b.mods : true);
          break;
        default: same_input = b.matches(e); break;
      }
      if (!same_input) continue;
      // Each half of an axis is its own source, such as "a:0:1-" and "a:0:1+". Under one shared
      // key, the half at strength 0 would erase the hold of the other when an action binds both.
      std::string src = b.kind == InputBinding::Kind::JoyAxis ? source + (b.axis_sign < 0 ? "-" : "+") : source;
      _set_source(a, src, _strength_of(b, e));
    }
}

void InputMap::begin_frame() { ++_frame; }

bool InputMap::is_action_pressed(std::string_view name) const {
  const Action* a = _find(name);
  return a && !a->held.empty();
}
bool InputMap::is_action_just_pressed(std::string_view name) const {
  const Action* a = _find(name);
  // The action must still be held: a press that ends within its own frame reads as just released
  // instead.
  return a && !a->held.empty() && a->pressed_frame == _frame;
}
bool InputMap::is_action_just_released(std::string_view name) const {
  const Action* a = _find(name);
  return a && a->held.empty() && a->released_frame == _frame;
}
float InputMap::get_action_strength(std::string_view name) const {
  const Action* a = _find(name);
  if (!a) return 0;
  float s = 0;
  // The strongest source wins; strengths are not added up.
  for (const auto& [src, v] : a->held) s = std::max(s, v);
  return s;
}

void InputMap::get_vector(std::string_view neg_x, std::string_view pos_x, std::string_view neg_y,
                          std::string_view pos_y, float& out_x, float& out_y) const {
  out_x = get_action_strength(pos_x) - get_action_strength(neg_x);
  out_y = get_action_strength(pos_y) - get_action_strength(neg_y);
  float len = std::sqrt(out_x * out_x + out_y * out_y);
  // Keeps diagonals no longer than straight moves: (1, 1) has length about 1.41 and becomes about
  // (0.71, 0.71). Shorter vectors keep their length, so a half-tilted stick stays partial.
  if (len > 1.0f) {
    out_x /= len;
    out_y /= len;
  }
}

void InputMap::action_press(std::string_view name, float strength, std::string_view source) {
  // The "p:" prefix keeps these sources apart from device ones. The release must name the same
  // source, and a strength within the deadzone does not press.
  if (Action* a = _find(name)) _set_source(*a, "p:" + std::string(source), std::clamp(strength, 0.0f, 1.0f));
}
void InputMap::action_release(std::string_view name, std::string_view source) {
  if (Action* a = _find(name)) _set_source(*a, "p:" + std::string(source), 0.0f);
}

void InputMap::release_all() {
  for (auto& a : _actions) {
    // Only actions that were held get a release stamp, so idle ones do not report one.
    if (!a.held.empty()) a.released_frame = _frame;
    a.held.clear();
  }
}

void InputMap::add_ui_defaults() {
  struct Def {
    const char* name;
    std::vector<InputBinding> events;
  };
  const Def defs[] = {
      {"ui_accept", {InputBinding::key(SDLK_RETURN), InputBinding::key(SDLK_KP_ENTER), InputBinding::key(SDLK_SPACE)}},
      {"ui_cancel", {InputBinding::key(SDLK_ESCAPE)}},
      {"ui_up", {InputBinding::key(SDLK_UP)}},
      {"ui_down", {InputBinding::key(SDLK_DOWN)}},
      {"ui_left", {InputBinding::key(SDLK_LEFT)}},
      {"ui_right", {InputBinding::key(SDLK_RIGHT)}},
      {"ui_focus_next", {InputBinding::key(SDLK_TAB)}},
      {"ui_focus_prev", {InputBinding::key(SDLK_TAB, KeyMods{true, false, false, false})}},
  };
  for (const auto& d : defs) {
    // An action that already exists is skipped whole, so bindings set up earlier are neither
    // replaced nor extended.
    if (has_action(d.name)) continue;
    add_action(d.name);
    for (const auto& b : d.events) action_add_event(d.name, b);
  }
}

InputMap& input_map() {
  static InputMap map;
  return map;
}

std::string key_name(int keycode) {
  const char* n = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
  // SDL returns an empty name for a key it does not know; the number is shown then.
  return n && *n ? std::string(n) : "Tecla " + std::to_string(keycode);
}

std::string binding_name(const InputBinding& b) {
  switch (b.kind) {
    case InputBinding::Kind::Key: {
      std::string prefix;
      if (b.mods.ctrl) prefix += "Ctrl+";
      if (b.mods.alt) prefix += "Alt+";
      if (b.mods.shift) prefix += "Shift+";
      if (b.mods.meta) prefix += "Meta+";
      // A physical binding stores a scancode, a place on the keyboard, so it is named by the key
      // the current layout puts there.
      int code = b.physical ? static_cast<int>(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(b.code))) : b.code;
      // With no keyboard layout known yet (no video), the place's own name.
      if (b.physical && code == SDLK_UNKNOWN) {
        const char* n = SDL_GetScancodeName(static_cast<SDL_Scancode>(b.code));
        if (n && *n) return prefix + n;
      }
      return prefix + key_name(code);
    }
    case InputBinding::Kind::MouseButton:
      switch (b.code) {
        case MOUSE_LEFT: return "Botão esquerdo";
        case MOUSE_RIGHT: return "Botão direito";
        case MOUSE_MIDDLE: return "Botão do meio";
        case MOUSE_WHEEL_UP: return "Roda para cima";
        case MOUSE_WHEEL_DOWN: return "Roda para baixo";
        default: return "Mouse " + std::to_string(b.code);
      }
    case InputBinding::Kind::JoyButton: return "Controle " + std::to_string(b.code);
    case InputBinding::Kind::JoyAxis:
      return "Eixo " + std::to_string(b.code) + (b.axis_sign < 0 ? " -" : " +");
  }
  return {};
}

}  // namespace engine
