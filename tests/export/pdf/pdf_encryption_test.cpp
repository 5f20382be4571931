// The standard security handler: the permission value, password padding, the identifier and
// keys it derives, object keys, and an encrypted file as written: its encryption dictionary and
// trailer, and every stream and string decrypting with its own object's key.
#include <gtest/gtest.h>

#include <string>

#include "export/core/support/export_utils.h"
#include "export/pdf/crypt_primitives.h"
#include "export/pdf/pdf_encryption.h"
#include "tests/export/pdf/pdf_test_engine.h"

namespace ox_pdf_test {
namespace {

const std::string kPadding(PDFPasswordPadding, 32);
const char kCreation[] = "D:20240315143005+01'00'";  // the fixed clock's date text

ToxPDFEncryptionSettings Settings(ToxPDFEncryptionLevel level, std::string owner, std::string user,
                                  ToxUserPermissions permissions = kAllUserPermissions) {
  ToxPDFEncryptionSettings settings;
  settings.Enabled = true;
  settings.Level = level;
  settings.OwnerPassword = std::move(owner);
  settings.UserPassword = std::move(user);
  settings.UserPermissions = permissions;
  return settings;
}

// The bytes between "<" and ">" after `key`, from hexadecimal.
std::string HexAfter(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return "(missing " + key + ")";
  const std::size_t start = text.find('<', at) + 1;
  const std::string hex = text.substr(start, text.find('>', start) - start);
  std::string bytes;
  for (std::size_t k = 0; k + 1 < hex.size(); k += 2) bytes += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
  return bytes;
}

TEST(PdfEncryption, PermissionValuesByLevel) {
  const ToxUserPermissions none;
  const struct {
    ToxPDFEncryptionLevel level;
    ToxUserPermissions permissions;
    Integer value;
  } cases[] = {
      {el40bit, kAllUserPermissions, -4},
      {el128bit, kAllUserPermissions, -4},
      {el40bit, none, -64},
      {el128bit, none, -3904},
      {el40bit, {AllowPrint, AllowCopy}, -44},
      {el128bit, {AllowPrint, AllowCopy}, -3884},
      // The 128-bit permissions are no bits of revision 2.
      {el40bit, {AllowFormFill, AllowAccessibility, AllowDocAssembly, AllowHighResPrint}, -64},
      // High-resolution printing counts only with printing.
      {el128bit, {AllowHighResPrint}, -3904},
      {el128bit, {AllowHighResPrint, AllowPrint}, -3904 + 4 + 2048},
      {el128bit, {AllowModify, AllowAnnotation, AllowFormFill, AllowAccessibility, AllowDocAssembly},
       -3904 + 8 + 32 + 256 + 512 + 1024},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToxPDFEncryption::GetPermissionValue(c.level, c.permissions), c.value) << c.value;
}

TEST(PdfEncryption, PasswordsArePaddedOrCutToThirtyTwoBytes) {
  EXPECT_EQ(ToxPDFEncryption::PadPassword(""), kPadding);
  EXPECT_EQ(ToxPDFEncryption::PadPassword("abc"), "abc" + kPadding.substr(0, 29));
  const std::string long40(40, 'x');
  EXPECT_EQ(ToxPDFEncryption::PadPassword(long40), std::string(32, 'x'));

  const ToxPDFEncryption empty("out.pdf", kCreation, Settings(el128bit, "", ""));
  EXPECT_EQ(empty.OwnerPad(), kPadding);
  EXPECT_EQ(empty.UserPad(), kPadding);
  // No owner password: the user password guards the owner's rights as well.
  const ToxPDFEncryption userOnly("out.pdf", kCreation, Settings(el128bit, "", "reader"));
  EXPECT_EQ(userOnly.OwnerPad(), userOnly.UserPad());
  const ToxPDFEncryption both("out.pdf", kCreation, Settings(el128bit, "boss", "reader"));
  EXPECT_EQ(both.OwnerPad(), ToxPDFEncryption::PadPassword("boss"));
  EXPECT_NE(both.OwnerKey(), userOnly.OwnerKey());
}

TEST(PdfEncryption, IdentifierAndKeysHaveTheirLevelsShape) {
  for (const ToxPDFEncryptionLevel level : {el40bit, el128bit}) {
    const ToxPDFEncryption handler("outpdf", kCreation, Settings(level, "owner", "user"));
    EXPECT_EQ(handler.FileID(), MD5Bytes(std::string("outpdf") + kCreation));
    EXPECT_EQ(handler.OwnerKey().size(), 32u);
    EXPECT_EQ(handler.UserKey().size(), 32u);
    EXPECT_EQ(handler.FileKey().size(), level == el40bit ? 5u : 16u);
    if (level == el40bit) {
      // Revision 2: /U is the padding encrypted with the file key.
      EXPECT_EQ(handler.UserKey(), RC4Crypt(handler.FileKey(), kPadding));
      // /O: the user pad under the first five bytes of MD5 of the owner pad.
      EXPECT_EQ(RC4Crypt(MD5Bytes(handler.OwnerPad()).substr(0, 5), handler.OwnerKey()), handler.UserPad());
    } else {
      EXPECT_EQ(handler.UserKey().substr(16), std::string(16, '\0'));
    }
  }
  // The identifier follows the file name and the second of creation.
  const auto id = [](const char* name, const char* time) {
    return ToxPDFEncryption(name, time, Settings(el128bit, "", "")).FileID();
  };
  EXPECT_NE(id("a.pdf", kCreation), id("b.pdf", kCreation));
  EXPECT_NE(id("a.pdf", kCreation), id("a.pdf", "D:20240315143006+01'00'"));
}

TEST(PdfEncryption, EachObjectHasItsOwnKey) {
  const ToxPDFEncryption strong("x", kCreation, Settings(el128bit, "o", "u"));
  const ToxPDFEncryption weak("x", kCreation, Settings(el40bit, "o", "u"));
  EXPECT_EQ(strong.ObjectKey(3, 0).size(), 16u);
  EXPECT_EQ(weak.ObjectKey(3, 0).size(), 10u);
  EXPECT_EQ(strong.ObjectKey(3, 0), MD5Bytes(strong.FileKey() + std::string("\x03\x00\x00\x00\x00", 5)));
  EXPECT_NE(strong.ObjectKey(3, 0), strong.ObjectKey(4, 0));
  // Only the three low bytes of the number count.
  EXPECT_EQ(strong.ObjectKey(0x1000003, 0), strong.ObjectKey(3, 0));

  std::string text = "The same string";
  std::string in3 = text, in9 = text;
  strong.EncryptStream(in3, in3.size(), 3, 0);
  strong.EncryptStream(in9, in9.size(), 9, 0);
  EXPECT_NE(in3, text);
  EXPECT_NE(in3, in9);
  strong.EncryptStream(in3, in3.size(), 3, 0);
  EXPECT_EQ(in3, text);
  // Only the first ADataSize bytes change; the buffer form gives the same bytes.
  std::string part = text;
  strong.EncryptStream(part, 4, 3, 0);
  EXPECT_EQ(part.substr(4), text.substr(4));
  std::string copy(text.size(), '\0');
  strong.EncryptBuffer(reinterpret_cast<const std::uint8_t*>(text.data()), reinterpret_cast<std::uint8_t*>(copy.data()),
                       text.size(), 9, 0);
  EXPECT_EQ(copy, in9);
}

class PdfEncryptedFile : public ::testing::Test {
 protected:
  // The handler the engine made for its document, made again from the same inputs.
  ToxPDFEncryption Handler() { return ToxPDFEncryption(engine.FileName() + "pdf", kCreation, engine.Encryption()); }
  std::string Decrypt(const std::string& bytes, int objNo) { return RC4Crypt(Handler().ObjectKey(objNo, 0), bytes); }
  std::string WriteDocument() {
    engine.DocInfo().SetTitle(u"Secret plans");
    return engine.Write([](TestPDFEngine& e) {
      e.AddTOCItem(u"Chapter", -1, 1, 20);
      e.Add(MakeText(u"Confidential", 96, 96));
      e.Add(MakeShape(stRectangle, {{10, 10}, {50, 50}}));
    });
  }

