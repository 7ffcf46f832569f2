#pragma once
// The bestiary window: the species list through a pool of rows, the filter
// bar and the detail page, side by side on the desktop and in turn on a
// phone. It only binds what BestiaryModel says and forwards input; it
// listens to the network from its creation, open or not.
#include <memory>
#include <string>
#include <vector>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/bestiary/bestiary_model.h"
#include "client/windows/bestiary/virtual_list.h"

namespace engine {
class Button;
class Control;
class Label;
class LineEdit;
class OptionButton;
class ProgressBar;
class ScrollContainer;
class SpinBox;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace client {

class MonsterBodyView;

class BestiaryWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "BestiaryWindow";

  // One pooled row's parts.
  struct Row {
    engine::Button* button = nullptr;
    engine::TextureRect* portrait = nullptr;
    // Shown for a met species whose sprite is missing.
    MonsterBodyView* body = nullptr;
    engine::Label* unknown = nullptr;
    engine::Label* name = nullptr;
    engine::Label* line = nullptr;
    engine::ProgressBar* bar = nullptr;
    engine::Label* status = nullptr;
    std::string id;
  };

  BestiaryWindow();
  explicit BestiaryWindow(bool mobile);
  std::string_view get_class() const override { return "BestiaryWindow"; }

  void open() override;
  void on_message(const std::string& type, const engine::Dict& msg);

  const BestiaryModel& model() const { return _model; }
  const std::vector<Row>& rows() const { return _rows; }
  const VirtualList& list() const { return _list; }
  engine::LineEdit* search() const { return _search; }
  engine::OptionButton* sort_selector() const { return _sort; }
  engine::OptionButton* biome_selector() const { return _biome; }
  engine::Button* rank_chip(size_t i) const { return i < _chips.size() ? _chips[i] : nullptr; }
  engine::Button* state_toggle(const std::string& key) const;
  engine::Button* filters_button() const { return _filters_button; }
  engine::Control* filter_box() const { return _filter_box; }
  engine::ScrollContainer* list_scroll() const { return _scroll; }
  engine::ScrollContainer* detail_scroll() const { return _detail_scroll; }
  engine::VBoxContainer* detail_box() const { return _detail; }
  engine::Label* header_label() const { return _header; }
  engine::Label* count_label() const { return _count; }
  engine::Label* hint_label() const { return _hint; }
  engine::Button* claim_button() const { return _claim; }
  engine::Button* back_button() const { return _back; }
  engine::Control* list_view() const { return _list_column; }

  void _enter_tree() override;
  void _ready() override;
  void _process(double delta) override;

 private:
  void _build();
  void _build_filters(engine::Control* parent, engine::Control* rest);
  void _apply(const BestiaryEffects& fx);
  void _refiltered();
  void _layout_rows();
  void _make_row(size_t slot);
  void _bind_row(size_t slot, std::optional<size_t> position, float y);
  void _render_detail();
  void _update_header();
  void _rebuild_biomes();
  void _chips_changed();
  void _state_toggled(const std::string& key, bool on);
  void _show_views();
  // The sprite's portrait from stage 1 (dark at 1), the drawn body in
  // `color` where the sprite is missing, "?" before the first meeting.
  void _set_portrait(engine::TextureRect* rect, MonsterBodyView* body, engine::Label* unknown,
                     const std::string& visual, int stage, engine::Color color);
  void _send(const engine::Dict& msg);

  BestiaryModel _model;
  VirtualList _list;
  bool _built = false;
  bool _wired = false;
  std::vector<Row> _rows;
  engine::Label* _header = nullptr;
  engine::ProgressBar* _header_bar = nullptr;
  engine::Label* _hint = nullptr;
  engine::LineEdit* _search = nullptr;
  engine::OptionButton* _sort = nullptr;
  engine::SpinBox* _min_level = nullptr;
  engine::SpinBox* _max_level = nullptr;
  std::vector<engine::Button*> _chips;
  engine::OptionButton* _biome = nullptr;
  engine::Button* _incomplete = nullptr;
  engine::Button* _ready_toggle = nullptr;
  engine::Button* _filters_button = nullptr;
  engine::Control* _filter_box = nullptr;
  engine::Control* _header_box = nullptr;
  engine::Control* _filter_row = nullptr;
  engine::Control* _list_column = nullptr;
  engine::Label* _count = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  engine::Control* _content = nullptr;
  engine::ScrollContainer* _detail_scroll = nullptr;
  engine::VBoxContainer* _detail = nullptr;
  engine::Button* _claim = nullptr;
  engine::Node* _trash = nullptr;
  engine::Button* _back = nullptr;
  int _last_scroll = -1;
  float _last_area = -1;
};

}  // namespace client
