// Printing a viewer's document in tests: a source viewer with a fixed-metrics style sheet and a
// print component on the platform printer set to a small page of whole pixels at 96 dots per
// inch (by default 400 x 300 with margins of 20: a text column of 36 characters and 17 lines).
#pragma once

#include <memory>
#include <string>

#include "platform/printing/printer.h"
#include "tests/layout/paging_style_support.h"
#include "tests/platform/ui_test_support.h"
#include "viewer/print_component.h"

namespace zt::test {

// A page of width x height device pixels at dpi dots per inch.
inline void UseTestPrinter(platform::Integer width, platform::Integer height, int dpi, const std::string& file = {}) {
  platform::TPrinterSetup setup;
  setup.PixelsPerInchX = setup.PixelsPerInchY = dpi;
  setup.PaperWidthMM = width * 25.4 / dpi;
  setup.PaperHeightMM = height * 25.4 / dpi;
  platform::Printer().SetSetup(setup);
  platform::Printer().SetOrientation(platform::TPaperOrientation::Portrait);
  platform::Printer().SetInstalled(true);
  platform::Printer().SetFileName(file);
}

// One entry a page of a paginated document: its drawing items and their items, "d0-16 i0-16 | ...".
inline std::string PageDump(TCustomMultiPagePtblZTData& data) {
  std::string out;
  for (platform::Integer p = 1; p <= data.PageCount(); ++p) {
    platform::Integer first = -1, last = -1, part = -1;
    data.GetDrawItemsRange(p, first, last, part);
    if (!out.empty()) out += " | ";
    out += "d" + std::to_string(first) + "-" + std::to_string(last) + " i" +
           std::to_string(data.DrawItems[first]->ItemNo) + "-" + std::to_string(data.DrawItems[last]->ItemNo);
  }
  return out;
}

template <class TStyleSheet = TPagingStyle>
class PrintTestBase : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    UseTestPrinter(400, 300, 96);
    source = std::make_unique<TZentrova>();
    source->SetStyle(&style);
    print = std::make_unique<TZTPrint>();
    SetMarginsPx(20);
  }
  void TearDown() override {
    print.reset();
    source.reset();
    platform::Printer().Abort();
    platform::Printer().SetSetup(platform::TPrinterSetup{});
    UiTest::TearDown();
  }
  // Margins of px device pixels at 96 dots per inch.
  void SetMarginsPx(double px) {
    print->LeftMarginMM = print->RightMarginMM = print->TopMarginMM = print->BottomMarginMM = px * 25.4 / 96;
  }
  // `count` one-line paragraphs of paragraph style paraNo.
  void Lines(platform::Integer count, platform::Integer paraNo = kPlain) {
    for (platform::Integer l = 0; l < count; ++l) source->AddNL(u"line", 0, paraNo);
  }
  platform::Integer Paginate() {
    print->AssignSource(source.get());
    return print->FormatPages();
  }
  TCustomMainPtblZTData& data() { return print->PrintableViewer().MainData(); }

  TStyleSheet style;  // outlives the viewers
  std::unique_ptr<TZentrova> source;
  std::unique_ptr<TZTPrint> print;
};

}  // namespace zt::test
