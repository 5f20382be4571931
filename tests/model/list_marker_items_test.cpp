/*
 * Checks single list markers through the jobs a document gives them: native record, plain text,
 * RTF, HTML, sizing, painting, undo and page-wise saving. A test first adds list styles to the
 * shared sheet, then either builds a loose marker or enters one through AddMarkerPara, which also
 * numbers it. A loose marker keeps Counter 1 and an empty DisplayString unless the test sets them,
 * so tests about numbers use entered ones. Markers find their formatting through list index and
 * level in the sheet, so a change to a level shows in the next call on an existing marker.
 */
#include <gtest/gtest.h>

#include "foundation/text/item_text.h"
#include "foundation/zt_lists.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/items/picture_writers.h"
#include "model/zt_item_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/streams.h"
#include "tests/model/list_marker_test_support.h"

namespace zt {
namespace {

using namespace marker_test;

class ListMarkerTest : public ::testing::Test {
 protected:
  ListMarkerTest() { doc.style = &sheet; }
  TZTListLevel& Level(Integer list, Integer level) { return *sheet.ListStyles()->Items(list)->Levels().Items(level); }
  // Without the two tables the marker comes out as a bare group of text; with both it becomes a
  // \listtext group followed by \ls and \ilvl. The call may change l2, so a test that passes the
  // tables must expect them to move on from one marker to the next.
  std::string Rtf(TZTMarkerItemInfo& m, TZTIntegerList* l1 = nullptr, TZTIntegerList* l2 = nullptr) {
    platform::TStringStream out;
    m.SaveRTF(out, "", &doc, 0, 0, nullptr, nullptr, l1, l2, false);
    return out.DataString();
  }
  std::string Text(const TZTMarkerItemInfo& m, bool unicode, platform::Cardinal cp = 1252) {
    return m.AsText(80, &doc, {}, "", false, unicode, cp);
  }

  // The sheet stands before the document because doc.style is a plain pointer to it: members are
  // destroyed in reverse order, so the document goes while its sheet still exists.
  TZTStyle sheet;
  TMarkerDoc doc;
};

TEST_F(ListMarkerTest, FactoryCreateAndAssign) {
  RegisterListMarkerItemClass();  // other suites install stand-ins for a while
  std::unique_ptr<TCustomZTItemInfo> item = CreateItemByStyleNo(ztsnListMarker, &doc);
  // The factory hands out the base class, so the cast is what proves that the registry built a
  // real marker. The assertion has to stop the test here, as the lines below go through the
  // pointer.
  auto* m = dynamic_cast<TZTMarkerItemInfo*>(item.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Counter, 1);
  EXPECT_FALSE(m->SameAsPrev());
  EXPECT_TRUE(m->GetBoolValue(ztbpCanSaveUnicode));
  EXPECT_TRUE(m->GetBoolValueEx(ztbpActualPrintSize, &sheet));

  // The arguments after the document are list 3, level 2, start value 7 and reset. They differ
  // from one another, so a copy that mixed up two numbers would fail below.
  TZTMarkerItemInfo src(&doc, 3, 2, 7, true);
  src.Counter = 9;
  src.DisplayString = u"9.";
  src.NoHTMLImageSize = true;
  src.ParaNo = 4;
  m->Assign(src);
  EXPECT_EQ(m->ListNo, 3);
  EXPECT_EQ(m->Level, 2);
  EXPECT_EQ(m->StartFrom, 7);
  EXPECT_TRUE(m->Reset);
  EXPECT_TRUE(m->NoHTMLImageSize);
  EXPECT_EQ(m->ParaNo, 4);
  EXPECT_EQ(m->Counter, 1);  // counters and texts come from the list, not from copies
  EXPECT_TRUE(m->DisplayString.empty());
}

TEST_F(ListMarkerTest, LevelLookupClampsToTheLastLevel) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "a"}, {ztlstDecimal, "b"}, {ztlstDecimal, "c"}});
  const Integer empty = AddListStyle(sheet, {});
  // Level 5 of a list with three levels gives the last one, index 2. Clamping works in that
  // direction only: a level of -1, a list of -1, a list without levels and index 7, where the
  // sheet has two lists, give null, which callers must expect.
  struct Case {
    Integer listNo, level;
    TZTListLevel* expected;
  } cases[] = {{list, 0, &Level(list, 0)}, {list, 5, &Level(list, 2)}, {list, -1, nullptr},
               {-1, 0, nullptr},           {empty, 0, nullptr},         {7, 0, nullptr}};
  for (const Case& c : cases) {
    TZTMarkerItemInfo m(&doc, c.listNo, c.level, 0, false);
    EXPECT_EQ(m.GetLevelInfo(&sheet), c.expected) << c.listNo << "/" << c.level;
  }
  EXPECT_EQ(GetListLevelInfo(&sheet, list, 9), &Level(list, 2));
}

