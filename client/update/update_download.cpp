/*
 * Fetches one file over HTTP into a ".part" file and renames it into place once its length and
 * SHA-256 match. start() sets up the job and calls connect(); then, frame by frame, _process()
 * waits for the reply head, on_head() judges it, and receive() moves bytes to disk until finish()
 * checks them. _phase says which step is due, and _held is both the resume offset and the running
 * byte count. Listeners must be connected before start(), since finished can fire inside that
 * call.
 */
#include "client/update/update_download.h"

#include <algorithm>
#include <cctype>

#include "engine/crypto/crypto.h"
#include "engine/io/user_dir.h"

namespace client::update {

namespace files = engine::files;
using engine::net::HttpRequest;

namespace {

std::string lower(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::string parent_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

UpdateDownload::UpdateDownload() {
  set_name("UpdateDownload");
  set_process(false);
}

void UpdateDownload::start(const std::string& url, const std::string& dest, const std::string& sha256, int64_t size,
                           bool allow_local) {
  stop();
  _url = url, _dest = dest, _sha256 = lower(sha256), _size = size, _allow_local = allow_local;
  // Only the per-user folder is ever written.
  const std::string dir = parent_of(dest);
  if (dest.empty() || !engine::user_dir::contains(dest) || !files::make_dirs(dir)) {
    fail("disco", false);
    return;
  }
  _held = 0;
  if (files::exists(part_path())) _held = files::size(part_path()).value_or(0);
  // With 1000 of 1000 bytes held, "bytes=1000-" would start past the end, so a full-length part is
  // fetched again from zero.
  if (_held >= _size) _held = 0;
  connect();
}

void UpdateDownload::connect() {
  engine::net::HttpOptions opts = test_options;
  // Identity encoding keeps received bytes equal to file bytes, which the range offset, size
  // checks and hash rely on.
  opts.headers = {"User-Agent: QuintarraUpdater/1", "Accept-Encoding: identity"};
  if (_held > 0) opts.headers.push_back("Range: bytes=" + std::to_string(_held) + "-");
  opts.idle_s = IDLE_TIMEOUT_S;
  opts.hold_bytes = READS_PER_FRAME * READ_BYTES;
  opts.allow_local_http = _allow_local;
  _phase = Phase::Connecting;
  set_process(true);
  if (!_req.start(_url, std::move(opts))) {
    fail("conexao", false);
    return;
  }
  _phase = Phase::Requested;
}

void UpdateDownload::_process(double) {
  if (_phase == Phase::Idle) return;
  if (_phase == Phase::Requested) {
    if (_req.head_received()) {
      on_head();
    } else if (_req.state() != HttpRequest::State::Running) {
      fail(_req.failure() == HttpRequest::Failure::Idle ? "tempo_esgotado"
           : _req.failure() == HttpRequest::Failure::Send ? "pedido"
                                                            : "conexao",
           false);
      return;
    }
  }
  // Not an else branch: when on_head() has just accepted the reply, body bytes that are already
  // here are read in the same frame.
  if (_phase == Phase::Receiving) receive();
}

void UpdateDownload::on_head() {
  const int status = _req.status();
  if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
    std::string location;
    for (const auto& line : _req.header_lines())
      if (lower(line.substr(0, 9)) == "location:") location = trim(line.substr(9));
    ++_redirects;
    const bool allowed = location.rfind("https://", 0) == 0 || (_allow_local && engine::net::is_local_http_url(location));
    if (_redirects > MAX_REDIRECTS || !allowed) {
      fail("redirecionamento", false);
      return;
    }
    // _held is untouched, so connect() sends the same Range to the new address.
    _url = location;
    connect();
    return;
  }
  if (status == 200) {
    _held = 0;
  } else if (status != 206) {
    fail("http_" + std::to_string(status), false);
    return;
  }
  // With 300 of 1000 bytes held, a 206 may announce at most 700 more, while a 200 must announce
  // exactly 1000. A reply without a length passes here and is measured while it arrives.
  if (const auto len = _req.content_length(); len && *len > 0) {
    if (_held + *len > _size || (status == 200 && *len != _size)) {
      fail("tamanho_inesperado", false);
      return;
    }
  }
  // After a 200 _held is 0, so the truncate drops the old partial bytes before the full body is
  // written.
  if (!_part.open(part_path()) || !_part.truncate(_held) || !_part.seek(_held)) {
    fail("disco", false);
    return;
  }
  _phase = Phase::Receiving;
}

void UpdateDownload::receive() {
  const bool failed = _req.state() == HttpRequest::State::Failed;
  // After a break every byte already here is kept, for the next resume.
  const int reads = failed ? 1 << 20 : READS_PER_FRAME;
  for (int i = 0; i < reads; ++i) {
    _chunk.clear();
    if (_req.read(_chunk, READ_BYTES) == 0) break;
    _held += static_cast<int64_t>(_chunk.size());
    // Tested before the write, so bytes beyond the expected size never reach the disk.
    if (_held > _size) {
      fail("maior_que_o_manifesto", false);
      return;
    }
    if (!_part.write(_chunk)) {
      fail("disco", false);
      return;
    }
  }
  progress.emit(_held, _size);
  if (_phase != Phase::Receiving) return;  // a listener cancelled
  // Leftover bytes wait for the next frame; if _held already equals _size, reading them trips the
  // size check above.
  if (_req.buffered() > 0) return;
  if (_held == _size || _req.state() == HttpRequest::State::Done) {
    finish();
  } else if (failed) {
    fail(_req.failure() == HttpRequest::Failure::Idle ? "tempo_esgotado" : "conexao",
         _req.failure() != HttpRequest::Failure::Idle);
  }
}

void UpdateDownload::finish() {
  // Closes the part file first, so it is measured, hashed and renamed with no handle open on it.
  stop();
  const auto len = files::size(part_path());
  if (!len || *len != _size) {
    fail("incompleto", true);
    return;
  }
  const auto hash = engine::crypto::sha256_file_hex(part_path());
  if (!hash || *hash != _sha256) {
    fail("hash_diferente", false);
    return;
  }
  // One rename over the old file: no failure loses it.
  if (!files::rename(part_path(), _dest)) {
    fail("disco", true);
    return;
  }
  finished.emit(true, std::string());
}

void UpdateDownload::stop() {
  _req.cancel();
  _part.close();
  _phase = Phase::Idle;
  set_process(false);
}

void UpdateDownload::cancel() { stop(); }

void UpdateDownload::fail(const std::string& reason, bool keep_part) {
  stop();
  if (!keep_part && !_dest.empty()) files::remove_file(part_path());
  finished.emit(false, reason);
}

}  // namespace client::update
