/*
 * Keeps an INI file in memory as ordered sections and lines, with hash indexes keyed by
 * upper-cased names, so edits leave comments and order in place. Parsing files each line under the
 * current section, and saving writes UTF-8 with LF endings. Typed reads and writes go through
 * ReadString and WriteString. Lookups by name call BeforeAccess first and edits end in Changed;
 * TIniFile uses that pair to reload a file changed outside and to save edits, at once or later
 * when cacheUpdates_ is set.
 */
#include "platform/classes/ini_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <limits>
#include <list>
#include <optional>
#include <unordered_map>

#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

namespace platform {

namespace {

bool IsIniBlank(char16_t c) { return c <= u' '; }

std::u16string_view TrimIniBlanks(std::u16string_view s) {
  while (!s.empty() && IsIniBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsIniBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

bool QuotedPair(std::u16string_view s) { return s.size() >= 2 && IsQuote(s.front()) && s.back() == s.front(); }

// The text after "=" as a line holds it: quoted when trimming or unquoting would change it.
UnicodeString ValueText(const UnicodeString& value) {
  if (value.empty()) return value;
  // Parsing removes one pair of quotes, so a value that is itself "a" is written as ""a"" and
  // comes back whole. A lone quote mark stays bare, as QuotedPair asks for two characters.
  if (IsIniBlank(value.front()) || IsIniBlank(value.back()) || QuotedPair(value)) return u"\"" + value + u"\"";
  return value;
}

UnicodeString FoldIniName(std::u16string_view name) { return UpperCaseW(UnicodeString(name)); }

// Refuses names that would not read back the same, since AddLine trims the text between the
// brackets. A closing bracket inside the name is accepted because AddLine looks for the last one
// on the line.
void CheckSectionName(const UnicodeString& section) {
  if (section.empty() || TrimIniBlanks(section).size() != section.size() || HasLineBreak(section)) {
    throw EIniFileException("Invalid INI section name \"" + UTF16ToUTF8(section) + "\"");
  }
}

void CheckKeyName(const UnicodeString& ident) {
  // These tests mirror AddLine, which trims the key, ends it at the first equals sign and keeps a
  // line starting with ; or # as plain text.
  if (ident.empty() || TrimIniBlanks(ident).size() != ident.size() || HasLineBreak(ident) ||
      ident.find(u'=') != UnicodeString::npos || ident.front() == u';' || ident.front() == u'#' ||
      ident.front() == u'[') {
    throw EIniFileException("Invalid INI key name \"" + UTF16ToUTF8(ident) + "\"");
  }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int extra;
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms. The lo and hi limits
    // apply to the second byte alone: E0 needs at least A0 there, and ED at most 9F, which keeps
    // surrogates out.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i - 1 < static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF)) return false;
    }
    i += 1 + extra;
  }
  return true;
}

// UTF-16 bytes after a BOM; unpaired surrogates become U+FFFD so the text survives UTF-8.
UnicodeString DecodeUtf16(std::string_view bytes, bool bigEndian) {
  UnicodeString text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    text += static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      text[i] = 0xFFFD;
    }
  }
  return text;
}

// Calls fn for each line; LF, CR LF and CR end a line.
template <typename Char, typename Fn>
void ForEachLine(std::basic_string_view<Char> text, Fn&& fn) {
  // A line break at the very end starts no further line, so "a" gives one call with or without a
  // final LF, and empty text gives none.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != Char('\n') && text[end] != Char('\r')) ++end;
    fn(text.substr(start, end - start));
    if (end < text.size() && text[end] == Char('\r') && end + 1 < text.size() && text[end + 1] == Char('\n')) ++end;
    start = end + 1;
  }
}

// The encoding is decided line by line, so one line in code page 1252 does not stop the others
// from being read as UTF-8.
UnicodeString DecodeLine(std::string_view line) {
  return IsValidUtf8(line) ? UTF8ToUTF16(line) : AnsiToWide(line, 1252);
}

