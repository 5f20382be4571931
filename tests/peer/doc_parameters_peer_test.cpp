// LibreOffice reads the page set-up and document information that the parameters write into
// an RTF header.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "model/doc_parameters.h"
#include "platform/rtl/streams.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

// Writes a page set-up, an author and a title through the RTF header of the document parameters,
// then has LibreOffice turn the file into flat ODT and looks for the same values in its XML.
// SofficePath finds the converter or gives an empty string, on which the test is skipped. The
// header passes through a string stream into a minimal RTF document, and Has searches what comes
// back.
std::string SofficePath() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/opt/libreoffice/program"}) {
    const std::string path = std::string(dir) + "/soffice";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

bool Has(const std::string& xml, const std::string& part) { return xml.find(part) != std::string::npos; }

TEST(LibreOfficeDocParametersPeer, RTFHeaderIsRead) {
  if (SofficePath().empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs libreoffice-writer-nogui";
  TZTDocParameters p;
  // The unit comes before the sizes because the numbers below are millimetres: 25.4 must come out
  // as 1in and 12.7 as 0.5in.
  p.ConvertToUnits(ztuMillimeters);
  p.SetOrientation(poLandscape);
  p.SetPageWidth(297);
  p.SetPageHeight(210);
  p.SetLeftMargin(25.4L);
  p.SetTopMargin(12.7L);
  p.SetMirrorMargins(true);
  // Braces and the backslash are RTF's own syntax; written unescaped they would open or close
  // groups and not reach LibreOffice as text.
  p.SetAuthor(u"Ann {Smith}");
  p.SetTitle(u"a{b}\\c");
  platform::TStringStream header;
  p.SaveToRTF(header, true);

  peer::TempDir dir;
  const std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}" + header.DataString() +
                          "\\pard Hello\\par}";
  peer::WriteWholeFile(dir.File("doc.rtf"), rtf);
  const peer::ToolResult r =
      peer::RunTool({SofficePath(), "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
                     "--convert-to", "fodt", "--outdir", dir.File("out"), dir.File("doc.rtf")});
  ASSERT_TRUE(r.started);
  const std::string xml = peer::ReadWholeFile(dir.File("out/doc.fodt"));
  ASSERT_FALSE(xml.empty()) << r.errors;
  EXPECT_TRUE(Has(xml, "fo:page-width=\"11.6929in\"")) << rtf;
  // 210 mm is 8.2677in, but RTF counts whole twips: 11905.5 becomes 11906, and 11906 / 1440 is
  // 8.2681.
  EXPECT_TRUE(Has(xml, "fo:page-height=\"8.2681in\""));
  EXPECT_TRUE(Has(xml, "style:print-orientation=\"landscape\""));
  EXPECT_TRUE(Has(xml, "fo:margin-left=\"1in\""));
  EXPECT_TRUE(Has(xml, "fo:margin-top=\"0.5in\""));
  EXPECT_TRUE(Has(xml, "style:page-usage=\"mirrored\""));
  EXPECT_TRUE(Has(xml, "<meta:initial-creator>Ann {Smith}</meta:initial-creator>"));
  EXPECT_TRUE(Has(xml, "<dc:title>a{b}\\c</dc:title>"));
}

}  // namespace
}  // namespace zt
