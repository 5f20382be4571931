// Layout through the document's own formatting pass with the installed Liberation faces: the
// same document lays out identically every time, and the result is a sound layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "layout/font_info_cache.h"
#include "model/items/list_marker_items.h"
#include "model/items/tab_items.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/graphics/canvas.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {
namespace {

bool LiberationFamiliesInstalled() {
  for (const char16_t* family : {u"Liberation Sans", u"Liberation Serif", u"Liberation Mono"}) {
    const platform::TFaceMatch m = platform::MatchFontFace(family, 400, false, 1);
    if (!m.face || m.face->FamilyName() != family) return false;
  }
  return true;
}

#define SKIP_WITHOUT_LIBERATION_FAMILIES() \
  if (!LiberationFamiliesInstalled()) GTEST_SKIP() << "Liberation fonts are not installed"

struct TRealSheet {
  TZTStyle sheet;
  TRealSheet() {
    TFontInfos* fonts = sheet.TextStyles();
    fonts->Clear();
    struct {
      const char* name;
      Integer size;
      platform::TFontStyles style;
    } forms[] = {{"Arial", 10, {}},
                 {"Times New Roman", 12, {platform::fsBold}},
                 {"Courier New", 9, {}},
                 {"Arial", 18, {platform::fsItalic}},
                 {"Liberation Serif", 7, {}}};
    for (const auto& s : forms) {
      TFontInfo* f = fonts->Add();
      f->SetFontName(s.name);
      f->SetSize(s.size);
      f->SetStyle(s.style);
      f->SetUnicode(true);
    }
    fonts->Items(4)->SetSubSuperScriptType(ztsssSuperScript);
    TParaInfos* paras = sheet.ParaStyles();
    paras->Clear();
    paras->Add();
    TParaInfo* indented = paras->Add();
    indented->SetLeftIndent(24);
    indented->SetFirstIndent(-12);
    indented->SetSpaceBefore(6);
    TZTListLevel* level = sheet.ListStyles()->Add()->Levels().Add();
    level->SetListType(ztlstDecimal);
    level->SetFormatString("%0:s.");
    level->SetLeftIndent(24);
  }
};

// A document without a canvas, laid out by the base pass.
class TRealDoc : public TRealSheet, public TFmtData {
 public:
  explicit TRealDoc(bool fast = true) {
    style = &sheet;
    options = fast ? ztoFastFormatting : 0;
  }
  Integer GetWidth() override { return textWidth + 11; }
  void Para(std::u16string_view s, Integer styleNo = 0, Integer paraNo = 0) { AddNL(s, styleNo, paraNo); }
  void Cont(std::u16string_view s, Integer styleNo = 0) { AddNL(s, styleNo, -1); }
  void Tab() {
    auto tab = std::make_unique<TZTTabItemInfo>(this);
    tab->ParaNo = -1;
    AddItem(u"", std::move(tab));
  }
  void Marker(Integer paraNo) {
    AddItemR({}, std::make_unique<TZTMarkerItemInfo>(this, 0, 0, 0, false));
    GetItem(ItemCount() - 1)->ParaNo = paraNo;
    AddMarkerInList(ItemCount() - 1);
  }

  Integer textWidth = 300;
};

// Words of varied length from a fixed sequence.
std::u16string Words(int count, unsigned seed) {
  static const char16_t* words[] = {u"a",        u"layout",     u"of",    u"the",           u"quick",
                                    u"brown",    u"foxes",      u"jumps", u"WWWWWWWWWWWWW", u"iiii",
                                    u"formatting", u"characters", u"in",    u"lines",         u"x"};
  std::u16string s;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    if (i) s += u' ';
    s += words[(seed >> 16) % 15];
  }
  return s;
}

enum class TRealDocKind { kPlain, kMixed, kList, kTabs, kLongWord };

void Build(TRealDoc& doc, TRealDocKind kind) {
  using enum TRealDocKind;
  switch (kind) {
    case kPlain:
      for (int p = 0; p < 6; ++p) doc.Para(Words(10 + 17 * p, p));
      break;
    case kMixed:
      for (int p = 0; p < 5; ++p) {
        doc.Para(Words(7, p), p % 4);
        doc.Cont(Words(9, p + 10), (p + 1) % 4);
        doc.Cont(u"x", 4);  // superscript
        doc.Cont(Words(12, p + 20), (p + 3) % 4);
      }
      break;
    case kList:
      for (int p = 0; p < 8; ++p) {
        doc.Marker(1);
        doc.Cont(Words(6 + 9 * (p % 3), p), p < 4 ? 1 : p % 2);  // the marker's font between
      }
      doc.Para(Words(20, 99));
      break;
    case kTabs:
      for (int p = 0; p < 6; ++p) {
        doc.Para(Words(2, p));
        doc.Tab();
        doc.Cont(Words(3, p + 7), 2);
        doc.Tab();
        doc.Cont(Words(1 + 5 * p, p + 9), p % 2);
      }
      doc.Para(Words(3, 1), 1);  // the tab's font between runs of one style
      doc.Tab();
      doc.Cont(Words(9, 2), 1);
      break;
    case kLongWord:
      doc.Para(u"short " + std::u16string(150, u'm') + u" tail " + Words(20, 3));
      doc.Para(std::u16string(80, u'W'), 3);
      break;
  }
}

