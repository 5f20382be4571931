// Copying the selection: the formats each copy puts on the clipboard, the native-format block
// read back into another viewer, the picture read back as a bitmap, and copies that must leave
// the clipboard alone.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "foundation/clipboard_formats.h"
#include "foundation/zt_settings.h"
#include "layout/selection.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

using platform::TClipboardFormat;
using platform::TClipboardModel;

// "Hello world" and "Second", then a 7 x 5 picture in its own paragraph.
class ViewerCopyTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->AddNL(u"Hello world", 0, 0);
    viewer->AddNL(u"Second", 0, 0);
    auto picture = std::make_unique<TZTGraphicItemInfo>(viewer->ZTData, std::make_unique<platform::TBitmap>(7, 5),
                                                        ztvaBaseline);
    // Set before the std::move below, which leaves the local pointer null.
    picture->ParaNo = 0;
    viewer->AddItem(u"", std::move(picture));
    viewer->SetBounds(0, 0, 400, 300);
    viewer->HandleNeeded();
    viewer->Format();
    // The clipboard holds something of another program's before every copy.
    Board().Open(this);
    Board().Empty(this);
    Board().SetData(this, Marker(), "x");
    Board().Close(this);
  }
  void TearDown() override {
    // ZTIsNT is a global that FormatsByOptionsAndSelection changes; it is put back here so that a
    // table row cannot influence the tests that run after it.
    ZTIsNT = true;
    ViewerTest::TearDown();
  }
  static TClipboardModel& Board() { return TClipboardModel::Instance(); }
  // Registering a name again gives the same format, so Formats() can compare against a fresh call.
  static TClipboardFormat Marker() { return platform::RegisterClipboardFormat("Copy Test Marker"); }
  // Text offsets count from 1 and name the gap before a character: in "Hello world" the "w" is
  // character 7, and 12 is the gap after the 11th and last one.
  void SelectText() { SetSelectionBounds(*viewer->ZTData, 0, 7, 0, 12); }  // "world"
  // A picture has no characters, so 0 and 1 stand for the positions before and after item 2.
  void SelectPicture() { SetSelectionBounds(*viewer->ZTData, 2, 0, 2, 1); }
  // A format the tests do not know becomes "other", so an unexpected one makes the comparison with
  // the expected set fail instead of passing unseen.
  std::set<std::string> Formats() {
    std::set<std::string> names;
    for (TClipboardFormat f : Board().Formats()) {
      if (f == Marker()) names.insert("marker");
      else if (f == ClipboardFormatZTF()) names.insert("ZTF");
      else if (f == ClipboardFormatRTF()) names.insert("RTF");
      else if (f == platform::CF_TEXT) names.insert("text");
      else if (f == platform::CF_UNICODETEXT) names.insert("unicode");
      else if (f == platform::CF_DIB) names.insert("dib");
      else names.insert("other");
    }
    return names;
  }
  using Names = std::set<std::string>;
};

