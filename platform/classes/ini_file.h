// INI files: the abstract interface, an in-memory file and a file that writes through.
//
// File format: UTF-8 without BOM, LF line endings. Reading accepts a UTF-8 BOM, UTF-16 files
// with a BOM, LF, CR LF and CR line ends, and decodes a line that is not valid UTF-8 as code
// page 1252. Lines are "[section]", "key=value" (split at the first "="), comments (first
// non-blank character ";" or "#") and blank lines; anything else is kept but carries no value.
// Section names, keys and values are trimmed of blanks and control characters; a value whose
// text is wrapped in a pair of the same quotes (" or ') loses that pair on reading, and
// writing quotes a value that would otherwise change on reading, so every string reads back
// as written. Names compare without case. The first of duplicate keys wins; duplicate
// sections are merged. Rewriting keeps the order of sections and keys, comments and blank
// lines.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/types.h"

namespace platform {

// Raised for a section, key or value that an INI file cannot hold (empty or untrimmed names,
// "=" in a key, line breaks).
class EIniFileException : public Exception {
 public:
  using Exception::Exception;
};

using TIniValues = std::vector<std::pair<UnicodeString, UnicodeString>>;

class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  // A present key with an empty value reads as empty, not as the default.
  virtual UnicodeString ReadString(const UnicodeString& section, const UnicodeString& ident,
                                   const UnicodeString& defaultValue) = 0;
  virtual void WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) = 0;
  // Decimal, or hexadecimal with "$" or "0x"; anything else (or out of range) reads as the default.
  virtual Integer ReadInteger(const UnicodeString& section, const UnicodeString& ident, Integer defaultValue);
  virtual void WriteInteger(const UnicodeString& section, const UnicodeString& ident, Integer value);
  // An integer value: 0 is false, any other true; text that is no integer reads as the default.
  virtual bool ReadBool(const UnicodeString& section, const UnicodeString& ident, bool defaultValue);
  // Writes "1" or "0".
  virtual void WriteBool(const UnicodeString& section, const UnicodeString& ident, bool value);
  // Locale-free: a point as decimal separator; "NAN", "INF", "-INF" for the special values.
  virtual double ReadFloat(const UnicodeString& section, const UnicodeString& ident, double defaultValue);
  // 15 significant digits, or up to 18 when needed to read back the same double.
  virtual void WriteFloat(const UnicodeString& section, const UnicodeString& ident, double value);

  // Keys of a section, in file order.
  virtual std::vector<UnicodeString> ReadSection(const UnicodeString& section) = 0;
  // Section names, in file order (empty sections included).
  virtual std::vector<UnicodeString> ReadSections() = 0;
  // Key and value pairs of a section, in file order.
  virtual TIniValues ReadSectionValues(const UnicodeString& section) = 0;
  // True when the section is present, even without keys.
  virtual bool SectionExists(const UnicodeString& section) = 0;
  virtual bool ValueExists(const UnicodeString& section, const UnicodeString& ident) = 0;
  virtual void EraseSection(const UnicodeString& section) = 0;
  virtual void DeleteKey(const UnicodeString& section, const UnicodeString& ident) = 0;
  // Writes pending changes to the file.
  virtual void UpdateFile() = 0;

 private:
  std::string fileName_;
};

class TIniDocument;

// Sections and keys held in memory; loaded from the file at construction (a missing file
// gives an empty one), written back by UpdateFile only.
class TMemIniFile : public TCustomIniFile {
 public:
  // An empty file name gives a file in memory only.
  explicit TMemIniFile(std::string fileName);
  ~TMemIniFile() override;

  UnicodeString ReadString(const UnicodeString& section, const UnicodeString& ident,
                           const UnicodeString& defaultValue) override;
  void WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) override;
  std::vector<UnicodeString> ReadSection(const UnicodeString& section) override;
  std::vector<UnicodeString> ReadSections() override;
  TIniValues ReadSectionValues(const UnicodeString& section) override;
  bool SectionExists(const UnicodeString& section) override;
  bool ValueExists(const UnicodeString& section, const UnicodeString& ident) override;
  void EraseSection(const UnicodeString& section) override;
  void DeleteKey(const UnicodeString& section, const UnicodeString& ident) override;
  // Always writes the whole file (EFCreateError when that fails).
  void UpdateFile() override;

  void Clear();
  // Replaces the content with the parsed bytes of an INI file (a change like any other).
  void LoadFromBytes(std::string_view bytes);
  // The bytes UpdateFile writes.
  std::string SaveToBytes() const;

 protected:
  TMemIniFile(std::string fileName, bool load);
  // Called before every read or change; a file-backed class reloads here.
  virtual void BeforeAccess() {}
  // Called after an operation that changed the content.
  virtual void Changed() {}
  // Replaces the content with the file's (a missing file gives none).
  void LoadFromFile();

 private:
  std::unique_ptr<TIniDocument> document_;
};

// An INI file whose changes reach the file at once (each write saves the whole file through
// a temporary file renamed into place) and whose reads see changes made by others.
// With CacheUpdates set, changes wait for UpdateFile instead; the destructor writes what is
// still pending, ignoring failures, so call UpdateFile to learn of them.
class TIniFile : public TMemIniFile {
 public:
  explicit TIniFile(std::string fileName);
  ~TIniFile() override;

  bool CacheUpdates() const { return cacheUpdates_; }
  // Clearing it writes pending changes.
  void SetCacheUpdates(bool value);
  // Writes pending changes only.
  void UpdateFile() override;

 protected:
  void BeforeAccess() override;
  void Changed() override;

 private:
  struct FileState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileState& other) const;
  };
  FileState CurrentState() const;
  void Save();

  FileState loaded_;
  bool cacheUpdates_ = false;
  bool dirty_ = false;
  bool stale_ = false;
};

}  // namespace platform
