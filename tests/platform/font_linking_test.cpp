// Font linking on the installed faces: the code pages a text needs, with the font's own pages
// first, and the face those pages lead to, which for text the font covers is the face the
// font draws with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gdi/font_object.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/codepage.h"
#include "platform/script/font_linking.h"

namespace platform {
namespace {

constexpr std::uint32_t kLatin1 = 1u << 0, kLatin2 = 1u << 1, kCyrillic = 1u << 2, kGreek = 1u << 3;
constexpr std::uint32_t kJapanese = 1u << 17, kSimplifiedChinese = 1u << 18, kKorean = 1u << 19;

struct Pages {
  std::uint32_t codePages = 0;
  long processed = 0;
};

Pages StrCodePages(const std::u16string& text, std::uint32_t priority) {
  Pages pages;
  EXPECT_EQ(GetStrCodePages(text.data(), static_cast<long>(text.size()), priority, &pages.codePages, &pages.processed),
            S_OK);
  return pages;
}

TEST(FontLinking, TheFontsOwnPagesComeFirst) {
  const std::u16string mixed = u"Book Antiqua: Hello \u041F\u0440\u0438\u0432\u0435\u0442 world";
  const long all = static_cast<long>(mixed.size());
  // Without a priority: what every character has, Cyrillic and the East Asian pages alike.
  Pages pages = StrCodePages(mixed, 0);
  EXPECT_EQ(pages.processed, all);
  EXPECT_EQ(pages.codePages & (kCyrillic | kJapanese | kSimplifiedChinese | kKorean),
            kCyrillic | kJapanese | kSimplifiedChinese | kKorean);
  EXPECT_EQ(pages.codePages & kLatin1, 0u);
  // A European font's pages: the one of them the text needs.
  pages = StrCodePages(mixed, kLatin1 | kLatin2 | kCyrillic | kGreek);
  EXPECT_EQ(pages.codePages, kCyrillic);
  EXPECT_EQ(pages.processed, all);
  // Text the font's pages hold only in part: the part they hold, in those pages.
  pages = StrCodePages(u"abc \u4F60\u597D", kLatin1 | kCyrillic);
  EXPECT_EQ(pages.codePages, kLatin1 | kCyrillic);
  EXPECT_EQ(pages.processed, 4);
  // A first character outside the font's pages: the pages of the text as without a priority.
  pages = StrCodePages(u"\u4F60\u597D abc", kLatin1 | kCyrillic);
  EXPECT_EQ(pages.codePages, StrCodePages(u"\u4F60\u597D abc", 0).codePages);
  EXPECT_EQ(pages.processed, 6);
}

std::u16string FaceOf(HFONT font) {
  LOGFONTW logFont{};
  GetObjectW(font, sizeof logFont, &logFont);
  return std::u16string(logFont.lfFaceName, std::find(logFont.lfFaceName, logFont.lfFaceName + LF_FACESIZE, u'\0'));
}

// An uninstalled face on a line of Latin and Cyrillic: its own pages lead to the face that
// draws it, not to a face of the East Asian pages that Cyrillic shares.
TEST(FontLinking, AMissingFaceMapsToTheFaceThatDrawsIt) {
  for (const char16_t* name : {u"Book Antiqua", u"Garamond"}) {
    SCOPED_TRACE(UTF16ToUTF8(name));
    LOGFONTW logFont{};
    logFont.lfHeight = -16;
    std::copy_n(name, std::char_traits<char16_t>::length(name), logFont.lfFaceName);
    const HFONT font = CreateFontIndirectW(logFont);
    const HDC dc = GetDC(0);
    const HGDIOBJ old = SelectObject(dc, font);
    std::uint32_t fontPages = 0;
    ASSERT_EQ(GetFontCodePages(dc, font, &fontPages), S_OK);
    const std::u16string text = u"Book Antiqua: Hello \u041F\u0440\u0438\u0432\u0435\u0442 world";
    std::uint32_t textPages = 0;
    ASSERT_EQ(GetStrCodePages(text.data(), static_cast<long>(text.size()), fontPages, &textPages, nullptr), S_OK);
    HFONT mapped = 0;
    ASSERT_EQ(MapFont(dc, textPages, u' ', &mapped), S_OK);
    EXPECT_EQ(FaceOf(mapped), FindFontObject(font)->Typeface());
    ReleaseFont(mapped);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    DeleteObject(font);
  }
}

}  // namespace
}  // namespace platform
