// Text in ITC Zapf Dingbats, as documents name it ("Zapf Dingbats", "ZapfDingbats", "ITC Zapf
// Dingbats"), holds the face's codes: as private-use characters (U+F041, as Word for Mac
// writes them) or as the letters themselves ("4"). Whatever face stands in for it, the screen,
// our pages, the print and every export show the dingbat each code means (the Star of David
// at "A", the check mark at "4"), never a Greek letter, a digit or a box; the text is those
// characters.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/formats/graphics/png_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/symbol_layouts.h"
#include "tests/peer/chromium.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/exported_text.h"
#include "tests/peer/leading_ink.h"
#include "tests/peer/page_pictures.h"

namespace zapf_dingbats_peer {
namespace {

using peer::TInkBox;

const std::string kStar = "\u2721", kCheck = "\u2714";

// The document of the report: a private-use code first, then a letter code in the same font.
constexpr const char* kOneTwo =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 Zapf Dingbats;}}"
    "\\f0 One {\\f1 \\u-4031\\'41}\\par Two {\\f1 4}\\par}";

using peer::ToolOutput;

struct TRoad {
  const char* name;
  int filter;
  const char* extension;
};

const TRoad kRoads[] = {{"PDF", 1, "pdf"}, {"RTF", 2, "rtf"}, {"HTML", 3, "htm"}, {"XHTML", 4, "htm"}, {"SVG", 5, "svg"}};

// No code of the face reaches a reader as a private-use character, a Greek letter or a letter.
void ExpectNoCodes(const std::string& text) {
  const std::u16string wide = platform::UTF8ToUTF16(text);
  for (char16_t c : wide) {
    EXPECT_FALSE(c >= 0xF020 && c <= 0xF0FF) << std::hex << static_cast<unsigned>(c) << " in " << text;
    EXPECT_FALSE(c >= 0x0391 && c <= 0x03C9) << std::hex << static_cast<unsigned>(c) << " in " << text;
  }
}

TEST(ZapfDingbatsPeer, EveryExportReadsTheDingbatsAfterEitherKindOfCode) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  for (const TRoad& road : kRoads) {
    SCOPED_TRACE(road.name);
    peer::TempDir dir;
    const std::vector<std::string> files = peer::ExportedFiles(kOneTwo, dir, road.filter, road.extension);
    ASSERT_EQ(files.size(), 1u);
    const std::string text = peer::ExportedText(road.filter, files[0], dir);
    EXPECT_NE(text.find("One " + kStar), std::string::npos) << text;
    EXPECT_NE(text.find("Two " + kCheck), std::string::npos) << text;
    EXPECT_EQ(text.find("Two 4"), std::string::npos) << text;
    ExpectNoCodes(text);
    if (road.filter == 3) {
      // The browser's document holds the dingbats too, not a private-use reference.
      const std::optional<std::string> dom = peer::ChromiumDom(files[0], dir);
      ASSERT_TRUE(dom.has_value());
      EXPECT_NE(dom->find(kStar), std::string::npos) << *dom;
      EXPECT_NE(dom->find(kCheck), std::string::npos) << *dom;
    }
  }
}

// Each name documents give the face reads so.
TEST(ZapfDingbatsPeer, EveryNameOfTheFaceReadsAsItsDingbats) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  for (const char* name : {"ZapfDingbats", "ITC Zapf Dingbats"}) {
    SCOPED_TRACE(name);
    peer::TempDir dir;
    const std::string rtf = std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 ") + name +
                            ";}}\\f0 One {\\f1 \\u-4031\\'41}\\par Two {\\f1 4}\\par}";
    const std::vector<std::string> files = peer::ExportedFiles(rtf, dir, 1, "pdf");
    ASSERT_EQ(files.size(), 1u);
    const std::string text = peer::ExportedText(1, files[0], dir);
    EXPECT_NE(text.find("One " + kStar + " Two " + kCheck), std::string::npos) << text;
  }
}

// Every code of the face as a private-use character, as Word for Mac writes a document of
// dingbats: the PDF and the HTML page read as the layout's characters, one for one (0xF0, which
// the layout leaves empty, left out).
TEST(ZapfDingbatsPeer, EveryPrivateUseCodeReadsAsItsDingbat) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1\\fnil\\fcharset2 Zapf Dingbats;}}\\f0 ";
  std::u16string expected;  // both paragraphs' text, the spaces left out
  for (const auto& [first, last] : {std::pair{0x21u, 0x7Eu}, std::pair{0xA1u, 0xFEu}}) {
    rtf += "Start {\\f1 ";
    expected += u"Start";
    for (unsigned code = first; code <= last; ++code) {
      if (code == 0xF0) continue;
      rtf += "\\u" + std::to_string(static_cast<int>(0xF000 + code) - 65536) + "?";
      expected += static_cast<char16_t>(platform::CodeMeaning(platform::TCodeLayout::Dingbats, code));
    }
    rtf += "} end\\par ";
    expected += u"end";
  }
  rtf += "}";
  for (const TRoad& road : {kRoads[0], kRoads[2]}) {
    SCOPED_TRACE(road.name);
    peer::TempDir dir;
    const std::vector<std::string> files = peer::ExportedFiles(rtf, dir, road.filter, road.extension);
    ASSERT_EQ(files.size(), 1u);
    std::string text = peer::ExportedText(road.filter, files[0], dir);
    ExpectNoCodes(text);
    // The lines the dingbats wrap into, joined.
    std::erase(text, ' ');
    EXPECT_NE(text.find(platform::UTF16ToUTF8(expected)), std::string::npos) << text;
  }
}

