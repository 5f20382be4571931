// Embedded controls on printed pages: the application's OnPrintComponent gives a control's
// printed picture (none: the control prints nothing); without the event the control's own image
// is printed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/items/control_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/std_buttons.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;
using platform::TColor;

class PrintComponentControls : public PrintTestBase<> {
 protected:
  void SetUp() override {
    PrintTestBase::SetUp();
    source->AddNL(u"line", 0, kPlain);
    button = new platform::TButton;
    button->SetBounds(0, 0, 60, 24);
    button->SetCaption(u"OK");
    auto item = std::make_unique<TZTControlItemInfo>(source->ZTData, button, ztvaBaseline);
    item->ParaNo = kPlain;
    source->ZTData->AddItem(u"", std::move(item));
    source->AddNL(u"after", 0, kPlain);
    source->Format();
    ASSERT_EQ(Paginate(), 1);
  }
  // How many pixels of page 1 have the colour.
  Integer CountOnPage(TColor color) {
    platform::TBitmap page;
    page.SetSize(400, 300);
    page.Canvas()->Brush().SetColor(platform::clWhite);
    page.Canvas()->FillRect(platform::TRect{0, 0, 400, 300});
    print->PrintableViewer().DrawPage(1, page.Canvas(), false, false);
    Integer n = 0;
    for (Integer y = 0; y < page.Height(); ++y)
      for (Integer x = 0; x < page.Width(); ++x) n += page.GetPixel(x, y) == color;
    return n;
  }
  platform::TButton* button = nullptr;
};

TEST_F(PrintComponentControls, TheApplicationPicturesTheControl) {
  std::vector<platform::TControl*> asked;
  print->OnPrintComponent = [&](TCustomZTPrint* sender, platform::TControl* control,
                                std::unique_ptr<platform::TBitmap>& image) {
    EXPECT_EQ(sender, print.get());
    asked.push_back(control);
    image = std::make_unique<platform::TBitmap>(60, 24, platform::pf24bit);
    image->Canvas()->Brush().SetColor(platform::clLime);
    image->Canvas()->FillRect(platform::TRect{0, 0, 60, 24});
  };
  EXPECT_EQ(CountOnPage(platform::clLime), 60 * 24);
  EXPECT_EQ(asked, std::vector<platform::TControl*>{button});
}

TEST_F(PrintComponentControls, NoPictureFromTheApplicationPrintsNothing) {
  const Integer withoutEvent = CountOnPage(platform::clWhite);
  print->OnPrintComponent = [](TCustomZTPrint*, platform::TControl*, std::unique_ptr<platform::TBitmap>&) {};
  // The control's own image (a button face) is gone from the page.
  EXPECT_GT(CountOnPage(platform::clWhite), withoutEvent);
}

}  // namespace
}  // namespace zt::test
