/*
 * Makes throwaway RSA and EC keys and short-lived X.509 certificates in memory through OpenSSL,
 * and hands them out as PEM text. One certificate builder serves both the self-signed CA and the
 * leaves it issues; the CA keeps its key and certificate for its whole life, since each issue
 * signs with them. PEM output goes through a memory BIO whose text is copied out and which is then
 * freed.
 */
#include "support/test_pki.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace engine::test {

namespace {

// Takes ownership of the BIO. The data pointer looks into the BIO's own buffer, so the copy must
// be made before BIO_free.
std::string bio_text(BIO* bio) {
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  std::string out(data, static_cast<size_t>(len));
  BIO_free(bio);
  return out;
}

EVP_PKEY* key_of(const RsaKey& k) { return static_cast<EVP_PKEY*>(k.raw()); }

X509* make_cert(const std::string& cn, EVP_PKEY* subject_key, X509* issuer, EVP_PKEY* issuer_key, bool ca,
                const std::string& dns) {
  // Counts up over every certificate made in the process, so two from the same CA never share an
  // issuer and serial pair.
  static long serial = 1;
  X509* cert = X509_new();
  // The version field counts from zero: 2 means X.509 v3, which the extensions below need.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
  // Starts an hour in the past, so a small clock difference does not make the certificate not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400 * 2);
  X509_set_pubkey(cert, subject_key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
  // A null issuer means self-signed: the certificate's own subject becomes its issuer.
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  auto add = [&](int nid, const std::string& value) {
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str())) {
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
  };
  add(NID_basic_constraints, ca ? "critical,CA:TRUE" : "CA:FALSE");
  if (ca) add(NID_key_usage, "critical,keyCertSign,cRLSign");
  if (!dns.empty()) add(NID_subject_alt_name, "DNS:" + dns);
  // Comes last because the signature covers all the fields and extensions set above.
  X509_sign(cert, issuer_key, EVP_sha256());
  return cert;
}

std::string pem_of(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  return bio_text(bio);
}

}  // namespace

RsaKey::RsaKey(int bits) : _key(EVP_RSA_gen(static_cast<unsigned>(bits))) {}
RsaKey::~RsaKey() { EVP_PKEY_free(key_of(*this)); }

std::string RsaKey::public_pem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, key_of(*this));
  return bio_text(bio);
}

std::string RsaKey::private_pem() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, key_of(*this), nullptr, nullptr, 0, nullptr, nullptr);
  return bio_text(bio);
}

std::string RsaKey::sign(std::string_view bytes) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_PKEY_CTX* pctx = nullptr;
  std::string sig;
  if (EVP_DigestSignInit(ctx, &pctx, EVP_sha256(), nullptr, key_of(*this)) == 1 &&
      EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) == 1) {
    size_t len = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The first call, with no buffer, only gives the largest size; the second signs and sets the
    // length really used. A failure at either leaves an empty string.
    if (EVP_DigestSign(ctx, nullptr, &len, data, bytes.size()) == 1) {
      sig.resize(len);
      if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len, data, bytes.size()) == 1) sig.resize(len);
      else sig.clear();
    }
  }
  EVP_MD_CTX_free(ctx);
  return sig;
}

TestCa::TestCa(std::string name) : _name(std::move(name)) {
  X509* cert = make_cert(_name, key_of(_key), nullptr, key_of(_key), true, "");
  _cert = cert;
  _cert_pem = pem_of(cert);
}

TestCa::~TestCa() { X509_free(static_cast<X509*>(_cert)); }

TestCa::Issued TestCa::issue(const std::string& host) const {
  RsaKey leaf;
  // The host goes in as both common name and DNS alternative name, the latter being what host
  // checks read.
  X509* cert = make_cert(host, key_of(leaf), static_cast<X509*>(_cert), key_of(_key), false, host);
  Issued out{pem_of(cert), leaf.private_pem()};
  X509_free(cert);
  return out;
}

std::string ec_public_pem() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, key);
  EVP_PKEY_free(key);
  return bio_text(bio);
}

}  // namespace engine::test
