// The installed face that stands in for a face name that is not installed: the alias table's
// where it names one, else fontconfig's for the name and the LOGFONT's family class (the
// fonts-urw-base35 and DejaVu faces), else the default family.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_object.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "font_test_support.h"

namespace platform {
namespace {

struct TStandInCase {
  std::u16string name;
  Byte familyClass;
  std::u16string family;  // of the face drawn with
};

std::u16string DrawnFamily(const std::u16string& name, Byte familyClass) {
  const TFaceMatch match = MatchFontFace(name, FW_NORMAL, false, DEFAULT_CHARSET, familyClass);
  return match.face ? match.face->FamilyName() : u"(none)";
}

const TStandInCase kCases[] = {
    {u"Palatino Linotype", FF_ROMAN, u"P052"},
    {u"Palatino", FF_ROMAN, u"P052"},
    {u"Palatino Linotype", FF_DONTCARE, u"P052"},  // fontconfig knows the name itself
    {u"Century Schoolbook", FF_ROMAN, u"C059"},
    {u"Bookman Old Style", FF_ROMAN, u"URW Bookman"},
    {u"Book Antiqua", FF_ROMAN, u"DejaVu Serif"},
    {u"Garamond", FF_ROMAN, u"DejaVu Serif"},
    {u"No Such Face", FF_ROMAN, u"DejaVu Serif"},
    {u"No Such Face", FF_MODERN, u"DejaVu Sans Mono"},
    // Where fontconfig has only its sans-serif default, the catalog's default family serves.
    {u"Book Antiqua", FF_SWISS, u"Liberation Sans"},
    {u"No Such Face", FF_DONTCARE, u"Liberation Sans"},
    {u"No Such Face", FF_DECORATIVE, u"Liberation Sans"},  // not fontconfig's dingbat "fantasy"
    // The alias table's stand-ins and installed names stay whatever the class.
    {u"Georgia", FF_SWISS, u"DejaVu Serif"},
    {u"Arial", FF_ROMAN, u"Liberation Sans"},
    {u"Courier New", FF_ROMAN, u"Liberation Mono"},
    {u"Liberation Sans", FF_ROMAN, u"Liberation Sans"},
};

TEST(FontStandIn, FollowsTheNameAndTheFamilyClass) {
  for (const TStandInCase& c : kCases)
    EXPECT_EQ(UTF16ToUTF8(DrawnFamily(c.name, c.familyClass)), UTF16ToUTF8(c.family))
        << UTF16ToUTF8(c.name) << " class " << int(c.familyClass);
}

// The answers are kept per name and class: asking in the other order, or again, changes none.
TEST(FontStandIn, DoesNotDependOnTheOrderOfQuestions) {
  for (auto it = std::rbegin(kCases); it != std::rend(kCases); ++it)
    EXPECT_EQ(UTF16ToUTF8(DrawnFamily(it->name, it->familyClass)), UTF16ToUTF8(it->family)) << UTF16ToUTF8(it->name);
}

// The pitch bits of lfPitchAndFamily do not hide the class; a value beyond the classes counts as
// none.
TEST(FontStandIn, ReadsTheClassFromTheLogFont) {
  LOGFONTW lf = font_test::MakeLogFont(u"Book Antiqua", -20);
  lf.lfPitchAndFamily = FF_ROMAN | VARIABLE_PITCH;
  EXPECT_NE(font_test::RealisedPath(lf).find("DejaVuSerif"), std::string::npos) << font_test::RealisedPath(lf);
  lf.lfPitchAndFamily = 0xF0 | VARIABLE_PITCH;
  EXPECT_NE(font_test::RealisedPath(lf).find("LiberationSans"), std::string::npos) << font_test::RealisedPath(lf);
}

// A stand-in without the text's character set gives way to a family that has it.
TEST(FontStandIn, KeepsTheCharacterSet) {
  const TFaceMatch match = MatchFontFace(u"Book Antiqua", FW_NORMAL, false, SHIFTJIS_CHARSET, FF_ROMAN);
  ASSERT_TRUE(match.face);
  EXPECT_EQ(UTF16ToUTF8(match.face->FamilyName()), "WenQuanYi Zen Hei");
}

}  // namespace
}  // namespace platform
