// The style sheet's INI form: the value routines, the keys a new sheet writes, round trips of
// varied sheets (compared through the component stream, which holds every property), the
// registry stand-in, and hostile files that must load bounded and without harm.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_ini.h"
#include "foundation/styles/style_templates.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_settings.h"
#include "platform/classes/component_stream.h"
#include "platform/classes/ini_file.h"
#include "platform/classes/registry_ini_file.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/random.h"
#include "platform/rtl/streams.h"
#include "tests/foundation/style_test_support.h"

namespace zt {
namespace {

using platform::TMemIniFile;

using style_test::Written;

// "key=value" lines of a section, in file order.
std::vector<std::string> Keys(TMemIniFile& ini, const std::string& section) {
  // The lines keep the order in which the section stores them, so comparing the whole vector also
  // checks the order in which the sheet writes its keys.
  std::vector<std::string> lines;
  for (const auto& [k, v] : ini.ReadSectionValues(platform::UTF8ToUTF16(section)))
    lines.push_back(platform::UTF16ToUTF8(k) + "=" + platform::UTF16ToUTF8(v));
  return lines;
}

class StyleIni : public ::testing::Test {
 protected:
  StyleIni() : savedPpi_(ZTPixelsPerInch) {
    ZTPixelsPerInch = 96;
    // A fixed seed makes random draws repeat from run to run, so a failing test fails the same way
    // again.
    platform::RandSeed(11);
    RegisterStyleSheetClasses();
  }
  ~StyleIni() override { ZTPixelsPerInch = savedPpi_; }

