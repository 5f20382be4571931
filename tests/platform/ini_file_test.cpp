/*
 * Checks INI reading and writing first in memory, then through files, then through registry-style
 * keys mapped to files. The in-memory tests feed bytes to a TMemIniFile, change it through the
 * typed writers and compare the saved bytes or a one-line dump of what can be read. TMemIniFile
 * touches its file only in UpdateFile, while TIniFile and TRegistryIniFile write each change at
 * once unless cached updates are on. The file tests therefore open two objects on one path and
 * check that each sees what the other wrote. Files live in a temporary folder that must be
 * declared before the objects using it, so that it is destroyed after them.
 */
#include "platform/classes/ini_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/registry_ini_file.h"
#include "platform/rtl/codepage.h"
#include "tests/support/file_bytes.h"

namespace platform {
namespace {

using zt_test::ReadWholeFile;

namespace fs = std::filesystem;

std::string Utf8(const UnicodeString& s) { return UTF16ToUTF8(s); }

// Owns one uniquely named directory and removes it with all its contents on destruction. A copy
// would remove the same directory a second time, so pass it by reference.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = ::testing::TempDir() + "ini_file_test_XXXXXX";
    // mkdtemp overwrites the six X characters in place, so it needs the writable buffer of a
    // std::string; afterwards pattern holds the real name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing. An exception leaving a destructor
    // would end the whole test program.
    fs::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the caller goes on to read it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The empty file name keeps the object purely in memory: the content comes from LoadFromBytes, and
// UpdateFile on such an object throws.
std::unique_ptr<TMemIniFile> Parsed(const std::string& bytes) {
  auto ini = std::make_unique<TMemIniFile>("");
  ini->LoadFromBytes(bytes);
  return ini;
}

// A byte string literal with its zero bytes.
template <std::size_t N>
std::string LiteralBytes(const char (&literal)[N]) {
  // N also counts the terminating zero, hence N - 1. Passing the length keeps embedded zero bytes,
  // which UTF-16 input is full of and which a plain const char* constructor would stop at.
  return std::string(literal, N - 1);
}

// "section: key=value; key=value | section: ..." of everything readable.
std::string Dump(TCustomIniFile& ini) {
  // Sections and keys come out in reading order, so comparing the string checks order as well as
  // content. Lines that are neither a header nor a key do not show up here.
  std::string out;
  for (const auto& section : ini.ReadSections()) {
    if (!out.empty()) out += " | ";
    out += Utf8(section) + ":";
    for (const auto& [key, value] : ini.ReadSectionValues(section)) out += " " + Utf8(key) + "=" + Utf8(value) + ";";
  }
  return out;
}

// ---- value forms ----

TEST(IniFile, WritesEveryValueKindInTheDocumentedForm) {
  TMemIniFile ini("");
  ini.WriteString(u"Values", u"Text", u"Grüße = a;b #c");
  ini.WriteInteger(u"Values", u"Min", std::numeric_limits<Integer>::min());
  ini.WriteInteger(u"Values", u"Max", std::numeric_limits<Integer>::max());
  ini.WriteBool(u"Values", u"Yes", true);
  ini.WriteBool(u"Values", u"No", false);
  ini.WriteFloat(u"Values", u"Tenth", 0.1);
  ini.WriteFloat(u"Values", u"Big", 1e20);
  ini.WriteFloat(u"Values", u"Sum", 0.1 + 0.2);
  ini.WriteString(u"Values", u"Padded", u"  two sides ");
  ini.WriteString(u"Values", u"Quoted", u"\"q\"");
  ini.WriteString(u"Values", u"Empty", u"");
  ini.WriteString(u"Other", u"K", u"v");
  // Outer blanks would be trimmed on reading, so "Padded" gets quotes around it. A value that
  // already has quotes gets a second pair, because reading takes one pair off. Inner signs such as
  // '=', ';' and '#' need no quoting. Floats take as many digits as are needed to get the same
  // double back: 0.1 stays short, while 0.1 + 0.2 needs 17 digits.
  EXPECT_EQ(ini.SaveToBytes(),
            "[Values]\n"
            "Text=Gr\xC3\xBC\xC3\x9F" "e = a;b #c\n"
            "Min=-2147483648\n"
            "Max=2147483647\n"
            "Yes=1\n"
            "No=0\n"
            "Tenth=0.1\n"
            "Big=1E20\n"
            "Sum=0.30000000000000004\n"
            "Padded=\"  two sides \"\n"
            "Quoted=\"\"q\"\"\n"
            "Empty=\n"
            "\n"
            "[Other]\n"
            "K=v\n");
}

TEST(IniFile, StringsReadBackExactlyAsWritten) {
  // The cases cover what a reader could alter: outer blanks and tabs, matching, single and
  // mismatched quotes, and text that looks like a comment, a header or another key=value pair.
  const UnicodeString cases[] = {
      u"",        u"plain",       u" lead",     u"trail ",   u"\tboth\t", u"\"quoted\"", u"'single'",
      u"\"",      u"\"open",      u"close'",    u"'mixed\"", u"a=b=c",    u";not a comment", u"#nor this",
      u"[x]",     u"\"\"",        u"  \"in\" ", u"日本語",  u"😀 emoji", u"tab\tinside", u"NUL\u0001ctl",
  };
  TMemIniFile ini("");
  for (std::size_t i = 0; i < std::size(cases); ++i) ini.WriteString(u"S", u"K" + UTF8ToUTF16(std::to_string(i)), cases[i]);
  auto back = Parsed(ini.SaveToBytes());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The default equals none of the cases, so a lost key cannot pass for an empty value.
    EXPECT_EQ(back->ReadString(u"S", u"K" + UTF8ToUTF16(std::to_string(i)), u"<missing>"), cases[i]) << i;
  }
}

TEST(IniFile, FloatsReadBackAsTheSameDouble) {
  // The extremes matter here: 4.94e-324 is the smallest positive double, DBL_MAX the largest
  // finite one, and both infinities need a text form that can be read back.
  const double cases[] = {0.0, 0.1, 1.0 / 3, 0.1 + 0.2, -2.5, 1e300, -1e-300, 4.9406564584124654e-324,
                          DBL_MAX, DBL_MIN, 123456789012345678.0, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity()};
  TMemIniFile ini("");
  for (std::size_t i = 0; i < std::size(cases); ++i) ini.WriteFloat(u"F", UTF8ToUTF16(std::to_string(i)), cases[i]);
  // NaN is unequal even to itself, so it stays out of the table compared with EXPECT_EQ and is
  // checked with isnan.
  ini.WriteFloat(u"F", u"nan", std::numeric_limits<double>::quiet_NaN());
  auto back = Parsed(ini.SaveToBytes());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(back->ReadFloat(u"F", UTF8ToUTF16(std::to_string(i)), 42.0), cases[i]) << i;
  }
  EXPECT_TRUE(std::isnan(back->ReadFloat(u"F", u"nan", 42.0)));
}

