/*
 * Holds the rules of the update dialog and the corner toast apart from any drawing. Each view call
 * changes its model and then runs refresh(), which a drawn view overrides to repaint. Presses go
 * the other way: the model says what a press means in its present state, and the view turns that
 * answer into a signal for the owner.
 */
#include "client/update/update_views.h"

#include <algorithm>

#include "engine/core/format.h"

namespace client::update {

void UpdateDialogModel::setup(const UpdateDialogInfo& info) {
  title = info.required ? REQUIRED_TITLE : info.title;
  head = "Quintarra " + info.version + "  -  " + info.size_text;
  notes = info.notes;
  button = info.button;
  // Once show_done() has run, a later setup() cannot bring the second button back.
  later_visible = !info.required && !restart_mode;
  status = info.hint;
  tone = Tone::Dim;
}

void UpdateDialogModel::set_progress(int64_t done, int64_t total) {
  bar_visible = true;
  // At least 1, so a total of 0 still gives the bar a valid range and the clamp below ordered
  // limits.
  bar_max = static_cast<double>(std::max<int64_t>(total, 1));
  bar_value = std::clamp(static_cast<double>(done), 0.0, bar_max);
  status = engine::format("Baixando... %.1f / %.1f MB", {done / 1048576.0, total / 1048576.0});
  tone = Tone::Dim;
}

void UpdateDialogModel::set_status(const std::string& text, bool error) {
  status = text;
  tone = error ? Tone::Error : Tone::Success;
}

void UpdateDialogModel::show_done(const std::string& text, const std::string& label) {
  // Nothing here clears restart_mode again, so from now on press_main() answers Restart. busy must
  // be cleared as well, or that press would give None.
  restart_mode = true;
  busy = false;
  bar_visible = false;
  status = text;
  tone = Tone::Success;
  button = label;
  later_visible = false;
}

UpdateDialogModel::Press UpdateDialogModel::press_main() const {
  if (busy) return Press::None;
  return restart_mode ? Press::Restart : Press::Accepted;
}

UpdateDialogModel::Press UpdateDialogModel::press_later() const {
  return busy || !later_visible ? Press::None : Press::Dismissed;
}

void UpdateToastModel::show_text(const std::string& t, double pct, double hide_after) {
  visible = true;
  text = t;
  // A negative pct means no bar, while 0 shows an empty one.
  bar_visible = pct >= 0;
  bar_value = std::clamp(pct, 0.0, 100.0);
  // An earlier call's hide is forgotten; only this call's own plan counts.
  _hide_left = hide_after > 0 ? hide_after : 0;
}

// Returns true once per planned hide: with 4 seconds left and steps of 0.5, the eighth call hides
// the toast and later calls return false.
bool UpdateToastModel::process(double dt) {
  if (_hide_left <= 0) return false;
  _hide_left -= dt;
  if (_hide_left > 0) return false;
  _hide_left = 0;
  visible = false;
  return true;
}

void UpdateDialogView::setup(const UpdateDialogInfo& info) {
  _model.setup(info);
  refresh();
}
void UpdateDialogView::set_progress(int64_t done, int64_t total) {
  _model.set_progress(done, total);
  refresh();
}
void UpdateDialogView::set_busy(bool on) {
  _model.set_busy(on);
  refresh();
}
void UpdateDialogView::set_status(const std::string& text, bool error) {
  _model.set_status(text, error);
  refresh();
}
void UpdateDialogView::show_done(const std::string& text, const std::string& label) {
  _model.show_done(text, label);
  refresh();
}

void UpdateDialogView::press_main() {
  using P = UpdateDialogModel::Press;
  const P p = _model.press_main();
  if (p == P::Restart) restart_requested.emit();
  else if (p == P::Accepted) accepted.emit();
}

void UpdateDialogView::press_later() {
  if (_model.press_later() == UpdateDialogModel::Press::Dismissed) dismissed.emit();
}

void UpdateToastView::show_text(const std::string& text, double pct, double hide_after) {
  _model.show_text(text, pct, hide_after);
  refresh();
}

void UpdateToastView::advance(double dt) {
  if (_model.process(dt)) refresh();
}

}  // namespace client::update
