// RTF loaded through the document: the text's code page, the formatting of the body after header
// and footer groups, and the styles a second load of the same file finds again.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "platform/rtl/codepage.h"
#include "tests/interchange/rtf_import_support.h"

namespace zt {
namespace {

using Lines = std::vector<std::string>;

// A page layout's document adding the styles it needs, in code page 1252 by default.
class TLoadingDoc : public import_test::TLayoutImportDoc {
 public:
  // Files whose header words name no code page fall back on 1252. The cases that declare another
  // one show that the declaration wins over this default.
  TLoadingDoc() : TLayoutImportDoc(ztrsAddIfNeeded) { Style().SetDefCodePage(1252); }
};

// One line a paragraph: its text, alignment and space before in twips.
Lines Paragraphs(TLoadingDoc& doc) {
  Lines lines;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    const std::string text = platform::UTF16ToUTF8(doc.GetItemTextW(i));
    if (doc.GetItem(i)->SameAsPrev() && !lines.empty()) {
      // A paragraph can be made of several items. The text goes in before the closing quote, which
      // is the first quote after position 0, so "Ti" followed by "tle" becomes "Title" with the
      // suffix left alone. The search works only while case texts hold no quotes themselves.
      lines.back().insert(lines.back().find('"', 1), text);
      continue;
    }
    // Alignment and spacing are read once, from the paragraph's first item. Later items return
    // above and add text only.
    const TParaInfo& para = *doc.Style().ParaStyles()->Items(doc.GetItem(i)->ParaNo);
    lines.push_back("\"" + text + "\" q" + std::to_string(para.Alignment()) + " sb" +
                    std::to_string(doc.Style().GetAsTwips(para.SpaceBefore())));
  }
  return lines;
}

// Six hex escapes, one byte a letter in code page 1251. The UTF-8 form below holds the same
// letters in two bytes each. Read in 1252 the bytes would give other characters, so a wrong code
// page shows up as a failed comparison.
const std::string kPrivet = "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2";
const char* const kPrivetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

// The name doubles as the test's name suffix. The paragraphs use the format of Paragraphs(), and
// the title is empty when the file has no \title.
struct LoadCase {
  const char* name;
  std::string rtf;
  Lines paragraphs;
  std::string title;
};

// The titles stand before the first \f0, so they depend on the document's code page even when the
// font declares its own character set. In the header and footer cases q2 comes from \qc and sb240
// from \sb240. They must survive a footer that ends without \par and a header group that sets
// \pard\ql for itself. In the last case the header group splits the word, and both halves must
// land in one paragraph of the body.
const LoadCase kLoadCases[] = {
    {"the document's code page without a font character set",
     "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}{\\info{\\title " + kPrivet + "}}\\f0 " + kPrivet + "\\par}",
     {"\"" + std::string(kPrivetUtf8) + "\" q0 sb0"}, kPrivetUtf8},
    {"the document's code page with a Cyrillic font",
     "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 Arial;}}{\\info{\\title " + kPrivet + "}}\\f0 " + kPrivet +
         "\\par}",
     {"\"" + std::string(kPrivetUtf8) + "\" q0 sb0"}, kPrivetUtf8},
    {"a footer without a closing paragraph keeps no formatting from the body",
     "{\\rtf1\\ansi{\\footer foot}\\pard\\qc\\sb240 Title\\par}", {"\"Title\" q2 sb240"}, ""},
    {"a header inside the body's paragraph formatting",
     "{\\rtf1\\ansi\\pard\\qc\\sb240{\\header\\pard\\ql head}Title\\par}", {"\"Title\" q2 sb240"}, ""},
    {"the body's text before a header stays in the body", "{\\rtf1\\ansi Ti{\\header head}tle\\par}",
     {"\"Title\" q0 sb0"}, ""},
};

// GoogleTest finds this overload by the argument's type. Without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class DocumentLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DocumentLoadTest, TextFormattingAndTitle) {
  TLoadingDoc doc;
  // A failed load ends the test here, because the text and title of a half-read document would
  // only add misleading failures.
  ASSERT_EQ(doc.Load(GetParam().rtf), rtf_ec_OK);
  EXPECT_EQ(Paragraphs(doc), GetParam().paragraphs);
  EXPECT_EQ(platform::UTF16ToUTF8(doc.DocParameters().Title()), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(RTFDocumentLoad, DocumentLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so
                           // "Ti-tle's" would become "Ti_tle_s". Names that differ only in
                           // punctuation would collide. The cast keeps a negative char from
                           // reaching isalnum, where it is undefined.
                           for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// A Word 97 list of two levels. \'02\'00. means two characters, the first standing for the number
// of level 0, and \levelnumbers gives the placeholder's position, 1. The second level has four
// characters with placeholders at 1 and 3. Each paragraph reaches the list through \ls1, whose
// override points to list id 100.
const std::string kOutlineList =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
    "{\\*\\listtable{\\list\\listtemplateid1"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}"
    "\\fi-360\\li1440}"
    "\\listid100}}"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}}"
    "\\pard\\ls1\\ilvl0\\fi-360\\li720 one\\par\\pard\\ls1\\ilvl1\\fi-360\\li1440 two\\par}";

