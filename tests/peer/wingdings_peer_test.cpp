// Wingdings codes that the installed Wingdings face has no glyph for (fonts-wine's has some 54):
// the telephone '(', the envelope '*', the smiling face 'J' a word processor makes of ":)", the
// black circled one 0x8C. The screen, our PNG page and poppler's picture of our PDF page draw
// each as the character it means, as the installed face that the font falls back to for that
// character draws it, and not as the Latin letter at the code; the PDF's text is those
// characters.
#include <gtest/gtest.h>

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

class WingdingsPeer : public ::testing::Test {
 protected:
  peer::TempDir dir;

  // The page of `rtf` drawn on the screen, as our PNG page and as poppler's picture of our PDF.
  struct TPictures {
    std::vector<TInkBox> screen, png, pdf;
    std::string pdfFile;
  };
  TPictures Draw(const std::string& rtf, const std::string& name) {
    TPictures pictures;
    peer::TempDir own;
    peer::TEditorDocument doc(rtf, own);
    EXPECT_TRUE(doc.loaded);
    EXPECT_EQ(doc.edit->PageCount(), 1);
    platform::TBitmap screen;
    doc.DrawPageOnScreen(1, screen);
    pictures.screen = peer::LeadingInk(screen);
    ToxPNGEngine png;
    const std::vector<std::string> pngFiles = doc.Export(png, dir, name);
    if (pngFiles.size() == 1) pictures.png = peer::LeadingInk(pngFiles[0]);
    ToxPDFEngine pdf;
    const std::vector<std::string> pdfFiles = doc.Export(pdf, dir, name + ".pdf");
    if (pdfFiles.size() == 1 && peer::PdfPagePicture(pdfFiles[0], dir.File(name + "-pdf.png"))) {
      pictures.pdf = peer::LeadingInk(dir.File(name + "-pdf.png"));
      pictures.pdfFile = pdfFiles[0];
    }
    return pictures;
  }
};

TEST_F(WingdingsPeer, CodesTheFaceLacksDrawAsWhatTheyMean) {
  const TPictures codes = Draw(WingdingsCodes(), "codes");
  const TPictures meanings = Draw(Meanings(), "meanings");
  const TPictures letters = Draw(Letters(), "letters");
  ExpectMeaningsDrawn(codes.screen, meanings.screen, letters.screen, "the screen");
  ExpectMeaningsDrawn(codes.png, meanings.png, letters.png, "our PNG page");
  // The PDF takes a character its text's face lacks from a face of its own choosing (not always
  // the page's): its glyph is told from the letter, and its text (below) says which it is.
  ExpectNoLetters(codes.pdf, letters.pdf, "poppler's picture of our PDF");
}

TEST_F(WingdingsPeer, ThePdfReadsAsWhatTheCodesMean) {
  const TPictures codes = Draw(WingdingsCodes(), "codes");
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

}  // namespace
}  // namespace wingdings_peer
