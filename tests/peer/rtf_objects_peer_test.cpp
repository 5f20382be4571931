// Pictures, text boxes and table cells of the RTF engine as LibreOffice reads them: every
// picture arrives (also in a table cell and as an enhanced metafile), the text of every text
// box arrives whatever its font's character set, and a cell border switched off stays off.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/core/items/table_item.h"
#include "export/core/support/export_utils.h"
#include "export/formats/rtf/rtf_engine.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;

std::size_t Occurrences(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// The left and top of the first word `word` in the output of pdftotext -bbox (points).
std::optional<std::pair<double, double>> WordPosition(const std::string& bbox, const std::string& word) {
  const std::size_t end = bbox.find(">" + word + "</word>");
  if (end == std::string::npos) return std::nullopt;
  const std::size_t start = bbox.rfind("<word", end);
  const auto value = [&](const char* name) {
    const std::size_t at = bbox.find(name, start);
    return std::stod(bbox.substr(at + std::string(name).size()));
  };
  return std::pair{value("xMin=\""), value("yMin=\"")};
}

class RTFObjectsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::FindTool("soffice").empty()) << "soffice is not installed; scripts/setup installs it";
    ASSERT_FALSE(peer::FindTool("pdftotext").empty()) << "pdftotext is not installed; scripts/setup installs it";
  }
  // LibreOffice's document of `rtf` converted to `format` (its contents for "fodt").
  std::string Convert(const std::string& rtf, const std::string& format, const std::string& extension) {
    const peer::ToolResult result =
        peer::RunTool({peer::FindTool("soffice"), "--headless", "--norestore", "-env:UserInstallation=file://" + dir_.File("profile"),
                       "--convert-to", format, "--outdir", dir_.File("out"), rtf});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    const std::string stem = rtf.substr(rtf.rfind('/') + 1, rtf.size() - rtf.rfind('/') - 5);
    return peer::ReadWholeFile(dir_.File("out/" + stem + "." + extension));
  }
  // Writes dir/name and its format's extension, positions in pixels from the page's corner.
  void Prepare(ToxCustomDocumentEngine& engine, const std::string& name) {
    engine.Preferences().SetShowSetupDialog(false);
    engine.Preferences().SetOpenAfterCreate(false);
    engine.SetFileName(dir_.File(name));
    engine.SetMeasurementUnit(muPixels);
    engine.SetReferencePoint(rpPage);
  }
  peer::TempDir dir_;
};

TEST_F(RTFObjectsPeer, TextBoxesInEveryCharacterSetKeepTheirText) {
  ToxRTFEngine engine;
  Prepare(engine, "boxes");
  // Margins, so that a box placed from its paragraph or column would stand elsewhere.
  engine.Page().SetLeftMargin(40);
  engine.Page().SetTopMargin(40);
  engine.BeginDoc();
  engine.Font().SetName("Liberation Serif");
  engine.TextBox(MakeRect(80, 100, 400, 160), u"Western box words", haLeft, vaTop);
  engine.Font().SetCharset(204);  // RUSSIAN_CHARSET
  engine.TextBox(MakeRect(80, 300, 400, 360), u"Cyrillic \u042F\u0449\u0438\u043A box", haLeft, vaTop);
  engine.EndDoc();
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  // Each box's first word where the box stands on the page (1200 and 4500 twips down are 75
  // and 225 points; the box text sits at the box's left edge, 60 points).
  Convert(dir_.File("boxes.rtf"), "pdf", "pdf");
  const std::string boxes = peer::RunTool({"pdftotext", "-bbox", dir_.File("out/boxes.pdf"), "-"}).output;
  for (const auto& [word, top] : {std::pair{std::string("Western"), 75.0}, std::pair{std::string("Cyrillic"), 225.0}}) {
    const std::optional<std::pair<double, double>> at = WordPosition(boxes, word);
    ASSERT_TRUE(at) << word << " in\n" << boxes;
    EXPECT_NEAR(at->first, 60, 2) << word;
    EXPECT_NEAR(at->second, top, 2) << word;
  }
  EXPECT_NE(boxes.find(">\xD0\xAF\xD1\x89\xD0\xB8\xD0\xBA<"), std::string::npos) << boxes;
}

