// The standard security handler of PDF 1.4: revision 2 with a 40-bit key or revision 3 with a
// 128-bit key. The settings object is what the engine publishes; the handler is made for one
// document, computes the file identifier, /O, /U, /P and the file key once, and encrypts every
// stream and string of the document with the key of the object it belongs to.
//
// What holds:
// - The keys follow the standard's algorithms 3.1 to 3.5, so any reader opens the file with the
//   user password (or none when it is empty) and gets the owner's rights with the owner
//   password.
// - An empty owner password means the user password guards the owner's rights too.
// - Passwords live only in the settings and the handler; nothing here writes them anywhere, and
//   the written file holds only their one-way products (/O, /U).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/core/engine_types.h"
#include "platform/rtl/enum_set.h"

namespace ox {

enum ToxPDFEncryptionLevel { el40bit, el128bit };
enum ToxUserPermissionsType {
  AllowCopy, AllowModify, AllowPrint, AllowAnnotation, AllowFormFill, AllowAccessibility, AllowDocAssembly,
  AllowHighResPrint
};
using ToxUserPermissions = platform::TEnumSet<ToxUserPermissionsType, std::uint8_t>;
inline constexpr ToxUserPermissions kAllUserPermissions{AllowCopy,          AllowModify,     AllowPrint,
                                                         AllowAnnotation,    AllowFormFill,   AllowAccessibility,
                                                         AllowDocAssembly,   AllowHighResPrint};

class ToxPDFEncryptionSettings {
 public:
  void Assign(const ToxPDFEncryptionSettings& source) { *this = source; }

  bool Enabled = false;
  ToxPDFEncryptionLevel Level = el128bit;
  std::string OwnerPassword;  // bytes
  std::string UserPassword;   // bytes
  ToxUserPermissions UserPermissions = kAllUserPermissions;
};

// The 32 bytes the standard pads passwords with.
extern const char PDFPasswordPadding[33];

class ToxBasePDFCrypt {
 public:
  virtual ~ToxBasePDFCrypt() = default;

  ToxPDFEncryptionLevel Level() const { return level_; }
  const std::string& FileID() const { return fileID_; }      // 16 bytes
  const std::string& OwnerKey() const { return ownerKey_; }  // 32 bytes, /O
  const std::string& UserKey() const { return userKey_; }    // 32 bytes, /U
  const std::string& FileKey() const { return fileKey_; }    // 5 or 16 bytes
  ToxUserPermissions UserPermissions() const { return userPermissions_; }
  // Bytes of the file key: 5 at el40bit, 16 at el128bit.
  std::size_t KeyLength() const { return level_ == el40bit ? 5 : 16; }

  // The RC4 key of the strings and streams of object (AObjNo, AGenNo).
  std::string ObjectKey(Integer AObjNo, Integer AGenNo) const;
  // Replaces the first ADataSize bytes of AData (all when larger) by their encryption.
  void EncryptStream(std::string& AData, std::size_t ADataSize, Integer AObjNo, Integer AGenNo) const;
  void EncryptBuffer(const std::uint8_t* ASrc, std::uint8_t* ADest, std::size_t ADataSize, Integer AObjNo,
                     Integer AGenNo) const;

 protected:
  ToxPDFEncryptionLevel level_ = el128bit;
  ToxUserPermissions userPermissions_ = kAllUserPermissions;
  std::string fileID_, ownerKey_, userKey_, fileKey_;
};

class ToxPDFEncryption : public ToxBasePDFCrypt {
 public:
  // Copies the passwords, level and permissions of Settings and computes the identifier (MD5 of
  // AFileName followed by ACreationTime) and the keys.
  ToxPDFEncryption(std::string_view AFileName, std::string_view ACreationTime, const ToxPDFEncryptionSettings& Settings);

  const std::string& OwnerPassword() const { return ownerPassword_; }
  const std::string& UserPassword() const { return userPassword_; }
  const std::string& OwnerPad() const { return ownerPad_; }
  const std::string& UserPad() const { return userPad_; }
  // The /P value.
  Integer PermissionValue() const { return permissionValue_; }

  // A password turned into 32 bytes: its first 32 bytes, then the padding's leading bytes.
  static std::string PadPassword(std::string_view Password);
  // The /P value of the permissions at the level.
  static Integer GetPermissionValue(ToxPDFEncryptionLevel Level, ToxUserPermissions Permissions);

 private:
  void ComputeOwnerKey();
  void ComputeFileKey();
  void ComputeUserKey();

  std::string ownerPassword_, userPassword_, ownerPad_, userPad_;
  Integer permissionValue_ = 0;
};

}  // namespace ox