TEST_F(ListMarkerTest, NativeRecordWritesAndReadsBack) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}}, "Numbers");
  AddListStyle(sheet, {{ztlstDecimal, "%0:s."}}, "Other \"quoted\"");
  // The marker uses the second list and level 3, though that list has one level. The record must
  // keep the 3 as it is, because clamping belongs to the lookup of the level and not to the saved
  // data.
  TZTMarkerItemInfo m(&doc, list + 1, 3, 5, true);
  m.ParaNo = 0;
  m.NoHTMLImageSize = true;
  m.SetPageBreakBefore(true);
  // The header ends with list, level, start value and reset, here 1 3 5 1. With style names
  // switched on, the list index becomes the quoted list name and each quote inside it is doubled;
  // level, start value and reset stay numbers.
  struct Case {
    bool names;
    const char* record;
  } cases[] = {{false, "-11 1 0 2 0 0 1 3 5 1\r\nnohtmlsize=1\r\n"},
               {true, "-11 1 \"Paragraph Style\" 2 0 0 \"Other \"\"quoted\"\"\" 3 5 1\r\nnohtmlsize=1\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    doc.ztfOptions = c.names ? TZTFOptions{ztfoUseStyleNames} : TZTFOptions{};
    platform::TStringStream out;
    m.SaveZTF(out, &doc, 0, 0, {}, nullptr, true);  // ForceSameAsPrev does not apply to markers
    EXPECT_EQ(out.DataString(), c.record);

    const std::string header = out.DataString().substr(0, out.DataString().find('\r'));
    // The search finds the two zeros in front of the list name, and adding 4 skips "0 0 " so that
    // the tail begins at the opening quote. The reader wants just this part, since the fields
    // before it are not the marker's own.
    const std::string tail = c.names ? header.substr(header.find("0 0 \"Other") + 4) : "1 3 5 1";
    TZTMarkerItemInfo back(&doc);
    std::size_t pos = 0;
    bool byName = false;
    ASSERT_TRUE(back.ReadZTFHeaderTail(tail, pos, &doc, true, byName));
    back.ReadZTFExtraProperty("nohtmlsize=1", true);
    EXPECT_EQ(byName, c.names);
    EXPECT_EQ(back.ListNo, list + 1);
    EXPECT_EQ(back.Level, 3);
    EXPECT_EQ(back.StartFrom, 5);
    EXPECT_TRUE(back.Reset);
    EXPECT_TRUE(back.NoHTMLImageSize);
  }
}

