/*
 * Answers the redirect and version questions from one shared set of hooks. An empty std::function
 * would throw when called, so each wrapper tests its hook first.
 */
#include "client/entry/entry_hooks.h"

namespace client {

EntryHooks& EntryHooks::get() {
  static EntryHooks hooks;
  return hooks;
}

bool EntryHooks::call_redirect(engine::Node* screen) const { return redirect_entry ? redirect_entry(screen) : false; }

std::string EntryHooks::call_version_name() const { return version_name ? version_name() : "0.0.0"; }

int EntryHooks::call_version_code() const { return version_code ? version_code() : 0; }

}  // namespace client
