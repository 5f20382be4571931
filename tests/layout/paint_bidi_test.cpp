// Painting right-to-left and mixed-direction documents laid out in DejaVu Sans (which has
// Hebrew and Arabic): lines of shaped text end where they are measured to end, a paragraph's
// direction does not leak into the next one, and golden images of Hebrew, Arabic, mixed
// paragraphs and a floating picture with text beside and below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "layout/selection.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/layout/formatted_data_test_support.h"
#include "tests/layout/installed_faces.h"
#include "tests/support/golden_image.h"

namespace zt::fmt_test {
namespace {

constexpr platform::TColor kWhite = 0xFFFFFF;

#define SKIP_WITHOUT_DEJAVU() \
  if (!DejaVuInstalled()) GTEST_SKIP() << "DejaVu Sans is not installed"

// Paragraph styles by number.
enum TPara : Integer { kLtr, kRtlRight, kRtlJustify, kPlainJustify };

const std::u16string kHebrew =
    u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD! \u05D6\u05D4\u05D5 \u05DE\u05E9\u05E4\u05D8 "
    u"\u05D1\u05E2\u05D1\u05E8\u05D9\u05EA, \u05E2\u05DD \u05E1\u05D9\u05DE\u05E0\u05D9 \u05E4\u05D9\u05E1\u05D5\u05E7 "
    u"\u05D5\u05DE\u05E1\u05E4\u05E8 2026 \u05D1\u05E1\u05D5\u05E3 \u05D4\u05E9\u05D5\u05E8\u05D4.";
const std::u16string kArabic =
    u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645. \u0647\u0630\u0647 "
    u"\u0641\u0642\u0631\u0629 \u0628\u0627\u0644\u0644\u063A\u0629 \u0627\u0644\u0639\u0631\u0628\u064A\u0629\u060C "
    u"\u062A\u0644\u062A\u0641 \u0639\u0644\u0649 \u0639\u062F\u0629 \u0623\u0633\u0637\u0631 \u0644\u0627\u062E\u062A"
    u"\u0628\u0627\u0631 \u0627\u0644\u0645\u062D\u0627\u0630\u0627\u0629 \u0648\u0627\u0644\u0642\u064A\u0627\u0633.";
const std::u16string kLatinTail = u"Text after the picture.";

// One text style, DejaVu Sans 12, and the paragraph styles of TPara.
struct TBidiSheet {
  TZTStyle sheet;
  TBidiSheet() {
    TFontInfos* fonts = sheet.TextStyles();
    fonts->Clear();
    TFontInfo* f = fonts->Add();
    f->SetFontName("DejaVu Sans");
    f->SetSize(12);
    f->SetUnicode(true);
    TParaInfos* paras = sheet.ParaStyles();
    paras->Clear();
    paras->Add();
    TParaInfo* right = paras->Add();
    right->SetBiDiMode(ztbdRightToLeft);
    right->SetAlignment(ztaRight);
    TParaInfo* justified = paras->Add();
    justified->SetBiDiMode(ztbdRightToLeft);
    justified->SetAlignment(ztaJustify);
    paras->Add()->SetAlignment(ztaJustify);
  }
};

class TBidiDoc : public TBidiSheet, public TFmtData {
 public:
  TBidiDoc() {
    style = &sheet;
    options = ztoFastFormatting;
    flags.Include(ztflTrim);  // as the viewer: spaces at wraps are dropped
  }
  Integer GetWidth() override { return width; }
  Integer GetAreaWidth() override { return width; }

  void Para(std::u16string_view s, Integer paraNo) { AddNL(s, 0, paraNo); }
  // A picture of a plain colour starting a left-to-right paragraph.
  void Picture(Integer w, Integer h, platform::TColor color, TZTVAlign align) {
    auto bmp = std::make_unique<platform::TBitmap>(w, h, platform::pf32bit);
    bmp->Canvas()->Brush().SetColor(color);
    bmp->Canvas()->FillRect(platform::TRect{0, 0, w, h});
    auto item = std::make_unique<TZTGraphicItemInfo>(this, std::move(bmp), align);
    item->ParaNo = kLtr;
    AddItem(u"", std::move(item));
  }

  // A white bitmap of the document's width with everything painted.
  std::unique_ptr<platform::TBitmap> Render() {
    auto bmp = std::make_unique<platform::TBitmap>(width, DocumentHeight, platform::pf32bit);
    bmp->Canvas()->Brush().SetColor(kWhite);
    bmp->Canvas()->FillRect(platform::TRect{0, 0, bmp->Width(), bmp->Height()});
    PaintTo(bmp->Canvas(), {}, false, false, false, false, 0, 0, 0, ItemCount() - 1);
    return bmp;
  }

