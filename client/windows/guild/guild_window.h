#pragma once
// The desktop guild window "Guilda": builds each draw of GuildWindowModel
// as controls, hands every click and edit back to it, and shows the guild
// client's refusals and announcements as HUD notices (open or not).
#include <string>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/guild/guild_window_model.h"
#include "client/faces/face_link.h"
#include "client/faces/guild_face.h"
#include "client/faces/window_faces.h"
#include "engine/core/node.h"

namespace engine {
class VBoxContainer;
class ScrollContainer;
class LineEdit;
class TextEdit;
}  // namespace engine

namespace client {

class EmblemEditor;

class GuildWindow : public DraggableWindow, public CombatPanel {
 public:
  static constexpr const char* NODE_NAME = "GuildWindow";

  GuildWindow();
  std::string_view get_class() const override { return "GuildWindow"; }

  // ---- the world scene's operations
  // The guild it shows and follows; by default the installed one (its
  // factory asks for that, placed before it).
  void setup(FaceLink<GuildFace> manager = {});
  void toggle() override { DraggableWindow::toggle(); }
  bool is_visible() const override { return DraggableWindow::is_visible(); }
  void open() override;

  // Rebuilds the body from the guild client.
  void redraw();
  // How many times the body was rebuilt (a test sees redraws happen only
  // when they should).
  int draws() const { return _draws; }
  const GuildWindowModel& model() const { return _model; }
  const GuildDraw& last_draw() const { return _last; }
  engine::VBoxContainer* content() const { return _content; }
  EmblemEditor* editor() const { return _editor; }
  // The user name the members page compares with; the network client's
  // unless a test says.
  std::string username_override;

  void _ready() override;

 private:
  void _build();
  void _act(const GuildAction& a, const std::string& text = "", int number = 0, bool on = false);
  void _build_row(engine::Control* parent, const GuildRow& row);

  GuildWindowModel _model;
  GuildFace* _face() const;
  FaceLink<GuildFace> _guild{nullptr};
  GuildDraw _last;
  bool _built = false;
  int _draws = 0;
  engine::ScrollContainer* _scroll = nullptr;
  engine::VBoxContainer* _content = nullptr;
  engine::LineEdit* _notice_title = nullptr;
  engine::TextEdit* _notice_text = nullptr;
  EmblemEditor* _editor = nullptr;
};

}  // namespace client
