/*
 * Imitates a network transport in memory: a test scripts the status, the incoming data and the
 * failures, while the code under test makes the usual calls. Incoming data wait in a byte string
 * or a message queue, depending on the mode. Accepted sends go to the record, or are parked while
 * sends are held, and the sent_ helpers see only the record.
 */
#include "tests/support/fake_transport.h"

#include <numeric>

namespace engine::test {

// Counts itself in the shared fake while it lives. Its destructor does not call close(), so a
// transport dropped without closing shows as fewer proxies with an unchanged close count.
class FakeTransportProxy final : public net::Transport {
 public:
  // The body counts through the member because the parameter has already been moved from; `fake`
  // must not be null.
  explicit FakeTransportProxy(std::shared_ptr<FakeTransport> fake) : _fake(std::move(fake)) { ++_fake->_proxies; }
  ~FakeTransportProxy() override { --_fake->_proxies; }
  bool open() override { return _fake->open(); }
  net::TransportStatus status() const override { return _fake->status(); }
  size_t read_available(std::string& out) override { return _fake->read_available(out); }
  bool read_message(std::string& out) override { return _fake->read_message(out); }
  bool send(std::string_view data) override { return _fake->send(data); }
  size_t pending_send_bytes() const override { return _fake->pending_send_bytes(); }
  void close() override { _fake->close(); }
  std::string last_error() const override { return _fake->last_error(); }
  int last_error_code() const override { return _fake->last_error_code(); }
  bool message_based() const override { return _fake->message_based(); }
  int close_code() const override { return _fake->close_code(); }
  std::string close_reason() const override { return _fake->close_reason(); }

 private:
  std::shared_ptr<FakeTransport> _fake;
};

std::unique_ptr<net::Transport> FakeTransport::proxy(std::shared_ptr<FakeTransport> fake) {
  return std::make_unique<FakeTransportProxy>(std::move(fake));
}

bool FakeTransport::open() {
  // Counted before the scripted failure, so failed attempts are part of open_count().
  ++_opens;
  if (_fail_open) {
    _status = Status::Error;
    _error = _fail_error;
    _error_code = _fail_code;
    return false;
  }
  _status = _connect_on_open ? Status::Connected : Status::Connecting;
  return true;
}

void FakeTransport::set_fail_open(bool fail, std::string error, int code) {
  _fail_open = fail;
  _fail_error = std::move(error);
  _fail_code = code;
}

void FakeTransport::inject(std::string_view text) {
  if (_message_based)
    _rx_messages.emplace_back(text);
  else
    _rx.append(text);
}

// Appends to `out` without clearing it. Queued messages are joined without a separator: "ab" and
// "cd" add "abcd" and return 4.
size_t FakeTransport::read_available(std::string& out) {
  size_t n = 0;
  if (_message_based) {
    for (auto& m : _rx_messages) {
      out += m;
      n += m.size();
    }
    _rx_messages.clear();
  } else {
    out += _rx;
    n = _rx.size();
    _rx.clear();
  }
  return n;
}

bool FakeTransport::read_message(std::string& out) {
  // A stream has no message borders, so everything waiting is handed over at once. In message mode
  // an empty message still returns true.
  if (!_message_based) return read_available(out) > 0;
  if (_rx_messages.empty()) return false;
  out += _rx_messages.front();
  _rx_messages.erase(_rx_messages.begin());
  return true;
}

size_t FakeTransport::unread_bytes() const {
  size_t n = _rx.size();
  for (auto& m : _rx_messages) n += m.size();
  return n;
}

bool FakeTransport::send(std::string_view data) {
  if (_send_fails || _status != Status::Connected) return false;
  if (_hold)
    _held.emplace_back(data);
  else
    _writes.emplace_back(data);
  return true;
}

void FakeTransport::release_sends() {
  // Parked writes land after those already recorded. `_hold` is unchanged, so later sends are
  // parked again until hold_sends(false).
  for (auto& h : _held) _writes.push_back(std::move(h));
  _held.clear();
}

size_t FakeTransport::pending_send_bytes() const {
  size_t n = _extra_pending;
  for (auto& h : _held) n += h.size();
  return n;
}

void FakeTransport::close() {
  ++_closes;
  _status = Status::None;
}

std::string FakeTransport::sent_text() const {
  return std::accumulate(_writes.begin(), _writes.end(), std::string());
}

std::vector<Dict> FakeTransport::sent_json() const {
  std::vector<Dict> out;
  auto add = [&](std::string_view line) {
    // Text ending in a newline leaves an empty tail after the split, which is dropped here.
    if (line.empty()) return;
    Dict d = Dict::parse(line, nullptr, false);
    if (d.is_discarded()) d = std::string(line);
    out.push_back(std::move(d));
  };
  auto split = [&](std::string_view text) {
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1) add(text.substr(start, nl - start));
    add(text.substr(start));
  };
  if (_message_based) {
    // Each message is split by itself, so two messages without newlines stay two lines. A stream
    // is joined first, because one line may be spread over several writes.
    for (auto& w : _writes) split(w);
  } else {
    split(sent_text());
  }
  return out;
}

std::vector<std::string> FakeTransport::sent_types() const {
  std::vector<std::string> out;
  for (auto& d : sent_json()) {
    // A line that is no object, or has no text `type`, yields an empty string, so the indexes
    // match those of sent_json().
    auto it = d.is_object() ? d.find("type") : d.end();
    out.push_back(it != d.end() && it->is_string() ? it->get<std::string>() : std::string());
  }
  return out;
}

}  // namespace engine::test