TEST_F(ListMarkerTest, NativeTailErrorsAndLimits) {
  AddListStyle(sheet, {{ztlstDecimal, "%0:s."}}, "A");
  AddListStyle(sheet, {{ztlstDecimal, "%0:s."}}, "B");
  // "B" is found by name as list 1, while an unknown name falls back to list 0. Level 300 is cut
  // to ZTMaxListLevel and -7 is raised to -1, a level for which the lookup gives null. Three
  // fields, a list that is neither number nor quoted name, and a start value too large for 32 bits
  // make the read fail; the expected numbers in those rows are fillers and are not compared.
  struct Case {
    const char* tail;
    bool ok;
    Integer listNo, level;
  } cases[] = {{"\"B\" 0 0 0", true, 1, 0},   {"\"nope\" 1 0 0", true, 0, 1},  {"0 300 0 0", true, 0, ZTMaxListLevel},
               {"0 -7 0 0", true, 0, -1},     {"1 2 3", false, 0, 0},          {"x 0 0 0", false, 0, 0},
               {"0 0 0 99999999999", false, 0, 0}};
  for (const Case& c : cases) {
    TZTMarkerItemInfo m(&doc);
    std::size_t pos = 0;
    bool byName = false;
    EXPECT_EQ(m.ReadZTFHeaderTail(c.tail, pos, &doc, true, byName), c.ok) << c.tail;
    if (!c.ok) continue;
    EXPECT_EQ(m.ListNo, c.listNo) << c.tail;
    EXPECT_EQ(m.Level, c.level) << c.tail;
  }
}

TEST_F(ListMarkerTest, DocumentRoundTripIsByteIdentical) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstLowerAlpha, "%0:s.%1:s"}});
  AddMarkerPara(doc, list, 0);
  // Level 1 restarts at 4, which lower alpha shows as d, so with the parent's 1 the text is "1.d".
  // The third marker returns to level 0 and continues there with 2.
  AddMarkerPara(doc, list, 1, 4, true);
  AddMarkerPara(doc, list, 0);
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary);
    doc.ztfOptions = binary ? TZTFOptions{ztfoSaveBinary} : TZTFOptions{};
    platform::TStringStream first;
    ASSERT_TRUE(doc.SaveZTFToStream(first, false, platform::clNone, nullptr, nullptr, true));
    // The header line of a marker is readable text in the binary form too, so one search serves
    // both passes. Its last four fields are list 0, level 1, start value 4 and reset 1.
    EXPECT_NE(first.DataString().find("-11 0 0 0 0 0 0 1 4 1"), std::string::npos);
    TMarkerDoc copy;
    copy.style = &sheet;
    // The copy needs the same options for its own save; otherwise the second stream would be in
    // another form and the byte comparison would mean nothing.
    copy.ztfOptions = doc.ztfOptions;
    // Saving leaves the position at the end of the stream, so it must go back to the start before
    // loading.
    first.SetPosition(0);
    platform::TColor color = platform::clNone;
    ASSERT_TRUE(copy.LoadZTFFromStream(first, color, nullptr, nullptr));
    // Loaded markers are numbered again.
    ASSERT_NE(copy.GetMarkers(false), nullptr);
    ASSERT_EQ(copy.GetMarkers(false)->Count(), 3);
    EXPECT_EQ(copy.GetMarkers(false)->Items(1)->DisplayString, u"1.d");
    EXPECT_EQ(copy.GetMarkers(false)->Items(2)->DisplayString, u"2.");
    platform::TStringStream second;
    ASSERT_TRUE(copy.SaveZTFToStream(second, false, platform::clNone, nullptr, nullptr, true));
    EXPECT_EQ(second.DataString(), first.DataString());
  }
}

