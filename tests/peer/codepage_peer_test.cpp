// Our code-page conversions checked against ICU's `uconv` and glibc's `iconv`, run as child
// processes, for every code page we support.
//
// Where a tool's table differs from the Windows table on purpose, the case is listed in
// kKnownDifferences with the reason and our (Windows) result is asserted instead:
// - 932: Windows maps the single bytes 0x80, 0xA0, 0xFD-0xFF (to U+0080, U+F8F0-U+F8F3);
//   ICU's ibm-943_P15A-2003 and glibc's CP932 leave them undefined.
// - 437: Windows reads 0xE6 as the micro sign U+00B5; ICU's IBM table gives the Greek mu U+03BC
//   (glibc agrees with Windows).
// - 10000: Windows and ICU read 0xC6 as U+2206 INCREMENT; glibc's MACINTOSH gives U+0394.
// - 10001: Mac Japanese is read through ICU's table of 932 and adds Apple's single bytes 0x80,
//   0xA0, 0xFD-0xFF, which that table leaves undefined.
// - 10007: Apple's current table (ICU's) has the euro sign at 0xFF; glibc's MAC-CYRILLIC keeps
//   the older currency sign.
// - glibc lacks Mac Japanese, Greek and Turkish; the Mac Chinese and Korean pages read and write
//   as the Windows pages whose tables they share, which are compared with glibc.
// - 1361: Windows keeps 0x5C as the backslash; glibc's JOHAB reads it as the won sign U+20A9.
// - glibc lacks Windows' mappings of undefined bytes to C1 controls (1250-1258, 874) and of
//   user-defined and filler bytes to private-use characters (874, 932, 936, 949, 950, 10000):
//   characters U+0080-U+009F and U+E000-U+F8FF are not compared with iconv.
// - Neither tool has the Mac Arabic, Hebrew and Thai pages, whose tables the platform carries:
//   they are compared with Python's mac_arabic codec and Perl's Encode (MacArabic, MacHebrew,
//   MacThai), which give Apple's mappings. Perl's Apple variant tags (U+F860-U+F87F) after or
//   before a character are not ours (we read the character alone, or the two characters of Mac
//   Hebrew's lamed holam); where Apple gives a byte as a sequence that we read as one other
//   character, kBuiltInReads holds it. The right-to-left forms of ASCII
//   both tools write for ASCII characters are not compared: ASCII writes as ASCII.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/legacy_charsets.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace platform {
namespace {

// ---- text helpers ----

std::string Utf16Le(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

std::u16string FromUtf16Le(std::string_view bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return text;
}

template <typename String>
std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  String line;
  for (auto c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

template <typename String>
String JoinLines(const std::vector<String>& lines) {
  String text;
  for (const String& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::string Hex(std::string_view bytes) {
  std::string s;
  char buffer[4];
  for (unsigned char c : bytes) {
    std::snprintf(buffer, sizeof buffer, "%02X ", c);
    s += buffer;
  }
  return s;
}

std::string Hex(std::u16string_view text) {
  std::string s;
  char buffer[8];
  for (char16_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(c));
    s += buffer;
  }
  return s;
}

// uconv's escape-unicode text for the character starting `text`.
std::string UconvEscape(std::u16string_view text) {
  char32_t cp = text[0];
  if (text.size() == 2 && cp >= 0xD800 && cp <= 0xDBFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (text[1] - 0xDC00);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "{U+%04X}", static_cast<unsigned>(cp));
  return buffer;
}

// ---- the pages ----

struct PeerPage {
  Cardinal codePage;
  const char* icuName;    // nullptr when ICU lacks the page
  const char* glibcName;  // nullptr when glibc lacks the page
};

void PrintTo(const PeerPage& page, std::ostream* os) { *os << page.codePage; }

const PeerPage kPages[] = {
    {874, "windows-874-2000", "CP874"},     {932, "ibm-943_P15A-2003", "CP932"},
    {936, "windows-936-2000", "CP936"},     {949, "windows-949-2000", "CP949"},
    {950, "windows-950-2000", "CP950"},     {1250, "ibm-5346_P100-1998", "CP1250"},
    {1251, "ibm-5347_P100-1998", "CP1251"}, {1252, "ibm-5348_P100-1997", "CP1252"},
    {1253, "ibm-5349_P100-1998", "CP1253"}, {1254, "ibm-5350_P100-1998", "CP1254"},
    {1255, "ibm-9447_P100-2002", "CP1255"}, {1256, "ibm-9448_X100-2005", "CP1256"},
    {1257, "ibm-9449_P100-2002", "CP1257"}, {1258, "ibm-5354_P100-1998", "CP1258"},
    {437, "ibm-437_P100-1995", "CP437"},    {850, "ibm-850_P100-1995", "CP850"},
    {852, "ibm-852_P100-1995", "CP852"},    {866, "ibm-866_P100-1995", "CP866"},
    {10000, "macos-0_2-10.2", "MACINTOSH"}, {20127, "US-ASCII", "ANSI_X3.4-1968"},
    {20866, "ibm-878_P100-1996", "KOI8-R"}, {28591, "ISO-8859-1", "ISO-8859-1"},
    {28592, "ibm-912_P100-1995", "ISO-8859-2"}, {28593, "ibm-913_P100-2000", "ISO-8859-3"},
    {28594, "ibm-914_P100-1995", "ISO-8859-4"}, {28595, "ibm-915_P100-1995", "ISO-8859-5"},
    {28596, "ibm-1089_P100-1995", "ISO-8859-6"}, {28597, "ibm-9005_X110-2007", "ISO-8859-7"},
    {28598, "ibm-5012_P100-1999", "ISO-8859-8"}, {28599, "ibm-920_P100-1995", "ISO-8859-9"},
    {28600, "iso-8859_10-1998", "ISO-8859-10"}, {28601, "iso-8859_11-2001", "ISO-8859-11"},
    {28603, "ibm-921_P100-1995", "ISO-8859-13"}, {28604, "iso-8859_14-1998", "ISO-8859-14"},
    {28605, "ibm-923_P100-1998", "ISO-8859-15"}, {1361, nullptr, "JOHAB"},
    {10001, "ibm-943_P15A-2003", nullptr},  {10002, "windows-950-2000", nullptr},
    {10003, "windows-949-2000", nullptr},   {10006, "macos-6_2-10.4", nullptr},
    {10007, "macos-7_3-10.2", "MAC-CYRILLIC"}, {10008, "windows-936-2000", nullptr},
    {10029, "macos-29-10.2", "MAC-CENTRALEUROPE"}, {10081, "macos-35-10.2", nullptr},
};

enum class Tool { Uconv, Iconv };

// Bytes we read as the Windows table does and `tool` reads otherwise (see the top of this file).
struct KnownRead {
  Cardinal codePage;
  Tool tool;
  std::string bytes;
  std::u16string text;
};

const KnownRead kKnownReads[] = {
    {932, Tool::Uconv, "\x80", u"\u0080"},   {932, Tool::Uconv, "\xA0", u"\uF8F0"},
    {932, Tool::Uconv, "\xFD", u"\uF8F1"},   {932, Tool::Uconv, "\xFE", u"\uF8F2"},
    {932, Tool::Uconv, "\xFF", u"\uF8F3"},   {437, Tool::Uconv, "\xE6", u"\u00B5"},
    {1253, Tool::Uconv, "\xAA", u"?"},       {10000, Tool::Iconv, "\xC6", u"\u2206"},
    {1361, Tool::Iconv, "\\", u"\\"},
    {10001, Tool::Uconv, "\x80", u"\\"},  {10001, Tool::Uconv, "\xA0", u"\u00A0"},
    {10001, Tool::Uconv, "\xFD", u"\u00A9"}, {10001, Tool::Uconv, "\xFE", u"\u2122"},
    {10001, Tool::Uconv, "\xFF", u"\u2026"}, {10007, Tool::Iconv, "\xFF", u"\u20AC"},
};

// Characters we write as the Windows table does ("?": it lacks them) and `tool` writes otherwise.
struct KnownWrite {
  Cardinal codePage;
  Tool tool;
  std::u16string text;
  std::string bytes;
};

const KnownWrite kKnownWrites[] = {
    {932, Tool::Uconv, u"\u0080", "\x80"},   {932, Tool::Uconv, u"\uF8F0", "\xA0"},
    {932, Tool::Uconv, u"\uF8F1", "\xFD"},   {932, Tool::Uconv, u"\uF8F2", "\xFE"},
    {932, Tool::Uconv, u"\uF8F3", "\xFF"},   {437, Tool::Uconv, u"\u00B5", "\xE6"},
    {437, Tool::Uconv, u"\u03BC", "?"},       {1253, Tool::Uconv, u"\u00AA", "?"},
    {10000, Tool::Iconv, u"\u2206", "\xC6"}, {1361, Tool::Iconv, u"\\", "\\"},
    {1361, Tool::Iconv, u"\u20A9", "?"},
    {10001, Tool::Uconv, u"\u00A0", "\xA0"}, {10001, Tool::Uconv, u"\u00A9", "\xFD"},
    {10001, Tool::Uconv, u"\u2122", "\xFE"}, {10007, Tool::Iconv, u"\u20AC", "\xFF"},
    // Windows' 950 writes these box-drawing characters with their second codes (both read alike).
    {950, Tool::Iconv, u"\u2550", "\xF9\xF9"}, {950, Tool::Iconv, u"\u255E", "\xF9\xE9"},
    {950, Tool::Iconv, u"\u256A", "\xF9\xEA"}, {950, Tool::Iconv, u"\u2561", "\xF9\xEB"},
};

bool IsKnownRead(Cardinal cp, Tool tool, std::string_view bytes) {
  for (const KnownRead& k : kKnownReads) {
    if (k.codePage == cp && k.tool == tool && k.bytes == bytes) return true;
  }
  return false;
}

bool IsKnownWrite(Cardinal cp, Tool tool, std::u16string_view text) {
  for (const KnownWrite& k : kKnownWrites) {
    if (k.codePage == cp && k.tool == tool && k.text == text) return true;
  }
  return false;
}

// Our results where `tool` differs from the Windows table.
void ExpectKnownDifferences(Cardinal cp, Tool tool) {
  for (const KnownRead& k : kKnownReads) {
    if (k.codePage != cp || k.tool != tool) continue;
    UnicodeString ours;
    ASSERT_TRUE(MultiByteToWide(cp, k.bytes, ours));
    EXPECT_EQ(Hex(ours), Hex(k.text)) << "bytes " << Hex(k.bytes);
  }
  for (const KnownWrite& k : kKnownWrites) {
    if (k.codePage != cp || k.tool != tool) continue;
    std::string ours;
    bool usedDefault = false;
    ASSERT_TRUE(WideToMultiByte(cp, k.text, ours, &usedDefault));
    EXPECT_EQ(Hex(ours), Hex(k.bytes)) << "text " << Hex(k.text);
    EXPECT_EQ(usedDefault, k.bytes == "?");
  }
}

bool IsDoubleBytePage(Cardinal cp) { return CodePageMaxCharSize(cp) == 2; }

// Every single byte from 0x20 up (0x7F aside: the IBM tables move it) and, for double-byte
// pages, every lead byte 0x81-0xFE with every trail byte 0x31-0xFE, defined or not.
std::vector<std::string> AllByteSequences(Cardinal cp) {
  std::vector<std::string> lines;
  for (int b = 0x20; b < 0x100; ++b) {
    if (b != 0x7F) lines.emplace_back(1, static_cast<char>(b));
  }
  if (IsDoubleBytePage(cp)) {
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
      for (int trail = 0x31; trail <= 0xFE; ++trail) {
        if (trail != 0x7F) lines.push_back({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
  }
  return lines;
}

// Characters no single page has all of; most pages lack most of them.
const std::u16string kForeignCharacters[] = {
    u"\u00E9", u"\u0100", u"\u0410", u"\u03A9", u"\u05D0", u"\u0627", u"\u0E01", u"\u20AC",
    u"\u2500", u"\u3042", u"\u4E2D", u"\uAC00", u"\uFF01", u"\u00A5", u"\u03BC", u"\u00B5",
    u"\u2206", u"\u20A9", u"\U0001F600", u"\U00020000",
};

// Each character we read from the page once, plus the foreign characters.
std::vector<std::u16string> CharactersToEncode(Cardinal cp) {
  std::vector<std::u16string> chars;
  std::vector<bool> seen(0x10000);
  for (const std::string& bytes : AllByteSequences(cp)) {
    UnicodeString text;
    MultiByteToWide(cp, bytes, text);
    if (text.size() != 1 || text[0] == u'?' || text[0] < 0x20 || seen[text[0]]) continue;
    seen[text[0]] = true;
    chars.push_back(text);
  }
  for (const std::u16string& c : kForeignCharacters) {
    if (!seen[c[0]]) chars.push_back(c);
  }
  return chars;
}

// A character glibc cannot be compared on (see the top of this file).
bool SkippedForIconv(std::u16string_view text) {
  return text.size() == 1 && ((text[0] >= 0x80 && text[0] <= 0x9F) || (text[0] >= 0xE000 && text[0] <= 0xF8FF));
}

// The pages the tool whose name `name` holds knows.
std::vector<PeerPage> PagesKnownTo(const char* PeerPage::*name) {
  std::vector<PeerPage> pages;
  for (const PeerPage& page : kPages) {
    if (page.*name != nullptr) pages.push_back(page);
  }
  return pages;
}

std::string PageName(const ::testing::TestParamInfo<PeerPage>& info) {
  return "CP" + std::to_string(info.param.codePage);
}

class UconvPeerTest : public ::testing::TestWithParam<PeerPage> {};
class IconvPeerTest : public ::testing::TestWithParam<PeerPage> {};

// Every byte and byte pair, read by us and by uconv (whose substitution characters stand for
// our "?").
TEST_P(UconvPeerTest, DecodingMatches) {
  const PeerPage page = GetParam();
  std::vector<std::string> lines = AllByteSequences(page.codePage);
  std::vector<std::string> compared;
  for (const std::string& bytes : lines) {
    // A byte that uconv reads otherwise also changes how it reads its neighbour.
    if (IsKnownRead(page.codePage, Tool::Uconv, bytes.substr(0, 1)) ||
        IsKnownRead(page.codePage, Tool::Uconv, bytes.substr(bytes.size() - 1))) {
      continue;
    }
    compared.push_back(bytes);
  }
  auto result = peer::RunTool({"uconv", "-f", page.icuName, "-t", "UTF-16LE", "--from-callback", "substitute"},
                             JoinLines(compared));
  ASSERT_TRUE(result.started) << "uconv did not run; scripts/setup installs icu-devtools";
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  std::vector<std::u16string> theirs = SplitLines(FromUtf16Le(result.output));
  ASSERT_EQ(theirs.size(), compared.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < compared.size() && mismatches < 10; ++i) {
    std::u16string expected = theirs[i];
    for (char16_t& c : expected) {
      if (c == 0xFFFD || c == 0x1A) c = u'?';
    }
    UnicodeString ours;
    ASSERT_TRUE(MultiByteToWide(page.codePage, compared[i], ours));
    if (ours != expected) {
      ++mismatches;
      ADD_FAILURE() << "bytes " << Hex(compared[i]) << ": ours " << Hex(ours) << ", uconv " << Hex(theirs[i]);
    }
  }
  ExpectKnownDifferences(page.codePage, Tool::Uconv);
}

// Every character of the page and the foreign ones, written by us and by uconv; where we write
// the default "?", uconv must have found the character unmappable too.
TEST_P(UconvPeerTest, EncodingMatches) {
  const PeerPage page = GetParam();
  std::vector<std::u16string> chars;
  for (const std::u16string& c : CharactersToEncode(page.codePage)) {
    if (!IsKnownWrite(page.codePage, Tool::Uconv, c)) chars.push_back(c);
  }
  auto result = peer::RunTool({"uconv", "-f", "UTF-16LE", "-t", page.icuName, "--to-callback", "escape-unicode"},
                             Utf16Le(JoinLines(chars)));
  ASSERT_TRUE(result.started) << "uconv did not run; scripts/setup installs icu-devtools";
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  // Line feeds are never trail bytes in these pages, so the output splits cleanly.
  std::vector<std::string> theirs = SplitLines(result.output);
  ASSERT_EQ(theirs.size(), chars.size());
  int mismatches = 0;
  int unmappable = 0;
  for (std::size_t i = 0; i < chars.size() && mismatches < 10; ++i) {
    std::string ours;
    bool usedDefault = false;
    ASSERT_TRUE(WideToMultiByte(page.codePage, chars[i], ours, &usedDefault));
    std::string expected = usedDefault ? UconvEscape(chars[i]) : ours;
    if (usedDefault) {
      ++unmappable;
      EXPECT_EQ(ours, std::string(chars[i].size(), '?'));
    }
    if (theirs[i] != expected) {
      ++mismatches;
      ADD_FAILURE() << "U+" << Hex(chars[i]) << ": ours " << Hex(ours) << ", uconv " << Hex(theirs[i]);
    }
  }
  EXPECT_GT(unmappable, 0);  // the foreign characters must include some the page lacks
  ExpectKnownDifferences(page.codePage, Tool::Uconv);
}

// The same with glibc: every character we read from the page must read and write alike.
TEST_P(IconvPeerTest, ConversionsMatch) {
  const PeerPage page = GetParam();  // Johab is checked here only: ICU lacks it
  std::vector<std::string> lines;
  std::vector<std::u16string> texts;
  const int firstLead = page.codePage == 1361 ? 0x84 : 0x81;
  std::vector<std::string> candidates = AllByteSequences(page.codePage);
  if (page.codePage == 1361) {
    candidates.clear();
    for (int b = 0x20; b < 0x100; ++b) candidates.emplace_back(1, static_cast<char>(b));
    for (int lead = firstLead; lead <= 0xF9; ++lead) {
      for (int trail = 0x31; trail <= 0xFE; ++trail) candidates.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  for (const std::string& bytes : candidates) {
    UnicodeString text;
    ASSERT_TRUE(MultiByteToWide(page.codePage, bytes, text));
    if (text.size() != 1 || text == u"?" || text[0] < 0x20 || text[0] == 0x7F || SkippedForIconv(text)) continue;
    if (IsKnownRead(page.codePage, Tool::Iconv, bytes) || IsKnownWrite(page.codePage, Tool::Iconv, text)) continue;
    lines.push_back(bytes);
    texts.push_back(text);
  }
  ASSERT_GT(lines.size(), 90u);

  auto decoded = peer::RunTool({"iconv", "-c", "-f", page.glibcName, "-t", "UTF-16LE"}, JoinLines(lines));
  ASSERT_TRUE(decoded.started) << "iconv did not run";
  std::vector<std::u16string> theirText = SplitLines(FromUtf16Le(decoded.output));
  ASSERT_EQ(theirText.size(), lines.size()) << decoded.errors;

  auto encoded = peer::RunTool({"iconv", "-c", "-f", "UTF-16LE", "-t", page.glibcName}, Utf16Le(JoinLines(texts)));
  ASSERT_TRUE(encoded.started) << "iconv did not run";
  std::vector<std::string> theirBytes = SplitLines(encoded.output);
  ASSERT_EQ(theirBytes.size(), texts.size()) << encoded.errors;

  int mismatches = 0;
  for (std::size_t i = 0; i < lines.size() && mismatches < 10; ++i) {
    std::string ours;
    ASSERT_TRUE(WideToMultiByte(page.codePage, texts[i], ours));
    if (theirText[i] != texts[i] || theirBytes[i] != ours) {
      ++mismatches;
      ADD_FAILURE() << "bytes " << Hex(lines[i]) << " read as " << Hex(texts[i]) << " written as " << Hex(ours)
                    << "; iconv reads " << Hex(theirText[i]) << " writes " << Hex(theirBytes[i]);
    }
  }
  ExpectKnownDifferences(page.codePage, Tool::Iconv);
}

// The page's charset name declares an XML file that xmllint reads in that page.
TEST_P(IconvPeerTest, CharsetNameDeclaresXmlInThePage) {
  const PeerPage page = GetParam();
  const std::string name = CodePageCharsetName(page.codePage);
  ASSERT_FALSE(name.empty());
  std::string bytes;
  ASSERT_TRUE(WideToMultiByte(page.codePage, u"Az", bytes));
  const std::string xml = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>\n<a>" + bytes + "</a>\n";
  const peer::ToolResult r = peer::RunTool({"xmllint", "--encode", "UTF-8", "-"}, xml);
  ASSERT_TRUE(r.started) << "xmllint did not run";
  EXPECT_EQ(r.exitCode, 0) << name << ": " << r.errors;
  EXPECT_NE(r.output.find("<a>Az</a>"), std::string::npos) << name << ": " << r.output;
}

// ---- the pages the platform carries ----

struct BuiltInPeerPage {
  Cardinal codePage;
  const char* perlName;
};

void PrintTo(const BuiltInPeerPage& page, std::ostream* os) { *os << page.codePage; }

const BuiltInPeerPage kBuiltInPages[] = {
    {10004, "MacArabic"},
    {10005, "MacHebrew"},
    {10021, "MacThai"},
};

// Bytes Apple gives as a sequence of characters, and the one character we read.
struct BuiltInRead {
  Cardinal codePage;
  int byte;
  char16_t ch;
};

const BuiltInRead kBuiltInReads[] = {
    {10005, 0x81, u'\uFB1F'},  // yod yod patah: the ligature that decomposes so
    {10005, 0xDE, u'\u05C7'},  // qamats in its qatan form: qamats qatan
};

const BuiltInRead* FindBuiltInRead(Cardinal cp, int byte) {
  for (const BuiltInRead& k : kBuiltInReads) {
    if (k.codePage == cp && k.byte == byte) return &k;
  }
  return nullptr;
}

// One line a byte 0x80-0xFF: the code points the tool reads, in hexadecimal separated by "+",
// or "-" where it has none.
const char* const kPerlDecode =
    "use Encode; my $e = shift; for my $b (128..255) {"
    " my $s = eval { decode($e, chr($b), Encode::FB_CROAK) };"
    " print defined $s ? join('+', map { sprintf '%04X', ord } split //, $s) : '-', \"\\n\"; }";
const char* const kPythonDecode =
    "import sys\n"
    "for b in range(128, 256):\n"
    "  try: print('+'.join('%04X' % ord(c) for c in bytes([b]).decode(sys.argv[1])))\n"
    "  except UnicodeDecodeError: print('-')\n";

// Each line of the tool's reading as our text: Apple's variant tags dropped, "-" as "?".
std::vector<std::u16string> ToolReading(const std::string& output) {
  std::vector<std::u16string> bytes;
  for (const std::string& line : SplitLines(output)) {
    std::u16string text;
    if (line == "-") text = u"?";
    std::istringstream parts(line == "-" ? std::string() : line);
    for (std::string hex; std::getline(parts, hex, '+');) {
      const auto code = static_cast<char16_t>(std::stoul(hex, nullptr, 16));
      if (code < 0xF860 || code > 0xF87F) text += code;
    }
    bytes.push_back(text);
  }
  return bytes;
}

// Every byte from 0x80 up read by us and by the tool.
void ExpectSameReading(Cardinal cp, const peer::ToolResult& tool, const char* name) {
  ASSERT_TRUE(tool.started) << name << " did not run; scripts/setup_tests installs it";
  ASSERT_EQ(tool.exitCode, 0) << tool.errors;
  const std::vector<std::u16string> theirs = ToolReading(tool.output);
  ASSERT_EQ(theirs.size(), 128u);
  for (int b = 0x80; b < 0x100; ++b) {
    const std::string byte(1, static_cast<char>(b));
    UnicodeString ours;
    ASSERT_TRUE(MultiByteToWide(cp, byte, ours));
    std::u16string expected = theirs[b - 0x80];
    if (const BuiltInRead* known = FindBuiltInRead(cp, b)) expected = std::u16string(1, known->ch);
    EXPECT_EQ(Hex(ours), Hex(expected)) << name << " reads byte " << Hex(byte) << " as " << Hex(theirs[b - 0x80]);
  }
}

class BuiltInPagePeerTest : public ::testing::TestWithParam<BuiltInPeerPage> {};

TEST_P(BuiltInPagePeerTest, ReadingMatchesPerl) {
  ExpectSameReading(GetParam().codePage, peer::RunTool({"perl", "-e", kPerlDecode, GetParam().perlName}), "perl");
}

// Python has a codec of the Mac Arabic page only.
TEST(BuiltInPagePeer, MacArabicReadingMatchesPython) {
  ExpectSameReading(10004, peer::RunTool({peer::kPython, "-c", kPythonDecode, "mac_arabic"}), "python3");
}

// Every character we read from a byte from 0x80 up that is not ASCII, written by us and by Perl.
TEST_P(BuiltInPagePeerTest, WritingMatchesPerl) {
  const Cardinal cp = GetParam().codePage;
  std::vector<std::u16string> chars;
  std::vector<std::string> lines;
  for (int b = 0x80; b < 0x100; ++b) {
    UnicodeString text;
    ASSERT_TRUE(MultiByteToWide(cp, std::string(1, static_cast<char>(b)), text));
    if (text[0] >= 0x80 && text[0] != u'?' && FindBuiltInRead(cp, b) == nullptr) chars.push_back(text);
  }
  for (const std::u16string& c : kForeignCharacters) chars.push_back(c);
  for (const std::u16string& c : chars) lines.push_back(UTF16ToUTF8(c));
  const peer::ToolResult tool = peer::RunTool(
      {"perl", "-e",
       "use Encode; my $e = shift; binmode STDOUT;"
       " while (my $line = <STDIN>) { chomp $line; my $c = decode('UTF-8', $line);"
       " my $b = eval { encode($e, $c, Encode::FB_CROAK) }; print defined $b ? unpack('H*', $b) : '-', \"\\n\"; }",
       GetParam().perlName},
      JoinLines(lines));
  ASSERT_TRUE(tool.started) << "perl did not run; scripts/setup_tests installs it";
  ASSERT_EQ(tool.exitCode, 0) << tool.errors;
  const std::vector<std::string> theirs = SplitLines(tool.output);
  ASSERT_EQ(theirs.size(), chars.size());
  int unmappable = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    std::string ours;
    bool usedDefault = false;
    ASSERT_TRUE(WideToMultiByte(cp, chars[i], ours, &usedDefault));
    std::string expected;
    for (unsigned char c : ours) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", c);
      expected += hex;
    }
    if (usedDefault) {
      ++unmappable;
      expected = "-";
    }
    EXPECT_EQ(theirs[i], expected) << "U+" << Hex(chars[i]);
  }
  EXPECT_GT(unmappable, 0);
}

INSTANTIATE_TEST_SUITE_P(BuiltInPages, BuiltInPagePeerTest, ::testing::ValuesIn(kBuiltInPages),
                         [](const ::testing::TestParamInfo<BuiltInPeerPage>& info) {
                           return "CP" + std::to_string(info.param.codePage);
                         });

INSTANTIATE_TEST_SUITE_P(IcuPages, UconvPeerTest, ::testing::ValuesIn(PagesKnownTo(&PeerPage::icuName)), PageName);
INSTANTIATE_TEST_SUITE_P(AllPages, IconvPeerTest, ::testing::ValuesIn(PagesKnownTo(&PeerPage::glibcName)), PageName);

// Ill-formed UTF-8 and UTF-16 become U+FFFD exactly where ICU puts its substitutions.
TEST(Utf8PeerTest, IllFormedInputMatchesUconv) {
  const std::string utf8Lines[] = {
      "plain", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\x80", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
      "\xF4\x90\x80\x80", "a\xE4\xB8z", "\xF0\x9F\x98", "\xC3\xC3\xA9", "\xFF\xFE", "\xF8\x88\x80\x80\x80",
  };
  std::vector<std::string> lines(std::begin(utf8Lines), std::end(utf8Lines));
  auto result = peer::RunTool({"uconv", "-f", "UTF-8", "-t", "UTF-16LE", "--from-callback", "substitute"},
                             JoinLines(lines));
  ASSERT_TRUE(result.started) << "uconv did not run; scripts/setup installs icu-devtools";
  std::vector<std::u16string> theirs = SplitLines(FromUtf16Le(result.output));
  ASSERT_EQ(theirs.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(Hex(UTF8ToUTF16(lines[i])), Hex(theirs[i])) << "bytes " << Hex(lines[i]);
    UnicodeString viaCodePage;
    ASSERT_TRUE(MultiByteToWide(CP_UTF8, lines[i], viaCodePage));
    EXPECT_EQ(viaCodePage, theirs[i]);
  }
  EXPECT_EQ(Hex(theirs[3]), "FFFD FFFD ");
  EXPECT_EQ(Hex(theirs[7]), "0061 FFFD 007A ");

  const std::u16string utf16Lines[] = {u"A\u00E9\u4E2D\U0001F600", u"\xD800", u"\xDC00" u"b", u"\xDC00\xD800",
                                       u"\xD83D\xD83D\xDE00"};
  std::vector<std::u16string> texts(std::begin(utf16Lines), std::end(utf16Lines));
  auto back = peer::RunTool({"uconv", "-f", "UTF-16LE", "-t", "UTF-8", "--from-callback", "substitute"},
                           Utf16Le(JoinLines(texts)));
  std::vector<std::string> theirBytes = SplitLines(back.output);
  ASSERT_EQ(theirBytes.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(Hex(UTF16ToUTF8(texts[i])), Hex(theirBytes[i])) << "text " << Hex(texts[i]);
  }
  EXPECT_EQ(Hex(theirBytes[1]), "EF BF BD ");
}

TEST(Utf8PeerTest, WellFormedTextMatchesIconv) {
  const std::u16string text = u"A\u00E9\u20AC\u4E2D\uAC00\U0001F600\U0010FFFF\uFFFF z";
  auto result = peer::RunTool({"iconv", "-f", "UTF-16LE", "-t", "UTF-8"}, Utf16Le(text));
  ASSERT_TRUE(result.started) << "iconv did not run";
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(Hex(UTF16ToUTF8(text)), Hex(result.output));
  EXPECT_EQ(Hex(UTF8ToUTF16(result.output)), Hex(text));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The DOS and Mac translations to Windows-1252 agree with glibc's iconv wherever the character
// has a Windows-1252 byte; where it has none our table writes a substitute, which iconv refuses.
TEST(LegacyCharsetsPeerTest, TranslationsMatchIconvWhereWindows1252HasTheCharacter) {
  struct Set {
    const char* iconvName;
    Byte (*translate)(Byte);
  };
  for (const Set& set : {Set{"CP437", &PC437ToWindows1252}, Set{"MACINTOSH", &MacRomanToWindows1252}}) {
    int compared = 0;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const peer::ToolResult result =
          peer::RunTool({"iconv", "-f", set.iconvName, "-t", "CP1252"}, std::string(1, static_cast<char>(b)));
      ASSERT_TRUE(result.started);
      if (result.exitCode != 0) {
        // No Windows-1252 form: one of the substitutes.
        const Byte ours = set.translate(static_cast<Byte>(b));
        EXPECT_TRUE(ours == '?' || ours == '+' || ours == '-' || ours == '|' || ours == '/' || ours == 'I' ||
                    ours == 'n' || ours == 0xB7)
            << set.iconvName << " " << b;
        continue;
      }
      ASSERT_EQ(result.output.size(), 1u) << set.iconvName << " " << b;
      EXPECT_EQ(set.translate(static_cast<Byte>(b)), static_cast<Byte>(result.output[0])) << set.iconvName << " " << b;
      ++compared;
    }
    EXPECT_GE(compared, 50) << set.iconvName;  // 54 in PC-437, 97 in Mac Roman
  }
}

}  // namespace
}  // namespace platform
