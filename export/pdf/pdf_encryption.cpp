/*
 * Derives the RC4 keys and password entries of an encrypted PDF from two passwords, the
 * permissions and a file identifier, then encrypts data object by object. The constructor runs the
 * whole derivation as one chain: the padded passwords give the owner key; that key, the user pad,
 * the permission value and the identifier give the file key; the file key gives the user key. The
 * encryption methods are const and only read the finished file key, mixing in an object and
 * generation number on each call.
 */
#include "export/pdf/pdf_encryption.h"

#include <algorithm>
#include <utility>

#include "export/pdf/crypt_primitives.h"

namespace ox {
namespace {

// RC4 of Data under Key, then 19 more passes under Key with every byte XORed with the pass.
std::string TwentyPasses(const std::string& Key, std::string Data) {
  // Every pass starts again from the unchanged Key, so the XORs do not add up; pass 0 uses Key
  // itself.
  for (int pass = 0; pass < 20; ++pass) {
    std::string key = Key;
    for (char& c : key) c = static_cast<char>(c ^ pass);
    Data = RC4Crypt(key, std::move(Data));
  }
  return Data;
}

// The first `length` bytes of the digest, hashed again 50 times.
std::string Rehash50(std::string digest, std::size_t length) {
  for (int k = 0; k < 50; ++k) digest = MD5Bytes(std::string_view(digest).substr(0, length));
  return digest;
}

}  // namespace

// Holds zero bytes, so it must be used with an explicit length of 32, never as a C string.
const char PDFPasswordPadding[33] =
    "\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
    "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A";

std::string ToxBasePDFCrypt::ObjectKey(Integer AObjNo, Integer AGenNo) const {
  std::string input = fileKey_;
  const auto obj = static_cast<std::uint32_t>(AObjNo);
  const auto gen = static_cast<std::uint32_t>(AGenNo);
  // Low byte first: object 258, generation 0 adds 02 01 00 00 00.
  for (int k = 0; k < 3; ++k) input += static_cast<char>((obj >> (8 * k)) & 0xFF);
  for (int k = 0; k < 2; ++k) input += static_cast<char>((gen >> (8 * k)) & 0xFF);
  // A 5-byte file key gives a 10-byte object key; a 16-byte one would give 21 and is capped at the
  // digest's 16.
  return MD5Bytes(input).substr(0, std::min<std::size_t>(fileKey_.size() + 5, 16));
}

void ToxBasePDFCrypt::EncryptStream(std::string& AData, std::size_t ADataSize, Integer AObjNo, Integer AGenNo) const {
  auto* bytes = reinterpret_cast<std::uint8_t*>(AData.data());
  EncryptBuffer(bytes, bytes, std::min(ADataSize, AData.size()), AObjNo, AGenNo);
}

void ToxBasePDFCrypt::EncryptBuffer(const std::uint8_t* ASrc, std::uint8_t* ADest, std::size_t ADataSize,
                                    Integer AObjNo, Integer AGenNo) const {
  // A new cipher for each call restarts the key stream, so each string or stream decrypts on its
  // own.
  ToxRC4(ObjectKey(AObjNo, AGenNo)).Crypt(ASrc, ADest, ADataSize);
}

ToxPDFEncryption::ToxPDFEncryption(std::string_view AFileName, std::string_view ACreationTime,
                                   const ToxPDFEncryptionSettings& Settings)
    : ownerPassword_(Settings.OwnerPassword), userPassword_(Settings.UserPassword) {
  level_ = Settings.Level;
  userPermissions_ = Settings.UserPermissions;
  permissionValue_ = GetPermissionValue(level_, userPermissions_);
  ToxMD5 md5;
  md5.Update(AFileName);
  md5.Update(ACreationTime);
  const ToxMD5Digest id = md5.Final();
  fileID_.assign(reinterpret_cast<const char*>(id.data()), id.size());
  ownerPad_ = PadPassword(ownerPassword_.empty() ? userPassword_ : ownerPassword_);
  userPad_ = PadPassword(userPassword_);
  // The order matters: the file key hashes ownerKey_, and the user key is made with fileKey_.
  ComputeOwnerKey();
  ComputeFileKey();
  ComputeUserKey();
}

std::string ToxPDFEncryption::PadPassword(std::string_view Password) {
  std::string pad(Password.substr(0, 32));
  pad.append(PDFPasswordPadding, 32 - pad.size());
  return pad;
}

Integer ToxPDFEncryption::GetPermissionValue(ToxPDFEncryptionLevel Level, ToxUserPermissions Permissions) {
  // The base holds the bits set whatever the permissions. Printing alone at el128bit gives
  // 0xFFFFF0C4, which is -3900 as the signed result.
  std::uint32_t value = Level == el40bit ? 0xFFFFFFC0u : 0xFFFFF0C0u;
  if (Permissions.Contains(AllowPrint)) value |= 4;
  if (Permissions.Contains(AllowModify)) value |= 8;
  if (Permissions.Contains(AllowCopy)) value |= 16;
  if (Permissions.Contains(AllowAnnotation)) value |= 32;
  if (Level == el128bit) {
    if (Permissions.Contains(AllowFormFill)) value |= 256;
    if (Permissions.Contains(AllowAccessibility)) value |= 512;
    if (Permissions.Contains(AllowDocAssembly)) value |= 1024;
    if (Permissions.Contains(AllowHighResPrint) && Permissions.Contains(AllowPrint)) value |= 2048;
  }
  return static_cast<Integer>(value);
}

void ToxPDFEncryption::ComputeOwnerKey() {
  std::string hash = MD5Bytes(ownerPad_);
  if (level_ == el40bit) {
    ownerKey_ = RC4Crypt(hash.substr(0, 5), userPad_);
    return;
  }
  ownerKey_ = TwentyPasses(Rehash50(hash, 16), userPad_);
}

void ToxPDFEncryption::ComputeFileKey() {
  const auto p = static_cast<std::uint32_t>(permissionValue_);
  std::string permission;
  for (int k = 0; k < 4; ++k) permission += static_cast<char>((p >> (8 * k)) & 0xFF);
  ToxMD5 md5;
  md5.Update(userPad_);
  md5.Update(ownerKey_);
  md5.Update(permission);
  md5.Update(fileID_);
  const ToxMD5Digest digest = md5.Final();
  std::string key(reinterpret_cast<const char*>(digest.data()), digest.size());
  if (level_ == el128bit) key = Rehash50(key, KeyLength());
  fileKey_ = key.substr(0, KeyLength());
}

void ToxPDFEncryption::ComputeUserKey() {
  const std::string padding(PDFPasswordPadding, 32);
  if (level_ == el40bit) {
    userKey_ = RC4Crypt(fileKey_, padding);
    return;
  }
  // The passes yield 16 bytes; the zeros fill /U up to 32.
  userKey_ = TwentyPasses(fileKey_, MD5Bytes(padding + fileID_)) + std::string(16, '\0');
}

}  // namespace ox
