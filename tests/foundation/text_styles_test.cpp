// Text styles: defaults, the error style, copying, equality with ignore sets, the similarity
// score, searches and merging of text styles.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/styles/text_styles.h"
#include "platform/rtl/exceptions.h"
#include "tests/foundation/style_test_support.h"

namespace zt {
namespace {

using platform::clNone;
using platform::clWindowText;
using platform::fsBold;
using platform::fsItalic;
using platform::fsUnderline;
using style_test::TTestSheet;

// Many later tests build on these values, since they create a style and change one or two
// properties.
TEST(TextStyles, NewStylesHaveTheDefaults) {
  TTestSheet sheet;
  TFontInfo* s = sheet.styles.Add();
  EXPECT_EQ(s->FontName(), "Arial");
  EXPECT_EQ(s->Size(), 10);
  EXPECT_EQ(s->Color(), clWindowText);
  EXPECT_EQ(s->BackColor(), clNone);
  EXPECT_EQ(s->Charset(), 1);
  EXPECT_EQ(s->CharScale(), 100);
  EXPECT_EQ(s->JumpCursor(), 101);
  EXPECT_EQ(s->NextStyleNo(), -1);
  EXPECT_EQ(s->StyleName(), "Font Style");
  EXPECT_TRUE(s->Unicode());
  // The style finds its sheet through the collection it was added to.
  EXPECT_EQ(s->GetZTStyle(), &sheet);

  // Unicode follows the sheet's DefaultUnicodeStyles; outside a sheet it is True.
  sheet.defaultUnicode = false;
  // The sheet's setting is consulted when a style is added.
  EXPECT_FALSE(sheet.styles.Add()->Unicode());
  // A collection without an owner has no sheet to ask, and neither does a style outside a
  // collection.
  TFontInfos loose(nullptr);
  EXPECT_TRUE(loose.Add()->Unicode());
  EXPECT_TRUE(TFontInfo().Unicode());
}

// An index out of range does not throw: it yields the sheet's error style, so text with a bad
// style number still shows, and visibly so.
TEST(TextStyles, ErrorStyleIsWhiteOnRedAndShared) {
  TTestSheet sheet;
  sheet.styles.AddFont("Courier New", 12, 0x00FF00, 0x112233, {fsBold});
  TFontInfo* err = sheet.styles.Items(-1);
  // The sheet has one style, so 1 is already past the end. Every bad index gives the same object,
  // not a fresh copy.
  EXPECT_EQ(sheet.styles.Items(1), err);
  EXPECT_EQ(sheet.styles[99], err);
  EXPECT_EQ(err->Color(), 0xFFFFFF);
  EXPECT_EQ(err->BackColor(), 0x0000FF);
  EXPECT_EQ(err->FontName(), "Courier New");  // otherwise a copy of style 0
  EXPECT_EQ(err->Style(), platform::TFontStyles({fsBold}));
  // It knows its sheet although it belongs to no collection, which is why it has no valid index of
  // its own.
  EXPECT_EQ(err->GetZTStyle(), &sheet);
  EXPECT_EQ(err->Collection(), nullptr);

  // Setting copies into it; the sheet's own error style is left alone.
  TFontInfo other;
  other.SetSize(30);
  // other lives on the stack and stays the caller's, so the sheet must take its values and not the
  // pointer.
  sheet.styles.SetInvalidItem(&other);
  EXPECT_EQ(sheet.styles.Items(5)->Size(), 30);
  // Passing in the error style itself must leave its values intact.
  sheet.styles.SetInvalidItem(err);
  EXPECT_EQ(err->Size(), 30);

  TFontInfos orphan(nullptr);
  // Without a sheet there is no error style to hand out, so here a bad index does throw.
  EXPECT_THROW(orphan.Items(0), platform::EInvalidCast);
}

// Assign depends on the kind of source: a style gives all its properties, a font just the five it
// shares with a style, and any other class tested here is refused.
TEST(TextStyles, AssignCopiesEverythingOrFontFields) {
  TFontInfo a, b;
  b.SetFontName("Tahoma");
  b.SetSize(14);
  b.SetJump(true);
  b.SetHoverColor(0x123456);
  b.SetUnderlineType(ztutDashDotted);
  b.SetProtection({ztprModifyProtect, ztprStickToBottom});
  b.SetCharSpacing(3);
  b.SetUnicode(false);
  b.SetNextStyleNo(4);
  b.SetModifiedProperties2({ztfiCharScale});
  b.SetStyleName("Link");
  b.SetBaseStyleNo(2);
  a.Assign(b);
  // The empty ignore set makes this the strictest form of the comparison.
  EXPECT_TRUE(a.IsEqual(b, {}));
  EXPECT_TRUE(a.IsSimpleEqual(b, false, false));
  EXPECT_EQ(a.StyleName(), "Link");
  EXPECT_EQ(a.BaseStyleNo(), 2);

  platform::TFont font;
  font.SetName("Liberation Serif");
  font.SetSize(18);
  font.SetColor(0x0000FF);
  font.SetStyle({fsItalic});
  font.SetCharset(204);
  a.Assign(font);
  EXPECT_EQ(a.FontName(), "Liberation Serif");
  EXPECT_EQ(a.Size(), 18);
  EXPECT_EQ(a.Color(), 0x0000FF);
  EXPECT_EQ(a.Style(), platform::TFontStyles({fsItalic}));
  EXPECT_EQ(a.Charset(), 204);
  // Left from the style assigned before, because a font has no such property.
  EXPECT_EQ(a.UnderlineType(), ztutDashDotted);  // untouched

  platform::TFont out;
  b.AssignTo(out);
  EXPECT_EQ(out.Name(), "Tahoma");
  EXPECT_EQ(out.Size(), 14);
  // b was never given a colour, so its default arrives in the font.
  EXPECT_EQ(out.Color(), clWindowText);

  TFontInfos infos(nullptr);
  // A collection of styles is not a style, and the failed conversion is reported by an exception.
  EXPECT_THROW(a.Assign(infos), platform::EConvertError);
}

// The mask names single properties, and a style bit named in it is copied whether it is set or
// cleared in the source.
TEST(TextStyles, AssignSelectedPropertiesCopiesOnlyTheNamedOnes) {
  TFontInfo src, dst;
  src.SetSize(20);
  src.SetStyle({fsBold, fsItalic});
  src.SetOptions({ztteoHidden});
  src.SetUnicode(false);
  src.SetNextStyleNo(3);
  src.SetBaseStyleNo(1);
  src.SetColor(0x00FF00);
  // The source has no underline, so naming ztfiUnderline below has to remove this one.
  dst.SetStyle({fsUnderline});
  dst.AssignSelectedProperties(src, {ztfiSize, ztfiBold, ztfiUnderline, ztfiHidden, ztfiUnicode, ztfiNextStyleNo,
                                     ztfiBaseStyleNo, ztfiCustom});
  EXPECT_EQ(dst.Size(), 20);
  EXPECT_EQ(dst.Style(), platform::TFontStyles({fsBold}));  // bold set, underline cleared, italic not named
  EXPECT_EQ(dst.Options(), TZTTextOptions({ztteoHidden}));
  // Unicode, the next style and the base style are named in the mask and differ in the source, yet
  // they are not copied: they keep their defaults here.
  EXPECT_TRUE(dst.Unicode());
  EXPECT_EQ(dst.NextStyleNo(), -1);
  EXPECT_EQ(dst.BaseStyleNo(), -1);
  EXPECT_EQ(dst.Color(), clWindowText);
}

// Each case changes one property of a copy: IsEqual fails unless that property is ignored.
TEST(TextStyles, IsEqualHonoursTheIgnoreList) {
  // change is a plain function pointer, which works because the lambdas capture nothing.
  struct Case {
    const char* what;
    void (*change)(TFontInfo&);
    TZTFontInfoProperties ignore;
  };
  const Case cases[] = {
      {"size", [](TFontInfo& s) { s.SetSize(11); }, {ztfiSize}},
      {"bold", [](TFontInfo& s) { s.SetStyle({fsBold}); }, {ztfiBold}},
      {"overline", [](TFontInfo& s) { s.SetStyleEx({ztfsOverline}); }, {ztfiOverline}},
      {"back colour", [](TFontInfo& s) { s.SetBackColor(0); }, {ztfiBackColor}},
      {"jump", [](TFontInfo& s) { s.SetJump(true); }, {ztfiJump}},
      {"hidden", [](TFontInfo& s) { s.SetOptions({ztteoHidden}); }, {ztfiHidden}},
      {"protection", [](TFontInfo& s) { s.SetProtection({ztprSticking3}); }, {ztfiProtection}},
      {"spacing", [](TFontInfo& s) { s.SetCharSpacing(2); }, {ztfiCharSpacing}},
      {"underline type", [](TFontInfo& s) { s.SetUnderlineType(ztutThick); }, {ztfiUnderlineType}},
      {"hover underline colour", [](TFontInfo& s) { s.SetHoverUnderlineColor(1); }, {ztfiHoverUnderlineColor}},
      {"base style", [](TFontInfo& s) { s.SetBaseStyleNo(0); }, {ztfiBaseStyleNo}},
      {"unicode", [](TFontInfo& s) { s.SetUnicode(false); }, {ztfiUnicode}},
      {"next style", [](TFontInfo& s) { s.SetNextStyleNo(2); }, {ztfiNextStyleNo}},
  };
  for (const Case& c : cases) {
    // A fresh pair for each case, so an earlier change cannot influence the result.
    TFontInfo base, other;
    c.change(other);
    EXPECT_FALSE(base.IsEqual(other, {})) << c.what;
    EXPECT_TRUE(base.IsEqual(other, c.ignore)) << c.what;
  }

  TFontInfo a, b;
  b.SetFontName("ARIAL");
  EXPECT_TRUE(a.IsEqual(b, {}));  // names compare without case
  b.SetHoverColor(0x123);         // hover colours count only for hyperlinks
  EXPECT_TRUE(a.IsEqual(b, {}));
  // Both must be hyperlinks before the difference in hover colour set above starts to count.
  a.SetJump(true);
  b.SetJump(true);
  EXPECT_FALSE(a.IsEqual(b, {}));
  EXPECT_TRUE(a.IsEqual(b, {ztfiHoverColor}));
  // Template id and modified-property marks are never ignored.
  b.SetHoverColor(clNone);
  // The hover colour was reset first, so the template number is the sole difference left, and even
  // a mask with all properties does not hide it.
  b.SetStyleTemplateId(4);
  EXPECT_FALSE(a.IsEqual(b, ZTAllFontInfoProperties));
}

TEST(TextStyles, IsSimpleEqualComparesFormattingAndOptionallyNames) {
  TFontInfo a, b;
  b.SetBaseStyleNo(3);  // not compared
  b.SetStyleName("Other");
  EXPECT_TRUE(a.IsSimpleEqual(b, false, false));
  // This switch is global. It is turned off again right after the check, or later tests in the
  // same run would compare names too.
  ZTCompareStyleNames = true;
  EXPECT_FALSE(a.IsSimpleEqual(b, false, false));
  ZTCompareStyleNames = false;

  b.SetNextStyleNo(1);
  EXPECT_FALSE(a.IsSimpleEqual(b, false, false));
  // The second argument leaves the next style number out of the comparison.
  EXPECT_TRUE(a.IsSimpleEqual(b, true, false));

  // Styles that differ only in their underline type are not equal but score the same.
  TFontInfo thick, third;
  thick.SetUnderlineType(ztutThick);
  third.SetSize(12);
  EXPECT_FALSE(a.IsSimpleEqual(thick, true, false));
  // Both are scored against a third style that differs from each of them, so the equal results do
  // not come from comparing a style with itself.
  EXPECT_EQ(third.SimilarityValue(a), third.SimilarityValue(thick));
}

// Pins the score of two default styles, then the loss for one change at a time. The weights decide
// which style a merge picks, so changing one can alter the mapping of existing documents.
TEST(TextStyles, SimilarityScoreSums) {
  TTestSheet sheet;
  TFontInfo& a = *sheet.styles.Add();
  TFontInfo& b = *sheet.styles.Add();
  // 10000 size, 1000 shift, 300 scale, 1000 spacing, 3000 colour, 80000 two clNone
  // backgrounds, 1000 direction, 50000 script, 10000 name, 4 x 50000 style bits, 2 x 50000
  // extra bits, 50000 both plain, 2 x 50000 code bits, 5000 hidden, 50000 charset.
  EXPECT_EQ(a.SimilarityValue(b), 661300);
  sheet.units = ztstuTwips;  // spacing weight 1000 div 15
  // The spacing term drops from 1000 to 1000 / 15 = 66 by integer division; the other terms do not
  // depend on the unit.
  EXPECT_EQ(a.SimilarityValue(b), 661300 - 1000 + 66);
  sheet.units = ztstuPixels;

  struct Case {
    const char* what;
    void (*change)(TFontInfo&);
    Integer delta;
  };
  // Two entries need their sums. Bold costs the 50000 of its own bit and the 50000 given when both
  // styles are plain. Another character set loses 50000 but gets 12500 back as a partial match,
  // since the other style still has the default set.
  const Case cases[] = {
      {"bold in one", [](TFontInfo& s) { s.SetStyle({fsBold}); }, -100000},  // bit and plain-ness
      {"other charset", [](TFontInfo& s) { s.SetCharset(204); }, -50000 + 12500},
      {"protection", [](TFontInfo& s) { s.SetProtection({ztprStyleProtect}); }, -100000},
      {"hidden", [](TFontInfo& s) { s.SetOptions({ztteoHidden}); }, -5000},
      {"size 20", [](TFontInfo& s) { s.SetSize(20); }, -10000},  // relative to Value's 10: 0
      {"name", [](TFontInfo& s) { s.SetFontName("Tahoma"); }, -10000},
      {"direction", [](TFontInfo& s) { s.SetBiDiMode(ztbdRightToLeft); }, -1000},
      {"one background", [](TFontInfo& s) { s.SetBackColor(0xFFFFFF); }, -80000},
  };
  for (const Case& c : cases) {
    // Added to the same sheet, so both styles use the same units when their spacing is compared.
    TFontInfo& changed = *sheet.styles.Add();
    c.change(changed);
    // The changed style is the one that does the scoring. The direction matters, because number
    // differences are measured relative to the argument's values.
    EXPECT_EQ(changed.SimilarityValue(b), 661300 + c.delta) << c.what;
  }

  // Hyperlink terms count only when both are hyperlinks: hover underline, cursor and half of
  // the two colour scores (both clNone: (3 x 3333 + 3000) div 2 and (3 x 10000 + 50000) div 2).
  TFontInfo& j1 = *sheet.styles.Add();
  TFontInfo& j2 = *sheet.styles.Add();
  j1.SetJump(true);
  j2.SetJump(true);
  // The colour terms are (9999 + 3000) / 2 = 6499, with the half dropped, and (30000 + 50000) / 2
  // = 40000. Together with 10000 and 5000 the hyperlink part adds 61499.
  EXPECT_EQ(j1.SimilarityValue(j2), 661300 + 10000 + 5000 + 6499 + 40000);
}

// Differences close to the full Integer range are multiplied by weights in the thousands, so the
// sums need more than 32 bits and the result has to be limited at the end.
TEST(TextStyles, SimilarityOfFarOffValuesStaysInRange) {
  TTestSheet sheet;
  TFontInfo& a = *sheet.styles.Add();
  TFontInfo& b = *sheet.styles.Add();
  for (TFontInfo* s : {&a}) {
    s->SetSize(std::numeric_limits<Integer>::max());
    s->SetVShift(std::numeric_limits<Integer>::max());
    s->SetCharScale(std::numeric_limits<Integer>::min());
    s->SetCharSpacing(std::numeric_limits<Integer>::min());
  }
  // Small values other than zero, so that the differences measured relative to them become
  // enormous.
  b.SetVShift(1);
  b.SetCharSpacing(1);
  EXPECT_EQ(a.SimilarityValue(b), std::numeric_limits<Integer>::min());
  // The other way round the differences are relative to the huge values and shrink, so just an
  // upper limit is checked: the score of two equal styles.
  EXPECT_LT(b.SimilarityValue(a), 661300);
}

// A search starts from a base style, replaces the property asked for and returns the index of a
// style equal in everything else, or -1.
TEST(TextStyles, SearchesFindAStyleDifferingInOneRespect) {
  TTestSheet sheet;
  TFontInfos& s = sheet.styles;
  s.AddFont("Arial", 10, clWindowText, clNone, {});
  s.AddFont("Arial", 12, clWindowText, clNone, {fsItalic});  // 12 but not otherwise equal
  s.AddFont("Arial", 10, clWindowText, clNone, {fsBold});    // the base style
  s.AddFont("Arial", 12, clWindowText, clNone, {fsBold});    // the answer
  EXPECT_EQ(s.FindStyleWithFontSize(2, 12), 3);
  // The base style already has this size, so it is its own answer.
  EXPECT_EQ(s.FindStyleWithFontSize(2, 10), 2);
  EXPECT_EQ(s.FindStyleWithFontSize(2, 14), -1);
  // The last argument says which style bits to change and the one before it gives their new
  // values: here bold is to be cleared.
  EXPECT_EQ(s.FindStyleWithFontStyle(2, {}, {fsBold}), 0);
  // Starting from 12 point italic, bold is set and italic cleared, which is exactly style 3.
  EXPECT_EQ(s.FindStyleWithFontStyle(1, {fsBold}, {fsBold, fsItalic}), 3);
  EXPECT_EQ(s.FindStyleWithFontName(0, "Arial"), 0);
  EXPECT_EQ(s.FindStyleWithColor(0, 0xFF, clNone), -1);

  // Turns style 1 into a copy of style 0 apart from the character set and the Unicode flag.
  s.Items(1)->SetCharset(204);
  s.Items(1)->SetUnicode(false);
  s.Items(1)->SetSize(10);
  s.Items(1)->SetStyle({});
  EXPECT_EQ(s.FindStyleWithCharset(0, 204), 1);
  s.Items(1)->SetUnicode(true);  // Unicode styles do not count
  EXPECT_EQ(s.FindStyleWithCharset(0, 204), -1);

  platform::TFont font;
  font.SetName("Arial");
  font.SetSize(12);
  font.SetStyle({fsBold});
  // Size and style bits come from the font and not from base style 0, which is plain 10 point.
  EXPECT_EQ(s.FindStyleWithFont(0, font), 3);

  // An invalid base index tests the error style, and is never returned itself.
  EXPECT_EQ(s.FindStyleWithFontSize(99, 10), -1);
  // These are the error style's own colours, so it would match, but it has no index in the
  // collection and the answer remains -1.
  EXPECT_EQ(s.FindStyleWithColor(99, 0xFFFFFF, 0x0000FF), -1);
  TFontInfo white;
  white.SetColor(0xFFFFFF);
  white.SetBackColor(0x0000FF);
  // The general search behaves the same way when the wanted values and the mask come from the
  // caller.
  EXPECT_EQ(s.FindSuchStyle(99, white, {ztfiColor, ztfiBackColor}), -1);
}

// The mask lists the properties to compare. The template number and the marks of modified
// properties are compared even when it is empty.
TEST(TextStyles, FindSuchStyleWithEmptyMaskStillComparesTemplates) {
  TTestSheet sheet;
  sheet.styles.Add();
  sheet.styles.AddFont("Tahoma", 30, 0, 0, {fsBold})->SetStyleTemplateId(3);
  TFontInfo wanted;
  // The base style is tried first and fits, since both have the default template number.
  EXPECT_EQ(sheet.styles.FindSuchStyle(0, wanted, {}), 0);
  wanted.SetStyleTemplateId(3);
  // Style 1 differs in face, size, colours and weight, but with an empty mask the equal template
  // number is enough.
  EXPECT_EQ(sheet.styles.FindSuchStyle(0, wanted, {}), 1);
  wanted.SetModifiedProperties1({ztfiSize});
  // No style in the sheet carries a mark for size, so the marks alone rule out both.
  EXPECT_EQ(sheet.styles.FindSuchStyle(0, wanted, {}), -1);
  wanted.SetModifiedProperties1({});
  // Style 1 has size 30 against the wanted 10, and style 0 still has the wrong template number.
  EXPECT_EQ(sheet.styles.FindSuchStyle(0, wanted, {ztfiSize}), -1);  // size now compared
}

// A mark is dropped when the style's value equals that of the source and the property is in the
// set of possible ones. The values themselves stay as they are.
TEST(TextStyles, ExcludeUnmodifiedPropertiesDropsMarksOfEqualValues) {
  TFontInfo s, source;
  s.SetModifiedProperties1({ztfiFontName, ztfiSize, ztfiColor});
  s.SetModifiedProperties2({ztfiCharScale, ztfiUnderlineType, ztfiProtection});
  // Face names compare without case, so this counts as equal to the default and loses its mark.
  s.SetFontName("ARIAL");
  s.SetSize(11);
  // Protection is taken out of the possible properties, so its mark must survive although the
  // values are equal.
  s.ExcludeUnmodifiedProperties(source, ZTAllFontInfoProperties - TZTFontInfoProperties{ztfiProtection});
  EXPECT_EQ(s.ModifiedProperties1(), TZTFontInfoProperties({ztfiSize}));
  // Underline type is never unmarked; protection was not possible.
  EXPECT_EQ(s.ModifiedProperties2(), TZTFontInfoProperties({ztfiUnderlineType, ztfiProtection}));
}

// Next style numbers refer to the source collection, so they have to be translated through the
// mapping built so far before they can be compared with the destination's.
TEST(TextStyles, SmartMergeTranslatesNextStyle) {
  TTestSheet dest, src;
  dest.styles.Add();
  dest.styles.Add()->SetNextStyleNo(0);
  src.styles.Add()->SetNextStyleNo(1);  // points at a later source style
  src.styles.Add();
  src.styles.Add()->SetNextStyleNo(0);
  TZTIntegerList mapping;
  dest.styles.MergeWith(src.styles, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  // The position is the source style and the value the destination style. The last source style
  // points at source 0, which maps to destination 0, so it matches destination 1. The middle one
  // has no next style, and that does not stop it from matching destination 1 either.
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{0, 1, 1}));
  // The merge changes the source: a reference to a style that is not mapped yet cannot be
  // translated.
  EXPECT_EQ(src.styles.Items(0)->NextStyleNo(), -1);  // cleared by the forward test
  // Each source style found a match, so nothing was added.
  EXPECT_EQ(dest.styles.Count(), 2);
}

// Mapping works in stages: the same hyperlink and Unicode flags first, then the same hyperlink
// flag. The similarity score chooses only among the styles a stage allows, so it cannot turn a
// link into plain text here.
TEST(TextStyles, MapPrefersHyperlinksWithTheSameUnicodeFlag) {
  TTestSheet dest, src;
  dest.styles.Add();  // plain: scores far higher
  TFontInfo* link = dest.styles.AddFont("Tahoma", 30, 0xFF, 0xFF00, {fsBold});
  link->SetJump(true);
  link->SetUnicode(false);
  TFontInfo* linkU = dest.styles.AddFont("Tahoma", 30, 0xFF, 0xFF00, {fsBold});
  linkU->SetJump(true);

  src.styles.Add()->SetJump(true);
  // The destination has no plain 8-bit style, so this one has to fall through to the later stage.
  src.styles.Add()->SetUnicode(false);
  TZTIntegerList mapping;
  dest.styles.MergeWith(src.styles, zts_merge_Map, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{2, 0}));  // plain 8-bit: stage "same Jump"

