/*
 * Checks the folders of REQUIRED_DATA through the virtual file system and, if some are absent,
 * logs them in one Portuguese sentence whose punctuation and ending follow their number.
 */
#include "client/util/data_check.h"

#include "engine/core/log.h"
#include "engine/io/vfs.h"

namespace client {

std::string missing_data_warning(const std::string& base, const std::vector<std::string>& missing) {
  if (missing.empty()) return {};
  std::string names;
  for (size_t i = 0; i < missing.size(); ++i) {
    // The last name is joined with " e " and earlier ones with commas, so two missing folders read
    // "data/ e assets/fonts/ não encontradas".
    if (i > 0) names += i + 1 == missing.size() ? " e " : ", ";
    names += missing[i] + "/";
  }
  return "[Quintarra] " + names + " não encontrad" + (missing.size() > 1 ? "as" : "a") + " em " +
         (base.empty() ? std::string("(nenhuma pasta)") : base) +
         " (procurado em QUINTARRA_DATA_DIR, na pasta do programa, em QUINTARRA_SOURCE_DIR e nas pastas acima "
         "do programa); sem elas não há textos nem fontes. Rode a partir da pasta do jogo ou defina QUINTARRA_DATA_DIR.";
}

bool check_installed_data() {
  std::vector<std::string> missing;
  for (const std::string& folder : REQUIRED_DATA)
    if (!engine::vfs::is_dir(folder)) missing.push_back(folder);
  if (missing.empty()) return true;
  engine::log_warning(missing_data_warning(engine::vfs::base_dir(), missing));
  return false;
}

}  // namespace client
