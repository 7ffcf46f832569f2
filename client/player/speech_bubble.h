#pragma once
// A short text over an actor's head for a few seconds: the hero's and other
// players' chat lines, shop greetings. It sizes itself to the text, names
// item links, shows emoji inline when the chat's emoji table is there, keeps
// readable at night and fades in and out. A new message replaces the
// current one. The rules are SpeechBubbleModel's.
#include <optional>
#include <string>
#include <vector>

#include "client/player/speech_bubble_model.h"
#include "engine/core/object.h"
#include "engine/ui/control.h"

namespace engine {
class Label;
class RichTextLabel;
class Tween;
}  // namespace engine

namespace client {

// The chat's emoji table (without one, texts stay plain).
class ChatEmojiTable {
 public:
  virtual ~ChatEmojiTable() = default;
  // The known emoji codes in the text, shortcuts counted as their codes.
  virtual std::vector<std::string> found(const std::string& text) const = 0;
  // Square brackets made inert for markup.
  virtual std::string escape(const std::string& text) const = 0;
  // Codes and shortcuts of an escaped text as inline images of `px` square;
  // the text unchanged past a dozen.
  virtual std::string to_bbcode(const std::string& text, int px) const = 0;
};

// The actor a bubble sits on, when it offers more than its position.
class BubbleHost {
 public:
  virtual ~BubbleHost() = default;
  // The drawn top of its visible layered character, if it has one.
  virtual std::optional<float> bubble_sprite_top() const = 0;
  // The y of its visible name's top, if it shows one.
  virtual std::optional<float> bubble_name_y() const = 0;
};

class SpeechBubble : public engine::Control {
 public:
  explicit SpeechBubble(std::string name = "SpeechBubble");
  std::string_view get_class() const override { return "SpeechBubble"; }

  void show_message(const std::string& text);

  const std::string& text() const { return _text; }
  bool rich() const { return _rich_on; }
  double time_left() const { return _left; }
  engine::Label* plain_label() const { return _plain; }
  engine::RichTextLabel* rich_label() const { return _rich_label; }
  // How far the tail sits from the box's middle, where the view pushed the
  // box aside.
  float tail_dx() const { return _tail_dx; }
  // The tail tip in the actor's space.
  engine::Vector2 tail_tip() const;

  void _enter_tree() override;
  void _process(double delta) override;

 protected:
  void _draw(engine::DrawList& list) override;

 private:
  void _build();
  engine::Vector2 _fit_plain();
  engine::Vector2 _fit_rich(const std::string& markup);
  float _anchor() const;
  void _fade_out();
  void _keep_inside_view();
  engine::Color _night() const;

  engine::Label* _plain = nullptr;
  engine::RichTextLabel* _rich_label = nullptr;
  engine::Ref<engine::Tween> _fade;
  std::string _text;
  bool _rich_on = false;
  bool _built = false;
  double _left = 0;
  bool _counting = false;
  engine::Vector2 _rest;  // where the box sits when the view does not cut it
  float _tail_dx = 0;
};

}  // namespace client
