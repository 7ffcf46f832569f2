#pragma once
// The quests screen: quests in progress, dailies and completed ones on three
// tabs, the detail of the chosen quest beside the list on wide screens, and
// a switch on each row choosing the (at most three) quests the HUD tracks.
// Rules in QuestsModel; this builds, forwards and paints.
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/missoes/quests_model.h"
#include "engine/core/types.h"

namespace engine {
class HBoxContainer;
class Label;
class PanelContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MRow;
class MSwitch;
class MTabs;
class QuestsPresenter;

class MissoesScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Missoes/missoes_screen";

  // Without a presenter the screen is a preview: switches change the local list.
  explicit MissoesScreen(QuestsPresenter* presenter = nullptr);
  ~MissoesScreen() override;
  std::string_view get_class() const override { return "MissoesScreen"; }

  void open_with(const engine::Dict& args) override;
  void set_margins(Insets m) override;
  // The width inside the safe margins, which decides the width class.
  float inner_width() const;
  void set_quests(const engine::Dict& list);
  void set_tracked(const engine::Dict& ids);
  void set_completed(const engine::Dict& list);
  void set_tab(QuestsModel::Tab tab);

  // ---- what is shown, for tests
  QuestsModel::Tab tab() const { return _tab; }
  const std::string& selected() const { return _selected; }
  const std::string& failure() const { return _failure; }
  bool loaded() const { return _loaded; }
  bool wide() const { return _wide; }
  int rebuilds() const { return _rebuilds; }
  MTabs& tabs() const { return *_tabs; }
  engine::Label& message_label() const { return *_message; }
  engine::PanelContainer& list_card() const { return *_list_card; }
  engine::PanelContainer& detail_card() const { return *_detail_card; }
  const std::vector<MRow*>& rows() const { return _rows; }
  // The switch of a quest's row, or null.
  MSwitch* switch_of(const std::string& id) const;
  // The texts of the detail pane, top to bottom.
  std::vector<std::string> detail_texts() const;

 protected:
  void _enter_tree() override;
  void _resized() override;

 private:
  void _width_class();
  void _build();
  void _rebuild();
  void _completed_rows();
  void _detail(const QuestRow* q);
  void _toggle(const std::string& id, bool on);
  void _track_failed(const std::string& text);
  std::string _turnin(const QuestRow& q) const;
  bool _tracked(const std::string& id) const;

  QuestsPresenter* _presenter;
  bool _preview;
  bool _connected = false;
  std::vector<QuestRow> _quests;
  std::vector<CompletedQuest> _completed;
  std::vector<std::string> _tracked_ids;
  QuestsModel::Tab _tab = QuestsModel::ACTIVE;
  std::string _selected, _failure;
  bool _loaded = false;
  bool _wide = false;
  bool _built = false;
  int _rebuilds = 0;
  TrackWait _wait;

  MTabs* _tabs = nullptr;
  engine::Label* _message = nullptr;
  engine::HBoxContainer* _split = nullptr;
  engine::PanelContainer* _list_card = nullptr;
  engine::PanelContainer* _detail_card = nullptr;
  engine::VBoxContainer* _list = nullptr;
  engine::VBoxContainer* _detail_col = nullptr;
  std::vector<MRow*> _rows;
  std::vector<std::pair<std::string, MSwitch*>> _switches;
};

}  // namespace client
