// What a print component hears while pages are drawn: every printed drawing item of a hyperlink
// with its rectangle on the page, the first printed drawing item of an item with a checkpoint
// with its place (against the source document, only for printed items), and the hooks before
// and after a page's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;

// Logs what the page drawing reports: "link i16 (20,260)-(370,275)", "cp i16 (20,260)".
class RecordingPrint : public TZTPrint {
 public:
  void HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) override {
    sources.push_back(SourceData);
    log.push_back("link i" + std::to_string(ItemNo) + " (" + std::to_string(Rect.left) + "," +
                  std::to_string(Rect.top) + ")-(" + std::to_string(Rect.right) + "," + std::to_string(Rect.bottom) +
                  ")");
  }
  void CheckpointPrinted(TCustomZTData* SourceData, Integer ItemNo, Integer Y, Integer X) override {
    sources.push_back(SourceData);
    log.push_back("cp i" + std::to_string(ItemNo) + " (" + std::to_string(X) + "," + std::to_string(Y) + ")");
  }
  void BeforeDrawPage(platform::TCanvas*, Integer PageNo, bool FirstItemPrinted, bool, bool) override {
    if (hooks) log.push_back("before p" + std::to_string(PageNo) + (FirstItemPrinted ? " first" : ""));
  }
  void DrawPageNotes(platform::TCanvas*, Integer PageNo, bool LastItemPrinted, bool) override {
    if (hooks) log.push_back("notes p" + std::to_string(PageNo) + (LastItemPrinted ? " last" : ""));
  }
  bool hooks = false;  // log the page hooks too
  std::vector<std::string> log;
  std::vector<TCustomZTData*> sources;
};

class PrintLinks : public PrintTestBase<> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    auto recording = std::make_unique<RecordingPrint>();
    rec = recording.get();
    print = std::move(recording);
    SetMarginsPx(20);
    style.TextStyles()->Items(1)->SetJump(true);
  }
  // Page p drawn onto a page-sized bitmap; what it reported.
  std::vector<std::string> Draw(Integer p) {
    rec->log.clear();
    platform::TBitmap bmp;
    bmp.SetSize(400, 300);
    print->PrintableViewer().DrawPage(p, bmp.Canvas(), false, false);
    return rec->log;
  }
  // 16 plain lines (items 0-15), then a checkpointed two-line hyperlink (item 16) whose second
  // line opens page 2, then a checkpointed plain line (item 17) and a plain one (item 18).
  void Build() {
    for (int l = 0; l < 16; ++l) source->AddNL(u"line", 0, kPlain);
    source->ZTData->AddNamedCheckpointExTag(u"link", false, {});
    source->AddNL(std::u16string(35, u'x') + u" " + std::u16string(20, u'y'), 1, kPlain);
    source->ZTData->AddNamedCheckpointExTag(u"after", false, {});
    source->AddNL(u"after", 0, kPlain);
    source->AddNL(u"last", 0, kPlain);
    ASSERT_EQ(Paginate(), 2);
  }
  RecordingPrint* rec = nullptr;
};

TEST_F(PrintLinks, ReportsPrintedLinksAndCheckpointsPerPage) {
  Build();
  Integer first = -1, last = -1, part = -1;
  data().GetDrawItemsRange(2, first, last, part);
  ASSERT_EQ(data().DrawItems[first]->ItemNo, 16) << "the link's second line opens page 2";
  const Integer h = data().DrawItems[1]->Top - data().DrawItems[0]->Top;
  ASSERT_GT(h, 0);
  const Integer w1 = data().DrawItems[first - 1]->Width, w2 = data().DrawItems[first]->Width;
  auto at = [](Integer x, Integer y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
  const Integer y1 = 20 + 16 * h;  // the link's first line: the 17th line of page 1

  struct Case {
    const char* what;
    Integer minItem, maxItem, page;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"page 1: the link's first line and its checkpoint", 0, -1, 1,
       {"cp i16 " + at(20, y1), "link i16 " + at(20, y1) + "-" + at(20 + w1, y1 + h)}},
      {"page 2: the link's second line only; the next checkpoint below it", 0, -1, 2,
       {"link i16 " + at(20, 20) + "-" + at(20 + w2, 20 + h), "cp i17 " + at(20, 20 + h)}},
      {"items before the printed range report nothing", 17, -1, 2, {"cp i17 " + at(20, 20 + h)}},
      {"items after the printed range report nothing", 0, 15, 1, {}},
      {"a page outside the document reports nothing", 0, -1, 3, {}},
  };
  for (const Case& c : cases) {
    print->MinPrintedItemNo = c.minItem;
    print->MaxPrintedItemNo = c.maxItem;
    EXPECT_EQ(Draw(c.page), c.expected) << c.what;
  }
  // Reported against the viewer whose document is printed.
  ASSERT_FALSE(rec->sources.empty());
  for (TCustomZTData* s : rec->sources) EXPECT_EQ(s, source->ZTData);
}

TEST_F(PrintLinks, PageHooksSurroundTheItemsAndTellWhetherTheEndsArePrinted) {
  Build();
  rec->hooks = true;
  struct Case {
    const char* what;
    Integer minItem, maxItem, page;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"page 2, all printed", 0, -1, 2, {"before p2 first", "link i16", "cp i17", "notes p2 last"}},
      {"page 2 opens with an item before the printed range", 17, -1, 2, {"before p2", "cp i17", "notes p2 last"}},
      {"page 1 ends with an item after the printed range", 0, 15, 1, {"before p1 first", "notes p1"}},
  };
  for (const Case& c : cases) {
    print->MinPrintedItemNo = c.minItem;
    print->MaxPrintedItemNo = c.maxItem;
    std::vector<std::string> got = Draw(c.page);
    for (std::string& g : got) g = g.substr(0, g.find(" ("));  // places are checked above
    EXPECT_EQ(got, c.expected) << c.what;
  }
  // Without a page to draw both hooks still come, with nothing printed between them.
  print->MinPrintedItemNo = 0;
  print->MaxPrintedItemNo = -1;
  rec->log.clear();
  platform::TBitmap bmp;
  bmp.SetSize(400, 300);
  data().DrawPage(3, bmp.Canvas(), false, false);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"before p3 first", "notes p3 last"}));
}

}  // namespace
}  // namespace zt::test
