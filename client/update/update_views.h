#pragma once
// The updater's two views, as the updater sees them: the offer dialog and
// the corner toast. Their rules live in the models here; a view only builds,
// forwards and paints. The drawn views are made by the UpdateViews service
// (installed at start-up); without it the updater keeps plain nodes that
// hold the same models, so it works the same with nothing on screen.
#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace client::update {

struct UpdateDialogInfo {
  std::string title = "Atualização disponível";
  std::string version;
  std::string size_text;
  std::string notes;
  std::string button = "Atualizar";
  bool required = false;
  std::string hint;
};

class UpdateDialogModel {
 public:
  static constexpr const char* REQUIRED_TITLE = "Atualização obrigatória";
  static constexpr const char* LATER = "Depois";
  enum class Tone { Dim, Error, Success };
  enum class Press { None, Accepted, Dismissed, Restart };

  void setup(const UpdateDialogInfo& info);
  void set_progress(int64_t done, int64_t total);
  void set_busy(bool on) { busy = on; }
  void set_status(const std::string& text, bool error = false);
  void show_done(const std::string& text, const std::string& label);
  // What a press means now (None while busy or when the button is hidden).
  Press press_main() const;
  Press press_later() const;

  std::string title = "Atualização disponível";
  std::string head;
  std::string notes;
  std::string button = "Atualizar";
  std::string status;
  Tone tone = Tone::Dim;
  bool later_visible = true;
  bool busy = false;
  bool restart_mode = false;
  bool bar_visible = false;
  double bar_max = 1, bar_value = 0;
};

class UpdateToastModel {
 public:
  void show_text(const std::string& text, double pct, double hide_after);
  // Advances the planned hide; true when the panel just hid.
  bool process(double dt);

  bool visible = false;
  std::string text;
  bool bar_visible = false;
  double bar_value = 0;  // 0..100

 private:
  double _hide_left = 0;  // > 0: a hide is planned by the last call
};

class UpdateDialogView {
 public:
  virtual ~UpdateDialogView() = default;
  engine::Signal<> accepted;
  engine::Signal<> dismissed;
  engine::Signal<> restart_requested;

  void setup(const UpdateDialogInfo& info);
  void set_progress(int64_t done, int64_t total);
  void set_busy(bool on);
  void set_status(const std::string& text, bool error = false);
  void show_done(const std::string& text, const std::string& label);
  void press_main();
  void press_later();

  const UpdateDialogModel& model() const { return _model; }
  virtual engine::Node& view_node() = 0;

 protected:
  virtual void refresh() {}
  UpdateDialogModel _model;
};

class UpdateToastView {
 public:
  virtual ~UpdateToastView() = default;
  void show_text(const std::string& text, double pct = -1, double hide_after = 0);
  const UpdateToastModel& model() const { return _model; }
  virtual engine::Node& view_node() = 0;

 protected:
  // Views call it from their per-frame step.
  void advance(double dt);
  virtual void refresh() {}
  UpdateToastModel _model;
};

// Makes the drawn views as children of `parent` (the updater).
class UpdateViews {
 public:
  virtual ~UpdateViews() = default;
  virtual UpdateDialogView* add_dialog(engine::Node& parent) = 0;
  virtual UpdateToastView* add_toast(engine::Node& parent) = 0;
};

}  // namespace client::update