std::optional<double> ParseFloat(std::u16string_view text) {
  const std::string s = UTF16ToUTF8(TrimIniBlanks(text));
  const std::string upper = UpperCase(s);
  if (upper == "NAN") return std::numeric_limits<double>::quiet_NaN();
  if (upper == "INF" || upper == "+INF") return std::numeric_limits<double>::infinity();
  if (upper == "-INF") return -std::numeric_limits<double>::infinity();
  auto value = TryStrToFloat(s);
  // A finite number too large for a double, such as 1e400, counts as unreadable rather than being
  // narrowed.
  if (!value || std::fabs(*value) > static_cast<Extended>(DBL_MAX)) return std::nullopt;
  return static_cast<double>(*value);
}

}  // namespace

// ---- the parsed file ----

struct IniLine {
  bool isValue = false;
  UnicodeString key;   // values only
  UnicodeString text;  // the value, or the whole line of a comment or other line
};

// lines holds the file order and keys finds value lines in it, so the two must change together.
// List iterators survive insertions and the removal of other lines, which the map depends on.
// Copying a filled section would leave the new map pointing into the old list.
struct IniSection {
  UnicodeString name;
  bool fromFile = false;
  std::list<IniLine> lines;
  std::unordered_map<UnicodeString, std::list<IniLine>::iterator> keys;  // by folded key
  std::size_t trailingBlanks = 0;  // blank lines after the last line, kept before the next section

  // Blanks become real lines only once another line of the file follows them. Until then a new key
  // lands right after the last line: a=1 and two blanks, with b=2 added, are saved as a=1, b=2 and
  // two blanks.
  void FlushBlanks() {
    for (; trailingBlanks > 0; --trailingBlanks) lines.push_back(IniLine{});
  }
  IniLine* Find(const UnicodeString& ident) {
    auto it = keys.find(FoldIniName(ident));
    return it == keys.end() ? nullptr : &*it->second;
  }
  // False when the key is present already.
  bool Add(const UnicodeString& ident, UnicodeString value) {
    auto [it, added] = keys.try_emplace(FoldIniName(ident));
    if (!added) return false;
    it->second = lines.insert(lines.end(), IniLine{true, ident, std::move(value)});
    return true;
  }
};

// index_ maps each folded name to its node in sections_, so both must be updated together. List
// nodes do not move, which keeps index_ and current_ valid while sections are added.
class TIniDocument {
 public:
  void Clear() {
    current_ = nullptr;
    preamble_.clear();
    sections_.clear();
    index_.clear();
  }

  void Parse(std::string_view bytes) {
    // current_ may still point to a section erased since the last parse, so it is reset before
    // AddLine uses it.
    Clear();
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
      const UnicodeString text = DecodeUtf16(bytes.substr(2), bytes[0] == '\xFE');
      ForEachLine(std::u16string_view(text), [&](std::u16string_view line) { AddLine(UnicodeString(line)); });
      return;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    ForEachLine(bytes, [&](std::string_view line) { AddLine(DecodeLine(line)); });
  }

  std::string Serialize() const {
    std::string out;
    bool lastBlank = true;  // no separator before the first line
    auto put = [&](std::u16string_view line) {
      out += UTF16ToUTF8(line);
      out += '\n';
      lastBlank = TrimIniBlanks(line).empty();
    };
    for (const auto& line : preamble_) put(line);
    for (const auto& section : sections_) {
      // Only sections added in memory get a separating blank line; those from the file bring their
      // own blanks along.
      if (!section.fromFile && !lastBlank) put(u"");
      put(u"[" + section.name + u"]");
      for (const auto& line : section.lines) put(line.isValue ? line.key + u"=" + ValueText(line.text) : line.text);
      for (std::size_t i = 0; i < section.trailingBlanks; ++i) put(u"");
    }
    // A first line that starts like a BOM gets a real one, or reading would drop it.
    if (out.compare(0, 3, "\xEF\xBB\xBF") == 0) out.insert(0, "\xEF\xBB\xBF");
    return out;
  }

