// Footnotes and endnotes of a printed document with fixed text metrics (15-pixel lines, a page
// of 260 content pixels, a 10-pixel note separator): the room footnotes take from their page, a
// reference that moves to the next page with its footnote, footnotes leaving a page with their
// line, the footnotes' places and numbers on the page, and the endnote pages.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/items/label_items.h"
#include "model/items/note_items.h"
#include "platform/rtl/streams.h"
#include "tests/support/utf8.h"
#include "tests/viewer/print_support.h"
#include "tests/viewer/viewer_test_support.h"
#include "viewer/note_printing.h"
#include "tests/support/source_paths.h"

namespace zt::test {
namespace {

using platform::Integer;

class PrintNotes : public PrintTestBase<> {
 public:
  // `count` one-line paragraphs.
  void Lines(Integer count, Integer paraNo = kPlain) {
    for (Integer l = 0; l < count; ++l) source->AddNL(u"line", 0, paraNo);
  }
  // `lines` full lines of 36 characters; a new paragraph of paraNo, or (-1) going on with the
  // last one.
  void Text(Integer lines, Integer paraNo) {
    std::u16string text;
    for (Integer l = 0; l < lines; ++l) text += std::u16string(35, u'x') + u' ';
    text.pop_back();
    source->AddNL(text, 0, paraNo);
  }
  template <class TNote>
  TNote* Note(Integer lines, const std::u16string& text = u"note") {
    auto note = TNote::CreateEx(source->ZTData, 0, 0, false);
    note->ParaNo = -1;
    TNote* raw = note.get();
    for (Integer l = 0; l < lines; ++l) raw->Document()->AddNL(text, 0, 0);
    source->ZTData->AddItem(u"", std::move(note));
    return raw;
  }
  // A footnote at the end of the last paragraph whose text has `lines` lines.
  TZTFootnoteItemInfo* Footnote(Integer lines) { return Note<TZTFootnoteItemInfo>(lines); }
  TZTEndnoteItemInfo* Endnote(Integer lines, const std::u16string& text = u"note") {
    return Note<TZTEndnoteItemInfo>(lines, text);
  }
  // An endnote of `before` lines "e" with a footnote of `footnoteLines` lines "f" at the end of
  // the last of them, then `after` lines "e".
  TZTFootnoteItemInfo* EndnoteWithFootnote(Integer before, Integer footnoteLines, Integer after) {
    TZTNoteData& text = *Endnote(before, u"e")->Document();
    auto footnote = TZTFootnoteItemInfo::CreateEx(&text, 0, 0, false);
    footnote->ParaNo = -1;
    TZTFootnoteItemInfo* raw = footnote.get();
    for (Integer l = 0; l < footnoteLines; ++l) raw->Document()->AddNL(u"f", 0, 0);
    text.AddItem(u"", std::move(footnote));
    for (Integer l = 0; l < after; ++l) text.AddNL(u"e", 0, 0);
    return raw;
  }
  Integer Format() {
    source->Format();
    return Paginate();
  }

