// Device-layer objects on several threads: handles made on one thread serve every other (also
// after their thread has ended), and each thread realises the fonts it uses itself.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/pen_brush.h"
#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

using font_test::MakeLogFont;

// Measures with the font selected into a screen DC of the calling thread. The previous object goes
// back before the DC is released, so the font is no longer in use there and the caller may delete
// it.
int WidthWith(HFONT font, const std::u16string& text) {
  HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, font);
  TSize size{};
  GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  return size.cx;
}

TEST(GdiThreads, HandlesOfAnEndedThreadServeOtherThreads) {
  // Counts are compared with this starting value, not with zero, since other objects may already
  // exist in the process.
  const std::size_t before = GdiObjectCount();
  const LOGFONTW lf = MakeLogFont(u"Arial", -40);
  HFONT font = 0;
  HPEN pen = 0;
  int widthThere = 0;
  // Joining in the same statement ends the thread before its results are read, so the plain
  // captured variables need no lock and the handles really have outlived their maker.
  std::thread([&] {
    font = CreateFontIndirectW(lf);
    pen = CreatePen(PS_DASH, 3, 0x123456);
    widthThere = WidthWith(font, u"Handles");
  }).join();
  ASSERT_NE(font, 0u);
  ASSERT_NE(pen, 0u);
  EXPECT_EQ(GdiObjectCount(), before + 2);
  EXPECT_EQ(GetObjectType(font), OBJ_FONT);
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  LOGFONTW back;
  ASSERT_EQ(GetFontObjectW(font, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, -40);
  EXPECT_GT(widthThere, 0);
  EXPECT_EQ(WidthWith(font, u"Handles"), widthThere);
  // A handle made here is found on a thread that starts later, which deletes both.
  HFONT here = CreateFontIndirectW(MakeLogFont(u"Times New Roman", -20));
  std::thread([&] {
    EXPECT_EQ(GetObjectType(here), OBJ_FONT);
    EXPECT_TRUE(DeleteObject(here));
    EXPECT_TRUE(DeleteObject(font));
  }).join();
  EXPECT_TRUE(DeleteObject(pen));
  // The other thread has already deleted the font, so a second delete must fail without lowering
  // the count again.
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_EQ(GetObjectType(font), 0);
  EXPECT_EQ(GdiObjectCount(), before);
}

TEST(GdiThreads, ThreadsMakeAndDeleteHandlesSideBySide) {
  const std::size_t before = GdiObjectCount();
  constexpr int kThreads = 4, kHandles = 500;
  std::vector<std::vector<HGDIOBJ>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&made, t] {
      // The outer vector gets its full size before the threads start and is not resized, so each
      // thread can fill its own inner vector without a lock.
      std::vector<HGDIOBJ>& mine = made[static_cast<std::size_t>(t)];
      for (int i = 0; i < kHandles; ++i) {
        mine.push_back(CreateSolidBrush(static_cast<COLORREF>(i)));
        mine.push_back(CreateFontIndirectW(MakeLogFont(u"Arial", -10 - i % 7)));
        // Every third round deletes the brush, which is second from the end because the font was
        // pushed after it. For i = 0, 3, ... 498 that is 167 deletions, so each thread keeps 1000
        // - 167 = 833 handles, and 3332 remain in all.
        if (i % 3 == 0) {
          EXPECT_TRUE(DeleteObject(mine[mine.size() - 2]));
          mine.erase(mine.end() - 2);
        }
      }
    });
  for (std::thread& thread : threads) thread.join();
  // The set merges equal handles, so it would be smaller than the summed sizes if two threads had
  // been given the same one.
  std::set<HGDIOBJ> all;
  for (const std::vector<HGDIOBJ>& mine : made) all.insert(mine.begin(), mine.end());
  std::size_t count = 0;
  for (const std::vector<HGDIOBJ>& mine : made) count += mine.size();
  EXPECT_EQ(all.size(), count);  // no handle given twice
  EXPECT_EQ(GdiObjectCount(), before + count);
  for (HGDIOBJ handle : all) EXPECT_TRUE(DeleteObject(handle));
  EXPECT_EQ(GdiObjectCount(), before);
}

TEST(GdiThreads, EachThreadRealisesItsOwnFontsAlike) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Serif", -333);
  std::u16string text;
  // Every fifth code unit from 0x20 up to 0x2000 gives 1632 characters, so the widths compared
  // below cover far more than Latin letters.
  for (char32_t c = 0x20; c < 0x2000; c += 5) text += static_cast<char16_t>(c);
  // The objects outlive their threads, so that the two realisations are alive together.
  struct TSeen {
    std::unique_ptr<TFontObject> a, b;
    const TFontInstance* first = nullptr;
    const TFontInstance* second = nullptr;
    TEXTMETRICW metrics{};
    int width = 0;
  };
  TSeen seen[2];
  std::vector<std::thread> threads;
  // Here s is a reference to an element of seen, so the capture reaches that element. Each thread
  // writes only its own, and the results are read after the joins.
  for (TSeen& s : seen)
    threads.emplace_back([&] {
      s.a = std::make_unique<TFontObject>(lf);
      s.b = std::make_unique<TFontObject>(lf);
      s.first = s.a->Instance();
      s.second = s.b->Instance();
      s.metrics = s.a->TextMetrics();
      s.width = s.first->MeasureText(text.data(), static_cast<int>(text.size()), 0, 0, nullptr, nullptr);
    });
  for (std::thread& thread : threads) thread.join();
  // One realisation per thread, shared by that thread's objects; the two threads' agree.
  EXPECT_EQ(seen[0].first, seen[0].second);
  EXPECT_EQ(seen[1].first, seen[1].second);
  EXPECT_NE(seen[0].first, seen[1].first);
  EXPECT_EQ(seen[0].width, seen[1].width);
  EXPECT_EQ(seen[0].metrics.tmHeight, seen[1].metrics.tmHeight);
  EXPECT_EQ(seen[0].metrics.tmAveCharWidth, seen[1].metrics.tmAveCharWidth);
}

}  // namespace
}  // namespace platform
