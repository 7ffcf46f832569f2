#pragma once
// The touch settings screen: a rail of five sections, one card of rows per
// section (segmented choices, switches, sliders, the account actions) and
// "Restaurar padrões…" under every section but the account's. Every change
// is stored, applied and saved at once through the link.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/configuracoes/settings_rows.h"

namespace engine {
class HSlider;
class Label;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MConfirm;
class MRow;

// What the screen asks of the settings and menu presenters and the router.
class ConfiguracoesLink {
 public:
  virtual ~ConfiguracoesLink() = default;
  virtual std::optional<engine::ConfigValue> get_value(const std::string& section, const std::string& key) const = 0;
  virtual void set_value(const std::string& section, const std::string& key, engine::ConfigValue value) = 0;
  virtual void reset() = 0;
  virtual void system(const std::string& action) = 0;
  virtual bool is_mobile() const = 0;
  virtual bool is_phone() const = 0;
};

class ConfiguracoesScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Configuracoes/configuracoes_screen";
  static constexpr const char* TITLE = "Configurações";
  static constexpr const char* CONTEXT = "salva na hora";
  static constexpr const char* RESET = "Restaurar padrões…";
  static constexpr const char* RESET_TITLE = "Restaurar padrões?";
  static constexpr const char* RESET_TEXT = "Todas as configurações voltam ao padrão.";
  static constexpr const char* RESET_ACTION = "Restaurar";
  static constexpr const char* LOGOUT_TITLE = "Sair da conta?";
  static constexpr const char* LOGOUT_TEXT = "Você volta para a tela de login. Seu herói fica salvo no servidor.";
  static constexpr const char* LOGOUT_ACTION = "Sair";

  explicit ConfiguracoesScreen(std::unique_ptr<ConfiguracoesLink> link);
  ~ConfiguracoesScreen() override;
  std::string_view get_class() const override { return "ConfiguracoesScreen"; }

  int section() const { return _section; }
  void show_section(int index);
  // The rows as built, in order, and what each holds.
  struct Built {
    const TouchSettingRow* row;
    MRow* view;
    engine::Control* control;  // MTabs, MSwitch, HSlider or MButton
    engine::Label* percent;    // sliders only
  };
  const std::vector<Built>& built() const { return _built; }
  MButton* reset_button() const { return _reset; }
  MConfirm* confirm() const;
  int builds() const { return _builds; }

 protected:
  void _ready() override;

 private:
  void _build();
  void _add_row(engine::VBoxContainer& card, const TouchSettingRow& row);
  void _save(const TouchSettingRow& row, engine::ConfigValue v);
  void _ask_reset();
  void _ask_logout(const std::string& action);
  void _open_confirm(std::unique_ptr<MConfirm> c);

  std::unique_ptr<ConfiguracoesLink> _link;
  int _section = 0;
  int _builds = 0;
  bool _opened = false;
  engine::ScrollContainer* _scroll = nullptr;
  engine::VBoxContainer* _list = nullptr;
  MButton* _reset = nullptr;
  engine::Ref<MConfirm> _confirm;
  std::vector<Built> _built;
};

}  // namespace client