  FixedClock clock;
  TestPDFEngine engine;
};

TEST_F(PdfEncryptedFile, DictionaryAndTrailerDescribeTheHandler) {
  const struct {
    ToxPDFEncryptionLevel level;
    ToxUserPermissions permissions;
    const char* start;
  } cases[] = {
      {el128bit, kAllUserPermissions, "/V 2/R 3/P -4/Length 128/Filter/Standard/O <"},
      {el40bit, {AllowPrint, AllowCopy}, "/V 1/R 2/P -44/Filter/Standard/O <"},
  };
  for (const auto& c : cases) {
    engine.SetEncryption(Settings(c.level, "Owner-Secret-17", "Reader-Secret-23", c.permissions));
    const PdfFile file(WriteDocument());
    const std::string trailer = file.Bytes().substr(file.Bytes().rfind("trailer"));
    const int n = std::stoi(trailer.substr(trailer.find("/Encrypt ") + 9));
    EXPECT_EQ(n, file.XRefCount() - 1) << "the dictionary is the last object drawn";
    const std::string body = file.Body(n);
    EXPECT_EQ(body.rfind(std::string("<<\r\n") + c.start, 0), 0u) << body;
    const ToxPDFEncryption handler = Handler();
    EXPECT_EQ(HexAfter(body, "/O "), handler.OwnerKey());
    EXPECT_EQ(HexAfter(body, "/U "), handler.UserKey());
    const std::string id = BinToHexStr(handler.FileID());
    EXPECT_NE(trailer.find("/ID [<" + id + "><" + id + ">]/Encrypt " + std::to_string(n) + " 0 R"),
              std::string::npos)
        << trailer;
    // Neither password is anywhere in the file.
    EXPECT_EQ(file.Bytes().find("Owner-Secret"), std::string::npos);
    EXPECT_EQ(file.Bytes().find("Reader-Secret"), std::string::npos);
  }
}

TEST_F(PdfEncryptedFile, StreamsAndStringsDecryptWithTheirObjectsKeys) {
  engine.SetEncryption(Settings(el128bit, "owner", ""));
  const PdfFile file(WriteDocument());
  // The page content: deflated, then encrypted with the content stream's number.
  const int contents = file.RefAfter(file.Pages().at(0), "/Contents ");
  const std::string content = ToxFlateFilter().Decode(Decrypt(file.StreamData(contents), contents));
  EXPECT_NE(content.find(" re"), std::string::npos) << content;
  EXPECT_EQ(file.Bytes().find("Confidential"), std::string::npos);
  // The information dictionary's dates and texts, with object 3's key.
  const std::string info = file.Body(3);
  EXPECT_EQ(Decrypt(HexAfter(info, "/CreationDate"), 3), kCreation);
  EXPECT_EQ(Decrypt(HexAfter(info, "/ModDate"), 3), kCreation);
  EXPECT_EQ(Decrypt(HexAfter(info, "/Title"), 3), TextStringBytes(u"Secret plans"));
  // An outline title with its own entry's key.
  int entry = -1;
  for (int n = 6; n < file.XRefCount(); ++n)
    if (file.Body(n).find("/Title <") != std::string::npos) entry = n;
  ASSERT_GT(entry, 0);
  EXPECT_EQ(Decrypt(HexAfter(file.Body(entry), "/Title"), entry), TextStringBytes(u"Chapter"));
}

TEST_F(PdfEncryptedFile, WithoutEncryptionNothingIsEncrypted) {
  engine.SetEncryption(Settings(el128bit, "owner", "user"));
  engine.Encryption().Enabled = false;
  const PdfFile file(WriteDocument());
  EXPECT_EQ(file.Bytes().find("/Encrypt"), std::string::npos);
  EXPECT_EQ(file.Bytes().find("/ID"), std::string::npos);
  EXPECT_EQ(HexAfter(file.Body(3), "/CreationDate"), kCreation);
}

TEST(PdfEncryptionSettings, DefaultsAndCopying) {
  TestPDFEngine engine;
  const ToxPDFEncryptionSettings& defaults = engine.Encryption();
  EXPECT_FALSE(defaults.Enabled);
  EXPECT_EQ(defaults.Level, el128bit);
  EXPECT_EQ(defaults.OwnerPassword, "");
  EXPECT_EQ(defaults.UserPassword, "");
  EXPECT_EQ(defaults.UserPermissions, kAllUserPermissions);
  ToxPDFEncryptionSettings mine = Settings(el40bit, "a", "b", {AllowPrint});
  engine.SetEncryption(mine);
  mine.UserPassword = "changed";
  EXPECT_EQ(engine.Encryption().UserPassword, "b");
  EXPECT_EQ(engine.Encryption().Level, el40bit);
}

}  // namespace
}  // namespace ox_pdf_test
