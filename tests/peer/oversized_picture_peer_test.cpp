// A picture whose goal size asks for miles (a 2 x 2 PNG under \picwgoal100000000) exported by
// export_document through every page-image engine and the RTF engine, and printed by
// print_document, as a user runs them: each writes its files, the text of the document is in
// them, and the page-image engines show the picture as far as the page shows it. And a document
// of twelve 4000 x 4000 PNG pictures (730 MiB of pixels in some 50 KB of RTF) is exported within a
// bound on the program's peak memory: the pictures past the document's budget are left out, and
// the user is told, whether the pictures come in RTF or in the native format.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "interchange/rtf/rtf_import.h"
#include "platform/graphics/png_image.h"
#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/page_ink.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

const std::string kOversized = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Before the picture\\par "
                               "{\\pict\\pngblip\\picwgoal100000000\\pichgoal100000000 " +
                               zt::import_test::Hex(zt::import_test::Png(2, 2, 0x0000FF)) +
                               "}\\par After the picture\\par}";

struct TEngineCase {
  const char* name;
  int filter;  // in the save filter
  const char* extension;
};

// How the words reach a file that keeps them as text: UTF-16 in enhanced metafiles.
std::string Utf16LeBytes(const std::string& text) {
  std::string wide;
  for (char c : text) wide += std::string{c, '\0'};
  return wide;
}

class OversizedPicturePeer : public ::testing::TestWithParam<TEngineCase> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
    input_ = dir_.File("oversized.rtf");
    peer::WriteWholeFile(input_, kOversized);
  }

  // The files the export wrote, the name of the first page first.
  std::vector<std::string> Export(const TEngineCase& engine) {
    const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), "--filter", std::to_string(engine.filter),
                                                input_, dir_.File(std::string("report.") + engine.extension)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> files;
    for (const std::string& name : dir_.Files())
      if (name.starts_with("report") && name.ends_with(engine.extension)) files.push_back(dir_.File(name));
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return files;
  }

  // Every page of the picture files, through ImageMagick's convert (a TIFF's pages are its
  // directories).
  std::vector<platform::TPixelSurface> Pages(const std::vector<std::string>& files) {
    std::vector<platform::TPixelSurface> pages;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string folder = dir_.File("pages" + std::to_string(i));
      std::filesystem::create_directory(folder);
      const peer::ToolResult r = peer::RunTool({"convert", files[i], "-alpha", "off", folder + "/page-%03d.png"});
      EXPECT_EQ(r.exitCode, 0) << "convert " << files[i] << ": " << r.errors;
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().string());
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) pages.push_back(peer::PngPixels(name));
    }
    return pages;
  }

  static bool ShowsRed(const platform::TPixelSurface& page) {
    if (page.BitCount() != 24 && page.BitCount() != 32) return false;
    const int bytes = page.BitCount() / 8;
    int red = 0;
    for (int y = 0; y < page.Height(); ++y)
      for (int x = 0; x < page.Width(); ++x) {
        const platform::Byte* p = page.ScanLine(y) + x * bytes;
        red += p[2] > 200 && p[1] < 60 && p[0] < 60;
      }
    return red > 10000;
  }

  peer::TempDir dir_;
  std::string input_;
};

TEST_P(OversizedPicturePeer, TheExportIsWrittenWithTheRestOfTheDocument) {
  const TEngineCase& engine = GetParam();
  const std::vector<std::string> files = Export(engine);
  ASSERT_FALSE(files.empty()) << engine.name << " wrote no file";
  const std::string extension = engine.extension;
  if (extension == "rtf" || extension == "wmf" || extension == "emf") {
    std::string bytes;
    for (const std::string& file : files) bytes += peer::ReadWholeFile(file);
    for (const std::string words : {"Before the picture", "After the picture"})
      EXPECT_NE(bytes.find(extension == "emf" ? Utf16LeBytes(words) : words), std::string::npos) << engine.name << ": " << words;
    return;
  }
  const std::vector<platform::TPixelSurface> pages = Pages(files);
  ASSERT_GE(pages.size(), 2U) << engine.name;
  EXPECT_TRUE(peer::InkBox(pages.front(), pages.front().Height())) << engine.name << ": no text on page 1";
  EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), ShowsRed)) << engine.name << ": the picture is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Engines, OversizedPicturePeer,
                         ::testing::Values(TEngineCase{"RTF", 2, "rtf"}, TEngineCase{"PNG", 12, "png"},
                                           TEngineCase{"TIFF", 13, "tif"}, TEngineCase{"BMP", 14, "bmp"},
                                           TEngineCase{"JPEG", 15, "jpg"}, TEngineCase{"EMF", 16, "emf"},
                                           TEngineCase{"WMF", 17, "wmf"}, TEngineCase{"GIF", 18, "gif"}),
                         [](const ::testing::TestParamInfo<TEngineCase>& info) { return std::string(info.param.name); });

TEST(OversizedPicturePrintPeer, ThePrintIsWrittenWithTheRestOfTheDocument) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("oversized.rtf"), kOversized);
  const peer::ToolResult run =
      peer::RunTool({peer::PrintDocumentProgram(), dir.File("oversized.rtf"), dir.File("printed.pdf")});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::string text;
  for (int page = 1; page <= peer::PdfPages(dir.File("printed.pdf")); ++page)
    text += peer::PageText(dir.File("printed.pdf"), page);
  EXPECT_NE(text.find("Before the picture"), std::string::npos) << text;
  EXPECT_NE(text.find("After the picture"), std::string::npos) << text;
}

