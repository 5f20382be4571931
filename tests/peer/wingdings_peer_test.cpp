// Wingdings codes that the installed Wingdings face has no glyph for (fonts-wine's has some 54):
// the telephone '(', the envelope '*', the smiling face 'J' a word processor makes of ":)", the
// black circled one 0x8C. The screen, our PNG page and poppler's picture of our PDF page draw
// each as the character it means, as the installed face that the font falls back to for that
// character draws it, and not as the Latin letter at the code; the PDF's text is those
// characters. Every code of the layout but one, and every code of Wingdings 2, Wingdings 3 and
// Webdings, draws a glyph there on the fonts scripts/setup and setup_tests install.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/graphics/png_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/gdi_types.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/symbol_layouts.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/leading_ink.h"
#include "tests/peer/page_pictures.h"

namespace wingdings_peer {
namespace {

using namespace ox;
using peer::TInkBox;

struct TCode {
  const char* rtfCode;  // the Wingdings code as RTF text
  const char* meaning;  // UTF-8
  int unicode;          // the meaning's code point, for \uN
  const char* name;
};

constexpr TCode kCodes[] = {
    {"(", "\xE2\x98\x8E", 0x260E, "telephone"},
    {"*", "\xE2\x9C\x89", 0x2709, "envelope"},
    {"J", "\xE2\x98\xBA", 0x263A, "smiling face"},
    {"\\'8c", "\xE2\x9D\xB6", 0x2776, "black circled one"},
};

// One paragraph a character at 48 points, `text(code)` in the font `font(code)` names.
template <class Font, class Text>
std::string Document(Font font, Text text) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
  for (std::size_t i = 0; i < std::size(kCodes); ++i) rtf += "{\\f" + std::to_string(i) + font(kCodes[i]) + ";}";
  rtf += "}\n";
  for (std::size_t i = 0; i < std::size(kCodes); ++i)
    rtf += "\\pard\\plain\\f" + std::to_string(i) + "\\fs96 " + text(kCodes[i]) + "\\par\n";
  return rtf + "}";
}

std::string WingdingsCodes() {
  return Document([](const TCode&) { return std::string("\\fnil\\fcharset2 Wingdings"); },
                  [](const TCode& c) { return std::string(c.rtfCode); });
}

// The meanings, each in the installed family that a font asking for Wingdings takes it from.
std::string Meanings() {
  const std::shared_ptr<platform::TFontFace> wingdings =
      platform::MatchFontFace(u"Wingdings", platform::FW_NORMAL, false, platform::SYMBOL_CHARSET).face;
  return Document(
      [&](const TCode& c) {
        const std::shared_ptr<platform::TFontFace> face =
            wingdings ? platform::FindFallbackFace(*wingdings, static_cast<char32_t>(c.unicode), platform::FW_NORMAL, false)
                      : nullptr;
        return " " + (face ? platform::UTF16ToUTF8(face->FamilyName()) : std::string("none"));
      },
      [](const TCode& c) { return "\\u" + std::to_string(c.unicode) + "?"; });
}

// The Latin letters at the codes (0x8C is the ligature OE in Windows-1252).
std::string Letters() {
  return Document([](const TCode&) { return std::string(" Arial"); }, [](const TCode& c) { return std::string(c.rtfCode); });
}

// Two inks are the same glyph: boxes of the same size (a pixel either way), nearly the same ink.
bool SameGlyph(const TInkBox& a, const TInkBox& b) {
  return std::abs(a.Width() - b.Width()) <= 1 && std::abs(a.Height() - b.Height()) <= 1 &&
         std::abs(a.ink - b.ink) <= std::max(a.ink, b.ink) / 10;
}

std::string Describe(const TInkBox& box) {
  return std::to_string(box.Width()) + "x" + std::to_string(box.Height()) + " ink " + std::to_string(box.ink);
}

// Each code's glyph is its meaning's (and, to show that the comparison tells them apart, the
// meaning's is not the letter's).
void ExpectMeaningsDrawn(const std::vector<TInkBox>& codes, const std::vector<TInkBox>& meanings,
                         const std::vector<TInkBox>& letters, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(codes.size(), std::size(kCodes));
  ASSERT_EQ(meanings.size(), std::size(kCodes));
  ASSERT_EQ(letters.size(), std::size(kCodes));
  for (std::size_t i = 0; i < std::size(kCodes); ++i) {
    EXPECT_TRUE(SameGlyph(codes[i], meanings[i]))
        << kCodes[i].name << ": the code's ink " << Describe(codes[i]) << ", the meaning's " << Describe(meanings[i]);
    EXPECT_FALSE(SameGlyph(letters[i], meanings[i])) << kCodes[i].name;
  }
}

void ExpectNoLetters(const std::vector<TInkBox>& codes, const std::vector<TInkBox>& letters, const std::string& where) {
  SCOPED_TRACE(where);
  ASSERT_EQ(codes.size(), std::size(kCodes));
  ASSERT_EQ(letters.size(), std::size(kCodes));
  for (std::size_t i = 0; i < std::size(kCodes); ++i)
    EXPECT_FALSE(SameGlyph(codes[i], letters[i])) << kCodes[i].name << ": the letter's ink " << Describe(letters[i]);
}

// Every code of a symbol face's layout (those it gives a character) at 18 points, one a paragraph
// with room between the lines, 16 to a page, and last U+E000, which no installed face has: the
// missing-glyph box.
constexpr std::size_t kCodesPerPage = 16;

std::vector<unsigned> LayoutCodes(platform::TCodeLayout layout) {
  std::vector<unsigned> codes;
  for (unsigned c = 0x21; c <= 0xFF; ++c)
    if (platform::CodeMeaning(layout, c) != c) codes.push_back(c);
  return codes;
}

std::string EveryCodeDocument(const char* face, const std::vector<unsigned>& codes) {
  std::string rtf = std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset2 ") + face + ";}}\n";
  for (std::size_t i = 0; i <= codes.size(); ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "\\'%02x", i < codes.size() ? codes[i] : 0);
    rtf += std::string("\\pard\\plain") + (i % kCodesPerPage == 0 && i > 0 ? "\\pagebb" : "") + "\\sa200\\f0\\fs36 " +
           (i < codes.size() ? code : "\\u57344?") + "\\par\n";
  }
  return rtf + "}";
}

