/*
 * Moves a context to a worker thread and back by pairing each bind with a release on the other
 * side. The join in take_back() makes the worker finish before this thread binds again.
 */
#include "engine/app/gl_context_loan.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl_driver_allocs.h"

namespace engine {

namespace {
constexpr const char* NOT_LENT =
    "[GL] the context could not be lent to a thread of its own; its first draws wait for the frame";
}  // namespace

bool GlContextLoan::lend(Bind bind, std::function<void()> job, std::function<void()> at_thread_end) {
  // An earlier loan must end first: assigning to a thread that is still joinable would terminate
  // the program.
  if (!take_back()) return false;
  if (!bind(false)) {
    log_warning(NOT_LENT);
    return false;
  }
  _bind = std::move(bind);
  // The thread gets its own copy of bind, leaving _bind for take_back().
  _thread = std::thread([bind = _bind, job = std::move(job), at_thread_end = std::move(at_thread_end)] {
    if (!bind(true)) {
      log_warning(NOT_LENT);
    } else {
      GL_DRIVER_ALLOCS_BEGIN;
      job();
      GL_DRIVER_ALLOCS_END;
      if (!bind(false)) log_warning("[GL] the lent context was not released where it was lent");
    }
    if (at_thread_end) at_thread_end();
  });
  return true;
}

bool GlContextLoan::take_back() {
  if (!_thread.joinable()) return true;
  _thread.join();
  if (_bind(true)) return true;
  log_error("[GL] the context could not be taken back from its loan");
  return false;
}

}  // namespace engine