  // One entry a page: its drawing items, their items and the numbers of its footnotes,
  // "d0-13 i0-13 f1 2 | ...".
  std::string Dump() {
    std::string out;
    for (Integer p = 1; p <= data().PageCount(); ++p) {
      Integer first = -1, last = -1, part = -1;
      data().GetDrawItemsRange(p, first, last, part);
      if (!out.empty()) out += " | ";
      out += "d" + std::to_string(first) + "-" + std::to_string(last) + " i" +
             std::to_string(data().DrawItems[first]->ItemNo) + "-" + std::to_string(data().DrawItems[last]->ItemNo);
      const TZTFootnoteRefList& notes = data().Pages().Items(p - 1).FootnoteZTDataList;
      for (Integer k = 0; k < notes.Count(); ++k) out += (k ? " " : " f") + std::to_string(notes[k]->Footnote->Counter);
    }
    return out;
  }
};

struct TNotesCase {
  const char* name;
  std::function<void(PrintNotes&)> build;
  const char* pages;
};

class PrintNotesCases : public PrintNotes, public ::testing::WithParamInterface<TNotesCase> {};

TEST_P(PrintNotesCases, FootnotesTakeTheirRoomOnThePageOfTheirReference) {
  GetParam().build(*this);
  Format();
  EXPECT_EQ(Dump(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintNotesCases,
    ::testing::Values(
        // A footnote of 3 lines takes 10 + 45 pixels: 13 lines of 15 are left (the footnote is
        // drawing item 5, at the end of line 5).
        TNotesCase{"FootnoteTakesItsRoom",
                   [](PrintNotes& t) {
                     t.Lines(5);
                     t.Footnote(3);
                     t.Lines(20);
                   },
                   "d0-13 i0-13 f1 | d14-25 i14-25"},
        // Two footnotes share one separator: 260 - 10 - 15 - 30 leaves 13 lines.
        TNotesCase{"TwoFootnotesOneSeparator",
                   [](PrintNotes& t) {
                     t.Lines(1);
                     t.Footnote(1);
                     t.Lines(1);
                     t.Footnote(2);
                     t.Lines(20);
                   },
                   "d0-14 i0-14 f1 2 | d15-23 i15-23"},
        // Line 16 fits the page (bottom 240) but not above its 3-line footnote (205): the line
        // goes to the next page with its footnote.
        TNotesCase{"ReferenceNearTheBottomMovesWithItsFootnote",
                   [](PrintNotes& t) {
                     t.Lines(16);
                     t.Footnote(3);
                     t.Lines(3);
                   },
                   "d0-14 i0-14 | d15-19 i15-19 f1"},
        // The footnote on the second line of a paragraph kept together is counted, then the
        // paragraph moves to the next page and takes it along.
        TNotesCase{"FootnoteLeavesWithItsLine",
                   [](PrintNotes& t) {
                     t.Lines(10);
                     t.Text(2, kTogether);
                     t.Footnote(1);
                     t.Text(6, -1);
                   },
                   "d0-9 i0-9 | d10-18 i10-12 f1"},
        // A footnote longer than the page stays with its line (the page keeps one line).
        TNotesCase{"FootnoteLongerThanAPage",
                   [](PrintNotes& t) {
                     t.Lines(1);
                     t.Footnote(20);
                     t.Lines(2);
                   },
                   "d0-1 i0-1 f1 | d2-3 i2-3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintNotes, PlacesTheFootnotesAtThePageBottomNumberedOnTheirPage) {
  style.SetFootnotePageReset(true);
  Lines(1);
  TZTFootnoteItemInfo* a = Footnote(1);
  Lines(1);
  TZTFootnoteItemInfo* b = Footnote(2);
  Lines(20);
  TZTFootnoteItemInfo* c = Footnote(1);
  ASSERT_EQ(Format(), 2);
  TCustomPrintableZT& viewer = print->PrintableViewer();
  TZTFootnotePtblZTData* da = viewer.GetFootnoteZTData(a);
  TZTFootnotePtblZTData* db = viewer.GetFootnoteZTData(b);
  TZTFootnotePtblZTData* dc = viewer.GetFootnoteZTData(c);
  ASSERT_TRUE(da && db && dc);
  // Bottom of the text area at 300 - 20; the last footnote lowest; the text area's left edge.
  EXPECT_EQ(db->Top, 250);
  EXPECT_EQ(da->Top, 235);
  EXPECT_EQ(dc->Top, 265);
  EXPECT_EQ(da->Left, 20);
  EXPECT_EQ(da->Width, 360);
  EXPECT_EQ(da->IndexOnPage, 1);
  EXPECT_EQ(db->IndexOnPage, 2);
  EXPECT_EQ(dc->IndexOnPage, 1);
  // The third footnote of the document is the first of page 2, and prints so.
  EXPECT_EQ(c->Counter, 3);
  EXPECT_EQ(dc->GetNoteText(), u"1");
  EXPECT_EQ(c->GetTextForPrinting(&data(), data().DrawItems[dc->FootnoteDItemNo]), u"1");
  EXPECT_EQ(b->GetTextForPrinting(&data(), data().DrawItems[db->FootnoteDItemNo]), u"2");
  EXPECT_EQ(dc->FootnoteItemZTData, &data());
  EXPECT_EQ(data().DrawItems[dc->FootnoteDItemNo]->ItemNo, source->ItemCount() - 1);

  // Numbered through the document, the footnotes print their own numbers.
  style.SetFootnotePageReset(false);
  ASSERT_EQ(Format(), 2);
  dc = print->PrintableViewer().GetFootnoteZTData(c);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dc->GetNoteText(), u"3");
}

TEST_F(PrintNotes, LooksFootnoteDocumentsUpAndKeepsPageListsInOrder) {
  Lines(1);
  TZTFootnoteItemInfo* a = Footnote(1);
  TZTFootnoteItemInfo* b = Footnote(1);
  ASSERT_EQ(Format(), 1);
  TCustomPrintableZT& viewer = print->PrintableViewer();
  TZTFootnotePtblZTData* da = viewer.GetFootnoteZTData(a);
  TZTFootnotePtblZTData* db = viewer.GetFootnoteZTData(b);
  ASSERT_TRUE(da && db);
  EXPECT_EQ(viewer.GetFootnoteZTData(nullptr), nullptr);
  TZTFootnoteRefList list;
  list.Add(db);
  list.Add(da);
  list.Sort();
  EXPECT_EQ(list[0], da);
  EXPECT_EQ(list.GetFootnoteIndex(b), 1);
  list.DeleteByFootnote(a);
  list.DeleteByFootnote(a);  // absent: nothing
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetFootnoteIndex(a), -1);
  print->Clear();
  EXPECT_EQ(print->PrintableViewer().Footnotes(), nullptr);
}

struct TEndnoteCase {
  const char* name;
  std::function<void(PrintNotes&)> build;
  Integer mainPages, pages;
};

class PrintEndnoteCases : public PrintNotes, public ::testing::WithParamInterface<TEndnoteCase> {};

TEST_P(PrintEndnoteCases, EndnotePagesFollowTheMainDocument) {
  GetParam().build(*this);
  EXPECT_EQ(Format(), GetParam().pages);
  EXPECT_EQ(data().PageCount(), GetParam().mainPages);
  EXPECT_EQ(print->PagesCount(), GetParam().pages);
  EXPECT_EQ(print->LastPageNo(), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintEndnoteCases,
    ::testing::Values(
        // 75 + 10 + 30: on the last page.
        TEndnoteCase{"BelowTheText",
                     [](PrintNotes& t) {
                       t.Lines(5);
                       t.Endnote(2);
                     },
                     1, 1},
        // 225 + 10 + 75 does not fit: a page of its own.
        TEndnoteCase{"OnAPageOfItsOwn",
                     [](PrintNotes& t) {
                       t.Lines(15);
                       t.Endnote(5);
                     },
                     1, 2},
        // 40 lines below a separator: 16 lines a page, three pages.
        TEndnoteCase{"OverSeveralPages",
                     [](PrintNotes& t) {
                       t.Lines(20);
                       t.Endnote(40);
                     },
                     2, 5},
        // The second note follows the long one on its last page.
        TEndnoteCase{"FollowingNotesShareThePage",
                     [](PrintNotes& t) {
                       t.Lines(15);
                       t.Endnote(20);
                       t.Endnote(2);
                     },
                     1, 3},
        TEndnoteCase{"NoEndnotes", [](PrintNotes& t) { t.Lines(20); }, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Printed page `page` (from it on with `from`) saved in the native format and loaded into a new
// viewer: its items' texts, " "-separated; "refused" when it cannot be saved.
std::string SavedPageText(TZTPrint& print, TZTStyle& style, Integer page, bool from) {
  platform::TMemoryStream stream;
  if (!(from ? print.SaveFromPageAsZTF(stream, page) : print.SavePageAsZTF(stream, page))) return "refused";
  TZentrova loaded;
  loaded.SetStyle(&style);
  stream.SetPosition(0);
  if (!loaded.LoadZTFFromStream(stream)) return "unreadable";
  std::string out;
  for (Integer i = 0; i < loaded.ItemCount(); ++i) {
    TCustomZTItemInfo* item = loaded.ZTData->GetItem(i);
    const auto* label = dynamic_cast<const TZTLabelItemInfo*>(item);
    out += (i ? " " : "") + zt_test::Utf8(label ? label->Text() : loaded.GetItemTextW(i));
  }
  return out;
}

struct TEndnoteSaveCase {
  const char* name;
  std::function<void(PrintNotes&)> build;
  Integer page;
  bool from;
  const char* text;
};

class PrintEndnoteSaveCases : public PrintNotes, public ::testing::WithParamInterface<TEndnoteSaveCase> {};

// A page after the main document's last one holds endnote text only: saved, it gives back that
// text as it is printed there, the pieces of a note cut over pages included.
TEST_P(PrintEndnoteSaveCases, AnEndnotePageSavesTheTextPrintedOnIt) {
  GetParam().build(*this);
  Format();
  EXPECT_EQ(SavedPageText(*print, style, GetParam().page, GetParam().from), GetParam().text);
  EXPECT_FALSE(data().State.Contains(ztstSavingPage));
}

// A page of text, then a page of one short endnote.
void PageThenShortEndnotePage(PrintNotes& t) {
  t.Lines(15);
  t.Endnote(3, u"e");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintEndnoteSaveCases,
    ::testing::Values(
        TEndnoteSaveCase{"OnAPageOfItsOwn", PageThenShortEndnotePage, 2, false, "e e e"},
        // 40 lines, 16 a page: pages 3 to 5 hold 16, 16 and 8 of them.
        TEndnoteSaveCase{"TheLastPieceOfALongNote",
                         [](PrintNotes& t) {
                           t.Lines(20);
                           t.Endnote(40, u"e");
                         },
                         5, false, "e e e e e e e e"},
        TEndnoteSaveCase{"FromAPageOn",
                         [](PrintNotes& t) {
                           t.Lines(20);
                           t.Endnote(20, u"e");
                         },
                         4, true, "e e e e"},
        // The rest of the long note, then the short one that follows it on the page.
        TEndnoteSaveCase{"FollowingNotesShareThePage",
                         [](PrintNotes& t) {
                           t.Lines(15);
                           t.Endnote(20, u"a");
                           t.Endnote(2, u"b");
                         },
                         3, false, "a a a a b b"},
        // The main pages save as before; pages there are not are refused.
        TEndnoteSaveCase{"AMainPage", PageThenShortEndnotePage, 1, false,
                         "line line line line line line line line line line line line line line line i"},
        TEndnoteSaveCase{"PastTheLastPage", PageThenShortEndnotePage, 3, false, "refused"},
        TEndnoteSaveCase{"FromPastTheLastPage", PageThenShortEndnotePage, 3, true, "refused"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sample document printed on A4 with margins of 20 mm at the sides and 27.5 mm above and
// below, which leave its last main page too full for its one endnote: the note goes to a page
// after the main pages, where it prints its number and its text.
class PrintSampleNotes : public PrintTestBase<TZTStyle> {};

TEST_F(PrintSampleNotes, TheEndnotePageSavesTheNoteAsPrinted) {
  platform::Printer().SetSetup(platform::TPrinterSetup{});
  print->LeftMarginMM = print->RightMarginMM = 20;
  print->TopMarginMM = print->BottomMarginMM = 27.5;
  ASSERT_TRUE(source->LoadZTF(viewer_test::SamplePath()));
  source->Format();
  const Integer pages = Paginate();
  ASSERT_EQ(pages, data().PageCount() + 1);
  EXPECT_EQ(SavedPageText(*print, style, pages, false),
            "i  Endnotes have their own numbering, in Roman numerals by default.");
  EXPECT_EQ(SavedPageText(*print, style, pages, true),
            "i  Endnotes have their own numbering, in Roman numerals by default.");
}

TEST_F(PrintNotes, EndnotesBeginBelowTheLastLineAndAbovetheFootnotes) {
  Lines(5);
  Footnote(2);
  Endnote(1);
  Endnote(1);
  ASSERT_EQ(Format(), 1);
  TZTEndnoteList* endnotes = print->PrintableViewer().Endnotes();
  ASSERT_NE(endnotes, nullptr);
  ASSERT_EQ(endnotes->Count(), 2);
  // 5 lines, then the separator.
  EXPECT_EQ((*endnotes)[0]->FirstPageTop, 85);
  EXPECT_EQ((*endnotes)[1]->FirstPageTop, 100);
  EXPECT_FALSE((*endnotes)[1]->StartsNewPage);
  ASSERT_EQ(endnotes->Pages.size(), 1u);
  EXPECT_EQ(endnotes->Pages[0].FirstDoc, 0);
}

// One entry an endnote page: the note and its page that open it ("-" for none), the drawing
// items of that note page, and the tops of the footnotes printed at the page's bottom, "n1.2
// d14-20 f250 | ...".
std::string EndnotePagesDump(TCustomPrintableZT& viewer) {
  std::string out;
  TZTEndnoteList* endnotes = viewer.Endnotes();
  if (!endnotes) return "none";
  for (const TZTEndnotePage& page : endnotes->Pages) {
    if (!out.empty()) out += " | ";
    if (page.FirstDoc < 0) {
      out += "-";
    } else {
      out += "n" + std::to_string(page.FirstDoc) + "." + std::to_string(page.PageNo);
      TZTEndnotePtblZTData& doc = *(*endnotes)[page.FirstDoc];
      if (doc.PageCount() > 1) {
        Integer first = -1, last = -1, part = -1;
        doc.GetDrawItemsRange(page.PageNo, first, last, part);
        out += " d" + std::to_string(first) + "-" + std::to_string(last);
      }
    }
    for (Integer k = 0; k < page.Footnotes.Count(); ++k) out += " f" + std::to_string(page.Footnotes[k]->Top);
  }
  return out;
}

class PrintEndnoteFootnoteCases : public PrintNotes, public ::testing::WithParamInterface<TNotesCase> {};

// A footnote referenced in an endnote prints at the bottom of the endnote page that shows its
// reference (300 - 20 less its height), taking its room there as in the body.
TEST_P(PrintEndnoteFootnoteCases, FootnotesOfEndnotesPrintAtTheBottomOfTheirEndnotePage) {
  GetParam().build(*this);
  Format();
  EXPECT_EQ(EndnotePagesDump(print->PrintableViewer()), GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintEndnoteFootnoteCases,
    ::testing::Values(
        // 75 + 10 + 15, the footnote's 30 and its separator below: on the last main page.
        TNotesCase{"OnTheLastMainPage",
                   [](PrintNotes& t) {
                     t.Lines(5);
                     t.EndnoteWithFootnote(1, 2, 0);
                   },
                   "n0.1 f250"},
        // 225 + 10 + 45 does not fit: the note and its footnote on a page of their own.
        TNotesCase{"OnAPageOfItsOwn",
                   [](PrintNotes& t) {
                     t.Lines(15);
                     t.EndnoteWithFootnote(3, 2, 0);
                   },
                   "- | n0.1 f250"},
        // 16 lines fit below the separator, 13 above a footnote of 3 lines: line 15, holding
        // the reference, goes to the next page with its footnote.
        TNotesCase{"ALineGoesToTheNextPageWithItsFootnote",
                   [](PrintNotes& t) {
                     t.Lines(15);
                     t.EndnoteWithFootnote(15, 3, 5);
                   },
                   "- | n0.1 d0-13 | n0.2 d14-20 f235"},
        // The second note would fit below the first (235 + 15), but not with its footnote.
        TNotesCase{"ANoteDoesNotShareAPageWithoutRoomForItsFootnote",
                   [](PrintNotes& t) {
                     t.Lines(5);
                     t.Endnote(10);
                     t.EndnoteWithFootnote(1, 3, 0);
                   },
                   "n0.1 | n1.1 f235"},
        // Notes sharing a page put their footnotes together at its bottom, in their order.
        TNotesCase{"NotesSharingAPage",
                   [](PrintNotes& t) {
                     t.Lines(5);
                     t.EndnoteWithFootnote(1, 1, 0);
                     t.EndnoteWithFootnote(1, 2, 0);
                   },
                   "n0.1 f235 f250"}),
    [](const auto& info) { return std::string(info.param.name); });

// On the last main page the body's footnotes come first, the endnotes' below them, one
// separator above all, numbered on the page in that order.
TEST_F(PrintNotes, EndnoteFootnotesFollowTheBodysFootnotesOnTheLastMainPage) {
  style.SetFootnotePageReset(true);
  Lines(5);
  TZTFootnoteItemInfo* body = Footnote(1);
  TZTFootnoteItemInfo* inEndnote = EndnoteWithFootnote(1, 2, 0);
  ASSERT_EQ(Format(), 1);
  TCustomPrintableZT& viewer = print->PrintableViewer();
  TZTFootnotePtblZTData* b = viewer.GetFootnoteZTData(body);
  TZTFootnotePtblZTData* e = viewer.GetFootnoteZTData(inEndnote);
  ASSERT_TRUE(b && e);
  EXPECT_EQ(b->Top, 235);
  EXPECT_EQ(e->Top, 250);
  EXPECT_EQ(e->Left, 20);
  EXPECT_EQ(b->IndexOnPage, 1);
  EXPECT_EQ(e->IndexOnPage, 2);
  EXPECT_EQ(e->GetNoteText(), u"2");
  // The reference in the endnote's text prints the same number.
  TZTEndnotePtblZTData& endnote = *(*viewer.Endnotes())[0];
  ASSERT_EQ(e->FootnoteItemZTData, &endnote);
  EXPECT_EQ(inEndnote->GetTextForPrinting(&endnote, endnote.DrawItems[e->FootnoteDItemNo]), u"2");
  EXPECT_EQ(EndnotePagesDump(viewer), "n0.1 f250");
}

}  // namespace
}  // namespace zt::test
