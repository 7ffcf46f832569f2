/*
 * Checks for a newer game version, decides how to offer it and carries the update through.
 * Building the node mounts the patches already stored; check_now() then fetches a manifest and its
 * signature, and process_manifest() verifies them, asks decide() for an action and either starts a
 * quiet patch download or opens the dialog. Both paths share one download node and read the
 * accepted manifest from _manifest, _raw and _sig. Work finishes in callbacks on later frames, so
 * dialog, toast and download are looked up again through their node handles before use.
 */
#include "client/update/updater.h"

#include <algorithm>
#include <cmath>

#include "client/net/server_endpoints.h"
#include "client/update/update_download.h"
#include "client/update/update_views.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/user_dir.h"
#include "engine/os/command_line.h"
#include "engine/os/platform.h"

namespace client::update {

using engine::Dict;

namespace {

// The views kept when no drawn ones are installed: same models, nothing drawn.
class PlainDialog final : public engine::Node, public UpdateDialogView {
 public:
  PlainDialog() : engine::Node("UpdateScreen") {}
  engine::Node& view_node() override { return *this; }
};

class PlainToast final : public engine::Node, public UpdateToastView {
 public:
  PlainToast() : engine::Node("UpdateToast") {}
  engine::Node& view_node() override { return *this; }
  // The hide countdown moves only through advance(), so an undrawn toast still needs its frame
  // time passed on.
  void _process(double dt) override { advance(dt); }
};

bool has_flag(std::string_view flag) {
  const auto& line = engine::command_line();
  auto in = [&](const std::vector<std::string>& v) { return std::find(v.begin(), v.end(), flag) != v.end(); };
  return in(line.arguments()) || in(line.user_args());
}

bool is_mobile_platform() {
  const std::string os = platform();
  return os == "android" || os == "ios";
}

std::string join_list(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out + "]";
}

}  // namespace

// The single request in flight and its callback, which gets the body on a 200 reply and nullopt on
// any other outcome.
struct Updater::Fetch {
  engine::net::HttpRequest request;
  std::function<void(std::optional<std::string>)> then;
};

Updater::Updater(Paths paths) : engine::Node("Updater") {
  state_path = paths.state_path.empty() ? default_state_path() : paths.state_path;
  patch_root = paths.patch_root.empty() ? default_patch_root() : paths.patch_root;
  const InstalledInfo installed = read_info();
  // A limit of 5 MB becomes 5242880 bytes. Negative settings become 0, which auto_patch_allowed()
  // takes as "no automatic patches".
  auto_max_bytes = static_cast<int64_t>(std::max(0.0, installed.auto_mb) * 1048576.0);
  apk_base_code = installed.base_code;
  _keys = load_pubkeys();
  // Needs the base code, keys and patch folder set above. The base code is taken before mounting,
  // so it comes from the installed game and not from a patch.
  const MountResult mounted = mount_patches(apk_base_code, _keys, patch_root, allow_local());
  patches_loaded = mounted.loaded;
  if (!mounted.dropped.empty()) {
    engine::log_warning("Updater: patches descartados " + join_list(mounted.dropped));
    for (const auto& entry : mounted.dropped) {
      static constexpr std::string_view LOAD_FAILED = ":load_falhou";
      // An entry such as "42:load_falhou" marks 42 as bad. Patches dropped for other reasons are
      // only logged.
      if (entry.size() > LOAD_FAILED.size() && entry.compare(entry.size() - LOAD_FAILED.size(), LOAD_FAILED.size(), LOAD_FAILED) == 0)
        mark_bad(std::stoll(entry.substr(0, entry.size() - LOAD_FAILED.size())));
    }
  }
  // Runs after the mount, so code and version_name are what read_info() reports with the patches
  // in place.
  read_version();
  set_process(false);
}

Updater::~Updater() = default;

void Updater::read_version() {
  const InstalledInfo now = read_info();
  code = now.code;
  version_name = now.name;
}

bool Updater::allow_local() const { return engine::platform().is_dev_run(); }

// Headless runs never check and release runs do so by default. A development run has to ask, with
// --update-check or a non-empty update-url.
bool Updater::enabled() const {
  if (engine::platform().is_headless()) return false;
  if (!engine::platform().is_dev_run()) return true;
  const auto url = server_endpoints::switch_value("update-url");
  return has_flag("--update-check") || (url && !url->empty());
}

// The override wins everywhere, while the update-url switch counts only in development runs.
std::string Updater::manifest_url() const {
  if (!manifest_url_override.empty()) return manifest_url_override;
  if (engine::platform().is_dev_run()) {
    if (auto url = server_endpoints::switch_value("update-url"); url && !url->empty()) return *url;
  }
  return default_manifest_url();
}

Dict Updater::client_fields() const {
  Dict d = Dict::object();
  d["clientCode"] = code;
  d["clientVersion"] = version_name;
  d["platform"] = platform();
  return d;
}

void Updater::mark_bad(int64_t bad) {
  UpdateState state = load_state(state_path);
  // The mark only rises: with 12 stored, marking 10 leaves 12.
  state.bad_code = std::max(state.bad_code, bad);
  save_state(state, state_path);
  engine::log_warning(engine::format("Updater: patch %d marcado como ruim; so tenta de novo com manifesto mais novo", {bad}));
}

void Updater::_ready() {
  if (!enabled()) return;
  // One frame later, so the first scene is up before the network is asked.
  engine::call_deferred([self = engine::Ref<Updater>(this)] {
    if (self) self->check_now();
  });
}

void Updater::fetch(const std::string& url, std::function<void(std::optional<std::string>)> then) {
  // Replaces any request still held, whose callback then never runs. check_now() avoids this by
  // refusing to overlap and by chaining its fetches one after another.
  _fetch = std::make_unique<Fetch>();
  _fetch->then = std::move(then);
  engine::net::HttpOptions opts = test_http;
  opts.headers = {"Cache-Control: no-cache"};
  opts.timeout_s = FETCH_TIMEOUT_S;
  opts.body_cap = MANIFEST_MAX_BYTES;
  opts.allow_local_http = allow_local();
  set_process(true);
  _fetch->request.start(url, std::move(opts));
}

void Updater::_process(double) {
  if (!_fetch) {
    set_process(false);
    return;
  }
  auto& req = _fetch->request;
  if (req.state() == engine::net::HttpRequest::State::Running) return;
  std::optional<std::string> body;
  if (req.state() == engine::net::HttpRequest::State::Done && req.status() == 200) {
    body.emplace();
    req.read(*body, MANIFEST_MAX_BYTES + 1);
  }
  // The callback is moved out and _fetch cleared before the call, because the callback may call
  // fetch() again. Clearing afterwards would destroy that new request.
  auto then = std::move(_fetch->then);
  _fetch.reset();
  then(std::move(body));
}

void Updater::check_now(std::function<void(const UpdateDecision&)> done) {
  if (_checking) {
    // A second caller is answered at once with "ocupado" and does not join the check under way.
    if (done) done(UpdateDecision::none("ocupado"));
    return;
  }
  _checking = true;
  const std::string base = manifest_url();
  // The changing query value makes each check a different address to caches between here and the
  // server.
  const std::string stamp = "?t=" + std::to_string(static_cast<int64_t>(engine::clock().unix_time()));
  auto self = engine::Ref<Updater>(this);
  // Common end of every path through the check. _checking is cleared before done runs, so done may
  // start another check. If either the manifest or its signature is absent, the result is
  // "sem_rede".
  auto finish = [self, done](std::optional<std::string> raw, std::optional<std::string> sig) {
    if (!self) return;
    self->_checking = false;
    self->_check_completed = true;
    UpdateDecision d = raw && sig ? self->process_manifest(*raw, *sig) : UpdateDecision::none("sem_rede");
    if (done) done(d);
  };
  auto fetch_sig = [self, stamp, finish](const std::string& url, std::optional<std::string> raw) {
    if (!self) return;
    if (!raw) return finish(std::nullopt, std::nullopt);
    // The signature comes from the same address as the manifest, so a platform manifest is never
    // paired with the common signature.
    self->fetch(url + ".sig" + stamp, [finish, raw](std::optional<std::string> sig) { finish(raw, std::move(sig)); });
  };
  auto fetch_common = [self, base, stamp, fetch_sig] {
    if (!self) return;
    self->fetch(base + stamp, [fetch_sig, base](std::optional<std::string> raw) { fetch_sig(base, std::move(raw)); });
  };
  if (base.empty()) return finish(std::nullopt, std::nullopt);
  const std::string os = platform();
  // Android and Windows try their own manifest first, but only at the default address; a custom
  // address is used exactly as given. The common manifest is the fallback when the platform one
  // does not arrive, not when its signature is absent.
  if (manifest_url_override.empty() && base == default_manifest_url() && (os == "android" || os == "windows")) {
    const std::string per_platform = platform_manifest_url(base);
    fetch(per_platform + stamp, [fetch_sig, fetch_common, per_platform](std::optional<std::string> raw) {
      if (raw) fetch_sig(per_platform, std::move(raw));
      else fetch_common();
    });
    return;
  }
  fetch_common();
}

UpdateDecision Updater::process_manifest(const std::string& raw, const std::string& sig) {
  const VerifyResult v = verify_manifest(raw, sig, _keys, allow_local());
  if (!v.ok) {
    engine::log_warning("Updater: manifesto rejeitado (" + v.reason + ")");
    return UpdateDecision::none(v.reason);
  }
  const UpdateState state = load_state(state_path);
  DecideContext ctx{code, apk_base_code, platform(), state, ""};
  // decide() must see the state as it was before this manifest. Only afterwards is the manifest
  // remembered, and one judged a replay leaves the stored state alone.
  const UpdateDecision d = decide(v.manifest, ctx);
  if (d.reason != "replay") save_state(remember(v.manifest, state), state_path);
  last_decision = d;
  if (!d.has_update()) return d;
  _manifest = v.manifest;
  // The exact text and signature are kept because store_patch() takes both along with the
  // downloaded pack.
  _raw = raw, _sig = sig;
  _has_manifest = true;
  update_found.emit(d);
  if (auto_patch_allowed(d)) {
    start_auto_patch();
    return d;
  }
  // A dismissed version is not offered again, but a required update opens the dialog regardless.
  if (d.action == "required" || v.manifest.version_code != _dismissed_code) open_dialog(d);
  return d;
}

bool Updater::auto_patch_allowed(const UpdateDecision& d) const {
  if (is_mobile_platform()) return false;
  // Only a small optional patch goes in without asking, and not while another download exists.
  // With a limit of 5242880 bytes, a pack of exactly that size qualifies and one byte more opens
  // the dialog.
  return d.action == "optional" && d.kind == "patch" && auto_max_bytes > 0 && _manifest.patch &&
         _manifest.patch->pack.size <= auto_max_bytes && !download();
}

UpdateDownload* Updater::new_download() {
  end_download();
  auto* dl = add_child(std::make_unique<UpdateDownload>());
  dl->test_options = test_http;
  _download_node = dl;
  return dl;
}

void Updater::end_download() {
  // The free is queued because this also runs inside the download's own finished signal, while its
  // code is still on the stack.
  if (auto* dl = download()) dl->queue_free();
  _download_node = nullptr;
}

UpdateDownload* Updater::download() const { return static_cast<UpdateDownload*>(_download_node.get()); }
// _dialog is a plain pointer that would dangle once the view is freed, so the node handle is
// tested first. toast() does the same.
UpdateDialogView* Updater::dialog() const { return _dialog_node ? _dialog : nullptr; }
UpdateToastView* Updater::toast() const { return _toast_node ? _toast : nullptr; }

UpdateToastView* Updater::ensure_toast() {
  if (toast()) return _toast;
  if (auto* views = engine::services::get<UpdateViews>()) {
    _toast = views->add_toast(*this);
  } else {
    auto* plain = add_child(std::make_unique<PlainToast>());
    _toast = plain;
  }
  _toast_node = &_toast->view_node();
  return _toast;
}

void Updater::start_auto_patch() {
  const int64_t v = _manifest.version_code;
  const std::string dest = cache_dir() + engine::format("/patch_%d.pck", {v});
  clean_cache();
  ensure_toast()->show_text("Baixando atualização 0%", 0);
  auto* dl = new_download();
  const auto self = engine::Ref<Updater>(this);
  dl->progress.connect(this, [this](const int64_t& done, const int64_t& total) {
    // Rounded down, so 100% shows only when every byte is here: 999 of 1000 gives 99.
    const int pct = static_cast<int>(std::floor(100.0 * done / std::max<int64_t>(total, 1)));
    if (auto* t = toast()) t->show_text(engine::format("Baixando atualização %d%%", {pct}), pct);
  });
  dl->finished.connect(this, [this, dest, v](const bool& ok, const std::string& reason) {
    end_download();
    if (!ok) return auto_failed("download " + reason);
    if (!store_patch(v, dest, _raw, _sig, patch_root)) return auto_failed("gravar");
    prune_patches(v, patch_root);
    clean_cache();
    auto* tree = get_tree();
    // A patch is applied live only on the login scene. Anywhere else it stays in patch_root, where
    // the constructor mounts it at the next start.
    if (!tree || tree->current_scene_path() != LOGIN_SCENE) {
      ensure_toast()->show_text("Atualização pronta: reinicie para aplicar", -1, 12);
      auto_finished.emit(std::string("pending_restart"));
      return;
    }
    const MountResult mounted = mount_patches(apk_base_code, _keys, patch_root, allow_local());
    // Mounting can succeed for other patches yet leave this one out, so its own number is looked
    // for. If absent, it is marked bad.
    if (std::find(mounted.loaded.begin(), mounted.loaded.end(), v) == mounted.loaded.end()) {
      mark_bad(v);
      return auto_failed("pacote nao carregou");
    }
    // The mount reports older patches too, so only new numbers are added: 3 loaded, then 3 and 5
    // reported, gives 3 and 5.
    for (int64_t c : mounted.loaded)
      if (std::find(patches_loaded.begin(), patches_loaded.end(), c) == patches_loaded.end()) patches_loaded.push_back(c);
    read_version();
    ensure_toast()->show_text("Atualização aplicada", -1, 4);
    auto_finished.emit(std::string("applied"));
    if (reload_fn) reload_fn();
    else if (auto* t = get_tree()) t->reload_current_scene();
  });
  // Started after both connects, because a start that fails reports it before returning. The patch
  // entry is present because auto_patch_allowed() tested it.
  dl->start(_manifest.patch->pack.url, dest, _manifest.patch->pack.sha256, _manifest.patch->pack.size, allow_local());
}

void Updater::auto_failed(const std::string& why) {
  engine::log_warning("Updater: auto-patch descartado (" + why + ")");
  clean_cache();
  if (auto* t = toast()) t->view_node().queue_free();
  // Cleared at once, as the node is freed later; the next ensure_toast() then builds a new toast.
  _toast_node = nullptr;
  auto_finished.emit(std::string("failed"));
}

void Updater::open_dialog(const UpdateDecision& d) {
  if (dialog()) return;
  struct KindText {
    const char* button;
    const char* hint;
  };
  // The default text serves "web" and any kind not matched below, for which on_accept() opens the
  // download page.
  KindText t{"Abrir página de download", "Seu app está desatualizado. Baixe a versão nova na página oficial."};
  if (d.kind == "patch")
    t = {"Atualizar", "Atualização rápida de conteúdo. O jogo precisa ser reaberto no fim."};
  else if (d.kind == "apk")
    t = {"Baixar atualização",
         "Abre o navegador para baixar o app. Depois toque no arquivo baixado e confirme a instalação (o Android pode "
         "pedir permissão para instalar apps desconhecidos)."};
  else if (d.kind == "pc")
    t = {"Baixar atualização", "Baixa e confere o pacote e abre a pasta com ele. Feche o jogo e instale."};
  UpdateDialogInfo info;
  info.version = _manifest.version;
  info.notes = _manifest.notes_pt;
  info.size_text = d.size > 0 ? engine::format("%.1f MB", {d.size / 1048576.0}) : "";
  info.required = d.action == "required";
  info.button = t.button;
  info.hint = t.hint;
  if (auto* views = engine::services::get<UpdateViews>()) {
    _dialog = views->add_dialog(*this);
  } else {
    auto* plain = add_child(std::make_unique<PlainDialog>());
    _dialog = plain;
  }
  _dialog_node = &_dialog->view_node();
  _dialog->accepted.connect(this, [this] { on_accept(); });
  _dialog->dismissed.connect(this, [this] { on_dismiss(); });
  _dialog->restart_requested.connect(this, [this] { restart_game(); });
  _dialog->setup(info);
}

void Updater::on_dismiss() {
  // Held in memory only, so an optional update can be offered again after a restart.
  _dismissed_code = _manifest.version_code;
  if (auto* d = dialog()) d->view_node().queue_free();
  _dialog_node = nullptr;
}

void Updater::on_accept() {
  // An empty kind counts as "web". An "apk" decision without an apk entry also ends at the
  // download page.
  const std::string kind = last_decision.kind.empty() ? "web" : last_decision.kind;
  if (kind == "patch" || kind == "pc") return start_dialog_download();
  if (kind == "apk" && _manifest.apk) {
    engine::platform().open_url(_manifest.apk->url);
    if (auto* d = dialog())
      d->set_status(engine::format("Baixe pelo navegador e abra o arquivo. SHA-256 esperado: %s",
                                   {_manifest.apk->sha256.substr(0, 16) + "..."}));
    return;
  }
  engine::platform().open_url(download_page_url());
}

void Updater::start_dialog_download() {
  auto* d = dialog();
  if (!d) return;
  const bool patch = last_decision.kind == "patch" && _manifest.patch;
  // With neither a patch nor a pc entry there is nothing to fetch, so the dialog stays as it is,
  // not busy.
  if (!patch && !_manifest.pc) return;
  const int64_t v = _manifest.version_code;
  const FileEntry entry = patch ? _manifest.patch->pack : *_manifest.pc;
  const std::string name = patch ? engine::format("patch_%d.pck", {v}) : safe_package_name(entry.url, v);
  const std::string dest = cache_dir() + "/" + name;
  // While busy, the model ignores both buttons, so a second press cannot start another download.
  d->set_busy(true);
  clean_cache();
  auto* dl = new_download();
  dl->progress.connect(this, [this](const int64_t& done, const int64_t& total) {
    if (auto* dlg = dialog()) dlg->set_progress(done, total);
  });
  dl->finished.connect(this, [this, patch, v, dest](const bool& ok, const std::string& reason) {
    end_download();
    auto* dlg = dialog();
    // Without a dialog nobody is waiting for the result, so a finished patch is not stored either.
    if (!dlg) return;
    if (!ok) {
      // Clearing busy makes the main button work again, and pressing it starts a new download.
      dlg->set_busy(false);
      dlg->set_status(engine::format("Falha no download (%s). Verifique a internet e tente de novo.", {reason}), true);
      return;
    }
    if (patch) {
      if (!store_patch(v, dest, _raw, _sig, patch_root)) {
        dlg->set_busy(false);
        dlg->set_status("Não consegui guardar a atualização.", true);
        return;
      }
      prune_patches(v, patch_root);
      clean_cache();
      dlg->show_done("Atualização pronta e verificada. Reabra o jogo para aplicar.",
                     platform() == "android" ? "Fechar o jogo" : "Reiniciar");
      return;
    }
    const std::string folder = cache_dir();
    // The package is not run from here: its folder is opened and installing is left to the player.
    engine::platform().open_folder(folder);
    dlg->show_done(engine::format("Pacote baixado e verificado em %s. Feche o jogo e instale.", {folder}),
                   "Fechar o jogo");
  });
  dl->start(entry.url, dest, entry.sha256, entry.size, allow_local());
}

void Updater::restart_game() {
  if (platform() == "android") {
    engine::platform().request_quit(0);
    return;
  }
  // If the restart fails the game still quits, so the player can reopen it by hand and the stored
  // patch gets mounted.
  if (auto r = engine::platform().restart(); !r) {
    engine::log_warning("[Updater] reinicio falhou: " + r.error);
    engine::platform().request_quit(0);
  }
}

void Updater::on_server_message(const std::string& kind, const Dict&) {
  if (!enabled() || _checking || dialog()) return;
  const bool required = kind == "update_required";
  // Ordinary messages start a check only while none has finished yet; "update_required" asks again
  // even after one.
  if (_check_completed && !required) return;
  const auto self = engine::Ref<Updater>(this);
  check_now([self, required](const UpdateDecision&) {
    if (!self || !required || self->dialog()) return;
    // The server refuses this version but the check opened no dialog, perhaps for lack of network.
    // A blank manifest drops earlier download entries, and kind "web" makes the main button open
    // the download page. Calling open_dialog() directly also skips the dismissed-version test.
    self->_manifest = UpdateManifest{};
    self->_manifest.version = "nova";
    self->_manifest.notes_pt = "Esta versão do jogo não é mais aceita pelo servidor.";
    self->last_decision = UpdateDecision{"required", "web", 0, ""};
    self->open_dialog(self->last_decision);
  });
}

}  // namespace client::update
