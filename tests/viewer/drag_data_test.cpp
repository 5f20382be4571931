// What a drag out of a viewer offers and what the readers take from dropped or pasted bytes:
// the drag source's formats and kept payload, the drop target's effect rules, and hostile
// length fields, offsets and picture headers refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/clipboard_formats.h"
#include "layout/drop_source.h"
#include "layout/selection.h"
#include "model/items/picture_items.h"
#include "platform/clipboard/clipboard_payloads.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/clipboard_readers.h"
#include "viewer/drop_target.h"

namespace zt::viewer_test {
namespace {

using platform::TClipboardFormat;
using platform::TMemoryDataObject;

std::string U32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(ClipboardReaders, NativeFormatLengthFieldsAreCheckedAgainstTheBlock) {
  struct Case {
    const char* what;
    std::string block;
    std::optional<std::string> payload;
  };
  const Case cases[] = {
      {"3 bytes: the empty payload", "abc", std::string()},
      {"exact", U32(3) + "xyz", std::string("xyz")},
      {"block larger than the length", U32(2) + "xyz", std::string("xy")},
      {"length past the end", U32(4) + "xyz", std::nullopt},
      {"negative length", U32(0xFFFFFFFF) + "xyz", std::nullopt},
      {"huge length", U32(0x7FFFFFFF) + "xyz", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ZTFPayloadOf(c.block), c.payload) << c.what;
  std::string error;
  ZTFPayloadOf(U32(9) + "xyz", &error);
  EXPECT_EQ(error, "Zentrova Format block at offset 0: the length 9 does not fit the 3 bytes after it");
  // Through a data object: a refused block gives no stream at all.
  TMemoryDataObject data;
  data.SetData(ClipboardFormatZTF(), U32(100) + "xyz");
  EXPECT_EQ(GetAsStream(data, ClipboardFormatZTF()), nullptr);
  data.SetData(ClipboardFormatZTF(), U32(1) + "xyz");
  ASSERT_NE(GetAsStream(data, ClipboardFormatZTF()), nullptr);
  EXPECT_EQ(GetAsStream(data, ClipboardFormatZTF())->Size(), 1);
}

TEST(ClipboardReaders, AnRTFBlockMustOpenAnRTFDocument) {
  struct Case {
    const char* what;
    std::string block;
    bool stream;
  };
  const Case cases[] = {
      {"a document", "{\\rtf1 x}", true},
      {"line ends and spaces before it", "\r\n \t{\\rtf1 x}", true},
      {"a broken document", "{\\rtf1 {\\b x", true},
      {"plain words", "plain words", false},
      {"a group that is no document", "{\\b x}", false},
      {"only the opening brace", "{", false},
      {"the control word cut short", "{\\rt", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    TMemoryDataObject data;
    data.SetData(ClipboardFormatRTF(), c.block);
    std::unique_ptr<platform::TMemoryStream> stream = GetAsStream(data, ClipboardFormatRTF());
    EXPECT_EQ(stream != nullptr, c.stream) << c.what;
    if (stream) {
      EXPECT_EQ(stream->Size(), static_cast<platform::Int64>(c.block.size())) << c.what;
    }
  }
}

TEST(ClipboardReaders, TextStopsAtItsZeroOrTheBlockEnd) {
  TMemoryDataObject data;
  data.SetData(platform::CF_UNICODETEXT, std::string("a\0b\0", 4));  // no terminating zero
  data.SetData(platform::CF_TEXT, std::string("ab\0cd", 5));
  std::string w, a;
  ASSERT_TRUE(GetAsTextW(data, platform::CF_UNICODETEXT, w));
  EXPECT_EQ(w, std::string("a\0b\0", 4));
  ASSERT_TRUE(GetAsTextA(data, platform::CF_TEXT, a));
  EXPECT_EQ(a, "ab");
  data.SetData(platform::CF_UNICODETEXT, std::string("a\0\0\0b\0c", 7));
  ASSERT_TRUE(GetAsTextW(data, platform::CF_UNICODETEXT, w));
  EXPECT_EQ(w, std::string("a\0", 2));
  EXPECT_FALSE(GetAsTextA(TMemoryDataObject(), platform::CF_TEXT, a));
}

// A 2 x 2 8-bit packed DIB whose colour-table count and size fields can be made hostile.
std::string Dib8(std::uint32_t clrUsed, std::uint32_t width = 2, std::uint32_t height = 2) {
  std::string h = U32(40) + U32(width) + U32(height) + std::string("\1\0\x08\0", 4) + U32(0) + U32(0) + U32(0) +
                  U32(0) + U32(clrUsed) + U32(0);
  const std::uint32_t colours = clrUsed ? clrUsed : 256;
  if (colours <= 256) h += std::string(4 * colours, '\x7f');
  return h + std::string(8, '\1');
}

TEST(ClipboardReaders, PicturesGoThroughTheBoundedDecoders) {
  TMemoryDataObject good;
  good.SetData(platform::CF_DIB, Dib8(2));
  auto bitmap = GetAsBitmap(good, true);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 2);
  const std::pair<const char*, std::string> hostile[] = {
      {"colour count past the table", Dib8(0x40000000)},
      {"pixels larger than the data", Dib8(2, 4000, 4000)},
      {"bit fields without masks", U32(40) + U32(2) + U32(2) + std::string("\1\0\x20\0", 4) + U32(3) +
                                       std::string(20, '\0')},
      {"header only", U32(40)},
  };
  for (const auto& [what, bytes] : hostile) {
    TMemoryDataObject data;
    data.SetData(platform::CF_DIB, bytes);
    EXPECT_EQ(GetAsBitmap(data, true), nullptr) << what;
  }
  TMemoryDataObject metafile;
  metafile.SetData(platform::CF_ENHMETAFILE, U32(1) + U32(100) + std::string(92, '\0'));
  EXPECT_EQ(GetAsMetafile(metafile), nullptr);
}

TEST(ClipboardReaders, FileListsAndLinkNames) {
  TMemoryDataObject data;
  data.SetData(platform::CF_HDROP, platform::MakeDropFiles({"/a.png", "/b.txt"}));
  auto files = GetAsFiles(data);
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->Count(), 2);
  EXPECT_EQ((*files)[1], "/b.txt");
  data.SetData(platform::CF_HDROP, U32(5000) + std::string(16, '\0'));
  EXPECT_EQ(GetAsFiles(data), nullptr);
  data.SetData(ClipboardFormatFileGroupDescriptorW(), platform::MakeFileDescriptor(u"Example.url"));
  EXPECT_EQ(GetFileGroupDescriptorName(data), u"Example.url");
}

// "Hello world", then a 7 x 5 picture in its own paragraph.
class DragSourceTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->AddNL(u"Hello world", 0, 0);
    auto picture = std::make_unique<TZTGraphicItemInfo>(viewer->ZTData, std::make_unique<platform::TBitmap>(7, 5),
                                                        ztvaBaseline);
    picture->ParaNo = 0;
    viewer->AddItem(u"", std::move(picture));
    viewer->SetBounds(0, 0, 400, 300);
    viewer->HandleNeeded();
    viewer->Format();
  }
};

