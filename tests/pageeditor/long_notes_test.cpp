// Footnotes taller than the room a page has for them go on at the foot of the following pages,
// before those pages' own notes: every line of every note is drawn once, in order, inside the
// page's note area and below the page's text, in the pages the export draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

struct LongNotesCase {
  const char* name;
  // Builds the document; returns its body lines and note lines, each in document order.
  std::function<void(PaginatorTest&, std::vector<std::string>& body, std::vector<std::string>& notes)> build;
};

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A footnote at the end of `data` whose text is `lines` lines "<prefix><n>".
void NoteOfLines(zt::TCustomZTData& data, const std::string& prefix, int lines, std::vector<std::string>& notes) {
  auto note = zt::TZTFootnoteItemInfo::CreateEx(&data, 0, 0, false);
  note->ParaNo = -1;
  for (int l = 0; l < lines; ++l) {
    const std::string line = prefix + std::to_string(l);
    note->Document()->AddNL(U16(line), 0, 0);
    notes.push_back(line);
  }
  data.AddItem(u"", std::move(note));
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
     [](PaginatorTest& t, std::vector<std::string>& body, std::vector<std::string>& notes) {
       BodyLines(t, "b", 1, body);
       NoteOfLines(*t.main().ZTData, "f", 45, notes);
     }},
    {"TextGoesOnBesideALongNote",
     [](PaginatorTest& t, std::vector<std::string>& body, std::vector<std::string>& notes) {
       BodyLines(t, "a", 3, body);
       NoteOfLines(*t.main().ZTData, "f", 40, notes);
       BodyLines(t, "b", 40, body);
     }},
    {"ManyNotesOnOneLine",
     [](PaginatorTest& t, std::vector<std::string>& body, std::vector<std::string>& notes) {
       BodyLines(t, "a", 5, body);
       for (int n = 0; n < 12; ++n) NoteOfLines(*t.main().ZTData, "n" + std::to_string(n) + "x", 4, notes);
       BodyLines(t, "b", 20, body);
     }},
    {"AContinuedNoteComesBeforeThePagesOwnNotes",
     [](PaginatorTest& t, std::vector<std::string>& body, std::vector<std::string>& notes) {
       BodyLines(t, "a", 2, body);
       NoteOfLines(*t.main().ZTData, "f", 30, notes);
       BodyLines(t, "b", 20, body);
       NoteOfLines(*t.main().ZTData, "g", 2, notes);
       BodyLines(t, "c", 20, body);
       NoteOfLines(*t.main().ZTData, "h", 3, notes);
     }},
    {"ALongNoteBeforeEndnotes",
     [](PaginatorTest& t, std::vector<std::string>& body, std::vector<std::string>& notes) {
       BodyLines(t, "a", 2, body);
       NoteOfLines(*t.main().ZTData, "f", 25, notes);
       t.Endnote(3);
     }},
};

class LongNotes : public PaginatorTest, public ::testing::WithParamInterface<LongNotesCase> {};

void PrintTo(const LongNotesCase& c, std::ostream* os) { *os << c.name; }

TEST_P(LongNotes, EveryLineOfEveryNoteIsDrawnOnceInsideTheNoteAreaBelowTheText) {
  std::vector<std::string> body, notes;
  GetParam().build(*this, body, notes);
  Paginate();
  control().CalculatePageCount();
  const Integer lineHeight = 15;
  const Integer pageBottom = edit->PageHeight100Pix() - 20;
  std::vector<std::string> bodySeen, notesSeen;
  for (Integer page = 1; page <= edit->PageCount(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    Integer bodyBottom = 0, notesTop = edit->PageHeight100Pix();
    for (const TPageText& t : PageTextPlaces(PageMetafile(*edit, page))) {
      const bool isNote = std::find(notes.begin(), notes.end(), t.text) != notes.end();
      const bool isBody = std::find(body.begin(), body.end(), t.text) != body.end();
      if (isNote) {
        notesSeen.push_back(t.text);
        notesTop = std::min(notesTop, t.at.y);
        EXPECT_GE(t.at.y, 20) << t.text;
        EXPECT_LE(t.at.y + lineHeight, pageBottom) << t.text;
      } else if (isBody) {
        bodySeen.push_back(t.text);
        bodyBottom = std::max(bodyBottom, t.at.y + lineHeight);
      }
    }
    EXPECT_LE(bodyBottom, notesTop);
  }
  EXPECT_EQ(bodySeen, body);
  EXPECT_EQ(notesSeen, notes);
}

INSTANTIATE_TEST_SUITE_P(Documents, LongNotes, ::testing::ValuesIn(kLongNotesCases),
                         [](const ::testing::TestParamInfo<LongNotesCase>& info) { return info.param.name; });

// A note of 45 lines after the only line: page 1 shows its lines 0-14 from y 55, page 2 its lines
// 15-30 from y 40 (its note area, 250 pixels above the bottom margin).
TEST_F(PaginatorTest, AClickOnAContinuedNoteEditsItAndItsPointsStayOnThatPage) {
  std::vector<std::string> body, notes;
  BodyLines(*this, "b", 1, body);
  NoteOfLines(*main().ZTData, "f", 45, notes);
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
