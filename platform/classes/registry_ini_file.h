// A stand-in for the registry's INI view: a registry key is an INI file under the
// configuration folder, its subkeys are the file's sections.
//
// "Software\Maker\App" maps to <root>/software/maker/app.ini. Key names compare without case,
// so the path is lower-cased; empty parts (doubled or outer "\") are dropped. Each part keeps
// ASCII letters, digits, space, "-", "_" and "." (not as first character, nor in a final
// ".ini"); every other byte of its UTF-8 is written as %XX. A key therefore never names a
// path outside the root. The root is $XDG_CONFIG_HOME, else ~/.config, unless set.
#pragma once

#include <string>

#include "platform/classes/ini_file.h"

namespace platform {

class TRegistryIniFile : public TCustomIniFile {
 public:
  // EIniFileException for a key without any name part.
  explicit TRegistryIniFile(const UnicodeString& baseKey);
  // The same below another root folder (not empty).
  TRegistryIniFile(const UnicodeString& baseKey, const std::string& rootDirectory);

  UnicodeString ReadString(const UnicodeString& section, const UnicodeString& ident,
                           const UnicodeString& defaultValue) override;
  // Creates the folders of the key on the way.
  void WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) override;
  std::vector<UnicodeString> ReadSection(const UnicodeString& section) override;
  std::vector<UnicodeString> ReadSections() override;
  TIniValues ReadSectionValues(const UnicodeString& section) override;
  bool SectionExists(const UnicodeString& section) override;
  bool ValueExists(const UnicodeString& section, const UnicodeString& ident) override;
  void EraseSection(const UnicodeString& section) override;
  void DeleteKey(const UnicodeString& section, const UnicodeString& ident) override;
  void UpdateFile() override;

  // Writes reach the file at once unless cached (see TIniFile).
  bool CacheUpdates() const { return file_.CacheUpdates(); }
  void SetCacheUpdates(bool value) { file_.SetCacheUpdates(value); }

  // The file's path below the root, e.g. "software/maker/app.ini".
  static std::string KeyToRelativePath(const UnicodeString& baseKey);
  // The root used by keys opened without one; an empty value restores the default.
  static void SetRootDirectory(const std::string& directory);
  static std::string RootDirectory();

 private:
  void CreateFolders();

  TIniFile file_;
};

}  // namespace platform
