#pragma once
// Keys and certificates made with OpenSSL's API for the tests that need
// them (signed manifests, a CA and a server certificate), so nothing skips
// where the openssl command is missing.
#include <memory>
#include <string>
#include <string_view>

namespace engine::test {

class RsaKey {
 public:
  explicit RsaKey(int bits = 2048);
  ~RsaKey();
  RsaKey(const RsaKey&) = delete;
  RsaKey& operator=(const RsaKey&) = delete;
  // SubjectPublicKeyInfo PEM block.
  std::string public_pem() const;
  std::string private_pem() const;
  // RSASSA-PKCS1-v1_5 over SHA-256 of `bytes`.
  std::string sign(std::string_view bytes) const;
  void* raw() const { return _key; }

 private:
  void* _key;  // EVP_PKEY*
};

// A self-signed CA and the certificates it issues.
class TestCa {
 public:
  explicit TestCa(std::string name);
  ~TestCa();
  const std::string& cert_pem() const { return _cert_pem; }
  // A certificate for `host` (DNS name) signed by this CA, with its key.
  struct Issued {
    std::string cert_pem;
    std::string key_pem;
  };
  Issued issue(const std::string& host) const;

 private:
  RsaKey _key;
  std::string _name;
  std::string _cert_pem;
  void* _cert;  // X509*
};

// An EC public key in PEM (a key that must never be accepted for RSA checks).
std::string ec_public_pem();

}  // namespace engine::test