TEST_F(ListMarkerTest, SizeAgainstTheIndents) {
  const Integer list = AddListStyle(sheet, {{ztlstImageList, ""}});
  platform::TCustomImageList images(20, 10);
  TZTListLevel& level = Level(list, 0);
  level.SetImageList(&images);
  level.SetLeftIndent(30);
  level.SetFirstIndent(10);
  level.SetMarkerIndent(0);  // room: 40 pixels
  TZTMarkerItemInfo m(&doc, list, 0, 0, false);
  // The room is 30 + 10 - 0 = 40 and the image is 20 wide. Left alignment keeps the width at 40.
  // Right alignment puts the whole image before the marker position, so the shift is -20 and the
  // width 20 + 40 = 60; centring moves it by half, giving -10 and 50. Right to left the shift
  // changes its sign, and SpaceAtLeft is the width without the image: 60 - 20 = 40 and 40 - 20 =
  // 20.
  struct Case {
    TZTMarkerAlignment align;
    bool rtl;
    Integer width, hShift, spaceAtLeft;
  } cases[] = {{ztmaLeft, false, 40, 0, 0},   {ztmaRight, false, 60, -20, 0}, {ztmaCenter, false, 50, -10, 0},
               {ztmaRight, true, 60, 20, 40}, {ztmaLeft, true, 40, 0, 20}};
  for (const Case& c : cases) {
    level.SetMarkerAlignment(c.align);
    const TZTMarkerSize s = m.CalcSize(nullptr, &doc, nullptr, false, c.rtl);
    EXPECT_EQ(s.Width, c.width) << c.align << c.rtl;
    EXPECT_EQ(s.HShift, c.hShift) << c.align << c.rtl;
    EXPECT_EQ(s.Overhang, c.hShift) << c.align << c.rtl;
    EXPECT_EQ(s.SpaceAtLeft, c.spaceAtLeft) << c.align << c.rtl;
    EXPECT_EQ(s.Height, 10);
  }
  level.SetMarkerAlignment(ztmaRight);
  // The minimum width is the room of 40, although CalcSize gives 60 for the same right-aligned
  // marker.
  EXPECT_EQ(m.GetMinWidth(nullptr, nullptr, &doc), 40);
  // The device has 192 dots per inch against 96 on the screen, so both parts double: the image
  // from 20 to 40 and the room from 40 to 80.
  const TZTScreenAndDevice printer{96, 96, 192, 192, 0, 0};
  EXPECT_EQ(m.CalcSize(nullptr, &doc, &printer, false, false).Width, 40 + 80);
  // List -1 has no level, so there is nothing to measure and the size must come back as zeros
  // rather than fail on the missing level.
  TZTMarkerItemInfo none(&doc, -1, 0, 0, false);
  const TZTMarkerSize zero = none.CalcSize(nullptr, &doc, nullptr, false, false);
  EXPECT_EQ(zero.Width + zero.Height + zero.HShift, 0);
  EXPECT_TRUE(m.GetBoolValueEx(ztbpPrintToBMP, &sheet));
  EXPECT_FALSE(none.GetBoolValueEx(ztbpPrintToBMP, &sheet));
}

// A tab after the marker fills the room up to the text's indent; a marker that reaches the
// indent leaves its tab to the layout (the next tab stop). A space or nothing after it leaves no
// room: the text follows the marker.
TEST_F(ListMarkerTest, WhatFollowsTheMarker) {
  const Integer list = AddListStyle(sheet, {{ztlstImageList, ""}});
  platform::TCustomImageList images(20, 10);
  TZTListLevel& level = Level(list, 0);
  level.SetImageList(&images);
  level.SetFirstIndent(0);  // the room is the left indent
  TZTMarkerItemInfo m(&doc, list, 0, 0, false);
  platform::TBitmap canvasOwner(10, 10, platform::pf24bit);
  platform::TCanvas* canvas = canvasOwner.Canvas();
  // The width of a space depends on the font, so the canvas gets the level's font before
  // measuring; otherwise the expected 20 + space could differ from what the marker finds.
  canvas->Font().Assign(*level.Font());
  const Integer space = canvas->TextWidth(u" ");
  ASSERT_GT(space, 0);
  // The image is 20 wide. A room of 21 is filled by the tab, but a room of exactly 20 already
  // counts as reached, so TabFollows turns true there and the width stays 20. With a room of 5 the
  // marker keeps its full 20. For a space or nothing the room of 40 plays no part.
  struct Case {
    TZTMarkerFollow follow;
    Integer room, width, minWidth;
    bool tabFollows;
  } cases[] = {{ztmfTab, 40, 40, 40, false},         {ztmfTab, 21, 21, 21, false},
               {ztmfTab, 20, 20, 20, true},          {ztmfTab, 5, 20, 20, true},
               {ztmfSpace, 40, 20 + space, 20 + space, false}, {ztmfNothing, 40, 20, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.follow) + " in " + std::to_string(c.room));
    level.SetMarkerFollow(c.follow);
    level.SetLeftIndent(c.room);
    const TZTMarkerSize s = m.CalcSize(canvas, &doc, nullptr, false, false);
    EXPECT_EQ(s.Width, c.width);
    EXPECT_EQ(s.TabFollows, c.tabFollows);
    EXPECT_EQ(m.GetMinWidth(nullptr, canvas, &doc), c.minWidth);
    Integer hShift = 0, desc = 0;
    // Layout hands the result to the marker, which then answers through TabFollows(). One marker
    // serves all rows, and the expected answer goes from false to true and back, so an answer left
    // over from an earlier row would be noticed.
    m.OnDocWidthChange(500, nullptr, false, canvas, &doc, nullptr, hShift, desc, false, false, false);
    EXPECT_EQ(m.TabFollows(), c.tabFollows);
  }
}

