// MD5 and RC4 against their published test vectors (RFC 1321 appendix A.5, RFC 6229 section 2),
// and the key-length rule of RC4.
#include <gtest/gtest.h>

#include <string>

#include "export/core/support/export_utils.h"
#include "export/pdf/crypt_primitives.h"
#include "tests/export/pdf/hex_bytes.h"

namespace ox_pdf_test {
namespace {

using namespace ox;

// Takes ints so that a key can be written as plain numbers. Each is narrowed to one char, so
// entries must lie in 0 to 255, and a 0 stays a byte instead of ending the string.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int v : values) bytes += static_cast<char>(v);
  return bytes;
}

// The last two messages, of 62 and 80 bytes, need a second 64-byte block: 62 bytes, 1 padding byte
// and 8 length bytes make 71.
TEST(MD5, MatchesTheTestSuiteOfItsDefinition) {
  const struct {
    const char* message;
    const char* digest;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(MD5Bytes(c.message)), c.digest) << '"' << c.message << '"';
}

TEST(MD5, PiecesHashAsOneMessageAndFinalStartsANewOne) {
  // Lengths around the 56-byte padding limit and the 64-byte block, fed in odd pieces.
  for (const std::size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
    std::string message(length, '\0');
    for (std::size_t k = 0; k < length; ++k) message[k] = static_cast<char>(k * 7 + 3);
    ToxMD5 md5;
    // 13 does not divide 64, so block boundaries fall inside a piece: at length 65 the piece from
    // 52 covers bytes 52 to 64. substr cuts the last piece short, to 3 bytes at length 55.
    for (std::size_t at = 0; at < length; at += 13) md5.Update(std::string_view(message).substr(at, 13));
    EXPECT_EQ(md5.Final(), MD5Digest(message)) << length;
    // Nothing is reset by hand here: a byte count or buffer left over from the message before
    // would give a digest other than that of "abc" alone.
    md5.Update("abc");
    EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(md5.Final().data()), 16)),
              "900150983CD24FB0D6963F7D28E17F72");
  }
}

// Key streams (the encryption of zero bytes) at the offsets the RFC lists.
TEST(RC4, MatchesTheKeyStreamsOfRfc6229) {
  const std::string key40 = Bytes({1, 2, 3, 4, 5});
  const std::string key128 = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  const struct {
    const std::string* key;
    std::size_t offset;
    const char* stream;
  } cases[] = {
      {&key40, 0, "B2396305F03DC027CCC3524A0A1118A8"},   {&key40, 16, "6982944F18FC82D589C403A47A0D0919"},
      {&key40, 240, "28CB1132C96CE286421DCAADB8B69EAE"}, {&key40, 4096, "FF25B58995996707E51FBDF08B34D875"},
      {&key128, 0, "9AC7CC9A609D1EF7B2932899CDE41B97"},  {&key128, 16, "5248C4959014126A6E8A84F11D1A9E1C"},
      {&key128, 4096, "A36A4C301AE8AC13610CCBC12256CACC"},
  };
  for (const auto& c : cases) {
    // RC4 XORs the data with its key stream, so zeros give the stream itself. All bytes before the
    // offset have to be produced as well: for 4096, 4112 bytes are encrypted and the last 16
    // compared.
    const std::string stream = RC4Crypt(*c.key, std::string(c.offset + 16, '\0'));
    EXPECT_EQ(Hex(stream.substr(c.offset)), c.stream) << c.key->size() << " bytes at " << c.offset;
  }
}

TEST(RC4, ContinuesItsKeyStreamAndDecryptsWhatItEncrypted) {
  const std::string key = "Secret";
  std::string whole = "Attack at dawn";
  ToxRC4 rc4(key);
  // Crypt works in place, and its second call must go on at the sixth byte of the key stream;
  // starting over would garble the rest.
  std::string first = whole.substr(0, 5), rest = whole.substr(5);
  rc4.Crypt(first);
  rc4.Crypt(rest);
  EXPECT_EQ(first + rest, RC4Crypt(key, whole));
  EXPECT_EQ(Hex(first + rest), "45A01F645FC35B383552544B9BF5");
  EXPECT_EQ(RC4Crypt(key, first + rest), whole);
}

TEST(RC4, AcceptsKeysOfOneTo256Bytes) {
  EXPECT_NO_THROW(ToxRC4(std::string(1, 'k')));
  EXPECT_NO_THROW(ToxRC4(std::string(256, 'k')));
  // The lengths just outside the range on either side. An exception of another type would pass the
  // catch below and fail the test.
  for (const std::size_t length : {0u, 257u}) {
    try {
      ToxRC4 rc4{std::string(length, 'k')};
      ADD_FAILURE() << length << " bytes accepted";
    } catch (const ERC4KeyError& e) {
      EXPECT_STREQ(e.what(), "RC4: Invalid key length");
    }
  }
}

}  // namespace
}  // namespace ox_pdf_test