// The "peak memory: N MiB" the program reports (its getrusage maximum resident size).
double ReportedPeakMiB(const std::string& errors) {
  std::smatch m;
  if (!std::regex_search(errors, m, std::regex("\\npeak memory: ([0-9.]+) MiB"))) return -1;
  return std::stod(m[1].str());
}

// A native document's picture shown at its own size, which its header makes some 94 inches a
// side (9000 x 9000 pixels, 310 MiB decoded): the page shows it within 22 inches, and the export
// and the print draw it without decoding it whole.
TEST(OversizedPicturePeer, ANativePictureAtItsOwnSizeIsNotDecodedWhole) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  {
    peer::TEditorDocument doc("{\\rtf1 Before the picture\\par}", dir);
    auto png = std::make_unique<platform::TPngImage>();
    platform::TStringStream bytes(zt::import_test::Png(9000, 9000, 0x0000FF));
    png->LoadFromStream(bytes);
    zt::TCustomZentrovaEdit& edit = *doc.edit->ZentrovaEdit();
    ASSERT_TRUE(edit.InsertPicture("", std::move(png), zt::ztvaBaseline));
    ASSERT_TRUE(edit.SaveZTF(dir.File("own.ztf"), false));
  }
  for (const std::string& program : {peer::ExportDocumentProgram(), peer::PrintDocumentProgram()}) {
    const peer::ToolResult run = peer::RunTool({program, dir.File("own.ztf"), dir.File("own.pdf")});
    ASSERT_EQ(run.exitCode, 0) << program << ": " << run.errors;
    const double peak = ReportedPeakMiB(run.errors);
    ASSERT_GT(peak, 0) << program << ": " << run.errors;
    EXPECT_LT(peak, 400) << program;
    std::string text;
    for (int page = 1; page <= peer::PdfPages(dir.File("own.pdf")); ++page) text += peer::PageText(dir.File("own.pdf"), page);
    EXPECT_NE(text.find("Before the picture"), std::string::npos) << program;
  }
}

// Twelve 4000 x 4000 PNG pictures in RTF.
std::string TwelveLargePictures() {
  const std::string picture = "{\\pict\\pngblip " + zt::import_test::Hex(zt::import_test::Png(4000, 4000, 0x00FF00)) + "}";
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Twelve pictures\\par ";
  for (int i = 0; i < 12; ++i) rtf += picture + "\\par ";
  return rtf + "The end\\par}";
}

TEST(ManyLargePicturesPeer, TheExportStaysWithinTheDocumentsPictureBudget) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("many.rtf"), TwelveLargePictures());
  for (const char* extension : {"pdf"}) {
    const peer::ToolResult run = peer::RunTool(
        {peer::ExportDocumentProgram(), dir.File("many.rtf"), dir.File(std::string("many.") + extension)});
    ASSERT_EQ(run.exitCode, 0) << extension << ": " << run.errors;
    EXPECT_NE(run.errors.find("warning: reading the document: a picture of 4000 x 4000 pixels was left out: the "
                              "document's pictures may take 512 MiB\n"),
              std::string::npos)
        << run.errors;
    const double peak = ReportedPeakMiB(run.errors);
    ASSERT_GT(peak, 0) << run.errors;
    EXPECT_LT(peak, 1200) << extension;  // all twelve decoded take 730 MiB before any export
  }
  EXPECT_NE(peer::PageText(dir.File("many.pdf"), 1).find("Twelve pictures"), std::string::npos);
}

// The same twelve pictures in a native-format document (written by an editor whose RTF import
// was allowed them all) are kept to the budget as the native document loads, exported or printed.
TEST(ManyLargePicturesPeer, ANativeDocumentStaysWithinThePictureBudget) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built (the benchmarks are off)";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("many.rtf"), TwelveLargePictures());
  {
    peer::TEditorDocument doc("{\\rtf1 Nothing yet\\par}", dir);
    auto* import = dynamic_cast<zt::TZTRTFReaderProperties*>(doc.edit->ZentrovaEdit()->RTFReadProperties());
    ASSERT_NE(import, nullptr);
    import->SetPictureMemoryBudget(platform::Int64{4} << 30);
    doc.edit->Clear();
    doc.edit->ZentrovaEdit()->Clear();
    ASSERT_TRUE(doc.edit->ZentrovaEdit()->LoadRTF(dir.File("many.rtf")));
    ASSERT_TRUE(import->Warnings().empty());
    ASSERT_TRUE(doc.edit->ZentrovaEdit()->SaveZTF(dir.File("many.ztf"), false));
  }
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built (the benchmarks are off)";
  for (const std::string& program : {peer::ExportDocumentProgram(), peer::PrintDocumentProgram()}) {
    const peer::ToolResult run = peer::RunTool({program, dir.File("many.ztf"), dir.File("many.pdf")});
    ASSERT_EQ(run.exitCode, 0) << program << ": " << run.errors;
    EXPECT_NE(run.errors.find("warning: reading the document: a picture of 4000 x 4000 pixels was left out: the "
                              "document's pictures may take 512 MiB\n"),
              std::string::npos)
        << program << ": " << run.errors;
    const double peak = ReportedPeakMiB(run.errors);
    ASSERT_GT(peak, 0) << program << ": " << run.errors;
    EXPECT_LT(peak, 1200) << program;
    EXPECT_NE(peer::PageText(dir.File("many.pdf"), 1).find("Twelve pictures"), std::string::npos) << program;
  }
}

}  // namespace
}  // namespace ox_test