// ---- what the page, our PNG page, the PDF and the print draw ----

// Each code alone on a line at 48 points: the private-use star, the letter star after it, the
// check mark; then (Meanings) the characters they mean typed in the face the font takes them from.
std::string Lines(const std::string& font, const std::vector<std::string>& texts) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0" + font + ";}}\n";
  for (const std::string& text : texts) rtf += "\\pard\\plain\\f0\\fs96 " + text + "\\par\n";
  return rtf + "}";
}

std::string Codes() { return Lines("\\fnil\\fcharset2 Zapf Dingbats", {"\\u-4031?", "A", "4"}); }

std::string Meanings() {
  const std::shared_ptr<platform::TFontFace> face =
      platform::MatchFontFace(u"Zapf Dingbats", platform::FW_NORMAL, false, platform::SYMBOL_CHARSET).face;
  const std::shared_ptr<platform::TFontFace> fallback =
      face ? platform::FindFallbackFace(*face, 0x2721, platform::FW_NORMAL, false) : nullptr;
  return Lines(" " + (fallback ? platform::UTF16ToUTF8(fallback->FamilyName()) : std::string("none")),
               {"\\u10017?", "\\u10017?", "\\u10004?"});
}

// The Greek letter and the digit a face of another layout would show.
std::string Letters() { return Lines(" Symbol", {"A", "A", "4"}); }

bool SameGlyph(const TInkBox& a, const TInkBox& b) {
  return std::abs(a.Width() - b.Width()) <= 1 && std::abs(a.Height() - b.Height()) <= 1 &&
         std::abs(a.ink - b.ink) <= std::max(a.ink, b.ink) / 10;
}

struct TPictures {
  std::vector<TInkBox> screen, png, pdf, print;
};

TPictures Draw(const std::string& rtf, const std::string& name, const peer::TempDir& dir) {
  TPictures pictures;
  peer::TempDir own;
  peer::TEditorDocument doc(rtf, own);
  EXPECT_TRUE(doc.loaded);
  platform::TBitmap screen;
  doc.DrawPageOnScreen(1, screen);
  pictures.screen = peer::LeadingInk(screen);
  ox::ToxPNGEngine png;
  const std::vector<std::string> pngFiles = doc.Export(png, dir, name);
  EXPECT_EQ(pngFiles.size(), 1u);
  if (!pngFiles.empty()) pictures.png = peer::LeadingInk(pngFiles[0]);
  ox::ToxPDFEngine pdf;
  const std::vector<std::string> pdfFiles = doc.Export(pdf, dir, name + ".pdf");
  EXPECT_EQ(pdfFiles.size(), 1u);
  if (!pdfFiles.empty() && peer::PdfPagePicture(pdfFiles[0], dir.File(name + "-pdf.png")))
    pictures.pdf = peer::LeadingInk(dir.File(name + "-pdf.png"));
  const std::string printer = peer::PrintDocumentProgram();
  EXPECT_FALSE(printer.empty()) << "print_document is not built";
  peer::WriteWholeFile(dir.File(name + ".rtf"), rtf);
  ToolOutput({printer, "--dpi", "96", dir.File(name + ".rtf"), dir.File(name + ".printed.pdf")});
  if (peer::PdfPagePicture(dir.File(name + ".printed.pdf"), dir.File(name + "-printed.png")))
    pictures.print = peer::LeadingInk(dir.File(name + "-printed.png"));
  return pictures;
}

void ExpectTheMeaningsDrawn(const std::vector<TInkBox>& codes, const std::vector<TInkBox>& meanings,
                            const std::vector<TInkBox>& letters, const std::string& where, bool sameFace) {
  SCOPED_TRACE(where);
  ASSERT_EQ(codes.size(), 3u);
  ASSERT_EQ(meanings.size(), 3u);
  ASSERT_EQ(letters.size(), 3u);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(i);
    if (sameFace) {
      EXPECT_TRUE(SameGlyph(codes[i], meanings[i])) << codes[i] << " " << meanings[i];
    }
    EXPECT_FALSE(SameGlyph(codes[i], letters[i])) << codes[i] << " " << letters[i];
  }
  // The star twice alike, whichever kind of code came first.
  EXPECT_TRUE(SameGlyph(codes[0], codes[1])) << codes[0] << " " << codes[1];
}

TEST(ZapfDingbatsPeer, ThePageThePrintAndThePdfDrawTheDingbats) {
  peer::TempDir dir;
  const TPictures codes = Draw(Codes(), "codes", dir);
  const TPictures meanings = Draw(Meanings(), "meanings", dir);
  const TPictures letters = Draw(Letters(), "letters", dir);
  ASSERT_FALSE(HasFailure());
  ExpectTheMeaningsDrawn(codes.screen, meanings.screen, letters.screen, "the screen", true);
  ExpectTheMeaningsDrawn(codes.png, meanings.png, letters.png, "our PNG page", true);
  ExpectTheMeaningsDrawn(codes.print, meanings.print, letters.print, "the print", true);
  // The PDF takes a character its text's face lacks from a face of its own choosing.
  ExpectTheMeaningsDrawn(codes.pdf, meanings.pdf, letters.pdf, "poppler's picture of our PDF", false);
}

}  // namespace
}  // namespace zapf_dingbats_peer
