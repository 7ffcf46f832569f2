#include "client/ui/mobile/entry/register_entry_previews.h"

#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "engine/core/scene_registry.h"
#include "engine/os/command_line.h"

namespace client {

std::string preview_state_from(const std::vector<std::string>& user_args, const std::string& fallback) {
  std::string state = fallback;
  for (const std::string& a : user_args) {
    const size_t start = a.find_first_not_of('-');
    if (start == std::string::npos) continue;
    const std::string_view s = std::string_view(a).substr(start);
    if (s.substr(0, 6) == "state=") state = std::string(s.substr(6));
  }
  return state;
}

EntryPreview::EntryPreview(std::string name, Make make, Apply apply, std::string default_state,
                           std::optional<std::vector<std::string>> user_args)
    : engine::Node(std::move(name)),
      _make(std::move(make)),
      _apply(std::move(apply)),
      _default(std::move(default_state)),
      _args(user_args ? std::move(*user_args) : engine::command_line().user_args()) {}

void EntryPreview::_enter_tree() {
  if (_screen) return;
  _state = preview_state_from(_args, _default);
  std::unique_ptr<MEntryRoot> s = _make();
  s->preview = true;
  _screen = add_child(std::move(s));
  _apply(*_screen, _state);
}

namespace {
template <class Screen>
EntryPreview::Apply apply_state() {
  return [](MEntryRoot& s, const std::string& state) { static_cast<Screen&>(s).preview_state(state); };
}
}  // namespace

std::unique_ptr<EntryPreview> make_entry_preview(const std::string& path, std::vector<std::string> user_args) {
  std::optional<std::vector<std::string>> args(std::move(user_args));
  if (path == LOGIN_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("LoginPreview", [] { return std::make_unique<LoginMobile>(); },
                                          apply_state<LoginMobile>(), "online", std::move(args));
  if (path == CONTA_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("ContaPreview", [] { return std::make_unique<ContaMobile>(); },
                                          apply_state<ContaMobile>(), "online", std::move(args));
  if (path == MUNDO_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("MundoPreview", [] { return std::make_unique<MundoMobile>(); },
                                          apply_state<MundoMobile>(), "list", std::move(args));
  if (path == HEROIS_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("HeroisPreview", [] { return std::make_unique<HeroisMobile>(); },
                                          apply_state<HeroisMobile>(), "list", std::move(args));
  if (path == CRIAR_HEROI_PREVIEW_SCENE)
    return std::make_unique<EntryPreview>("CriarHeroiPreview", [] { return std::make_unique<CriarHeroiMobile>(); },
                                          apply_state<CriarHeroiMobile>(), "step1", std::move(args));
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