TEST(IniFile, ReadsNumbersAndBooleansLikeTheFramework) {
  struct Case {
    std::string text;
    Integer integer;  // default 7
    bool boolFromFalse, boolFromTrue;
    double number;  // default -1
  };
  // A boolean is read as an integer that is true when not zero, so "true" and "Yes" give the
  // default just as "12abc" does. 2147483648 is one above the largest Integer: the integer read
  // falls back to 7, while the float read still succeeds. The prefixes 0x and $ mean hexadecimal
  // for integers only, so "$10" is 16 as an integer and -1, the default, as a float.
  const Case cases[] = {
      {"12", 12, true, true, 12},
      {"  -5  ", -5, true, true, -5},
      {"0", 0, false, false, 0},
      {"1", 1, true, true, 1},
      {"0x1F", 31, true, true, -1},
      {"$10", 16, true, true, -1},
      {"2147483648", 7, false, true, 2147483648.0},
      {"true", 7, false, true, -1},  // not an integer: the default
      {"Yes", 7, false, true, -1},
      {"", 7, false, true, -1},
      {"1.5", 7, false, true, 1.5},
      {"1,5", 7, false, true, -1},  // no locale decimal comma
      {"-1.25E2", 7, false, true, -125},
      {"12abc", 7, false, true, -1},
  };
  for (const auto& c : cases) {
    auto ini = Parsed("[S]\nK=" + c.text + "\n");
    EXPECT_EQ(ini->ReadInteger(u"S", u"K", 7), c.integer) << c.text;
    // Reading with both defaults tells a real result from a fallback: equal answers come from the
    // text, differing ones are the default itself.
    EXPECT_EQ(ini->ReadBool(u"S", u"K", false), c.boolFromFalse) << c.text;
    EXPECT_EQ(ini->ReadBool(u"S", u"K", true), c.boolFromTrue) << c.text;
    EXPECT_EQ(ini->ReadFloat(u"S", u"K", -1), c.number) << c.text;
  }
  TMemIniFile empty("");
  EXPECT_EQ(empty.ReadInteger(u"S", u"K", 7), 7);
  EXPECT_EQ(empty.ReadString(u"S", u"K", u"def"), u"def");
  // A string read uses the default only when the key is absent. A number read of the same empty
  // value does fall back, as the "" row above shows.
  EXPECT_EQ(Parsed("[S]\nK=\n")->ReadString(u"S", u"K", u"def"), u"");  // present but empty
}

