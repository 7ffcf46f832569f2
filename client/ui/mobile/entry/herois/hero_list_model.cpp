#include "client/ui/mobile/entry/herois/hero_list_model.h"

#include <algorithm>

#include "engine/io/dict.h"

namespace client {

void HeroListModel::set_loading() { _shown = Shown::LOADING; }

void HeroListModel::set_error(std::string text) {
  _shown = Shown::ERROR;
  _state_title = LOAD_FAILED;
  _state_text = std::move(text);
}

void HeroListModel::show_characters(const engine::Dict& list) {
  if (_deleting >= 0 && _deleting < _sel) --_sel;
  _deleting = -1;
  _list = list.is_array() ? list : engine::Dict::array();
  const int n = size();
  _sel = n == 0 ? -1 : std::clamp(_sel, 0, n - 1);
  if (n == 0) {
    _shown = Shown::EMPTY;
    _state_title = EMPTY_TITLE;
    _state_text = EMPTY_TEXT;
  } else {
    _shown = Shown::LIST;
  }
}

bool HeroListModel::select(int index) {
  if (index < 0 || index >= size()) return false;
  if (_entering && index != _sel) return false;
  _sel = index;
  _message.clear();
  return true;
}

bool HeroListModel::enter() {
  if (_sel < 0 || _entering || _deleting >= 0) return false;
  _message.clear();
  _entering = true;
  return true;
}

void HeroListModel::select_failed(const std::string& friendly_reason) {
  _entering = false;
  if (!friendly_reason.empty()) _message = friendly_reason;
}

int HeroListModel::begin_delete(int index, const std::string& name) {
  if (!may_delete()) return 0;
  if (index < 0 || index >= size() || engine::get_str(_list[size_t(index)], "name") != name) {
    _message = CHANGED;
    return 0;
  }
  _deleting = index;
  return ++_seq;
}

void HeroListModel::deleted(bool ok) {
  // A success ends with the list that follows it.
  if (ok || _deleting < 0) return;
  _deleting = -1;
  _message = DELETE_FAILED;
}

void HeroListModel::delete_timed_out(int seq) {
  if (seq != _seq || _deleting < 0) return;
  _deleting = -1;
  _shown = Shown::ERROR;
  _state_title = SLOW_TITLE;
  _state_text = SLOW_TEXT;
}

void HeroListModel::connection_lost() {
  if (_deleting < 0) return;
  _deleting = -1;
  set_error(LOST);
}

}  // namespace client