// A damaged file's level may put the text billions of units after a marker billions before the
// margin: the room up to the text is counted without overflow, and the marker's size stays a size.
TEST_F(ListMarkerTest, HostileIndentsLeaveARoomThatFits) {
  const Integer list = AddListStyle(sheet, {{ztlstImageList, ""}});
  platform::TCustomImageList images(20, 10);
  TZTListLevel& level = Level(list, 0);
  level.SetImageList(&images);
  level.SetMarkerFollow(ztmfTab);
  constexpr Integer big = 2000000000;
  // Each number fits into 32 bits, but left + first - marker does not: the rows give 6000000000,
  // -6000000000 and 4000000000. The last would wrap to -294967296 in 32-bit arithmetic, and the
  // width would fall below that of the image.
  struct Case {
    Integer left, first, marker;
  } cases[] = {{big, big, -big}, {-big, -big, big}, {big, 0, -big}};
  TZTMarkerItemInfo m(&doc, list, 0, 0, false);
  const TZTScreenAndDevice printer{96, 96, 192, 192, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.first) + " " + std::to_string(c.marker));
    level.SetLeftIndent(c.left);
    level.SetFirstIndent(c.first);
    level.SetMarkerIndent(c.marker);
    for (TZTMarkerAlignment align : {ztmaLeft, ztmaRight, ztmaCenter}) {
      level.SetMarkerAlignment(align);
      const TZTMarkerSize s = m.CalcSize(nullptr, &doc, nullptr, false, false);
      // However the indents lie, the image itself needs its 20 pixels, or 40 on the device with
      // doubled resolution, so these are the lower bounds for each alignment.
      EXPECT_GE(s.Width, 20);
      EXPECT_GE(m.GetMinWidth(nullptr, nullptr, &doc), 0);
      EXPECT_GE(m.CalcSize(nullptr, &doc, &printer, false, false).Width, 40);
    }
  }
}

TEST_F(ListMarkerTest, PaintingDrawsTheMarkerText) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  TZTMarkerItemInfo* m = AddMarkerPara(doc, list, 0);
  // Counter and text are set by hand after the marker was entered, which had numbered it 1.
  // Nothing recounts the list before the painting, so these values stay.
  m->Counter = 88;
  m->DisplayString = u"88.";
  auto inked = [](platform::TBitmap& bmp) {
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y)
      for (int x = 0; x < bmp.Width(); ++x) n += bmp.Canvas()->Pixel(x, y) != platform::clWhite ? 1 : 0;
    return n;
  };
  // The bitmap is filled with white first because inked() counts every pixel that is not white.
  // The test asks for more than 10 such pixels and not for an exact number, since glyph shapes
  // depend on the fonts of the machine.
  auto fresh = [] {
    auto bmp = std::make_unique<platform::TBitmap>(40, 20, platform::pf24bit);
    bmp->Canvas()->Brush().SetColor(platform::clWhite);
    bmp->Canvas()->FillRect({0, 0, 40, 20});
    return bmp;
  };
  auto bmp = fresh();
  m->Paint(2, 2, bmp->Canvas(), {}, &sheet, nullptr);
  EXPECT_GT(inked(*bmp), 10);
  // Measured with the marker font: wider than one digit, and the room of the indents.
  const TZTMarkerSize size = m->CalcSize(bmp->Canvas(), &doc, nullptr, false, false);
  EXPECT_GT(size.Height, 5);
  EXPECT_GT(size.Descent, 0);
  TZTMarkerItemInfo none(&doc, -1, 0, 0, false);
  auto empty = fresh();
  none.Paint(2, 2, empty->Canvas(), {}, &sheet, nullptr);
  EXPECT_EQ(inked(*empty), 0);
}