// ---- names, order, layout ----

TEST(IniFile, NamesCompareWithoutCaseAndKeepTheirSpelling) {
  TMemIniFile ini("");
  ini.WriteString(u"Ärger", u"Größe", u"1");
  EXPECT_EQ(ini.ReadString(u"äRGER", u"GRÖßE", u""), u"1");
  EXPECT_TRUE(ini.ValueExists(u"ÄRGER", u"größe"));
  ini.WriteString(u"ÄRGER", u"GRÖSSE", u"2");  // "SS" is another key
  ini.WriteString(u"ärger", u"gRÖße", u"3");
  // The third write finds the existing key despite its different case and replaces the value only,
  // so the first spelling of section and key stays. Case folding covers letters outside ASCII but
  // does not turn ß into SS, which is why two keys remain.
  EXPECT_EQ(ini.SaveToBytes(), Utf8(u"[Ärger]\nGröße=3\nGRÖSSE=2\n"));
}

TEST(IniFile, RewriteKeepsOrderCommentsAndBlankLines) {
  const std::string original =
      "; settings\n"
      "\n"
      "[First]\n"
      "# about b\n"
      "b = 2\n"
      "a=1\n"
      "strange line\n"
      "\n"
      "[Second]\n"
      "z=26\n"
      "\n"
      "\n"
      "[Third]\n"
      "x=\"kept quoted \"\n";
  auto parsed = Parsed(original);
  TMemIniFile& ini = *parsed;
  // Saving normalises only the blanks around '=', so "b = 2" becomes "b=2". Comments, blank lines
  // and the line without '=' come back as they were.
  EXPECT_EQ(ini.SaveToBytes(),
            "; settings\n\n[First]\n# about b\nb=2\na=1\nstrange line\n\n[Second]\nz=26\n\n\n[Third]\n"
            "x=\"kept quoted \"\n");
  ini.WriteString(u"First", u"c", u"3");
  ini.WriteString(u"second", u"Z", u"twenty-six");
  ini.DeleteKey(u"First", u"B");
  ini.EraseSection(u"Third");
  ini.WriteString(u"Fourth", u"new", u"yes");
  // The new key c goes after the last line with text in its section, ahead of the blank line that
  // separates it from the next. Erasing the third section leaves the two blank lines above it,
  // since they belong to the second, and the new fourth section then adds no further one.
  const std::string expected =
      "; settings\n\n[First]\n# about b\na=1\nstrange line\nc=3\n\n[Second]\nz=twenty-six\n\n\n"
      "[Fourth]\nnew=yes\n";
  EXPECT_EQ(ini.SaveToBytes(), expected);
  EXPECT_EQ(Parsed(expected)->SaveToBytes(), expected);  // stable
  EXPECT_EQ(ini.ReadSections(), (std::vector<UnicodeString>{u"First", u"Second", u"Fourth"}));
  EXPECT_EQ(ini.ReadSection(u"First"), (std::vector<UnicodeString>{u"a", u"c"}));
}

