/*
 * Lets someone place ground auras under a standing hero by hand and saves the result as JSON. The
 * sprite table becomes a list of auras sorted by name; AnchorEdit holds working values for the one
 * shown and keeps edits to the others by name. AnchorEditor turns mouse and key events into calls
 * on AnchorEdit, then copies the values onto a single sprite. Offsets are in the sprite's own
 * unscaled pixels, so a drag divides by the scale that drawing multiplies back in. Working values
 * reach the edited map only on a switch or a save, so both store them first.
 */
#include "client/dev/vfx/anchor_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "client/debug/dev_json.h"
#include "client/debug/dev_paths.h"
#include "client/dev/vfx/shot_script.h"
#include "client/lpc/lpc_builder.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/vfx/vfx_db.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"

namespace client::dev {
namespace anchor {
namespace {
// A size field: its default when absent, not a number, or 0 or less.
double positive(const engine::Dict& e, std::string_view key, double def) {
  const double v = engine::get_float(e, key, def);
  // The finite test also turns away infinity, which would pass v > 0 and then have no valid int
  // value in the casts below.
  return std::isfinite(v) && v > 0 ? v : def;
}
}  // namespace

std::vector<Aura> aura_list(const engine::Dict& sprites) {
  std::vector<Aura> out;
  if (!sprites.is_object()) return out;
  for (auto it = sprites.begin(); it != sprites.end(); ++it) {
    const engine::Dict& e = it.value();
    if (!e.is_object() || engine::get_str(e, "anchor") != "base") continue;
    Aura a;
    a.name = it.key();
    a.path = engine::get_str(e, "path");
    a.cols = int(positive(e, "cols", 1));
    a.frames = int(positive(e, "frames", 1));
    a.squash = positive(e, "squash", 1);
    a.start.dx = engine::get_float(e, "base_x_off", 0);
    // Without base_off the centre is raised by half a frame, which sets the frame's bottom edge on
    // the origin: fh 96 gives -48, and a missing fh gives -32.
    a.start.dy = engine::get_float(e, "base_off", -positive(e, "fh", DEFAULT_FH) / 2);
    a.start.sc = engine::get_float(e, "base_scale", 1);
    a.start.ahead = engine::get_bool(e, "zfront", false);
    out.push_back(std::move(a));
  }
  // Names are the table's keys and so unique, which makes this order, and the numbers shown in the
  // information line, the same on every run.
  std::sort(out.begin(), out.end(), [](const Aura& a, const Aura& b) { return a.name < b.name; });
  return out;
}

// Loads the first aura's start values, so values() already matches current() before the first
// show().
AnchorEdit::AnchorEdit(std::vector<Aura> auras) : _auras(std::move(auras)) {
  if (!_auras.empty()) _v = _auras.front().start;
}

// Solves the drawing in _apply for the offset. The sprite scales its offset too, so its centre
// lands at dx * sc across and dy * sc * squash down. With sc 2 and squash 0.5, a pointer at (40,
// 30) gives dx 20 and dy 30.
void AnchorEdit::drag_to(engine::Vector2 world) {
  const Aura* a = current();
  if (!a) return;
  _v.dx = world.x / _v.sc;
  _v.dy = world.y / (_v.sc * a->squash);
}

// Leaves dx and dy alone, so the drawn distance from the origin grows with the size: at dy -32,
// one notch up from scale 1 moves the centre to -33.92. Up then down gives 0.9964 rather than 1,
// as the two factors are not inverses.
void AnchorEdit::wheel(bool up) {
  if (empty()) return;
  _v.sc = std::clamp(_v.sc * (up ? WHEEL_UP : WHEEL_DOWN), MIN_SCALE, MAX_SCALE);
}

void AnchorEdit::toggle() {
  if (!empty()) _v.ahead = !_v.ahead;
}

// Files the working values under the aura's name. An aura that was only looked at is filed too,
// with its start values, which saves the same numbers as no entry.
void AnchorEdit::_keep() {
  if (const Aura* a = current()) _edited[a->name] = _v;
}

void AnchorEdit::show(int i) {
  if (empty()) return;
  // Must come before _index moves, or these values would be filed under the next aura's name.
  _keep();
  const int n = count();
  // The remainder takes the sign of i, hence the second step: with 5 auras, -1 gives -1, then 4,
  // while 5 gives 0.
  _index = ((i % n) + n) % n;
  const Aura& a = _auras[size_t(_index)];
  auto it = _edited.find(a.name);
  _v = it != _edited.end() ? it->second : a.start;
}

std::string AnchorEdit::info_line() const {
  const Aura* a = current();
  if (!a) return EMPTY;
  char buf[256];
  // Rounding is for display only; the saved values keep their fractions. A long name is cut to fit
  // the buffer, not written past it.
  std::snprintf(buf, sizeof buf, "%s  (%d/%d)\n dx=%d  dy=%d  escala=%.2f   %s", a->name.c_str(), _index + 1, count(),
                int(std::lround(_v.dx)), int(std::lround(_v.dy)), _v.sc, _v.ahead ? "= NA FRENTE =" : "atras");
  return buf;
}

engine::Dict AnchorEdit::saved_object() {
  // The latest drag of the shown aura lives only in _v until this call, which is also why the
  // method is not const.
  _keep();
  engine::Dict out = engine::Dict::object();
  for (const Aura& a : _auras) {
    auto it = _edited.find(a.name);
    const Values& v = it != _edited.end() ? it->second : a.start;
    engine::Dict rec = engine::Dict::object();
    rec["ahead"] = v.ahead;
    rec["dx"] = v.dx;
    rec["dy"] = v.dy;
    rec["sc"] = v.sc;
    out[a.name] = std::move(rec);
  }
  return out;
}

std::string saved_line(const std::string& path, int count) {
  return "SALVO " + path + "  (" + std::to_string(count) + " auras)";
}
std::string failed_line(const std::string& code) { return "falha ao salvar (" + code + ")"; }
std::string printed_line(int count) { return "ANCHOR_EDITOR salvo: " + std::to_string(count) + " auras"; }

// Refuses an empty path before trying to write. `error` may be null, and it is left untouched on
// success.
bool save(const engine::Dict& object, const std::string& disk_path, std::string* error) {
  if (disk_path.empty()) {
    if (error) *error = "sem pasta de dados";
    return false;
  }
  auto r = engine::files::write_atomic(disk_path, debug::dev_json(object, 1));
  if (!r.ok && error) *error = r.error;
  return r.ok;
}
}  // namespace anchor

namespace {
constexpr int SC_A = 4, SC_S = 22, SC_SPACE = 44, SC_RIGHT = 79, SC_LEFT = 80;  // USB HID positions
constexpr int K_RIGHT = 0x4000004F, K_LEFT = 0x40000050;                        // SDL keycodes
enum class Key { None, Next, Prev, Toggle, Save };

// The physical position decides whenever the event carries one, so the keys keep their places on
// other layouts; keycodes serve only events without a position. An unlisted position ends as None
// and does not fall through to the keycode: on a French layout the key printed Q toggles, not the
// one printed A.
Key key_of(const engine::InputEvent& e) {
  if (e.physical) {
    switch (e.physical) {
      case SC_RIGHT: return Key::Next;
      case SC_LEFT: return Key::Prev;
      case SC_A:
      case SC_SPACE: return Key::Toggle;
      case SC_S: return Key::Save;
      default: return Key::None;
    }
  }
  switch (e.keycode) {
    case K_RIGHT: return Key::Next;
    case K_LEFT: return Key::Prev;
    case 'a':
    case ' ': return Key::Toggle;
    case 's': return Key::Save;
    default: return Key::None;
  }
}

engine::Label* add_line(engine::Node* parent, const char* name, engine::Vector2 at, engine::Color c) {
  auto* l = parent->add_child<engine::Label>(name);
  l->set_position(at);
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  l->add_theme_color_override("font_color", c);
  return l;
}
}  // namespace

AnchorEditor::AnchorEditor() : engine::Node2D("AnchorEditor") { set_process_unhandled_input(true); }
AnchorEditor::~AnchorEditor() = default;

void AnchorEditor::_enter_tree() {
  engine::Node2D::_enter_tree();
  if (engine::App* app = engine::App::current())
    if (engine::Renderer* r = app->renderer()) {
      // Remembered on each entry, because _exit_tree puts this colour back each time the scene
      // leaves.
      _clear_before = r->clear_color();
      r->set_clear_color(engine::Color(0.10f, 0.20f, 0.11f));
    }
  // A second entry keeps the children and edits of the first; only the background colour above has
  // to be set again.
  if (_built) return;
  _built = true;
  if (save_path.empty()) save_path = debug::data_root_path(anchor::SAVE_PATH);
  _camera = add_child<engine::Camera2D>("Camera");
  _camera->set_zoom({2, 2});
  _camera->make_current();

  auto race = LPCRegistry::get_race("Human");
  auto cls = LPCRegistry::get_lpc_class("Warrior");
  auto hero = std::make_unique<LPCCharacter>();
  if (race && cls) LPCBuilder::build(*hero, *race, *cls, "male");
  hero->set_position(HERO_TOP_LEFT);
  _hero = add_child(std::move(hero));
  _hero->play("idle", "down");

  // edit() and the input handler dereference this, so both need the scene to have entered the tree
  // once.
  _edit = std::make_unique<anchor::AnchorEdit>(anchor::aura_list(VfxDb::sprites()));
  auto* overlay = add_child<engine::CanvasLayer>("Overlay");
  _info = add_line(overlay, "Info", {16, 12}, engine::Color(0.95f, 0.90f, 0.70f));
  // Below both lines of the information line, which would cover it at 36.
  add_line(overlay, "Hint", {16, 60}, engine::Color(0.70f, 0.65f, 0.50f))->set_text(anchor::HINT);
  // _show dereferences the current aura, so with an empty list it is never called and no sprite
  // exists.
  if (_edit->empty()) {
    _info->set_text(anchor::EMPTY);
    return;
  }
  _show(0);
}

void AnchorEditor::_exit_tree() {
  if (engine::App* app = engine::App::current())
    if (engine::Renderer* r = app->renderer()) r->set_clear_color(_clear_before);
  engine::Node2D::_exit_tree();
}

// Replaces the sprite rather than changing it, so nothing of the previous aura's texture or frame
// grid carries over. Needs a list with at least one aura.
void AnchorEditor::_show(int i) {
  _edit->show(i);
  if (_sprite) _sprite->queue_free();
  const anchor::Aura& a = *_edit->current();
  auto s = std::make_unique<engine::Sprite2D>();
  s->set_name("Aura");
  if (auto tex = engine::texture_cache().get(a.path, engine::TextureFilter::Nearest)) s->set_texture(tex);
  s->set_hframes(a.cols);
  // Rounds up so that a partly filled last row counts: 10 frames in 4 columns give 13 / 4 = 3
  // rows.
  s->set_vframes(std::max(1, (a.frames + a.cols - 1) / a.cols));
  s->set_frame(0);
  s->set_texture_filter(engine::TextureFilter::Nearest);
  // The order is then absolute, and the two z values place the aura against the hero without
  // adding any parent's z.
  s->set_z_as_relative(false);
  _sprite = add_child(std::move(s));
  _apply();
}

// The one way from the working values to the screen; each edit is followed by a call here, or the
// sprite and text would stay behind.
void AnchorEditor::_apply() {
  const anchor::Aura* a = _edit->current();
  if (!a || !_sprite) return;
  const anchor::Values& v = _edit->values();
  _sprite->set_offset({float(v.dx), float(v.dy)});
  // Squash flattens the height alone: sc 1.5 with squash 0.5 draws at (1.5, 0.75).
  _sprite->set_scale({float(v.sc), float(v.sc * a->squash)});
  _sprite->set_z_index(v.ahead ? anchor::Z_AHEAD : anchor::Z_BEHIND);
  _info->set_text(_edit->info_line());
}

void AnchorEditor::_save() {
  const engine::Dict object = _edit->saved_object();
  std::string error;
  if (!anchor::save(object, save_path, &error)) {
    _info->set_text(anchor::failed_line(error));
    return;
  }
  // One entry per aura, edited or not, since names are unique keys.
  const int n = int(object.size());
  _info->set_text(anchor::saved_line(anchor::SAVE_PATH, n));
  print_line(anchor::printed_line(n));
}

// Undoes the camera's transform: at zoom 2, a pointer move of 20 canvas pixels is 10 world units.
// Without an app the point is returned unchanged.
engine::Vector2 AnchorEditor::_world(const engine::InputEvent& e) const {
  engine::App* app = engine::App::current();
  const engine::Vector2 canvas{e.x, e.y};
  return app ? app->viewport().get_canvas_transform().affine_inverse().xform(canvas) : canvas;
}

void AnchorEditor::_unhandled_input(engine::InputEvent& e) {
  using engine::InputType;
  const bool live = !_edit->empty();
  if (e.type == InputType::MouseButton) {
    if (e.button == engine::MOUSE_LEFT) {
      // The press itself already moves the aura to the pointer; a release, or an empty list, ends
      // the drag.
      _dragging = e.pressed && live;
      if (_dragging) {
        _edit->drag_to(_world(e));
        _apply();
      }
    } else if (e.pressed && live && (e.button == engine::MOUSE_WHEEL_UP || e.button == engine::MOUSE_WHEEL_DOWN)) {
      _edit->wheel(e.button == engine::MOUSE_WHEEL_UP);
      _apply();
    } else if (e.pressed && live && e.button == engine::MOUSE_RIGHT) {
      _edit->toggle();
      _apply();
    }
    return;
  }
  if (e.type == InputType::MouseMotion) {
    if (_dragging && live) {
      _edit->drag_to(_world(e));
      _apply();
    }
    return;
  }
  // Echoes are dropped, so a held arrow steps one aura and a held toggle does not flicker.
  if (e.type != InputType::Key || !e.pressed || e.echo) return;
  switch (key_of(e)) {
    case Key::Next:
      if (live) _show(_edit->index() + 1);
      break;
    case Key::Prev:
      if (live) _show(_edit->index() - 1);
      break;
    case Key::Toggle:
      if (live) {
        _edit->toggle();
        _apply();
      }
      break;
    case Key::Save: _save(); break;
    case Key::None: break;
  }
}

}  // namespace client::dev
