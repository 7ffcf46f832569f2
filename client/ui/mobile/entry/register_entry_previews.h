#pragma once
// The entry screens' preview scenes: each makes its real screen in preview
// mode (no presenter, nothing sent, back ignored) and shows it in the
// setting the last user switch names: --state= for login, account and
// worlds, --mode= for the hero list and hero creation.
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace engine {
class SceneRegistry;
}

namespace client {

class MEntryRoot;

inline constexpr const char* LOGIN_PREVIEW_SCENE = "ui/mobile/entry/Login/login_preview";
inline constexpr const char* CONTA_PREVIEW_SCENE = "ui/mobile/entry/Conta/conta_preview";
inline constexpr const char* MUNDO_PREVIEW_SCENE = "ui/mobile/entry/Mundo/mundo_preview";
inline constexpr const char* HEROIS_PREVIEW_SCENE = "ui/mobile/entry/Herois/herois_preview";
inline constexpr const char* CRIAR_HEROI_PREVIEW_SCENE = "ui/mobile/entry/CriarHeroi/criar_heroi_preview";

// The value of the last `key`= switch (dashes optional) of `user_args`,
// else `fallback`.
std::string preview_setting_from(const std::vector<std::string>& user_args, const std::string& key,
                                 const std::string& fallback);
// preview_setting_from with the key "state".
std::string preview_state_from(const std::vector<std::string>& user_args, const std::string& fallback);
// "state" or "mode": the switch the preview at `path` reads ("" for a path
// that is no entry preview).
std::string preview_switch_of(const std::string& path);

class EntryPreview : public engine::Node {
 public:
  using Make = std::function<std::unique_ptr<MEntryRoot>()>;
  using Apply = std::function<void(MEntryRoot& screen, const std::string& setting)>;
  struct Setting {
    std::string key;       // the switch's name: "state" or "mode"
    std::string fallback;  // without the switch
  };
  // `make` builds the screen (and fills what must be there before it
  // enters the tree); `apply` puts it in the chosen setting once it is in.
  // `user_args`: the process's when none are given.
  EntryPreview(std::string name, Make make, Apply apply, Setting setting,
               std::optional<std::vector<std::string>> user_args = std::nullopt);
  std::string_view get_class() const override { return "EntryPreview"; }
  void _enter_tree() override;

  MEntryRoot* screen() const { return _screen; }
  // The chosen state or mode.
  const std::string& state() const { return _state; }

 private:
  Make _make;
  Apply _apply;
  Setting _setting;
  std::vector<std::string> _args;
  MEntryRoot* _screen = nullptr;
  std::string _state;
};

// Makes the preview of `path` with these user arguments (tests); null for
// a path that is no entry preview.
std::unique_ptr<EntryPreview> make_entry_preview(const std::string& path, std::vector<std::string> user_args);
void register_entry_previews(engine::SceneRegistry& registry);

}  // namespace client
