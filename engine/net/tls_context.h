#pragma once
#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <string>

namespace engine::net {

// The one way the engine makes a TLS client context: the system's trusted
// certificates (plus the PEM file `extra_ca_file` when not empty), peer
// verification on, and TLS 1.2 as the lowest version whatever the OpenSSL
// configuration allows. Null, with the cause in `error`, when the trust
// store cannot load.
std::shared_ptr<boost::asio::ssl::context> make_tls_client_context(const std::string& extra_ca_file,
                                                                   std::string* error, int* error_code = nullptr);

}  // namespace engine::net
