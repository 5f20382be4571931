// Bullet and hotspot items: sizes, capabilities, the image list's life, painting, the
// native-format record (tails, index range rules), RTF and HTML.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/items/bullet_items.h"
#include "model/zt_item_registry.h"
#include "tests/model/embedded_items_test_support.h"

namespace zt {
namespace {

using embedded_test::MakeImageList;
using embedded_test::TEmbedDoc;

TEST(BulletItem, SizesFollowTheImageListAndTheListsLife) {
  auto list = MakeImageList(2, 16, 16);
  auto bullet = std::make_unique<TZTBulletItemInfo>(nullptr, 1, list.get(), ztvaBaseline);
  EXPECT_EQ(bullet->StyleNo, ztsnBullet);
  // The 16-pixel image gets one pixel of spacing on each side, hence 18. The 2 expected at the end
  // of the test, once the list is gone, is that spacing alone.
  EXPECT_EQ(bullet->GetWidth(nullptr), 18);
  EXPECT_EQ(bullet->GetHeight(nullptr), 18);
  TZTScreenAndDevice sad{};
  sad.ppixScreen = 96, sad.ppiyScreen = 96, sad.ppixDevice = 192, sad.ppiyDevice = 192;
  // Device sizes scale by device over screen resolution: 18 * 192 / 96 = 36. The minimum width is
  // the same number because a bullet cannot be broken or shrunk.
  EXPECT_EQ(bullet->GetWidthEx(nullptr, &sad), 36);
  EXPECT_EQ(bullet->GetMinWidth(&sad, nullptr, nullptr), 36);
  EXPECT_TRUE(bullet->GetBoolValue(ztbpValid));
  EXPECT_TRUE(bullet->GetBoolValueEx(ztbpPrintToBMP, nullptr));
  EXPECT_FALSE(bullet->GetBoolValueEx(ztbpJump, nullptr));

  TZTBulletItemInfo copy(nullptr);
  // Assign shares the list rather than cloning it, so the copy must also learn of the list's death
  // by itself. That is why both items are checked after the reset.
  copy.Assign(*bullet);
  EXPECT_EQ(copy.ImageList(), list.get());
  list.reset();  // the items forget the list instead of keeping a dangling pointer
  EXPECT_EQ(bullet->ImageList(), nullptr);
  EXPECT_EQ(copy.ImageList(), nullptr);
  // Validity depends on having a list, so the same item that answered true above now answers false
  // without any call that changed it directly.
  EXPECT_FALSE(bullet->GetBoolValue(ztbpValid));
  EXPECT_EQ(bullet->GetWidth(nullptr), 2);
}

TEST(HotspotItem, JumpAnswersAndHotImage) {
  auto list = MakeImageList(3, 8, 8);
  TZTHotspotItemInfo same(nullptr, 1, 1, list.get(), ztvaBaseline);
  EXPECT_EQ(same.StyleNo, ztsnHotspot);
  for (auto p : {ztbpJump, ztbpAllowsFocus, ztbpXORFocus, ztbpDisplayActiveState})
    EXPECT_TRUE(same.GetBoolValueEx(p, nullptr));
  EXPECT_FALSE(same.GetBoolValueEx(ztbpHotColdJump, nullptr));
  // Hot index 2 differs from normal index 0, and that difference is what turns ztbpHotColdJump on.
  // The item above uses index 1 for both states and so answers false.
  TZTHotspotItemInfo differ(nullptr, 0, 2, list.get(), ztvaBaseline);
  EXPECT_TRUE(differ.GetBoolValueEx(ztbpHotColdJump, nullptr));
  EXPECT_EQ(differ.GetImageIndex(false), 0);
  EXPECT_EQ(differ.GetImageIndex(true), 2);

  TEmbedDoc doc;
  doc.FirstJumpNo = 4;
  differ.JumpID = 2;
  // The reported jump number is the document's first number plus the item's own: 4 + 2 = 6.
  differ.Execute(&doc);
  EXPECT_EQ(doc.jumps, std::vector<Integer>{6});

  TZTHotspotItemInfo copy(nullptr);
  copy.Assign(differ);
  EXPECT_EQ(copy.HotImageIndex, 2);
  // The temporary owner returned by the registry lives until the end of the full expression, so
  // the pointer under test is still valid when the cast runs.
  EXPECT_TRUE(dynamic_cast<TZTHotspotItemInfo*>(CreateItemByStyleNo(ztsnHotspot, nullptr).get()));
  EXPECT_TRUE(dynamic_cast<TZTBulletItemInfo*>(CreateItemByStyleNo(ztsnBullet, nullptr).get()));
}

TEST(HotspotItem, PaintShowsTheHotImageWhileHovered) {
  auto list = MakeImageList(2, 4, 4, {platform::clRed, platform::clBlue});
  TZTHotspotItemInfo item(nullptr, 0, 1, list.get(), ztvaBaseline);
  // With a spacing of 1, painting at (2, 2) puts the 4 by 4 image at (3, 3). The pixel at (2, 2)
  // belongs to the margin and must stay unpainted.
  item.Spacing = 1;
  for (const bool hover : {false, true}) {
    platform::TBitmap bmp(10, 10, platform::pf24bit);
    TZTItemDrawStates state;
    // Hover arrives only through the draw state. The item itself is not changed between the two
    // passes, so a fresh bitmap is enough to separate them.
    if (hover) state.Include(ztidsHover);
    item.Paint(2, 2, bmp.Canvas(), state, nullptr, nullptr);
    EXPECT_EQ(bmp.GetPixel(3, 3), hover ? platform::clBlue : platform::clRed);  // at x + spacing
    EXPECT_NE(bmp.GetPixel(2, 2), platform::clRed);
  }
}

// Writes one item with the text "b" outside any document save, so the tests can compare the exact
// bytes of a single record.
std::string Record(const TZTBulletItemInfo& item, TEmbedDoc& doc) {
  platform::TStringStream s;
  item.SaveZTF(s, &doc, 0, 0, "b", nullptr, false);
  return s.DataString();
}

TEST(BulletRecord, TailsAndCountedExtraLines) {
  auto list = MakeImageList(4, 8, 8);
  list->SetTag(7);
  TEmbedDoc doc;
  TZTBulletItemInfo bullet(nullptr, 3, list.get(), ztvaBaseline);
  // The second number counts the lines that follow: 1 for the text alone, 3 once the two extra
  // properties are written. The line ends with the tail, here list tag 7 and image index 3; a
  // hotspot adds its hot index, as in "7 1 2".
  EXPECT_EQ(Record(bullet, doc), "-6 1 0 0 0 0 7 3\r\nb\r\n");
  bullet.Alt = u"dot";
  bullet.NoHTMLImageSize = true;
  EXPECT_EQ(Record(bullet, doc), "-6 3 0 0 0 0 7 3\r\nb\r\nnohtmlsize=1\r\nalt=dot\r\n");
  TZTHotspotItemInfo hot(nullptr, 1, 2, list.get(), ztvaBaseline);
  EXPECT_EQ(Record(hot, doc), "-4 1 0 0 0 0 7 1 2\r\nb\r\n");
}

TEST(BulletRecord, ReadingTheTail) {
  auto list = MakeImageList(10, 8, 8);
  TEmbedDoc doc;
  // The first number of a tail is looked up here, so the 5 in each case finds a list of ten
  // images, whose valid indexes are 0 to 9.
  doc.lists[5] = list.get();
  struct Case {
    const char* tail;
    bool hotspot;
    bool convert;
    bool ok;
    Integer index, hot;
    bool warned;
  } cases[] = {
      {"5 3", false, false, true, 3, 0, false},
      {"5 3", true, false, true, 3, 3, false},         // no hot index: the normal one
      {"5 3 9", true, false, true, 3, 9, false},
      {"5 20", false, false, false, 0, 0, true},       // past the list
      {"5 20", false, true, true, 0, 0, true},         // past the list, converted
      {"5 -1", false, false, false, 0, 0, true},
      {"5 2 10", true, false, false, 2, 0, true},
      {"5 2 10", true, true, true, 2, 0, true},
      {"5 2 x", true, false, false, 2, 0, false},
      {"5", false, false, false, 0, 0, false},         // both numbers are required
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    // One document serves all cases, so warnings and options are cleared first; otherwise a
    // warning from an earlier case would satisfy a later one.
    doc.warnings = {};
    doc.options = {};
    if (c.convert) doc.options.Include(ztfoConvLargeImageIdxToZero);
    // The hotspot is held and read through the bullet type, so its extra hot index is parsed only
    // if the call reaches the hotspot's own override.
    std::unique_ptr<TZTBulletItemInfo> item =
        c.hotspot ? std::make_unique<TZTHotspotItemInfo>(nullptr) : std::make_unique<TZTBulletItemInfo>(nullptr);
    std::size_t pos = 0;
    bool ass = false;
    EXPECT_EQ(item->ReadZTFHeaderTail(c.tail, pos, &doc, true, ass), c.ok);
    EXPECT_EQ(doc.warnings.Contains(ztfwConvLargeImageIdx), c.warned);
    // After a failed read the item's fields are not compared, so the index columns of the failing
    // cases carry no promise about what was stored.
    if (!c.ok) continue;
    EXPECT_EQ(item->ImageList(), list.get());
    EXPECT_EQ(item->ImageIndex, c.index);
    if (c.hotspot) {
      EXPECT_EQ(static_cast<TZTHotspotItemInfo&>(*item).HotImageIndex, c.hot);
    }
  }
}

TEST(BulletRecord, DocumentRoundTripAndAMissingList) {
  auto list = MakeImageList(3, 8, 8);
  // The record stores the list's tag, not the list. The reading document must therefore offer the
  // list under the same number 2.
  list->SetTag(2);
  TEmbedDoc doc;
  auto bullet = std::make_unique<TZTBulletItemInfo>(nullptr, 2, list.get(), ztvaBaseline);
  bullet->Alt = u"x";
  bullet->Hint = u"tip";
  doc.AddItemR("one", std::move(bullet));
  doc.AddItemR("two", std::make_unique<TZTHotspotItemInfo>(nullptr, 0, 1, list.get(), ztvaBaseline));

  TEmbedDoc back;
  back.lists[2] = list.get();
  const std::string saved = embedded_test::RoundTrip(doc, back);
  ASSERT_EQ(back.ItemCount(), 2);
  auto* b = dynamic_cast<TZTBulletItemInfo*>(back.GetItem(0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ItemText, "one");
  EXPECT_EQ(b->ImageIndex, 2);
  EXPECT_EQ(b->Alt, u"x");
  EXPECT_EQ(b->Hint, u"tip");
  EXPECT_EQ(static_cast<TZTHotspotItemInfo*>(back.GetItem(1))->HotImageIndex, 1);
  platform::TStringStream again;
  ASSERT_TRUE(back.SaveZTFToStream(again, false, 0, nullptr, nullptr, true));
  // Saving the loaded document must give the same text as the first save, which also catches
  // losses in fields that have no check of their own.
  EXPECT_EQ(again.DataString(), saved);

  // Without the list the bullets are invalid and are left out.
  TEmbedDoc noList;
  // An unresolved list drops the items on loading, while the very same source document loads both
  // of them above.
  embedded_test::RoundTrip(doc, noList);
  EXPECT_EQ(noList.ItemCount(), 0);
}

TEST(BulletItem, RtfAndHtml) {
  auto list = MakeImageList(1, 4, 4);
  TEmbedDoc doc;
  TZTBulletItemInfo bullet(nullptr, 0, list.get(), ztvaBaseline);
  bullet.Hidden = true;
  platform::TStringStream rtf;
  bullet.SaveRTF(rtf, "", &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, false);
  // A search limited to position 0 is a starts-with test: the hidden group has to open before the
  // picture, and the last character has to close it.
  EXPECT_EQ(rtf.DataString().rfind("{\\v{\\pict", 0), 0u);
  EXPECT_EQ(rtf.DataString().back(), '}');

  bullet.Hidden = false;
  bullet.Alt = u"a\"b";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("zt_bullet_html_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  TZTList bullets;
  Integer imgNo = 0;
  for (int i = 0; i < 2; ++i) {  // the second bullet reuses the saved image
    platform::TStringStream html;
    // On the first pass the image is numbered 1 and noted in the bullets list. The second pass
    // finds it there, so the name stays img1.jpg and the count stays 1. The folder is used for
    // writing but does not appear in src.
    bullet.SaveToHTML(html, &doc, 0, "", dir.string() + "/", "img", imgNo, platform::clWhite, ztsoImageSizes, false,
                      &bullets);
    EXPECT_EQ(html.DataString(), "<img width=4 height=4 alt=\"a&quot;b\" hspace=1 vspace=1 src=\"img1.jpg\">");
  }
  EXPECT_EQ(bullets.Count(), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zt