TEST(IniFile, EraseSectionAndDeleteKey) {
  auto parsed = Parsed("[A]\nx=1\ny=2\n[B]\nz=3\n[Empty]\n");
  TMemIniFile& ini = *parsed;
  EXPECT_TRUE(ini.SectionExists(u"empty"));
  EXPECT_TRUE(ini.ReadSection(u"Empty").empty());
  ini.DeleteKey(u"A", u"X");
  // Deleting a key or section that is not there does nothing and does not throw.
  ini.DeleteKey(u"A", u"missing");
  ini.DeleteKey(u"Missing", u"y");
  EXPECT_FALSE(ini.ValueExists(u"A", u"x"));
  EXPECT_EQ(ini.ReadString(u"A", u"x", u"gone"), u"gone");
  EXPECT_TRUE(ini.ValueExists(u"A", u"y"));
  ini.EraseSection(u"b");
  ini.EraseSection(u"Missing");
  EXPECT_FALSE(ini.SectionExists(u"B"));
  EXPECT_EQ(ini.ReadString(u"B", u"z", u"gone"), u"gone");
  ini.WriteString(u"B", u"z", u"back");  // a new section after erasing
  // Section B is now last: erasing it gave up its old place, and writing to it again appends a new
  // section.
  EXPECT_EQ(Dump(ini), "A: y=2; | Empty: | B: z=back;");
}

TEST(IniFile, ToleratesBadLinesAndOddEncodings) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string dump;
  };
  // A key ends at the first '=', so "x=1=2" has the value "1=2", while a header runs to the last
  // ']', so "[a]b]" names "a]b". For repeated keys the first one counts, and a repeated section
  // adds its new keys to the first. Encoding is decided line by line: E9 is not valid UTF-8 there,
  // so that line is read as Windows-1252, where 80 is the euro sign, and the next line is still
  // UTF-8. The unpaired surrogate D800 becomes U+FFFD, and the odd last byte is dropped.
  const Case cases[] = {
      {"lines without meaning", "orphan=1\n[A]\nnoequals\n=novalue\n[broken\n  k  =  v  \nx=1=2\n", "A: k=v; x=1=2;"},
      {"repeated keys and sections", "[A]\nk=first\nK=second\n[B]\nb=1\n[a]\nk=third\nj=2\n", "A: k=first; j=2; | B: b=1;"},
      {"header forms", "  [ Spaced ]  \nk=1\n[a]b]\nk=2\n[]\nk=3\n", "Spaced: k=1; | a]b: k=2; | : k=3;"},
      {"line ends", "[A]\r\nk=1\r\nj=2\rl=3\n\r\n", "A: k=1; j=2; l=3;"},
      {"UTF-8 BOM", "\xEF\xBB\xBF[A]\nk=\xE2\x82\xAC\n", "A: k=€;"},
      {"Latin-1 line", "[A]\nk=caf\xE9 \x80\nj=\xE2\x82\xAC\n", "A: k=café €; j=€;"},
      {"UTF-16LE", LiteralBytes("\xFF\xFE[\0A\0]\0\n\0k\0=\0\xAC\x20\n\0"), "A: k=€;"},
      {"UTF-16BE, odd length", LiteralBytes("\xFE\xFF\0[\0A\0]\0\n\0k\0=\xD8\x00\0x\x01"), "A: k=\xEF\xBF\xBDx;"},
      {"no final line end", "[A]\nk=v", "A: k=v;"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    auto ini = Parsed(c.bytes);
    EXPECT_EQ(Dump(*ini), c.dump) << c.name;
    // Rewriting must not change the meaning, so what was saved has to read back to the same dump.
    auto again = Parsed(ini->SaveToBytes());
    EXPECT_EQ(Dump(*again), c.dump) << c.name << " after rewriting";
  }
  // What cannot be read stays in the file.
  EXPECT_EQ(Parsed("orphan=1\n[A]\nnoequals\nk=v\n")->SaveToBytes(), "orphan=1\n[A]\nnoequals\nk=v\n");
}

