// How far out negative indents take a line: into the margin as far as the document's edge, never
// beyond it, whatever a damaged or hostile file asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/device_units.h"
#include "foundation/styles/list_styles.h"
#include "layout/min_widths.h"
#include "model/items/list_marker_items.h"
#include "platform/graphics/image_list.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

using Lines = std::vector<std::string>;

constexpr Integer kBillions = -2000000000;

struct TIndentCase {
  const char* what;
  Integer left, right, first;
  TZTAlignment align;
  TZTBiDiMode bidi;
  Lines lines;
  Integer firstLeft, secondLeft;  // where the two lines start
};

// The text is 100 pixels wide between margins of 5 and 6: the document spans 0 to 111. Letters
// are 10 pixels wide.
TEST(IndentBounds, LinesReachNoFurtherThanTheDocumentsEdges) {
  const Lines two{"IndentWide", "text"};
  const TIndentCase cases[] = {
      // Hanging indents into the margin stay where they are.
      {"a hanging indent", -3, 0, 0, ztaLeft, ztbdUnspecified, two, 2, 2},
      {"a hanging first line", 0, 0, -4, ztaLeft, ztbdUnspecified, two, 1, 5},
      {"a hanging first line of a hanging paragraph", -3, 0, -2, ztaLeft, ztbdUnspecified, two, 0, 2},
      {"a negative right indent, right-aligned", 0, -4, 0, ztaRight, ztbdUnspecified, two, 9, 69},
      // Beyond the edge a line starts at the edge.
      {"a left indent past the edge", -50, 0, 0, ztaLeft, ztbdUnspecified, two, 0, 0},
      {"a first line past the edge of a hanging paragraph", -3, 0, -50, ztaLeft, ztbdUnspecified, two, 0, 2},
      {"minus two billion on the left", kBillions, 0, 0, ztaLeft, ztbdUnspecified, two, 0, 0},
      {"minus two billion on the first line", 0, 0, kBillions, ztaLeft, ztbdUnspecified, two, 0, 5},
      {"minus two billion on the left and the first line", kBillions, 0, kBillions, ztaLeft, ztbdUnspecified, two, 0,
       0},
      {"minus two billion on the right", 0, kBillions, 0, ztaLeft, ztbdUnspecified, two, 5, 5},
      {"minus two billion on the right, right-aligned", 0, kBillions, 0, ztaRight, ztbdUnspecified, two, 11, 71},
      {"minus two billion on each side, centred", kBillions, kBillions, 0, ztaCenter, ztbdUnspecified, two, 5, 35},
      {"two billion on the left and minus two billion on the first line", -kBillions, 0, kBillions, ztaLeft,
       ztbdUnspecified, two, 5, 5},
      // A right-to-left paragraph's first-line indent stands on the right.
      {"right to left, minus two billion on the first line", 0, 0, kBillions, ztaRight, ztbdRightToLeft, two, 11, 65},
      {"right to left, a first line without room", 0, 0, -kBillions, ztaRight, ztbdRightToLeft, two, 5, 65},
  };
  for (const TIndentCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLayDoc doc;
    LayOutIndented(doc, c.left, c.right, c.first, c.align, c.bidi);
    EXPECT_EQ(doc.Lines(), c.lines);
    if (doc.DrawItems.Count() == 2) {
      EXPECT_EQ(doc.DrawItems[0]->Left, c.firstLeft);
      EXPECT_EQ(doc.DrawItems[1]->Left, c.secondLeft);
    }
    ExpectPiecesWithin(doc, 0, 111);
  }
}

// A right-to-left paragraph whose first line reaches past the right margin (its first-line
// indent) lays that line out where it would stand without the hidden text it begins with: within
// the edges, its first shown word at the same place.
TEST(IndentBounds, HiddenTextBeforeARightToLeftFirstLineLeavesItWhereItStands) {
  for (const Integer first : {kBillions, -4}) {
    SCOPED_TRACE(first);
    std::vector<Integer> lefts[2];
    for (const bool hidden : {false, true}) {
      TLayDoc doc;
      LayOutIndented(doc, 0, 0, first, ztaRight, ztbdRightToLeft, hidden);
      for (Integer i = 0; i < doc.DrawItems.Count(); ++i)
        if (doc.DrawItems[i]->Width > 0) lefts[hidden].push_back(doc.DrawItems[i]->Left);
      ExpectPiecesWithin(doc, 0, 111);
    }
    EXPECT_EQ(lefts[true], lefts[false]);
  }
}

