// The random edit sequences of tests/editor/edit_diff_support.h with tables among the paragraphs
// and copies pasted in the native format and as RTF (through the RTF writer and import): after
// every edit and undo the layout is the full pass's and the plain-text save holds the text of
// every note, and undoing everything gives back the native-format bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "interchange/document_interchange.h"
#include "foundation/text/item_text.h"
#include "model/items/note_items.h"
#include "model/items/note_order.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tests/editor/edit_diff_support.h"

namespace zt::edit_test {
namespace {

class PasteDiffTest : public EditDiffTest {
 protected:
  void SetUp() override {
    EditDiffTest::SetUp();
    InstallDocumentInterchange();
    clipboard = true;
  }
  // A table of one or two rows and columns of words.
  void AddOwnItem() override {
    const Integer cols = 1 + Pick(2);
    const Integer rows = 1 + Pick(2);
    auto table = std::make_unique<TZTTableItemInfo>(rows, cols, &Doc());
    table->ParaNo = 0;
    for (Integer r = 0; r < table->RowCount(); ++r)
      for (Integer c = 0; c < table->ColCount(); ++c)
        if (TZTTableCellData* cell = table->GetCells(r, c)) cell->AddNL(Words(), 0, 0);
    edit->AddItem(u"", std::move(table));
  }
  std::vector<std::string> Formats() override { return {"ZTF", "RTF"}; }
  // Every note's text, those in the texts of notes included, reaches the plain-text save: each
  // of its text items stands in what the save wrote.
  std::string CheckAfterStep() override {
    platform::TStringStream out;
    if (!Doc().SaveTextToStream("", out, 0, false, false, true, false, 0)) return "the plain-text save failed";
    const std::u16string saved = RawToUnicode(out.DataString());
    std::string missing;
    ForEachNoteInMarkOrder(&Doc(), true, [&](TCustomZTNoteItemInfo& note) {
      TZTNoteData& text = *note.Document();
      for (Integer i = 0; i < text.ItemCount() && missing.empty(); ++i)
        if (text.GetItem(i)->StyleNo >= 0 && saved.find(text.GetItemTextW(i)) == std::u16string::npos)
          missing = Utf8(text.GetItemTextW(i));
    });
    return missing.empty() ? "" : "the plain-text save leaves out \"" + missing + "\" of a note's text";
  }
};

TEST_F(PasteDiffTest, RandomCopiesAndPastesWithTablesAsNativeFormatAndRTFUndoToTheOriginalBytes) { RunSeeds(); }

// Seeds that once failed, each run up to the step that found the fault. 7 (13 steps): Enter over
// a selection that took list paragraphs renumbered the markers in the cells of a table below,
// which was the widest item and narrowed, and the document kept its width. 15 (13 steps): undoing
// a paste that had brought notes left the notes after it with the widths of their former numbers.
// 322 (50 steps), 659 (40 steps) and 861 (50 steps): Delete, deleting the selection and
// Ctrl+Backspace over selections that started at the end of an empty line after a line break
// left the line the rest joined laid out as before.
TEST_F(PasteDiffTest, SeedsThatFoundFaultsStillPass) { RunSeeds({{7, 13}, {15, 13}, {322, 50}, {659, 40}, {861, 50}}); }

// A space typed after a table whose paragraph goes on with an endnote or with text: the item after
// the table, drawn on a line of its own, is laid out again with what was typed (a paragraph of its
// own before the note, or the text's first character).
TEST_F(PasteDiffTest, TextTypedAfterATableLaysOutTheItemAfterItAgain) {
  for (const bool note : {true, false}) {
    SCOPED_TRACE(note ? "a note after the table" : "text after the table");
    edit->Clear();
    Para(*edit, u"ab");
    auto table = std::make_unique<TZTTableItemInfo>(1, 1, &Doc());
    table->ParaNo = 0;
    table->GetCells(0, 0)->AddNL(u"cell", 0, 0);
    edit->AddItem(u"", std::move(table));
    if (note) {
      auto endnote = TZTEndnoteItemInfo::CreateEx(&Doc(), 0, 1, false);
      endnote->Document()->AddNL(u"n", 0, 0);
      edit->AddItem(u"", std::move(endnote));
      ContinueParagraph();
    } else {
      Cont(*edit, (u"c " + std::u16string(60, u'w')).c_str());
      ContinueParagraph();
    }
    Para(*edit, u"cd");
    Ready();
    PutCaret(1, 1);
    Type(u" ");
    ASSERT_EQ(Short(Doc()), note ? "|\"ab\" |O |\" \" +O |\"cd\"" : "|\"ab\" |O +\" c " + std::string(60, 'w') + "\" |\"cd\"");
    EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  }
}

// A deletion that takes a note out of a paragraph of lines after line breaks, with the keys that
// delete a selection: a note of a later line of the same paragraph, outside the lines the edit
// lays out, is numbered anew (ii becomes i) and laid out with its new number.
TEST_F(PasteDiffTest, ANoteDeletedRenumbersTheNotesOfTheParagraphsLaterLines) {
  const auto endnote = [&] {
    auto note = TZTEndnoteItemInfo::CreateEx(&Doc(), 0, 1, false);
    note->Document()->AddNL(u"n", 0, 0);
    edit->AddItem(u"", std::move(note));
    ContinueParagraph();
  };
  for (const char* key : {"DELSEL", "DEL", "BS", "S-ENTER", "ENTER"}) {
    SCOPED_TRACE(key);
    edit->Clear();
    Para(*edit, u"ab");
    endnote();
    for (const char16_t* line : {u"cd", u"ef", u"gh"}) {
      Cont(*edit, line);
      LineBreak(*edit);
    }
    endnote();
    Ready();
    Select(0, 2, 2, 2);
    Act(key);
    H().Pump();
    ASSERT_EQ(Doc().ItemCount(), key == std::string("S-ENTER") || key == std::string("ENTER") ? 5 : 4)
        << Short(Doc());
    EXPECT_EQ(DifferenceFromFullPass(Doc()), "") << Short(Doc());
  }
}

// RTF of two paragraphs pasted over a selection in a list paragraph of indented lines splits it:
// its line after a line break, which holds a word wider than the window and made the document as
// wide as it is with the indent, goes on in the second pasted paragraph, without the indent, and
// the document narrows.
TEST_F(PasteDiffTest, AnRTFPasteMovingTheWidestLineOutOfAListNarrowsTheDocument) {
  style.ListStyles()->Items(0)->Levels().Items(0)->SetLeftIndent(24);
  Marker(*edit);
  Cont(*edit, u"ab");
  Cont(*edit, std::u16string(60, u'w').c_str());
  LineBreak(*edit);
  Ready();
  const Integer width = Doc().DocumentWidth;
  Select(1, 2, 1, 3);
  const char rtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 x\\par y}";
  platform::TMemoryStream stream;
  stream.Write(rtf, sizeof rtf - 1);
  stream.SetPosition(0);
  ASSERT_TRUE(edit->InsertRTFFromStreamEd(stream));
  H().Pump();
  ASSERT_EQ(Short(Doc()), "|M +\"ax\" |\"y\" /\"" + std::string(60, 'w') + "\"");
  EXPECT_LT(Doc().DocumentWidth, width);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// The same with words wider than the window in lists that indent every line, some list paragraphs
// empty: RTF and native-format pastes over selections that split a list paragraph move its widest
// line into another paragraph, and the document is as wide as the full pass makes it. Seeds 1 to
// 3, and seeds that once failed, each run to the step that found the fault, where the document
// kept its width: 4 (69 steps), 36 (86), 43 (74), 6 (27) and 181 (72), RTF and native-format
// pastes, over a selection or not, that split a list paragraph so that its widest line went on
// without the indent, or joined pasted lines into one; 34 (68 steps), Backspace at the start of a
// paragraph that joined it to a list paragraph, whose line after a line break took the indent; 47
// (144 steps), Backspace over a selection that did the same; 123 (81 steps), Enter over a
// selection whose paragraph's later lines left a list paragraph. 80 (138 steps) and 171 (113
// steps): a page break before a line after a line break in a list paragraph, whose lines after it
// went with it into a paragraph without the indent and were left laid out with it. 6155 (75
// steps) and 6298 (128 steps), found by the undo of Delete at the end of a list paragraph before an
// empty paragraph: the empty item came back, and the lines after it left the list paragraph without
// being laid out and judged again. 20079 (18 steps) and 24 (7 steps): a space typed after a table
// whose paragraph went on with an endnote or text, which stayed laid out on a line of its own.
// 87 (50 steps): Shift+Enter over a selection that took a note out of a paragraph of line breaks,
// whose note on a later line took a narrower number without being laid out again.
TEST_F(PasteDiffTest, RandomPastesOfWideWordsInIndentedListsLayOutAsTheFullPass) {
  wideWords = true;
  indentedLists = true;
  RunSeeds({{1, 50}, {2, 50}, {3, 50}, {4, 69}, {36, 86}, {43, 74}, {6, 27}, {181, 72}, {34, 68}, {47, 144},
            {123, 81}, {80, 138}, {171, 113}, {6155, 75}, {6298, 128}, {20079, 18}, {24, 7}, {87, 50}});
}

}  // namespace
}  // namespace zt::edit_test
