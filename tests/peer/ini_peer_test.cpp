// INI files checked against Python's configparser: files we write read back with the same
// sections, keys and values there, and files configparser writes read the same here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/ini_file.h"
#include "platform/rtl/codepage.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace platform {
namespace {

using peer::kPython;

// "read PATH": prints section, key and value of every entry (fields split by 0x1F).
// "write PATH": writes a fixed file with configparser's own writer.
const char* const kConfigParserScript = R"PY(
import configparser, sys
def parser():
    cp = configparser.ConfigParser(interpolation=None, delimiters=('=',), comment_prefixes=(';', '#'),
                                   inline_comment_prefixes=None, strict=True, empty_lines_in_values=False,
                                   default_section='\x00none')
    cp.optionxform = str
    return cp
mode, path = sys.argv[1], sys.argv[2]
cp = parser()
if mode == 'read':
    with open(path, encoding='utf-8') as f:
        cp.read_file(f)
    out = []
    for section in cp.sections():
        for key, value in cp.items(section):
            out.append('\x1f'.join((section, key, value)))
    sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
else:
    cp['Größen'] = {'Breite': '12', 'Formel': 'a=b; c', 'Text': 'Ünïcødé 日本 😀', 'Leer': ''}
    cp['Second'] = {'Flag': '1', 'Float': '2.5'}
    with open(path, 'w', encoding='utf-8') as f:
        cp.write(f)
)PY";

// One key of an INI file, with all texts in UTF-8 as Python prints them. The defaulted comparison
// lets whole vectors be compared, so the order of sections and keys counts too.
struct Entry {
  std::string section, key, value;
  bool operator==(const Entry&) const = default;
};

// Lets gtest print entries readably when vectors differ; the angle brackets make leading and
// trailing spaces visible.
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "[" << e.section << "] " << e.key << " = <" << e.value << ">";
}

// Runs the script in read mode and splits its output into one entry per line. Values must
// therefore be single-line: the rest of a longer one would lack separators and be reported as an
// unexpected line.
std::vector<Entry> ReadWithPython(const std::string& path) {
  const peer::ToolResult r = peer::RunTool({kPython, "-c", kConfigParserScript, "read", path});
  EXPECT_TRUE(r.started && r.exitCode == 0) << r.errors;
  std::vector<Entry> entries;
  std::size_t start = 0;
  while (start < r.output.size()) {
    std::size_t end = r.output.find('\n', start);
    if (end == std::string::npos) end = r.output.size();
    const std::string line = r.output.substr(start, end - start);
    start = end + 1;
    // The script ends its output with a newline even when there are no entries, which yields one
    // empty line here.
    if (line.empty()) continue;
    // If the first separator is missing, a + 1 wraps round to 0 and the second search fails as
    // well, so the check below catches both cases.
    const std::size_t a = line.find('\x1f'), b = line.find('\x1f', a + 1);
    if (a == std::string::npos || b == std::string::npos) {
      ADD_FAILURE() << "unexpected line: " << line;
      continue;
    }
    // For Style, Units and 1 the separators sit at 5 and 11: the key is the 5 characters from 6,
    // and the value starts at 12.
    entries.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
  }
  return entries;
}