TEST_F(ViewerCopyTest, NativeFormatBlockHoldsOnlyTheSelection) {
  SelectText();
  viewer->CopyZTF();
  EXPECT_EQ(Formats(), (Names{"ZTF"}));
  const std::string block = *Board().GetData(ClipboardFormatZTF());
  ASSERT_GT(block.size(), 4u);
  // The block starts with its length in four bytes, lowest first: 300 bytes of data would begin 2C
  // 01 00 00, that is 44 + 1 * 256. Going through uint8_t keeps bytes above 127 from turning
  // negative, and the top byte is made unsigned before it is shifted into the highest bits.
  const std::uint32_t n = static_cast<std::uint8_t>(block[0]) | static_cast<std::uint8_t>(block[1]) << 8 |
                          static_cast<std::uint8_t>(block[2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(block[3])) << 24;
  EXPECT_EQ(n, block.size() - 4);
  TZentrova other;
  other.SetStyle(&style);
  platform::TMemoryStream stream;
  // Only what follows the length prefix is a document; writing leaves the position at the end,
  // hence the rewind before loading.
  stream.WriteBuffer(block.data() + 4, static_cast<Integer>(n));
  stream.SetPosition(0);
  ASSERT_TRUE(other.LoadZTFFromStream(stream));
  ASSERT_EQ(other.ItemCount(), 1);
  EXPECT_EQ(other.GetItemText(0), u"world");
}

// The rows share one clipboard that is not refilled between them, so an exact match also shows
// that CopyDef removed the marker or the formats of the row before.
TEST_F(ViewerCopyTest, FormatsByOptionsAndSelection) {
  struct Case {
    const char* name;
    TZTOptions options;
    bool picture;
    bool isNT;
    Names formats;
  } cases[] = {
      {"defaults, text", ZTDefaultOptions, false, true, {"ZTF", "unicode"}},
      {"defaults, picture: no text", ZTDefaultOptions, true, true, {"ZTF", "dib"}},
      {"8-bit and UTF-16 text on NT: UTF-16 only", ztoAutoCopyText | ztoAutoCopyUnicodeText, false, true, {"unicode"}},
      {"8-bit and UTF-16 text elsewhere: both", ztoAutoCopyText | ztoAutoCopyUnicodeText, false, false,
       {"text", "unicode"}},
      {"8-bit text alone", ztoAutoCopyText, false, true, {"text"}},
      {"text options with a picture: nothing but the native format", ztoAutoCopyText | ztoAutoCopyZTF, true, true,
       {"ZTF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This only matters when both text forms are asked for: 8-bit text is then left out on NT, but
    // it is still put when it is the sole text option.
    ZTIsNT = c.isNT;
    viewer->SetOptions(c.options | ztoAllowSelection);
    c.picture ? SelectPicture() : SelectText();
    EXPECT_TRUE(viewer->CopyDef());
    EXPECT_EQ(Formats(), c.formats);
    EXPECT_FALSE(Board().IsOpen());
  }
}

TEST_F(ViewerCopyTest, CopyDefWithNothingToPutLeavesTheClipboard) {
  SelectText();
  // No automatic format is chosen and no OnCopy handler is set yet, so CopyDef answers False
  // before it empties anything.
  viewer->SetOptions(ztoAllowSelection);
  EXPECT_FALSE(viewer->CopyDef());
  EXPECT_EQ(Formats(), (Names{"marker"}));
  // A copy handler alone: the clipboard is emptied and opened for it, nothing is put.
  bool openDuringEvent = false;
  viewer->OnCopy = [&](platform::TObject*) { openDuringEvent = Board().IsOpen(); };
  EXPECT_TRUE(viewer->CopyDef());
  EXPECT_TRUE(openDuringEvent);
  EXPECT_TRUE(Formats().empty());
  // Without a selection nothing happens, though the answer is True.
  viewer->Deselect();
  // The copy above left the clipboard empty, so the marker has to go back for the last check to
  // tell "untouched" from "emptied".
  Board().Open(this);
  Board().SetData(this, Marker(), "x");
  Board().Close(this);
  // Still true from the previous copy; without the reset the check below could not show that the
  // handler stayed silent.
  openDuringEvent = false;
  EXPECT_TRUE(viewer->CopyDef());
  EXPECT_FALSE(openDuringEvent);
  EXPECT_EQ(Formats(), (Names{"marker"}));
}

// Unlike CopyDef, Copy puts both text formats even for a picture, and it calls OnCopy once per
// copy, not once per format.
TEST_F(ViewerCopyTest, CopyPutsEveryFormatItCan) {
  SelectText();
  Integer copies = 0;
  viewer->OnCopy = [&](platform::TObject*) { ++copies; };
  viewer->Copy();
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(Formats(), (Names{"ZTF", "text", "unicode"}));
  SelectPicture();
  viewer->Copy();
  EXPECT_EQ(Formats(), (Names{"ZTF", "text", "dib", "unicode"}));
  // The picture reads back as a bitmap of its size.
  platform::TBitmap back;
  const std::string dib = *Board().GetData(platform::CF_DIB);
  // A packed DIB is the bitmap header followed directly by the colour table and pixels, with no
  // file header in front.
  back.LoadFromPackedDib(reinterpret_cast<const platform::Byte*>(dib.data()), dib.size());
  EXPECT_EQ(back.Width(), 7);
  EXPECT_EQ(back.Height(), 5);
}

// The handler runs while the clipboard is open, so both copies must close it on the way out of an
// exception and still let the exception reach the caller.
TEST_F(ViewerCopyTest, ClipboardIsClosedWhenTheCopyEventRaises) {
  SelectText();
  viewer->OnCopy = [&](platform::TObject*) { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(viewer->Copy(), std::runtime_error);
  EXPECT_FALSE(Board().IsOpen());
  EXPECT_THROW(viewer->CopyDef(), std::runtime_error);
  EXPECT_FALSE(Board().IsOpen());
}

TEST_F(ViewerCopyTest, SingleFormatCopiesWithoutTheirSubjectLeaveTheClipboard) {
  struct Case {
    const char* name;
    bool select;
    std::function<void()> copy;
    Names formats;
  } cases[] = {
      {"8-bit text without a selection", false, [&] { viewer->CopyTextA(); }, {"marker"}},
      {"UTF-16 text without a selection", false, [&] { viewer->CopyText(); }, {"marker"}},
      {"native format without a selection", false, [&] { viewer->CopyZTF(); }, {"marker"}},
      {"picture when text is selected", true, [&] { viewer->CopyImage(); }, {"marker"}},
      {"8-bit text", true, [&] { viewer->CopyTextA(); }, {"text"}},
      {"UTF-16 text", true, [&] { viewer->CopyTextW(); }, {"unicode"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from the marker alone, because a row that does copy replaces it.
    Board().Open(this);
    Board().Empty(this);
    Board().SetData(this, Marker(), "x");
    Board().Close(this);
    viewer->Deselect();
    if (c.select) SelectText();
    Integer events = 0;
    viewer->OnCopy = [&](platform::TObject*) { ++events; };
    c.copy();
    EXPECT_EQ(Formats(), c.formats);
    // OnCopy belongs to Copy and CopyDef; the single-format copies do not raise it, whether or not
    // they put something.
    EXPECT_EQ(events, 0);
  }
  SelectPicture();
  viewer->CopyImage();
  EXPECT_EQ(Formats(), (Names{"dib"}));
}

TEST_F(ViewerCopyTest, SelectionOnlySaveCoversTheSelection) {
  // From before character 7 of item 0 to before character 4 of item 1: 12 - 7 = 5 characters of
  // the first item and 4 - 1 = 3 of the second.
  SetSelectionBounds(*viewer->ZTData, 0, 7, 1, 4);  // "world" / "Sec"
  platform::TMemoryStream stream;
  ASSERT_TRUE(viewer->SaveZTFToStream(stream, true));
  // The stream holds the document without the length prefix of the clipboard block, so loading
  // starts at 0.
  stream.SetPosition(0);
  TZentrova other;
  other.SetStyle(&style);
  ASSERT_TRUE(other.LoadZTFFromStream(stream));
  ASSERT_EQ(other.ItemCount(), 2);
  EXPECT_EQ(other.GetItemText(0), u"world");
  EXPECT_EQ(other.GetItemText(1), u"Sec");
}

}  // namespace
}  // namespace zt::viewer_test