std::string Hex(unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", code);
  return text;
}

// The codes that draw the missing-glyph box the last line draws, the very same ink (" 0x5C ...");
// on the fonts scripts/setup installs every code shows but Wingdings' Om 0x5C (U+0950, which
// no installed face has): Symbola has the pictures no other face has.
std::string CodesDrawnAsTheMissingGlyph(const std::vector<std::vector<TInkBox>>& pages, const std::vector<unsigned>& codes) {
  std::vector<TInkBox> inks;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].size(), std::min(kCodesPerPage, codes.size() + 1 - p * kCodesPerPage)) << "page " << p + 1;
    inks.insert(inks.end(), pages[p].begin(), pages[p].end());
  }
  EXPECT_EQ(pages.size(), codes.size() / kCodesPerPage + 1);
  if (inks.size() != codes.size() + 1) return "(the lines are not one ink each)";
  const TInkBox missing = inks.back();
  std::string boxed;
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (inks[i].Width() == missing.Width() && inks[i].Height() == missing.Height() && inks[i].ink == missing.ink)
      boxed += " " + Hex(codes[i]);
  return boxed;
}

class WingdingsPeer : public ::testing::Test {
 protected:
  peer::TempDir dir;

  // The first ink of each line of every page of `rtf`, drawn on the screen, as our PNG pages and
  // as poppler's pictures of our PDF's pages.
  struct TPictures {
    std::vector<std::vector<TInkBox>> screen, png, pdf;
    std::string pdfFile;
  };
  TPictures Draw(const std::string& rtf, const std::string& name) {
    TPictures pictures;
    peer::TempDir own;
    peer::TEditorDocument doc(rtf, own);
    EXPECT_TRUE(doc.loaded);
    const int pages = doc.edit->PageCount();
    for (int page = 1; page <= pages; ++page) {
      platform::TBitmap screen;
      doc.DrawPageOnScreen(page, screen);
      pictures.screen.push_back(peer::LeadingInk(screen));
    }
    ToxPNGEngine png;
    for (const std::string& file : doc.Export(png, dir, name)) pictures.png.push_back(peer::LeadingInk(file));
    ToxPDFEngine pdf;
    const std::vector<std::string> pdfFiles = doc.Export(pdf, dir, name + ".pdf");
    EXPECT_EQ(pdfFiles.size(), 1u);
    if (pdfFiles.size() != 1) return pictures;
    pictures.pdfFile = pdfFiles[0];
    for (int page = 1; page <= pages; ++page) {
      const std::string picture = dir.File(name + "-pdf-" + std::to_string(page) + ".png");
      if (peer::PdfPagePicture(pictures.pdfFile, picture, page)) pictures.pdf.push_back(peer::LeadingInk(picture));
    }
    return pictures;
  }
  // The one page of `rtf` so.
  TPictures DrawPage(const std::string& rtf, const std::string& name) {
    TPictures pictures = Draw(rtf, name);
    EXPECT_EQ(pictures.screen.size(), 1u);
    EXPECT_EQ(pictures.png.size(), 1u);
    EXPECT_EQ(pictures.pdf.size(), 1u);
    return pictures;
  }
};

