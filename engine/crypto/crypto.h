#pragma once
// Hashes and signature checks on OpenSSL's EVP interface. Nothing throws;
// a failure is a false or empty result.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

// SHA-256 of `bytes`, 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);
// SHA-256 of a file read in pieces; nullopt when it cannot be read.
std::optional<std::string> sha256_file_hex(const std::string& path);

// One public key that can verify signatures (always RSA).
class PublicKey {
 public:
  struct Impl;
  explicit PublicKey(std::shared_ptr<Impl> impl) : _impl(std::move(impl)) {}
  const Impl& impl() const { return *_impl; }

 private:
  std::shared_ptr<Impl> _impl;
};

// Every SubjectPublicKeyInfo PEM block of `pem_text` that loads as an RSA
// key, in file order; broken and non-RSA blocks are skipped.
std::vector<PublicKey> load_rsa_public_keys(std::string_view pem_text);

// RSASSA-PKCS1-v1_5 with SHA-256 over the exact `bytes`: true when one of
// `keys` accepts `signature`.
bool rsa_sha256_verify(std::string_view bytes, std::string_view signature, const std::vector<PublicKey>& keys);

}  // namespace engine::crypto
