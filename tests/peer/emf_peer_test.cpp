// Metafiles we write, checked by outside readers: libuemf's record safety checks (uemf_check)
// and emf2svg-conv, whose SVG must hold the text and be well-formed XML (xmllint).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/metafile/emf_writer.h"
#include "tests/peer/tool_runner.h"
#include "tests/platform/emf_test_support.h"
#include "tests/support/source_paths.h"

namespace platform {
namespace {

// Builds a small metafile record by record and hands it, as bytes in a temporary file, to programs
// that share no code with the writer. UemfCheck runs libuemf's checker on such bytes; one test
// expects acceptance, another damages a bitmap record first and expects refusal. The last test
// converts the same metafile to SVG and has xmllint parse the result.
std::vector<Byte> HelloMetafile() {
  TEmfWriterOptions options;
  options.frame = RECTL{0, 0, EmfPixelsToHimetric(200) - 1, EmfPixelsToHimetric(100) - 1};
  // The length is given because the text has zeros inside: 8 letters, a zero, 4 letters and two
  // zeros make 15. Without it the string would end after the first word.
  options.description = std::u16string(u"zentrova\0peer\0\0", 15);
  TEmfWriter w(options);
  w.AddValue(EMR_SETMAPMODE, MM_TEXT);
  w.AddValue(EMR_SELECTOBJECT, EmfStockObject(LTGRAY_BRUSH));
  EMRRECTANGLE rect{};
  rect.rclBox = {10, 10, 190, 90};
  w.Add(EMR_RECTANGLE, rect);
  // The record's box excludes its right and bottom edges while the bounds include theirs, hence
  // 189 and 89 for 190 and 90.
  w.IncludeBounds({10, 10, 189, 89});
  LOGFONTW font{};
  font.lfHeight = -20;
  font.lfWeight = FW_NORMAL;
  std::memcpy(font.lfFaceName, u"Arial", 12);
  w.ExtCreateFontIndirectW(1, font);
  w.AddValue(EMR_SELECTOBJECT, 1);
  w.AddValue(EMR_SETBKMODE, TRANSPARENT);
  w.AddValue(EMR_SETTEXTCOLOR, 0x000000FF);
  // The advances add up to 43, so text starting at x = 30 ends at 73, the right edge of the
  // bounds.
  const std::int32_t dx[] = {12, 10, 5, 5, 11};
  w.ExtTextOutW({30, 40, 73, 62}, GM_COMPATIBLE, 0, 0, {30, 40}, 0, nullptr, u"Hello", dx);
  w.IncludeBounds({30, 40, 73, 62});
  w.AddValue(EMR_SELECTOBJECT, EmfStockObject(WHITE_BRUSH));
  w.AddValue(EMR_DELETEOBJECT, 1);
  return w.Close();
}

peer::ToolResult UemfCheck(const std::vector<Byte>& bytes) {
  if (zt::source_paths::UemfCheck().empty()) {
    // A fatal assertion can't be used in a function that returns a value, so the failure is only
    // recorded here and the caller gets an empty result.
    ADD_FAILURE() << "uemf_check was not built; scripts/setup installs libuemf-dev";
    return {};
  }
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("test.emf"), std::string(bytes.begin(), bytes.end()));
  return peer::RunTool({zt::source_paths::UemfCheck(), dir.File("test.emf")});
}

TEST(EmfPeer, LibuemfAcceptsEveryRecord) {
  peer::ToolResult r = UemfCheck(HelloMetafile());
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
  // The header, ten records added above and the end record make 12; IncludeBounds adds none.
  EXPECT_EQ(r.output, "12 records safe\n");

  // Bitmaps, polygons, a clip region and a font record too.
  r = UemfCheck(emf_test::SampleMetafile());
  EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
  EXPECT_EQ(r.output, "11 records safe\n");
}

// The same check refuses a bitmap header reaching past its record (as our reader does), so
// its "safe" above means something.
TEST(EmfPeer, LibuemfRefusesABitmapOutsideItsRecord) {
  std::vector<Byte> bytes = emf_test::SampleMetafile();
  std::size_t pos = 0;
  std::uint32_t type = 0, size = 0;
  // Each record begins with its type and its whole size, four bytes each, so adding the size leads
  // to the next one. Without a match, `type` keeps the last record's type and the assertion below
  // fails.
  for (; pos < bytes.size(); pos += size) {
    std::memcpy(&type, bytes.data() + pos, 4);
    std::memcpy(&size, bytes.data() + pos + 4, 4);
    if (type == EMR_STRETCHDIBITS) break;
  }
  ASSERT_EQ(type, EMR_STRETCHDIBITS);
  const std::uint32_t cbBmi = 4000;
  std::memcpy(bytes.data() + pos + offsetof(EMRSTRETCHDIBITS, cbBmiSrc), &cbBmi, 4);
  peer::ToolResult r = UemfCheck(bytes);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // 81 is the number of EMR_STRETCHDIBITS, so the refusal must be for the record damaged here and
  // not for another.
  EXPECT_NE(r.output.find("record type 81"), std::string::npos) << r.output;
}

TEST(EmfPeer, Emf2SvgConvertsToValidSvgWithTheText) {
  peer::TempDir dir;
  const std::vector<Byte> bytes = HelloMetafile();
  peer::WriteWholeFile(dir.File("hello.emf"), std::string(bytes.begin(), bytes.end()));
  peer::ToolResult r = peer::RunTool({"/usr/bin/emf2svg-conv", "-i", dir.File("hello.emf"), "-o", dir.File("hello.svg")});
  ASSERT_TRUE(r.started) << "emf2svg-conv did not run; scripts/setup installs emf2svg";
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::string svg = peer::ReadWholeFile(dir.File("hello.svg"));
  EXPECT_NE(svg.find("Hello"), std::string::npos) << svg;
  EXPECT_NE(svg.find("Arial"), std::string::npos) << svg;
  peer::ToolResult lint = peer::RunTool({"/usr/bin/xmllint", "--noout", dir.File("hello.svg")});
  ASSERT_TRUE(lint.started) << "xmllint did not run; scripts/setup installs libxml2-utils";
  EXPECT_EQ(lint.exitCode, 0) << lint.errors;
}

}  // namespace
}  // namespace platform