// The level in the table has no character formatting, while the heading itself is bold at 14
// points (\fs counts half points). The second load has to find the style again despite that
// difference.
const std::string kBoldOutlineHeadings =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
    "{\\*\\listtable{\\list\\listtemplateid1"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}"
    "\\listid100}}"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}}"
    "\\pard\\ls1\\ilvl0\\fi-360\\li720\\b\\fs28 Heading\\par}";

// Old-style numbering without a list table: a section default in \pnseclvl1 and the same
// properties repeated in the paragraph at \pnlvl1. The paragraph has a left indent of 720 but no
// \fi, although the numbering is hanging.
const std::string kOldStyleHeadings =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs20{\\*\\pnseclvl1\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
    "\\pard\\li720{\\*\\pn\\pnlvl1\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}Heading\\par}";

// Here the numbering is described by the paragraph's \pn group alone, so the list style has to be
// built from that group.
const std::string kOldStyleOutline =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs20"
    "\\pard\\fi-360\\li360{\\*\\pn\\pnlvlbody\\pndec\\pnstart1\\pnindent360\\pnhang{\\pntxta .}}one\\par}";

class ListReloadTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ListReloadTest, LoadingTheSameListTwiceKeepsOneListStyle) {
  TLoadingDoc doc;
  ASSERT_EQ(doc.Load(GetParam()), rtf_ec_OK);
  // The first load sets the expected count, so the cases need not state how many list styles each
  // file creates.
  const Integer once = doc.Style().ListStyles()->Count();
  // The second load goes into the same document and must match the styles already there. A
  // comparison that missed one would add a duplicate and raise the count.
  ASSERT_EQ(doc.Load(GetParam()), rtf_ec_OK);
  EXPECT_EQ(doc.Style().ListStyles()->Count(), once);
}

INSTANTIATE_TEST_SUITE_P(RTFDocumentLoad, ListReloadTest, ::testing::Values(kOutlineList, kOldStyleOutline, kOldStyleHeadings, kBoldOutlineHeadings));

// Text in the code page its font declares: a code page (`cpg`) over the character set, a Mac
// character set, the document's code page (`ansicpg`, or the Mac and DOS character set words
// `mac`, `pc`, `pca`) for a font without a character set or text without a font. Every Unicode
// mode of the import reads the same characters; without Unicode they are kept in the code page of
// the Windows character set of their script ("?" for what that lacks).
struct CodePageCase {
  // Both expected texts are UTF-8 with a line feed between paragraphs. The first applies to the
  // two modes that use Unicode, the second to ztruNoUnicode.
  const char* name;
  std::string rtf;
  std::string unicodeText;
  std::string eightBitText;
};

// Seven Shift-JIS characters of two bytes each, so the reader must join neighbouring escapes
// before converting. The UTF-8 form below takes three bytes for each character.
const std::string kOkuyomi = "\\'82\\'a8\\'93\\'c7\\'82\\'dd\\'82\\'ad\\'82\\'be\\'82\\'b3\\'82\\'a2";
const char* const kOkuyomiUtf8 = "\xE3\x81\x8A\xE8\xAA\xAD\xE3\x81\xBF\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84";

