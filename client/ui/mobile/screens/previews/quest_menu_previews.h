/*
 * Declares one preview class per screen, each naming the scene path it is registered under and
 * overriding _make and _fill. Only the quests preview has records to feed, and it serves two paths
 * through one flag.
 */
#pragma once
// Previews of the quests (and completed quests), menu and settings
// screens.
#include "client/ui/mobile/screens/common/preview_frame.h"
#include "client/ui/mobile/screens/configuracoes/configuracoes_screen.h"
#include "client/ui/mobile/screens/menu/menu_screen.h"
#include "client/ui/mobile/screens/missoes/missoes_screen.h"

namespace client {

class QuestsPreview : public ScreenPreview<MissoesScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Missoes/missoes_preview";
  // Opens the same class as PATH; whoever registers this path must also set completed, as the path
  // alone changes nothing.
  static constexpr const char* COMPLETED_PATH = "ui/mobile/screens/Missoes/missoes_concluidas_preview";
  QuestsPreview() : ScreenPreview("QuestsPreview") {}
  // The third tab ("Concluídas") opened last.
  bool completed = false;

 protected:
  std::unique_ptr<MScreen> _make() override;
  void _fill(MissoesScreen& s) override;
};

class MenuPreview : public ScreenPreview<MenuScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Menu/menu_preview";
  MenuPreview() : ScreenPreview("MenuPreview") {}

 protected:
  std::unique_ptr<MScreen> _make() override;
  // Nothing to feed: the menu is shown just as _make builds it.
  void _fill(MenuScreen&) override {}
};

class SettingsPreview : public ScreenPreview<ConfiguracoesScreen> {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Configuracoes/configuracoes_preview";
  SettingsPreview() : ScreenPreview("SettingsPreview") {}

 protected:
  std::unique_ptr<MScreen> _make() override;
  // Empty because the values reach the screen through the link that _make hands it.
  void _fill(ConfiguracoesScreen&) override {}
};

}  // namespace client