// The paragraph of a marker and "ab", laid out: the marker, an image of the list 30 pixels wide,
// stands at markerIndent and is followed by a tab, its text at indent; a right-to-left paragraph
// is right-aligned; tabStop > 0 gives the paragraph a tab stop of its own.
void LayOutListParagraph(TLayDoc& doc, platform::TCustomImageList& images, Integer markerIndent, Integer indent,
                         TZTBiDiMode bidi, Integer tabStop = 0) {
  doc.options |= ztoClientTextWidth;
  TZTListLevel* level = doc.sheet.ListStyles()->Add()->Levels().Add();
  level->SetListType(ztlstImageList);
  level->SetImageList(&images);
  level->SetLeftIndent(indent);
  level->SetFirstIndent(0);
  level->SetMarkerIndent(markerIndent);
  level->SetMarkerFollow(ztmfTab);
  TParaInfo* p = doc.sheet.ParaStyles()->Items(0);
  p->SetBiDiMode(bidi);
  if (bidi == ztbdRightToLeft) p->SetAlignment(ztaRight);
  if (tabStop > 0) p->Tabs()->Add()->SetPosition(tabStop);
  doc.AddItem(u"", std::make_unique<TZTMarkerItemInfo>(&doc, 0, 0, 0, false));
  doc.Cont(u"ab");
  doc.Format();
}

