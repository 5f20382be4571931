// Notes taller than the room a page has for them go on over the following pages: footnotes at the
// foot of the pages after, before those pages' own notes, endnotes at the top of the pages after,
// with the footnotes their lines reference; the notes in the texts of notes print with them. Every
// line of every note is drawn once, in order, inside the text area, below the page's text and over
// no other line, in the pages the export draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/items/note_order.h"
#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"
#include "tests/support/note_lines_read.h"

namespace nmb::test {
namespace {

using namespace platform;

using zt_test::TNoteLines;

struct LongNotesCase {
  const char* name;
  std::function<void(PaginatorTest&, TNoteLines&)> build;
};

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A note at the end of `data` whose text is `lines` lines "<prefix><n>".
template <class TNote = zt::TZTFootnoteItemInfo>
TNote* NoteOfLines(zt::TCustomZTData& data, const std::string& prefix, int lines, std::vector<std::string>& read) {
  auto note = TNote::CreateEx(&data, 0, 0, false);
  note->ParaNo = -1;
  TNote* raw = note.get();
  for (int l = 0; l < lines; ++l) {
    const std::string line = prefix + std::to_string(l);
    raw->Document()->AddNL(U16(line), 0, 0);
    read.push_back(line);
  }
  data.AddItem(u"", std::move(note));
  return raw;
}

// An endnote of `lines` lines "<prefix><n>", line m of which ends with a footnote of
// footnoteLines[m] lines "<prefix>f<m>x<n>" where that is given.
zt::TZTEndnoteItemInfo* EndnoteWithFootnotes(zt::TCustomZTData& data, const std::string& prefix, int lines,
                                             const std::map<int, int>& footnoteLines, TNoteLines& read) {
  auto note = zt::TZTEndnoteItemInfo::CreateEx(&data, 0, 0, false);
  note->ParaNo = -1;
  zt::TZTEndnoteItemInfo* raw = note.get();
  zt::TZTNoteData& text = *raw->Document();
  for (int l = 0; l < lines; ++l) {
    const std::string line = prefix + std::to_string(l);
    text.AddNL(U16(line), 0, 0);
    read.endnotes.push_back(line);
    if (const auto f = footnoteLines.find(l); f != footnoteLines.end())
      NoteOfLines(text, prefix + "f" + std::to_string(l) + "x", f->second, read.endnoteFootnotes);
  }
  data.AddItem(u"", std::move(note));
  return raw;
}

void BodyLines(PaginatorTest& t, const std::string& prefix, int count, std::vector<std::string>& body) {
  for (int l = 0; l < count; ++l) {
    const std::string line = prefix + std::to_string(l);
    t.main().AddNL(U16(line), 0, 0);
    body.push_back(line);
  }
}

// The page (17 lines of text) holds some 16 note lines below a line of text.
const LongNotesCase kLongNotesCases[] = {
    {"ANoteOfThreePagesAfterTheOnlyLine",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "b", 1, read.body);
       NoteOfLines(*t.main().ZTData, "f", 45, read.footnotes);
     }},
    {"TextGoesOnBesideALongNote",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "a", 3, read.body);
       NoteOfLines(*t.main().ZTData, "f", 40, read.footnotes);
       BodyLines(t, "b", 40, read.body);
     }},
    {"ManyNotesOnOneLine",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "a", 5, read.body);
       for (int n = 0; n < 12; ++n) NoteOfLines(*t.main().ZTData, "n" + std::to_string(n) + "x", 4, read.footnotes);
       BodyLines(t, "b", 20, read.body);
     }},
    {"AContinuedNoteComesBeforeThePagesOwnNotes",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "a", 2, read.body);
       NoteOfLines(*t.main().ZTData, "f", 30, read.footnotes);
       BodyLines(t, "b", 20, read.body);
       NoteOfLines(*t.main().ZTData, "g", 2, read.footnotes);
       BodyLines(t, "c", 20, read.body);
       NoteOfLines(*t.main().ZTData, "h", 3, read.footnotes);
     }},
    {"ALongNoteBeforeEndnotes",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "a", 2, read.body);
       NoteOfLines(*t.main().ZTData, "f", 25, read.footnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "e", 3, read.endnotes);
     }},
    {"AnEndnoteOfThreePages",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "b", 3, read.body);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "e", 45, read.endnotes);
     }},
    {"LongEndnotesOneAfterTheOther",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "b", 10, read.body);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "e", 30, read.endnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "g", 4, read.endnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "h", 40, read.endnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "k", 20, read.endnotes);
     }},
    {"ALongEndnoteHoldingFootnotes",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "b", 4, read.body);
       NoteOfLines(*t.main().ZTData, "f", 3, read.footnotes);
       EndnoteWithFootnotes(*t.main().ZTData, "e", 50, {{2, 2}, {15, 3}, {16, 1}, {30, 6}, {49, 2}}, read);
       EndnoteWithFootnotes(*t.main().ZTData, "g", 5, {{4, 2}}, read);
     }},
    // Each kind in each kind, four deep: the footnotes of a footnote after it at the foot of the
    // page, the endnotes of any note among the endnotes where their marks stand.
    {"NotesInNotesFourDeep",
     [](PaginatorTest& t, TNoteLines& read) {
       BodyLines(t, "a", 2, read.body);
       zt::TZTFootnoteItemInfo* f = NoteOfLines(*t.main().ZTData, "f", 2, read.footnotes);
       zt::TZTFootnoteItemInfo* ff = NoteOfLines(*f->Document(), "ff", 2, read.footnotes);
       zt::TZTFootnoteItemInfo* fff = NoteOfLines(*ff->Document(), "fff", 2, read.footnotes);
       NoteOfLines(*fff->Document(), "ffff", 1, read.footnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*ff->Document(), "ffe", 2, read.endnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*f->Document(), "fe", 2, read.endnotes);
       BodyLines(t, "b", 3, read.body);
       auto* e = NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "e", 2, read.endnotes);
       auto* ee = NoteOfLines<zt::TZTEndnoteItemInfo>(*e->Document(), "ee", 2, read.endnotes);
       zt::TZTFootnoteItemInfo* eef = NoteOfLines(*ee->Document(), "eef", 2, read.endnoteFootnotes);
       NoteOfLines(*eef->Document(), "eeff", 2, read.endnoteFootnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*eef->Document(), "eefe", 1, read.endnotes);
       NoteOfLines<zt::TZTEndnoteItemInfo>(*t.main().ZTData, "g", 1, read.endnotes);
     }},
};