TEST(IniFile, RefusesNamesAndValuesItCannotStore) {
  struct Case {
    UnicodeString section, key, value;
  };
  // Each of these would read back as something else: outer blanks are trimmed, '=' would end the
  // key early, a leading ';', '#' or '[' would make the line a comment or header, and a line break
  // would split it. An empty section name is refused here, although "[]" in an existing file can
  // be read.
  const Case cases[] = {
      {u"", u"k", u"v"},        {u" S", u"k", u"v"},      {u"S\n", u"k", u"v"},     {u"S", u"", u"v"},
      {u"S", u"a=b", u"v"},     {u"S", u" k", u"v"},      {u"S", u"k\t", u"v"},     {u"S", u";k", u"v"},
      {u"S", u"#k", u"v"},      {u"S", u"[k", u"v"},      {u"S", u"k\r", u"v"},     {u"S", u"k", u"line\nbreak"},
      {u"S", u"k", u"cr\rhere"},
  };
  TMemIniFile ini("");
  ini.WriteString(u"S", u"k", u"kept");
  for (const auto& c : cases) {
    EXPECT_THROW(ini.WriteString(c.section, c.key, c.value), EIniFileException) << Utf8(c.section + u"|" + c.key);
  }
  // The refused writes must leave nothing behind, not even an empty section.
  EXPECT_EQ(ini.SaveToBytes(), "[S]\nk=kept\n");
}

// ---- files ----

TEST(IniFile, MemIniFileWritesOnlyOnUpdateFile) {
  TempFolder dir;
  const std::string path = dir.File("mem.ini");
  WriteBytes(path, "[A]\nk=1\n");
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadInteger(u"A", u"k", 0), 1);
  ini.WriteInteger(u"A", u"k", 2);
  EXPECT_EQ(ReadWholeFile(path), "[A]\nk=1\n");
  ini.UpdateFile();
  EXPECT_EQ(ReadWholeFile(path), "[A]\nk=2\n");
  // A missing file counts as an empty one. Only writing back without a file name is an error.
  EXPECT_EQ(TMemIniFile(dir.File("missing.ini")).ReadSections().size(), 0u);
  EXPECT_THROW(TMemIniFile("").UpdateFile(), EIniFileException);
}

TEST(IniFile, IniFileWritesThroughAndSeesOtherWriters) {
  TempFolder dir;
  const std::string path = dir.File("shared.ini");
  // Both objects are opened before the file exists, so whatever either of them reads later must
  // come from a fresh look at the file.
  TIniFile a(path), b(path);
  a.DeleteKey(u"S", u"k");
  a.EraseSection(u"S");
  EXPECT_FALSE(fs::exists(path));  // nothing changed, nothing written

  a.WriteString(u"S", u"k", u"from a");
  EXPECT_EQ(ReadWholeFile(path), "[S]\nk=from a\n");
  EXPECT_EQ(b.ReadString(u"S", u"k", u""), u"from a");
  b.WriteInteger(u"S", u"n", 5);
  EXPECT_EQ(a.ReadInteger(u"S", u"n", 0), 5);
  b.DeleteKey(u"s", u"K");
  EXPECT_FALSE(a.ValueExists(u"S", u"k"));
  WriteBytes(path, "[Edited]\nby=hand\n");  // another program
  EXPECT_EQ(Dump(a), "Edited: by=hand;");

  a.SetCacheUpdates(true);
  a.WriteString(u"Edited", u"cached", u"1");
  // With cached updates on, the change is held in a alone, and b still reads the old file.
  EXPECT_FALSE(b.ValueExists(u"Edited", u"cached"));
  a.UpdateFile();
  EXPECT_TRUE(b.ValueExists(u"Edited", u"cached"));
  a.WriteString(u"Edited", u"later", u"2");
  a.SetCacheUpdates(false);  // writes what is pending
  EXPECT_TRUE(b.ValueExists(u"Edited", u"later"));

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  // The folder must hold the INI file and nothing else, so an extra file created while saving has
  // to be gone by now.
  EXPECT_EQ(names, std::vector<std::string>{"shared.ini"});  // no temporary files left
}