// A list paragraph's marker line starts at the level's marker indent and its text at the level's
// indent. A marker indent beyond the edge puts the marker at the edge while its text keeps its
// indent; one within the margin stays where it is. The marker is 30 pixels wide, followed by a
// tab; default tab stops come every 48 pixels from the margin.
TEST(IndentBounds, AListMarkerStopsAtTheEdgeAndItsTextKeepsItsIndent) {
  struct TCase {
    const char* what;
    Integer markerIndent, indent;
    TZTBiDiMode bidi;
    Integer markerStart, textLeft;  // the marker's left end (right to left, its right end)
  };
  const TCase cases[] = {
      {"a marker in the margin", -3, 40, ztbdUnspecified, 2, 45},
      {"a marker past the edge", -50, 40, ztbdUnspecified, 0, 45},
      {"a marker at minus two billion", kBillions, 40, ztbdUnspecified, 0, 45},
      {"a marker at minus two billion beside text in the margin", kBillions, -2, ztbdUnspecified, 0, 5 + 48},
      {"a marker and its text at minus two billion", kBillions, kBillions, ztbdUnspecified, 0, 5 + 48},
      // Right to left, right-aligned, the marker stands on the right, the text's right end at the indent.
      {"right to left, a marker in the margin", -3, 40, ztbdRightToLeft, 111 - 3, 0},
      {"right to left, a marker at minus two billion", kBillions, 40, ztbdRightToLeft, 111, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLayDoc doc;
    platform::TCustomImageList images(30, 10);
    LayOutListParagraph(doc, images, c.markerIndent, c.indent, c.bidi);
    // The marker's room counts in the minimal width as far as the line layout gives it.
    EXPECT_LT(CalculateMinDocWidthPlus(doc, 0, nullptr, nullptr, &doc.measurer), 200);
    EXPECT_EQ(doc.Lines(), (Lines{"#0|ab"}));
    ExpectPiecesWithin(doc, 0, 111);
    const TZTDrawLines& d = doc.DrawItems;
    if (d.Count() != 2) continue;
    if (c.bidi == ztbdRightToLeft) {
      EXPECT_EQ(d[0]->Left + d[0]->Width, c.markerStart);
      EXPECT_EQ(d[1]->Left + d[1]->Width, 5 + 100 - c.indent);
    } else {
      EXPECT_EQ(d[0]->Left, c.markerStart);
      EXPECT_EQ(d[1]->Left, c.textLeft);
    }
  }
}

// A list paragraph whose text indent lies at or past the end of its marker's line (a hanging
// indent wider than the page) leaves the text no room there: the text follows the marker at the
// next tab stop the line holds, as the lines after it drop the indent, instead of going beside the
// page. An indent the line holds keeps the text at it. The marker is 30 pixels wide, from the
// left margin (5); default tab stops come every 48 pixels from the margin.
TEST(IndentBounds, AListsTextIndentPastTheLineFollowsItsMarker) {
  struct TCase {
    const char* what;
    Integer markerIndent, indent, tabStop;  // tabStop: the paragraph's own, 0 for none
    TZTBiDiMode bidi;
    Lines lines;
    Integer textLeft;  // right to left, the text's right end
  };
  const TCase cases[] = {
      {"a text indent the line holds", 0, 80, 0, ztbdUnspecified, {"#0|ab"}, 85},
      {"a text indent at the line's end", 0, 100, 0, ztbdUnspecified, {"#0|ab"}, 53},
      {"a text indent past the line's end", 0, 200, 0, ztbdUnspecified, {"#0|ab"}, 53},
      {"a text indent of two billion", 0, -kBillions, 0, ztbdUnspecified, {"#0|ab"}, 53},
      {"a marker indented in, its text past the line's end", 10, 200, 0, ztbdUnspecified, {"#0|ab"}, 53},
      {"a marker past the edge, its text two billion in", kBillions, -kBillions, 0, ztbdUnspecified, {"#0|ab"}, 53},
      {"a tab stop past the line's end", 0, 0, 500, ztbdUnspecified, {"#0|ab"}, 53},
      {"right to left, a text indent past the line's end", 0, 200, 0, ztbdRightToLeft, {"#0|ab"}, 105 - 48},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TLayDoc doc;
    platform::TCustomImageList images(30, 10);
    LayOutListParagraph(doc, images, c.markerIndent, c.indent, c.bidi, c.tabStop);
    EXPECT_EQ(doc.Lines(), c.lines);
    ExpectPiecesWithin(doc, 0, 111);
    const TZTDrawLines& d = doc.DrawItems;
    if (d.Count() != 2) continue;
    if (c.bidi == ztbdRightToLeft) EXPECT_EQ(d[1]->Left + d[1]->Width, c.textLeft);
    else EXPECT_EQ(d[1]->Left, c.textLeft);
  }
}

// A document laid out for a printer of 300 pixels an inch: indents of minus two billion screen
// pixels pass the 32-bit range in device pixels.
class TPrinterLayDoc : public TLayDoc {
 public:
  void GetScreenAndDevice(platform::TCanvas*, TZTScreenAndDevice& sad) override {
    sad.ppixScreen = sad.ppiyScreen = 96;
    sad.ppixDevice = sad.ppiyDevice = 300;
  }
};

TEST(IndentBounds, PrintedLinesReachNoFurtherThanTheDocumentsEdges) {
  struct TCase {
    const char* what;
    Integer left, right, first;
    TZTAlignment align;
  };
  const TCase cases[] = {
      {"on the left", kBillions, 0, 0, ztaLeft},
      {"on the first line", 0, 0, kBillions, ztaLeft},
      {"on the right, right-aligned", 0, kBillions, 0, ztaRight},
      {"everywhere, centred", kBillions, kBillions, kBillions, ztaCenter},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TPrinterLayDoc doc;
    doc.textWidth = 300;  // device pixels, as the window is measured in print
    LayOutIndented(doc, c.left, c.right, c.first, c.align);
    TZTScreenAndDevice sad;
    doc.GetScreenAndDevice(nullptr, sad);
    EXPECT_GT(doc.DrawItems.Count(), 0);
    // The margins of 5 and 6 screen pixels in device pixels.
    ExpectPiecesWithin(doc, 0, ScreenToDeviceX(5, &sad) + doc.TextWidth + ScreenToDeviceX(6, &sad));
  }
}

}  // namespace
}  // namespace zt::fmt_test