class LongNotes : public PaginatorTest, public ::testing::WithParamInterface<LongNotesCase> {};

void PrintTo(const LongNotesCase& c, std::ostream* os) { *os << c.name; }

TEST_P(LongNotes, EveryLineOfEveryNoteIsDrawnOnceInsideTheTextAreaBelowTheText) {
  TNoteLines read;
  GetParam().build(*this, read);
  Paginate();
  // As a load lays out each note it reads.
  control().UpdateNotes();
  control().CalculatePageCount();
  // The text area runs from 20 to 20 above the page's bottom; lines are 15 high.
  const zt_test::TTextArea area{20, edit->PageHeight100Pix() - 20, 15};
  TNoteLines seen;
  for (Integer page = 1; page <= edit->PageCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::vector<zt_test::TShownLine> lines;
    for (const TPageText& t : PageTextPlaces(PageMetafile(*edit, page))) lines.push_back({t.text, t.at.y});
    zt_test::ReadPage(lines, read, area, seen);
  }
  zt_test::ExpectAllRead(seen, read);

  // The editor's own account of its pages: the parts of each note, page after page, follow one
  // another from its text's top to its end.
  std::map<const zt::TCustomZTNoteItemInfo*, Integer> reached;
  for (Integer page = 1; page <= edit->PageCount(); ++page)
    for (const TNMBNotePieces& pieces :
         {edit->PageFootnotePieces(page), edit->PageEndnotePieces(page), edit->PageEndnoteFootnotePieces(page)})
      for (const TNMBNotePiece& piece : pieces) {
        EXPECT_EQ(piece.From, reached[piece.Note]) << "page " << page;
        reached[piece.Note] = piece.From + piece.Height;
      }
  for (const auto& [note, to] : reached) EXPECT_EQ(to, note->Document()->NMBHeight);
  std::size_t notes = 0;
  zt::ForEachNoteInMarkOrder(main().ZTData, false, [&](zt::TCustomZTNoteItemInfo&) { ++notes; });
  EXPECT_EQ(reached.size(), notes);
}

INSTANTIATE_TEST_SUITE_P(Documents, LongNotes, ::testing::ValuesIn(kLongNotesCases),
                         [](const ::testing::TestParamInfo<LongNotesCase>& info) { return info.param.name; });

// A note of 45 lines after the only line: page 1 shows its lines 0-14 from y 55, page 2 its lines
// 15-30 from y 40 (its note area, 250 pixels above the bottom margin).
TEST_F(PaginatorTest, AClickOnAContinuedNoteEditsItAndItsPointsStayOnThatPage) {
  TNoteLines read;
  BodyLines(*this, "b", 1, read.body);
  NoteOfLines(*main().ZTData, "f", 45, read.footnotes);
  Paginate();
  control().CalculatePageCount();
  edit->ViewProperty().SetZoomPercent(100);
  H().Pump();
  ASSERT_EQ(edit->PageCount(), 3);
  TRect page1 = edit->GetPageClientRect(1), page2 = edit->GetPageClientRect(2);
  zt::TCustomZTNoteItemInfo* note = edit->GetFootnoteAt(page2.left + 100, page2.top + 100);
  ASSERT_NE(note, nullptr);
  TZentrovaEdit* noteEditor = edit->GetEditorAt(page2.left + 100, page2.top + 100, true);
  ASSERT_NE(noteEditor, nullptr);
  ASSERT_EQ(noteEditor, edit->ZTNote());
  EXPECT_EQ(edit->CurrentNote(), note);
  // The view may have scrolled to the caret.
  page1 = edit->GetPageClientRect(1);
  page2 = edit->GetPageClientRect(2);
  // Line 19 of the note's text (y 285 there) lies at 100 on page 2, and back.
  bool inText = false, inLeft = false, inPage = false;
  const TPoint onPage2 = edit->ConvertNMBtoZT(TPoint{page2.left + 100, page2.top + 100}, inText, inLeft, inPage);
  EXPECT_TRUE(inText);
  EXPECT_GE(onPage2.y, 285);
  EXPECT_LT(onPage2.y, 300);
  const TPoint back = edit->ConvertZTtoNMB(onPage2);
  EXPECT_EQ(back.y, page2.top + 100);
  // Its first lines stand on page 1.
  const TPoint line2 = edit->ConvertZTtoNMB(TPoint{onPage2.x, 30});
  EXPECT_EQ(line2.y, page1.top + 55 + 30);
  // Every part of the note opens it: a point on page 1's part maps into its first lines.
  const TPoint onPage1 = edit->ConvertNMBtoZT(TPoint{page1.left + 100, page1.top + 70}, inText, inLeft, inPage);
  EXPECT_TRUE(inText);
  EXPECT_EQ(onPage1.y, 15);
}

}  // namespace
}  // namespace nmb::test
