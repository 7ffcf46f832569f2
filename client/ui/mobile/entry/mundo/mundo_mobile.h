#pragma once
// The mobile world select screen: one card with the title and account
// line, the world rows (or the loading, empty or error state), the error
// line and the footer ("Sair da conta", "Entrar no mundo"). The rules live
// in MundoModel; this builds, forwards and paints.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/entry/m_entry_root.h"
#include "client/ui/mobile/entry/mundo/world_select_model.h"

namespace engine {
class Label;
class PanelContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class EntryPresenter;
class MButton;
class MRow;
class MState;

class MundoMobile : public MEntryRoot {
 public:
  static constexpr const char* SCENE = "ui/mobile/entry/Mundo/mundo_mobile";
  static constexpr const char* LOCK_ICON = "assets/ui/mobile/icons/lock.png";

  explicit MundoMobile(EntryPresenter* presenter = nullptr);
  ~MundoMobile() override;
  std::string_view get_class() const override { return "MundoMobile"; }

  void preview_state(const std::string& name);

  MundoModel& model() { return *_model; }
  const std::vector<MRow*>& rows() const { return _rows; }
  MState& state() const { return *_state; }
  MButton& primary() const { return *_primary; }
  MButton& logout_button() const { return *_logout; }
  engine::Label& error_line() const { return *_error; }
  engine::Label& account_line() const { return *_account; }
  engine::PanelContainer& card() const { return *_card; }
  // Pings and rows outside the frame loop (tests).
  void refresh();

 protected:
  void _ready() override;
  void _process(double delta) override;
  void _on_fit() override;
  void _on_back() override;

 private:
  class PresenterLink;
  void _build();
  void _rebuild_rows();
  void _follow(MundoModel::Go go);
  uint64_t _now() const;

  EntryPresenter* _presenter = nullptr;
  std::unique_ptr<PresenterLink> _link;
  std::unique_ptr<MundoModel> _model;
  bool _started = false;
  int _built_version = -1;
  int _seen = -1;
  engine::PanelContainer* _card = nullptr;
  engine::Label* _account = nullptr;
  engine::Control* _list_area = nullptr;
  engine::Control* _list = nullptr;
  engine::VBoxContainer* _row_box = nullptr;
  std::vector<MRow*> _rows;
  // Each row's right side, as built.
  struct RowRight {
    engine::Control* lock = nullptr;
    engine::Label* ping = nullptr;
    engine::Label* population = nullptr;
  };
  std::vector<RowRight> _rights;
  MState* _state = nullptr;
  engine::Label* _error = nullptr;
  MButton* _logout = nullptr;
  MButton* _primary = nullptr;
};

}  // namespace client
