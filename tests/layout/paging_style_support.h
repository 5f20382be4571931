// A style sheet whose text has fixed metrics, for exact pagination numbers: every character
// advances 10 pixels and every line is 15 pixels high; paragraph styles with the keep rules.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/graphics/canvas.h"

namespace zt::test {

// Every character advances 10 pixels and every line is 15 pixels high (ascent 12, descent 3).
// The editors measure text on a canvas whose fonts are CanvasScaleFactor times larger; on it
// this face is as much larger.
class TPagingGI : public zt::TZTWinGraphicInterface {
 public:
  static platform::Integer Scale(platform::TCanvas* canvas) {
    return canvas && std::abs(canvas->Font().Height()) > 200 ? zt::CanvasScaleFactor : 1;
  }
  void Extent(platform::TCanvas* canvas, platform::Integer length, platform::Integer* pdx, platform::TSize& size) {
    const platform::Integer unit = 10 * Scale(canvas);
    for (platform::Integer i = 0; pdx && i < length; ++i) pdx[i] = (i + 1) * unit;
    size = platform::TSize{length * unit, 15 * Scale(canvas)};
  }
  bool GetTextMetrics(platform::TCanvas* canvas, platform::TEXTMETRICW& tm) override {
    tm = platform::TEXTMETRICW{};
    tm.tmAscent = 12 * Scale(canvas);
    tm.tmDescent = 3 * Scale(canvas);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmAveCharWidth = tm.tmMaxCharWidth = 10 * Scale(canvas);
    return true;
  }
  void GetTextExtentPoint32_W(platform::TCanvas* c, const char16_t*, platform::Integer n, platform::TSize& s) override {
    Extent(c, n, nullptr, s);
  }
  void GetTextExtentPoint32_(platform::TCanvas* c, const char16_t*, platform::Integer n, platform::TSize& s) override {
    Extent(c, n, nullptr, s);
  }
  void GetTextExtentPoint32_A(platform::TCanvas* c, const char*, platform::Integer n, platform::TSize& s) override {
    Extent(c, n, nullptr, s);
  }
  void GetTextExtentExPoint_W(platform::TCanvas* c, const char16_t*, platform::Integer n, platform::Integer maxExtent,
                              platform::Integer* fit, platform::Integer* pdx, platform::TSize& s) override {
    std::vector<platform::Integer> dx(static_cast<std::size_t>(n) + 1);
    Extent(c, n, dx.data(), s);
    platform::Integer k = 0;
    while (k < n && dx[static_cast<std::size_t>(k)] <= maxExtent) ++k;
    if (fit) *fit = k;
    if (pdx) std::copy(dx.begin(), dx.begin() + n, pdx);
  }
  void GetTextExtentExPoint_A(platform::TCanvas* c, const char* str, platform::Integer n, platform::Integer maxExtent,
                              platform::Integer* fit, platform::Integer* pdx, platform::TSize& s) override {
    GetTextExtentExPoint_W(c, nullptr, n, maxExtent, fit, pdx, s);
  }
};

// Text styles 0 and 1; paragraph styles: 0 plain, 1 keep lines together, 2 widow/orphan
// control, 3 keep with next, 4 keep with next and keep lines together.
class TPagingStyle : public zt::TZTStyle {
 public:
  TPagingStyle() : TZTStyle(nullptr, Classes()) {
    using zt::TZTParaOptions;
    TextStyles()->Clear();
    for (int i = 0; i < 2; ++i) {
      zt::TFontInfo* font = TextStyles()->Add();
      font->SetUnicode(true);
      font->SetSize(10);
    }
    ParaStyles()->Clear();
    ParaStyles()->Add();
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoKeepLinesTogether});
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoWidowOrphanControl});
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoKeepWithNext});
    ParaStyles()->Add()->SetOptions(TZTParaOptions{zt::ztpaoKeepWithNext, zt::ztpaoKeepLinesTogether});
  }

 private:
  static zt::TZTStyleClasses Classes() {
    zt::TZTStyleClasses classes;
    classes.graphicInterface = std::make_unique<TPagingGI>();
    return classes;
  }
};

inline constexpr platform::Integer kPlain = 0, kTogether = 1, kWidowOrphan = 2, kKeepNext = 3, kKeepNextTogether = 4;

}  // namespace zt::test
