// The text of footnotes and endnotes through the plain-text writer (SaveText, and so the viewer's
// selected text and its text copies): the characters the page shows, Greek, CJK and characters
// beyond U+FFFF kept in a Unicode save, symbol-font codes as the characters they show, and in a
// code page that lacks one a single "?" counted in the save's warning.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/text/item_text.h"
#include "model/items/note_items.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/ui_clipboard.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/interchange/rtf_viewer_support.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/model/note_test_support.h"
#include "viewer/viewer.h"

namespace zt::writer_test {
namespace {

// The note's text: its reference, Greek and CJK in a Unicode style, a grinning face (U+1F600),
// Symbol's "abg" (αβγ on the page) and Greek "δε" in an 8-bit style of code page 1253.
const char* const kFontTable =
    "{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset161 Arial Greek;}}\\f0\\fs20 ";
const char* const kNoteText =
    "{\\super\\chftn} Greek \\u945?\\u946? CJK \\u20013?\\u25991? emoji \\u-10179?\\u-8704? sym {\\f1 abg} "
    "8-bit {\\f2\\'e4\\'e5}";
const std::u16string kNoteShown = u" Greek \u03B1\u03B2 CJK \u4E2D\u6587 emoji \U0001F600 sym \u03B1\u03B2\u03B3 "
                                  u"8-bit \u03B4\u03B5";

std::string NoteDocument(const char* noteKeyword) {
  return std::string(kFontTable) + "Text{\\super\\chftn}{\\footnote" + noteKeyword + " " + kNoteText + "} more\\par}";
}

TEST(PlainTextNoteText, NotesAreSavedAsThePageShowsThem) {
  struct Kind {
    const char* name;
    const char* keyword;
    // The whole document's text around the note's text as shown.
    std::function<std::u16string(const std::u16string&)> around;
  };
  const Kind kinds[] = {
      {"footnote", "", [](const std::u16string& t) { return u"Text1 [1" + t + u"] more"; }},
      {"endnote", "\\ftnalt", [](const std::u16string& t) { return u"Text[i] more\r\n\r\ni" + t; }},
  };
  struct Encoding {
    const char* name;
    bool unicode;
    platform::Cardinal codePage;
    std::u16string noteShown;
    std::vector<std::string> warnings;
  };
  const Encoding encodings[] = {
      {"UTF-16", true, 0, kNoteShown, {}},
      {"UTF-8", false, platform::CP_UTF8, kNoteShown, {}},
      {"1252", false, 1252, u" Greek ?? CJK ?? emoji ? sym ??? 8-bit ??",
       {"10 characters that code page 1252 lacks were written as \"?\": U+03B1 \"\xCE\xB1\", U+03B2 "
        "\"\xCE\xB2\", U+4E2D \"\xE4\xB8\xAD\" and more"}},
      {"1253 (Greek)", false, 1253, u" Greek \u03B1\u03B2 CJK ?? emoji ? sym \u03B1\u03B2\u03B3 8-bit \u03B4\u03B5",
       {"3 characters that code page 1253 lacks were written as \"?\": U+4E2D \"\xE4\xB8\xAD\", U+6587 "
        "\"\xE6\x96\x87\", U+1F600 \"\xF0\x9F\x98\x80\""}},
  };
  for (const Kind& kind : kinds) {
    TWriterDoc doc;
    ASSERT_EQ(import_test::ImportAdding(doc, NoteDocument(kind.keyword)), rtf_ec_OK);
    for (const Encoding& e : encodings) {
      SCOPED_TRACE(std::string(kind.name) + " in " + e.name);
      const std::string saved = SavedPlainText(doc, e.unicode, e.codePage);
      const std::u16string text = e.unicode                              ? RawToUnicode(saved)
                                  : e.codePage == platform::CP_UTF8 ? platform::UTF8ToUTF16(saved)
                                                                          : platform::AnsiToWide(saved, e.codePage);
      EXPECT_EQ(platform::UTF16ToUTF8(text), platform::UTF16ToUTF8(kind.around(e.noteShown)));
      EXPECT_EQ(doc.TextSaveWarningMessages(), e.warnings);
    }
  }
}

// A footnote's own text form: its number, then its note text with the note's reference.
TEST(PlainTextNoteText, AFootnotesTextHoldsItsNoteText) {
  note_test::TNoteDoc doc;
  TZTFootnoteItemInfo* footnote = note_test::AddNote(doc, u"Note {x}");
  note_test::AddReference(*footnote);
  EXPECT_EQ(footnote->AsText(0, &doc, {}, {}, false, false, 1252), "1 [Note {x}1]");
  EXPECT_EQ(footnote->AsText(0, &doc, {}, {}, false, true, 0), UnicodeToRaw(u"1 [Note {x}1]"));
  EXPECT_EQ(footnote->AsText(0, &doc, {}, {}, true, false, 1252), "");
}

// A footnote inside an endnote's text and a footnote in a table cell: their text comes through
// the same writer, and what the code page lacks counts in the one warning of the save, in the
// order written (the cell before the endnotes at the end).
TEST(PlainTextNoteText, NotesInsideNotesAndCellsShowTheirCharacters) {
  TWriterDoc doc;
  ASSERT_EQ(import_test::ImportAdding(doc, std::string(kFontTable) +
                                               "A{\\chftn}{\\footnote\\ftnalt {\\chftn} end {\\f1 a}}\\par"
                                               "\\trowd\\cellx3000\\pard\\intbl x{\\chftn}{\\footnote {\\chftn} "
                                               "cell {\\f1 g}\\u20013?}\\cell\\row\\pard B\\par}"),
            rtf_ec_OK);
  TZTEndnoteItemInfo* endnote = GetFirstEndnote(&doc, true);
  ASSERT_NE(endnote, nullptr);
  note_test::AddNote(*endnote->Document(), u" inner \u03B2");
  const std::string utf16 = SavedPlainText(doc, true, 0);
  for (const std::u16string& part : {u"end \u03B1", u"inner \u03B2", u"cell \u03B3\u4E2D"})
    EXPECT_NE(utf16.find(UnicodeToRaw(part)), std::string::npos) << platform::UTF16ToUTF8(part);
  EXPECT_TRUE(doc.TextSaveWarningMessages().empty());
  const std::string ansi = SavedPlainText(doc, false, 1252);
  for (const char* part : {"end ?", "inner ?", "cell ??"}) EXPECT_NE(ansi.find(part), std::string::npos) << ansi;
  EXPECT_EQ(doc.TextSaveWarningMessages(),
            (std::vector<std::string>{"4 characters that code page 1252 lacks were written as \"?\": U+03B3 "
                                      "\"\xCE\xB3\", U+4E2D \"\xE4\xB8\xAD\", U+03B1 \"\xCE\xB1\" and more"}));
}

// The viewer's selected text and its text copies take only the text: the notes stay on the page,
// and no symbol-font code of theirs reaches the copy.
TEST(PlainTextNoteText, TheViewersSelectedTextLeavesTheNotesOut) {
  TRTFViewer shown;
  ASSERT_TRUE(shown.Show(std::string(kFontTable) + "Text{\\super\\chftn}{\\footnote " + kNoteText +
                         "} and {\\f1 p}{\\super\\chftn}{\\footnote\\ftnalt " + kNoteText + "} more\\par}"));
  TZentrova& viewer = shown.viewer;
  ASSERT_EQ(viewer.ZTData->ItemCount(), 6);  // text, footnote, text, Symbol text, endnote, text
  viewer.SelectAll();
  EXPECT_EQ(platform::UTF16ToUTF8(viewer.GetSelText()), "Text and \xCF\x80 more");
  viewer.CopyText();
  platform::TClipboardModel& board = platform::TClipboardModel::Instance();
  EXPECT_EQ(board.GetData(platform::CF_UNICODETEXT).value_or(""),
            UnicodeToRaw(u"Text and \u03C0 more") + std::string(2, '\0'));
  viewer.CopyTextA();
  EXPECT_EQ(board.GetData(platform::CF_TEXT).value_or(""), std::string("Text and ? more") + '\0');
  EXPECT_EQ(viewer.ZTData->TextSaveWarningMessages(),
            std::vector<std::string>{"1 character that code page 1252 lacks was written as \"?\": U+03C0 \"\xCF\x80\""});
}

}  // namespace
}  // namespace zt::writer_test