TEST_F(WingdingsPeer, CodesTheFaceLacksDrawAsWhatTheyMean) {
  const TPictures codes = DrawPage(WingdingsCodes(), "codes");
  const TPictures meanings = DrawPage(Meanings(), "meanings");
  const TPictures letters = DrawPage(Letters(), "letters");
  ASSERT_FALSE(HasFailure());
  ExpectMeaningsDrawn(codes.screen[0], meanings.screen[0], letters.screen[0], "the screen");
  ExpectMeaningsDrawn(codes.png[0], meanings.png[0], letters.png[0], "our PNG page");
  // The PDF takes a character its text's face lacks from a face of its own choosing (not always
  // the page's): its glyph is told from the letter, and its text (below) says which it is.
  ExpectNoLetters(codes.pdf[0], letters.pdf[0], "poppler's picture of our PDF");
}

TEST_F(WingdingsPeer, ThePdfReadsAsWhatTheCodesMean) {
  const TPictures codes = DrawPage(WingdingsCodes(), "codes");
  ASSERT_FALSE(codes.pdfFile.empty());
  const peer::ToolResult r = peer::RunTool({"/usr/bin/pdftotext", "-enc", "UTF-8", codes.pdfFile, "-"});
  ASSERT_TRUE(r.started) << "pdftotext is missing; scripts/setup_tests installs poppler-utils";
  std::vector<std::string> lines;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \f\r") != std::string::npos) lines.push_back(line);
  ASSERT_GE(lines.size(), std::size(kCodes)) << r.output;
  for (std::size_t i = 0; i < std::size(kCodes); ++i) EXPECT_EQ(lines[i], kCodes[i].meaning) << kCodes[i].name;
}

// Wingdings and the faces of its family, each by its own layout: on the screen and our PNG pages;
// the PDF's pictures for Wingdings (a fallback face of the PDF's may draw a picture of the others
// in two inks, which the count of lines would take for two lines).
TEST_F(WingdingsPeer, EveryCodeOfEachFaceDrawsAGlyph) {
  struct TFace {
    const char* name;
    platform::TCodeLayout layout;
    const char* missing;
  };
  const TFace faces[] = {{"Wingdings", platform::TCodeLayout::Wingdings, " 0x5C"},
                         {"Wingdings 2", platform::TCodeLayout::Wingdings2, ""},
                         {"Wingdings 3", platform::TCodeLayout::Wingdings3, ""},
                         {"Webdings", platform::TCodeLayout::Webdings, ""}};
  for (const TFace& face : faces) {
    SCOPED_TRACE(face.name);
    const std::vector<unsigned> codes = LayoutCodes(face.layout);
    const TPictures drawn =
        Draw(EveryCodeDocument(face.name, codes), "every" + std::to_string(static_cast<int>(face.layout)));
    EXPECT_EQ(CodesDrawnAsTheMissingGlyph(drawn.screen, codes), face.missing) << "the screen";
    EXPECT_EQ(CodesDrawnAsTheMissingGlyph(drawn.png, codes), face.missing) << "our PNG pages";
    if (face.layout == platform::TCodeLayout::Wingdings) {
      EXPECT_EQ(CodesDrawnAsTheMissingGlyph(drawn.pdf, codes), face.missing) << "poppler's pictures of our PDF";
    }
  }
}

}  // namespace
}  // namespace wingdings_peer
