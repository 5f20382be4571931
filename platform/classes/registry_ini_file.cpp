/*
 * Maps a registry-style key to a file path and passes all INI operations to a TIniFile opened on
 * that path. The constructors turn the key into an encoded relative path and join it to a root
 * folder, which comes from the caller, a process-wide override or the user's environment. The
 * override is shared by all threads and guarded by a mutex. The path is fixed at construction, so
 * a later change of root affects only objects created afterwards. WriteString and UpdateFile
 * create the folders before they pass the call on.
 */
#include "platform/classes/registry_ini_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace platform {

namespace {

std::mutex rootMutex;
std::string rootOverride;

// Unset, empty and relative values are all refused, so DefaultRoot goes on to its next source and
// the root never depends on the working directory.
bool IsAbsoluteSetting(const char* value) { return value != nullptr && value[0] == '/'; }

std::string DefaultRoot() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); IsAbsoluteSetting(xdg)) return xdg;
  if (const char* home = std::getenv("HOME"); IsAbsoluteSetting(home)) return std::string(home) + "/.config";
  if (const passwd* pw = ::getpwuid(::getuid()); pw && IsAbsoluteSetting(pw->pw_dir)) {
    return std::string(pw->pw_dir) + "/.config";
  }
  throw EIniFileException("No configuration folder: neither XDG_CONFIG_HOME nor HOME is set");
}

bool KeptByte(unsigned char c, bool first) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c == ' ' || c == '-' || c == '_') return true;
  // A leading dot is encoded so that no part can be "." or "..": the part ".." becomes "%2E.".
  return c == '.' && !first;
}

// Works on UTF-8 bytes after lower-casing, so one character may give several escapes: "é" becomes
// "%C3%A9". The percent sign is itself escaped, as "%25", so a literal "%" in a key can't be
// confused with an escape.
std::string EncodePart(std::u16string_view part) {
  static const char kHex[] = "0123456789ABCDEF";
  const std::string utf8 = UTF16ToUTF8(LowerCaseW(UnicodeString(part)));
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (KeptByte(c, i == 0)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // Files end in ".ini"; a folder never does, so "a.ini\b" and "a" cannot meet.
  if (out.size() >= 4 && out.compare(out.size() - 4, 4, ".ini") == 0) out.replace(out.size() - 4, 1, "%2E");
  return out;
}

std::string JoinRoot(const std::string& root, const std::string& relative) {
  // With an empty root the joined path would start at "/" and land at the top of the file system.
  if (root.empty()) throw EIniFileException("The registry folder is not set");
  if (!root.empty() && root.back() == '/') return root + relative;
  return root + "/" + relative;
}

}  // namespace

std::string TRegistryIniFile::KeyToRelativePath(const UnicodeString& baseKey) {
  std::string path;
  std::size_t start = 0;
  // The loop also runs with start equal to the size, as after a trailing backslash, where it finds
  // an empty part and stops. For "\A\\B" the parts are "", "A", "" and "B", giving "a/b.ini".
  while (start <= baseKey.size()) {
    std::size_t end = baseKey.find(u'\\', start);
    if (end == UnicodeString::npos) end = baseKey.size();
    if (end > start) {
      if (!path.empty()) path += '/';
      path += EncodePart(std::u16string_view(baseKey).substr(start, end - start));
    }
    start = end + 1;
  }
  if (path.empty()) throw EIniFileException("Invalid registry key \"" + UTF16ToUTF8(baseKey) + "\"");
  return path + ".ini";
}

void TRegistryIniFile::SetRootDirectory(const std::string& directory) {
  std::lock_guard lock(rootMutex);
  rootOverride = directory;
}

std::string TRegistryIniFile::RootDirectory() {
  {
    // The lock covers only the copy of the override and is released before the environment is
    // consulted.
    std::lock_guard lock(rootMutex);
    if (!rootOverride.empty()) return rootOverride;
  }
  return DefaultRoot();
}

TRegistryIniFile::TRegistryIniFile(const UnicodeString& baseKey) : TRegistryIniFile(baseKey, RootDirectory()) {}

// The base class is initialised before file_, so FileName() already holds the joined path when
// file_ is opened with it.
TRegistryIniFile::TRegistryIniFile(const UnicodeString& baseKey, const std::string& rootDirectory)
    : TCustomIniFile(JoinRoot(rootDirectory, KeyToRelativePath(baseKey))), file_(FileName()) {}

void TRegistryIniFile::CreateFolders() {
  // Like mkdir -p; failures show when the file is written.
  const std::string& path = FileName();
  // Starting at index 1 passes over the leading slash. For "/r/software/app.ini" this creates "/r"
  // and "/r/software"; the last part is the file and is left alone. Folders that already exist
  // just make mkdir fail harmlessly.
  for (std::size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
    ::mkdir(path.substr(0, pos).c_str(), 0700);
  }
}

UnicodeString TRegistryIniFile::ReadString(const UnicodeString& section, const UnicodeString& ident,
                                           const UnicodeString& defaultValue) {
  return file_.ReadString(section, ident, defaultValue);
}

void TRegistryIniFile::WriteString(const UnicodeString& section, const UnicodeString& ident,
                                   const UnicodeString& value) {
  // Without caching the write reaches the disk during the next call, so the folders must exist
  // first.
  CreateFolders();
  file_.WriteString(section, ident, value);
}

std::vector<UnicodeString> TRegistryIniFile::ReadSection(const UnicodeString& section) {
  return file_.ReadSection(section);
}

std::vector<UnicodeString> TRegistryIniFile::ReadSections() { return file_.ReadSections(); }

TIniValues TRegistryIniFile::ReadSectionValues(const UnicodeString& section) {
  return file_.ReadSectionValues(section);
}

bool TRegistryIniFile::SectionExists(const UnicodeString& section) { return file_.SectionExists(section); }

bool TRegistryIniFile::ValueExists(const UnicodeString& section, const UnicodeString& ident) {
  return file_.ValueExists(section, ident);
}

void TRegistryIniFile::EraseSection(const UnicodeString& section) { file_.EraseSection(section); }

void TRegistryIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& ident) {
  file_.DeleteKey(section, ident);
}

void TRegistryIniFile::UpdateFile() {
  CreateFolders();
  file_.UpdateFile();
}

}  // namespace platform