TEST(IniFile, FailedWriteThroughIsReportedAndForgotten) {
  TempFolder dir;
  // TIniFile does not create missing folders, so the write fails.
  TIniFile ini(dir.File("no-such-folder/x.ini"));
  EXPECT_THROW(ini.WriteString(u"S", u"k", u"v"), EStreamError);
  // The failed change is dropped from memory too. Otherwise the object would report a value that
  // the file never received.
  EXPECT_FALSE(ini.ValueExists(u"S", u"k"));
  EXPECT_EQ(ini.ReadSections().size(), 0u);
}

TEST(IniFile, PendingCachedChangesAreWrittenByTheDestructor) {
  TempFolder dir;
  const std::string path = dir.File("cached.ini");
  {
    // The inner block ends the object's life before the file is read, as the destructor does the
    // writing.
    TIniFile ini(path);
    ini.SetCacheUpdates(true);
    ini.WriteBool(u"S", u"b", true);
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_EQ(ReadWholeFile(path), "[S]\nb=1\n");
}

// ---- the registry stand-in ----

TEST(RegistryIniFile, KeysMapToSafePathsBelowTheRoot) {
  struct Case {
    UnicodeString key;
    std::string path;
  };
  // A key is split at backslashes, empty parts are dropped, letters are lowered, and other bytes
  // of its UTF-8 form become %XX. A slash is encoded, so "a/../../b" stays a single name. A
  // leading dot is encoded so that no part can be "." or "..". The dot of a part ending in ".ini"
  // is encoded as well, so the folder for "x.ini\y" cannot clash with the file x.ini of the key
  // "x".
  const Case cases[] = {
      {u"Software\\Maker\\App", "software/maker/app.ini"},
      {u"\\SOFTWARE\\\\Maker\\App\\", "software/maker/app.ini"},
      {u"..\\..\\etc\\passwd", "%2E./%2E./etc/passwd.ini"},
      {u".", "%2E.ini"},
      {u"/etc/passwd", "%2Fetc%2Fpasswd.ini"},
      {u"a/../../b", "a%2F..%2F..%2Fb.ini"},
      {u"C:\\Windows", "c%3A/windows.ini"},
      {u"~\\$HOME\\*?", "%7E/%24home/%2A%3F.ini"},
      {u"100%\\x", "100%25/x.ini"},
      {u"Tab\there", "tab%09here.ini"},
      {UnicodeString(u"nul\0byte", 8), "nul%00byte.ini"},
      {u"Ünïcødé", "%C3%BCn%C3%AFc%C3%B8d%C3%A9.ini"},
      {u"Keep this-name_1.0", "keep this-name_1.0.ini"},
      {u"x.ini\\y", "x%2Eini/y.ini"},
      {u"x.INI", "x%2Eini.ini"},
  };
  for (const auto& c : cases) EXPECT_EQ(TRegistryIniFile::KeyToRelativePath(c.key), c.path) << Utf8(c.key);
  // Keys made only of backslashes have no part left to name a file.
  for (const UnicodeString& key : {UnicodeString(u""), UnicodeString(u"\\"), UnicodeString(u"\\\\\\")}) {
    EXPECT_THROW(TRegistryIniFile::KeyToRelativePath(key), EIniFileException) << Utf8(key);
  }
}

TEST(RegistryIniFile, HostileKeysStayInsideTheRoot) {
  TempFolder outer;
  const std::string root = outer.File("config");
  const UnicodeString keys[] = {u"..\\..\\escape", u"..", u"/tmp/abs", u"a\\..\\..\\..\\b", u"\\..\\.\\x"};
  for (const auto& key : keys) {
    TRegistryIniFile reg(key, root);
    // Comparing one character more than the root includes the slash, so a neighbour such as
    // "config2" would not pass.
    EXPECT_EQ(reg.FileName().compare(0, root.size() + 1, root + "/"), 0) << reg.FileName();
    reg.WriteString(u"Sub", u"k", u"v");
    EXPECT_TRUE(fs::is_regular_file(reg.FileName())) << reg.FileName();
  }
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(outer.Path())) top.push_back(entry.path().filename());
  // The root sits one level below the outer folder, so a path climbing one step would show up here
  // as a second entry.
  EXPECT_EQ(top, std::vector<std::string>{"config"});
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) ++files;
    EXPECT_EQ(entry.path().lexically_normal().string().compare(0, root.size() + 1, root + "/"), 0) << entry.path();
  }
  // One file per key also proves that no two keys were mapped to the same path.
  EXPECT_EQ(files, std::size(keys));
}