TEST_F(ListMarkerTest, PlainText) {
  const Integer symbol = AddListStyle(sheet, {{ztlstBullet, ZTDefaultBullet}});
  Level(symbol, 0).Font()->SetName("Symbol");
  const Integer arrow = AddListStyle(sheet, {{ztlstBullet, "\xE2\x86\x92"}});  // U+2192
  const Integer uni = AddListStyle(sheet, {{ztlstUnicodeBullet, ""}});
  Level(uni, 0).SetFormatStringW(u"\u25CF");
  const Integer pic = AddListStyle(sheet, {{ztlstPicture, ""}});
  const Integer num = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  // Each text ends with one space between marker and paragraph. A bullet saved without Unicode
  // becomes a star, as does a picture, which has no characters at all; with Unicode the real
  // character is expected, as raw bytes. The numbered marker shows 1 because it is the first of
  // its own list.
  struct Case {
    Integer list;
    bool unicode;
    std::string text;
  } cases[] = {{symbol, false, "* "}, {arrow, false, "* "}, {arrow, true, UnicodeToRaw(u"\u2192 ")},
               {uni, true, UnicodeToRaw(u"\u25CF ")}, {pic, false, "* "}, {num, false, "1. "}};
  for (const Case& c : cases) {
    TZTMarkerItemInfo* m = AddMarkerPara(doc, c.list, 0);
    EXPECT_EQ(Text(*m, c.unicode), c.text) << c.list;
  }
}

TEST_F(ListMarkerTest, RtfText) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  const Integer bullet = AddListStyle(sheet, {{ztlstBullet, "\xE2\x97\x8F"}});
  TZTMarkerItemInfo* m = AddMarkerPara(doc, list, 0);
  TZTMarkerItemInfo* restart = AddMarkerPara(doc, list, 0, 4, true);
  TZTMarkerItemInfo* b = AddMarkerPara(doc, bullet, 0);
  EXPECT_EQ(Rtf(*m), "{\\pard\\plain\\fs16 1.\\tab}");
  EXPECT_EQ(Rtf(*b), "{\\pard\\plain\\fs16 \\u9679 \\tab}");
  doc.rtfOptions = ZTRTFOptionBit(ztrtfDuplicateUnicode);
  EXPECT_EQ(Rtf(*b), "{\\pard\\plain\\fs16 \\u9679 ?\\tab}");
  doc.rtfOptions = 0;
  // Both tables have one entry for each of the two lists. A marker that simply continues takes its
  // \ls number from the first table, here 3. A restarting one needs an override of its own: the
  // entry 5 in the second table is raised to 6 and then written, so the next restart of that list
  // would get 7.
  TZTIntegerList overrides1(2, 3), overrides2(2, 5), counts(2, 0);
  EXPECT_EQ(Rtf(*m, &overrides1, &overrides2), "{\\listtext\\pard\\plain\\fs16 1.\\tab}\\ls3\\ilvl0 ");
  EXPECT_EQ(Rtf(*restart, &overrides1, &overrides2), "{\\listtext\\pard\\plain\\fs16 4.\\tab}\\ls6\\ilvl0 ");
  EXPECT_EQ(overrides2.Items(list), 6);
  // The counting pass adds one for a marker that restarts its list and nothing for one that
  // continues, so two calls leave the count at 1.
  restart->FillRTFTables(nullptr, &counts, &doc);
  m->FillRTFTables(nullptr, &counts, &doc);
  EXPECT_EQ(counts.Items(list), 1);
  TZTMarkerItemInfo none(&doc, -1, 0, 0, false);
  EXPECT_EQ(Rtf(none), "");
  // What follows the number is written after it.
  Level(list, 0).SetMarkerFollow(ztmfSpace);
  EXPECT_EQ(Rtf(*m), "{\\pard\\plain\\fs16 1. }");
  Level(list, 0).SetMarkerFollow(ztmfNothing);
  EXPECT_EQ(Rtf(*m), "{\\pard\\plain\\fs16 1.}");
}

