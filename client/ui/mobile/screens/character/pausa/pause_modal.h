#pragma once
// The touch interface's system menu: continue, settings, switch hero, log
// out and, where the platform lets a program end, quit; both exits ask
// first. The game keeps running behind it.
#include <array>
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/screens/menu/m_modal_screen.h"
#include "client/ui/shared/theme/mobile_theme.h"

namespace client {

class MButton;
class MConfirm;

// What the pause asks of the game: the settings screen, the session's
// system actions and whether quitting is offered.
class PauseLink {
 public:
  virtual ~PauseLink() = default;
  virtual void open_settings() = 0;
  virtual void system(const std::string& action) = 0;
  virtual bool can_quit() const = 0;
};

class PauseModal : public MModalScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Pausa/pausa_screen";
  static constexpr int CARD_W = MobileTheme::CONFIRM_W_MAX;
  static constexpr const char* TITLE = "Pausa";
  static constexpr const char* HINT = "o jogo continua no servidor";

  struct Exit {
    const char* label;
    const char* title;
    const char* body;
    const char* action;
  };
  static constexpr Exit LOGOUT{"Sair da conta…", "Sair da conta?",
                               "Você volta para a tela de login. Seu herói fica salvo no servidor.", "logout"};
  static constexpr Exit QUIT{"Sair do jogo…", "Sair do jogo?", "O jogo fecha. Seu herói fica salvo no servidor.",
                             "quit"};

  // Without a link the entries only close the modal.
  explicit PauseModal(std::unique_ptr<PauseLink> link);
  ~PauseModal() override;
  std::string_view get_class() const override { return "PauseModal"; }

  MButton* entry(const std::string& label) const;
  MConfirm* confirm() const;

 private:
  void _add(const char* label, int variant, std::function<void()> on_press);
  void _ask(const Exit& exit);

  std::unique_ptr<PauseLink> _link;
  std::vector<MButton*> _entries;
  OpenModal<MConfirm> _confirm;
};

}  // namespace client
