/*
 * Stores animations in a vector, in the order they were added, and looks them up by name with a
 * linear search. An unknown name changes nothing when set and reads back as a neutral value.
 * add_animation() must come before add_frame(), which logs a warning instead of creating the
 * animation.
 */
#include "engine/render/sprite_frames.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

SpriteFrames::SpriteFrames() { add_animation("default"); }

// The pointer leads into the vector, so adding or removing an animation can invalidate it.
const SpriteFrames::Animation* SpriteFrames::find(const std::string& name) const {
  for (const Animation& a : _animations)
    if (a.name == name) return &a;
  return nullptr;
}

SpriteFrames::Animation* SpriteFrames::find_mut(const std::string& name) {
  for (Animation& a : _animations)
    if (a.name == name) return &a;
  return nullptr;
}

void SpriteFrames::add_animation(const std::string& name) {
  // Keeps names unique, so find() has one possible match; an existing animation keeps its frames
  // and settings.
  if (find(name)) return;
  Animation a;
  a.name = name;
  _animations.push_back(std::move(a));
}

void SpriteFrames::remove_animation(const std::string& name) {
  std::erase_if(_animations, [&](const Animation& a) { return a.name == name; });
}

std::vector<std::string> SpriteFrames::get_animation_names() const {
  std::vector<std::string> out;
  for (const Animation& a : _animations) out.push_back(a.name);
  return out;
}

void SpriteFrames::set_animation_speed(const std::string& name, float fps) {
  // A negative speed is stored as 0.
  if (Animation* a = find_mut(name)) a->fps = std::max(0.0f, fps);
}

float SpriteFrames::get_animation_speed(const std::string& name) const {
  const Animation* a = find(name);
  return a ? a->fps : 0;
}

void SpriteFrames::set_animation_loop(const std::string& name, bool loop) {
  if (Animation* a = find_mut(name)) a->loop = loop;
}

bool SpriteFrames::get_animation_loop(const std::string& name) const {
  const Animation* a = find(name);
  return a && a->loop;
}

void SpriteFrames::add_frame(const std::string& name, std::shared_ptr<Texture> texture, float duration, int at) {
  Animation* a = find_mut(name);
  if (!a) {
    log_warning("[SpriteFrames] no such animation: " + name);
    return;
  }
  // A zero, negative or NaN duration becomes 1, so stored durations stay positive.
  Frame f{std::move(texture), duration > 0 ? duration : 1};
  // With three frames, at = 1 inserts before the second, while -1 or 3 appends.
  if (at < 0 || size_t(at) >= a->frames.size())
    a->frames.push_back(std::move(f));
  else
    a->frames.insert(a->frames.begin() + at, std::move(f));
}

int SpriteFrames::get_frame_count(const std::string& name) const {
  const Animation* a = find(name);
  return a ? int(a->frames.size()) : 0;
}

std::shared_ptr<Texture> SpriteFrames::get_frame_texture(const std::string& name, int index) const {
  const Animation* a = find(name);
  if (!a || index < 0 || size_t(index) >= a->frames.size()) return nullptr;
  return a->frames[size_t(index)].texture;
}

float SpriteFrames::get_frame_duration(const std::string& name, int index) const {
  const Animation* a = find(name);
  if (!a || index < 0 || size_t(index) >= a->frames.size()) return 1;
  return a->frames[size_t(index)].duration;
}

void SpriteFrames::clear(const std::string& name) {
  // Removes the frames alone: the name, speed and loop flag stay.
  if (Animation* a = find_mut(name)) a->frames.clear();
}

}  // namespace engine
