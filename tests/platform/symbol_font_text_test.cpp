// What the codes of text in the symbol layouts mean: the Dingbats layout's characters at the ends
// of its runs (as poppler reads ITC Zapf Dingbats' names), the codes it leaves empty, Wingdings'
// pictures as the older characters that show them, and which face names draw a layout at the
// text's codes.
#include "platform/script/symbol_layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace {

using platform::TCodeLayout;

struct TMeaning {
  char32_t code, meaning;
};

void ExpectMeanings(TCodeLayout layout, std::initializer_list<TMeaning> cases) {
  for (const TMeaning& c : cases)
    EXPECT_EQ(static_cast<std::uint32_t>(platform::CodeMeaning(layout, c.code)), static_cast<std::uint32_t>(c.meaning))
        << std::hex << static_cast<std::uint32_t>(c.code);
}

TEST(SymbolFontText, DingbatsCodesMeanTheirUnicodeCharacters) {
  ExpectMeanings(TCodeLayout::Dingbats, {
      {0x20, 0x20},     {0x21, 0x2701},   {0x24, 0x2704},   {0x25, 0x260E},   {0x2A, 0x261B},   {0x2B, 0x261E},
      {0x48, 0x2605},   {0x61, 0x2741},   {0x6C, 0x25CF},   {0x6E, 0x25A0},   {0x77, 0x25D7},   {0x7E, 0x275E},
      {0x80, 0x2768},   {0x8D, 0x2775},   {0xA8, 0x2663},   {0xAB, 0x2660},   {0xAC, 0x2460},   {0xB6, 0x2776},
      {0xD4, 0x2794},   {0xD5, 0x2192},   {0xD7, 0x2195},   {0xD8, 0x2798},   {0xEF, 0x27AF},   {0xFE, 0x27BE},
      {0xF021, 0x2701}, {0xF0FE, 0x27BE},
      // Codes the layout leaves empty, and characters outside it, stay as they are.
      {0x7F, 0x7F},     {0x9F, 0x9F},     {0xF0, 0xF0},     {0x3B1, 0x3B1},   {0xF0F0, 0xF0F0},
  });
}

// Where Unicode's newer blocks hold a Wingdings picture that hardly any face has, an older
// character that shows the same thing stands for it, also at the code's private-use form.
TEST(SymbolFontText, WingdingsCodesMeanOlderCharactersThatShowTheirPictures) {
  ExpectMeanings(TCodeLayout::Wingdings, {
      {0x2B, 0x2709},   {0x37, 0x2328},   {0x4F, 0x2690},   {0x55, 0x271F},   {0x79, 0x2353},   {0x7B, 0x2740},
      {0x7C, 0x273F},   {0xC3, 0x21B2},   {0xC7, 0x2B11},   {0xCA, 0x2B0E},   {0xDC, 0x27B2},   {0xDF, 0x2190},
      {0xE3, 0x2196},   {0xE6, 0x2198},   {0xE8, 0x27A1},   {0xEB, 0x2B09},   {0xF9, 0x25AD},   {0xFB, 0x2717},
      {0xFD, 0x2612},   {0xFE, 0x2611},   {0xF0FB, 0x2717},
      // Pictures without an older character keep their own.
      {0x24, 0x1F453},  {0xB7, 0x1F550},
  });
}

// Each face's codes by its own layout, as bytes and as private-use characters alike: Wingdings
// 2's check boxes of Word forms, Wingdings 3's triangles, Webdings' play buttons; the pictures
// that only the newest faces draw as an older character showing the same thing.
TEST(SymbolFontText, WingdingsTwoThreeAndWebdingsCodesMeanTheirOwnFacesCharacters) {
  struct TFaceCase {
    TCodeLayout layout;
    std::initializer_list<TMeaning> meanings;
  };
  const TFaceCase cases[] = {
      {TCodeLayout::Wingdings2,
       {{0x52, 0x2611}, {0x54, 0x2612}, {0xA3, 0x25A1}, {0xF052, 0x2611}, {0xF054, 0x2612}, {0xF0A3, 0x25A1},
        {0x4F, 0x2717}, {0x50, 0x2713}, {0x53, 0x2BBD}, {0x21, 0x1F58A}, {0x6E, 0x2464}, {0xF9, 0x2042},
        // The space, and codes the face leaves empty.
        {0x20, 0x20}, {0x7F, 0x7F}, {0xFA, 0xFA}, {0xF0FF, 0xF0FF}}},
      {TCodeLayout::Wingdings3,
       {{0x70, 0x25B2}, {0x71, 0x25BC}, {0x74, 0x25C0}, {0x75, 0x25B6}, {0x81, 0x25B2}, {0x84, 0x25B6},
        {0x21, 0x2B60}, {0xF021, 0x2B60}, {0xA3, 0x1F809}, {0xF1, 0xF1}}},
      {TCodeLayout::Webdings,
       {{0x33, 0x25C0}, {0x34, 0x25B6}, {0x35, 0x25B2}, {0x36, 0x25BC}, {0xF033, 0x25C0}, {0x6E, 0x2B24},
        {0x6C, 0x1F7C8}, {0x61, 0x2714}, {0xFF, 0x1F54A}, {0xF0FF, 0x1F54A}}},
  };
  for (const TFaceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    ExpectMeanings(c.layout, c.meanings);
  }
}

TEST(SymbolFontText, FaceNamesDrawTheirLayoutsAtTheTextsCodes) {
  EXPECT_EQ(platform::CodeLayoutOfFace(u"Symbol"), TCodeLayout::Symbol);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"standard symbols ps"), TCodeLayout::Symbol);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"D050000L"), TCodeLayout::Dingbats);
  // The names documents give ITC Zapf Dingbats, whatever face stands in for it.
  for (const char16_t* name : {u"Zapf Dingbats", u"ZapfDingbats", u"ITC Zapf Dingbats", u"zapf dingbats"})
    EXPECT_EQ(platform::CodeLayoutOfFace(name), TCodeLayout::Dingbats);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"Wingdings 2"), TCodeLayout::Wingdings2);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"wingdings 3"), TCodeLayout::Wingdings3);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"WEBDINGS"), TCodeLayout::Webdings);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"Wingdings 4"), TCodeLayout::None);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"C059"), TCodeLayout::None);
  EXPECT_TRUE(platform::DrawsLayoutAtTextCodes(u"Standard Symbols PS"));
  EXPECT_TRUE(platform::DrawsLayoutAtTextCodes(u"d050000l"));
  EXPECT_FALSE(platform::DrawsLayoutAtTextCodes(u"Symbol"));
  EXPECT_EQ(platform::TextMeaning(TCodeLayout::Symbol, u"ab\u00B7"), u"\u03B1\u03B2\u2022");
  EXPECT_EQ(platform::TextMeaning(TCodeLayout::Dingbats, u"(a"), u"\u2708\u2741");
  EXPECT_EQ(platform::TextMeaning(TCodeLayout::Webdings, u"34n\uF06C"), u"\u25C0\u25B6\u2B24\U0001F7C8");
  EXPECT_EQ(platform::TextMeaning(TCodeLayout::None, u"ab"), u"ab");
}

}  // namespace
