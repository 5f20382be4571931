// A fixed-advance fake font and a formatted document laid out with it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "layout/format_pass.h"
#include "tests/layout/formatted_data_test_support.h"

namespace zt::fmt_test {

// Style s advances (s + 1) * unit pixels a character (U+200B, U+2060: none); ascent 8, descent 2.
class TFakeMeasurer : public TZTLineMeasurer {
 public:
  TZTStyleMetrics SelectStyle(Integer styleNo) override {
    advance_ = (styleNo + 1) * unit;
    ++selects;
    return TZTStyleMetrics{8, 2, 0, 10, 5};
  }
  void Advances(const char16_t* text, Integer count, std::int64_t* pdx) override {
    ++advanceCalls;
    std::int64_t x = 0;
    for (Integer i = 0; i < count; ++i) {
      if (text[i] != 0x200B && text[i] != 0x2060) x += advance_;
      pdx[i] = x;
    }
  }
  Integer selects = 0, advanceCalls = 0;
  Integer unit = 10;

 private:
  Integer advance_ = 10;
};

// A rectangular item of a fixed size; may throw while being sized.
class TBoxStub : public TZTRectItemInfo {
 public:
  TBoxStub(platform::TPersistent* d, Integer w, Integer h) : TZTRectItemInfo(d), w_(w), h_(h) {
    StyleNo = ztsnPicture;
    ParaNo = -1;
  }
  Integer GetWidth(TZTStyle*) const override { return w_; }
  Integer GetHeight(TZTStyle*) const override { return h_; }
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas* canvas,
                      platform::TPersistent* data) const override {
    return minIsWidth ? w_ : TZTRectItemInfo::GetMinWidth(sad, canvas, data);
  }
  void OnDocWidthChange(Integer, TZTDrawLineInfo*, bool, platform::TCanvas*, platform::TPersistent*,
                        const TZTScreenAndDevice*, Integer& HShift, Integer& Desc, bool, bool, bool) override {
    if (gi && canvas) advancedSeen = gi->IsAdvancedGraphicsMode(canvas);
    if (throws) throw std::runtime_error("item failed");
    HShift = 0;
    Desc = 0;
  }
  bool throws = false;
  bool minIsWidth = false;  // set: no line narrower than the box holds it, as for a picture
  TZTGraphicInterface* gi = nullptr;  // set: notes whether the canvas was transformed
  TCanvas* canvas = nullptr;
  bool advancedSeen = false;

 private:
  Integer w_, h_;
};

// A full-line item (a rule) of a fixed height.
class TRuleStub : public TZTFullLineItemInfo {
 public:
  explicit TRuleStub(platform::TPersistent* d) : TZTFullLineItemInfo(d) {
    StyleNo = ztsnBreak;
    ParaNo = -1;
  }
  Integer GetHeight(TZTStyle*) const override { return 3; }
  Integer GetWidth(TZTStyle*) const override { return 40; }
  void OnDocWidthChange(Integer, TZTDrawLineInfo*, bool, platform::TCanvas*, platform::TPersistent*,
                        const TZTScreenAndDevice*, Integer& HShift, Integer& Desc, bool, bool, bool) override {
    HShift = Desc = 0;
  }
};

struct TLaySheet {
  TZTStyle sheet;  // outlives the document
};

// Margins 5 / 6 / 7 / 8; the text width is `textWidth`.
class TLayDoc : public TLaySheet, public TFmtData {
 public:
  TLayDoc() {
    sheet.TextStyles()->Clear();
    for (int i = 0; i < 2; ++i) sheet.TextStyles()->Add()->SetUnicode(true);
    sheet.ParaStyles()->Clear();
    sheet.ParaStyles()->Add();
    style = &sheet;
  }
  Integer GetWidth() override { return textWidth + 11; }
  Integer GetMaxLength() override { return maxLength; }
  void Format_(bool onlyResized, bool forceFormat, bool noScroll, Integer depth, platform::TCanvas* canvas,
               bool onlyTail, bool noCaching, bool reformatting, bool, bool absRotation) override {
    TZTFormatArgs a{onlyResized, forceFormat, noScroll, depth, canvas, onlyTail, noCaching, reformatting, absRotation};
    FormatDocument(*this, a, TZTFormatServices{&measurer, nullptr});
  }
  void Format(bool onlyTail = false) { Format_(false, true, false, 0, nullptr, onlyTail, false, false, false, false); }
  void Text(std::u16string_view s, Integer styleNo = 0, Integer paraNo = 0) { AddNL(s, styleNo, paraNo); }
  void Cont(std::u16string_view s, Integer styleNo = 0) { AddNL(s, styleNo, -1); }

  // Lines of pieces: text pieces as their text, non-text items as "#itemNo"; pieces joined by '|'.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (Integer i = 0; i < DrawItems.Count(); ++i) {
      TZTDrawLineInfo* d = DrawItems[i];
      if (d->FromNewLine || lines.empty()) lines.emplace_back();
      else lines.back() += '|';
      if (GetItemStyle(d->ItemNo) < 0) {
        lines.back() += "#" + std::to_string(d->ItemNo);
      } else {
        const std::u16string t = GetItemTextW(d->ItemNo).substr(d->Offs - 1, d->Length);
        lines.back() += std::string(t.begin(), t.end());
      }
    }
    return lines;
  }

  TFakeMeasurer measurer;
  Integer textWidth = 100;
  Integer maxLength = 0;
};

// "IndentWide text" in a paragraph with these indents (pixels), laid out with spaces trimmed at
// wraps in a text width that stays put; with hiddenStart after hidden text that begins the
// paragraph.
inline void LayOutIndented(TLayDoc& doc, Integer left, Integer right, Integer first, TZTAlignment align = ztaLeft,
                           TZTBiDiMode bidi = ztbdUnspecified, bool hiddenStart = false) {
  doc.flags.Include(ztflTrim);
  doc.options |= ztoClientTextWidth;
  TParaInfo* p = doc.sheet.ParaStyles()->Items(0);
  p->SetLeftIndent(left);
  p->SetRightIndent(right);
  p->SetFirstIndent(first);
  p->SetAlignment(align);
  p->SetBiDiMode(bidi);
  if (hiddenStart) {
    TFontInfo* hidden = doc.sheet.TextStyles()->Add();
    TZTTextOptions options = hidden->Options();
    options.Include(ztteoHidden);
    hidden->SetOptions(options);
    doc.Text(u"gone", doc.sheet.TextStyles()->Count() - 1);
    doc.Cont(u"IndentWide text");
  } else {
    doc.Text(u"IndentWide text");
  }
  doc.Format();
}

// Every drawing item of the document lies between from and to.
inline void ExpectPiecesWithin(TLayDoc& doc, Integer from, Integer to) {
  for (Integer i = 0; i < doc.DrawItems.Count(); ++i) {
    EXPECT_GE(doc.DrawItems[i]->Left, from) << i;
    EXPECT_LE(doc.DrawItems[i]->Left + doc.DrawItems[i]->Width, to) << i;
  }
}

}  // namespace zt::fmt_test
