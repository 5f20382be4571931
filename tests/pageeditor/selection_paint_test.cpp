// The selection as the screen shows it: a justified paragraph, selected whole and composed into
// the back buffer at several zooms, is one unbroken band on every line.
#include <gtest/gtest.h>

#include <string>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "tests/pageeditor/nimbara_fixture.h"

namespace nmb::test {
namespace {

using namespace platform;

constexpr TColor kSel = 0xD07000;

// Pixels in the rows of the back buffer that hold the selection colour, between the first and
// the last such pixel of the row, that are of another colour; "" when none. The selected text
// has the selection colour too, so that only what the selection fill misses shows.
std::string Slits(const TBitmap& b) {
  std::string out;
  for (Integer y = 0; y < b.Height(); ++y) {
    Integer first = -1, last = -1;
    for (Integer x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) == kSel) {
        if (first < 0) first = x;
        last = x;
      }
    for (Integer x = first; first >= 0 && x <= last; ++x)
      if (b.GetPixel(x, y) != kSel && out.size() < 200) out += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  }
  return out;
}

// Rows of the back buffer that hold the selection colour.
Integer SelectedRows(const TBitmap& b) {
  Integer rows = 0;
  for (Integer y = 0; y < b.Height(); ++y)
    for (Integer x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) == kSel) {
        ++rows;
        break;
      }
  return rows;
}

TEST_F(NimbaraTest, ASelectedJustifiedParagraphIsOneBandOnEveryLineAtEveryZoom) {
  zt::TZTStyle& style = edit->MainStyle();
  style.ParaStyles()->Items(0)->SetAlignment(zt::ztaJustify);
  style.SetSelColor(kSel);
  style.SetInactiveSelColor(kSel);
  style.SetSelTextColor(kSel);
  style.SetInactiveSelTextColor(kSel);
  static const char16_t* const words[] = {u"quick", u"brown", u"foxes", u"jump", u"over", u"lazy",
                                          u"dogs",  u"while", u"the",   u"cat",  u"naps"};
  std::u16string text;
  for (int i = 0; i < 120; ++i) text += (i ? u" " : u"") + std::u16string(words[i % 11]);
  zt::TZentrovaEdit& main = *edit->ZentrovaEdit();
  main.Clear();
  main.AddNL(text, 0, 0);
  edit->Format();
  H().Pump();
  edit->SelectAll();
  for (float zoom : {100.f, 125.f, 150.f}) {
    SCOPED_TRACE(zoom);
    edit->ViewProperty().SetZoomPercent(zoom);
    H().Pump();
    while (edit->ScrollHintTicks() > 0) edit->ScrollHintTick();
    edit->UpdateRect(edit->GetClientRect());
    const TBitmap& shot = *edit->BackBuffer();
    // Eleven lines or so, each some fifteen rows high at 100%.
    ASSERT_GT(SelectedRows(shot), 100 * zoom / 100);
    EXPECT_EQ(Slits(shot), "");
  }
}

}  // namespace
}  // namespace nmb::test