using TSnapshot = std::vector<std::tuple<Integer, Integer, Integer, Integer, Integer, Integer, Integer, bool, bool>>;

TSnapshot RealDocSnapshot(TRealDoc& doc) {
  TSnapshot s;
  for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
    const TZTDrawLineInfo* d = doc.DrawItems[i];
    s.emplace_back(d->Left, d->Top, d->Width, d->Height, d->ItemNo, d->Offs, d->Length, bool(d->FromNewLine),
                   bool(d->FromNewPara));
  }
  s.emplace_back(doc.DocumentHeight, doc.DocumentWidth, doc.TextWidth, 0, 0, 0, 0, false, false);
  return s;
}

const TRealDocKind kKinds[] = {TRealDocKind::kPlain, TRealDocKind::kMixed, TRealDocKind::kList, TRealDocKind::kTabs,
                               TRealDocKind::kLongWord};

TEST(LayoutRealFonts, SameLayoutEveryTime) {
  SKIP_WITHOUT_LIBERATION_FAMILIES();
  for (TRealDocKind kind : kKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TRealDoc doc;
    Build(doc, kind);
    doc.Format();
    ASSERT_TRUE(doc.IsFormatted());
    const TSnapshot first = RealDocSnapshot(doc);
    ASSERT_GT(first.size(), 1u);
    doc.Format();
    EXPECT_EQ(RealDocSnapshot(doc), first) << "second pass";
    TRealDoc fresh;
    Build(fresh, kind);
    fresh.Format();
    EXPECT_EQ(RealDocSnapshot(fresh), first) << "fresh document";
    // Re-applying styles on one canvas (items drawing their own fonts in between) measures alike.
    TRealDoc lowResource(false);
    Build(lowResource, kind);
    lowResource.Format();
    EXPECT_EQ(RealDocSnapshot(lowResource), first) << "low-resource cache";
  }
}

// Lines inside the text width, one under the other, pieces left to right; every character of
// a text item in exactly one piece, except a space dropped where a line wraps.
TEST(LayoutRealFonts, SoundLayout) {
  SKIP_WITHOUT_LIBERATION_FAMILIES();
  for (Integer width : {120, 300, 611}) {
    for (TRealDocKind kind : kKinds) {
      SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(kind) << " width " << width);
      TRealDoc doc;
      doc.textWidth = width;
      doc.options |= ztoClientTextWidth;  // long words are cut to the width
      Build(doc, kind);
      doc.Format();
      const TZTDrawLines& d = doc.DrawItems;
      ASSERT_GT(d.Count(), 0);
      ASSERT_TRUE(d[0]->FromNewLine);
      // Lines: [top, bottom) of their pieces; each below the one before.
      std::vector<std::pair<Integer, Integer>> lines;
      Integer right = 0;
      for (Integer i = 0; i < d.Count(); ++i) {
        const TZTDrawLineInfo* p = d[i];
        if (p->FromNewLine) {
          lines.emplace_back(p->Top, p->Top + p->Height);
          right = 5;
        }
        lines.back().first = std::min(lines.back().first, p->Top);
        lines.back().second = std::max(lines.back().second, p->Top + p->Height);
        EXPECT_GE(p->Left, right) << "piece " << i;
        EXPECT_LE(p->Left + p->Width, 5 + doc.TextWidth) << "piece " << i;
        EXPECT_GT(p->Height, 0) << "piece " << i;
        right = p->Left + p->Width;
      }
      for (std::size_t l = 1; l < lines.size(); ++l)
        EXPECT_GE(lines[l].first, lines[l - 1].second) << "line " << l << " overlaps the one above";
      EXPECT_EQ(doc.DocumentHeight, lines.back().second + 8);
      // Coverage of text items.
      for (Integer item = 0; item < doc.ItemCount(); ++item) {
        const Integer first = doc.FindDrawItemByItem(item);
        ASSERT_GE(first, 0) << "item " << item;
        if (doc.GetItemStyle(item) < 0) continue;
        const std::u16string text = doc.GetItemTextW(item);
        Integer next = 1;
        for (Integer k = first; k < d.Count() && d[k]->ItemNo == item; ++k) {
          if (d[k]->Offs == next + 1 && d[k]->FromNewLine && text[next - 1] == u' ') ++next;  // dropped at a wrap
          EXPECT_EQ(d[k]->Offs, next) << "item " << item << " piece " << k;
          next = d[k]->Offs + d[k]->Length;
        }
        Integer lastPiece = first;
        while (lastPiece + 1 < d.Count() && d[lastPiece + 1]->ItemNo == item) ++lastPiece;
        const bool wrapsAfter = lastPiece + 1 < d.Count() && d[lastPiece + 1]->FromNewLine;
        if (next == static_cast<Integer>(text.size()) && text.back() == u' ' && wrapsAfter) ++next;
        EXPECT_EQ(next, static_cast<Integer>(text.size()) + 1) << "item " << item;
      }
      if (width == 120) {
        EXPECT_GT(lines.size(), 10u);
      }
    }
  }
}