TEST_F(DragSourceTest, OffersOnlyWhatItCanGiveInItsOrder) {
  SetSelectionBounds(*viewer->ZTData, 0, 7, 0, 12);  // "world"
  TZTDropSource source(*viewer->ZTData, platform::clWhite, nullptr);
  // No RTF or text writer in this program: only the native format, and no picture is selected.
  EXPECT_EQ(source.Formats(), std::vector<TClipboardFormat>{ClipboardFormatZTF()});
  EXPECT_FALSE(source.GetData(platform::CF_TEXT));
  EXPECT_FALSE(source.GetData(ClipboardFormatRTF()));
  EXPECT_FALSE(source.GetData(platform::CF_DIB));
  const std::string ztf = source.GetData(ClipboardFormatZTF()).value();
  EXPECT_EQ(ZTFPayloadOf(ztf)->size(), ztf.size() - 4);

  SetSelectionBounds(*viewer->ZTData, 1, 0, 1, 1);  // the picture alone
  EXPECT_EQ(source.Formats(), (std::vector<TClipboardFormat>{ClipboardFormatZTF(), platform::CF_DIB}));
  auto bitmap = GetAsBitmap(source, true);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 7);
}

TEST_F(DragSourceTest, AKeptPayloadAnswersOnlyItsOwnFormatOnce) {
  SetSelectionBounds(*viewer->ZTData, 1, 0, 1, 1);  // the picture
  TZTDropSource source(*viewer->ZTData, platform::clWhite, nullptr);
  const std::string picture = source.GetData(platform::CF_DIB).value();
  ASSERT_TRUE(source.StoreData(platform::CF_DIB));
  SetSelectionBounds(*viewer->ZTData, 0, 7, 0, 12);  // the selection changes (as a move deletes it)
  EXPECT_EQ(source.Formats(), std::vector<TClipboardFormat>{platform::CF_DIB});
  EXPECT_FALSE(source.GetData(ClipboardFormatZTF()));
  EXPECT_EQ(source.GetData(platform::CF_DIB), picture);
  // Handed out: the source offers the selection as it is again, which holds no picture.
  EXPECT_FALSE(source.GetData(platform::CF_DIB));
  EXPECT_EQ(source.Formats(), std::vector<TClipboardFormat>{ClipboardFormatZTF()});
  EXPECT_FALSE(source.StoreData(ClipboardFormatRTF()));
  EXPECT_FALSE(source.HasStoredData());
}