  // The lines as rectangles (union of their drawing items), top to bottom.
  std::vector<platform::TRect> LineBoxes() const {
    std::vector<platform::TRect> lines;
    for (Integer i = 0; i < DrawItems.Count(); ++i) {
      const TZTDrawLineInfo* d = DrawItems[i];
      const platform::TRect r{d->Left, d->Top, d->Left + d->Width, d->Top + d->Height};
      if (d->FromNewLine || lines.empty()) {
        lines.push_back(r);
        continue;
      }
      platform::TRect& l = lines.back();
      l = platform::TRect{std::min(l.left, r.left), std::min(l.top, r.top), std::max(l.right, r.right),
                          std::max(l.bottom, r.bottom)};
    }
    return lines;
  }
  // The lines of the items first..last.
  std::vector<platform::TRect> LineBoxesOfItems(Integer first, Integer last) const {
    std::vector<platform::TRect> lines;
    for (Integer i = 0; i < DrawItems.Count(); ++i) {
      const TZTDrawLineInfo* d = DrawItems[i];
      if (d->ItemNo < first || d->ItemNo > last) continue;
      const platform::TRect r{d->Left, d->Top, d->Left + d->Width, d->Top + d->Height};
      if (d->FromNewLine || lines.empty()) lines.push_back(r);
      else lines.back().right = std::max(lines.back().right, r.right);
    }
    return lines;
  }

  Integer TextRight() { return GetWidth() - GetRightMargin(); }

