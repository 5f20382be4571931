// A note the pages draw is laid out once for them: after a change between two drawings of its
// page - its text edited in the note editor (into as many paragraphs), the edit undone, its text
// replaced and laid out again, its style sheet or the page's width changed - the page draws the
// note as laid out anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/pageeditor/page_output_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

// The texts the page draws below its text area's first lines (the note area), with their places.
std::vector<std::string> NoteArea(TNimbaraEdit& edit, Integer pageNo) {
  std::vector<std::string> texts;
  for (const TPageText& t : PageTextPlaces(PageMetafile(edit, pageNo)))
    if (t.at.y > 150) texts.push_back(t.text + "@" + std::to_string(t.at.x) + "," + std::to_string(t.at.y));
  return texts;
}

bool Shows(const std::vector<std::string>& texts, const std::string& word) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(word) != std::string::npos; });
}

class NoteRedrawing : public PaginatorTest {
 public:
  // A line of text with a footnote of two lines, "first note" and a line long enough to wrap
  // on a narrower page.
  void Build() {
    Lines(1);
    note = Footnote(0);
    note->Document()->AddNL(u"first note", 0, 0);
    note->Document()->AddNL(u"words words words words words words", 0, 0);
    Paginate();
    control().CalculatePageCount();
    ASSERT_TRUE(edit->GetNoteInfo(note, noteData, noteItemNo));
  }
  void EditNote(const std::u16string& text) {
    TZentrovaEdit* noteEditor = edit->StartEditNote(noteData, noteItemNo, false);
    ASSERT_NE(noteEditor, nullptr);
    noteEditor->SelectAll();
    noteEditor->InsertText(text);
    ASSERT_TRUE(edit->ReturnToNote());
  }

  zt::TZTFootnoteItemInfo* note = nullptr;
  zt::TCustomZTData* noteData = nullptr;
  Integer noteItemNo = -1;
};

struct NoteChange {
  const char* name;
  std::function<void(NoteRedrawing&)> change;
  const char* shown;  // a word the note shows afterwards
  const char* gone;   // one it no longer shows, or nullptr when its words stay and move
};

const NoteChange kNoteChanges[] = {
    {"EditedInTheNoteEditor", [](NoteRedrawing& t) { t.EditNote(u"edited note\r\nedited words"); }, "edited", "first"},
    {"EditedDrawnAndUndone",
     [](NoteRedrawing& t) {
       t.EditNote(u"edited note\r\nedited words");
       ASSERT_TRUE(Shows(NoteArea(t.control(), 1), "edited"));
       t.main().Undo();
     },
     "first", "edited"},
    {"ReplacedAndLaidOutAgain",
     [](NoteRedrawing& t) {
       zt::TZTNoteData& text = *t.note->Document();
       text.Clear();
       text.AddNL(u"replaced", 0, 0);
       t.control().UpdateNote(t.noteData, t.noteItemNo);
       t.control().CalculatePageCount();
     },
     "replaced", "first"},
    {"ItsStyleSheetChanged",
     [](NoteRedrawing& t) {
       t.style.ParaStyles()->Items(0)->SetLeftIndent(40);
       t.main().Format();
     },
     "first", nullptr},
    {"ThePageNarrower", [](NoteRedrawing& t) { t.control().SetMargin(80, 20, 80, 20); }, "first", nullptr},
};

class NoteRedrawn : public NoteRedrawing, public ::testing::WithParamInterface<NoteChange> {};

void PrintTo(const NoteChange& c, std::ostream* os) { *os << c.name; }

TEST_P(NoteRedrawn, APageDrawsTheNoteAsLaidOutAnewAfterAChange) {
  Build();
  const std::vector<std::string> before = NoteArea(control(), 1);
  ASSERT_TRUE(Shows(before, "first")) << ::testing::PrintToString(before);
  GetParam().change(*this);
  const std::vector<std::string> drawn = NoteArea(control(), 1);
  // Every note laid out again: nothing the painter held is used.
  control().UpdateNotes();
  const std::vector<std::string> anew = NoteArea(control(), 1);
  EXPECT_TRUE(Shows(drawn, GetParam().shown)) << ::testing::PrintToString(drawn);
  if (GetParam().gone)
    EXPECT_FALSE(Shows(drawn, GetParam().gone)) << ::testing::PrintToString(drawn);
  else
    EXPECT_NE(drawn, before);
  EXPECT_EQ(drawn, anew);
}

INSTANTIATE_TEST_SUITE_P(Changes, NoteRedrawn, ::testing::ValuesIn(kNoteChanges),
                         [](const ::testing::TestParamInfo<NoteChange>& info) { return info.param.name; });

}  // namespace
}  // namespace nmb::test