TEST_F(ListMarkerTest, ImageListCounterShowsTheCountedImage) {
  const Integer list = AddListStyle(sheet, {{ztlstImageListCounter, ""}});
  platform::TCustomImageList images(4, 4);
  platform::TBitmap bmp(4, 4, platform::pf24bit);
  for (int i = 0; i < 12; ++i) images.Add(&bmp, nullptr);
  Level(list, 0).SetImageList(&images);
  // The image shown is the level's index plus Counter - 1, so Counter 3 asks for 10 + 3 - 1 = 12.
  // Twelve images end at index 11 and nothing is written; the thirteenth makes index 12 valid.
  Level(list, 0).SetImageIndex(10);
  TZTMarkerItemInfo m(&doc, list, 0, 0, false);
  m.Counter = 3;  // image 12: outside a list of 12 images
  EXPECT_EQ(Rtf(m), "");
  images.Add(&bmp, nullptr);
  EXPECT_EQ(Rtf(m).rfind("{\\pict", 0), 0u);
}

TEST_F(ListMarkerTest, HtmlText) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}, {ztlstUpperRoman, "%1:s"}});
  const Integer wing = AddListStyle(sheet, {{ztlstBullet, "l"}});
  Level(wing, 0).Font()->SetName("Wingdings");
  const Integer box = AddListStyle(sheet, {{ztlstBullet, "\u00A3"}});
  Level(box, 0).Font()->SetName("Wingdings 2");
  TZTMarkerItemInfo* m = AddMarkerPara(doc, list, 0);
  TZTMarkerItemInfo* w = AddMarkerPara(doc, wing, 0);
  TZTMarkerItemInfo* b = AddMarkerPara(doc, box, 0);
  // The item number is looked up from the pointer, because the paragraphs' text items lie between
  // the markers and their positions are not those of the marker list.
  auto html = [&](TZTMarkerItemInfo& item, TZTSaveOptions options, bool css) {
    platform::TStringStream out;
    Integer imgNo = 0;
    item.SaveToHTML(out, &doc, doc.GetItemNo(&item), {}, "", "", imgNo, platform::clWhite, options, css, nullptr);
    return out.DataString();
  };
  EXPECT_EQ(html(*m, 0, true), "");  // markers are written only when asked
  const std::string css = html(*m, ztsoMarkersAsText, true);
  EXPECT_EQ(css.rfind("<span style=\"", 0), 0u) << css;
  EXPECT_NE(css.find("\">1.</span>"), std::string::npos) << css;
  EXPECT_NE(html(*w, ztsoMarkersAsText, true).find(">&#9679;</span>"), std::string::npos);
  // Wingdings 2's 0xA3 is the white square of a form's empty check box.
  EXPECT_NE(html(*b, ztsoMarkersAsText, true).find(">&#9633;</span>"), std::string::npos)
      << html(*b, ztsoMarkersAsText, true);
  // Wingdings has digits in circles, which are turned into the plain digits: 130 gives 50, the
  // character 2, and 140 gives 49, the character 1. Code 33 shows the fallback to the ordinary
  // bullet.
  EXPECT_EQ(WingdingsToUnicode(130), 50);
  EXPECT_EQ(WingdingsToUnicode(140), 49);
  EXPECT_EQ(WingdingsToUnicode(33), 0x2022);

  platform::TStringStream tags;
  // Level -1 stands for being outside the list. Going from -1 to 1 opens a list for level 0 and
  // one for level 1, and the way back closes both; decimal needs no type attribute, while upper
  // Roman gets type I.
  m->HTMLOpenOrCloseTags(tags, -1, 1, &sheet, false);
  m->HTMLOpenOrCloseTags(tags, 1, -1, &sheet, false);
  EXPECT_EQ(tags.DataString(), "<ol><ol type=\"I\">\r\n</ol></ol>\r\n");
}