  Integer width = 260;
};

// Bounding box of the non-white pixels inside r (left > right when there are none).
platform::TRect Ink(const platform::TBitmap& b, const platform::TRect& r) {
  platform::TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (Integer y = std::max<Integer>(r.top, 0); y < std::min(r.bottom, b.Height()); ++y)
    for (Integer x = std::max<Integer>(r.left, 0); x < std::min(r.right, b.Width()); ++x)
      if (b.GetPixel(x, y) != kWhite) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

// The pixels of the band of rows top..top+height-1, full width.
std::vector<platform::TColor> Band(const platform::TBitmap& b, Integer top, Integer height) {
  std::vector<platform::TColor> pixels;
  for (Integer y = top; y < top + height; ++y)
    for (Integer x = 0; x < b.Width(); ++x) pixels.push_back(y >= 0 && y < b.Height() ? b.GetPixel(x, y) : kWhite);
  return pixels;
}

// ---- Shaped text is laid out as wide as it is drawn

// Right-aligned lines of Arabic end at the right edge of the text area: the ink of every line
// reaches the edge (a glyph's side bearing apart) and no line is left with room for the next
// word's first letters.
TEST(PaintBidi, ArabicLinesEndAtTheRightEdgeAsDrawn) {
  SKIP_WITHOUT_DEJAVU();
  TBidiDoc doc;
  doc.Para(kArabic, kRtlRight);
  doc.Format();
  ASSERT_TRUE(doc.IsFormatted());
  auto bmp = doc.Render();
  const std::vector<platform::TRect> lines = doc.LineBoxes();
  ASSERT_GE(lines.size(), 3u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    EXPECT_EQ(lines[k].right, doc.TextRight());
    const platform::TRect ink = Ink(*bmp, platform::TRect{0, lines[k].top, doc.width, lines[k].bottom});
    ASSERT_LE(ink.left, ink.right);
    EXPECT_GE(ink.right, doc.TextRight() - 2);
    EXPECT_LE(ink.right, doc.TextRight() + 1);
    // The measured line holds what is drawn on it: the ink spans nearly the whole piece.
    EXPECT_GE(ink.right - ink.left, lines[k].right - lines[k].left - 4);
  }
}

// ---- A paragraph's direction does not leak into the next one

struct TLeakCase {
  const char* what;
  std::u16string first, second;
  Integer firstPara, secondPara;
};

// The second paragraph, painted after the first in the same text style, looks exactly as it
// does painted alone, also with some of its characters selected.
TEST(PaintBidi, DirectionDoesNotLeakIntoTheNextParagraph) {
  SKIP_WITHOUT_DEJAVU();
  const TLeakCase cases[] = {
      {"left-to-right after right-to-left", kHebrew, kLatinTail, kRtlRight, kLtr},
      {"right-to-left after left-to-right", u"Plain words first.", u"\u05E9\u05DC\u05D5\u05DD!", kLtr, kRtlRight},
      {"right-to-left after right-to-left", kHebrew, u"(\u05E9\u05DC\u05D5\u05DD).", kRtlRight, kRtlRight},
  };
  for (const TLeakCase& c : cases) {
    SCOPED_TRACE(c.what);
    TBidiDoc both, alone;
    both.Para(c.first, c.firstPara);
    both.Para(c.second, c.secondPara);
    alone.Para(c.second, c.secondPara);
    both.Format();
    alone.Format();
    const std::vector<platform::TRect> inBoth = both.LineBoxesOfItems(1, 1), single = alone.LineBoxes();
    ASSERT_EQ(inBoth.size(), 1u);
    ASSERT_EQ(single.size(), 1u);
    ASSERT_EQ(inBoth[0].Width(), single[0].Width());
    const Integer height = single[0].Height();
    for (bool selected : {false, true}) {
      SCOPED_TRACE(selected ? "selected" : "plain");
      if (selected) {
        SetSelectionBounds(both, 1, 2, 1, 5);  // characters 2 to 4 of the second paragraph
        SetSelectionBounds(alone, 0, 2, 0, 5);
      }
      auto a = both.Render(), b = alone.Render();
      EXPECT_TRUE(Band(*a, inBoth[0].top, height) == Band(*b, single[0].top, height));
    }
  }
}

// ---- Golden images

enum class TBidiDocKind { kHebrewRight, kArabicRight, kArabicJustified, kMixed, kFloat };

void Build(TBidiDoc& doc, TBidiDocKind kind) {
  using enum TBidiDocKind;
  switch (kind) {
    case kHebrewRight:
      doc.Para(kHebrew, kRtlRight);
      break;
    case kArabicRight:
      doc.Para(kArabic, kRtlRight);
      break;
    case kArabicJustified:
      // A right-to-left paragraph is justified as right-aligned (spaces are not stretched).
      doc.Para(kArabic, kRtlJustify);
      break;
    case kMixed:
      doc.Para(kHebrew, kRtlRight);
      doc.Para(kLatinTail, kLtr);
      doc.Para(kArabic, kRtlRight);
      doc.Para(u"Back to left-to-right: (1) and [2].", kLtr);
      break;
    case kFloat:
      doc.Picture(60, 48, 0x00A000, ztvaLeft);  // starts the paragraph
      doc.AddNL(u"Text beside the floating picture wraps to its right side, and once the lines have passed its "
                u"bottom they use the full width of the page again.",
                0, -1);
      break;
  }
}

struct TBidiGoldenCase {
  TBidiDocKind kind;
  const char* name;
};

class PaintBidiGolden : public testing::TestWithParam<TBidiGoldenCase> {};

TEST_P(PaintBidiGolden, MatchesGoldenImage) {
  SKIP_WITHOUT_DEJAVU();
  TBidiDoc doc;
  Build(doc, GetParam().kind);
  doc.Format();
  ASSERT_TRUE(doc.IsFormatted());
  auto bmp = doc.Render();
  zt_test::ExpectMatchesGoldenFile(*bmp, zt_test::GoldenPath("layout", std::string("paint_") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Documents, PaintBidiGolden,
                         testing::Values(TBidiGoldenCase{TBidiDocKind::kHebrewRight, "hebrew_right"},
                                         TBidiGoldenCase{TBidiDocKind::kArabicRight, "arabic_right"},
                                         TBidiGoldenCase{TBidiDocKind::kArabicJustified, "arabic_justified"},
                                         TBidiGoldenCase{TBidiDocKind::kMixed, "mixed_directions"},
                                         TBidiGoldenCase{TBidiDocKind::kFloat, "float_picture"}),
                         [](const testing::TestParamInfo<TBidiGoldenCase>& info) {
                           return std::string(info.param.name);
                         });

// Justifying a right-to-left paragraph lays it out as right-aligned: the same lines at the same
// places.
TEST(PaintBidi, RightToLeftJustifiedIsRightAligned) {
  SKIP_WITHOUT_DEJAVU();
  TBidiDoc right, justified;
  right.Para(kArabic, kRtlRight);
  justified.Para(kArabic, kRtlJustify);
  right.Format();
  justified.Format();
  const auto a = right.LineBoxes(), b = justified.LineBoxes();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    EXPECT_EQ(a[k].left, b[k].left);
    EXPECT_EQ(a[k].right, b[k].right);
  }
}

}  // namespace
}  // namespace zt::fmt_test
