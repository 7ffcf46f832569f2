#include "client/app/app_entry_neighbours.h"

#include "client/ui/router/ui_router.h"
#include "engine/core/services.h"

namespace client {

bool AppEntryNeighbours::redirect_entry(engine::Node* screen) {
  auto* router = engine::services::get<UIRouter>();
  return router && router->redirect_entry(screen);
}

}  // namespace client