  linkU->SetUnicode(false);  // no hyperlink with Unicode: the first hyperlink
  dest.styles.MergeWith(src.styles, zts_merge_Map, mapping, nullptr, nullptr);
  // The two links now have the same values and so the same score, and the lower index wins. The
  // mapping list is reused, and its old contents are replaced.
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{1, 0}));
}

// The expected values rest on 96 pixels per inch: 1440 / 96 = 15 twips per pixel.
TEST(TextStyles, UnitConversionOfSpacing) {
  TTestSheet sheet;
  TFontInfo* s = sheet.styles.Add();
  s->SetCharSpacing(2);
  // The argument is the unit to convert to. The current unit is read from the sheet, which the
  // conversion does not update.
  sheet.styles.ConvertToDifferentUnits(ztstuTwips);
  EXPECT_EQ(s->CharSpacing(), 30);
  // The caller has to switch the sheet's unit itself; the conversion back relies on it to know
  // that the 30 is in twips.
  sheet.units = ztstuTwips;
  sheet.styles.ConvertToDifferentUnits(ztstuPixels);
  EXPECT_EQ(s->CharSpacing(), 2);
  TFontInfo loose;  // without a sheet the value is taken to be in the other unit
  loose.SetCharSpacing(1);
  // A loose style has no sheet or canvas to take a resolution from, so the global one is fixed
  // here to make the result predictable.
  ZTPixelsPerInch = 96;
  loose.ConvertToDifferentUnits(ztstuTwips);
  EXPECT_EQ(loose.CharSpacing(), 15);
  // Puts the global back, so that the fixed resolution does not reach later tests.
  ZTPixelsPerInch = 0;
}

}  // namespace
}  // namespace zt
