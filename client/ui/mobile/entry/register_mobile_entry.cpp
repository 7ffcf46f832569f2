/*
 * Fills a scene registry with factories for the mobile entry screens, each keyed by the SCENE
 * constant of the class it builds. Registering constructs no screen by itself: a lambda makes a
 * fresh one when it is called and hands ownership to its caller as a unique_ptr.
 */
#include "client/ui/mobile/entry/register_mobile_entry.h"

#include <memory>

#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/criar_heroi/criar_heroi_mobile.h"
#include "client/ui/mobile/entry/herois/herois_mobile.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/mundo/mundo_mobile.h"
#include "engine/core/scene_registry.h"

namespace client {

void register_mobile_entry_scenes(engine::SceneRegistry& registry) {
  registry.add(LoginMobile::SCENE, [] { return std::make_unique<LoginMobile>(); });
  registry.add(ContaMobile::SCENE, [] { return std::make_unique<ContaMobile>(); });
  registry.add(MundoMobile::SCENE, [] { return std::make_unique<MundoMobile>(); });
  registry.add(HeroisMobile::SCENE, [] { return std::make_unique<HeroisMobile>(); });
  registry.add(CriarHeroiMobile::SCENE, [] { return std::make_unique<CriarHeroiMobile>(); });
}

}  // namespace client