TEST(RegistryIniFile, BehavesLikeAWriteThroughIniFile) {
  TempFolder dir;
  TRegistryIniFile writer(u"Software\\Maker\\App", dir.Path());
  EXPECT_FALSE(writer.SectionExists(u"ZTStyle"));
  writer.WriteInteger(u"ZTStyle", u"Units", 1);
  writer.WriteString(u"ZTStyle", u"Name", u"Überschrift");
  EXPECT_EQ(writer.FileName(), dir.Path() + "/software/maker/app.ini");
  EXPECT_EQ(ReadWholeFile(writer.FileName()), Utf8(u"[ZTStyle]\nUnits=1\nName=Überschrift\n"));

  // Key names ignore case, so this object shares the writer's file.
  TRegistryIniFile reader(u"software\\MAKER\\app", dir.Path());  // the same key
  EXPECT_EQ(reader.ReadInteger(u"ztstyle", u"units", 0), 1);
  reader.EraseSection(u"ZTStyle");
  EXPECT_FALSE(writer.SectionExists(u"ZTStyle"));

  writer.SetCacheUpdates(true);
  writer.WriteBool(u"ZTStyle", u"UseSound", false);
  EXPECT_FALSE(reader.ValueExists(u"ZTStyle", u"UseSound"));
  writer.UpdateFile();
  // The default is true, so false can only be the stored value.
  EXPECT_FALSE(reader.ReadBool(u"ZTStyle", u"UseSound", true));
}

TEST(RegistryIniFile, RootFollowsTheSettingAndTheEnvironment) {
  // Restores an environment variable at the end of the test, also when an exception is thrown,
  // because the environment is shared by the whole process. The flag tells an unset variable from
  // an empty one, which must be put back differently.
  struct Env {
    const char* name;
    std::string saved;
    bool had;
    explicit Env(const char* n) : name(n), had(std::getenv(n) != nullptr) {
      if (had) saved = std::getenv(n);
    }
    ~Env() { had ? ::setenv(name, saved.c_str(), 1) : ::unsetenv(name); }
  } xdg("XDG_CONFIG_HOME"), home("HOME");

  ::setenv("HOME", "/home/someone", 1);
  ::setenv("XDG_CONFIG_HOME", "/xdg/config", 1);
  EXPECT_EQ(TRegistryIniFile::RootDirectory(), "/xdg/config");
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  // A relative XDG_CONFIG_HOME is ignored, and the root falls back to .config below HOME.
  EXPECT_EQ(TRegistryIniFile::RootDirectory(), "/home/someone/.config");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(TRegistryIniFile(u"A\\B").FileName(), "/home/someone/.config/a/b.ini");

  TRegistryIniFile::SetRootDirectory("/chosen");
  EXPECT_EQ(TRegistryIniFile(u"A").FileName(), "/chosen/a.ini");
  // An empty setting returns to the environment lookup. It also undoes the change for later tests,
  // since the root is shared by all objects.
  TRegistryIniFile::SetRootDirectory("");
  EXPECT_EQ(TRegistryIniFile::RootDirectory(), "/home/someone/.config");
  // An empty root passed to the constructor is an error and does not mean the default root.
  EXPECT_THROW(TRegistryIniFile(u"A", ""), EIniFileException);
}

}  // namespace
}  // namespace platform
