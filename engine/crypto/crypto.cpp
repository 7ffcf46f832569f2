/*
 * Computes SHA-256 digests as hexadecimal text and checks RSA signatures against a list of keys.
 * load_rsa_public_keys() turns PEM text into shared key objects, and rsa_sha256_verify() tries
 * them in order until one accepts.
 */
#include "engine/crypto/crypto.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <fstream>

namespace engine::crypto {

// Owns the OpenSSL key. Copies of a PublicKey share one Impl, so the key is freed once, with the
// last copy.
struct PublicKey::Impl {
  EVP_PKEY* key = nullptr;
  ~Impl() { EVP_PKEY_free(key); }
};

namespace {

constexpr char HEX[] = "0123456789abcdef";

std::string to_hex(const unsigned char* data, unsigned len) {
  std::string out;
  out.reserve(len * 2);
  for (unsigned i = 0; i < len; ++i) {
    // High half first: byte 0xA3 becomes "a3".
    out.push_back(HEX[data[i] >> 4]);
    out.push_back(HEX[data[i] & 15]);
  }
  return out;
}

using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  // Only a failure gives an empty string; empty input still has a full digest.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr) != 1) return {};
  return to_hex(digest, len);
}

std::optional<std::string> sha256_file_hex(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  std::vector<char> buf(1 << 16);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    const auto got = in.gcount();
    // The last read is usually short and ends the loop, but gcount() still reports its bytes, so
    // the tail is hashed.
    if (got > 0 && EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<size_t>(got)) != 1) return std::nullopt;
  }
  // Reaching the end is normal; a real read error must not yield the digest of a partial file.
  if (in.bad()) return std::nullopt;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) return std::nullopt;
  return to_hex(digest, len);
}

std::vector<PublicKey> load_rsa_public_keys(std::string_view pem_text) {
  static constexpr std::string_view BEGIN = "-----BEGIN PUBLIC KEY-----";
  static constexpr std::string_view END = "-----END PUBLIC KEY-----";
  std::vector<PublicKey> keys;
  size_t at = 0;
  while ((at = pem_text.find(BEGIN, at)) != std::string_view::npos) {
    const size_t end = pem_text.find(END, at);
    if (end == std::string_view::npos) break;
    const std::string block(pem_text.substr(at, end + END.size() - at));
    // Advanced before parsing, so each continue below moves on to the next block.
    at = end + END.size();
    // The BIO reads block in place, so block must outlive it.
    BIO* bio = BIO_new_mem_buf(block.data(), static_cast<int>(block.size()));
    if (!bio) continue;
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key) continue;
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
      EVP_PKEY_free(key);
      continue;
    }
    auto impl = std::make_shared<PublicKey::Impl>();
    // From here Impl frees the key.
    impl->key = key;
    keys.emplace_back(std::move(impl));
  }
  return keys;
}

bool rsa_sha256_verify(std::string_view bytes, std::string_view signature, const std::vector<PublicKey>& keys) {
  for (const auto& k : keys) {
    MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx) return false;
    EVP_PKEY_CTX* pctx = nullptr;
    // pctx belongs to ctx and is not freed here. A key that cannot be set up is skipped, and the
    // next one gets a fresh context.
    if (EVP_DigestVerifyInit(ctx.get(), &pctx, EVP_sha256(), nullptr, k.impl().key) != 1) continue;
    // PKCS#1 v1.5 named, not left to the key's default.
    if (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PADDING) != 1) continue;
    // Only 1 means a match; 0 and negative results both move on to the next key.
    if (EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1)
      return true;
  }
  return false;
}

}  // namespace engine::crypto
