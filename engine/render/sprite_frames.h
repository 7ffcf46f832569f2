#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// Named frame-set animations: frames with relative durations, a speed in
// frames per second and a loop flag.
class SpriteFrames {
 public:
  struct Frame {
    std::shared_ptr<Texture> texture;
    float duration = 1;  // relative: the frame lasts duration / fps seconds
  };
  struct Animation {
    std::string name;
    float fps = 5;
    bool loop = true;
    std::vector<Frame> frames;
  };

  SpriteFrames();  // holds an empty "default" animation
  void add_animation(const std::string& name);
  bool has_animation(const std::string& name) const { return find(name) != nullptr; }
  void remove_animation(const std::string& name);
  std::vector<std::string> get_animation_names() const;
  void set_animation_speed(const std::string& name, float fps);
  float get_animation_speed(const std::string& name) const;
  void set_animation_loop(const std::string& name, bool loop);
  bool get_animation_loop(const std::string& name) const;
  void add_frame(const std::string& name, std::shared_ptr<Texture> texture, float duration = 1, int at = -1);
  int get_frame_count(const std::string& name) const;
  std::shared_ptr<Texture> get_frame_texture(const std::string& name, int index) const;
  float get_frame_duration(const std::string& name, int index) const;
  void clear(const std::string& name);
  const Animation* find(const std::string& name) const;

 private:
  Animation* find_mut(const std::string& name);
  std::vector<Animation> _animations;
};

}  // namespace engine