  IniSection* Find(const UnicodeString& name) {
    auto it = index_.find(FoldIniName(name));
    return it == index_.end() ? nullptr : &*it->second;
  }

  // A section met again keeps its first spelling, position and fromFile flag, so repeated headers
  // in a file merge into one section.
  IniSection& FindOrAdd(const UnicodeString& name, bool fromFile) {
    auto [it, added] = index_.try_emplace(FoldIniName(name));
    if (added) it->second = sections_.insert(sections_.end(), IniSection{name, fromFile, {}, {}, 0});
    return *it->second;
  }

  bool Erase(const UnicodeString& name) {
    auto it = index_.find(FoldIniName(name));
    if (it == index_.end()) return false;
    sections_.erase(it->second);
    index_.erase(it);
    return true;
  }

  std::vector<UnicodeString> SectionNames() const {
    std::vector<UnicodeString> names;
    names.reserve(sections_.size());
    for (const auto& section : sections_) names.push_back(section.name);
    return names;
  }

 private:
  void AddLine(UnicodeString line) {
    const std::u16string_view trimmed = TrimIniBlanks(line);
    if (trimmed.empty()) {
      if (current_ == nullptr) {
        preamble_.emplace_back();
      } else {
        ++current_->trailingBlanks;
      }
      return;
    }
    if (trimmed.front() == u'[') {
      const std::size_t close = trimmed.rfind(u']');
      // A header without a closing bracket falls through and is kept as plain text.
      if (close != std::u16string_view::npos) {
        current_ = &FindOrAdd(UnicodeString(TrimIniBlanks(trimmed.substr(1, close - 1))), true);
        return;
      }
    }
    if (current_ == nullptr) {  // before the first section: kept, never read
      preamble_.push_back(std::move(line));
      return;
    }
    // The blanks counted so far lie between two lines of this section, so they go in before the
    // new one.
    current_->FlushBlanks();
    const std::size_t eq = line.find(u'=');
    const char16_t first = trimmed.front();
    const std::u16string_view key = eq == UnicodeString::npos ? std::u16string_view() : TrimIniBlanks(std::u16string_view(line).substr(0, eq));
    if (first == u';' || first == u'#' || first == u'[' || key.empty()) {
      current_->lines.push_back(IniLine{false, {}, std::move(line)});
      return;
    }
    // Nothing after the equals sign is taken for a comment: a=1 ; x holds the value "1 ; x".
    std::u16string_view value = TrimIniBlanks(std::u16string_view(line).substr(eq + 1));
    if (QuotedPair(value)) value = value.substr(1, value.size() - 2);
    current_->Add(UnicodeString(key), UnicodeString(value));  // a repeated key is dropped
  }

  std::vector<UnicodeString> preamble_;
  std::list<IniSection> sections_;
  std::unordered_map<UnicodeString, std::list<IniSection>::iterator> index_;
  IniSection* current_ = nullptr;  // the section lines go to while parsing
};

// ---- TCustomIniFile ----

Integer TCustomIniFile::ReadInteger(const UnicodeString& section, const UnicodeString& ident, Integer defaultValue) {
  return TryStrToInt(UTF16ToUTF8(ReadString(section, ident, u""))).value_or(defaultValue);
}

void TCustomIniFile::WriteInteger(const UnicodeString& section, const UnicodeString& ident, Integer value) {
  WriteString(section, ident, UTF8ToUTF16(IntToStr(value)));
}

