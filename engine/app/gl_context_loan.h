#pragma once
#include <functional>
#include <thread>

namespace engine {

// Lends a GL context to one job on a thread of its own, and takes it back
// when its owner next draws: what the driver does on its first draws then
// runs while the owner starts up. A context is current on one thread at a
// time, so it is released here before the job binds it and released there
// before it is bound here again.
class GlContextLoan {
 public:
  // Makes the context current on the calling thread (true) or releases it
  // there (false); false when the window system refused.
  using Bind = std::function<bool(bool current)>;

  GlContextLoan() = default;
  ~GlContextLoan() { take_back(); }
  GlContextLoan(const GlContextLoan&) = delete;
  GlContextLoan& operator=(const GlContextLoan&) = delete;

  // Releases the context on this thread and runs `job` where it is current;
  // `at_thread_end` runs last on that thread, whatever happened (what the
  // window system kept for it). False, with nothing lent and the context
  // still current here, when it cannot be released; a job whose thread
  // cannot bind it does not run.
  bool lend(Bind bind, std::function<void()> job, std::function<void()> at_thread_end = {});
  // Waits for the job and makes the context current here again; false when
  // it could not be bound. Nothing to do (true) when nothing is lent.
  bool take_back();
  bool lent() const { return _thread.joinable(); }

 private:
  Bind _bind;
  std::thread _thread;
};

}  // namespace engine
