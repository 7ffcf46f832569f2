/*
 * Gives the catalogue a factory that builds a new RankingWindow per call, handed over directly
 * without a WindowPart.
 */
#include "client/windows/ranking/register_ranking_window.h"

#include <memory>

#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/ranking/ranking_window.h"

namespace client {

void register_ranking_window(WindowCatalogue& catalogue) {
  catalogue.set_factory(window_id::RANKING, [] { return std::make_unique<RankingWindow>(); });
}

}  // namespace client
