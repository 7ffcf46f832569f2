/*
 * Checks SHA-256 of strings and files, and RSA signatures over SHA-256 against public keys read
 * from PEM text. Verification takes two steps: load_rsa_public_keys() turns the text into a list,
 * and rsa_sha256_verify() accepts the bytes if a key in that list fits.
 */
#include "engine/crypto/crypto.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_temp_dir.h"
#include "tests/support/test_pki.h"

namespace engine::crypto {
namespace {

TEST(Sha256, BytesAndStreamedFileGiveTheSameLowerCaseHex) {
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  test::ScopedTempDir dir;
  // Longer than one read, so the pieces join in order.
  std::string big(200000, 'x');
  // Breaks up the run of equal bytes; in a uniform file, pieces joined in the wrong order would
  // still give the right hash.
  for (size_t i = 0; i < big.size(); i += 997) big[i] = static_cast<char>(i % 251);
  ASSERT_TRUE(dir.put("big.bin", big));
  EXPECT_EQ(sha256_file_hex(dir.file("big.bin")), sha256_hex(big));
  // A file that can't be read gives no value, which keeps it apart from an empty file, whose hash
  // is a real one.
  EXPECT_FALSE(sha256_file_hex(dir.file("missing.bin")).has_value());
}

TEST(RsaVerify, AcceptsOnlyTheExactBytesUnderAnRsaKeyOfTheFile) {
  test::RsaKey signer, other;
  const std::string text = "{\"versionCode\":12}";
  const std::string sig = signer.sign(text);
  // An RSA signature is as long as the modulus, so 256 bytes means a 2048-bit key.
  ASSERT_EQ(sig.size(), 256u);
  std::string flipped_text = text;
  // Flips a single bit and keeps the length, the smallest change that must be refused.
  flipped_text[3] ^= 1;
  std::string flipped_sig = sig;
  flipped_sig[10] ^= 1;
  // Has the PEM frame but no usable key inside; the loader must pass over it and read the blocks
  // that follow.
  const std::string broken_block = "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n";
  struct Case {
    const char* why;
    std::string pem;
    std::string bytes;
    std::string sig;
    size_t keys;
    bool ok;
  } cases[] = {
      {"the signer's key", signer.public_pem(), text, sig, 1, true},
      {"another key", other.public_pem(), text, sig, 1, false},
      {"a flipped manifest byte", signer.public_pem(), flipped_text, sig, 1, false},
      {"a flipped signature byte", signer.public_pem(), text, flipped_sig, 1, false},
      {"broken and non-RSA blocks skipped, the next key wins",
       broken_block + test::ec_public_pem() + other.public_pem() + signer.public_pem(), text, sig, 2, true},
      {"no key at all", "", text, sig, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto keys = load_rsa_public_keys(c.pem);
    // Four blocks give two keys in the mixed row: the broken and the EC block drop out, then the
    // other key fails and the signer's key matches.
    EXPECT_EQ(keys.size(), c.keys);
    EXPECT_EQ(rsa_sha256_verify(c.bytes, c.sig, keys), c.ok);
  }
}

}  // namespace
}  // namespace engine::crypto
