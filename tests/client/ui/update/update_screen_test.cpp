// The update dialog and toast: their rules as tables on the models, then the
// drawn views driven through the app's input path on software GL, with
// pictures written for people to look at.
#include "client/ui/update/update_screen.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_router.h"
#include "engine/render/viewport.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "support/offscreen_shot.h"

namespace client {
namespace {

using update::UpdateDialogInfo;
using update::UpdateDialogModel;
using Press = UpdateDialogModel::Press;

// A sample offer in which only the required flag varies. The model may still replace the title: a
// required offer shows its own text instead of "Nova versão".
UpdateDialogInfo offer(bool required) {
  UpdateDialogInfo info;
  info.version = "1.3.0";
  info.size_text = "20.0 MB";
  info.required = required;
  info.title = "Nova versão";
  info.button = "Atualizar";
  info.hint = "Atualização rápida de conteúdo. O jogo precisa ser reaberto no fim.";
  // Fourteen lines make the notes taller than the dialog's scroll area, which the drawn tests
  // depend on; the accents and bullets also put non-ASCII text through the label.
  for (int i = 1; i <= 14; ++i)
    info.notes += "• Ajuste " + std::to_string(i) + ": masmorras de Quintarra mais equilibradas, ação e coração.\n";
  return info;
}

// Each case sets up an offer, runs its extra steps and then asks what the two buttons mean. The
// presses return a meaning and leave acting on it to the caller.
TEST(UpdateDialogModel, OfferBusyAndDoneDecideWhatEachButtonMeans) {
  struct Case {
    const char* why;
    bool required;
    std::function<void(UpdateDialogModel&)> then;
    const char* title;
    bool later_visible;
    Press main, later;
  } cases[] = {
      {"optional offer", false, [](UpdateDialogModel&) {}, "Nova versão", true, Press::Accepted, Press::Dismissed},
      {"required offer has no Depois", true, [](UpdateDialogModel&) {}, "Atualização obrigatória", false, Press::Accepted,
       Press::None},
      {"busy: neither reacts", false, [](UpdateDialogModel& m) { m.set_busy(true); }, "Nova versão", true, Press::None,
       Press::None},
      {"busy cleared after a failure: both work", false,
       [](UpdateDialogModel& m) { m.set_busy(true), m.set_status("Falha", true), m.set_busy(false); }, "Nova versão", true,
       Press::Accepted, Press::Dismissed},
      {"done: restart, Depois gone for good", false,
       [](UpdateDialogModel& m) { m.set_busy(true), m.show_done("Pronto", "Reiniciar"), m.setup(offer(false)); },
       "Nova versão", false, Press::Restart, Press::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    UpdateDialogModel m;
    m.setup(offer(c.required));
    // The steps run after setup(). In the last case they call setup() again after show_done(), and
    // the main button must still mean Restart: a late offer can't undo a finished update.
    c.then(m);
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.later_visible, c.later_visible);
    EXPECT_EQ(m.press_main(), c.main);
    EXPECT_EQ(m.press_later(), c.later);
  }
}

TEST(UpdateDialogModel, HeadProgressAndStatusTexts) {
  UpdateDialogModel m;
  m.setup(offer(false));
  EXPECT_EQ(m.head, "Quintarra 1.3.0  -  20.0 MB");
  EXPECT_EQ(m.tone, UpdateDialogModel::Tone::Dim);
  EXPECT_FALSE(m.bar_visible);
  // The total is 2097152 + 104858 = 2202010 bytes, which divided by 1048576 gives 2.1; the bytes
  // done are exactly 1.0.
  m.set_progress(1048576, 2 * 1048576 + 104858);
  EXPECT_TRUE(m.bar_visible);
  EXPECT_EQ(m.status, "Baixando... 1.0 / 2.1 MB");
  EXPECT_EQ(m.bar_max, 2 * 1048576 + 104858);
  // With a total of 0 the range becomes 1 and the 5 bytes are held to it, so an unknown size shows
  // a full bar rather than an empty range.
  m.set_progress(5, 0);
  EXPECT_EQ(m.bar_max, 1);
  EXPECT_EQ(m.bar_value, 1);
  // Without the second argument the status counts as good news; passing true makes it an error.
  m.set_status("ok");
  EXPECT_EQ(m.tone, UpdateDialogModel::Tone::Success);
  m.set_status("erro", true);
  EXPECT_EQ(m.tone, UpdateDialogModel::Tone::Error);
  m.show_done("Atualização pronta e verificada. Reabra o jogo para aplicar.", "Reiniciar");
  EXPECT_FALSE(m.bar_visible);
  EXPECT_EQ(m.button, "Reiniciar");
  EXPECT_EQ(m.tone, UpdateDialogModel::Tone::Success);
}

TEST(UpdateToastModel, AHideBelongsToTheCallThatPlannedIt) {
  // One row is a wait, then an optional show_text() call, then the state expected right after it.
  // The value is compared only when a bar is expected.
  struct Step {
    double wait;
    const char* text;  // nullptr: no call
    double pct, hide_after;
    bool visible, bar;
    double value;
  };
  // In the first case a hide is due at 12 s, but the text set at 5 s plans none, so at 15 s the
  // toast still shows. In the third, the hide due at 2 s is replaced at 1.5 s by one due at 4.5 s:
  // visible at 2.5 s, gone at 4.6 s. In the last, a percentage of 0 is an empty bar and a negative
  // one means no bar.
  struct Case {
    const char* why;
    std::vector<Step> steps;
  } cases[] = {
      {"hide after 12 replaced at 5 s by a lasting text",
       {{0, "Atualização pronta: reinicie para aplicar", -1, 12, true, false, 0},
        {5, "Baixando atualização 40%", 40, 0, true, true, 40},
        {10, nullptr, 0, 0, true, true, 40}}},
      {"a planned hide happens", {{0, "Atualização aplicada", -1, 4, true, false, 0}, {4.1, nullptr, 0, 0, false, false, 0}}},
      {"a later plan replaces the earlier one",
       {{0, "a", -1, 2, true, false, 0}, {1.5, "b", -1, 3, true, false, 0}, {1, nullptr, 0, 0, true, false, 0},
        {2.1, nullptr, 0, 0, false, false, 0}}},
      {"bar clamped", {{0, "x", 150, 0, true, true, 100}, {0, "y", 0, 0, true, true, 0}, {0, "z", -1, 0, true, false, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    update::UpdateToastModel t;
    EXPECT_FALSE(t.visible);
    for (const auto& s : c.steps) {
      // Time passes in ticks of at most 0.1 s, like frames, and the last tick is cut to what is
      // left: 0.25 s becomes 0.1, 0.1 and 0.05.
      for (double left = s.wait; left > 0; left -= 0.1) t.process(std::min(0.1, left));
      if (s.text) t.show_text(s.text, s.pct, s.hide_after);
      EXPECT_EQ(t.visible, s.visible);
      if (s.visible) EXPECT_EQ(t.bar_visible, s.bar);
      if (s.bar) EXPECT_DOUBLE_EQ(t.bar_value, s.value);
    }
  }
}

// Holds the tree and the helpers that size, click and draw it. The tests skip themselves where no
// GL context can be opened.
class UpdateScreenShot : public ::testing::Test {
 protected:
  // The zero-length step lets the layout take up the new size without moving any timer on.
  void size(int w, int h) {
    engine::Gui::of(tree).set_viewport_size({float(w), float(h)});
    tree.step(0);
  }
  // Presses and releases at the centre of the control through the input router, so hit testing
  // takes part. The control has to be laid out first, or its rectangle would not yet be the one on
  // screen.
  void click(engine::Control* c) {
    const engine::Rect2 r = c->get_global_rect();
    const engine::Vector2 at = r.position + r.size * 0.5f;
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, at.x, at.y);
    auto up = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, at.x, at.y);
    engine::input_router().dispatch(tree, down);
    engine::input_router().dispatch(tree, up);
    tree.step(0);
  }
  bool capture(engine::test::OffscreenShot& shot, const std::string& name, engine::Image& img) {
    // Runs 0.15 s in three frames so that layout and drawing settle before the picture is taken.
    for (int i = 0; i < 3; ++i) tree.step(0.05);
    return shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/" + name);
  }
  // Pixels are packed as red, green, blue, alpha from the top byte down; the shift drops alpha and
  // leaves 0xRRGGBB.
  static uint32_t rgb(const engine::Image& img, int x, int y) { return img.get_pixel(x, y) >> 8; }
  engine::SceneTree tree;
};

TEST_F(UpdateScreenShot, TheDialogThroughOfferProgressAndDone) {
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
  // The viewport and the GUI get the same size, so one layout unit is one pixel of the picture.
  shot.viewport().set_base_size({1280, 720});
  size(1280, 720);
  // add_dialog() hands back the general dialog type. The cast relies on these drawn views making
  // an UpdateScreen, and the tree owns the result.
  auto* dialog = static_cast<UpdateScreen*>(DrawnUpdateViews::shared().add_dialog(*tree.get_root()));
  int accepted = 0, dismissed = 0, restarts = 0;
  dialog->accepted.connect([&] { ++accepted; });
  dialog->dismissed.connect([&] { ++dismissed; });
  dialog->restart_requested.connect([&] { ++restarts; });
  dialog->setup(offer(false));
  engine::Image img;
  ASSERT_TRUE(capture(shot, "update_dialog_optional_1280x720.png", img));
  EXPECT_EQ(dialog->get_layer(), 100);
  EXPECT_FLOAT_EQ(dialog->panel()->get_size().x, 560);
  EXPECT_FLOAT_EQ(dialog->main_button()->get_size().y, 48);
  EXPECT_FLOAT_EQ(dialog->main_button()->get_size().x, dialog->later_button()->get_size().x);
  EXPECT_EQ(dialog->main_button()->get_text(), "Atualizar");
  EXPECT_EQ(dialog->title_label()->get_text(), "Nova versão");
  // The notes scroll inside a bounded area: 22 % of 720 is 158, held to 140.
  EXPECT_FLOAT_EQ(dialog->notes_scroll()->get_size().y, 140);
  // The label is taller than its area, so there really is something to scroll.
  EXPECT_GT(dialog->notes_label()->get_size().y, 140);
  EXPECT_FALSE(dialog->bar()->is_visible());
  // The game behind is dimmed almost to the deepest background.
  const uint32_t corner = rgb(img, 4, 4);
  // The three channels together must stay under 60 of a possible 765.
  EXPECT_LT(((corner >> 16) & 0xff) + ((corner >> 8) & 0xff) + (corner & 0xff), 60u);
  // Both buttons are pressed in turn on the same dialog: a press only sends its signal, and the
  // dialog stays up and working for the next one.
  click(dialog->later_button());
  click(dialog->main_button());
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(accepted, 1);

  dialog->set_busy(true);
  dialog->set_progress(7 * 1048576, 20 * 1048576);
  ASSERT_TRUE(capture(shot, "update_dialog_busy.png", img));
  EXPECT_TRUE(dialog->bar()->is_visible());
  EXPECT_EQ(dialog->status_label()->get_text(), "Baixando... 7.0 / 20.0 MB");
  click(dialog->main_button());
  click(dialog->later_button());
  // The sum is still the 1 + 1 from before, so neither press got through while busy.
  EXPECT_EQ(accepted + dismissed, 2);

  // Called while the dialog is still busy. Finishing has to free the main button by itself, as no
  // set_busy(false) follows.
  dialog->show_done("Atualização pronta e verificada. Reabra o jogo para aplicar.", "Reiniciar");
  ASSERT_TRUE(capture(shot, "update_dialog_done.png", img));
  EXPECT_FALSE(dialog->later_button()->is_visible());
  EXPECT_FALSE(dialog->bar()->is_visible());
  EXPECT_EQ(dialog->status_label()->get_theme_color("font_color"), Palette::SUCCESS_GREEN);
  click(dialog->main_button());
  EXPECT_EQ(restarts, 1);
  // The same button now asks for a restart, and the earlier acceptance is not counted twice.
  EXPECT_EQ(accepted, 1);
}

TEST_F(UpdateScreenShot, ARequiredOfferOnACompactWindow) {
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({800, 560}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({800, 560});
  size(800, 560);
  auto* dialog = static_cast<UpdateScreen*>(DrawnUpdateViews::shared().add_dialog(*tree.get_root()));
  dialog->setup(offer(true));
  engine::Image img;
  ASSERT_TRUE(capture(shot, "update_dialog_required_800x560.png", img));
  EXPECT_EQ(dialog->title_label()->get_text(), "Atualização obrigatória");
  EXPECT_FALSE(dialog->later_button()->is_visible());
  // On this height the 22 % comes to 123.2, under the limit of 140, so the share decides here and
  // not the cap.
  EXPECT_FLOAT_EQ(dialog->notes_scroll()->get_size().y, 560 * 0.22f);
  // A narrow window: the panel keeps 16 px either side.
  size(400, 560);
  // 400 - 2 * 16 = 368, less than the usual width of 560.
  EXPECT_FLOAT_EQ(dialog->panel()->get_size().x, 368);
}

TEST_F(UpdateScreenShot, TheToastSitsInTheCornerAndNeverTakesClicks) {
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({1280, 720});
  size(1280, 720);
  // Asked before it is built: shown once it is.
  auto toast = std::make_unique<UpdateToast>();
  toast->show_text("Baixando atualização 42%", 42);
  // The tree takes ownership, so only the plain pointer is used from here on.
  auto* t = static_cast<UpdateToast*>(tree.get_root()->add_child(std::move(toast)));
  engine::Image img;
  ASSERT_TRUE(capture(shot, "update_toast.png", img));
  // One below the dialog's layer of 100, so an open dialog covers the toast.
  EXPECT_EQ(t->get_layer(), 99);
  ASSERT_TRUE(t->panel()->is_visible());
  const engine::Rect2 r = t->panel()->get_global_rect();
  EXPECT_FLOAT_EQ(r.position.x + r.size.x, 1280 - 8);
  EXPECT_FLOAT_EQ(r.position.y + r.size.y, 720 - 8);
  EXPECT_FLOAT_EQ(r.size.x, 240);
  EXPECT_FLOAT_EQ(t->bar()->get_size().y, 6);
  EXPECT_DOUBLE_EQ(t->bar()->get_value(), 42);
  EXPECT_EQ(t->panel()->get_mouse_filter(), engine::MouseFilter::Ignore);
  t->show_text("Atualização aplicada", -1, 4);
  // 30 steps of 0.15 s make 4.5 s, past the 4 s after which the text is due to go.
  for (int i = 0; i < 30; ++i) tree.step(0.15);
  EXPECT_FALSE(t->panel()->is_visible());
}

}  // namespace
}  // namespace client