// Where the two texts differ, the 8-bit character set lacks a character: Mac Roman C3 is a square
// root sign and turns into "?", while 8E is an accented e and survives. In the backslash case byte
// 95 is followed once by an escaped backslash and once by \'5c, and both must give the same
// character. In the last case \par arrives while a UTF-8 sequence is incomplete: the two bytes E4
// B8 become one replacement character and nothing carries over into "b".
const CodePageCase kCodePageCases[] = {
    {"UTF-8 in a font whose code page differs from its character set's",
     "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset128\\cpg65001 Arial Unicode MS;}}"
     "\\f0 \\'e4\\'b8\\'ad\\'e5\\'9c\\'8b\\par}",
     "\xE4\xB8\xAD\xE5\x9C\x8B", "\xE4\xB8\xAD\xE5\x9C\x8B"},
    {"Shift-JIS in a Mac Japanese font",
     "{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fnil\\fcharset78 Osaka;}{\\f1\\fnil\\fcharset77 Times;}}"
     "\\f1 Read: \\f0 " + kOkuyomi + "\\par}",
     std::string("Read: ") + kOkuyomiUtf8, std::string("Read: ") + kOkuyomiUtf8},
    {"a font without a character set in a document of a Mac code page",
     "{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fnil Osaka;}}\\f0 " + kOkuyomi + "\\par}", kOkuyomiUtf8,
     kOkuyomiUtf8},
    {"a Mac Roman character that Windows-1252 lacks",
     "{\\rtf1\\mac{\\fonttbl{\\f0\\froman\\fcharset77 Times;}}\\f0 \\'c3 2 \\'8e\\par}", "\xE2\x88\x9A 2 \xC3\xA9",
     "? 2 \xC3\xA9"},
    {"a Mac Cyrillic font", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset89 Geneva;}}\\f0 \\'8f\\'f0\\'e8\\'e2\\'e5\\'f2\\par}",
     kPrivetUtf8, kPrivetUtf8},
    {"a double-byte character whose trail byte is a backslash, written both ways",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset78 Osaka;}}\\f0 \\'95\\\\\\'95\\'5c\\par}", "\xE8\xA1\xA8\xE8\xA1\xA8",
     "\xE8\xA1\xA8\xE8\xA1\xA8"},
    {"a Mac document", "{\\rtf1\\mac{\\fonttbl{\\f0\\froman Times;}}\\f0 caf\\'8e \\'a5\\par}", "caf\xC3\xA9 \xE2\x80\xA2",
     "caf\xC3\xA9 \xE2\x80\xA2"},
    {"a Mac document without a font table", "{\\rtf1\\mac caf\\'8e\\par}", "caf\xC3\xA9", "caf\xC3\xA9"},
    {"a DOS document", "{\\rtf1\\pc{\\fonttbl{\\f0 Courier;}}\\f0 \\'82t\\'82 \\'c4\\par}",
     "\xC3\xA9t\xC3\xA9 \xE2\x94\x80", "\xC3\xA9t\xC3\xA9 \xE2\x94\x80"},
    {"a DOS Latin-1 document", "{\\rtf1\\pca{\\fonttbl{\\f0 Courier;}}\\f0 x\\'82\\'e0 \\'d5\\par}",
     "x\xC3\xA9\xC3\x93 \xC4\xB1", "x\xC3\xA9\xC3\x93 ?"},
    {"a document code page without a Windows character set",
     "{\\rtf1\\ansi\\ansicpg850{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 x\\'82\\'e0\\par}", "x\xC3\xA9\xC3\x93",
     "x\xC3\xA9\xC3\x93"},
    {"a Cyrillic DOS code page without a font table", "{\\rtf1\\ansi\\ansicpg866 \\'8f\\'e0\\'a8\\'a2\\'a5\\'e2\\par}",
     kPrivetUtf8, "??????"},
    {"a font's own character set over the document's code page",
     "{\\rtf1\\ansi\\ansicpg850{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\'e9\\par}", "\xC3\xA9", "\xC3\xA9"},
    {"a Mac Arabic font", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset84 Geeza;}}\\f0 \\'e3\\'ca\\'c7\\'c8 \\'b1\\'b2\\par}",
     "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xD9\xA1\xD9\xA2", "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 ??"},
    {"a Mac Hebrew font", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset83 Raanana;}}\\f0 \\'f9\\'ec\\'e5\\'ed\\par}",
     "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    {"a Mac Thai font", "{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset87 Thonburi;}}\\f0 \\'a1\\'d2\\'c3\\par}",
     "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3", "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3"},
    {"UTF-8 cut off by the paragraph's end",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg65001 Arial;}}\\f0 a\\'e4\\'b8\\par b\\'e4\\par}",
     "a\xEF\xBF\xBD\nb\xEF\xBF\xBD", "a?\nb?"},
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

// The characters of the document (each item read in its style's code page), paragraphs
// separated by line feeds.
std::string Characters(TLoadingDoc& doc) {
  std::string text;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    // Only an item that starts a paragraph gets a line feed, and the first item gets none. "Read:
    // " and the Japanese text after it use different fonts, yet stay on one line.
    if (i > 0 && !doc.GetItem(i)->SameAsPrev()) text += "\n";
    text += platform::UTF16ToUTF8(doc.GetItemTextW(i));
  }
  return text;
}

class CodePageLoadTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(CodePageLoadTest, TextReadsInTheDeclaredCodePage) {
  const CodePageCase& c = GetParam();
  for (const TZTReaderUnicode mode : {ztruOnlyUnicode, ztruMixed, ztruNoUnicode}) {
    SCOPED_TRACE(mode);
    // Each mode gets a new document, so styles added under one mode cannot be reused by the next.
    TLoadingDoc doc;
    // The mode has to be set before Load, since it governs how the text is stored while reading.
    doc.settings.SetUnicodeMode(mode);
    ASSERT_EQ(doc.Load(c.rtf), rtf_ec_OK);
    EXPECT_EQ(Characters(doc), mode == ztruNoUnicode ? c.eightBitText : c.unicodeText);
  }
}

INSTANTIATE_TEST_SUITE_P(RTFDocumentLoad, CodePageLoadTest, ::testing::ValuesIn(kCodePageCases),
                         [](const auto& info) {
                           std::string name;
                           // The same replacement as for the load cases: "UTF-8 in a font" gives
                           // "UTF_8_in_a_font".
                           for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace zt
