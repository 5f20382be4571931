// The viewer on the window-less control layer with the headless back end: defaults, loading
// and formatting the sample, painting it into a bitmap and a metafile, scrolling, reformatting
// on resize, and native-format round trips through the viewer.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/format_pass.h"
#include "layout/selection.h"
#include "model/standalone_document.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/rtl/streams.h"
#include "tests/platform/ui_std_a_support.h"
#include "tests/platform/ui_test_support.h"
#include "tests/viewer/viewer_fixture.h"
#include "tests/viewer/viewer_test_support.h"
#include "tests/support/source_paths.h"

namespace zt {
namespace {

using platform::TBitmap;
using platform::TPoint;

// Checks a viewer mostly against values computed from its own state, so few expectations depend on
// exact font metrics. Vertical scroll positions count units of VSmallStep, 10 pixels by default,
// while document heights, offsets and client points are in pixels. Content comes from LoadSample
// or from a few added lines, and Format has to lay out added or streamed content before scroll
// ranges and drawing items mean anything. Shot paints the current state into a bitmap, and two
// shots are compared to show that different routes give the same picture.
const std::string kSample = viewer_test::SamplePath();

using viewer_test::ViewerTest;

TEST_F(ViewerTest, NewViewerHasItsDefaults) {
  EXPECT_EQ(viewer->Options(), 0x9FC25u);
  EXPECT_TRUE(viewer->AllowSelection());
  EXPECT_FALSE(viewer->SingleClick());
  EXPECT_EQ(viewer->RTFOptions(), ZTRTFOptionBit(ztrtfDuplicateUnicode) | ZTRTFOptionBit(ztrtfSaveEMFAsWMF) |
                                      ZTRTFOptionBit(ztrtfSaveJpegAsJpeg));
  EXPECT_EQ(viewer->ZTFOptions(), ZTViewerDefaultZTFOptions);
  EXPECT_EQ(viewer->Color(), platform::clNone);
  // clNone means the viewer has no colour of its own, so the effective one comes from the style
  // sheet.
  EXPECT_EQ(viewer->GetEffectiveColor(), style.Color());
  EXPECT_EQ(viewer->Width(), 100);
  EXPECT_EQ(viewer->Height(), 40);
  for (Integer m : {viewer->LeftMargin(), viewer->RightMargin(), viewer->TopMargin(), viewer->BottomMargin()})
    EXPECT_EQ(m, 5);
  EXPECT_EQ(viewer->NoteText(), u"?");
  ASSERT_EQ(viewer->Delimiters().size(), 31u);
  EXPECT_EQ(viewer->Delimiters().front(), u' ');
  EXPECT_EQ(viewer->Delimiters().back(), u'\u2026');
  EXPECT_EQ(viewer->BorderStyle(), platform::bsSingle);
  EXPECT_EQ(viewer->TabNavigation(), zttnTab);
  EXPECT_TRUE(viewer->WordWrap());
  EXPECT_TRUE(viewer->Flags.Contains(ztflRoot));
  EXPECT_TRUE(viewer->Flags.Contains(ztflUseJumps));
  // The document reads them through its control.
  EXPECT_EQ(viewer->ZTData->GetOptions(), 0x9FC25u);
  // The document must refer to the same style sheet object as the viewer, not to a copy, so the
  // addresses are compared.
  EXPECT_EQ(viewer->ZTData->GetZTStyle(), &style);
  EXPECT_EQ(viewer->ZTData->GetParentControl(), viewer.get());
  viewer->HandleNeeded();
  EXPECT_EQ(viewer->VSmallStep(), 10);
}

// 660 pixels leave the sample its page's text width of 624 pixels.
TEST_F(ViewerTest, LoadsFormatsAndPaintsTheSample) {
  LoadSample(660, 800);
  EXPECT_TRUE(viewer->ZTFWarnings().Empty());
  EXPECT_GT(viewer->ItemCount(), 50);
  EXPECT_EQ(viewer->GetItemText(0), u"Nimbara");
  EXPECT_TRUE(viewer->ZTData->IsFormatted());
  EXPECT_GT(viewer->DocumentHeight(), 800);
  // Text width: the client width less the margins.
  EXPECT_GE(viewer->ZTData->TextWidth, viewer->ClientWidth() - 10);
  EXPECT_EQ(viewer->VScrollPos(), 0);
  // The document height is rounded up to whole units and the client height down, so the last line
  // can be scrolled fully into view. For example, a 1234-pixel document in a 796-pixel client area
  // takes 124 units less 79, which makes 45 the last position.
  EXPECT_EQ(viewer->VScrollMax(), (viewer->DocumentHeight() + 9) / 10 - viewer->ClientHeight() / 10);
  EXPECT_EQ(viewer->FirstItemVisible(), 0);
  EXPECT_GT(viewer->LastItemVisible(), 3);
  EXPECT_LT(viewer->LastItemVisible(), viewer->ItemCount() - 1);
  // The sample's page parameters and properties came with it.
  ASSERT_TRUE(viewer->DocParametersAssigned());
  EXPECT_EQ(viewer->DocParameters().Title(), u"Nimbara");
  EXPECT_EQ(viewer->DocProperties().Get(0), "Title=Nimbara");

  int paints = 0;
  viewer->OnPaint = [&](TCustomZentrova* sender, platform::TCanvas* canvas, bool prepaint) {
    EXPECT_EQ(sender, viewer.get());
    EXPECT_FALSE(prepaint);
    ++paints;
  };
  const std::unique_ptr<TBitmap> shotPtr = Shot();
  const TBitmap& shot = *shotPtr;
  // Only a lower bound, since the test does not depend on how many passes one shot takes.
  EXPECT_GE(paints, 1);
  ASSERT_EQ(shot.Width(), 660);
  ASSERT_EQ(shot.Height(), 800);
  EXPECT_EQ(viewer->HScrollMax(), 0);
  // Rules out an almost empty picture with a plain number, before the comparison with the stored
  // image.
  EXPECT_GT(InkPixels(shot), 5000);
  platform::uitest::ExpectMatchesGolden(shot, "viewer_sample_first_screen", "viewer");
}

TEST_F(ViewerTest, ScrollingMovesTheView) {
  LoadSample();
  // Kept for the end of the test, where scrolling back to 0 must reproduce it pixel for pixel.
  const std::unique_ptr<TBitmap> top = Shot();
  viewer->ScrollTo(400);
  // ScrollTo takes pixels and the position counts units of 10, so 400 becomes 40. Client y 7 then
  // lies at 407 in the document.
  EXPECT_EQ(viewer->VScrollPos(), 40);
  EXPECT_EQ(viewer->ZTData->GetVOffs(), 400);
  EXPECT_GT(viewer->FirstItemVisible(), 0);
  EXPECT_EQ(viewer->ClientToDocument(TPoint{3, 7}), (TPoint{3, 407}));
  EXPECT_EQ(viewer->DocumentToClient(TPoint{3, 407}), (TPoint{3, 7}));
  const std::unique_ptr<TBitmap> scrolled = Shot();
  EXPECT_FALSE(SameImage(*top, *scrolled));
  EXPECT_GT(InkPixels(*scrolled), 5000);

  // The pixels moved by the scroll are those a fresh paint gives.
  viewer->Invalidate();
  // The earlier shot may contain pixels that were only moved by the scroll, while this one is
  // painted from nothing. Any difference would be a leftover of the scroll.
  EXPECT_TRUE(SameImage(*scrolled, *Shot()));

  // Past the end: the last position; back to the top: the first screen again.
  viewer->ScrollTo(1000000);
  // A target far beyond the document is cut to the last position and does not fail.
  EXPECT_EQ(viewer->VScrollPos(), viewer->VScrollMax());
  EXPECT_EQ(viewer->LastItemVisible(), viewer->ItemCount() - 1);
  viewer->ScrollTo(0);
  EXPECT_TRUE(SameImage(*top, *Shot()));
}

// The sample's code paragraphs do not wrap: they set the document's minimal width.
TEST_F(ViewerTest, ResizingReformatsForTheNewWidth) {
  LoadSample();
  const Integer firstHeight = viewer->DocumentHeight();
  const Integer firstCount = viewer->ZTData->DrawItems.Count();
  // Taken at the first width and used below as the least width the text can have while
  // ztoClientTextWidth is off.
  const Integer minWidth = viewer->ZTData->DocumentWidth;

  // Wider: the text takes the new width and the document gets shorter.
  viewer->SetBounds(0, 0, 900, 800);
  // The 10 pixels are the left and right margins of 5 each.
  EXPECT_EQ(viewer->ZTData->TextWidth, viewer->ClientWidth() - 10);
  EXPECT_LT(viewer->DocumentHeight(), firstHeight - 400);
  EXPECT_EQ(viewer->HScrollMax(), 0);

  // Narrower than the widest unbreakable line: the text keeps that width and scrolls sideways.
  viewer->SetBounds(0, 0, 300, 800);
  EXPECT_EQ(viewer->ZTData->TextWidth, minWidth);
  EXPECT_EQ(viewer->AreaWidth(), minWidth + 10);
  // The horizontal range is in pixels, unlike the vertical one: the text and its margins less what
  // the window shows.
  EXPECT_EQ(viewer->HScrollMax(), minWidth + 10 - viewer->ClientWidth());

  // With the client text width the text wraps at the window; only code lines stick out.
  viewer->SetOptions(viewer->Options() | ztoClientTextWidth);
  // 301 and not 300, so that the call really changes the size and the layout is made again under
  // the new option.
  viewer->SetBounds(0, 0, 301, 800);
  const Integer narrowText = viewer->ClientWidth() - 10;
  EXPECT_EQ(viewer->ZTData->TextWidth, narrowText);
  EXPECT_GT(viewer->DocumentHeight(), firstHeight + 2000);
  Integer outside = 0;
  for (Integer i = 0; i < viewer->ZTData->DrawItems.Count(); ++i) {
    const TZTDrawLineInfo* d = viewer->ZTData->DrawItems[i];
    if (viewer->GetItemStyle(d->ItemNo) < 0) continue;  // pictures and tabs keep their widths
    const bool noWrap = style.ParaStyles()->Items(viewer->GetItemPara(d->ItemNo))->Options().Contains(ztpaoNoWrap);
    // The text area begins after the left margin of 5 and is narrowText wide; one more pixel is
    // allowed for rounding. A line reaching past that must belong to a paragraph that forbids
    // wrapping.
    if (d->Left + d->Width > 5 + narrowText + 1) {
      ++outside;
      EXPECT_TRUE(noWrap) << "drawing item " << i << " of item " << d->ItemNo;
    }
  }
  // Without at least one such line the loop above would have checked nothing.
  EXPECT_GT(outside, 0);
  EXPECT_GT(InkPixels(*Shot()), 2000);

  // Back to the first width and options: the first layout again.
  viewer->SetOptions(viewer->Options() & ~ztoClientTextWidth);
  viewer->SetBounds(0, 0, 600, 800);
  // Height and number of drawing items both return to their first values, so neither the widths
  // nor the option in between left a trace in the layout.
  EXPECT_EQ(viewer->DocumentHeight(), firstHeight);
  EXPECT_EQ(viewer->ZTData->DrawItems.Count(), firstCount);
}

// After a resize the item at the top of the view stays there, and the selection stays on its items.
TEST_F(ViewerTest, ResizingKeepsTheTopItemAndTheSelection) {
  LoadSample();
  TZentrovaZTData& data = *viewer->ZTData;
  viewer->ScrollTo(2000);
  // Finds the item at the top of the view and returns where its first line lies relative to the
  // view's top, which is zero or negative. If that line is at 1960 and the offset is 2000, the
  // result is -40. The first line is used because a new width changes the later line breaks.
  auto topOf = [&](Integer& itemNo) {
    const Integer di = GetDrawItemNo(data, data.GetVOffs(), 1);
    itemNo = data.DrawItems[di]->ItemNo;
    Integer first = -1;
    Item2FirstDrawItem(data, itemNo, first);
    return data.DrawItems[first]->Top - data.GetVOffs();
  };
  Integer selItem = -1;
  topOf(selItem);
  // Starts one item below the top one and ends at the beginning of the item after it, so the
  // selection is anchored to item numbers and offsets that a reformat must not change.
  SetSelectionBounds(data, selItem + 1, 1, selItem + 2, 1);
  Integer s0, e0, so0, eo0;
  StoreSelBounds(data, s0, e0, so0, eo0, false);

  for (Integer width : {900, 400, 600}) {
    SCOPED_TRACE(width);
    Integer topItem = -1;
    // Measured again for each width, so that rounding from an earlier round is not carried into
    // this comparison.
    const Integer distance = topOf(topItem);
    viewer->SetBounds(0, 0, width, 800);
    ASSERT_GT(data.GetVOffs(), 0);
    Integer first = -1;
    Item2FirstDrawItem(data, topItem, first);
    ASSERT_GE(first, 0);
    // The view can stop only at whole units, so the item may sit up to one VSmallStep away from
    // its old place.
    EXPECT_NEAR(data.DrawItems[first]->Top - data.GetVOffs(), distance, viewer->VSmallStep());
    Integer s, e, so, eo;
    StoreSelBounds(data, s, e, so, eo, false);
    EXPECT_EQ(std::tie(s, e, so, eo), std::tie(s0, e0, so0, eo0));
  }
}

TEST_F(ViewerTest, LoadingStartsAtTheTopAndKeepsTheScrollRange) {
  LoadSample();
  EXPECT_EQ(viewer->VScrollPos(), 0);
  // Goes to the end first, so that a position or range kept from the old document would show after
  // the next load.
  viewer->ScrollTo(1000000);
  ASSERT_GT(viewer->VScrollPos(), 0);

  // A short document in its place fits the window: nothing left to scroll.
  TZentrova small;
  small.SetStyle(&style);
  small.AddNL(u"one line", 0, 0);
  platform::TStringStream bytes;
  ASSERT_TRUE(small.SaveZTFToStream(bytes, false));
  // Writing leaves the stream at its end, so it must be rewound before it can be read.
  bytes.SetPosition(0);
  ASSERT_TRUE(viewer->LoadZTFFromStream(bytes));
  // Loading replaces the items only; the scroll range checked below belongs to the layout that
  // Format makes.
  viewer->Format();
  EXPECT_EQ(viewer->ItemCount(), 1);
  EXPECT_EQ(viewer->VScrollPos(), 0);
  EXPECT_EQ(viewer->VScrollMax(), 0);
  EXPECT_EQ(viewer->ZTData->GetVOffs(), 0);
  EXPECT_EQ(viewer->FirstItemVisible(), 0);
}

// With styles, layout and background in the data, another viewer with its own style sheet
// gets the same document in both forms, and saves it to the same bytes.
TEST_F(ViewerTest, SavesAndLoadsThroughTheViewer) {
  LoadSample();
  // The margin, text width and colour all differ from a new viewer's defaults, so finding them in
  // the other viewer proves that they travelled in the data.
  viewer->SetLeftMargin(20);
  viewer->SetMaxTextWidth(480);
  viewer->SetColor(platform::clYellow);
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    TZTFOptions options = viewer->ZTFOptions();
    // Saving and loading have separate options. Both sets are turned on because the same value is
    // given to the viewer that writes and to the one that reads.
    options += TZTFOptions{ztfoSaveTextStyles, ztfoSaveParaStyles, ztfoSaveLayout, ztfoLoadLayout, ztfoSaveBack,
                           ztfoLoadBack};
    options.Set(ztfoSaveBinary, binary);
    viewer->SetZTFOptions(options);
    platform::TStringStream saved;
    ASSERT_TRUE(viewer->SaveZTFToStream(saved, false));

    // Declared before the viewers that use it, so it is destroyed after them.
    TZTStyle otherStyle;
    TZentrova other;
    other.SetStyle(&otherStyle);
    other.SetZTFOptions(options);
    saved.SetPosition(0);
    ASSERT_TRUE(other.LoadZTFFromStream(saved));
    EXPECT_TRUE(other.ZTFWarnings().Empty());
    EXPECT_EQ(other.LeftMargin(), 20);
    EXPECT_EQ(other.MaxTextWidth(), 480);
    EXPECT_EQ(other.Color(), platform::clYellow);
    EXPECT_EQ(other.DocParameters().Title(), u"Nimbara");
    EXPECT_EQ(other.DocProperties().Count(), viewer->DocProperties().Count());
    ASSERT_EQ(other.ItemCount(), viewer->ItemCount());
    for (Integer i = 0; i < other.ItemCount(); ++i) {
      EXPECT_EQ(other.GetItemStyle(i), viewer->GetItemStyle(i)) << i;
      EXPECT_EQ(other.GetItemTextR(i), viewer->GetItemTextR(i)) << i;
      EXPECT_EQ(other.IsParaStart(i), viewer->IsParaStart(i)) << i;
    }
    platform::TStringStream again;
    ASSERT_TRUE(other.SaveZTFToStream(again, false));
    // Equal bytes show that loading lost and reordered nothing, including what the item loop does
    // not look at. EXPECT_TRUE keeps a failure from printing both streams.
    EXPECT_TRUE(again.DataString() == saved.DataString());

    // The file forms.
    const std::string path = ::testing::TempDir() + "viewer_round_trip.ztf";
    ASSERT_TRUE(other.SaveZTF(path, false));
    // A third viewer with the default options reads the file, so only the number of items is
    // compared.
    TZentrova third;
    third.SetStyle(&otherStyle);
    ASSERT_TRUE(third.LoadZTF(path));
    EXPECT_EQ(third.ItemCount(), other.ItemCount());
    // Both rounds use the same path, so the file is removed before the next one writes its own.
    std::remove(path.c_str());
  }
}

// A fixed background picture read with the document makes scrolling repaint the window.
TEST_F(ViewerTest, LoadedBackgroundDecidesFullRedraw) {
  TZentrova source;
  source.SetStyle(&style);
  source.AddNL(u"text", 0, 0);
  TBitmap picture;
  picture.SetSize(8, 8);
  source.SetBackgroundBitmap(&picture);
  // A centred picture stays in place while the text scrolls, so moving the old pixels would drag
  // it along; the whole window has to be painted instead.
  source.SetBackgroundStyle(bsCentered);
  EXPECT_TRUE(source.FullRedraw());
  TZTFOptions options = source.ZTFOptions();
  options += TZTFOptions{ztfoSaveBack, ztfoLoadBack};
  source.SetZTFOptions(options);
  platform::TStringStream bytes;
  ASSERT_TRUE(source.SaveZTFToStream(bytes, false));

  viewer->SetZTFOptions(options);
  // False before loading, so the true value at the end can only come from the picture and style in
  // the stream.
  EXPECT_FALSE(viewer->FullRedraw());
  bytes.SetPosition(0);
  ASSERT_TRUE(viewer->LoadZTFFromStream(bytes));
  EXPECT_EQ(viewer->BackgroundStyle(), bsCentered);
  EXPECT_TRUE(viewer->FullRedraw());
}

TEST_F(ViewerTest, BadDataLoadsNothingAndFails) {
  viewer->HandleNeeded();
  EXPECT_FALSE(viewer->LoadZTF(::testing::TempDir() + "no such file.ztf"));
  // The length is passed explicitly and covers the whole literal: 10 + 13 + 17 = 40 characters,
  // counting the control bytes and line ends.
  platform::TStringStream junk(std::string("-8 1 3 1\r\n0 0 0 0 0 \"\r\n\x01\x02 not a record\r\n", 40));
  EXPECT_FALSE(viewer->LoadZTFFromStream(junk));
  viewer->Format();  // whatever was read formats and paints
  EXPECT_NO_THROW(Shot());
}

TEST_F(ViewerTest, InsertAndAppendAddTheStreamsItems) {
  viewer->AddNL(u"middle", 0, 0);
  TZentrova source;
  source.SetStyle(&style);
  source.AddNL(u"added", 0, 0);
  platform::TStringStream bytes;
  ASSERT_TRUE(source.SaveZTFToStream(bytes, false));

  bytes.SetPosition(0);
  ASSERT_TRUE(viewer->AppendZTFFromStream(bytes, 0));
  // The append has read the stream to its end, so the insert needs it rewound to read the same
  // item again.
  bytes.SetPosition(0);
  ASSERT_TRUE(viewer->InsertZTFFromStream(bytes, 0));
  // One item was appended after "middle" and one inserted at index 0, which moves "middle" to 1.
  // Both neighbours of a joint must keep their own paragraphs.
  ASSERT_EQ(viewer->ItemCount(), 3);
  EXPECT_EQ(viewer->GetItemText(0), u"added");
  EXPECT_EQ(viewer->GetItemText(1), u"middle");
  EXPECT_EQ(viewer->GetItemText(2), u"added");
  EXPECT_TRUE(viewer->IsParaStart(1));
  EXPECT_TRUE(viewer->IsParaStart(2));
}

TEST_F(ViewerTest, MetafileHoldsOnlyContractRecordsAndTheText) {
  LoadSample();
  const std::vector<platform::Byte> bytes = viewer_test::PaintToMetafile(*viewer);
  platform::TEmfReader reader(bytes);
  // The record loop says nothing about data that did not parse, so the test stops here with the
  // reader's error.
  ASSERT_TRUE(reader.Ok()) << reader.Status().error;
  // The complete set of record types a painted viewer may produce. Painting code that starts to
  // emit another type fails below with its number.
  const std::set<std::uint32_t> allowed{
      platform::EMR_HEADER, 9, 10, 11, 12, 31, 32, 17, 18, 19, 20, 21, 22, 24, 25, 58, 98, 35, 36, 27, 33, 34, 37,
      38, 39, 40, 48, 49, 82, 93, 94, 95, 30, 75, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 83, 84, 76, 77, 78, 80,
      81, 54, 43, 44, 42, 45, 46, 47, 3, 86, 87, 6, 89, 2, 85, 8, 91, 7, 90, 92, 71, 14};
  std::u16string text;
  std::set<std::uint32_t> seen;
  reader.ForEachRecord([&](const platform::TEmfRecord& r) {
    EXPECT_TRUE(allowed.count(r.type)) << "record type " << r.type;
    seen.insert(r.type);
    if (r.type == platform::EMR_EXTTEXTOUTW) {
      auto view = platform::EmfExtTextOut(r);
      EXPECT_TRUE(view) << view.Error();
      // The space after each record's text keeps neighbouring records from running together, so a
      // word is found only where one record holds it whole.
      if (view) text += view->text.Text() + u' ';
    }
    // True asks the reader to go on to the next record.
    return true;
  });
  EXPECT_TRUE(seen.count(platform::EMR_EXTTEXTOUTW));
  EXPECT_EQ(seen.count(platform::EMR_EXTTEXTOUTA), 0u);  // Unicode text stays UTF-16
  EXPECT_NE(text.find(u"Nimbara"), std::u16string::npos);
  EXPECT_NE(text.find(u"Contents"), std::u16string::npos);
}

TEST_F(ViewerTest, WithoutAStyleSheetItPaintsTheNotice) {
  viewer->SetStyle(nullptr);
  viewer->SetBounds(0, 0, 300, 100);
  viewer->AddNL(u"never shown", 0, 0);
  viewer->Format();
  // Format returns without a layout when there is no style sheet, so painting has to manage
  // without drawing items.
  EXPECT_FALSE(viewer->ZTData->IsFormatted());
  const std::unique_ptr<TBitmap> shotPtr = Shot();
  const TBitmap& shot = *shotPtr;
  EXPECT_GT(InkPixels(shot), 100);  // the notice's text
}

// A single border is a sunken client edge with 3-D and a one-pixel line without; the notice
// shown without a style sheet gets a frame of its own when flat.
TEST_F(ViewerTest, WithoutCtl3DTheBorderIsOnePixelLine) {
  viewer->SetBounds(0, 0, 300, 100);
  // A known background makes it possible to tell border pixels from the pixels just inside.
  viewer->SetColor(platform::clWhite);
  viewer->SetBorderStyle(platform::bsSingle);
  viewer->HandleNeeded();
  EXPECT_TRUE(viewer->Ctl3D());
  EXPECT_EQ(viewer->BorderWidth(), 2);
  viewer->SetCtl3D(false);
  EXPECT_EQ(viewer->BorderWidth(), 1);
  EXPECT_FALSE(viewer->WindowExStyle() & platform::WS_EX_CLIENTEDGE);
  // The border takes one pixel on each side: 300 - 2 = 298.
  EXPECT_EQ(viewer->ClientWidth(), 298);
  std::unique_ptr<TBitmap> shot = Shot();
  // StdColor brings system colour constants and painted pixels to one form, so they can be
  // compared. Column 0 and the corner at (299, 99) are border, while column 1 is already
  // background.
  EXPECT_EQ(platform::StdColor(shot->GetPixel(0, 50)), platform::StdColor(platform::clWindowFrame));
  EXPECT_EQ(platform::StdColor(shot->GetPixel(299, 99)), platform::StdColor(platform::clWindowFrame));
  EXPECT_EQ(platform::StdColor(shot->GetPixel(1, 50)), platform::StdColor(platform::clWhite));
  // The notice: framed in the text colour when flat, not with 3-D.
  viewer->SetStyle(nullptr);
  // With the window's own border gone, the pixels on the edge can only come from the frame drawn
  // with the notice.
  viewer->SetBorderStyle(platform::bsNone);
  shot = Shot();
  EXPECT_EQ(platform::StdColor(shot->GetPixel(150, 99)), platform::StdColor(platform::clWindowText));
  EXPECT_EQ(platform::StdColor(shot->GetPixel(299, 50)), platform::StdColor(platform::clWindowText));
  viewer->SetCtl3D(true);
  shot = Shot();
  EXPECT_EQ(platform::StdColor(shot->GetPixel(150, 99)), platform::StdColor(platform::clWhite));
  EXPECT_EQ(platform::StdColor(shot->GetPixel(299, 50)), platform::StdColor(platform::clWhite));
}

TEST_F(ViewerTest, FreeingTheStyleSheetClearsStyle) {
  auto sheet = std::make_unique<TZTStyle>();
  viewer->SetStyle(sheet.get());
  viewer->SetBounds(0, 0, 300, 100);
  // The viewer does not own the sheet, so it has to drop its pointer when the sheet is destroyed.
  // Otherwise the paint below would read freed memory.
  sheet.reset();
  EXPECT_EQ(viewer->Style(), nullptr);
  EXPECT_EQ(viewer->ZTData->GetZTStyle(), nullptr);
  EXPECT_GT(InkPixels(*Shot()), 100);  // the notice
}

TEST_F(ViewerTest, VSmallStepKeepsTheDocumentWithin32000Units) {
  viewer->HandleNeeded();
  // The height is set by hand, which spares the test a document of that size; AdjustVScrollUnits
  // then derives the step from it.
  viewer->ZTData->DocumentHeight = 320010;  // 32001 units at 10 pixels
  viewer->ZTData->AdjustVScrollUnits();
  // One pixel more per unit is enough: 320010 / 11 is about 29092 units, under the limit.
  EXPECT_EQ(viewer->VSmallStep(), 11);
  viewer->SetVSmallStep(10);  // would leave more than 32000 units
  EXPECT_EQ(viewer->VSmallStep(), 11);
  viewer->SetVSmallStep(0);
  EXPECT_EQ(viewer->VSmallStep(), 11);
  viewer->ZTData->DocumentHeight = 5000;
  viewer->ZTData->AdjustVScrollUnits();
  // 5000 pixels need only 500 units of 10, so the larger step is given up once the document is
  // short again.
  EXPECT_EQ(viewer->VSmallStep(), 10);
}

TEST_F(ViewerTest, VAlignPlacesAShortDocument) {
  viewer->SetBounds(0, 0, 300, 200);
  viewer->HandleNeeded();
  viewer->AddNL(u"short", 0, 0);
  viewer->Format();
  // The height left over is what the alignment distributes: nothing above the text for top, half
  // for centre, all of it for bottom.
  const Integer free = viewer->ClientHeight() - viewer->DocumentHeight();
  ASSERT_GT(free, 0);
  struct Case {
    platform::TTextLayout align;
    Integer extra;
  } cases[] = {{platform::tlTop, 0}, {platform::tlCenter, free / 2}, {platform::tlBottom, free}};
  for (const Case& c : cases) {
    viewer->SetVAlign(c.align);
    EXPECT_EQ(viewer->ZTData->GetZTDataExtraVOffs(), c.extra) << c.align;
    // Extra space above the text appears as a negative scroll offset. With 170 pixels free,
    // centring gives an extra of 85 and an offset of -85, so the document's first row is drawn at
    // client y 85.
    EXPECT_EQ(viewer->ZTData->GetVOffs(), -c.extra) << c.align;
  }
  // Taller than the window: never negative.
  viewer->ZTData->DocumentHeight = 10000;
  viewer->SetVAlign(platform::tlCenter);
  EXPECT_EQ(viewer->ZTData->GetZTDataExtraVOffs(), 0);
}

TEST_F(ViewerTest, ApplyLayoutInfoChangesTheDirectionWithoutFormatting) {
  LoadSample();
  TZTLayoutInfo layout;
  layout.LeftMargin = 30;
  layout.BiDiMode = ztbdRightToLeft;
  viewer->ApplyLayoutInfo(layout);
  EXPECT_EQ(viewer->BiDiMode(), ztbdRightToLeft);
  EXPECT_EQ(viewer->LeftMargin(), 30);
  // The flag may be used while the layout is being applied but must not stay set afterwards, when
  // the viewer has to format again as usual.
  EXPECT_FALSE(viewer->ZTData->State.Contains(ztstSkipFormatting));
  // Reads the values back through the opposite call, so both directions of the transfer are
  // covered.
  std::unique_ptr<TZTLayoutInfo> back = viewer->CreateLayoutInfo();
  EXPECT_EQ(back->LeftMargin, 30);
  EXPECT_EQ(back->BiDiMode, ztbdRightToLeft);
}

}  // namespace
}  // namespace zt