// Extent and metrics of text in 10-point Arial on the screen context.
struct TScreenMeasure {
  platform::TSize size{};
  platform::TEXTMETRICW tm{};
};
TScreenMeasure MeasureOnScreen(const std::u16string& text) {
  TScreenMeasure m;
  platform::HDC dc = platform::GetDC(0);
  platform::LOGFONTW lf{};
  lf.lfHeight = -13;  // 10 points at 96 pixels an inch
  std::u16string(u"Arial").copy(lf.lfFaceName, 5);
  platform::HFONT font = platform::CreateFontIndirectW(lf);
  platform::HGDIOBJ old = platform::SelectObject(dc, font);
  platform::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &m.size);
  platform::GetTextMetricsW(dc, &m.tm);
  platform::SelectObject(dc, old);
  platform::DeleteObject(font);
  platform::ReleaseDC(0, dc);
  return m;
}

// Without a canvas the document measures on the screen: 96 pixels an inch, the fonts as the
// device layer realises them there; zero-width characters take no room.
// A character that the text's font lacks is measured in a fallback face (U+1D49C: DejaVu Math TeX
// Gyre, whose ascent is far taller), but its line keeps the height and baseline of the text's
// own font: the lines stand as far apart as lines without it, and the character takes room.
TEST(LayoutRealFonts, ACharacterInAFallbackFaceKeepsItsLinesHeight) {
  SKIP_WITHOUT_LIBERATION_FAMILIES();
  TRealDoc doc;
  doc.Para(u"Clef here");
  doc.Para(u"Clef \U0001D49C here");
  doc.Para(u"Clef here");
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 3);
  const TZTDrawLineInfo& plain = *doc.DrawItems[0];
  const TZTDrawLineInfo& fallback = *doc.DrawItems[1];
  const TZTDrawLineInfo& next = *doc.DrawItems[2];
  EXPECT_EQ(fallback.Height, plain.Height);
  EXPECT_EQ(fallback.Top - plain.Top, plain.Height);
  EXPECT_EQ(next.Top - fallback.Top, plain.Height);
  EXPECT_GT(fallback.Width, plain.Width);
}

TEST(LayoutRealFonts, HeadlessMeasuresOnTheScreen) {
  SKIP_WITHOUT_LIBERATION_FAMILIES();
  TRealDoc doc;
  doc.textWidth = 1000;
  doc.Para(u"Formatting with Liberation Sans");
  doc.Para(u"Zero\u200Bwidth\u2060joins");
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 2);
  const TScreenMeasure plain = MeasureOnScreen(u"Formatting with Liberation Sans");
  const TZTDrawLineInfo* p = doc.DrawItems[0];
  EXPECT_EQ(p->Width, plain.size.cx);
  EXPECT_EQ(p->Height, plain.tm.tmAscent + plain.tm.tmDescent);
  EXPECT_EQ(p->Left, 5);
  EXPECT_EQ(p->Top, 7);
  EXPECT_EQ(doc.DrawItems[1]->Width, MeasureOnScreen(u"Zerowidthjoins").size.cx);
  EXPECT_EQ(doc.DrawItems[1]->Length, 16);
  EXPECT_EQ(doc.DocumentHeight, 7 + 2 * p->Height + 8);
}

