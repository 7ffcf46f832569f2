#pragma once
// The touch ranking: the four boards in the rail, the period tabs, the
// "Ofício" and "Classe" pickers through the action sheet, the pager, the
// list with medals and the pinned own line with "Ir até mim". The rules are
// RankingScreenModel's; this builds, forwards and draws everything below
// the header again on each change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/guild/ranking/ranking_screen_model.h"

namespace engine {
class HBoxContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MTabs;

// What the ranking asks of the game: the ranking presenter and the current
// character.
class RankingLink {
 public:
  virtual ~RankingLink() = default;
  virtual void start(std::function<void(const engine::Dict&)> result, std::function<void(const std::string&)> error) = 0;
  virtual void stop() = 0;
  virtual void request(const RankingScreenModel::Request& r) = 0;
  virtual engine::Dict character() const = 0;
};

class RankingScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Ranking/ranking_screen";

  // Without a link the screen is a preview: every result given is shown.
  explicit RankingScreen(std::unique_ptr<RankingLink> link);
  ~RankingScreen() override;
  std::string_view get_class() const override { return "RankingScreen"; }

  void open_with(const engine::Dict& args) override;
  void on_result(const engine::Dict& result);
  void on_error(const std::string& reason);

  RankingScreenModel& model() { return _model; }
  MTabs* periods() const { return _periods; }
  MButton* craft_button() const { return _craft; }
  MButton* class_button() const { return _class; }
  MButton* prev_button() const { return _prev; }
  MButton* next_button() const { return _next; }
  engine::Label* pager_label() const { return _pager; }
  MButton* go_to_me() const { return _me; }
  engine::Control* own_line() const { return _own; }
  const std::vector<engine::Control*>& lines() const { return _lines; }
  engine::VBoxContainer& body() const { return *_body; }

 protected:
  void _enter_tree() override;
  void _exit_tree() override;

 private:
  void _request();
  void _draw_all();
  engine::Control* _line(engine::Node& into, const RankingScreenModel::Line& l);

  std::unique_ptr<RankingLink> _link;
  RankingScreenModel _model;
  bool _preview = false, _built = false, _started = false, _in_tree = false;
  engine::VBoxContainer* _body = nullptr;
  MTabs* _periods = nullptr;
  MButton* _craft = nullptr;
  MButton* _class = nullptr;
  MButton* _prev = nullptr;
  MButton* _next = nullptr;
  engine::Label* _pager = nullptr;
  MButton* _me = nullptr;
  engine::Control* _own = nullptr;
  std::vector<engine::Control*> _lines;
};

}  // namespace client
