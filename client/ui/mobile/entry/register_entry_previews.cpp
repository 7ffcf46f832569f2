/*
 * Builds the entry preview scenes and registers them by path. The registry holds a factory per
 * path, which calls make_entry_preview with the user arguments to get an EntryPreview node. When
 * that node enters the tree it reads its switch, makes the real screen, marks it as a preview,
 * adds it as a child and applies the chosen setting, in that order.
 */
#include "client/ui/mobile/entry/register_entry_previews.h"

#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_preview.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/herois/herois_preview.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "engine/core/scene_registry.h"
#include "engine/os/command_line.h"

namespace client {

// "--state=full", "-state=full" and "state=full" all give "full". The loop runs to the end so that
// the last match wins, and "--state=" gives an empty string, not the fallback.
std::string preview_setting_from(const std::vector<std::string>& user_args, const std::string& key,
                                 const std::string& fallback) {
  const std::string prefix = key + "=";
  std::string value = fallback;
  for (const std::string& a : user_args) {
    const size_t start = a.find_first_not_of('-');
    // An empty argument or one of dashes alone has no start; substr would throw on npos.
    if (start == std::string::npos) continue;
    const std::string_view s = std::string_view(a).substr(start);
    if (s.substr(0, prefix.size()) == prefix) value = std::string(s.substr(prefix.size()));
  }
  return value;
}

std::string preview_state_from(const std::vector<std::string>& user_args, const std::string& fallback) {
  return preview_setting_from(user_args, "state", fallback);
}

// The names returned here must match the Setting keys in make_entry_preview, which are written out
// separately.
std::string preview_switch_of(const std::string& path) {
  if (path == LOGIN_PREVIEW_SCENE || path == CONTA_PREVIEW_SCENE || path == MUNDO_PREVIEW_SCENE) return "state";
  if (path == HEROIS_PREVIEW_SCENE || path == CRIAR_HEROI_PREVIEW_SCENE) return "mode";
  return "";
}

// Only an absent user_args falls back to the process's arguments; an empty vector is taken as
// given and leads to the fallback setting.
EntryPreview::EntryPreview(std::string name, Make make, Apply apply, Setting setting,
                           std::optional<std::vector<std::string>> user_args)
    : engine::Node(std::move(name)),
      _make(std::move(make)),
      _apply(std::move(apply)),
      _setting(std::move(setting)),
      _args(user_args ? std::move(*user_args) : engine::command_line().user_args()) {}

void EntryPreview::_enter_tree() {
  // A node that enters the tree again keeps its first screen and setting instead of adding a
  // second child.
  if (_screen) return;
  _state = preview_setting_from(_args, _setting.key, _setting.fallback);
  std::unique_ptr<MEntryRoot> s = _make();
  // Set before add_child, so the screen already knows it is a preview when it joins the tree.
  s->preview = true;
  // Ownership passes to the tree here; _screen is a plain pointer to the child.
  _screen = add_child(std::move(s));
  _apply(*_screen, _state);
}

namespace {

// The cast is unchecked, so Screen must be the type that the paired Make builds.
template <class Screen>
EntryPreview::Apply apply_state() {
  return [](MEntryRoot& s, const std::string& state) { static_cast<Screen&>(s).preview_state(state); };
}

template <class Screen>
EntryPreview::Make plain() {
  return [] { return std::make_unique<Screen>(); };
}

}  // namespace

std::unique_ptr<EntryPreview> make_entry_preview(const std::string& path, std::vector<std::string> user_args) {
  // Wrapped even when empty, so the caller's arguments are used and never the process's.
  std::optional<std::vector<std::string>> args(std::move(user_args));
  if (path == LOGIN_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("LoginPreview", plain<LoginMobile>(), apply_state<LoginMobile>(),
                                          EntryPreview::Setting{"state", "online"}, std::move(args));
  if (path == CONTA_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("ContaPreview", plain<ContaMobile>(), apply_state<ContaMobile>(),
                                          EntryPreview::Setting{"state", "online"}, std::move(args));
  if (path == MUNDO_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("MundoPreview", plain<MundoMobile>(), apply_state<MundoMobile>(),
                                          EntryPreview::Setting{"state", "list"}, std::move(args));
  // This screen needs prepare to run before it enters the tree, so it has its own Make instead of
  // plain.
  if (path == HEROIS_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>(
        "HeroisPreview",
        [] {
          auto s = std::make_unique<HeroisMobile>();
          herois_preview::prepare(*s);
          return s;
        },
        [](MEntryRoot& s, const std::string& mode) { herois_preview::show_mode(static_cast<HeroisMobile&>(s), mode); },
        EntryPreview::Setting{"mode", ""}, std::move(args));
  if (path == CRIAR_HEROI_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>(
        "CriarHeroiPreview", plain<CriarHeroiMobile>(),
        [](MEntryRoot& s, const std::string& mode) {
          criar_heroi_preview::show_mode(static_cast<CriarHeroiMobile&>(s), mode);
        },
        EntryPreview::Setting{"mode", "1"}, std::move(args));
  // An unknown path gives null, so a new preview needs a branch above as well as an entry in the
  // registration loop.
  return nullptr;
}

void register_entry_previews(engine::SceneRegistry& registry) {
  for (const char* path : {LOGIN_PREVIEW_SCENE, CONTA_PREVIEW_SCENE, MUNDO_PREVIEW_SCENE, HEROIS_PREVIEW_SCENE,
                           CRIAR_HEROI_PREVIEW_SCENE})
    registry.add(path, [p = std::string(path)] {
      return make_entry_preview(p, engine::command_line().user_args());
    });
}

}  // namespace client
