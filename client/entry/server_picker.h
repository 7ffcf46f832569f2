#pragma once
// The server picker the login screen places above its fields: a header
// ("Servidor de Jogo" and the selected server's status), a drop-down of the
// login endpoints with a status dot each, probed while it is shown. Choosing
// an entry saves it as "server" of section "ui" and connects to it at once;
// opening the picker on the saved entry does not connect.
#include "client/entry/server_picker_model.h"
#include "engine/ui/box_container.h"

namespace engine {
class Label;
class OptionButton;
}  // namespace engine

namespace client {

class NetworkClient;

class ServerPicker : public engine::VBoxContainer {
 public:
  static constexpr const char* NODE_NAME = "ServerPicker";
  static constexpr const char* HEADER_TEXT = "Servidor de Jogo";
  static constexpr float LIST_MIN_HEIGHT = 44.0f;

  // `net` is where choices connect (the NetworkClient service when null);
  // probes open their sockets through `probe_factory` (real ones when empty).
  explicit ServerPicker(NetworkClient* net = nullptr, engine::net::TransportFactory probe_factory = {});
  std::string_view get_class() const override { return "ServerPicker"; }
  void _ready() override;
  void _process(double delta) override;

  // Connects again to the selected entry (the first when none is).
  void reconnect();

  const ServerPickerModel& model() const { return _model; }
  engine::OptionButton* list() const { return _list; }
  engine::Label* status_label() const { return _status; }

 private:
  void _fill_items();
  void _refresh();

  NetworkClient* _net = nullptr;
  ServerPickerModel _model;
  engine::Label* _status = nullptr;
  engine::OptionButton* _list = nullptr;
  bool _loaded = false;
};

}  // namespace client