TEST_F(ListMarkerTest, UndoTakesMarkersOutAndBack) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  AddMarkerPara(doc, list, 0);
  TZTMarkerItemInfo* second = AddMarkerPara(doc, list, 0);
  TZTMarkerItemInfo* third = AddMarkerPara(doc, list, 0);
  // Each paragraph has two items, so the second marker is item 2. The undo hooks are called
  // directly and the item stays in the document; just its entry in the marker list goes and
  // returns. The third marker's counter shows the place: it falls to 2 and is 3 again only if the
  // second one comes back before it.
  second->MovingToUndoList(2, &doc, nullptr);
  EXPECT_EQ(doc.GetMarkers(false)->Count(), 2);
  EXPECT_EQ(third->Counter, 2);
  second->MovingFromUndoList(2, &doc);
  EXPECT_EQ(doc.GetMarkers(false)->Count(), 3);
  EXPECT_EQ(third->Counter, 3);
}

TEST_F(ListMarkerTest, WriterSupport) {
  const Integer list = AddListStyle(sheet, {{ztlstDecimal, "%0:s."}});
  AddMarkerPara(doc, list, 0);
  TZTMarkerItemInfo* second = AddMarkerPara(doc, list, 0);
  Integer listNo = -1, level = -1;
  // Items 0 and 2 are markers, 1 and 3 their texts. A text item and an index past the end both
  // answer false.
  EXPECT_TRUE(doc.GetZTFListMarkerInfo(2, listNo, level));
  EXPECT_EQ(listNo, list);
  EXPECT_FALSE(doc.GetZTFListMarkerInfo(1, listNo, level));
  EXPECT_FALSE(doc.GetZTFListMarkerInfo(99, listNo, level));

  bool sawRestart = false;
  // While the callback runs, the marker is turned into a restart at its own number 2, so that a
  // page saved alone keeps its numbering. Afterwards Reset and StartFrom must be as before, or the
  // document itself would be changed by saving.
  doc.SaveZTFPageMarker(2, [&] { sawRestart = second->Reset && second->StartFrom == 2; });
  EXPECT_TRUE(sawRestart);
  EXPECT_FALSE(second->Reset);
  EXPECT_EQ(second->StartFrom, 0);

  platform::TStringStream text, none;
  doc.SaveZTFPrevMarkers(text, 3, false);  // markers 0 and 2 lie before item 3
  // A marker takes 17 bytes: list, level, one byte for reset, start value and counter, the numbers
  // with their lowest byte first. In text form each byte is two hex digits, so counter 2 reads
  // 02000000.
  const std::string marker1 = std::string("00000000") + "00000000" + "00" + "00000000" + "01000000";
  const std::string marker2 = std::string("00000000") + "00000000" + "00" + "00000000" + "02000000";
  EXPECT_EQ(text.DataString(), "-9 2 0 0 0 0 6\r\n\r\n" + std::string("00000000") + "02000000" + marker1 + marker2 + "\r\n");
  doc.SaveZTFPrevMarkers(none, 0, false);
  EXPECT_EQ(none.DataString(), "");
  platform::TStringStream binary;
  doc.SaveZTFPrevMarkers(binary, 2, true);  // only the first marker
  EXPECT_EQ(binary.DataString().substr(0, 18), std::string("-9 2 0 0 2 0 6\r\n\r\n", 18));
  // The binary form has 18 bytes of header lines, a size word of 4, 8 bytes for a zero word and
  // the count, and 17 for the single marker before item 2. The text form has no size word.
  EXPECT_EQ(binary.DataString().size(), 18u + 4 + 8 + 17);
}

}  // namespace
}  // namespace zt