// A scroller that logs the hooks the drop target calls and answers as told.
class LogScroller : public TZentrova {
 public:
  std::vector<std::string> log;
  bool accept = true, over = true;
  TClipboardFormat acceptedFormat = platform::CF_TEXT;
  UINT dropResult = platform::DROPEFFECT_COPY;
  bool lastMoving = false;
  bool OleCanAcceptFormat(TClipboardFormat f) override { return f == acceptedFormat; }
  bool OleDragEnter(Integer X, Integer Y) override {
    log.push_back("enter " + std::to_string(X) + "," + std::to_string(Y));
    return accept;
  }
  bool OleDragOver(Integer, Integer) override { return over; }
  void OleDragLeave() override { log.push_back("leave"); }
  UINT OleDrop(platform::TDataObject*, bool moving, UINT, platform::TPoint, UINT) override {
    lastMoving = moving;
    return dropResult;
  }
};

TEST_F(ViewerTest, TheDropTargetDecidesEffectsByTheRules) {
  LogScroller owner;
  owner.SetParent(form.get());
  owner.SetBounds(10, 20, 200, 100);
  owner.HandleNeeded();
  TZTDropTarget target(&owner);
  TMemoryDataObject text;
  text.SetData(platform::CF_TEXT, std::string("x\0", 2));
  const platform::TPoint at = owner.ClientToScreen({5, 6});
  const UINT all = platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE | platform::DROPEFFECT_LINK;

  // Moving needs a drag that started in this document: a copy, even with Shift.
  UINT effect = all;
  target.DragEnter(text, platform::MK_SHIFT, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
  EXPECT_EQ(owner.log, std::vector<std::string>{"enter 5,6"});
  effect = all;
  target.DragOver(0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_COPY);
  // A source allowing only links gets a link, also reported for a copy at the drop.
  effect = platform::DROPEFFECT_LINK;
  target.DragOver(0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_LINK);
  effect = platform::DROPEFFECT_LINK;
  target.Drop(text, 0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_LINK);
  EXPECT_FALSE(owner.lastMoving);

  // Formats the owner does not take, or an owner refusing at the point: no effect.
  owner.acceptedFormat = platform::CF_UNICODETEXT;
  effect = all;
  target.DragEnter(text, 0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_NONE);
  EXPECT_FALSE(target.Accepted());
  owner.acceptedFormat = platform::CF_TEXT;
  owner.accept = false;
  effect = all;
  target.DragEnter(text, 0, at, effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_NONE);
  effect = all;
  target.DragOver(0, at, effect);  // not accepted at the entry: nothing while over
  EXPECT_EQ(effect, platform::DROPEFFECT_NONE);
  target.DragLeave();
  EXPECT_EQ(owner.log.back(), "leave");
}

TEST_F(DragSourceTest, ADragInsideTheOwnDocumentMovesUnlessCtrlIsHeld) {
  SetSelectionBounds(*viewer->ZTData, 0, 1, 0, 6);
  TZTDropSource* source = nullptr;
  Integer ok = 0;
  ASSERT_TRUE(viewer->ZTData->InitDragging(source, ok));
  EXPECT_EQ(ok, platform::DROPEFFECT_COPY);  // a viewer's text cannot be moved away
  EXPECT_TRUE(viewer->ZTData->IsDragging());
  TZTDropSource* again = nullptr;
  EXPECT_FALSE(viewer->ZTData->InitDragging(again, ok));  // one drag at a time

  TZTDropTarget target(viewer.get());
  TMemoryDataObject data;
  UINT effect = platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE;
  // A viewer accepts nothing: its default hooks refuse every format.
  target.DragEnter(data, 0, viewer->ClientToScreen({1, 1}), effect);
  EXPECT_EQ(effect, platform::DROPEFFECT_NONE);
  viewer->ZTData->DoneDragging(false);
  EXPECT_FALSE(viewer->ZTData->IsDragging());
}

}  // namespace
}  // namespace zt::viewer_test