// A text box whose font needs Unicode is a shape; it stands where our own PDF shows the box,
// on a page with margins and below earlier text (a shape placed from its column or its anchor
// paragraph would move by those), its text inset by the frame's internal margin.
TEST_F(RTFObjectsPeer, AShapeTextBoxStandsWhereThePdfShowsIt) {
  const auto draw = [](ToxCustomDocumentEngine& engine) {
    engine.Page().SetLeftMargin(60);
    engine.Page().SetTopMargin(90);
    engine.BeginDoc();
    engine.Font().SetName("Liberation Serif");
    engine.TextOut(300, 700, u"Placed words before the box");
    engine.BeginPara();
    engine.TextOut(u"Flowing words before the box, long enough to fill some lines of the page. Flowing words before the box, "
                   u"long enough to fill some lines of the page. Flowing words before the box, long enough to fill lines.");
    engine.EndPara();
    engine.Frame().SetInternalMargin(MakeRect(24, 16, 4, 2));
    engine.Font().SetCharset(204);  // RUSSIAN_CHARSET
    engine.TextBox(MakeRect(200, 400, 560, 470), u"Shaped \u042F\u0449\u0438\u043A box", haLeft, vaTop);
    engine.EndDoc();
    ASSERT_EQ(engine.EngineStatus(), esFinished);
  };
  ToxRTFEngine rtf;
  Prepare(rtf, "shaped");
  draw(rtf);
  const std::string document = peer::ReadWholeFile(dir_.File("shaped.rtf"));
  ASSERT_NE(document.find("{\\shp{\\*\\shpinst"), std::string::npos) << document;
  ToxPDFEngine pdf;
  Prepare(pdf, "ours");
  draw(pdf);
  Convert(dir_.File("shaped.rtf"), "pdf", "pdf");
  const std::string theirs = peer::RunTool({peer::FindTool("pdftotext"), "-bbox", dir_.File("out/shaped.pdf"), "-"}).output;
  const std::string ours = peer::RunTool({peer::FindTool("pdftotext"), "-bbox", dir_.File("ours.pdf"), "-"}).output;
  for (const std::string word : {"Shaped", "\xD0\xAF\xD1\x89\xD0\xB8\xD0\xBA", "box"}) {
    const std::optional<std::pair<double, double>> expected = WordPosition(ours, word);
    const std::optional<std::pair<double, double>> at = WordPosition(theirs, word);
    ASSERT_TRUE(expected) << word << " in\n" << ours;
    ASSERT_TRUE(at) << word << " in\n" << theirs;
    EXPECT_NEAR(at->first, expected->first, 3) << word;
    EXPECT_NEAR(at->second, expected->second, 3) << word;
  }
  // The box's left edge is 150 points in, its text 18 points further; its top 300 points
  // down, its text 12 points further.
  EXPECT_NEAR(WordPosition(ours, "Shaped")->first, 168, 1);
  EXPECT_NEAR(WordPosition(ours, "Shaped")->second, 312, 1);
}

// A shape text box is drawn with the item's pen and filled with its brush, as the drawing-object
// form is; a clear brush leaves what lies below it visible.
TEST_F(RTFObjectsPeer, AShapeTextBoxHasTheItemsPenAndBrush) {
  ToxRTFEngine engine;
  Prepare(engine, "styled");
  engine.BeginDoc();
  engine.Font().SetName("Liberation Serif");
  engine.Font().SetCharset(204);  // RUSSIAN_CHARSET
  engine.Pen().SetColor(platform::clBlue);
  engine.Pen().SetWidth(2);
  engine.Brush().SetStyle(platform::bsSolid);
  engine.Brush().SetColor(platform::clYellow);
  engine.TextBox(MakeRect(80, 100, 400, 160), u"\u042F\u0449\u0438\u043A filled", haLeft, vaTop);
  engine.Brush().SetStyle(platform::bsClear);
  engine.TextBox(MakeRect(80, 300, 400, 360), u"\u042F\u0449\u0438\u043A clear", haLeft, vaTop);
  engine.EndDoc();
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::string document = Convert(dir_.File("styled.rtf"), "fodt", "fodt");
  // Two points (LibreOffice's frame borders come in its own steps of width).
  EXPECT_EQ(Occurrences(document, "pt solid #0000ff\""), 2u) << document;
  EXPECT_EQ(Occurrences(document, "fo:border=\"1.4"), 2u) << document;
  EXPECT_EQ(Occurrences(document, "draw:fill-color=\"#ffff00\" draw:opacity=\"100%\""), 1u) << document;
  EXPECT_EQ(Occurrences(document, "draw:opacity=\"0%\""), 1u) << document;
}