// A separate format canvas measures with the fonts enlarged; the layout is divided back to the
// drawing scale, vertical metrics included.
TEST(LayoutRealFonts, EnlargedFormatCanvasIsDividedBack) {
  SKIP_WITHOUT_LIBERATION_FAMILIES();
  struct TFormatCanvasDoc : TRealDoc {
    platform::TCanvas format;
    TFormatCanvasDoc() { format.SetHandle(platform::GetDC(0)); }
    ~TFormatCanvasDoc() override {
      platform::HDC dc = format.Handle();
      format.SetHandle(nullptr);
      platform::ReleaseDC(0, dc);
    }
    platform::TCanvas* GetFormatCanvasEx(platform::TCanvas*) override { return &format; }
  };
  for (TRealDocKind kind : {TRealDocKind::kPlain, TRealDocKind::kMixed}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TRealDoc plain;
    TFormatCanvasDoc scaled;
    Build(plain, kind);
    Build(scaled, kind);
    plain.Format();
    scaled.Format();
    ASSERT_GT(scaled.DrawItems.Count(), 0);
    Integer plainText = 0, scaledText = 0;
    for (TRealDoc* doc : {static_cast<TRealDoc*>(&plain), static_cast<TRealDoc*>(&scaled)}) {
      Integer& sum = doc == &plain ? plainText : scaledText;
      for (Integer i = 0; i < doc->DrawItems.Count(); ++i) sum += doc->DrawItems[i]->Width;
    }
    // Unhinted advances differ a little from the screen's; the scale must not.
    EXPECT_NEAR(scaledText, plainText, plainText / 20);
    EXPECT_NEAR(scaled.DocumentHeight, plain.DocumentHeight, plain.DocumentHeight / 10);
    for (Integer i = 0; i < scaled.DrawItems.Count(); ++i) EXPECT_LE(scaled.DrawItems[i]->Height, 40);
  }
}

// A sub-document formatted while its root's pass runs measures with the root's cache and
// leaves it alive, with the rotation the root set.
TEST(LayoutRealFonts, SubDocumentSharesItsRootsCache) {
  SKIP_WITHOUT_LIBERATION_FAMILIES();
  struct TCountingCache : TZTFontInfoCacheFast {
    using TZTFontInfoCacheFast::TZTFontInfoCacheFast;
    TZTFontInfoCacheItem* Items(Integer styleNo) override {
      ++calls;
      rotationSeen = Rotation;
      return TZTFontInfoCacheFast::Items(styleNo);
    }
    int calls = 0;
    TZTDocRotation rotationSeen = ztrot180;
  };
  struct TCacheRoot : TRealDoc {
    TCountingCache* own = nullptr;
    ~TCacheRoot() override { delete own; }
    void CreateFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas) override {
      delete own;
      own = new TCountingCache(static_cast<TCustomZTFormattedData*>(this), &sheet, formatCanvas, canvas, false);
    }
    TZTFontInfoCache* GetFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                       TCustomZTFormattedData* data) override {
      return own ? own : TRealDoc::GetFontInfoCache(canvas, formatCanvas, data);
    }
    void DestroyFontInfoCache(TZTFontInfoCache*& cache) override {
      if (cache == static_cast<TZTFontInfoCache*>(own)) own = nullptr;
      TRealDoc::DestroyFontInfoCache(cache);
    }
  } root;
  struct TSub : TRealDoc {
    TCustomZTData* rootData = nullptr;
    TCustomZTData* GetRootData() override { return rootData; }
  } sub;
  sub.rootData = &root;
  sub.style = &root.sheet;
  TRealDoc alone;
  Build(sub, TRealDocKind::kMixed);
  Build(alone, TRealDocKind::kMixed);
  alone.Format();

  platform::TCanvas* screen = root.sheet.GraphicInterface()->CreateScreenCanvas();
  root.CreateFontInfoCache(screen, screen);  // the root's pass is running
  TCountingCache* counting = root.own;
  TZTFontInfoCache* cache = counting;
  cache->Rotation = ztrot90;
  sub.Format();
  ASSERT_EQ(root.own, cache);
  EXPECT_GT(counting->calls, 0);
  EXPECT_EQ(counting->rotationSeen, ztrotNone);  // the sub-document's own rotation
  EXPECT_EQ(cache->Rotation, ztrot90);
  EXPECT_EQ(RealDocSnapshot(sub), RealDocSnapshot(alone));
  root.DestroyFontInfoCache(cache);
  EXPECT_EQ(cache, nullptr);
  EXPECT_EQ(root.own, nullptr);
  root.sheet.GraphicInterface()->DestroyScreenCanvas(screen);
}

}  // namespace
}  // namespace zt::fmt_test
