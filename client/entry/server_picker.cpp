/*
 * Ties a header and a drop-down to a model that holds the entries, the selection and the probes. A
 * pick in the drop-down goes to the model, which calls back through two hooks to save the id and
 * open the connection; the widgets are then redrawn from the model. Frames drive the probes only
 * once the list is loaded, and a redraw follows only when a measurement changed.
 */
#include "client/entry/server_picker.h"

#include "client/entry/entry_screen_kit.h"
#include "client/net/network_client.h"
#include "client/net/server_endpoints.h"
#include "client/ui_kit/status_dot.h"
#include "client/util/settings_store.h"
#include "engine/core/services.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"

namespace client {

using namespace engine;

ServerPicker::ServerPicker(NetworkClient* net, net::TransportFactory probe_factory) : _net(net) {
  set_name(NODE_NAME);
  _model.probe_transports = std::move(probe_factory);
  _model.save_choice = [](const std::string& id) {
    SettingsStore::set_value("ui", "server", id);
    SettingsStore::save();
  };
  _model.connect = [this](const std::string& host, int port) {
    // Looked up at each connect, so with a null `net` a NetworkClient registered after
    // construction is still found. With none at all the choice is saved and nothing connects.
    NetworkClient* n = _net ? _net : services::get<NetworkClient>();
    if (n) n->connect_to_server(host, port);
  };

  auto* header = add_child<HBoxContainer>("Header");
  Label* title = entry_kit::add_label(header, "TitleLabel", HEADER_TEXT, "HeaderLabel");
  title->set_h_size_flags(SIZE_EXPAND_FILL);
  _status = entry_kit::add_label(header, "StatusLabel", "", "SmallLabel");
  _status->set_horizontal_alignment(HAlignment::Right);

  _list = add_child<OptionButton>("ServerList");
  _list->set_custom_minimum_size({0, LIST_MIN_HEIGHT});
  _list->set_h_size_flags(SIZE_EXPAND_FILL);
  _list->item_selected.connect(this, [this](int index) {
    _model.choose(index);
    _refresh();
  });
}

void ServerPicker::_ready() {
  // Loading again would drop the measurements and the running probes, so a repeated _ready leaves
  // the list alone.
  if (_loaded) return;
  _loaded = true;
  _model.load(server_endpoints::server_list(), SettingsStore::get_string("ui", "server"));
  _fill_items();
}

void ServerPicker::_process(double delta) {
  if (_loaded && _model.process(delta)) _refresh();
}

void ServerPicker::reconnect() {
  _model.reconnect();
  _refresh();
}

void ServerPicker::_fill_items() {
  _list->clear();
  for (size_t i = 0; i < _model.entries().size(); ++i)
    _list->add_icon_item(StatusDot::tinted(_model.dot_color(i)), _model.entry_text(i));
  _refresh();
}

void ServerPicker::_refresh() {
  for (size_t i = 0; i < _model.entries().size() && static_cast<int>(i) < _list->get_item_count(); ++i) {
    const int index = static_cast<int>(i);
    _list->set_item_text(index, _model.entry_text(i));
    _list->set_item_icon(index, StatusDot::tinted(_model.dot_color(i)));
  }
  _list->select(_model.selected());
  _status->set_text(_model.status_text());
  entry_kit::set_font_color(_status, _model.status_color());
}

}  // namespace client
