#pragma once
// One download of a file named by a verified manifest into the user folder:
// resumes a ".part" file, accepts only the answers it expects, follows at
// most three redirects itself, reports progress once per frame, and gives
// the file its final name only when its size and SHA-256 match.
#include <cstdint>
#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/io/resume_file.h"
#include "engine/net/http_client.h"

namespace client::update {

class UpdateDownload : public engine::Node {
 public:
  static constexpr double IDLE_TIMEOUT_S = 25.0;
  static constexpr int READS_PER_FRAME = 16;
  static constexpr size_t READ_BYTES = 65536;
  static constexpr int MAX_REDIRECTS = 3;

  enum class Phase { Idle, Connecting, Requested, Receiving };

  UpdateDownload();
  std::string_view get_class() const override { return "UpdateDownload"; }

  void start(const std::string& url, const std::string& dest, const std::string& sha256, int64_t size,
             bool allow_local = false);
  // Stops at once; the partial file stays; no signal.
  void cancel();

  engine::Signal<int64_t, int64_t> progress;       // held, expected
  engine::Signal<bool, std::string> finished;      // ok, reason

  Phase phase() const { return _phase; }
  const std::string& url() const { return _url; }
  int64_t held() const { return _held; }
  std::string part_path() const { return _dest + ".part"; }

  // Test runs only: CA file and loopback mapping handed to each request.
  engine::net::HttpOptions test_options;

  void _process(double delta) override;

 private:
  void connect();
  void on_head();
  void receive();
  void finish();
  void fail(const std::string& reason, bool keep_part);
  void stop();

  std::string _url, _dest, _sha256;
  int64_t _size = 0;
  bool _allow_local = false;
  int64_t _held = 0;
  int _redirects = 0;
  Phase _phase = Phase::Idle;
  engine::net::HttpRequest _req;
  engine::ResumeFile _part;
  std::string _chunk;
};

}  // namespace client::update