TEST_F(RTFObjectsPeer, PicturesInCellsAndOnThePageAndCellBorders) {
  ToxRTFEngine engine;
  Prepare(engine, "objects");
  platform::TBitmap picture;
  picture.SetPixelFormat(platform::pf24bit);
  picture.SetSize(40, 30);
  picture.Canvas()->Brush().SetColor(0x0000FF);
  picture.Canvas()->FillRect(platform::TRect{0, 0, 40, 30});
  // The first cell of the first row has no left border.
  engine.OnCellDraw = [](platform::TObject*, Integer Row, Integer Column, platform::TPen&, platform::TBrush&, platform::TFont&,
                         ToxFrame& Frame, ToxHAlignment&) {
    if (Row == 0 && Column == 0) Frame.IsLeft = false;
  };
  engine.BeginDoc();
  engine.Font().SetName("Liberation Serif");
  engine.ImageSettings().SetOutputImageFormat(ifMetafile);
  engine.DrawImage(MakeRect(300, 40, 360, 80), picture);
  engine.ImageSettings().SetOutputImageFormat(ifPNG);
  engine.DrawImage(MakeRect(400, 40, 460, 80), picture);
  auto* columns = engine.BeginTable(80, 200, 2);
  ASSERT_NE(columns, nullptr);
  (*columns)[0]->SetWidth(150);
  (*columns)[1]->SetWidth(150);
  for (const ToxOutputImageFormat format : {ifBMP, ifJPEG}) {
    engine.ImageSettings().SetOutputImageFormat(format);
    engine.NewRow(40);
    engine.TextOut(0, format == ifBMP ? u"bitmapcell" : u"jpegcell");
    engine.DrawImage(1, 40, 30, picture);
  }
  engine.EndTable();
  engine.EndDoc();
  ASSERT_EQ(engine.EngineStatus(), esFinished);
  const std::string document = Convert(dir_.File("objects.rtf"), "fodt", "fodt");
  // Every picture arrives at its size, 40 x 30 pixels (0.4167 x 0.3125 inches), whatever
  // its form: a metafile's size is not read from its own units.
  std::size_t pictures = 0;
  for (std::size_t at = document.find("draw:name=\"Image"); at != std::string::npos; at = document.find("draw:name=\"Image", at + 1)) {
    const std::string frame = document.substr(at, document.find('>', at) - at);
    EXPECT_NE(frame.find("svg:width=\"0.416"), std::string::npos) << frame;
    EXPECT_NE(frame.find("svg:height=\"0.312"), std::string::npos) << frame;
    ++pictures;
  }
  EXPECT_EQ(pictures, 4u) << document;
  for (const char* cell : {"bitmapcell", "jpegcell"}) EXPECT_NE(document.find(cell), std::string::npos) << cell;
  EXPECT_EQ(Occurrences(document, "<table:table-row"), 2u) << document;
  // The cell without its left side has no left border; the others have all four, in the
  // table's pen (one pixel, 0.75 points).
  EXPECT_EQ(Occurrences(document, "fo:border-left=\"none\""), 1u) << document;
  EXPECT_EQ(Occurrences(document, "fo:border-right=\"0.75pt solid #000000\""), 1u) << document;
  EXPECT_NE(document.find("fo:border=\"0.75pt solid #000000\""), std::string::npos) << document;
}

}  // namespace
}  // namespace ox_test
