// Picture items: sizes, capabilities, painting and printing, the native-format record,
// pictures asked of the document, RTF and HTML.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/ztf/ztf_hex.h"
#include "model/items/break_items.h"
#include "model/items/picture_items.h"
#include "model/zt_item_registry.h"
#include "model/ztf/ztf_graphics.h"
#include "platform/graphics/icon.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture.h"
#include "tests/model/picture_test_support.h"

namespace zt {
namespace {

using picture_test::MakeBitmap;
using picture_test::MakeMetafile;
using picture_test::TPictureDoc;

// Builds a picture item that belongs to no document yet and owns the graphic it is given. Tests
// use it on its own or add it to a TPictureDoc, whose supply and requested members stand in for an
// application that is asked for pictures by name.
std::unique_ptr<TZTGraphicItemInfo> Picture(std::unique_ptr<platform::TGraphic> g, TZTVAlign va = ztvaBaseline) {
  return std::make_unique<TZTGraphicItemInfo>(nullptr, std::move(g), va);
}

// A 2 x 2 icon with one 32-bit image.
std::string IconBytes() {
  std::string b;
  // Numbers are stored low byte first, and u32 is two u16 calls, low half first.
  auto u16 = [&](int v) { b += char(v & 0xFF), b += char((v >> 8) & 0xFF); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  u16(0), u16(1), u16(1);                                            // ICONDIR
  // Width 2 and height 2, no colour count, a reserved byte, then one plane of 32 bits per pixel.
  b += char(2), b += char(2), b += char(0), b += char(0), u16(1), u16(32);
  // The image takes 40 bytes of header, 16 of pixels (4 pixels of 4 bytes) and 8 of mask. It
  // starts at offset 22, after the 6-byte directory and its one 16-byte entry.
  u32(40 + 16 + 8), u32(22);                                          // entry
  // The header gives the height as 4 for a 2-pixel icon, since it counts the colour rows and the
  // mask rows together.
  u32(40), u32(2), u32(4), u16(1), u16(32), u32(0), u32(16 + 8), u32(0), u32(0), u32(0), u32(0);
  for (int i = 0; i < 4; ++i) u32(0xFF0000FFu);                      // red, opaque
  // Each mask row needs just 2 bits but is padded to 4 bytes. Zero bits let the colour pixels
  // show.
  for (int i = 0; i < 2; ++i) u32(0);                                 // AND mask rows
  return b;
}

// Writes just the one item record, as item 0. name becomes the line after the head. force is
// passed on as the last argument: the forced record further down has -1 and 1 in its third and
// fourth fields.
std::string SaveRecord(const TZTGraphicItemInfo& item, TPictureDoc& doc, const std::string& name = "pic",
                       bool force = false) {
  platform::TStringStream s;
  item.SaveZTF(s, &doc, 0, 0, name, nullptr, force);
  return s.DataString();
}

// An item is as wide as its picture plus the spacing on both sides: 100 + 2 x 1 = 102, and 52 for
// the height.
TEST(PictureItem, SizesWithSpacingAndOwnSize) {
  auto item = Picture(MakeBitmap(100, 50, platform::clRed));
  EXPECT_EQ(item->StyleNo, ztsnPicture);
  EXPECT_EQ(item->GetWidth(nullptr), 102);
  EXPECT_EQ(item->GetHeight(nullptr), 52);
  // A stored width replaces the picture's own width and leaves the height alone; nothing is scaled
  // to match.
  item->ImageWidth = 200;
  EXPECT_EQ(item->GetWidth(nullptr), 202);
  EXPECT_EQ(item->GetHeight(nullptr), 52);
  TZTScreenAndDevice sad{};
  // The device has 2 times the screen's resolution across and 3 times down, and the spacing is
  // scaled with the picture: 202 x 2 = 404 and 52 x 3 = 156.
  sad.ppixScreen = 96, sad.ppiyScreen = 96, sad.ppixDevice = 192, sad.ppiyDevice = 288;
  EXPECT_EQ(item->GetWidthEx(nullptr, &sad), 404);
  EXPECT_EQ(item->GetHeightEx(nullptr, &sad), 156);
  EXPECT_EQ(item->GetMinWidth(&sad, nullptr, nullptr), 404);
}

// The answers depend on the graphic as well as on the item's flags: an empty item, a bitmap, an
// icon and a metafile each give their own.
TEST(PictureItem, CapabilityAnswers) {
  // Without a picture the item is neither valid nor resizable, but it still answers the questions
  // about drawing.
  TZTGraphicItemInfo empty(nullptr);
  EXPECT_FALSE(empty.GetBoolValue(ztbpValid));
  EXPECT_FALSE(empty.GetBoolValue(ztbpResizable));
  EXPECT_TRUE(empty.GetBoolValue(ztbpDrawingChangesFont));

  auto bmp = Picture(MakeBitmap(4, 4, platform::clRed));
  EXPECT_TRUE(bmp->GetBoolValue(ztbpResizable));
  EXPECT_TRUE(bmp->GetBoolValueEx(ztbpPrintToBMP, nullptr));
  EXPECT_FALSE(bmp->GetBoolValueEx(ztbpJump, nullptr));
  bmp->SetResizable(false);
  EXPECT_FALSE(bmp->GetBoolValue(ztbpResizable));

  auto icon = std::make_unique<platform::TIcon>();
  platform::TStringStream s(IconBytes());
  icon->LoadFromStream(s);
  auto iconItem = Picture(std::move(icon));
  EXPECT_EQ(iconItem->GetImageWidth(nullptr), 2);
  EXPECT_FALSE(iconItem->GetBoolValue(ztbpResizable));  // resizable, but an icon

  auto mf = Picture(MakeMetafile(10, 10, platform::clRed));
  // Unlike a bitmap, a metafile is not printed by way of a bitmap.
  EXPECT_FALSE(mf->GetBoolValueEx(ztbpPrintToBMP, nullptr));

  TZTHotGraphicItemInfo hot(nullptr, MakeBitmap(2, 2, platform::clRed), ztvaBaseline);
  EXPECT_EQ(hot.StyleNo, ztsnHotPicture);
  // These four answers are what make a hot picture act as a link: it can be jumped from, take the
  // focus, and show its focused and active state.
  for (auto p : {ztbpJump, ztbpAllowsFocus, ztbpXORFocus, ztbpDisplayActiveState})
    EXPECT_TRUE(hot.GetBoolValueEx(p, nullptr));
  TPictureDoc doc;
  // An item's JumpID is relative to the document's first jump number, so the jump reported is 10 +
  // 3 = 13.
  doc.FirstJumpNo = 10;
  hot.JumpID = 3;
  hot.Execute(&doc);
  EXPECT_EQ(doc.jumps, std::vector<Integer>{13});
}

// The registry must give a hot picture its own class and style number, and not those of the plain
// picture.
TEST(PictureItem, FactoryCreatesBothKinds) {
  auto pic = CreateItemByStyleNo(ztsnPicture, nullptr);
  auto hot = CreateItemByStyleNo(ztsnHotPicture, nullptr);
  ASSERT_TRUE(dynamic_cast<TZTGraphicItemInfo*>(pic.get()));
  ASSERT_TRUE(dynamic_cast<TZTHotGraphicItemInfo*>(hot.get()));
  EXPECT_EQ(hot->StyleNo, ztsnHotPicture);
}

// The copy gets a graphic of its own, so changing or freeing one item's picture leaves the other's
// intact. Transparency, spacing, sizes and texts come along.
TEST(PictureItem, AssignCopiesThePictureIntoANewGraphic) {
  auto src = Picture(MakeBitmap(3, 3, platform::clBlue));
  src->Alt = u"alt";
  src->ImageWidth = 9;
  src->Image()->SetTransparent(true);
  src->Spacing = 4;
  TZTGraphicItemInfo copy(nullptr);
  copy.Assign(*src);
  ASSERT_NE(copy.Image(), nullptr);
  EXPECT_NE(copy.Image(), src->Image());
  EXPECT_EQ(copy.Alt, u"alt");
  EXPECT_EQ(copy.ImageWidth, 9);
  EXPECT_EQ(copy.Spacing, 4);
  EXPECT_TRUE(copy.Image()->Transparent());
  EXPECT_EQ(static_cast<platform::TBitmap*>(copy.Image())->GetPixel(2, 2), platform::clBlue);

  // shared is declared before the item that uses it and so outlives it. An item that freed its
  // shared picture would here be deleting a local variable.
  platform::TBitmap shared(2, 2);
  TZTGraphicItemInfo sharing(nullptr);
  sharing.SetSharedImage(&shared);  // not freed by the item
  EXPECT_TRUE(sharing.Shared());
}

// Transparency is refused for a graphic that is no bitmap, and the false result tells the caller
// so. The interval and the file name belong to the item and work with the JPEG too.
TEST(PictureItem, ExtraPropertiesAndTransparencyOnlyForBitmaps) {
  auto item = Picture(MakeBitmap(2, 2, platform::clRed));
  EXPECT_TRUE(item->SetExtraIntProperty(ztepTransparent, 1));
  // Setting a colour also switches the transparency mode to fixed, which is what the next query
  // reads back.
  EXPECT_TRUE(item->SetExtraIntProperty(ztepTransparentColor, platform::clRed));
  Integer v = 0;
  EXPECT_TRUE(item->GetExtraIntProperty(ztepTransparentMode, v));
  EXPECT_EQ(v, platform::tmFixed);
  auto jpegItem = Picture(std::make_unique<platform::TJPEGImage>());
  EXPECT_FALSE(jpegItem->SetExtraIntProperty(ztepTransparent, 1));
  EXPECT_FALSE(jpegItem->GetExtraIntProperty(ztepTransparentColor, v));
  EXPECT_TRUE(jpegItem->SetExtraIntProperty(ztepAnimationInterval, 5));
  EXPECT_EQ(jpegItem->Interval, 5);
  std::u16string s;
  EXPECT_TRUE(jpegItem->SetExtraStrProperty(ztespImageFileName, u"a.png"));
  EXPECT_TRUE(jpegItem->GetExtraStrProperty(ztespImageFileName, s));
  EXPECT_EQ(s, u"a.png");
}

// ---- Native format

TEST(PictureRecord, WithoutBodyWritesReadTypeOneAndNoClassName) {
  // Pictures are saved without their bodies here because the option for them is off. Such a record
  // has 1 in its fifth field and goes straight from the name to the properties.
  TPictureDoc doc;
  auto item = Picture(MakeBitmap(2, 2, platform::clRed), ztvaMiddle);
  item->ImageWidth = 20;
  item->Alt = u"a\r\nb";
  // Three lines follow the head: name, width and alt. The line break inside alt is written as the
  // bytes 1 and 2, since a real one would end the property early. The literal is split before the
  // b, which would otherwise be read as part of the hex escape.
  EXPECT_EQ(SaveRecord(*item, doc), "-3 3 0 0 1 0 1\r\npic\r\nwidth=20\r\nalt=a\x01\x02" "b\r\n");
  TZTHotGraphicItemInfo hot(nullptr, MakeBitmap(2, 2, platform::clRed), ztvaBaseline);
  // No property differs from its default, so the name is the one line that follows the head.
  EXPECT_EQ(SaveRecord(hot, doc, "h", true), "-10 1 -1 1 1 0 0\r\nh\r\n");
}

// tcolor is written only for a fixed colour. Setting one turns tmode from 0 to 1 and raises the
// line count from 3 to 4; 0x00FF00 is 65280 in decimal.
TEST(PictureRecord, TransparencyLines) {
  TPictureDoc doc;
  auto item = Picture(MakeBitmap(2, 2, platform::clRed));
  item->Image()->SetTransparent(true);
  EXPECT_EQ(SaveRecord(*item, doc), "-3 3 0 0 1 0 0\r\npic\r\ntransparent=1\r\ntmode=0\r\n");
  // The transparent colour is set on the bitmap itself and not through the item, and the record
  // must still pick it up.
  static_cast<platform::TBitmap*>(item->Image())->SetTransparentColor(0x00FF00);
  EXPECT_EQ(SaveRecord(*item, doc), "-3 4 0 0 1 0 0\r\npic\r\ntransparent=1\r\ntmode=1\r\ntcolor=65280\r\n");
}

// Fixes the order of the property lines. The nine lines are the name, the class, six properties
// and the hex body, and the fifth field is 0 because the body is stored as text.
TEST(PictureRecord, HexBodyAndPropertyOrder) {
  TPictureDoc doc;
  doc.options.Include(ztfoSavePicturesBody);
  auto item = Picture(MakeBitmap(1, 1, platform::clRed));
  item->SetResizable(false);
  item->ImageHeight = 7;
  item->SetMinHeightOnPage(30);
  item->NoHTMLImageSize = true;
  item->Interval = 2;
  item->ImageFileName = u"f.bmp";
  // The expected hex comes from the graphics writer, so this test is about where the body stands
  // and not about its bytes.
  const std::string hex = ZTFSaveGraphicToHex(*item->Image());
  EXPECT_EQ(SaveRecord(*item, doc),
            "-3 9 0 0 0 0 0\r\npic\r\nTBitmap\r\nresizable=0\r\nheight=7\r\nminheightonpage=30\r\n"
            "nohtmlsize=1\r\nainterval=2\r\nfilename=f.bmp\r\n" +
                hex + "\r\n");
}

TEST(PictureRecord, PictureThatCannotBeSavedIsReplacedByTheInvalidPicture) {
  TPictureDoc doc;
  doc.options.Include(ztfoSavePicturesBody);
  TZTGraphicItemInfo item(nullptr);  // no picture at all
  const std::string rec = SaveRecord(item, doc);
  EXPECT_EQ(rec.substr(0, 30), "-3 3 0 0 0 0 0\r\npic\r\nTBitmap\r\n");
  // Leaves out the 30 characters before the body and the 2 of the line break after it.
  std::string body = rec.substr(30, rec.size() - 32);
  platform::TBitmap bmp;
  platform::TStringStream s(ZTFHexToString(body));
  bmp.LoadFromStream(s);
  EXPECT_EQ(bmp.Width(), 16);
}

// Saves doc, loads it into a fresh document, saves that: the two saves must be equal.
void ExpectRoundTrip(TPictureDoc& doc, TPictureDoc& back) {
  platform::TStringStream first;
  ASSERT_TRUE(doc.SaveZTFToStream(first, false, 0, nullptr, nullptr, true));
  // The options and the style are taken over before the load, because the second save can match
  // the first only if it is made under the same settings. A failed ASSERT leaves just this helper,
  // and the calling test goes on.
  back.options = doc.options;
  back.style = doc.style;
  platform::TColor color = 0;
  // Saving left the stream at its end, so it has to be rewound before it can be read.
  first.SetPosition(0);
  ASSERT_TRUE(back.LoadZTFFromStream(first, color, nullptr, nullptr));
  platform::TStringStream second;
  ASSERT_TRUE(back.SaveZTFToStream(second, false, 0, nullptr, nullptr, true));
  EXPECT_EQ(second.DataString(), first.DataString());
}

// Saves three kinds of picture, as hex and as binary, and compares both the bytes and the restored
// items. Equal bytes alone would not show that the reader understood the properties.
TEST(PictureRecord, DocumentRoundTripIsByteIdentical) {
  struct Case {
    const char* name;
    std::initializer_list<TZTFOption> options;
  } cases[] = {{"hex", {ztfoSavePicturesBody}}, {"binary", {ztfoSavePicturesBody, ztfoSaveBinary}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPictureDoc doc;
    for (TZTFOption o : c.options) doc.options.Include(o);
    auto bmp = MakeBitmap(5, 3, platform::clRed);
    // The colour and the transparent flag are stored separately, and the colour must survive the
    // load as well.
    bmp->SetTransparentColor(platform::clRed);
    bmp->SetTransparent(true);
    auto item = Picture(std::move(bmp), ztvaAbsMiddle);
    item->ImageWidth = 10;
    item->Alt = u"\u00E9t\u00E9";
    item->Hint = u"tip";
    doc.AddItemR("first", std::move(item));
    auto inPara = Picture(MakeMetafile(20, 10, platform::clBlue));
    inPara->ParaNo = -1;  // continues the first picture's paragraph
    doc.AddItemR("mf", std::move(inPara));
    doc.AddItemR("hot", std::make_unique<TZTHotGraphicItemInfo>(nullptr, MakeBitmap(2, 2, platform::clLime),
                                                                   ztvaBaseline));
    TPictureDoc back;
    ExpectRoundTrip(doc, back);
    ASSERT_EQ(back.ItemCount(), 3);
    auto* first = dynamic_cast<TZTGraphicItemInfo*>(back.GetItem(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ItemText, "first");
    EXPECT_EQ(first->VAlign, ztvaAbsMiddle);
    EXPECT_EQ(first->Alt, u"\u00E9t\u00E9");
    EXPECT_EQ(first->Hint, u"tip");
    auto* bmpBack = dynamic_cast<platform::TBitmap*>(first->Image());
    ASSERT_NE(bmpBack, nullptr);
    // Pixel (4, 2) is the last one of the 5 x 3 bitmap, so a body cut short would show here.
    EXPECT_EQ(bmpBack->GetPixel(4, 2), platform::clRed);
    EXPECT_EQ(bmpBack->TransparentColor(), platform::clRed);
    EXPECT_TRUE(dynamic_cast<platform::TMetafile*>(static_cast<TZTGraphicItemInfo*>(back.GetItem(1))->Image()));
    EXPECT_EQ(back.GetItem(2)->StyleNo, ztsnHotPicture);
    EXPECT_TRUE(back.IsParaStart(0));
    // The metafile was added with ParaNo -1 and must still continue the first picture's paragraph
    // instead of opening one.
    EXPECT_FALSE(back.IsParaStart(1));
    EXPECT_TRUE(back.warnings.Empty());
  }
}

TEST(PictureRecord, WithoutBodyTheDocumentIsAskedByName) {
  TPictureDoc doc;
  doc.AddItemR("logo", Picture(MakeBitmap(2, 2, platform::clRed)));
  TPictureDoc back;
  // The supplied picture is 6 x 4 where the saved one was 2 x 2, so the width shows which of the
  // two the item ended up with.
  back.supply = [](const std::string&) { return MakeBitmap(6, 4, platform::clBlue); };
  // The two saves are equal although the pictures differ, since without a body the record holds
  // just the name and the properties.
  ExpectRoundTrip(doc, back);
  EXPECT_EQ(back.requested, std::vector<std::string>{"logo"});
  EXPECT_EQ(back.GetItem(0)->AsImage()->Width(), 6);
}

// A native document's pictures share one budget for the read, those the document hands out by
// name too: the ones past it are the invalid picture, with the warning and its message, and a
// later read starts afresh. A document whose pictures fit reads them all.
TEST(PictureRecord, PicturesPastTheReadsBudgetAreLeftOut) {
  TPictureDoc doc;
  doc.options.Include(ztfoSavePicturesBody);
  // Three equal pictures, so the budget alone decides how many are kept. Two fit into 80000 and
  // three don't, while three fit into 120000, so each may count for at most 40000.
  for (const char* name : {"a", "b", "c"}) doc.AddItemR(name, Picture(MakeBitmap(100, 100, platform::clRed)));
  platform::TStringStream saved;
  ASSERT_TRUE(doc.SaveZTFToStream(saved, false, 0, nullptr, nullptr, true));
  TPictureDoc named;
  // These two are saved without bodies. On loading, the document supplies a 100 x 100 picture for
  // each name, and it is that picture's size that counts against the budget.
  named.AddItemR("logo", Picture(MakeBitmap(2, 2, platform::clRed)));
  named.AddItemR("logo", Picture(MakeBitmap(2, 2, platform::clRed)));
  platform::TStringStream savedNames;
  ASSERT_TRUE(named.SaveZTFToStream(savedNames, false, 0, nullptr, nullptr, true));

  // The limit is stated in whole MiB, and the small budgets used here show as 0.
  const std::string message = "a picture of 100 x 100 pixels was left out: the document's pictures may take 0 MiB";
  struct Case {
    const char* name;
    platform::Int64 budget;
    platform::TStringStream* stream;
    std::vector<int> widths;
    std::vector<std::string> messages;
  } cases[] = {
      {"bodies", 80000, &saved, {100, 100, 16}, {message}},
      {"asked by name", 50000, &savedNames, {100, 16}, {message}},
      {"within the budget", 120000, &saved, {100, 100, 100}, {}},
  };
  // One document serves all the cases, so memory already counted or a warning left from an earlier
  // case would make a later one fail. The case that fits comes last, after two that ran over.
  TPictureDoc back;
  back.supply = [](const std::string&) { return MakeBitmap(100, 100, platform::clBlue); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    back.Clear();
    back.options = doc.options;
    // The budget has to be in place before the load, because it is applied as the pictures are
    // read.
    back.SetPictureMemoryBudget(c.budget);
    platform::TColor color = 0;
    c.stream->SetPosition(0);
    ASSERT_TRUE(back.LoadZTFFromStream(*c.stream, color, nullptr, nullptr));
    std::vector<int> widths;
    for (Integer i = 0; i < back.ItemCount(); ++i) widths.push_back(back.GetItem(i)->AsImage()->Width());
    EXPECT_EQ(widths, c.widths);
    EXPECT_EQ(back.ReadWarningMessages(), c.messages);
    // The warning flag and the message must agree: a load that fits leaves neither.
    EXPECT_EQ(back.warnings.Contains(ztfwPictureBeyondBudget), !c.messages.empty());
  }
}

// Runs the record's data lines through ReadZTFLine as the reader cuts them.
struct TReadResult {
  bool ok = true;
  // The item starts without a picture, so whatever it holds afterwards came from the lines.
  std::unique_ptr<TZTGraphicItemInfo> item = std::make_unique<TZTGraphicItemInfo>(nullptr);
};
// Each line is passed with its index and the total, from which the item can tell that a line is
// the last one and so the body. The loop stops at the first line refused. mode and state are kept
// from one line to the next, as the item may change them on the way.
TReadResult ReadLines(TPictureDoc& doc, Integer readType, const std::vector<std::string>& lines) {
  TReadResult r;
  TZTRawByteString name;
  TZTFReadMode mode = rmText;
  TZTFReadState state = rstData;
  bool ass = false;
  for (std::size_t i = 0; i < lines.size() && r.ok; ++i)
    r.ok = r.item->ReadZTFLine(lines[i], &doc, readType, static_cast<Integer>(i), static_cast<Integer>(lines.size()),
                               name, mode, state, true, ass);
  return r;
}

// Separates damage that costs one picture from damage that fails the load. A body that decodes but
// is no picture is replaced; one that can't be decoded, or is missing, is an error.
TEST(PictureRecord, BadBodiesAndUnknownClasses) {
  TPictureDoc doc;
  // Valid hex that is no bitmap: the invalid picture and a warning.
  auto r = ReadLines(doc, 0, {"p", "TBitmap", "width=5", "00112233445566778899"});
  EXPECT_TRUE(r.ok);
  ASSERT_NE(r.item->Image(), nullptr);
  EXPECT_EQ(r.item->Image()->Width(), 16);
  EXPECT_EQ(r.item->ImageWidth, 5);
  EXPECT_TRUE(doc.warnings.Contains(ztfwInvalidPicture));

  // A body that is not hex fails the record.
  EXPECT_FALSE(ReadLines(doc, 0, {"p", "TBitmap", "0G"}).ok);
  // Too few lines for a body.
  EXPECT_FALSE(ReadLines(doc, 0, {"p", "TBitmap"}).ok);

  // The warnings add up in the document, so they are cleared to show that the next one comes from
  // the unknown class.
  doc.warnings = {};
  EXPECT_FALSE(ReadLines(doc, 0, {"p", "TNoSuchPicture", "00"}).ok);
  EXPECT_TRUE(doc.warnings.Contains(ztfwUnknownPicFmt));
  // With this option an unknown class no longer fails the record. The item stays in the document
  // but has no picture and reports itself as not valid.
  doc.options.Include(ztfoIgnoreUnknownPicFmt);
  auto ignored = ReadLines(doc, 0, {"p", "TNoSuchPicture", "00"});
  EXPECT_TRUE(ignored.ok);
  EXPECT_FALSE(ignored.item->GetBoolValue(ztbpValid));

  // A non-bitmap class is made transparent; binary mode starts before the body.
  TZTRawByteString name;
  TZTFReadMode mode = rmText;
  TZTFReadState state = rstData;
  bool ass = false;
  TZTGraphicItemInfo item(nullptr);
  // Read type 2 announces a binary body. Of the three lines, the class at index 1 is the last
  // before the body, so the mode changes there and not after the name.
  ASSERT_TRUE(item.ReadZTFLine("p", &doc, 2, 0, 3, name, mode, state, true, ass));
  EXPECT_EQ(mode, rmText);
  ASSERT_TRUE(item.ReadZTFLine("TMetafile", &doc, 2, 1, 3, name, mode, state, true, ass));
  EXPECT_EQ(mode, rmBeforeBinary);
  EXPECT_TRUE(item.Image()->Transparent());
}

// A picture without a body is asked for by its name first, then by its file name joined to the
// document's folder. The second request is made only if the path stays inside that folder: a
// parent step, an absolute path, a drive letter or a URL leaves just the request by name.
TEST(PictureRecord, FileNamesResolveOnlyInsideTheDocumentFolder) {
  struct Case {
    const char* folder;
    const char* fileName;
    std::vector<std::string> requested;
  } cases[] = {
      {"/docs/a", "pics/x.png", {"name", "/docs/a/pics/x.png"}},
      {"/docs/a/", ".\\pics\\x.png", {"name", "/docs/a/pics/x.png"}},
      {"/docs/a", "../secret.png", {"name"}},
      {"/docs/a", "pics/../../x.png", {"name"}},
      {"/docs/a", "/etc/passwd", {"name"}},
      {"/docs/a", "C:\\x.png", {"name"}},
      {"/docs/a", "file:///etc/passwd", {"name"}},
      {"", "pics/x.png", {"name"}},  // no folder known: left unresolved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    TPictureDoc doc;
    doc.folder = c.folder;
    // Read type 1 means that no body follows, which is when the file name matters. The alt line
    // after it shows that reading goes on normally.
    auto r = ReadLines(doc, 1, {"name", std::string("filename=") + c.fileName, "alt=a"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(doc.requested, c.requested);
    // The file name is kept exactly as it was written, even when it was not resolved.
    EXPECT_EQ(r.item->ImageFileName, platform::UTF8ToUTF16(c.fileName));
  }
  // A picture given by name is not asked for again by file name.
  TPictureDoc doc;
  doc.folder = "/docs";
  // The request by name succeeds this time, so the file name must not lead to a second one.
  doc.supply = [](const std::string&) { return MakeBitmap(1, 1, platform::clRed); };
  ReadLines(doc, 1, {"name", "filename=x.png"});
  EXPECT_EQ(doc.requested, std::vector<std::string>{"name"});
}

// A picture whose own or stored size is past 22 inches a side (2112 pixels) is shown within it,
// proportions kept, and drawn on the page at that size; its stored size stays as it is.
TEST(PictureItem, ASizePastTheLargestShownIsBroughtWithinIt) {
  // One factor is applied to both sides, taken from the side that is too long. For 10000 x 100 it
  // is 2112 / 10000, which makes the height 21.12, shown as 21. For a stored width of 1000 with
  // the picture's own height of 4400 it is 0.48, which gives 480 x 2112.
  struct Case {
    const char* name;
    int ownWidth, ownHeight;
    TZTStyleLength storedWidth, storedHeight;
    Integer width, height;
  } cases[] = {
      {"own size", 4224, 10, 0, 0, 2112, 5},
      {"stored size", 8, 8, 10000, 100, 2112, 21},
      {"stored width, own height", 8, 4400, 1000, 0, 480, 2112},
      {"within", 2112, 10, 0, 0, 2112, 10},
  };
  TZTScreenAndDevice sad{};
  // The device has twice the screen's resolution, so the limit is applied in screen pixels first
  // and the result is then doubled.
  sad.ppixScreen = 96, sad.ppiyScreen = 96, sad.ppixDevice = 192, sad.ppiyDevice = 192;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = Picture(MakeBitmap(c.ownWidth, c.ownHeight, platform::clRed));
    item->ImageWidth = c.storedWidth;
    item->ImageHeight = c.storedHeight;
    EXPECT_EQ(item->GetImageWidth(nullptr), c.width);
    EXPECT_EQ(item->GetImageHeight(nullptr), c.height);
    EXPECT_EQ(item->GetImageWidthEx(nullptr, &sad), 2 * c.width);
    EXPECT_EQ(item->GetImageHeightEx(nullptr, &sad), 2 * c.height);
    // The limit affects what is shown and not what is stored, so saving the document again writes
    // the size it came with.
    EXPECT_EQ(item->ImageWidth, c.storedWidth);
  }
  auto item = Picture(MakeBitmap(4224, 10, platform::clRed));
  // The canvas is wider than the limit, so there is white left beside the picture to check. With a
  // spacing of 1 the picture covers x 1 to 2112: 2111 is inside it and 2116 is past it.
  platform::TBitmap canvas(2300, 20, platform::pf24bit);
  canvas.Canvas()->Brush().SetColor(platform::clWhite);
  canvas.Canvas()->FillRect(platform::TRect{0, 0, 2300, 20});
  item->Paint(0, 0, canvas.Canvas(), {}, nullptr, nullptr);
  EXPECT_EQ(canvas.GetPixel(2111, 3), platform::clRed);
  EXPECT_EQ(canvas.GetPixel(2116, 3), platform::clWhite);
}

// ---- Painting and printing

TEST(PictureItem, PaintDrawsThePictureAndTheSelectionFrame) {
  // The spacing of 1 moves the picture from (5, 5) to (6, 6), and its 10 x 6 pixels end at (15,
  // 11). The selection frame lies in the spacing around it, and the current-item frame one pixel
  // further out.
  TZTStyle style;
  style.SetSelColor(platform::clBlue);
  style.SetCurrentItemColor(platform::clLime);
  auto item = Picture(MakeBitmap(10, 6, platform::clRed));
  platform::TBitmap canvas(30, 30, platform::pf24bit);
  canvas.Canvas()->Brush().SetColor(platform::clWhite);
  canvas.Canvas()->FillRect(platform::TRect{0, 0, 30, 30});
  TZTItemDrawStates state;
  state.Include(ztidsSelected);
  state.Include(ztidsControlFocused);
  state.Include(ztidsCurrent);
  item->Paint(5, 5, canvas.Canvas(), state, &style, nullptr);
  EXPECT_EQ(canvas.GetPixel(6, 6), platform::clRed);    // picture starts after the spacing
  EXPECT_EQ(canvas.GetPixel(15, 11), platform::clRed);
  EXPECT_EQ(canvas.GetPixel(16, 12), platform::clBlue);  // frame: (5,5)-(17,13)
  EXPECT_EQ(canvas.GetPixel(5, 5), platform::clBlue);
  EXPECT_EQ(canvas.GetPixel(4, 4), platform::clLime);    // current item, one pixel further out
  EXPECT_EQ(canvas.GetPixel(20, 20), platform::clWhite);

  // Stretched to its own size and clipped to it.
  item->ImageWidth = 20;
  platform::TBitmap c2(30, 30, platform::pf24bit);
  c2.Canvas()->Brush().SetColor(platform::clWhite);
  c2.Canvas()->FillRect(platform::TRect{0, 0, 30, 30});
  item->Paint(0, 0, c2.Canvas(), {}, &style, nullptr);
  EXPECT_EQ(c2.GetPixel(20, 6), platform::clRed);
  EXPECT_EQ(c2.GetPixel(21, 6), platform::clWhite);
}

TEST(PictureItem, PrintToBitmapSlicesAPagePart) {
  auto bmp = MakeBitmap(4, 10, platform::clRed);
  // The lower half is made blue so that the printed slices show which rows they came from.
  for (int y = 5; y < 10; ++y)
    for (int x = 0; x < 4; ++x) bmp->SetPixel(x, y, platform::clBlue);
  auto item = Picture(std::move(bmp));
  // The target starts as 1 x 1 and is resized by the call to the picture's 4 x 10 pixels.
  platform::TBitmap whole(1, 1, platform::pf24bit);
  EXPECT_TRUE(item->PrintToBitmap(&whole, false, nullptr, nullptr, -1, ztcmColor));
  EXPECT_EQ(whole.Width(), 4);
  EXPECT_EQ(whole.Height(), 10);
  EXPECT_EQ(whole.GetPixel(0, 9), platform::clBlue);

  TZTImagePrintPart part;
  // The slice starts at row 5 of the picture, so its own row 0 is already blue. Here the caller
  // sizes the bitmap, to the 5 rows that are left.
  part.ImgTop = 5;
  platform::TBitmap slice(4, 5, platform::pf24bit);
  EXPECT_TRUE(item->PrintPartToBitmap(&slice, false, &part, 1));
  EXPECT_EQ(slice.GetPixel(0, 0), platform::clBlue);
  EXPECT_EQ(slice.GetPixel(3, 4), platform::clBlue);

  // A minimum height on the page lets the picture be split between pages. A stored height takes
  // that away again, although the minimum is still set.
  item->SetMinHeightOnPage(20);
  EXPECT_TRUE(item->PrintsAcrossPages(nullptr));
  item->ImageHeight = 30;
  EXPECT_FALSE(item->PrintsAcrossPages(nullptr));
}

TEST(PictureItem, PaletteCopiesIgnoreFurtherPalettes) {
  auto bmp = MakeBitmap(2, 2, platform::clRed, platform::pf8bit);
  auto item = Picture(std::move(bmp));
  // LOGPALETTE already contains one entry, so 255 more make room for a full palette of 256. The
  // call below uses just the first.
  std::vector<unsigned char> raw(sizeof(platform::LOGPALETTE) + 255 * sizeof(platform::PALETTEENTRY));
  auto* pal = reinterpret_cast<platform::LOGPALETTE*>(raw.data());
  pal->palVersion = 0x300;
  pal->palNumEntries = 1;
  item->UpdatePaletteInfo(ztpaCreateCopies, false, 1, pal);
  ASSERT_NE(item->ImageCopy, nullptr);
  // The copy has been drawn for the given palette and must not be mapped to another one
  // afterwards.
  EXPECT_TRUE(static_cast<platform::TBitmap*>(item->ImageCopy.get())->IgnorePalette());
  // Leaving palette mode frees the copy; no palette is needed for that, so null is passed.
  item->UpdatePaletteInfo(ztpaDoNothing, false, 1, nullptr);
  EXPECT_EQ(item->ImageCopy, nullptr);
}

// A document in palette mode: its pictures keep copies drawn with its palette.
struct TPaletteDoc : TPictureDoc {
  // The mode is a plain member, so a test can switch it between two updates of the same document.
  TZTPaletteAction GetDoInPaletteMode() override { return mode; }
  platform::HPALETTE GetZTPalette() override { return 1; }
  const std::vector<platform::PALETTEENTRY>* GetZTLogPalette() override { return &entries; }
  TZTPaletteAction mode = ztpaCreateCopies;
  std::vector<platform::PALETTEENTRY> entries{platform::PALETTEENTRY{1, 2, 3, 0}};
};

// The document hands its palette mode and palette to every picture item at once.
TEST(PictureItem, TheDocumentUpdatesEveryPicturesPalette) {
  TPaletteDoc doc;
  for (int i = 0; i < 2; ++i) doc.AddItemR("p", Picture(MakeBitmap(2, 2, platform::clRed, platform::pf8bit)));
  auto picture = [&](Integer i) { return static_cast<TZTGraphicItemInfo*>(doc.GetItem(i)); };
  // With two pictures in the document, an update that stopped after the first would be noticed.
  doc.UpdateItemsPaletteInfo();
  for (Integer i = 0; i < 2; ++i) ASSERT_NE(picture(i)->ImageCopy, nullptr) << i;
  doc.mode = ztpaDoNothing;
  // Changing the mode does nothing by itself: the copies go when the document is told to update
  // its items.
  doc.UpdateItemsPaletteInfo();
  for (Integer i = 0; i < 2; ++i) EXPECT_EQ(picture(i)->ImageCopy, nullptr) << i;
}

// A picture takes the document's palette as it is added, however it comes in: appended, or
// read from the native format.
TEST(PictureItem, APictureTakesTheDocumentsPaletteWhenItIsAdded) {
  // Declared before the documents that point to it, so that it outlives them.
  TZTStyle style;
  TPaletteDoc doc;
  doc.style = &style;
  doc.options.Include(ztfoSavePicturesBody);
  // The two ways of adding a picture directly, as a finished item and as a graphic the document
  // wraps in one, must both leave a palette copy.
  doc.AddItemR("appended", Picture(MakeBitmap(2, 2, platform::clRed, platform::pf8bit)));
  doc.AddPictureEx("added", MakeBitmap(2, 2, platform::clRed, platform::pf8bit), 0, ztvaBaseline);
  auto picture = [](TCustomZTData& d, Integer i) { return static_cast<TZTGraphicItemInfo*>(d.GetItem(i)); };
  for (Integer i = 0; i < 2; ++i) EXPECT_NE(picture(doc, i)->ImageCopy, nullptr) << i;

  platform::TStringStream saved;
  ASSERT_TRUE(doc.SaveZTFToStream(saved, false, 0, nullptr, nullptr, true));
  TPaletteDoc back;
  back.style = &style;
  back.options = doc.options;
  platform::TColor color = 0;
  saved.SetPosition(0);
  // No palette update is requested after the load: the reader has to prepare each picture as it
  // comes in.
  ASSERT_TRUE(back.LoadZTFFromStream(saved, color, nullptr, nullptr));
  ASSERT_EQ(back.ItemCount(), 2);
  for (Integer i = 0; i < 2; ++i) EXPECT_NE(picture(back, i)->ImageCopy, nullptr) << i;
  // A second read appends behind what is there.
  saved.SetPosition(0);
  // Appending takes a different route into the document than loading does, so just the new items 2
  // and 3 are checked afterwards.
  ASSERT_TRUE(back.AppendZTFFromStream(saved, -1, color, nullptr));
  ASSERT_EQ(back.ItemCount(), 4);
  for (Integer i = 2; i < 4; ++i) EXPECT_NE(picture(back, i)->ImageCopy, nullptr) << i;

  // Out of palette mode, nothing is copied.
  TPaletteDoc plain;
  plain.mode = ztpaDoNothing;
  plain.AddItemR("p", Picture(MakeBitmap(2, 2, platform::clRed, platform::pf8bit)));
  EXPECT_EQ(picture(plain, 0)->ImageCopy, nullptr);
}

// A document in palette mode with the 216 colours of the web cube, red varying fastest.
struct TWebPaletteDoc : TPictureDoc {
  TZTPaletteAction GetDoInPaletteMode() override { return mode; }
  platform::HPALETTE GetZTPalette() override { return 1; }
  const std::vector<platform::PALETTEENTRY>* GetZTLogPalette() override { return &entries; }
  TZTPaletteAction mode = ztpaAssignPalette;
  // Entry r + 6g + 36b holds the colour (51r, 51g, 51b), with r, g and b from 0 to 5. Pure red is
  // therefore entry 5 and white entry 215.
  std::vector<platform::PALETTEENTRY> entries = [] {
    std::vector<platform::PALETTEENTRY> cube;
    for (int b = 0; b < 6; ++b)
      for (int g = 0; g < 6; ++g)
        for (int r = 0; r < 6; ++r)
          cube.push_back(
              platform::PALETTEENTRY{platform::Byte(51 * r), platform::Byte(51 * g), platform::Byte(51 * b), 0});
    return cube;
  }();
};

std::unique_ptr<platform::TJPEGImage> Jpeg(int w, int h, platform::TColor color) {
  auto jpeg = std::make_unique<platform::TJPEGImage>();
  jpeg->Assign(*MakeBitmap(w, h, color));
  // Compressing here gives the JPEG data of its own, which the test can compare after the palette
  // has been assigned.
  jpeg->Compress();
  return jpeg;
}

// The picture of item i as printing draws it (Preview: the palette copy where there is one).
std::vector<platform::TColor> PrintedRow(TCustomZTData& doc, Integer i, bool preview) {
  // Starts as a single pixel and takes the picture's size when it is printed into, so the row is
  // as long as the picture is wide.
  platform::TBitmap printed(1, 1, platform::pf24bit);
  EXPECT_TRUE(static_cast<TZTGraphicItemInfo*>(doc.GetItem(i))->PrintToBitmap(&printed, preview, nullptr, nullptr, -1,
                                                                            ztcmColor));
  std::vector<platform::TColor> row;
  for (int x = 0; x < printed.Width(); ++x) row.push_back(printed.GetPixel(x, 0));
  return row;
}

// In the palette-assigning mode every picture shows its nearest palette colours as it comes into
// the document: a JPEG and a true-colour bitmap become 8-bit pixels on the palette, the JPEG
// keeping its compressed data so that it saves as it came, and an indexed bitmap's pixels move
// to the palette's entries of their colours.
TEST(PictureItem, AssigningThePaletteGivesEveryPictureItsNearestColours) {
  // The steps of the cube are 51 apart: 200 goes to 204, 30 to 51 and 90 to 102, which is where
  // the second colour comes from.
  const platform::TColor pink = platform::RGB(200, 30, 90), onPalette = platform::RGB(204, 51, 102);
  TWebPaletteDoc doc;
  auto jpeg = Jpeg(8, 4, pink);
  // The data is copied out before the JPEG is moved into the document and can no longer be reached
  // through this pointer.
  const std::string jpegData = jpeg->Data();
  doc.AddPictureEx("jpeg", std::move(jpeg), 0, ztvaBaseline);
  doc.AddPictureEx("bitmap", MakeBitmap(8, 4, pink), 0, ztvaBaseline);
  doc.AddPictureEx("indexed", MakeBitmap(8, 4, platform::clRed, platform::pf8bit), 0, ztvaBaseline);
  auto image = [&](Integer i) { return static_cast<TZTGraphicItemInfo*>(doc.GetItem(i))->Image(); };

  auto* shownJpeg = dynamic_cast<platform::TJPEGImage*>(image(0));
  ASSERT_NE(shownJpeg, nullptr);
  EXPECT_EQ(shownJpeg->PixelFormat(), platform::jf8Bit);
  EXPECT_EQ(shownJpeg->Bitmap().PixelFormat(), platform::pf8bit);
  EXPECT_EQ(shownJpeg->Bitmap().GetPixel(3, 2), onPalette);
  // Only the decoded pixels moved to the palette. If the data were compressed again, saving the
  // document would change the picture.
  EXPECT_EQ(shownJpeg->Data(), jpegData);

  for (Integer i : {1, 2}) {
    SCOPED_TRACE(i);
    auto* bitmap = dynamic_cast<platform::TBitmap*>(image(i));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->PixelFormat(), platform::pf8bit);
    // The whole palette is taken over, also by the bitmap that had one of its own before.
    EXPECT_EQ(bitmap->Palette().size(), 216u);
  }
  EXPECT_EQ(static_cast<platform::TBitmap*>(image(1))->GetPixel(7, 3), onPalette);
  // Red is entry 5 of the cube.
  EXPECT_EQ(static_cast<platform::TBitmap*>(image(2))->Surface().GetPixelValue(0, 0), 5u);

  // Printing must use the converted pixels, so all 8 columns have the palette colour and none the
  // original pink.
  for (Integer i : {0, 1}) EXPECT_EQ(PrintedRow(doc, i, false), std::vector<platform::TColor>(8, onPalette)) << i;
  EXPECT_EQ(PrintedRow(doc, 2, false), std::vector<platform::TColor>(8, platform::clRed));
}

// Pictures of every bitmap format read from the native format into a document in palette mode
// print in their nearest palette colours: assigned to the pictures themselves, or drawn from the
// copies kept beside them, which leave the pictures as they were.
TEST(PictureItem, BitmapsOfEveryFormatReadIntoAPaletteDocumentPrintInTheirNearestColours) {
  // All four colours are in the cube, so any change in the printed row comes from the bitmap's own
  // format. One bit per pixel holds just black and white, and there red and blue have already
  // turned black in the source.
  const std::vector<platform::TColor> columns{platform::clWhite, platform::clBlack, platform::clRed, platform::clBlue};
  struct Case {
    std::string name;
    platform::TPixelFormat format;
    std::vector<platform::TColor> printed;
  };
  const std::vector<Case> cases{
      {"1-bit", platform::pf1bit, {platform::clWhite, platform::clBlack, platform::clBlack, platform::clBlack}},
      {"4-bit", platform::pf4bit, columns},
      {"8-bit", platform::pf8bit, columns},
      {"24-bit", platform::pf24bit, columns},
  };
  TZTStyle style;
  // The source document is not in palette mode, so the stream holds the bitmaps in their original
  // formats.
  TPictureDoc source;
  source.style = &style;
  source.options.Include(ztfoSavePicturesBody);
  for (const Case& c : cases) {
    auto bitmap = std::make_unique<platform::TBitmap>(4, 2, c.format);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) bitmap->SetPixel(x, y, columns[std::size_t(x)]);
    source.AddPictureEx(c.name, std::move(bitmap), 0, ztvaBaseline);
  }
  platform::TStringStream saved;
  ASSERT_TRUE(source.SaveZTFToStream(saved, false, 0, nullptr, nullptr, true));

  // Both modes read the same stream and must print the same colours. They differ in whether the
  // item's own bitmap is changed.
  for (TZTPaletteAction mode : {ztpaAssignPalette, ztpaCreateCopies}) {
    TWebPaletteDoc doc;
    doc.mode = mode;
    doc.style = &style;
    platform::TColor color = 0;
    // The stream was left at its end by the save or by the previous pass.
    saved.SetPosition(0);
    ASSERT_TRUE(doc.LoadZTFFromStream(saved, color, nullptr, nullptr));
    ASSERT_EQ(doc.ItemCount(), Integer(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].name + (mode == ztpaAssignPalette ? ", assigned" : ", copies"));
      // Preview is on so that the copy is drawn where there is one; in the assigning mode the
      // picture itself is.
      EXPECT_EQ(PrintedRow(doc, Integer(i), true), cases[i].printed);
      const auto* item = static_cast<TZTGraphicItemInfo*>(doc.GetItem(Integer(i)));
      const auto* own = static_cast<const platform::TBitmap*>(item->Image());
      // With copies the original keeps its format, so saving the document again loses nothing;
      // assigning turns it into 8-bit pixels.
      EXPECT_EQ(own->PixelFormat(), mode == ztpaCreateCopies ? cases[i].format : platform::pf8bit);
    }
  }
}

// The nearest item of a class before a place, found inside the documents of items too.
TEST(PictureItem, ThePreviousPictureIsFoundInDocumentOrder) {
  TPictureDoc doc;
  doc.AddNLR("a", 0, 0);
  doc.AddItemR("first", Picture(MakeBitmap(1, 1, platform::clRed)));
  doc.AddNLR("b", 0, 0);
  // The search starts at the given item and includes it: from 2 it goes back to the picture at 1,
  // and from 1 it finds that same picture.
  EXPECT_EQ(doc.GetPrevItemOfClass<TZTGraphicItemInfo>(2), doc.GetItem(1));
  EXPECT_EQ(doc.GetPrevItemOfClass<TZTGraphicItemInfo>(1), doc.GetItem(1));
  EXPECT_EQ(doc.GetPrevItemOfClass<TZTGraphicItemInfo>(0), nullptr);
  // Nothing of the class lies before the place, and the answer is null, not the nearest item of
  // another class.
  EXPECT_EQ(doc.GetPrevItemOfClass<TZTBreakItemInfo>(2), nullptr);
}

// ---- RTF, HTML, text

TEST(PictureItem, RtfOfAHiddenPicture) {
  TPictureDoc doc;
  auto item = Picture(MakeBitmap(2, 2, platform::clRed));
  // The same item is written twice, and the two results are compared with each other, so the
  // picture data need not be spelled out.
  platform::TStringStream visible, hidden;
  item->SaveRTF(visible, "", &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, false);
  item->SaveRTF(hidden, "", &doc, 0, 0, nullptr, nullptr, nullptr, nullptr, true);
  EXPECT_EQ(visible.DataString().substr(0, 6), "{\\pict");
  // Hiding adds a group around the output and changes nothing inside it.
  EXPECT_EQ(hidden.DataString(), "{\\v" + visible.DataString() + "}");
  // A picture has no plain-text form and adds nothing to text output.
  EXPECT_EQ(item->AsText(80, &doc, "", "", false, false, 1252), "");
}

// Gives each HTML test a folder for the pictures the writer saves, together with a document and a
// running picture number that last for the whole test.
class PictureHTML : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so two tests of this fixture don't write into each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("zt_pich_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // no_ is passed to the writer, which raises it for each picture it saves. Calls within one test
  // therefore get img1, img2 and so on, and changing their order changes the expected names. UTF-8
  // is added to whatever options the caller gives.
  std::string Html(TZTGraphicItemInfo& item, TZTSaveOptions options, bool css = false) {
    platform::TStringStream s;
    item.SaveToHTML(s, &doc_, 0, "", dir_.string() + "/", "img", no_, platform::clWhite, options | ztsoUTF8, css,
                    nullptr);
    return s.DataString();
  }
  std::filesystem::path dir_;
  TPictureDoc doc_;
  Integer no_ = 0;
};

// One item is changed step by step, and each setting stays on for the later calls: once
// NoHTMLImageSize is set, the size is left out even where ztsoImageSizes asks for it.
TEST_F(PictureHTML, ElementAndSavedPicture) {
  auto item = Picture(MakeBitmap(8, 4, platform::clRed), ztvaMiddle);
  item->Alt = u"a \"q\" & b";
  item->Hint = u"tip";
  EXPECT_EQ(Html(*item, ztsoNoHypertextImageBorders | ztsoImageSizes),
            "<img align=middle border=0 width=8 height=4 alt=\"a &quot;q&quot; &amp; b\" hspace=1 vspace=1 "
            "title=\"tip\" src=\"img1.jpg\">");
  // The file is read back to show that the src attribute names a picture that was really written.
  auto saved = platform::LoadGraphicFromFile((dir_ / "img1.jpg").string());
  EXPECT_EQ(saved->Width(), 8);

  item->NoHTMLImageSize = true;
  // The spacing, the texts and the alignment are reset so that their attributes disappear and the
  // short forms below can be compared whole.
  item->Spacing = 0;
  item->Alt.clear();
  item->Hint.clear();
  item->VAlign = ztvaBaseline;
  // XHTML 1.1 requires the alt attribute.
  EXPECT_EQ(Html(*item, ztsoImageSizes | ztsoXHTML), "<img alt=\"\" src=\"img2.jpg\" />");
  // Hidden is not reset afterwards, which is why the display rule turns up again in the last
  // expected string.
  item->Hidden = true;
  EXPECT_EQ(Html(*item, ztsoImageSizes, true), "<img alt=\"\" style=\"display : none;\" src=\"img3.jpg\">");
  // XHTML has no border, spacing or alignment attributes: they go into the style attribute.
  item->Spacing = 1;
  item->VAlign = ztvaMiddle;
  EXPECT_EQ(Html(*item, ztsoNoHypertextImageBorders | ztsoXHTML, true),
            "<img alt=\"\" style=\"border-width: 0; margin: 1px; vertical-align: middle; display : none;\" "
            "src=\"img4.jpg\" />");
}

TEST_F(PictureHTML, ItemFileNamesAreWrittenRelative) {
  auto item = Picture(MakeBitmap(8, 4, platform::clRed));
  item->Spacing = 0;
  // The path starts with the folder the page is saved to, and that part is cut off to make the
  // link relative. The ampersand in the name is escaped for the attribute.
  item->ImageFileName = platform::UTF8ToUTF16(dir_.string() + "/pics/a&b.png");
  EXPECT_EQ(Html(*item, ztsoUseItemImageFileNames), "<img src=\"pics/a&amp;b.png\">");
  // The counter is unchanged because the existing file is linked instead of a new one being saved.
  EXPECT_EQ(no_, 0);  // nothing saved
  TZTGraphicItemInfo empty(nullptr);
  // An item without a picture writes no element at all, so the page gets no broken image.
  EXPECT_EQ(Html(empty, 0), "");
}

}  // namespace
}  // namespace zt
