// Words of a page drawn by the page-image engines as the page shows them: a bold run keeps its
// trailing space before the regular run after it (in the EMF's records and in the PNG's pixels),
// and Greek and Cyrillic words reach wmf2svg in the code pages of the fonts the WMF selects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/demo_editor_settings.h"
#include "app/editor_pages.h"
#include "export/core/interface/export_interface.h"
#include "export/formats/graphics/metafile_engines.h"
#include "export/formats/graphics/png_engine.h"
#include "interchange/document_interchange.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/svg_text_elements.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;
using peer::ExportPages;
using peer::TEditorDocument;

constexpr Integer kWidth = 794, kHeight = 300;

// One line of runs, each with its style (0 regular, 1 bold), in an 11 point serif font.
class TRunsDocument {
 public:
  explicit TRunsDocument(const std::vector<std::pair<std::u16string, Integer>>& runs) : pages(viewer, kWidth, kHeight) {
    zt::TFontInfo* regular = style.TextStyles()->Items(0);
    regular->SetFontName("Liberation Serif");
    regular->SetSize(11);
    zt::TFontInfo* bold = style.TextStyles()->Add();
    bold->Assign(*regular);
    bold->SetStyle({platform::fsBold});
    viewer.SetStyle(&style);
    viewer.SetBounds(0, 0, kWidth, kHeight);
    viewer.HandleNeeded();
    for (std::size_t i = 0; i < runs.size(); ++i)
      viewer.AddNL(runs[i].first, runs[i].second, i == 0 ? 0 : -1);
    viewer.Format();
  }

  std::vector<std::string> Export(ToxCustomDocumentEngine& engine, const peer::TempDir& dir, const std::string& name) {
    return ExportPages(pages, engine, dir.File(name));
  }

  bool headless = (platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>()), true);
  zt::TZTStyle style;
  zt::TZentrova viewer;
  TViewerPages pages;
};

// A text record of an EMF: its reference point, its text and the sum of its advances.
struct TEmfTextRun {
  std::int32_t x = 0, y = 0;
  std::u16string text;
  std::int64_t advance = 0;
};

