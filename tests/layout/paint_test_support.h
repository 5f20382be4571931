// A small document with Liberation text styles for painting tests, rendered into white
// 32-bit bitmaps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_borders.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "model/items/list_marker_items.h"
#include "model/items/tab_items.h"
#include "platform/gdi/font_catalog.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {

// Gives painting tests a document to fill and lay out, a renderer for it and pixel probes for the
// result. TPaintSheet builds the styles, which TPaintDoc hands to the formatting data it also
// inherits. A test adds items, calls Format and then Render, whose default height comes from the
// layout. While painting, PaintAfterItems records the range walked, for tests to compare.
inline bool LiberationInstalled() {
  for (const char16_t* family : {u"Liberation Sans", u"Liberation Serif"}) {
    const platform::TFaceMatch m = platform::MatchFontFace(family, 400, false, 1);
    // A match may be a substitute face, so its family name is compared too.
    if (!m.face || m.face->FamilyName() != family) return false;
  }
  return true;
}

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper.
#define SKIP_WITHOUT_LIBERATION() \
  if (!LiberationInstalled()) GTEST_SKIP() << "Liberation fonts are not installed"

inline constexpr platform::TColor kWhite = 0xFFFFFF;
inline constexpr platform::TColor kSelBack = 0xD07000;  // blue
inline constexpr TZTOptions kShowHiddenText = 1u << 7;

// Text styles: 0 Arial 10, 1 Times New Roman 12 bold red, 2 Arial 10 hidden, 3 Arial 10 blue
// underlined link. Paragraph styles: 0 plain, 1 with a left tab stop at 150 with dot leader,
// 2 with a yellow background and a green frame. One decimal list.
struct TPaintSheet {
  TZTStyle sheet;
  TPaintSheet() {
    TFontInfos* fonts = sheet.TextStyles();
    // Emptied first, so that style numbers follow the order of the adds below.
    fonts->Clear();
    auto add = [&](const char* name, Integer size, platform::TFontStyles st, platform::TColor color) {
      TFontInfo* f = fonts->Add();
      f->SetFontName(name);
      f->SetSize(size);
      f->SetStyle(st);
      f->SetColor(color);
      f->SetUnicode(true);
      return f;
    };
    add("Arial", 10, {}, 0);
    add("Times New Roman", 12, {platform::fsBold}, 0x0000C0);
    add("Arial", 10, {}, 0)->SetOptions(TZTTextOptions{ztteoHidden});
    TFontInfo* link = add("Arial", 10, {platform::fsUnderline}, 0xC00000);
    link->SetJump(true);
    // Active and inactive selections share colours, so focus doesn't change the rendered pixels.
    sheet.SetInactiveSelColor(kSelBack);
    sheet.SetSelColor(kSelBack);
    sheet.SetInactiveSelTextColor(kWhite);
    sheet.SetSelTextColor(kWhite);
    TParaInfos* paras = sheet.ParaStyles();
    paras->Clear();
    // Left at its defaults to hold number 0; the tab style becomes 1.
    paras->Add();
    TZTTabInfo* tab = paras->Add()->Tabs()->Add();
    tab->SetPosition(150);
    tab->SetLeader(".");
    TParaInfo* framed = paras->Add();
    framed->Background()->SetColor(0x80FFFF);
    framed->Border()->SetStyle(ztbSingle);
    framed->Border()->SetColor(0x008000);
    framed->Border()->SetWidth(1);
    TZTListLevel* level = sheet.ListStyles()->Add()->Levels().Add();
    level->SetListType(ztlstDecimal);
    level->SetFormatString("%0:s.");
    level->SetLeftIndent(24);
  }
};

// The sheet's base comes first, so the sheet is built before the formatting data that points to it
// and destroyed after it.
class TPaintDoc : public TPaintSheet, public TFmtData {
 public:
  TPaintDoc() {
    style = &sheet;
    options = ztoFastFormatting;
  }
  Integer GetWidth() override { return width; }
  Integer GetAreaWidth() override { return width; }
  void PaintAfterItems(platform::TCanvas*, Integer, Integer, Integer first, Integer last, bool, bool,
                       bool) override {
    // The range is in drawing items, whereas Render's minItem and maxItem count document items.
    ++afterItemsCalls;
    walkedFirst = first;
    walkedLast = last;
  }

  void Para(std::u16string_view s, Integer styleNo = 0, Integer paraNo = 0) { AddNL(s, styleNo, paraNo); }
  // Paragraph number -1 continues the current paragraph instead of starting one.
  void Cont(std::u16string_view s, Integer styleNo = 0) { AddNL(s, styleNo, -1); }
  void Tab() {
    auto tab = std::make_unique<TZTTabItemInfo>(this);
    tab->ParaNo = -1;
    AddItem(u"", std::move(tab));
  }
  void Marker() {
    AddItemR({}, std::make_unique<TZTMarkerItemInfo>(this, 0, 0, 0, false));
    GetItem(ItemCount() - 1)->ParaNo = 0;
    // Needs the marker's final index, so it runs after the item is added.
    AddMarkerInList(ItemCount() - 1);
  }

  // A white bitmap of the document's width with everything painted.
  std::unique_ptr<platform::TBitmap> Render(Integer height = 0, const platform::TRect& clip = {},
                                            bool strictTop = false, bool strictBottom = false, Integer extraY = 0,
                                            Integer minItem = 0, Integer maxItem = -1) {
    auto bmp = std::make_unique<platform::TBitmap>(width, height > 0 ? height : DocumentHeight, platform::pf32bit);
    // The probes take any other colour for ink, so the bitmap must start white.
    bmp->Canvas()->Brush().SetColor(kWhite);
    bmp->Canvas()->FillRect(platform::TRect{0, 0, bmp->Width(), bmp->Height()});
    // The clip's top lands on row 0, less extraY: with a clip from 40 and extraY -40, document row
    // 50 is painted at 50 - 40 + 40 = 50, its own place.
    PaintTo(bmp->Canvas(), clip, strictTop, strictBottom, false, false, 0, extraY, minItem,
            maxItem < 0 ? ItemCount() - 1 : maxItem);
    return bmp;
  }

  Integer width = 260;
  int afterItemsCalls = 0;
  // No item has index -2, so it shows that the hook has not run.
  Integer walkedFirst = -2, walkedLast = -2;
};

inline bool IsWhite(const platform::TBitmap& b, Integer x, Integer y) { return b.GetPixel(x, y) == kWhite; }

// Counts exact matches only, so blended glyph edges are missed; right and bottom are exclusive.
inline Integer CountColor(const platform::TBitmap& b, const platform::TRect& r, platform::TColor c) {
  Integer n = 0;
  for (Integer y = std::max<Integer>(r.top, 0); y < std::min(r.bottom, b.Height()); ++y)
    for (Integer x = std::max<Integer>(r.left, 0); x < std::min(r.right, b.Width()); ++x)
      if (b.GetPixel(x, y) == c) ++n;
  return n;
}

}  // namespace zt::fmt_test
