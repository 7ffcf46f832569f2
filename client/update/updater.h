#pragma once
// The updater service: mounts the verified patches of the per-user store as
// it is made (before any other service and the first scene), then checks the
// signed manifest, applies a small patch by itself on desktops or offers the
// update in its dialog, gives the version in use, restarts on request and
// answers the server's update messages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/net/net_neighbours.h"
#include "client/update/update_core.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/net/http_client.h"

namespace client::update {

class UpdateDialogView;
class UpdateToastView;
class UpdateDownload;

class Updater : public engine::Node, public client::NetUpdates {
 public:
  static constexpr const char* LOGIN_SCENE = "scenes/hud/login_screen";
  static constexpr double FETCH_TIMEOUT_S = 6.0;

  struct Paths {
    std::string state_path;  // "" : updates/state.json in the user folder
    std::string patch_root;  // "" : patches in the user folder
  };

  explicit Updater(Paths paths = {});
  ~Updater() override;
  std::string_view get_class() const override { return "Updater"; }

  int64_t code = 0;
  int64_t apk_base_code = 0;
  std::string version_name;
  std::vector<int64_t> patches_loaded;
  UpdateDecision last_decision;
  std::string manifest_url_override;
  std::string state_path;
  std::string patch_root;
  int64_t auto_max_bytes = 26214400;
  std::function<void()> reload_fn;
  // Test runs only: handed to every fetch and download.
  engine::net::HttpOptions test_http;

  engine::Signal<UpdateDecision> update_found;
  engine::Signal<std::string> auto_finished;  // "failed", "pending_restart", "applied"

  bool enabled() const;
  bool allow_local() const;
  engine::Dict client_fields() const override;
  void on_server_message(const std::string& kind, const engine::Dict& data) override;
  // Fetches and processes the manifest; `done` hears the decision once the fetches end.
  void check_now(std::function<void(const UpdateDecision&)> done = {});
  UpdateDecision process_manifest(const std::string& raw, const std::string& sig);
  void restart_game();

  bool checking() const { return _checking; }
  bool check_completed() const { return _check_completed; }
  UpdateDialogView* dialog() const;
  UpdateToastView* toast() const;
  UpdateDownload* download() const;
  std::string manifest_url() const;

  void _ready() override;
  void _process(double delta) override;

 private:
  struct Fetch;
  void fetch(const std::string& url, std::function<void(std::optional<std::string>)> then);
  void mark_bad(int64_t bad);
  bool auto_patch_allowed(const UpdateDecision& d) const;
  void start_auto_patch();
  void auto_failed(const std::string& why);
  void open_dialog(const UpdateDecision& d);
  void on_accept();
  void on_dismiss();
  void start_dialog_download();
  UpdateDownload* new_download();
  void end_download();
  UpdateToastView* ensure_toast();
  void read_version();

  std::vector<engine::crypto::PublicKey> _keys;
  UpdateManifest _manifest;
  bool _has_manifest = false;
  std::string _raw, _sig;
  engine::Ref<engine::Node> _dialog_node;
  UpdateDialogView* _dialog = nullptr;
  engine::Ref<engine::Node> _toast_node;
  UpdateToastView* _toast = nullptr;
  engine::Ref<engine::Node> _download_node;
  bool _checking = false;
  bool _check_completed = false;
  int64_t _dismissed_code = -1;
  std::unique_ptr<Fetch> _fetch;
};

}  // namespace client::update
