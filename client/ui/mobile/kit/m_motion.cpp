/*
 * Answers the reduced-motion question from the settings store.
 */
#include "client/ui/mobile/kit/m_motion.h"

#include "client/util/settings_store.h"

namespace client {

bool MMotion::reduced() { return SettingsStore::get_bool("ui", "reduce_motion"); }

}  // namespace client