std::int32_t Int32At(const std::string& bytes, std::size_t at) {
  std::int32_t v = 0;
  if (at + 4 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

// The EMR_EXTTEXTOUTW records of an EMF file, in order.
std::vector<TEmfTextRun> EmfTextRuns(const std::string& emf) {
  std::vector<TEmfTextRun> runs;
  for (std::size_t at = 0; at + 8 <= emf.size();) {
    const auto type = static_cast<std::uint32_t>(Int32At(emf, at)), size = static_cast<std::uint32_t>(Int32At(emf, at + 4));
    if (size < 8 || at + size > emf.size()) break;
    if (type == 84 && size >= 76) {  // EMR_EXTTEXTOUTW
      const std::size_t text = at + 36;  // the EMRTEXT after the bounds, mode and scales
      TEmfTextRun run{Int32At(emf, text), Int32At(emf, text + 4), {}, 0};
      const auto count = static_cast<std::uint32_t>(Int32At(emf, text + 8));
      const auto chars = static_cast<std::uint32_t>(Int32At(emf, text + 12));
      const auto dx = static_cast<std::uint32_t>(Int32At(emf, text + 36));
      for (std::uint32_t i = 0; i < count && chars + 2 * i + 2 <= size; ++i) {
        char16_t c = 0;
        std::memcpy(&c, emf.data() + at + chars + 2 * i, 2);
        run.text.push_back(c);
        if (dx != 0 && dx + 4 * i + 4 <= size) run.advance += Int32At(emf, at + dx + 4 * i);
      }
      runs.push_back(run);
    }
    at += size;
  }
  return runs;
}

const TEmfTextRun* RunStarting(const std::vector<TEmfTextRun>& runs, const std::u16string& start) {
  for (const TEmfTextRun& run : runs)
    if (run.text.starts_with(start)) return &run;
  return nullptr;
}

// The bold run is long enough that drawing it at other advances than the page's would carry its
// last letter over the space into the next run.
TEST(PageImageTextPeer, ABoldRunKeepsItsSpaceBeforeTheRegularRun) {
  peer::TempDir dir;
  TEditorDocument doc(
      "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Times New Roman;}}\\pard\\ql\\f0\\fs22 "
      "\\b Scroll layout preview style? \\b0 Row export cell\\par}",
      dir);
  ASSERT_TRUE(doc.loaded);
  ToxEMFEngine emf;
  const std::vector<std::string> emfFiles = doc.Export(emf, dir, "page");
  ASSERT_EQ(emfFiles.size(), 1u);
  const std::vector<TEmfTextRun> runs = EmfTextRuns(peer::ReadWholeFile(emfFiles[0]));
  const TEmfTextRun* bold = RunStarting(runs, u"Scroll");
  const TEmfTextRun* regular = RunStarting(runs, u"Row");
  ASSERT_TRUE(bold && regular);
  ASSERT_NEAR(bold->y, regular->y, 2);  // one line (its top: the bold face is taller)
  // The bold run's advances end where the regular run starts.
  EXPECT_LE(bold->x + bold->advance, regular->x);
  EXPECT_GE(bold->x + bold->advance, regular->x - 1);

  ToxPNGEngine png;
  const std::vector<std::string> pngFiles = doc.Export(png, dir, "page");
  ASSERT_EQ(pngFiles.size(), 1u);
  const peer::ToolResult check = peer::RunTool({"pngcheck", pngFiles[0]});
  ASSERT_TRUE(check.started) << "pngcheck is missing; scripts/setup installs it";
  EXPECT_EQ(check.exitCode, 0) << check.output;
  platform::TFileStream file(pngFiles[0], platform::fmOpenRead);
  platform::TPngImage image;
  image.LoadFromStream(file);
  const platform::TPixelSurface& s = image.Surface();
  // The line's ink: rows with dark pixels under the regular run's first letter.
  int top = -1, bottom = -1;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = regular->x; x < regular->x + 8; ++x)
      if (platform::GetRValue(s.GetPixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  ASSERT_GE(top, 0) << "no ink of \"Row\"";
  // About a space (3 pixels at 11 points) of background before the "R".
  for (int y = top; y <= bottom; ++y)
    for (int x = regular->x - 3; x < regular->x; ++x)
      EXPECT_EQ(s.GetPixel(x, y), platform::RGB(255, 255, 255)) << x << "," << y;
}

// One CREATEFONTINDIRECT charset byte per font record of a placeable WMF.
std::vector<int> WmfFontCharsets(const std::string& wmf) {
  std::vector<int> charsets;
  constexpr std::size_t kPlaceable = 22, kHeader = 18;
  for (std::size_t at = kPlaceable + kHeader; at + 6 <= wmf.size();) {
    const auto words = static_cast<std::uint32_t>(Int32At(wmf, at));
    const auto function = static_cast<std::uint16_t>(static_cast<std::uint8_t>(wmf[at + 4]) |
                                                      (static_cast<std::uint8_t>(wmf[at + 5]) << 8));
    if (words < 3 || at + 2 * std::size_t{words} > wmf.size()) break;
    if (function == 0x02FB && words >= 3 + 9) charsets.push_back(static_cast<std::uint8_t>(wmf[at + 6 + 13]));
    at += 2 * std::size_t{words};
  }
  return charsets;
}

std::string InCodePage(const std::string& utf8, const char* codePage) {
  const peer::ToolResult r = peer::RunTool({"iconv", "-f", "UTF-8", "-t", codePage}, utf8);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  return r.output;
}

// The page's font is of no particular code page: each word is written in a code page that holds it,
// with the font's character set saying which.
TEST(PageImageTextPeer, WmfCarriesGreekAndCyrillicInTheirCodePages) {
  TRunsDocument doc({{u"Greek \u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 and Russian "
                      u"\u041F\u0440\u0438\u0432\u0435\u0442 words",
                      0}});
  peer::TempDir dir;
  ToxWMFEngine wmf;
  const std::vector<std::string> files = doc.Export(wmf, dir, "page");
  ASSERT_EQ(files.size(), 1u);
  const std::vector<int> charsets = WmfFontCharsets(peer::ReadWholeFile(files[0]));
  EXPECT_NE(std::find(charsets.begin(), charsets.end(), 161), charsets.end());  // GREEK_CHARSET
  EXPECT_NE(std::find(charsets.begin(), charsets.end(), 204), charsets.end());  // RUSSIAN_CHARSET

  const peer::ToolResult r = peer::RunTool({"wmf2svg", "-o", dir.File("page.svg"), files[0]});
  ASSERT_TRUE(r.started) << "wmf2svg did not run; scripts/setup installs libwmf-bin";
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // wmf2svg writes each byte as the metafile holds it, one element per character.
  const std::string letters = peer::SvgTextElements(peer::ReadWholeFile(dir.File("page.svg")));
  EXPECT_EQ(letters.find('?'), std::string::npos) << letters;
  EXPECT_NE(letters.find("Greek"), std::string::npos) << letters;
  EXPECT_NE(letters.find(InCodePage("Καλημέρα", "CP1253")), std::string::npos) << letters;
  EXPECT_NE(letters.find(InCodePage("Привет", "CP1251")), std::string::npos) << letters;
  EXPECT_NE(letters.find("words"), std::string::npos) << letters;
}

}  // namespace
}  // namespace ox_test
