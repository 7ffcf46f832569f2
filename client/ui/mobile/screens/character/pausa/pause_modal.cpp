/*
 * Fills a modal card with a column of buttons, each bound to a handler that acts through the link
 * and closes the card. Resuming, settings and switching hero act at once, while the exits below
 * the separator go through _ask(), which opens a confirmation first. Without a link the buttons
 * still close the card.
 */
#include "client/ui/mobile/screens/character/pausa/pause_modal.h"

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;

PauseModal::PauseModal(std::unique_ptr<PauseLink> link) : MModalScreen(CARD_W), _link(std::move(link)) {
  set_name("PauseModal");
  col().add_child(make_header(TITLE, HINT));
  // The hint wraps rather than widen the card past its width.
  if (engine::Label* hint = header_hint()) hint->set_autowrap_mode(engine::text::Autowrap::Word);
  _add("Continuar", int(MButton::Variant::PRIMARY), [this] { close(); });
  _add("Configurações", int(MButton::Variant::SECONDARY), [this] {
    if (_link) _link->open_settings();
    close();
  });
  _add("Trocar de herói", int(MButton::Variant::SECONDARY), [this] {
    if (_link) _link->system("switch_char");
    close();
  });
  auto* line = col().add_child<engine::ColorRect>("Separator");
  line->set_color(T::BORDER_200);
  line->set_custom_minimum_size({0, 1});
  line->set_mouse_filter(engine::MouseFilter::Ignore);
  _add(LOGOUT.label, int(MButton::Variant::DANGER), [this] { _ask(LOGOUT); });
  // Present only if the link allows quitting at construction time; the answer is not asked again.
  if (_link && _link->can_quit()) _add(QUIT.label, int(MButton::Variant::DANGER), [this] { _ask(QUIT); });
}

PauseModal::~PauseModal() = default;

// The label serves as caption, node name and, through the text, the key entry() searches by, so
// labels must differ.
void PauseModal::_add(const char* label, int variant, std::function<void()> on_press) {
  auto* b = col().add_child<MButton>(label, MButton::Variant(variant), MButton::Height::LG);
  b->set_name(label);
  b->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  b->pressed.connect(this, [f = std::move(on_press)] { f(); });
  _entries.push_back(b);
}

// The action is copied into the handler, which runs long after this call. Only confirming sends it
// and closes the pause card.
void PauseModal::_ask(const Exit& exit) {
  auto c = MConfirm::make(exit.title, exit.body, "Sair", true);
  const std::string action = exit.action;
  c->confirmed.connect(this, [this, action] {
    if (_link) _link->system(action);
    close();
  });
  _confirm.open(*this, std::move(c));
}

// Null for an entry that was not added, such as quitting where the link does not allow it.
MButton* PauseModal::entry(const std::string& label) const {
  for (MButton* b : _entries)
    if (b->get_text() == label) return b;
  return nullptr;
}

MConfirm* PauseModal::confirm() const { return _confirm.get(); }

}  // namespace client
