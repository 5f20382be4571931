// Text in a symbol font through the plain-text writer, and so through the viewer's selected text
// and its text copies: the characters the page shows (αβγ, ☑, ✗, ×, •), never the font's codes
// ("abg", "þ", "û", "´", U+F0B7) that another program would show as Latin letters; in a code
// page that lacks one, "?" and a warning that names it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/item_text.h"
#include "interchange/rtf/rtf_import.h"
#include "layout/selection.h"
#include "layout/selection_copy.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "platform/ui/ui_clipboard.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/interchange/rtf_viewer_support.h"
#include "tests/interchange/writer_test_support.h"
#include "viewer/viewer.h"

namespace zt::writer_test {
namespace {

// Symbol "abg", Wingdings' ballot box with check (0xFE) and ballot x (0xFB), the Symbol times
// sign (0xB4) and its bullet (0xB7); as 8-bit codes and as the codes a symbol font's character
// map holds (U+F061 ...).
const std::string kCodes =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}\\f0\\fs20 "
    "Greek {\\f1 abg}\\par box {\\f2\\'fe} cross {\\f2\\'fb}\\par 3{\\f1\\'b4}4\\par {\\f1\\'b7} bullet\\par}";
const std::string kPrivateUseCodes =
    "{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}\\f0\\fs20 "
    "Greek {\\f1\\u-3999?\\u-3998?\\u-3993?}\\par box {\\f2\\u-3842?} cross {\\f2\\u-3845?}\\par "
    "3{\\f1\\u-3916?}4\\par {\\f1\\u-3913?} bullet\\par}";

const std::u16string kShown = u"Greek \u03B1\u03B2\u03B3\r\nbox \u2611 cross \u2717\r\n3\u00D74\r\n\u2022 bullet";
const char* const kLacking1252 =
    "5 characters that code page 1252 lacks were written as \"?\": U+03B1 \"\xCE\xB1\", U+03B2 \"\xCE\xB2\", "
    "U+03B3 \"\xCE\xB3\" and more";

TEST(PlainTextSymbolText, SymbolFontTextIsSavedAsTheCharactersItShows) {
  struct Case {
    const char* name;
    bool unicode;
    platform::Cardinal codePage;
    std::string expected;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"UTF-16", true, 0, UnicodeToRaw(kShown), {}},
      {"UTF-8", false, platform::CP_UTF8, platform::UTF16ToUTF8(kShown), {}},
      {"1252", false, 1252, "Greek ???\r\nbox ? cross ?\r\n3\xD7" "4\r\n\x95 bullet", {kLacking1252}},
      {"1253 (Greek)", false, 1253, "Greek \xE1\xE2\xE3\r\nbox ? cross ?\r\n3?4\r\n\x95 bullet",
       {"3 characters that code page 1253 lacks were written as \"?\": U+2611 \"\xE2\x98\x91\", U+2717 "
        "\"\xE2\x9C\x97\", U+00D7 \"\xC3\x97\""}},
  };
  for (const std::string* rtf : {&kCodes, &kPrivateUseCodes}) {
    TWriterDoc doc;
    ASSERT_EQ(import_test::ImportAdding(doc, *rtf), rtf_ec_OK);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (rtf == &kCodes ? " 8-bit codes" : " private-use codes"));
      EXPECT_EQ(SavedPlainText(doc, c.unicode, c.codePage), c.expected);
      EXPECT_EQ(doc.TextSaveWarningMessages(), c.warnings);
    }
  }
}

// The cells of a table are saved through their own documents: what they lack counts in the one
// warning of the save, and a later save that loses nothing clears it.
TEST(PlainTextSymbolText, TheWarningCountsTheCellsOfTables) {
  TWriterDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc,
                                      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f0 "
                                      "Before {\\f1 a}\\par\\trowd\\cellx2000\\cellx4000 {\\f1 b}\\cell "
                                      "{\\f1 g}\\cell\\row After\\par}"),
            rtf_ec_OK);
  const std::string text = SavedPlainText(doc, false, 1252);
  EXPECT_NE(text.find("Before ?"), std::string::npos) << text;
  EXPECT_EQ(text.find('b'), std::string::npos) << text;
  EXPECT_EQ(text.find('g'), std::string::npos) << text;
  EXPECT_EQ(doc.TextSaveWarningMessages(),
            (std::vector<std::string>{"3 characters that code page 1252 lacks were written as \"?\": U+03B1 "
                                      "\"\xCE\xB1\", U+03B2 \"\xCE\xB2\", U+03B3 \"\xCE\xB3\""}));
  const std::string utf16 = SavedPlainText(doc, true, 0);
  EXPECT_NE(utf16.find(UnicodeToRaw(u"Before \u03B1")), std::string::npos);
  EXPECT_NE(utf16.find(UnicodeToRaw(u"\u03B2")), std::string::npos);
  EXPECT_NE(utf16.find(UnicodeToRaw(u"\u03B3")), std::string::npos);
  EXPECT_TRUE(doc.TextSaveWarningMessages().empty());
}

// A character beyond U+FFFF (Wingdings' eyeglasses, U+1F453) that the code page lacks is one "?".
TEST(PlainTextSymbolText, ACharacterBeyondTheBasicPlaneIsOneQuestionMark) {
  TWriterDoc doc;
  ASSERT_EQ(import_test::ImportAdding(
                doc, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset2 Wingdings;}}\\f0 see {\\f2\\'24} here\\par}"),
            rtf_ec_OK);
  EXPECT_EQ(SavedPlainText(doc, false, 1252), "see ? here");
  EXPECT_EQ(SavedPlainText(doc, true, 0), UnicodeToRaw(u"see \U0001F453 here"));
}

// The viewer's selected text and its copies carry the same characters.
TEST(PlainTextSymbolText, TheViewersSelectedTextAndCopiesShowTheCharacters) {
  TRTFViewer shown;
  ASSERT_TRUE(shown.Show(kCodes));
  TZentrova& viewer = shown.viewer;
  viewer.SelectAll();
  EXPECT_EQ(viewer.GetSelText(), kShown);
  viewer.CopyText();
  platform::TClipboardModel& board = platform::TClipboardModel::Instance();
  EXPECT_EQ(board.GetData(platform::CF_UNICODETEXT).value_or(""), UnicodeToRaw(kShown) + std::string(2, '\0'));
  viewer.CopyTextA();
  EXPECT_EQ(board.GetData(platform::CF_TEXT).value_or(""),
            std::string("Greek ???\r\nbox ? cross ?\r\n3\xD7" "4\r\n\x95 bullet") + '\0');
  EXPECT_EQ(viewer.ZTData->TextSaveWarningMessages(), std::vector<std::string>{kLacking1252});
  // A part of a run: the selected codes only.
  viewer.SetSelectionBounds(1, 2, 1, 4);  // "bg" of "abg"; offsets count from 1
  EXPECT_EQ(viewer.GetSelText(), u"\u03B2\u03B3");
}

}  // namespace
}  // namespace zt::writer_test