bool TCustomIniFile::ReadBool(const UnicodeString& section, const UnicodeString& ident, bool defaultValue) {
  // Any nonzero number is true, and text that is no integer, such as "yes", gives defaultValue.
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const UnicodeString& section, const UnicodeString& ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(const UnicodeString& section, const UnicodeString& ident, double defaultValue) {
  return ParseFloat(ReadString(section, ident, u"")).value_or(defaultValue);
}

void TCustomIniFile::WriteFloat(const UnicodeString& section, const UnicodeString& ident, double value) {
  std::string text;
  // Takes the shortest precision whose text parses back to the same double. 0.1 passes at 15
  // digits, while 0.1 + 0.2 becomes 0.3 at 15 and 16 and needs 17. NaN never equals itself, hence
  // the separate test. If no precision matches, the 18-digit text is written.
  for (int precision = 15; precision <= 18; ++precision) {
    text = FloatToStrGeneral(value, precision);
    auto back = ParseFloat(UTF8ToUTF16(text));
    if (back && (*back == value || (std::isnan(*back) && std::isnan(value)))) break;
  }
  WriteString(section, ident, UTF8ToUTF16(text));
}

// ---- TMemIniFile ----

TMemIniFile::TMemIniFile(std::string fileName) : TMemIniFile(std::move(fileName), true) {}

TMemIniFile::TMemIniFile(std::string fileName, bool load)
    : TCustomIniFile(std::move(fileName)), document_(std::make_unique<TIniDocument>()) {
  if (load) LoadFromFile();
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::LoadFromFile() {
  document_->Clear();
  if (FileName().empty()) return;
  struct stat st;
  // Only a path that leads to no file counts as an empty document. Other failures, such as EACCES,
  // go on to ReadFileBytes instead of passing for an empty file.
  if (::stat(FileName().c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)) return;
  document_->Parse(ReadFileBytes(FileName()));
}

UnicodeString TMemIniFile::ReadString(const UnicodeString& section, const UnicodeString& ident,
                                      const UnicodeString& defaultValue) {
  // Must come before Find: in TIniFile it may reload the document, which destroys the sections
  // that earlier pointers refer to.
  BeforeAccess();
  IniSection* s = document_->Find(section);
  const IniLine* line = s ? s->Find(ident) : nullptr;
  return line ? line->text : defaultValue;
}

void TMemIniFile::WriteString(const UnicodeString& section, const UnicodeString& ident, const UnicodeString& value) {
  // The checks come first so that a refused write leaves both document and file alone.
  CheckSectionName(section);
  CheckKeyName(ident);
  if (HasLineBreak(value)) throw EIniFileException("An INI value cannot hold a line break");
  BeforeAccess();
  IniSection& s = document_->FindOrAdd(section, false);
  if (IniLine* line = s.Find(ident)) {
    // Writing the value already stored is no change, so TIniFile does not save the file again.
    if (line->text == value) return;
    line->text = value;
  } else {
    s.Add(ident, value);
  }
  Changed();
}

std::vector<UnicodeString> TMemIniFile::ReadSection(const UnicodeString& section) {
  BeforeAccess();
  std::vector<UnicodeString> keys;
  if (IniSection* s = document_->Find(section)) {
    keys.reserve(s->keys.size());
    // Walks lines rather than keys, whose hash order is arbitrary, to return the names in file
    // order.
    for (const auto& line : s->lines)
      if (line.isValue) keys.push_back(line.key);
  }
  return keys;
}

std::vector<UnicodeString> TMemIniFile::ReadSections() {
  BeforeAccess();
  return document_->SectionNames();
}

TIniValues TMemIniFile::ReadSectionValues(const UnicodeString& section) {
  BeforeAccess();
  TIniValues values;
  if (IniSection* s = document_->Find(section)) {
    values.reserve(s->keys.size());
    for (const auto& line : s->lines)
      if (line.isValue) values.emplace_back(line.key, line.text);
  }
  return values;
}

bool TMemIniFile::SectionExists(const UnicodeString& section) {
  BeforeAccess();
  return document_->Find(section) != nullptr;
}

bool TMemIniFile::ValueExists(const UnicodeString& section, const UnicodeString& ident) {
  BeforeAccess();
  IniSection* s = document_->Find(section);
  return s && s->Find(ident);
}

void TMemIniFile::EraseSection(const UnicodeString& section) {
  BeforeAccess();
  if (document_->Erase(section)) Changed();
}

void TMemIniFile::DeleteKey(const UnicodeString& section, const UnicodeString& ident) {
  BeforeAccess();
  IniSection* s = document_->Find(section);
  if (!s) return;
  auto it = s->keys.find(FoldIniName(ident));
  if (it == s->keys.end()) return;
  // The line goes first, because the map entry holds the iterator that finds it.
  s->lines.erase(it->second);
  s->keys.erase(it);
  Changed();
}

void TMemIniFile::UpdateFile() {
  if (FileName().empty()) throw EIniFileException("The INI file has no file name");
  WriteFileReplacing(FileName(), SaveToBytes());
}

void TMemIniFile::Clear() {
  BeforeAccess();
  document_->Clear();
  Changed();
}

void TMemIniFile::LoadFromBytes(std::string_view bytes) {
  document_->Parse(bytes);
  Changed();
}

std::string TMemIniFile::SaveToBytes() const { return document_->Serialize(); }

// ---- TIniFile ----

bool TIniFile::FileState::operator==(const FileState& other) const {
  // Device and inode reveal a file replaced by another; size and the nanosecond time stamp reveal
  // one rewritten in place.
  return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

TIniFile::TIniFile(std::string fileName) : TMemIniFile(std::move(fileName), false) {
  loaded_ = CurrentState();  // before reading, so a change made meanwhile is seen next time
  LoadFromFile();
}

TIniFile::~TIniFile() {
  // Edits are still pending here only when updates are cached. An exception must not leave a
  // destructor, so a failed save goes unreported; a caller who needs to know calls UpdateFile
  // first.
  if (!dirty_) return;
  try {
    TMemIniFile::UpdateFile();
  } catch (...) {
  }
}

TIniFile::FileState TIniFile::CurrentState() const {
  FileState state;
  struct stat st;
  if (FileName().empty() || ::stat(FileName().c_str(), &st) != 0) return state;
  state.exists = true;
  state.device = st.st_dev;
  state.inode = st.st_ino;
  state.size = st.st_size;
  state.modified = st.st_mtim;
  return state;
}

void TIniFile::BeforeAccess() {
  if (dirty_) return;  // pending changes are newer than the file
  FileState now = CurrentState();
  if (!stale_ && now == loaded_) return;
  LoadFromFile();
  loaded_ = now;
  stale_ = false;
}

// Saves at once unless updates are cached; then dirty_ stays set until UpdateFile,
// SetCacheUpdates(false) or the destructor writes the file.
void TIniFile::Changed() {
  dirty_ = true;
  if (cacheUpdates_) return;
  try {
    Save();
  } catch (...) {
    // The change never reached the file: forget it.
    dirty_ = false;
    // The file may look just as it did at the last load, so comparing states would not trigger a
    // reload. This flag forces one, which removes the failed edit from memory.
    stale_ = true;
    throw;
  }
}

// dirty_ is cleared only after the write has succeeded. Recording the new state keeps BeforeAccess
// from taking this object's own write for an outside change.
void TIniFile::Save() {
  TMemIniFile::UpdateFile();
  dirty_ = false;
  loaded_ = CurrentState();
}

// Unlike in Changed, a failed save leaves dirty_ set here, so the pending edits survive and the
// call can be repeated.
void TIniFile::UpdateFile() {
  if (dirty_) Save();
}

void TIniFile::SetCacheUpdates(bool value) {
  cacheUpdates_ = value;
  // Going through Changed means that a failed save drops the pending edits and throws.
  if (!value && dirty_) Changed();
}

}  // namespace platform
