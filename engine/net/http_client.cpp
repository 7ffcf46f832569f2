/*
 * Runs HTTP requests without waiting on the network, all on one shared libcurl multi handle.
 * start() checks the URL, sets up an easy handle and enters the request in running(); after that
 * poll_http() has to be called repeatedly, since it drives the transfers, finishes them and
 * applies the time limits. libcurl hands data to on_header and on_body, which fill the Impl, and
 * the caller takes the body out with read(). Whether a request ends, fails or is cancelled,
 * release() takes its handle out of libcurl and running(). Nothing here locks, so these calls must
 * not overlap on different threads.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine::net {

// libcurl's callbacks and running() hold raw pointers to this object, so it must stay at one
// address while a transfer runs. start() therefore resets it in place.
struct HttpRequest::Impl {
  CURL* easy = nullptr;
  // libcurl keeps pointers to option lists instead of copying them, so both lists must live until
  // the easy handle is gone.
  curl_slist* headers = nullptr;
  curl_slist* connect_to = nullptr;
  HttpOptions opts;
  State state = State::Idle;
  Failure failure = Failure::None;
  std::string error;
  bool head = false;
  int status = 0;
  std::vector<std::string> header_lines;
  // Body bytes received but not yet taken by read().
  std::string rx;
  // Counts accepted body bytes, including those read() has removed, so the cap applies to the
  // whole body and not to what is buffered.
  size_t rx_total = 0;
  bool paused = false;
  uint64_t started_ms = 0;
  // Set at the start and moved on by body bytes only; header lines do not extend the idle limit.
  uint64_t last_rx_ms = 0;
  char errbuf[CURL_ERROR_SIZE] = {};

  void release();
  void fail(Failure f, std::string why);
};

namespace {

// libcurl and the TLS, LDAP, Kerberos and SSH libraries it brings are opened
// by the first request, not by the program's start: loading and binding them
// cost every start a sixth of its way to the first frame, and most runs
// fetch nothing until much later.
struct Curl {
  // decltype takes only the type of each function, so the program gets no link-time reference to
  // libcurl.
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_multi_init) multi_init = nullptr;
  decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&::curl_multi_perform) multi_perform = nullptr;
  decltype(&::curl_multi_info_read) multi_info_read = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  // Variadic, so arguments are not converted to what the option expects: numbers must be passed as
  // long, as in 0L or 1L.
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_pause) easy_pause = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  CURLM* multi = nullptr;
};

template <typename F>
bool bind(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

// Null (and one log line) when the library or one of its entry points is missing.
const Curl* curl() {
  // The static runs the loader once and keeps its answer, even a null one: after a failure later
  // calls return null at once, with no retry and no second log line.
  static const Curl* loaded = []() -> const Curl* {
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      log_error(std::string("[http] libcurl could not be loaded: ") + (why ? why : "unknown"));
      return nullptr;
    }
    // Static because the returned pointer must outlive the lambda.
    static Curl c;
    const bool all = bind(lib, "curl_global_init", c.global_init) && bind(lib, "curl_multi_init", c.multi_init) &&
                     bind(lib, "curl_multi_add_handle", c.multi_add_handle) &&
                     bind(lib, "curl_multi_remove_handle", c.multi_remove_handle) &&
                     bind(lib, "curl_multi_perform", c.multi_perform) &&
                     bind(lib, "curl_multi_info_read", c.multi_info_read) && bind(lib, "curl_easy_init", c.easy_init) &&
                     bind(lib, "curl_easy_cleanup", c.easy_cleanup) && bind(lib, "curl_easy_setopt", c.easy_setopt) &&
                     bind(lib, "curl_easy_getinfo", c.easy_getinfo) && bind(lib, "curl_easy_pause", c.easy_pause) &&
                     bind(lib, "curl_easy_strerror", c.easy_strerror) &&
                     bind(lib, "curl_slist_append", c.slist_append) &&
                     bind(lib, "curl_slist_free_all", c.slist_free_all);
    if (!all) {
      log_error("[http] libcurl lacks an entry point this client needs");
      return nullptr;
    }
    // Global set-up has to come before any other libcurl call, including multi_init.
    c.global_init(CURL_GLOBAL_DEFAULT);
    c.multi = c.multi_init();
    if (!c.multi) {
      log_error("[http] curl_multi_init failed");
      return nullptr;
    }
    return &c;
  }();
  return loaded;
}

// Only reached once curl() loaded: a request holds curl handles only then.
const Curl& api() { return *curl(); }
CURLM* multi() { return api().multi; }

// The entries do not own their requests. One must be erased before its Impl goes away, which
// release() does from the destructor.
std::set<HttpRequest::Impl*>& running() {
  static std::set<HttpRequest::Impl*> set;
  return set;
}

// Only `s` is lowered, so `prefix` must be given in lower case.
bool starts_with_ci(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Gets one header line per call, not NUL-terminated, hence the explicit length. Returning anything
// but size * n would abort the transfer.
size_t on_header(char* data, size_t size, size_t n, void* user) {
  auto* impl = static_cast<HttpRequest::Impl*>(user);
  std::string line(data, size * n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.rfind("HTTP/", 0) == 0) {
    // A new answer (after 100 Continue and the like): its head replaces the last.
    impl->header_lines.clear();
    impl->head = false;
  } else if (line.empty()) {
    long code = 0;
    api().easy_getinfo(impl->easy, CURLINFO_RESPONSE_CODE, &code);
    // A blank line after "100 Continue" ends only an interim head, so `head` stays false until the
    // 200 or other final answer. Code 0 means libcurl has no status, and the head then counts as
    // complete.
    if (code >= 200 || code == 0) impl->head = true;
    impl->status = static_cast<int>(code);
    return size * n;
  }
  // A status line falls through to here too, so it is the first entry of header_lines.
  impl->header_lines.push_back(std::move(line));
  return size * n;
}

size_t on_body(char* data, size_t size, size_t n, void* user) {
  auto* impl = static_cast<HttpRequest::Impl*>(user);
  const size_t len = size * n;
  if (!impl->head) impl->head = true;  // no blank line seen (HTTP/0.9-ish peers)
  // A cap of 0 means no limit. Only `failure` is set here; the state changes once poll_http() sees
  // the aborted transfer and calls fail().
  if (impl->opts.body_cap && impl->rx_total + len > impl->opts.body_cap) {
    impl->failure = HttpRequest::Failure::TooLarge;
    return 0;  // aborts the transfer
  }
  // Tested before appending, so the buffer may pass the limit by one block: with hold_bytes 100000
  // and 90000 buffered, a block of 16384 is still taken, and the next one pauses. rx_total is left
  // alone here because libcurl delivers the same block again.
  if (impl->rx.size() >= impl->opts.hold_bytes) {
    impl->paused = true;
    return CURL_WRITEFUNC_PAUSE;  // handed in again once the reader caught up
  }
  impl->rx.append(data, len);
  impl->rx_total += len;
  impl->last_rx_ms = clock().ticks_msec();
  return len;
}

}  // namespace

// May be called repeatedly and on a request that never started; with no handles it does not touch
// api(), which needs a loaded libcurl. Buffer, head and status are kept, so a finished request can
// still be read.
void HttpRequest::Impl::release() {
  if (easy) {
    // The handle must leave the multi handle before it is destroyed.
    api().multi_remove_handle(multi(), easy);
    api().easy_cleanup(easy);
    easy = nullptr;
  }
  if (headers) api().slist_free_all(headers);
  headers = nullptr;
  if (connect_to) api().slist_free_all(connect_to);
  connect_to = nullptr;
  running().erase(this);
}

void HttpRequest::Impl::fail(Failure f, std::string why) {
  release();
  state = State::Failed;
  failure = f;
  error = std::move(why);
}

// The colon belongs to the prefix, so a localhost URL without a port does not match. The
// comparison is case-sensitive, unlike the https test in start().
bool is_local_http_url(const std::string& url) {
  return url.rfind("http://127.0.0.1:", 0) == 0 || url.rfind("http://localhost:", 0) == 0;
}

HttpRequest::HttpRequest() : _impl(std::make_shared<Impl>()) {}
HttpRequest::~HttpRequest() { _impl->release(); }

bool HttpRequest::start(const std::string& url, HttpOptions options) {
  auto& d = *_impl;
  // Release first: the reset below overwrites the handle pointers, which would leak a running
  // transfer and leave libcurl calling into it.
  d.release();
  d = Impl{};
  d.opts = std::move(options);
  const bool https = starts_with_ci(url, "https://");
  const bool local = d.opts.allow_local_http && is_local_http_url(url);
  // Decided before curl() is called, so a refused URL does not cause the library to be loaded.
  if (!https && !local) {
    d.state = State::Failed;
    d.failure = Failure::Refused;
    d.error = "scheme not allowed";
    log_warning("[http] refused a URL that is not https");
    return false;
  }
  if (!curl()) {
    d.fail(Failure::Internal, "libcurl is not available");
    return false;
  }
  d.easy = api().easy_init();
  if (!d.easy) {
    d.fail(Failure::Internal, "curl_easy_init failed");
    return false;
  }
  CURL* e = d.easy;
  api().easy_setopt(e, CURLOPT_URL, url.c_str());
  api().easy_setopt(e, CURLOPT_PROTOCOLS_STR, local ? "http" : "https");
  api().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  // A redirect is not followed: the caller gets the 3xx status as a finished request, with any
  // Location among the header lines.
  api().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  api().easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  api().easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Our own floor, as the WebSocket context's: not the system's defaults.
  api().easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  api().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // "*" matches every host, so proxies named in the environment are not used.
  api().easy_setopt(e, CURLOPT_NOPROXY, "*");
  // Bytes as they are on the wire: the caller hashes them.
  api().easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  api().easy_setopt(e, CURLOPT_ERRORBUFFER, d.errbuf);
  api().easy_setopt(e, CURLOPT_HEADERFUNCTION, on_header);
  api().easy_setopt(e, CURLOPT_HEADERDATA, &d);
  api().easy_setopt(e, CURLOPT_WRITEFUNCTION, on_body);
  api().easy_setopt(e, CURLOPT_WRITEDATA, &d);
  if (!d.opts.extra_ca_file.empty()) {
    // Test runs: their own CA is the store (the real store is the default).
    api().easy_setopt(e, CURLOPT_CAINFO, d.opts.extra_ca_file.c_str());
  }
  if (!d.opts.test_cipher_list.empty())
    api().easy_setopt(e, CURLOPT_SSL_CIPHER_LIST, d.opts.test_cipher_list.c_str());
  if (!d.opts.loopback_host.empty() && d.opts.loopback_port > 0) {
    const std::string rule = d.opts.loopback_host + "::127.0.0.1:" + std::to_string(d.opts.loopback_port);
    d.connect_to = api().slist_append(nullptr, rule.c_str());
    api().easy_setopt(e, CURLOPT_CONNECT_TO, d.connect_to);
  }
  // Each append returns the head of the list, which must be passed back in for the next one.
  for (const auto& h : d.opts.headers) d.headers = api().slist_append(d.headers, h.c_str());
  if (d.headers) api().easy_setopt(e, CURLOPT_HTTPHEADER, d.headers);
  if (api().multi_add_handle(multi(), e) != CURLM_OK) {
    d.fail(Failure::Internal, "curl_multi_add_handle failed");
    return false;
  }
  d.state = State::Running;
  d.started_ms = d.last_rx_ms = clock().ticks_msec();
  running().insert(&d);
  return true;
}

// Ends in Idle, not Failed; bytes already buffered stay readable until the next start().
void HttpRequest::cancel() {
  _impl->release();
  _impl->state = State::Idle;
}

HttpRequest::State HttpRequest::state() const { return _impl->state; }
HttpRequest::Failure HttpRequest::failure() const { return _impl->failure; }
const std::string& HttpRequest::error() const { return _impl->error; }
bool HttpRequest::head_received() const { return _impl->head; }
int HttpRequest::status() const { return _impl->status; }
const std::vector<std::string>& HttpRequest::header_lines() const { return _impl->header_lines; }
size_t HttpRequest::buffered() const { return _impl->rx.size(); }

// The last matching line wins, and a value that does not parse or is too large for the type resets
// the result to nullopt.
std::optional<int64_t> HttpRequest::content_length() const {
  std::optional<int64_t> out;
  for (const auto& line : _impl->header_lines) {
    if (!starts_with_ci(line, "content-length:")) continue;
    try {
      // 15 is the length of "content-length:"; stoll skips the spaces after it.
      out = std::stoll(line.substr(15));
    } catch (...) {
      out.reset();
    }
  }
  return out;
}

size_t HttpRequest::read(std::string& out, size_t max) {
  auto& d = *_impl;
  const size_t n = std::min(max, d.rx.size());
  // Appends to `out` without clearing it, so repeated calls build up the body.
  out.append(d.rx, 0, n);
  d.rx.erase(0, n);
  if (d.paused && d.easy && d.rx.size() < d.opts.hold_bytes) {
    // Cleared before resuming, because libcurl may call on_body from inside easy_pause, and that
    // call may set it again.
    d.paused = false;
    api().easy_pause(d.easy, CURLPAUSE_CONT);
  }
  return n;
}

namespace detail {

void poll_http() {
  // Also keeps api() from being reached before a request has loaded libcurl.
  if (running().empty()) return;
  int still = 0;
  api().multi_perform(multi(), &still);
  int left = 0;
  while (CURLMsg* msg = api().multi_info_read(multi(), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpRequest::Impl* d = nullptr;
    for (auto* r : running())
      if (r->easy == msg->easy_handle) d = r;
    if (!d) continue;
    // Copied out now, because the message is no longer valid once release() removes the handle.
    const CURLcode code = msg->data.result;
    if (code == CURLE_OK) {
      long status = 0;
      api().easy_getinfo(d->easy, CURLINFO_RESPONSE_CODE, &status);
      d->status = static_cast<int>(status);
      // Set here as well, for an answer that ended without on_header or on_body marking it.
      d->head = true;
      d->release();
      d->state = HttpRequest::State::Done;
    } else if (d->failure == HttpRequest::Failure::TooLarge) {
      d->fail(HttpRequest::Failure::TooLarge, "body over the cap");
    } else {
      // The buffer holds the detailed message when libcurl wrote one; otherwise the general text
      // for the code is used.
      std::string why = d->errbuf[0] ? d->errbuf : api().easy_strerror(code);
      // Only a send error is told apart; other codes, including a failure while receiving, are
      // reported as Connect.
      d->fail(code == CURLE_SEND_ERROR ? HttpRequest::Failure::Send : HttpRequest::Failure::Connect, why);
    }
  }
  // Time limits on the engine's clock, so tests can run them on a fake one.
  const uint64_t now = clock().ticks_msec();
  // Collected first, because fail() erases from running() and would break the loop over it.
  std::vector<HttpRequest::Impl*> late;
  for (auto* r : running()) {
    // A limit of 0 or less is off. With timeout_s 30 the request fails once more than 30000 ms
    // have passed since start().
    if (r->opts.timeout_s > 0 && now - r->started_ms > static_cast<uint64_t>(r->opts.timeout_s * 1000)) late.push_back(r);
    else if (r->opts.idle_s > 0 && now - r->last_rx_ms > static_cast<uint64_t>(r->opts.idle_s * 1000)) late.push_back(r);
  }
  for (auto* r : late) {
    // When both limits have passed, the overall one is reported, not the idle one.
    const bool whole = r->opts.timeout_s > 0 && now - r->started_ms > static_cast<uint64_t>(r->opts.timeout_s * 1000);
    r->fail(whole ? HttpRequest::Failure::Timeout : HttpRequest::Failure::Idle, "timed out");
  }
}

}  // namespace detail

}  // namespace engine::net
