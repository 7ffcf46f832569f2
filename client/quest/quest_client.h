#pragma once
// The player's quests for the whole run: what the server last said of them,
// handed to the HUD hub; the marks over quest NPCs and the talk prompt over
// the one in reach; the talk request by F, click or touch; the NPC's lines in
// the dialogue box; finished-quest notices; and the one-time hint of each
// started quest, remembered per character.
#include <cstdint>
#include <map>
#include <string>

#include "client/faces/quest_face.h"
#include "client/quest/hint_book.h"
#include "client/quest/quest_marks.h"
#include "client/quest/quest_book.h"
#include "client/quest/talk_targeting.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {
class Node2D;
struct InputEvent;
}  // namespace engine

namespace client {

class DialogBox;
class HintToast;

class QuestClient : public engine::Node, public QuestFace {
 public:
  static constexpr double SCAN_EVERY = 0.15;

  QuestClient();
  ~QuestClient() override;
  std::string_view get_class() const override { return "QuestClient"; }

  // QuestFace.
  engine::Dict quests() const override { return _book.quests(); }
  std::string npc_name(const std::string& npc_id) const override { return _book.npc_name(npc_id); }
  engine::Dict completed() const override { return _book.completed(); }
  engine::Dict tracked() const override;

  bool dialog_open() const;
  // The hint of a quest with its keys filled.
  std::string hint_text(const engine::Dict& quest) const;
  // The first keyboard key of an input action, by the current layout's name.
  static std::string key_of(const std::string& action, const std::string& fallback);
  std::string toast_text() const;

  const QuestBook& book() const { return _book; }
  const HintBook& hints() const { return _hints; }
  const std::string& character() const { return _character; }
  const TalkChoice& choice() const { return _choice; }
  DialogBox* dialog_box() const;
  HintToast* hint_toast() const;

  // Handlers, public for the neighbours that relay them.
  void on_quest_message(const std::string& type, const engine::Dict& data);
  void on_quest_tracked(const engine::Dict& data);
  void on_character_selected(const bool& ok, const engine::Dict& data);
  // One scan of the world's NPCs (every SCAN_EVERY s).
  void scan();

 protected:
  void _enter_tree() override;
  void _process(double delta) override;
  void _input(engine::InputEvent& e) override;
  void _unhandled_input(engine::InputEvent& e) override;

 private:
  void _publish();
  void _queue_hint(const engine::Dict& quest);
  void _try_hint();
  void _hide_toast();
  void _open_dialog(const engine::Dict& data);
  void _talk(const std::string& npc_id);
  bool _typing() const;
  bool _touch() const;
  engine::Node2D* _player() const;
  std::vector<TalkNpc> _npcs() const;
  engine::Color _boost();

  QuestBook _book;
  HintBook _hints;
  std::string _character;
  TalkChoice _choice;
  std::string _prompted;  // the NPC the prompt stands over
  double _scan_acc = 0, _run_t = 0;
  bool _connected = false;
  engine::Ref<DialogBox> _dialog;
  engine::Ref<HintToast> _toast;
  std::map<uint64_t, NpcMarks> _marks;  // by the NPC node's instance id
};

}  // namespace client
