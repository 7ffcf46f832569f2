/*
 * Builds a TLS client context one setting at a time and returns null at the first step that fails.
 */
#include "engine/net/tls_context.h"

#include <openssl/ssl.h>

#include <cerrno>

namespace engine::net {

std::shared_ptr<boost::asio::ssl::context> make_tls_client_context(const std::string& extra_ca_file,
                                                                   std::string* error, int* error_code) {
  namespace ssl = boost::asio::ssl;
  // Either output pointer may be null and is then skipped.
  auto fail = [&](const std::string& what, int code) {
    if (error) *error = what;
    if (error_code) *error_code = code;
    return std::shared_ptr<ssl::context>();
  };
  auto ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
  if (SSL_CTX_set_min_proto_version(ctx->native_handle(), TLS1_2_VERSION) != 1)
    return fail("cannot set TLS 1.2 as the lowest version", EINVAL);
  boost::system::error_code ec;
  ctx->set_default_verify_paths(ec);
  if (ec) return fail("cannot load the system's trusted certificates: " + ec.message(), ec.value());
  if (!extra_ca_file.empty()) {
    ctx->load_verify_file(extra_ca_file, ec);
    if (ec) return fail("cannot load trusted certificates from " + extra_ca_file + ": " + ec.message(), ec.value());
  }
  // This makes the certificate chain count, but does not compare it with a host name; each stream
  // adds that check itself, as TlsChannel does in expect_server_name().
  ctx->set_verify_mode(ssl::verify_peer);
  return ctx;
}

}  // namespace engine::net
