// What the codes of text in the symbol layouts mean: the Dingbats layout's characters at the ends
// of its runs (as poppler reads ITC Zapf Dingbats' names), the codes it leaves empty, and which
// face names draw a layout at the text's codes.
#include "platform/script/symbol_layouts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::TCodeLayout;

TEST(SymbolFontText, DingbatsCodesMeanTheirUnicodeCharacters) {
  const struct {
    char32_t code, meaning;
  } cases[] = {
      {0x20, 0x20},     {0x21, 0x2701},   {0x24, 0x2704},   {0x25, 0x260E},   {0x2A, 0x261B},   {0x2B, 0x261E},
      {0x48, 0x2605},   {0x61, 0x2741},   {0x6C, 0x25CF},   {0x6E, 0x25A0},   {0x77, 0x25D7},   {0x7E, 0x275E},
      {0x80, 0x2768},   {0x8D, 0x2775},   {0xA8, 0x2663},   {0xAB, 0x2660},   {0xAC, 0x2460},   {0xB6, 0x2776},
      {0xD4, 0x2794},   {0xD5, 0x2192},   {0xD7, 0x2195},   {0xD8, 0x2798},   {0xEF, 0x27AF},   {0xFE, 0x27BE},
      {0xF021, 0x2701}, {0xF0FE, 0x27BE},
      // Codes the layout leaves empty, and characters outside it, stay as they are.
      {0x7F, 0x7F},     {0x9F, 0x9F},     {0xF0, 0xF0},     {0x3B1, 0x3B1},   {0xF0F0, 0xF0F0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<std::uint32_t>(platform::CodeMeaning(TCodeLayout::Dingbats, c.code)),
              static_cast<std::uint32_t>(c.meaning))
        << std::hex << static_cast<std::uint32_t>(c.code);
}

TEST(SymbolFontText, FaceNamesDrawTheirLayoutsAtTheTextsCodes) {
  EXPECT_EQ(platform::CodeLayoutOfFace(u"Symbol"), TCodeLayout::Symbol);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"standard symbols ps"), TCodeLayout::Symbol);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"D050000L"), TCodeLayout::Dingbats);
  EXPECT_EQ(platform::CodeLayoutOfFace(u"C059"), TCodeLayout::None);
  EXPECT_TRUE(platform::DrawsLayoutAtTextCodes(u"Standard Symbols PS"));
  EXPECT_TRUE(platform::DrawsLayoutAtTextCodes(u"d050000l"));
  EXPECT_FALSE(platform::DrawsLayoutAtTextCodes(u"Symbol"));
  EXPECT_EQ(platform::TextMeaning(TCodeLayout::Symbol, u"ab\u00B7"), u"\u03B1\u03B2\u2022");
  EXPECT_EQ(platform::TextMeaning(TCodeLayout::Dingbats, u"(a"), u"\u2708\u2741");
  EXPECT_EQ(platform::TextMeaning(TCodeLayout::None, u"ab"), u"ab");
}

}  // namespace
