// A real Unicode character in a symbol-charset font, as Word 97 writes a bullet
// ({\f3 \u8721\'11\tab} with \f3 \fcharset2 Symbol): export_document keeps the character in every
// export (pdftotext reads it from the PDF, the SVG and HTML pages hold it, the text file has no
// control character in its place), while the font's private-use codes (U+F0B7) still read as
// the character the Symbol font draws at that code.
#include <gtest/gtest.h>

#include <string>

#include "tests/peer/export_document_program.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

constexpr const char* kDocument =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f3\\froman\\fcharset2 Symbol;}}\n"
    "\\pard\\plain\\f0\\fs24 Sum {\\f3 \\u8721\\'11\\tab}after\\par\n"
    "\\pard\\plain\\f0\\fs24 Bullet {\\f3 \\u61623\\'b7\\tab}after\\par\n}";

constexpr const char* kSum = "\xE2\x88\x91";     // U+2211
constexpr const char* kBullet = "\xE2\x80\xA2";  // what Symbol's 0xB7 shows

class SymbolUnicodeTextPeer : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
    peer::WriteWholeFile(dir_.File("symbol.rtf"), kDocument);
  }
  std::string Export(const std::string& output) {
    const peer::ToolResult run = peer::RunTool({peer::ExportDocumentProgram(), dir_.File("symbol.rtf"), dir_.File(output)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir_.File(output);
  }
  peer::TempDir dir_;
};

TEST_F(SymbolUnicodeTextPeer, PdfTextHoldsTheCharacter) {
  const std::string text = peer::PageText(Export("symbol.pdf"), 1);
  EXPECT_NE(text.find(std::string("Sum ") + kSum), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Bullet ") + kBullet), std::string::npos) << text;
}

TEST_F(SymbolUnicodeTextPeer, SvgAndHtmlPagesHoldTheCharacter) {
  const struct {
    const char* output;
    const char* page;  // the SVG engine writes a file per page
  } exports[] = {{"symbol.svg", "symbol1.svg"}, {"symbol.html", "symbol.html"}};
  for (const auto& e : exports) {
    SCOPED_TRACE(e.output);
    Export(e.output);
    const std::string page = peer::ReadWholeFile(dir_.File(e.page));
    EXPECT_NE(page.find(">&#8721;</"), std::string::npos) << page;
    EXPECT_EQ(page.find('\x11'), std::string::npos);
  }
}

// The text file's code page lacks the character: it is a question mark, not its low byte.
TEST_F(SymbolUnicodeTextPeer, TextFileHasNoControlCharacterInItsPlace) {
  const std::string text = peer::ReadWholeFile(Export("symbol.txt"));
  EXPECT_EQ(text.find('\x11'), std::string::npos);
  // The first character after each label on the character grid.
  auto after = [&](const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return '\0';
    const std::size_t next = text.find_first_not_of(' ', at + label.size());
    return next == std::string::npos ? '\0' : text[next];
  };
  EXPECT_EQ(after("Sum"), '?') << text;
  EXPECT_EQ(after("Bullet"), '\x95') << text;  // Windows-1252's bullet
}

}  // namespace
}  // namespace ox_test
