// The style sheet: what a new sheet holds, style management, the invalid picture, image lists
// leaving, style names for the native format and the drawing hooks' events.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/graphics/win_graphic_interface.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/classes/class_builder.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/picture.h"

namespace zt {
namespace {

using platform::TColor;

// One table covers defaults of different kinds. The loop goes on after a mismatch and prints the
// property's name, so one run shows all the defaults that differ.
TEST(ZTStyle, NewSheetHoldsTheDefaults) {
  TZTStyle sheet;
  struct Case {
    const char* name;
    // Int64 holds colours, enums, flags and counts alike. The 0xFF0000xx literals are cast to
    // TColor first, so both sides widen from the same type and compare equal even if that type is
    // signed.
    platform::Int64 actual, expected;
  };
  const Case cases[] = {
      {"Color", sheet.Color(), platform::clWindow},
      {"HoverColor", sheet.HoverColor(), platform::clNone},
      {"CurrentItemColor", sheet.CurrentItemColor(), platform::clNone},
      {"SelColor", sheet.SelColor(), platform::clHighlight},
      {"SelTextColor", sheet.SelTextColor(), platform::clHighlightText},
      {"InactiveSelColor", sheet.InactiveSelColor(), platform::clHighlight},
      {"InactiveSelTextColor", sheet.InactiveSelTextColor(), platform::clHighlightText},
      {"CheckpointColor", sheet.CheckpointColor(), 0x008000},
      {"CheckpointEvColor", sheet.CheckpointEvColor(), 0x00FF00},
      {"JumpCursor", sheet.JumpCursor(), 101},
      {"FullRedraw", sheet.FullRedraw(), 0},
      {"SpacesInTab", sheet.SpacesInTab(), 0},
      {"DefTabWidth", sheet.DefTabWidth(), 48},
      {"PageBreakColor", sheet.PageBreakColor(), static_cast<TColor>(0xFF000010)},
      {"SoftPageBreakColor", sheet.SoftPageBreakColor(), static_cast<TColor>(0xFF00000F)},
      {"LiveSpellingColor", sheet.LiveSpellingColor(), 0x0000FF},
      {"FieldHighlightColor", sheet.FieldHighlightColor(), static_cast<TColor>(0xFF00000F)},
      {"DisabledFontColor", sheet.DisabledFontColor(), platform::clNone},
      {"FieldHighlightType", sheet.FieldHighlightType(), ztfhCurrent},
      {"FootnoteNumbering", sheet.FootnoteNumbering(), ztseqDecimal},
      {"EndnoteNumbering", sheet.EndnoteNumbering(), ztseqLowerRoman},
      {"FootnotePageReset", sheet.FootnotePageReset(), 1},
      {"DefUnicodeStyle", sheet.DefUnicodeStyle(), -1},
      {"DefCodePage", sheet.DefCodePage(), 0},
      {"UseSound", sheet.UseSound(), 1},
      {"SelectionMode", sheet.SelectionMode(), ztsmWord},
      {"SelectionStyle", sheet.SelectionStyle(), ztssItems},
      {"TextBackgroundKind", sheet.TextBackgroundKind(), zttbkItems},
      {"LineSelectCursor", sheet.LineSelectCursor(), 106},
      {"FloatingLineColor", sheet.FloatingLineColor(), 0xBDA28A},
      {"SpecialCharactersColor", sheet.SpecialCharactersColor(), platform::clNone},
      {"LineWrapMode", sheet.LineWrapMode(), ztWrapNormal},
      {"Units", sheet.Units(), ztstuPixels},
      {"DefaultUnicodeStyles", sheet.DefaultUnicodeStyles(), 1},
      {"text styles", sheet.TextStyles()->Count(), 6},
      {"paragraph styles", sheet.ParaStyles()->Count(), 2},
      {"list styles", sheet.ListStyles()->Count(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  ASSERT_NE(sheet.GraphicInterface(), nullptr);
}

// Pins the order of the default styles as well as their looks. Other tests here address them by
// index, such as 1 for the bold Heading and 4 and 5 for the jump styles.
TEST(ZTStyle, DefaultTextAndParagraphStyles) {
  TZTStyle sheet;
  struct Case {
    const char* name;
    platform::TFontStyles style;
    TColor color;
    bool jump;
  };
  const Case cases[] = {
      {"Normal text", {}, platform::clWindowText, false},
      {"Heading", {platform::fsBold}, 0xFF0000, false},
      {"Subheading", {platform::fsBold}, 0x800000, false},
      {"Keywords", {platform::fsItalic}, 0x000080, false},
      {"Jump 1", {platform::fsUnderline}, 0x008000, true},
      {"Jump 2", {platform::fsUnderline}, 0x008000, true},
  };
  for (Integer i = 0; i < 6; ++i) {
    const TFontInfo* s = sheet.TextStyles()->Items(i);
    const Case& c = cases[i];
    EXPECT_EQ(s->StyleName(), c.name);
    EXPECT_EQ(s->Style(), c.style) << c.name;
    EXPECT_EQ(s->Color(), c.color) << c.name;
    EXPECT_EQ(s->Jump(), c.jump) << c.name;
    // The cursor is set on plain styles too, so a JumpCursor value does not tell whether a style
    // is a jump; Jump does.
    EXPECT_EQ(s->JumpCursor(), 101) << c.name;
    EXPECT_EQ(s->FontName(), "Arial") << c.name;
    EXPECT_EQ(s->Size(), 10) << c.name;
    EXPECT_TRUE(s->Unicode()) << c.name;
  }
  EXPECT_EQ(sheet.ParaStyles()->Items(0)->StyleName(), "Paragraph Style");
  EXPECT_EQ(sheet.ParaStyles()->Items(0)->Alignment(), ztaLeft);
  EXPECT_EQ(sheet.ParaStyles()->Items(1)->StyleName(), "Centered");
  EXPECT_EQ(sheet.ParaStyles()->Items(1)->Alignment(), ztaCenter);

  // The jump styles take the sheet's cursor when they are made again.
  sheet.SetJumpCursor(-21);
  sheet.ResetTextStyles();
  EXPECT_EQ(sheet.TextStyles()->Items(4)->JumpCursor(), -21);
  // Style 0 is not a jump style, so the reset gives it 101 and not the sheet's -21.
  EXPECT_EQ(sheet.TextStyles()->Items(0)->JumpCursor(), 101);
}

// Reading and deleting treat a bad index differently. Items answers with one shared error style,
// while DeleteTextStyle throws EListError and leaves the count at 6. With six styles the valid
// indexes are 0 to 5, so 6 is the first one past the end.
TEST(ZTStyle, DeletingATextStyleOutsideTheCollectionIsRefused) {
  TZTStyle sheet;
  // Fetched before the failed deletions, so the later pointer comparison can show that none of
  // them freed or replaced the error style.
  TFontInfo* error = sheet.TextStyles()->Items(-1);
  for (Integer index : {-1, 6, 100}) {
    EXPECT_THROW(sheet.DeleteTextStyle(index), platform::EListError) << index;
    EXPECT_EQ(sheet.TextStyles()->Count(), 6) << index;
  }
  // The shared error style is still alive and still the one handed out.
  EXPECT_EQ(sheet.TextStyles()->Items(6), error);
  EXPECT_EQ(error->Color(), 0xFFFFFF);
  EXPECT_EQ(error->BackColor(), 0x0000FF);

  // Deleting index 1 moves the later styles down by one, so Subheading goes from 2 to 1. Any index
  // kept from before the deletion has to be adjusted the same way.
  sheet.DeleteTextStyle(1);
  ASSERT_EQ(sheet.TextStyles()->Count(), 5);
  EXPECT_EQ(sheet.TextStyles()->Items(1)->StyleName(), "Subheading");
  // A new style goes to the end and its index is returned: with five styles left that is 5.
  EXPECT_EQ(sheet.AddTextStyle(), 5);
  EXPECT_EQ(sheet.TextStyles()->Count(), 6);
}

// A style without a hover colour of its own takes the sheet's, and its own colour wins once it is
// set. Any hover colour found this way makes the style sensitive to the mouse, as do a hover
// background, a hover underline colour or hover effects.
TEST(ZTStyle, HoverColorAndSensitivity) {
  TZTStyle sheet;
  TFontInfos& styles = *sheet.TextStyles();
  EXPECT_EQ(sheet.GetHoverColor(4), platform::clNone);
  EXPECT_FALSE(sheet.StyleHoverSensitive(4));
  sheet.SetHoverColor(0x123456);
  EXPECT_EQ(sheet.GetHoverColor(4), 0x123456);
  EXPECT_TRUE(sheet.StyleHoverSensitive(4));
  styles[4]->SetHoverColor(0x0000FF);
  EXPECT_EQ(sheet.GetHoverColor(4), 0x0000FF);

  // The sheet's colour has to go first. Through the fallback it would make style 5 sensitive
  // before the change under test is applied.
  sheet.SetHoverColor(platform::clNone);
  struct Case {
    const char* what;
    std::function<void(TFontInfo&)> change;
  };
  const Case cases[] = {
      {"hover background", [](TFontInfo& s) { s.SetHoverBackColor(0x00FF00); }},
      {"hover underline colour", [](TFontInfo& s) { s.SetHoverUnderlineColor(0x00FF00); }},
      {"hover effects", [](TFontInfo& s) { s.SetHoverEffects({ztheUnderline}); }},
  };
  for (const Case& c : cases) {
    // Fresh styles for each case drop the previous case's change. The collection object stays the
    // same, so the reference remains usable, but pointers to single styles must be fetched again
    // after a reset.
    sheet.ResetTextStyles();
    EXPECT_FALSE(sheet.StyleHoverSensitive(5)) << c.what;
    c.change(*styles[5]);
    EXPECT_TRUE(sheet.StyleHoverSensitive(5)) << c.what;
  }
  // The handler has the last word.
  Integer asked = -1;
  // Style 5 still has the underline effect from the last case, so the sheet alone would answer
  // true. A false result can therefore come from the handler alone.
  sheet.OnStyleHoverSensitive = [&](TZTStyle* sender, Integer styleNo, bool& sensitive) {
    EXPECT_EQ(sender, &sheet);
    asked = styleNo;
    sensitive = false;
  };
  EXPECT_FALSE(sheet.StyleHoverSensitive(5));
  EXPECT_EQ(asked, 5);
}

// Follows the picture through its states: default made on demand, replaced by a copy, and dropped
// again. Reading the default must not mark it as stored, or an unchanged sheet would count as
// changed after its first use.
TEST(ZTStyle, InvalidPictureIsMadeOnFirstUseAndStoredOnlyWhenChanged) {
  TZTStyle sheet;
  EXPECT_FALSE(sheet.IsInvalidPictureStored());
  platform::TPicture* picture = sheet.InvalidPicture();
  ASSERT_NE(picture->Graphic(), nullptr);
  EXPECT_GT(picture->Width(), 0);
  EXPECT_FALSE(sheet.IsInvalidPictureStored());

  platform::TPicture other;
  // The width of 3 marks this picture; the checks below use it to tell the copy from the default.
  platform::TBitmap bmp(3, 2, platform::pf24bit);
  other.SetGraphic(&bmp);
  sheet.SetInvalidPicture(&other);
  EXPECT_EQ(sheet.InvalidPicture(), picture);  // copied into the sheet's own picture
  EXPECT_EQ(picture->Width(), 3);
  EXPECT_TRUE(sheet.IsInvalidPictureStored());
  sheet.SetInvalidPicture(picture);  // itself: nothing happens
  EXPECT_EQ(sheet.InvalidPicture()->Width(), 3);

  sheet.SetInvalidPicture(nullptr);  // back to the default on the next read
  EXPECT_FALSE(sheet.IsInvalidPictureStored());
  // A width other than 3 shows that the default was made anew and the old copy is not shown any
  // more.
  EXPECT_NE(sheet.InvalidPicture()->Width(), 3);
  EXPECT_FALSE(sheet.IsInvalidPictureStored());
}

// A list level keeps a plain pointer to its image list, so the sheet has to clear it when the
// image list goes. The test first sends the notice by hand and then lets a real deletion send it.
TEST(ZTStyle, ListStylesForgetAnImageListThatIsFreed) {
  TZTStyle sheet;
  auto* images = new platform::TImageList(16, 16, &sheet);  // owned by the sheet
  TZTListInfo* list = sheet.ListStyles()->Add();
  TZTListLevel* level = list->Levels().Add();
  level->SetListType(ztlstImageList);
  level->SetImageList(images);
  ASSERT_EQ(level->ImageList(), images);
  // Told that the list goes (as the owner is told before it frees it).
  sheet.Notification(images, platform::opRemove);
  // The image list itself is still alive here, so it can be assigned again for the next step. The
  // notice clears the reference and frees nothing.
  EXPECT_EQ(level->ImageList(), nullptr);
  level->SetImageList(images);
  // An insert notice for the same object must leave the reference alone; reacting without looking
  // at the operation would clear it here as well.
  sheet.Notification(images, platform::opInsert);
  EXPECT_EQ(level->ImageList(), images);
  // Deleting an owned component tells its owner, which clears the level. It also has to leave the
  // sheet's list of owned components, or the sheet would free it a second time at the end of the
  // test.
  delete images;
  EXPECT_EQ(level->ImageList(), nullptr);
}

// There is no expectation here: the test passes when the destruction ends without a crash, and a
// memory checker makes it stricter. The level still points to the image list when the sheet goes,
// so the order of the two matters.
TEST(ZTStyle, SheetFreedWithAnImageListItOwnsAndStylesUsing) {
  auto sheet = std::make_unique<TZTStyle>();
  auto* images = new platform::TImageList(16, 16, sheet.get());
  TZTListLevel* level = sheet->ListStyles()->Add()->Levels().Add();
  level->SetImageList(images);
  sheet.reset();  // styles go first, then the owned list: nothing may touch freed levels
}

// Adds nothing to TFontInfo but a type and class information of its own, so that a test can
// recognise objects made through the class passed to the sheet.
class TMarkedFontInfo : public TFontInfo {
 public:
  explicit TMarkedFontInfo(platform::TCollection* collection = nullptr) : TFontInfo(collection) {}
  // The local static is built once, on the first call, so its address identifies the class and can
  // be compared as a pointer.
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TMarkedFontInfo>("TMarkedFontInfo", &TFontInfo::StaticClassInfo()).Build();
    return info;
  }
  // Without this override an object would report the class information of TFontInfo, although it
  // was made as the derived type.
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Empty on purpose: dynamic_cast needs just a distinct type to show that the sheet uses the object
// it was given.
class TOwnGraphicInterface : public TZTWinGraphicInterface {};

class TDerivedSheet : public TZTStyle {
 public:
  // The choices travel as a constructor argument because the base constructor already fills the
  // sheet with styles. A virtual function called from there would not reach this class, whose part
  // of the object does not exist yet.
  TDerivedSheet() : TZTStyle(nullptr, Classes()) {}

 private:
  // Static because it runs before the base is constructed, when no member of the object may be
  // used.
  static TZTStyleClasses Classes() {
    // Fields left alone keep their defaults; the paragraph class is not set here and the test
    // finds TParaInfo for it. The unique_ptr passes ownership of the graphics interface along with
    // the struct.
    TZTStyleClasses classes;
    classes.textStyleClass = &TMarkedFontInfo::StaticClassInfo();
    classes.graphicInterface = std::make_unique<TOwnGraphicInterface>();
    return classes;
  }
};

TEST(ZTStyle, DerivedSheetChoosesItsStyleClassAndGraphicsInterface) {
  TDerivedSheet sheet;
  EXPECT_EQ(&sheet.GetTextStyleClass(), &TMarkedFontInfo::StaticClassInfo());
  EXPECT_EQ(&sheet.GetParaStyleClass(), &TParaInfo::StaticClassInfo());
  EXPECT_NE(dynamic_cast<TOwnGraphicInterface*>(sheet.GraphicInterface()), nullptr);
  ASSERT_EQ(sheet.TextStyles()->Count(), 6);
  for (Integer i = 0; i < 6; ++i) EXPECT_NE(dynamic_cast<TMarkedFontInfo*>(sheet.TextStyles()->Items(i)), nullptr);
  // Styles added later must be made from the chosen class too, not just the six that the
  // constructor creates.
  EXPECT_NE(dynamic_cast<TMarkedFontInfo*>(sheet.TextStyles()->Items(sheet.AddTextStyle())), nullptr);
}

TEST(ZTStyle, StyleNamesForTheNativeFormat) {
  TZTStyle sheet;
  // Goes through the interface that the native format sees, which offers counts and names but
  // needs no knowledge of the style classes.
  const IZTFStyleNames& names = sheet;
  EXPECT_EQ(names.TextStyleCount(), 6);
  EXPECT_EQ(names.TextStyleName(3), u"Keywords");
  EXPECT_EQ(names.ParaStyleCount(), 2);
  EXPECT_EQ(names.ParaStyleName(1), u"Centered");
  // The non-ASCII letters show that the name is converted to UTF-16 and not widened byte by byte;
  // the plain names above could not tell the two apart.
  sheet.TextStyles()->Items(0)->SetStyleName("Grüße");
  EXPECT_EQ(names.TextStyleName(0), u"Grüße");
  // The flag chooses the form of the reference: true gives the style's name in quotes, false its
  // index as a decimal number.
  EXPECT_EQ(ZTFSaveTextStyleRef(sheet, true, 3), "\"Keywords\"");
  EXPECT_EQ(ZTFSaveParaStyleRef(sheet, false, 1), "1");
}

TEST(ZTStyle, StylesKnowTheirSheet) {
  TZTStyle sheet;
  // The cast takes the address of the sheet's IZTStyleSheet part, the same type that GetZTStyle
  // returns, so the comparison is between like pointers.
  EXPECT_EQ(sheet.TextStyles()->Items(0)->GetZTStyle(), static_cast<IZTStyleSheet*>(&sheet));
  EXPECT_EQ(sheet.ParaStyles()->Items(0)->GetZTStyle(), static_cast<IZTStyleSheet*>(&sheet));
  // Affects styles made from now on: the added style is not Unicode, while new sheets start with
  // the option on.
  sheet.SetDefaultUnicodeStyles(false);
  EXPECT_FALSE(sheet.TextStyles()->Items(sheet.AddTextStyle())->Unicode());
}

// Values are copied into the target's own collection, so the two sheets never share one and each
// can be changed or freed alone.
TEST(ZTStyle, SettingACollectionCopiesIt) {
  TZTStyle a, b;
  a.TextStyles()->Items(0)->SetSize(17);
  b.SetTextStyles(a.TextStyles());
  EXPECT_EQ(b.TextStyles()->Items(0)->Size(), 17);
  EXPECT_NE(b.TextStyles(), a.TextStyles());
  // Assigning a collection to itself needs a guard: clearing the target before copying would empty
  // the source as well and leave no styles instead of six.
  b.SetTextStyles(b.TextStyles());  // itself: unchanged
  EXPECT_EQ(b.TextStyles()->Count(), 6);
  a.ParaStyles()->Items(1)->SetLeftIndent(33);
  b.SetParaStyles(a.ParaStyles());
  EXPECT_EQ(b.ParaStyles()->Items(1)->LeftIndent(), 33);
  a.ListStyles()->Add();
  b.SetListStyles(a.ListStyles());
  EXPECT_EQ(b.ListStyles()->Count(), 1);
}

// ---- drawing hooks

class ZTStyleHooks : public ::testing::Test {
 protected:
  // A white ground lets a test recognise drawing by any pixel of another colour. The canvas
  // belongs to bmp and is fetched in the body, after bmp has been constructed.
  ZTStyleHooks() : bmp(60, 40, platform::pf24bit) {
    canvas = bmp.Canvas();
    canvas->Brush().SetColor(platform::clWhite);
    canvas->FillRect(platform::Rect(0, 0, 60, 40));
  }
  TColor Pixel(Integer x, Integer y) { return canvas->Pixel(x, y); }

  TZTStyle sheet;
  platform::TBitmap bmp;
  platform::TCanvas* canvas;
};

// The event is raised in both modes, but its refusal counts in items mode alone. In simple mode
// the background is filled whatever doDefault says.
TEST_F(ZTStyleHooks, TextBackgroundInSimpleModeIsFilledEvenWhenTheHandlerRefuses) {
  sheet.TextStyles()->Items(0)->SetBackColor(0x00FF00);
  Integer calls = 0;
  sheet.OnDrawTextBack = [&](TZTStyle*, TCanvas*, Integer styleNo, Integer left, Integer, Integer width, Integer,
                             TZTTextDrawStates, bool& doDefault) {
    ++calls;
    EXPECT_EQ(styleNo, 0);
    EXPECT_EQ(left, 5);
    EXPECT_EQ(width, 10);
    doDefault = false;
  };
  sheet.DrawTextBack(canvas, 7, 0, nullptr, 5, 5, 10, 10, {}, false, ztcmColor);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sheet.ItemNo, 7);
  EXPECT_EQ(Pixel(8, 8), platform::clWhite);  // refused

  sheet.SetTextBackgroundKind(zttbkSimple);
  // Left 5 and width 10 cover the columns 5 to 14, so column 15 must stay white.
  sheet.DrawTextBack(canvas, 7, 0, nullptr, 5, 5, 10, 10, {}, false, ztcmColor);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Pixel(8, 8), 0x00FF00);
  EXPECT_EQ(Pixel(15, 8), platform::clWhite);  // right edge excluded
}

// Three methods share one event, and applyTo tells the handler which colours are meant: 1 is the
// background, 2 the text, and 3 both bits together.
TEST_F(ZTStyleHooks, ColourEventsNameThePartsTheyColour) {
  std::vector<std::uint8_t> parts;
  sheet.OnApplyStyleColor = [&](TZTStyle*, TCanvas*, Integer, TZTTextDrawStates, TZTColoredParts applyTo,
                                bool& doDefault) {
    parts.push_back(applyTo.bits);
    doDefault = false;
  };
  // A colour that none of the default styles has, so a change by the sheet would show.
  canvas->Font().SetColor(0x010101);
  sheet.ApplyStyleColor(canvas, 1, {}, false, ztcmColor);
  sheet.ApplyStyleBackColor(canvas, 1, {}, false, ztcmColor);
  sheet.ApplyStyleTextColor(canvas, 1, {}, false, ztcmColor);
  EXPECT_EQ(parts, (std::vector<std::uint8_t>{3, 1, 2}));
  EXPECT_EQ(canvas->Font().Color(), 0x010101);  // nothing applied

  // With no handler the sheet applies the colour itself; style 1 is the Heading with 0xFF0000.
  sheet.OnApplyStyleColor = nullptr;
  sheet.ApplyStyleTextColor(canvas, 1, {}, false, ztcmColor);
  EXPECT_EQ(canvas->Font().Color(), 0xFF0000);
}

// A handler sets the font in normal size, so the sheet multiplies the height by CanvasScaleFactor
// when the last argument says that the canvas is used for formatting. Without that the text would
// be measured at a different scale than the rest.
TEST_F(ZTStyleHooks, ApplyStyleHandlerFontIsEnlargedForTheFormatCanvas) {
  bool after = false;
  sheet.OnAfterApplyStyle = [&](TZTStyle*, TCanvas*, Integer) { after = true; };
  sheet.ApplyStyle(canvas, 1, ztbdUnspecified, false, nullptr, false, false);
  EXPECT_TRUE(after);
  EXPECT_TRUE(canvas->Font().Style().Contains(platform::fsBold));
  EXPECT_EQ(canvas->Font().Name(), "Arial");

  after = false;
  sheet.OnApplyStyle = [](TZTStyle*, TCanvas* c, Integer, bool& doDefault) {
    c->Font().SetHeight(-12);
    doDefault = false;
  };
  sheet.ApplyStyle(canvas, 1, ztbdUnspecified, false, nullptr, false, true);
  EXPECT_EQ(canvas->Font().Height(), -12 * CanvasScaleFactor);
  // The after event belongs to the default work: once the handler sets doDefault to false, it is
  // not raised.
  EXPECT_FALSE(after);
  // The same handler with the flag off: the height stays at -12.
  sheet.ApplyStyle(canvas, 1, ztbdUnspecified, false, nullptr, false, false);
  EXPECT_EQ(canvas->Font().Height(), -12);
}

TEST_F(ZTStyleHooks, CheckpointCircleAndDottedLine) {
  sheet.DrawCheckpoint(canvas, 20, 10, 5, 40, nullptr, 3, 0, false, nullptr);
  EXPECT_EQ(Pixel(20, 8), 0x008000);  // the circle's top
  EXPECT_EQ(Pixel(20, 9), platform::clWhite);  // hollow
  // The exact dot pattern is left open. More than 5 coloured pixels of the 40 show that there is a
  // line, and fewer than 40 that it has gaps; pixels of the circle on this row may be among them.
  Integer dots = 0;
  for (Integer x = 5; x < 45; ++x) dots += Pixel(x, 10) == 0x008000;
  EXPECT_GT(dots, 5);
  EXPECT_LT(dots, 40);  // dotted, not solid
  EXPECT_EQ(Pixel(50, 10), platform::clWhite);
  // The pen comes back solid, but the brush is left clear although the fixture had set a white
  // one. Code that fills after this call has to set the brush again.
  EXPECT_EQ(canvas->Pen().Style(), platform::psSolid);
  EXPECT_EQ(canvas->Brush().Style(), platform::bsClear);

  // An event checkpoint in its own colour, without a circle for item -1.
  sheet.DrawCheckpoint(canvas, 20, 30, 5, 40, nullptr, -1, 0, true, nullptr);
  // The line is at y 30, so a circle would have its top at 28, as the first one had it at 8 for y
  // 10.
  EXPECT_EQ(Pixel(20, 28), platform::clWhite);
  bool eventColour = false;
  for (Integer x = 5; x < 45; ++x) eventColour |= Pixel(x, 30) == 0x00FF00;
  EXPECT_TRUE(eventColour);
}

// Takes both roles a document has in these calls: the persistent object that ZTData shows to
// handlers, and the interface that supplies the width.
class TWidthDocument : public platform::TPersistent, public IZTDrawingDocument {
 public:
  Integer GetWidth() override { return 50; }
};

// The document is 50 wide and the bitmap 60, so the line's end must come from the document. The
// plain line reaches column 41 and the triangle's upright edge stands at 42.
TEST_F(ZTStyleHooks, PageBreakLineEndsInATriangleAtTheDocumentWidth) {
  TWidthDocument doc;
  platform::TPersistent* seen = nullptr;
  // The handler leaves doDefault untouched, so the default drawing follows and its pixels can be
  // checked.
  sheet.OnDrawPageBreak = [&](TZTStyle* s, TCanvas*, Integer y, Integer, TZTPageBreakType type, platform::TControl*,
                              bool&) {
    seen = s->ZTData;
    EXPECT_EQ(y, 10);
    EXPECT_EQ(type, ztpbPageBreak);
  };
  sheet.SetPageBreakColor(0x0000FF);
  sheet.DrawPageBreak(canvas, 10, 0, ztpbPageBreak, nullptr, &doc, 4);
  EXPECT_EQ(seen, &doc);
  EXPECT_EQ(sheet.ZTData, nullptr);  // named only while drawn
  // Unlike ZTData, the item number is not reset and keeps the value of the last call.
  EXPECT_EQ(sheet.ItemNo, 4);
  EXPECT_EQ(Pixel(0, 10), 0x0000FF);
  EXPECT_EQ(Pixel(41, 10), 0x0000FF);
  EXPECT_EQ(Pixel(42, 15), 0x0000FF);  // the triangle's upright edge below the line's end
  EXPECT_EQ(Pixel(45, 18), 0x0000FF);  // its bottom edge
  EXPECT_EQ(Pixel(44, 15), platform::clWhite);  // filled with the window colour
  EXPECT_EQ(Pixel(20, 15), platform::clWhite);
}

TEST_F(ZTStyleHooks, ParagraphBackgroundAndItsEvent) {
  sheet.ParaStyles()->Items(1)->Background()->SetColor(0x0000FF);
  // Captured by reference, so changing it later alters the handler's answer without installing a
  // new one.
  bool refuse = true;
  sheet.OnDrawParaBack = [&](TZTStyle*, TCanvas*, Integer paraNo, const TRect&, bool& doDefault) {
    EXPECT_EQ(paraNo, 1);
    doDefault = !refuse;
  };
  sheet.DrawParaBack(canvas, 1, platform::Rect(2, 2, 10, 10), false, ztcmColor);
  EXPECT_EQ(Pixel(5, 5), platform::clWhite);
  refuse = false;
  sheet.DrawParaBack(canvas, 1, platform::Rect(2, 2, 10, 10), false, ztcmColor);
  EXPECT_EQ(Pixel(5, 5), 0x0000FF);
}

// The event has no parameters for the item, the offset or the document. The sheet puts them in
// ItemNo, OffsetInItem and ZTData before the call, and a handler reads them from the sender.
TEST_F(ZTStyleHooks, DrawStyleTextTellsTheHandlerWhatIsDrawn) {
  TWidthDocument doc;
  bool called = false;
  sheet.OnDrawStyleText = [&](TZTStyle* s, const TZTRawByteString& text, TCanvas*, Integer styleNo,
                              Integer spaceBefore, Integer, Integer, Integer, Integer, TZTTextDrawStates,
                              bool& doDefault) {
    called = true;
    EXPECT_EQ(s->ItemNo, 9);
    EXPECT_EQ(s->OffsetInItem, 3);
    EXPECT_EQ(s->ZTData, &doc);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(styleNo, 2);
    EXPECT_EQ(spaceBefore, 1);
    doDefault = false;
  };
  sheet.DrawStyleText("ab", canvas, 9, 3, 2, &doc, 1, 0, 0, 20, 10, 0, {}, false, false, ztcmColor, ztbdUnspecified,
                      nullptr);
  EXPECT_TRUE(called);
  EXPECT_EQ(sheet.ZTData, nullptr);  // named only while drawn
  // The handler refused, so nothing may be drawn over the width of 20. ASSERT stops at the first
  // coloured pixel instead of reporting each one.
  for (Integer x = 0; x < 20; ++x) ASSERT_EQ(Pixel(x, 5), platform::clWhite) << x;
}

}  // namespace
}  // namespace zt