 private:
  Integer savedPpi_;
};

TEST_F(StyleIni, ValueRoutines) {
  TMemIniFile ini("");
  // Long values are cut into pieces of 500 characters under numbered keys: 1200 gives 500, 500 and
  // 200 in Long_0 to Long_2. An empty value gives no pieces, so not even Empty_0 exists.
  IniWriteLongString(ini, "S", "Long", std::string(1200, 'x'));
  EXPECT_EQ(IniReadString(ini, "S", "Long_0", "").size(), 500u);
  EXPECT_EQ(IniReadString(ini, "S", "Long_1", "").size(), 500u);
  EXPECT_EQ(IniReadString(ini, "S", "Long_2", "").size(), 200u);
  EXPECT_FALSE(ini.ValueExists(u"S", u"Long_3"));
  EXPECT_EQ(IniReadLongString(ini, "S", "Long"), std::string(1200, 'x'));
  IniWriteLongString(ini, "S", "Empty", "");
  EXPECT_FALSE(ini.ValueExists(u"S", u"Empty_0"));

  struct BoolCase {
    const char16_t* text;
    bool expected;
  };
  // Only "yes", in any case, counts as true. The default passed is true, so the false results for
  // "1" and "true" show that the default stands in for a missing key, not for an odd value.
  for (const BoolCase& c : {BoolCase{u"Yes", true}, BoolCase{u"yEs", true}, BoolCase{u"No", false},
                            BoolCase{u"1", false}, BoolCase{u"true", false}}) {
    ini.WriteString(u"S", u"B", c.text);
    EXPECT_EQ(IniReadBool(ini, "S", "B", true), c.expected) << platform::UTF16ToUTF8(c.text);
  }
  EXPECT_TRUE(IniReadBool(ini, "S", "Missing", true));
  // A value equal to its default is not written at all, so the reader must be given the same
  // default as the writer or the value changes on loading.
  IniWriteBool(ini, "S", "Same", true, true);
  EXPECT_FALSE(ini.ValueExists(u"S", u"Same"));
  // Enumerations and bytes outside their range read as the default.
  ini.WriteString(u"S", u"E", u"7");
  EXPECT_EQ(IniReadEnum(ini, "S", "E", ztaLeft, ztaJustify), ztaLeft);
  ini.WriteString(u"S", u"E", u"3");
  EXPECT_EQ(IniReadEnum(ini, "S", "E", ztaLeft, ztaJustify), ztaJustify);
  EXPECT_EQ(IniKey("ParaBorder%s1", "Width"), "ParaBorderWidth1");
  // IniKey replaces the placeholder with the given name. A name that holds a placeholder itself
  // leaves one for the next call: "Para%s1" becomes "ParaBorder%s1" and then
  // "ParaBorderOffsets%s1", so nested objects can build their keys step by step.
  EXPECT_EQ(IniKey(IniKey("Para%s1", "Border%s"), "Offsets%s"), "ParaBorderOffsets%s1");
}

TEST_F(StyleIni, FontsInOneValue) {
  platform::TFont font;
  font.SetName("Courier New");
  font.SetHeight(-13);
  font.SetStyle({platform::fsBold, platform::fsStrikeOut});
  font.SetPitch(platform::fpFixed);
  font.SetColor(platform::clRed);
  font.SetCharset(204);
  // The fields are name, height, style letters, pitch, colour and charset, in that order. A colour
  // with a constant of its own is written by name, others as "$" and eight hex digits, as the next
  // check shows.
  EXPECT_EQ(FontToIniString(font), "Courier New,-13,BS,2,clRed,204");
  font.SetColor(0x123456);
  EXPECT_EQ(FontToIniString(font), "Courier New,-13,BS,2,$00123456,204");

  platform::TFont read;
  IniStringToFont("Courier New,-13,BS,2,$00123456,204,extra", read);
  EXPECT_EQ(FontToIniString(read), FontToIniString(font));
  // Missing trailing fields leave the rest alone; letters in either case, others ignored.
  IniStringToFont("Georgia,20,iuX", read);
  // The style letters replace the old set, so BS becomes IU and the X is skipped. Pitch, colour
  // and charset were not in the string and keep what the first read gave them.
  EXPECT_EQ(FontToIniString(read), "Georgia,20,IU,2,$00123456,204");
  // Bad fields raise an error instead of falling back: a height that is no number, a pitch of 9
  // outside the enumeration, and a charset of 300 that does not fit a byte. Callers that read
  // files have to be ready for it.
  EXPECT_THROW(IniStringToFont("A,tall", read), platform::EConvertError);
  EXPECT_THROW(IniStringToFont("A,1,,9", read), platform::EConvertError);
  EXPECT_THROW(IniStringToFont("A,1,,0,clRed,300", read), platform::EConvertError);
}

TEST_F(StyleIni, ANewSheetWritesOnlyWhatDiffersFromTheDefaults) {
  TZTStyle sheet;
  TMemIniFile ini("");
  sheet.SaveToINI(ini, "Style");
  const std::vector<std::string> keys = Keys(ini, "Style");
  // Sizes and other properties equal to their defaults are missing here, while name, font name,
  // jump and Unicode flags appear for every text style. Colours are decimal: 16711680 is 0xFF0000,
  // which is blue in this byte order. A changed default changes this list and the meaning of files
  // already saved.
  const std::vector<std::string> expected = {
      "ParasCount=2",
      "ParaStyleName0=Paragraph Style",
      "ParaStyleName1=Centered",
      "ParaAlignment1=2",
      "FontsCount=6",
      "FontStyleName0=Normal text",
      "FontName0=Arial",
      "FontJump0=No",
      "FontUnicode0=Yes",
      "FontStyleName1=Heading",
      "FontName1=Arial",
      "FontJump1=No",
      "FontColor1=16711680",
      "FontBold1=Yes",
      "FontUnicode1=Yes",
      "FontStyleName2=Subheading",
      "FontName2=Arial",
      "FontJump2=No",
      "FontColor2=8388608",
      "FontBold2=Yes",
      "FontUnicode2=Yes",
      "FontStyleName3=Keywords",
      "FontName3=Arial",
      "FontJump3=No",
      "FontColor3=128",
      "FontItalic3=Yes",
      "FontUnicode3=Yes",
      "FontStyleName4=Jump 1",
      "FontName4=Arial",
      "FontJump4=Yes",
      "FontColor4=32768",
      "FontUnderline4=Yes",
      "FontUnicode4=Yes",
      "FontStyleName5=Jump 2",
      "FontName5=Arial",
      "FontJump5=Yes",
      "FontColor5=32768",
      "FontUnderline5=Yes",
      "FontUnicode5=Yes",
      "ListCount=0",
      "STItemCount=0",
  };
  EXPECT_EQ(keys, expected);
}

// Sheets that exercise every part of the format.
struct RoundTripCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores, as gtest demands.
  const char* name;
  std::function<void(TZTStyle&, platform::TComponent& form)> build;
};

void FillListStyle(TZTStyle& sheet, platform::TComponent& form) {
  // The form owns the image list, and both sheets of the round trip belong to the same form, so
  // the list is within reach of the sheet that is loaded as well.
  auto* images = new platform::TImageList(16, 16, &form);
  images->SetName("Images");
  TZTListInfo* list = sheet.ListStyles()->Add();
  // The equals sign and the brackets have a meaning in INI syntax, so this name checks that a
  // value may contain them.
  list->SetStyleName("Outline = [x]");
  list->SetOneLevelPreview(true);
  TZTListLevel* bullet = list->Levels().Add();
  bullet->Font()->SetName("Symbol");
  bullet->Font()->SetColor(0x00FF00);
  bullet->SetFormatStringW(u"\u25CF");
  bullet->SetListType(ztlstUnicodeBullet);
  TZTListLevel* numbered = list->Levels().Add();
  numbered->SetListType(ztlstUpperRoman);
  numbered->SetFormatString("%0:s.%1:s)");
  numbered->SetStartFrom(4);
  numbered->SetOptions({ztloLegalStyleNumbering});
  numbered->SetLeftIndent(36);
  numbered->SetFirstIndent(-12);
  numbered->SetMarkerIndent(6);
  numbered->SetMarkerAlignment(ztmaRight);
  numbered->SetMarkerFollow(ztmfNothing);
  TZTListLevel* picture = list->Levels().Add();
  picture->SetListType(ztlstPicture);
  // Five pixels of 24 bits are 15 bytes, and bitmap rows are padded to a multiple of four, here
  // 16. The picture therefore also covers rows with padding.
  platform::TBitmap bmp(5, 3, platform::pf24bit);
  bmp.Canvas()->Brush().SetColor(platform::clBlue);
  bmp.Canvas()->FillRect(platform::Rect(0, 0, 5, 3));
  platform::TPicture pic;
  pic.SetGraphic(&bmp);
  // Both bmp and pic end with this function, while the sheet is saved after it returns.
  picture->SetPicture(&pic);
  TZTListLevel* imageLevel = list->Levels().Add();
  imageLevel->SetListType(ztlstImageList);
  imageLevel->SetImageList(images);
  imageLevel->SetImageIndex(2);
}

// Each entry changes a new sheet, and one test then saves and loads it. Choose values that differ
// from the defaults when adding a property: a default is not written, so its round trip would
// prove nothing.
const RoundTripCase kRoundTrips[] = {
    {"DefaultSheet", [](TZTStyle&, platform::TComponent&) {}},
    {"SheetKeys",
     [](TZTStyle& s, platform::TComponent&) {
       s.SetColor(0x0000FF);
       s.SetUseSound(false);
       s.SetJumpCursor(-21);
       s.SetSelectionMode(ztsmParagraph);
       s.SetDefCodePage(1251);
       s.SetEndnoteNumbering(ztseqUpperAlpha);
       s.SetFootnotePageReset(false);
       s.SetLineWrapMode(ztWrapAnywhere);
       s.SetFullRedraw(true);
       s.SetTextBackgroundKind(zttbkLines);
       s.SetLineSelectCursor(-2);
       s.SetDefUnicodeStyle(3);
     }},
    {"TextStyles",
     [](TZTStyle& s, platform::TComponent&) {
       TFontInfo* f = s.TextStyles()->Items(2);
       f->SetFontName("Times New Roman");
       f->SetSize(13);
       f->SetCharset(238);
       f->SetBackColor(0xFFFF00);
       f->SetHoverColor(0x0000FF);
       f->SetHoverBackColor(0x00FF00);
       f->SetHoverEffects({ztheUnderline});
       f->SetCharScale(80);
       f->SetCharSpacing(-2);
       f->SetBiDiMode(ztbdRightToLeft);
       f->SetStyle({platform::fsStrikeOut, platform::fsItalic});
       f->SetStyleEx({ztfsOverline, ztfsAllCaps});
       // Options beyond the first ten were lost by the older form.
       f->SetProtection({ztprDeleteProtect, ztprSticking2, ztprStickToTop, ztprStickToBottom});
       f->SetOptions({ztteoHidden, ztteoHTMLCode});
       f->SetVShift(-30);
       f->SetSubSuperScriptType(ztsssSubscript);
       f->SetUnderlineType(ztutThickDashDotDotted);
       f->SetUnderlineColor(0x808080);
       f->SetHoverUnderlineColor(0x404040);
       f->SetNextStyleNo(0);
       f->SetUnicode(false);
       f->SetBaseStyleNo(1);
       f->SetStandard(false);
       // This sheet has no templates, so the identifier 77 refers to nothing. It must still come
       // back unchanged.
       f->SetStyleTemplateId(77);
       f->SetModifiedProperties1({ztfiSize, ztfiCharset});
       f->SetModifiedProperties2({ztfiHoverUnderlineColor});
       TFontInfo* jump = s.TextStyles()->Items(4);
       // A missing jump key reads as true for style 4, so "No" has to be in the file for this to
       // survive loading.
       jump->SetJump(false);
       jump->SetJumpCursor(-4);
       s.TextStyles()->Add()->SetStyleName("Font=Name; with 'quotes' \"and\" [brackets]");
     }},
    {"ParaStyles",
     [](TZTStyle& s, platform::TComponent&) {
       TParaInfo* p = s.ParaStyles()->Add();
       p->SetStyleName("Boxed");
       p->SetSpaceBefore(6);
       p->SetSpaceAfter(8);
       p->SetLeftIndent(20);
       p->SetRightIndent(10);
       p->SetFirstIndent(-15);
       p->SetLineSpacing(150);
       p->SetLineSpacingType(ztlsLineHeightAtLeast);
       p->SetAlignment(ztaJustify);
       p->SetBiDiMode(ztbdLeftToRight);
       p->SetOutlineLevel(3);
       p->SetOptions({ztpaoNoWrap, ztpaoKeepWithNext, ztpaoWidowOrphanControl});
       p->Border()->SetStyle(ztbThickOutside);
       p->Border()->SetWidth(3);
       p->Border()->SetInternalWidth(2);
       p->Border()->SetColor(0x0000FF);
       p->Border()->BorderOffsets()->SetLeft(4);
       p->Border()->BorderOffsets()->SetBottom(5);
       p->Border()->VisibleBorders()->SetTop(false);
       p->Background()->SetColor(0xEEEEEE);
       p->Background()->BorderOffsets()->SetRight(7);
       // The positions are added out of ascending order, and each tab differs: 40 is centred, the
       // others right-aligned, and only 250 has a leader.
       for (Integer pos : {100, 40, 250}) {
         TZTTabInfo* tab = p->Tabs()->Add();
         tab->SetPosition(pos);
         tab->SetAlign(pos == 40 ? zttaCenter : zttaRight);
         if (pos == 250) tab->SetLeader(".");
       }
       p->SetNextParaNo(0);
       p->SetDefStyleNo(2);
       p->SetModifiedProperties1({ztpiLeftIndent});
       p->SetModifiedProperties2({ztpiOutlineLevel});
     }},
    {"ListStyles", FillListStyle},
    {"TabStopsSharingAPosition",
     [](TZTStyle& s, platform::TComponent&) {
       TParaInfo* p = s.ParaStyles()->Add();
       p->SetStyleName("Shared tabs");
       // Two tabs stand at 0 and two at 40, differing only in alignment. Position alone does not
       // identify them, so both the number of tabs and their order have to survive.
       for (auto [pos, align] : {std::pair{0, zttaRight}, {0, zttaLeft}, {40, zttaCenter}, {40, zttaLeft}}) {
         TZTTabInfo* tab = p->Tabs()->Add();
         tab->SetPosition(pos);
         tab->SetAlign(align);
       }
     }},
    {"TwipsWithTemplates",
     [](TZTStyle& s, platform::TComponent&) {
       // Conversion comes before the templates are filled, so the 240 set below is meant in twips
       // from the start, which is 12 points.
       s.ConvertToTwips();
       TZTStyleTemplateCollection& t = *s.StyleTemplates();
       t.SetDefStyleName("Vorlage %d");
       TZTStyleTemplate* normal = t.Add();
       normal->SetName("Normal");
       normal->SetValidTextProperties1({ztfiFontName, ztfiSize});
       normal->SetValidTextProperties2({ztfiHoverUnderlineColor});
       normal->TextStyle()->SetFontName("Georgia");
       TZTStyleTemplate* heading = t.Add();
       heading->SetValidParaProperties1({ztpiSpaceBefore, ztpiBorder_Vis_Bottom});
       heading->SetValidParaProperties2({ztpiNoWrap, ztpiOutlineLevel});
       heading->ParaStyle()->SetSpaceBefore(240);
       heading->ParaStyle()->SetOutlineLevel(1);
       // Parents are linked by identifier, so the parent has to be in the collection before its
       // identifier can be used. The result is a chain of three: child, heading, normal.
       heading->SetParentId(normal->Id());
       TZTStyleTemplate* child = t.Add();
       child->SetParentId(heading->Id());
       s.ParaStyles()->Items(1)->SetStyleTemplateId(heading->Id());
     }},
};

class StyleIniRoundTrip : public StyleIni, public ::testing::WithParamInterface<RoundTripCase> {};

// Saves a sheet, loads it into a second one and compares the two in two ways. Equal INI bytes
// alone would miss a property that is never written; the component stream catches that. The form
// owns both sheets, so they are not deleted here.
TEST_P(StyleIniRoundTrip, LoadingWhatWasSavedGivesTheSheetBack) {
  platform::TComponent form;
  auto* sheet = new TZTStyle(&form);
  GetParam().build(*sheet, form);
  TMemIniFile ini("");
  sheet->SaveToINI(ini, "Sheet");

  auto* loaded = new TZTStyle(&form);
  // Whatever the new sheet holds is replaced.
  loaded->StyleTemplates()->Add();
  loaded->ListStyles()->Add();
  loaded->LoadFromINI(ini, "Sheet");
  TMemIniFile again("");
  loaded->SaveToINI(again, "Sheet");
  EXPECT_EQ(again.SaveToBytes(), ini.SaveToBytes());
  // Written after saving: writing asks for the levels' fonts, which makes them.
  EXPECT_EQ(Written(*loaded), Written(*sheet));
}

INSTANTIATE_TEST_SUITE_P(Sheets, StyleIniRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST_F(StyleIni, ListLevelKeysUseTheLevelPattern) {
  platform::TComponent form;
  TZTStyle sheet(&form);
  FillListStyle(sheet, form);
  TMemIniFile ini("");
  sheet.SaveToINI(ini, "S");
  // The list's index stands inside the key and the level's index at its end, so this is level 1 of
  // list 0. The number is the position of the upper Roman type in its enumeration.
  EXPECT_EQ(IniReadString(ini, "S", "List0LvlListType1", ""), "7");
  EXPECT_EQ(IniReadString(ini, "S", "List0LvlMarkerFollow1", ""), "2");
  // Level 0 keeps the default for this property, so the key is missing and the fallback "none"
  // comes back.
  EXPECT_EQ(IniReadString(ini, "S", "List0LvlMarkerFollow0", "none"), "none");
  // The empty third field means no style letters. The colour 0x00FF00 has a constant and is
  // written by name.
  EXPECT_EQ(IniReadString(ini, "S", "List0LvlFont0", ""), "Symbol,-11,,0,clLime,1");
  // The bullet is stored as the hex digits of its UTF-16 code unit, so it does not depend on the
  // file's encoding.
  EXPECT_EQ(IniReadString(ini, "S", "List0LvlFormatStringW0", ""), "25CF");
  EXPECT_EQ(IniReadString(ini, "S", "List0LvlGraphicClass2", ""), "TBitmap");
  // Pictures go through the long string routine, hence the "_0" of the first piece.
  EXPECT_FALSE(IniReadString(ini, "S", "List0LvlPicture2_0", "").empty());
  EXPECT_EQ(IniReadString(ini, "S", "ListLevelsCount0", ""), "4");
}

TEST_F(StyleIni, MissingKeysReadAsDefaults) {
  TMemIniFile ini("");
  ini.WriteString(u"S", u"UseSound", u"No");
  ini.WriteString(u"S", u"JumpCursor", u"-10");
  TZTStyle sheet;
  // A third paragraph style is added so that the count of 2 below can only come from loading:
  // without a count in the file, the sheet returns to its standard number of styles.
  sheet.ParaStyles()->Add();
  sheet.LoadFromINI(ini, "S");
  EXPECT_FALSE(sheet.UseSound());
  ASSERT_EQ(sheet.TextStyles()->Count(), 6);
  for (Integer i = 0; i < 6; ++i) {
    EXPECT_EQ(sheet.TextStyles()->Items(i)->Jump(), i >= 4) << i;
    // The sheet's own cursor of -10 serves as the default for hyperlink styles only. Styles 0 to 3
    // are no hyperlinks and keep the general default.
    EXPECT_EQ(sheet.TextStyles()->Items(i)->JumpCursor(), i >= 4 ? -10 : crJumpCursor) << i;
    EXPECT_EQ(sheet.TextStyles()->Items(i)->StyleName(), "Font Style");
  }
  EXPECT_EQ(sheet.ParaStyles()->Count(), 2);
  EXPECT_EQ(sheet.ListStyles()->Count(), 0);
}

TEST_F(StyleIni, OlderKeysStillRead) {
  TMemIniFile ini("");
  ini.WriteString(u"S", u"FontsCount", u"1");
  ini.WriteString(u"S", u"FontSingleSymbols0", u"Yes");
  ini.WriteString(u"S", u"FontProtection0", u"2048");  // a bit above the first ten: dropped
  ini.WriteString(u"S", u"FontStandard0", u"256");     // the low byte decides
  TZTStyle sheet;
  sheet.LoadFromINI(ini, "S");
  const TFontInfo& f = *sheet.TextStyles()->Items(0);
  // The value 2048 is bit 11, and only bits 0 to 9 count, so it adds nothing. Both options come
  // from the older "FontSingleSymbols" key.
  EXPECT_EQ(f.Protection(), TZTProtectOptions({ztprStyleProtect, ztprDoNotAutoSwitch}));
  // 256 is 0x100, whose low byte is 0, so the flag reads as false.
  EXPECT_FALSE(f.Standard());
}

// Each value is out of range, malformed or far too large. Loading must neither throw nor allocate
// by the counts in the file: an exception would fail the test, although the font routine raises
// one for a bad height.
TEST_F(StyleIni, HostileValuesLoadBounded) {
  TMemIniFile ini("");
  ini.LoadFromBytes(
      "[S]\n"
      "FontsCount=2000000000\n"
      "ParasCount=-5\n"
      "ListCount=99999999\n"
      "STItemCount=2147483647\n"
      "ListLevelsCount0=1000000\n"
      "List0LvlFormatString0=x\n"
      "List0LvlListType0=200\n"
      "List0LvlFont0=Arial,huge\n"
      "List0LvlGraphicClass0=TBitmap\n"
      "List0LvlPicture0_0=424DZZ\n"
      "FontCharset0=999\n"
      "FontUnderlineType0=-1\n"
      "FontJumpCursor0=70000\n"
      "FontJump0=Yes\n"
      "Units=9\n"
      "LineWrapMode=3\n"
      "SpacesInTab=100000000\n"
      "DefCodePage=-1\n"
      "ParaTabTabCount0=100000000\n"
      "STItemParentId0=5\n"
      "STItemId0=5\n");
  TZTStyle sheet;
  sheet.LoadFromINI(ini, "S");
  // Every count is cut to what the section can describe (it has 21 keys).
  EXPECT_LE(sheet.TextStyles()->Count(), 21);
  // A negative count becomes 0; the standard number of styles applies only when the key is
  // missing.
  EXPECT_EQ(sheet.ParaStyles()->Count(), 0);
  EXPECT_LE(sheet.ListStyles()->Count(), 21);
  ASSERT_GE(sheet.ListStyles()->Count(), 1);
  const TZTListInfo& list = *sheet.ListStyles()->Items(0);
  // The file claims a million levels but describes only level 0, and just that one is made.
  ASSERT_EQ(list.Levels().Count(), 1);
  EXPECT_EQ(list.Levels().Items(0)->ListType(), ztlstBullet);
  // The height "huge" cannot be converted, so the level is left without a font. FontOrNull is
  // needed to see this, since asking for the font in the usual way creates one.
  EXPECT_EQ(list.Levels().Items(0)->FontOrNull(), nullptr);
  // "Z" is no hex digit, so the data cannot be decoded and the level stays without a picture, even
  // though its class name is valid.
  EXPECT_FALSE(list.Levels().Items(0)->HasPicture());
  const TFontInfo& f = *sheet.TextStyles()->Items(0);
  // From here on, numbers outside their range give the property's default, not the nearest limit:
  // a charset of 999 becomes 1, not 255.
  EXPECT_EQ(f.Charset(), 1);
  EXPECT_EQ(f.UnderlineType(), ztutNormal);
  EXPECT_EQ(f.JumpCursor(), crJumpCursor);
  EXPECT_EQ(sheet.Units(), ztstuPixels);
  EXPECT_EQ(sheet.LineWrapMode(), ztWrapNormal);
  // The huge number of spaces is not cut to a maximum either but reads as 0.
  EXPECT_EQ(sheet.SpacesInTab(), 0);
  EXPECT_EQ(sheet.DefCodePage(), 0u);
  // A template that names itself as parent is cut loose; walks end.
  ASSERT_GE(sheet.StyleTemplates()->Count(), 1);
  const TZTStyleTemplate& t = *sheet.StyleTemplates()->Items(0);
  EXPECT_EQ(t.Parent(), nullptr);
  EXPECT_EQ(t.ParentId(), -1);
}

TEST_F(StyleIni, CircularTemplateParentsAreCutAndReported) {
  TMemIniFile ini("");
  ini.LoadFromBytes(
      "[S]\n"
      "STItemCount=3\n"
      "STItemId0=10\nSTItemName0=A\nSTItemParentId0=30\n"
      "STItemId1=20\nSTItemName1=B\nSTItemParentId1=10\n"
      "STItemId2=30\nSTItemName2=C\nSTItemParentId2=20\n");
  TZTStyle sheet;
  std::vector<std::string> reports;
  // The handler has to be set before loading, since links are cut and reported while the file is
  // read. It receives the identifier the template asked for, which the template itself no longer
  // holds afterwards.
  sheet.OnStyleTemplateLinkCut = [&](TZTStyle*, TZTStyleTemplate* t, TZTStyleTemplateId parentId) {
    reports.push_back(t->Name() + "->" + std::to_string(parentId));
  };
  sheet.LoadFromINI(ini, "S");
  TZTStyleTemplateCollection& t = *sheet.StyleTemplates();
  ASSERT_EQ(t.Count(), 3);
  // A links to C and B to A; C's link to B would close the circle.
  EXPECT_EQ(t.Items(0)->Parent(), t.Items(2));
  EXPECT_EQ(t.Items(1)->Parent(), t.Items(0));
  // Links are made in file order. When C asks for B, the chain from B already runs through A to C,
  // so this last link is the one refused.
  EXPECT_EQ(t.Items(2)->Parent(), nullptr);
  EXPECT_EQ(reports, std::vector<std::string>({"C->20"}));
  // Applying walks the whole chain and ends.
  t.Items(1)->ApplyToTextStyle(*sheet.TextStyles()->Items(0), nullptr, true);
}

TEST_F(StyleIni, DuplicateTemplateIdentifiersDrawNewOnes) {
  TMemIniFile ini("");
  ini.LoadFromBytes("[S]\nSTItemCount=2\nSTItemId0=10\nSTItemId1=10\nSTItemParentId1=10\n");
  TZTStyle sheet;
  sheet.LoadFromINI(ini, "S");
  TZTStyleTemplateCollection& t = *sheet.StyleTemplates();
  ASSERT_EQ(t.Count(), 2);
  EXPECT_EQ(t.Items(0)->Id(), 10);
  // The first template keeps 10 and the second gets a new identifier. Its parent, also 10, then
  // means the first template; had it kept 10, it would name itself.
  EXPECT_NE(t.Items(1)->Id(), 10);
  EXPECT_EQ(t.Items(1)->Parent(), t.Items(0));
}

TEST_F(StyleIni, TemplateStylesHaveKeysOfTheirOwn) {
  TMemIniFile ini("");
  // The number at the end of a key is the template's index, not its identifier. Here the
  // identifier is 3 and the index 0, so "FontSize3" belongs to text style 3 and "STItemFontSize0"
  // to the template.
  ini.LoadFromBytes("[S]\nFontSize3=12\nSTItemCount=1\nSTItemId0=3\nSTItemFontSize0=30\nSTItemParaLeftIndent0=9\n");
  TZTStyle sheet;
  sheet.LoadFromINI(ini, "S");
  EXPECT_EQ(sheet.TextStyles()->Items(3)->Size(), 12);
  ASSERT_EQ(sheet.StyleTemplates()->Count(), 1);
  EXPECT_EQ(sheet.StyleTemplates()->Items(0)->TextStyle()->Size(), 30);
  EXPECT_EQ(sheet.StyleTemplates()->Items(0)->ParaStyle()->LeftIndent(), 9);
}

TEST_F(StyleIni, FilesAndTheSettingsStore) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "style_ini_test";
  // Removes what an interrupted earlier run may have left, so that an old file cannot satisfy the
  // checks below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  TZTStyle sheet;
  sheet.TextStyles()->Items(0)->SetSize(17);
  const std::string file = (dir / "sheet.ini").string();
  sheet.SaveINI(file, "My Styles");
  TZTStyle fromFile;
  fromFile.LoadINI(file, "My Styles");
  EXPECT_EQ(fromFile.TextStyles()->Items(0)->Size(), 17);

  // Sends the settings store to the test's own directory. This must come before SaveReg, or the
  // test would write to the user's settings.
  platform::TRegistryIniFile::SetRootDirectory((dir / "config").string());
  sheet.SaveReg("Software\\Pelloric\\Demo");
  // Each part of the key becomes a directory in lower case, and the last part names the INI file.
  EXPECT_TRUE(std::filesystem::exists(dir / "config" / "software" / "pelloric" / "demo.ini"));
  TZTStyle fromStore;
  fromStore.LoadReg("Software\\Pelloric\\Demo");
  // The root directory is shared by the whole process, so it is set back as soon as loading is
  // done. The EXPECT checks do not leave the function on failure, so this line and the clean-up
  // still run.
  platform::TRegistryIniFile::SetRootDirectory("");
  EXPECT_EQ(Written(fromStore), Written(sheet));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zt
