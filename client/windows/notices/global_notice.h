#pragma once
// The server's announcements on screen: one card at a time in the middle,
// a veil behind sticky ones, and the maintenance strip at the top. A
// drawing layer of its own above the interface that keeps running while
// the game is paused; the start-up unit puts one at the tree's root so
// notices show from the first screen on.
#include <array>
#include <memory>

#include "client/windows/notices/global_notice_model.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Button;
class ColorRect;
class Label;
class PanelContainer;
class Texture;
class TextureRect;
class Tween;
}  // namespace engine

namespace client {

class GlobalNotice : public engine::CanvasLayer {
 public:
  static constexpr const char* NODE_NAME = "GlobalNotice";
  static constexpr int LAYER = 140;
  static constexpr const char* ICON_DIR = "assets/ui/notice/";
  static constexpr float STRIP_MIN_X = 236.0f;

  GlobalNotice();
  std::string_view get_class() const override { return "GlobalNotice"; }

  void push(const engine::Dict& msg);
  void clear(const std::string& id);
  void on_server_notice(const std::string& text, int seconds, const std::string& reason);
  void dismiss() { _model.dismiss(); }
  engine::Dict current() const;
  int queued() const { return static_cast<int>(_model.queued()); }
  const std::deque<NoticeRecord>& history() const { return _model.history(); }
  static std::string fmt(double seconds) { return GlobalNoticeModel::fmt(seconds); }

  engine::Signal<engine::Dict> notice_shown;

  const GlobalNoticeModel& model() const { return _model; }
  engine::PanelContainer* card() const { return _card; }
  engine::ColorRect* veil() const { return _veil; }
  engine::PanelContainer* strip() const { return _strip; }
  engine::Label* strip_label() const { return _strip_text; }
  engine::Label* countdown_label() const { return _countdown; }
  engine::Label* body_label() const { return _body; }
  engine::Label* title_label() const { return _title; }
  engine::Button* button() const { return _button; }

  void _enter_tree() override;
  void _ready() override;
  void _process(double delta) override;

 private:
  void _build();
  void _fill(const NoticeRecord& r);
  void _on_shown(const NoticeRecord& r);
  void _on_closing();
  void _update_strip();
  void _place_card();
  void _place_strip();
  static std::shared_ptr<engine::Texture> _icon(std::string_view kind);

  GlobalNoticeModel _model;
  bool _wired = false;
  bool _built = false;
  engine::ColorRect* _veil = nullptr;
  engine::PanelContainer* _card = nullptr;
  engine::TextureRect* _card_icon = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _countdown = nullptr;
  engine::Label* _body = nullptr;
  engine::Button* _button = nullptr;
  engine::PanelContainer* _strip = nullptr;
  engine::TextureRect* _strip_icon = nullptr;
  engine::Label* _strip_text = nullptr;
  engine::Ref<engine::Tween> _anim, _shake;
  std::array<std::shared_ptr<engine::Texture>, 4> _icons{};
  float _shake_x = 0;
};

}  // namespace client