TEST(IniPeer, ConfigParserReadsWhatWeWrite) {
  peer::TempDir dir;
  const std::string path = dir.File("ours.ini");
  // An existing file with comments and blank lines, changed through the write-through class.
  peer::WriteWholeFile(path, "; written by hand\n\n[Style]\n# the unit\nUnits=0\nOld=drop me\n\n[Gone]\nx=1\n");
  // Long enough to show up any fixed limit on the length of a value or line.
  const std::u16string longText(1200, u'x');
  {
    // The object lives in its own block, so it is gone before Python opens the file.
    TIniFile ini(path);
    ini.WriteInteger(u"Style", u"Units", 1);
    ini.DeleteKey(u"Style", u"Old");
    ini.EraseSection(u"Gone");
    ini.WriteString(u"Style", u"StyleName", u"Überschrift 1");
    ini.WriteString(u"Style", u"CJK", u"日本語テキスト");
    ini.WriteString(u"Style", u"Emoji", u"😀 smile");
    ini.WriteString(u"Style", u"Formula", u"a=b=c");
    ini.WriteString(u"Style", u"Semicolon", u"x; not a comment");
    ini.WriteString(u"Style", u"Hash", u"#1 ; still the value");
    ini.WriteInteger(u"Style", u"Color", -16777211);
    ini.WriteBool(u"Style", u"Bold", true);
    // The sum is not exactly 0.3; it takes 17 significant digits to write it so that it reads back
    // as the same double.
    ini.WriteFloat(u"Style", u"Scale", 0.1 + 0.2);
    ini.WriteString(u"Style", u"Empty", u"");
    ini.WriteString(u"Style", u"Long", longText);
    ini.WriteString(u"Größe", u"Maß", u"µm");
  }
  // Units keeps its old place because it was changed where it stood, new keys follow in the order
  // written, and the new section comes last. Old and Gone must be absent.
  const std::vector<Entry> expected = {
      {"Style", "Units", "1"},
      {"Style", "StyleName", "Überschrift 1"},
      {"Style", "CJK", "日本語テキスト"},
      {"Style", "Emoji", "😀 smile"},
      {"Style", "Formula", "a=b=c"},
      {"Style", "Semicolon", "x; not a comment"},
      {"Style", "Hash", "#1 ; still the value"},
      {"Style", "Color", "-16777211"},
      {"Style", "Bold", "1"},
      {"Style", "Scale", "0.30000000000000004"},
      {"Style", "Empty", ""},
      {"Style", "Long", std::string(1200, 'x')},
      {"Größe", "Maß", "µm"},
  };
  EXPECT_EQ(ReadWithPython(path), expected);
  // configparser discards comments, so their survival is checked in the raw bytes. The 37 bytes
  // are 19 for the first comment and blank line, 8 for the section line and 10 for the second
  // comment.
  EXPECT_EQ(peer::ReadWholeFile(path).substr(0, 37), "; written by hand\n\n[Style]\n# the unit");
}

TEST(IniPeer, QuotedValuesShowTheirQuotesToConfigParser) {
  // Values that trimming would change are written in quotes, which configparser keeps.
  peer::TempDir dir;
  const std::string path = dir.File("quoted.ini");
  TMemIniFile ini(path);
  ini.WriteString(u"Q", u"Padded", u" two sides ");
  ini.WriteString(u"Q", u"Plain", u"\"inner\" quotes stay");
  // Changes to this class stay in memory until this call, which must come before Python reads the
  // path.
  ini.UpdateFile();
  const std::vector<Entry> expected = {{"Q", "Padded", "\" two sides \""}, {"Q", "Plain", "\"inner\" quotes stay"}};
  EXPECT_EQ(ReadWithPython(path), expected);
  // A new object has to take the value from the file, which shows that our reader removes the
  // quotes and keeps the spaces.
  EXPECT_EQ(TMemIniFile(path).ReadString(u"Q", u"Padded", u""), u" two sides ");
}

TEST(IniPeer, WeReadWhatConfigParserWrites) {
  peer::TempDir dir;
  const std::string path = dir.File("theirs.ini");
  const peer::ToolResult r = peer::RunTool({kPython, "-c", kConfigParserScript, "write", path});
  // Every check below depends on the file, so a failed run ends the test here.
  ASSERT_TRUE(r.started && r.exitCode == 0) << r.errors;
  TMemIniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::u16string>{u"Größen", u"Second"}));
  // The name is asked for in lower case although the file has a capital, so section lookup must
  // ignore case.
  EXPECT_EQ(ini.ReadSection(u"größen"), (std::vector<std::u16string>{u"Breite", u"Formel", u"Text", u"Leer"}));
  EXPECT_EQ(ini.ReadInteger(u"Größen", u"Breite", 0), 12);
  EXPECT_EQ(ini.ReadString(u"Größen", u"Formel", u""), u"a=b; c");
  EXPECT_EQ(ini.ReadString(u"Größen", u"Text", u""), u"Ünïcødé 日本 😀");
  // The default differs from the expected text, so a key that is present but empty is told apart
  // from a missing one.
  EXPECT_EQ(ini.ReadString(u"Größen", u"Leer", u"default"), u"");
  EXPECT_TRUE(ini.ReadBool(u"Second", u"Flag", false));
  // 2.5 is exact in binary, which allows a plain equality check.
  EXPECT_EQ(ini.ReadFloat(u"Second", u"Float", 0), 2.5);
}

}  // namespace
}  // namespace platform
