// Text in Wingdings 2, Wingdings 3 and Webdings holds each face's codes, as bytes ("R", \'a3) or
// as private-use characters (U+F052): a Word form's check boxes are Wingdings 2's "R" (☑), "T"
// (☒) and 0xA3 (□), Webdings' "3" and "4" are the play buttons ◀ ▶. Every output reads them as
// those characters, each run by its own face's layout (a Webdings run after a Wingdings 2 run
// too): the PDF, the print, the print component, the RTF (read by LibreOffice), HTML, XHTML, SVG
// and text engines, SaveText and both HTML writers; the RTF writer keeps the faces and the codes.
// The pictures no older face has are drawn from the installed Symbola, not as missing glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "platform/rtl/sysutils.h"
#include "tests/peer/demo_rtf_reading.h"
#include "tests/peer/editor_export.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/exported_text.h"
#include "tests/peer/tool_runner.h"
#include "tests/viewer/print_support.h"

namespace dingbat_faces_peer {
namespace {

constexpr const char* kFonts =
    "{\\fonttbl{\\f0\\fswiss Arial;}{\\f4\\fnil\\fcharset2 Wingdings 2;}{\\f5\\fnil\\fcharset2 Webdings;}"
    "{\\f6\\fnil\\fcharset2 Wingdings 3;}}";
// The report's form; its boxes as private-use codes; Webdings right after Wingdings 2 and alone;
// Wingdings 3's triangles.
constexpr const char* kBody =
    "\\pard\\f0\\fs32 Form: {\\f4 R} Yes {\\f4 T} No {\\f4\\'a3} Maybe\\par "
    "Codes {\\f4\\u-4014?\\u-4012?\\u-3933?} end\\par "
    "Play {\\f4 R}{\\f5 34nl} end\\par "
    "Web {\\f5 34nl} end\\par "
    "Arrows {\\f6 pq} end\\par";

std::string Document() { return std::string("{\\rtf1\\ansi\\deff0") + kFonts + kBody + "}"; }

// The lines as readers must read them, spaces left out (HTML and SVG give each run an element
// of its own): the check boxes, the play buttons, Webdings' "n" (the black large circle U+2B24)
// and "l" (a pinwheel star, U+1F7C8), Wingdings 3's black triangles.
const std::vector<std::string> kShown = {
    "Form:\u2611Yes\u2612No\u25A1Maybe",
    "Codes\u2611\u2612\u25A1end",
    "Play\u2611\u25C0\u25B6\u2B24\U0001F7C8end",
    "Web\u25C0\u25B6\u2B24\U0001F7C8end",
    "Arrows\u25B2\u25BCend",
};

std::string WithoutSpaces(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f'; });
  for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.erase(at, 2);
  return text;
}

// Every line as shown, and none of the codes as letters, Greek letters or private-use characters.
void ExpectShown(const std::string& text, const std::string& where) {
  SCOPED_TRACE(where);
  const std::string joined = WithoutSpaces(text);
  for (const std::string& line : kShown) EXPECT_NE(joined.find(line), std::string::npos) << line << " in " << text;
  for (const char* letters : {"RYes", "TNo", "34nl", "pq"}) EXPECT_EQ(joined.find(letters), std::string::npos) << text;
  for (char16_t c : platform::UTF8ToUTF16(text)) {
    EXPECT_FALSE(c >= 0xF020 && c <= 0xF0FF) << std::hex << static_cast<unsigned>(c) << " in " << text;
    EXPECT_FALSE(c >= 0x0391 && c <= 0x03C9) << std::hex << static_cast<unsigned>(c) << " in " << text;
  }
}

// The PDF draws the pictures no older face has from Symbola (the only installed face with
// U+1F7C8), and none from another symbol face that would show its own glyph at the code.
void ExpectDrawnFromSymbola(const std::string& pdf, const std::string& where) {
  SCOPED_TRACE(where);
  const std::string fonts = peer::ToolOutput({"pdffonts", pdf});
  EXPECT_NE(fonts.find("Symbola"), std::string::npos) << fonts;
  for (const char* face : {"Marlett", "+Symbol ", "Wingdings"}) EXPECT_EQ(fonts.find(face), std::string::npos) << fonts;
}

struct TEngine {
  const char* name;
  int filter;
  const char* extension;
};

TEST(DingbatFacesPeer, EveryExportReadsEachRunByItsOwnFace) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  for (const TEngine& engine : {TEngine{"PDF", 1, "pdf"}, TEngine{"RTF", 2, "rtf"}, TEngine{"HTML", 3, "htm"},
                                TEngine{"XHTML", 4, "htm"}, TEngine{"SVG", 5, "svg"}}) {
    peer::TempDir dir;
    const std::vector<std::string> files = peer::ExportedFiles(Document(), dir, engine.filter, engine.extension);
    ASSERT_EQ(files.size(), 1u) << engine.name;
    ExpectShown(peer::ExportedText(engine.filter, files[0], dir), engine.name);
    if (engine.filter == 1) ExpectDrawnFromSymbola(files[0], engine.name);
  }
}

// The text engine writes the system's code page (1252 here), which has none of the pictures:
// each box is a "?", never the letter of its code.
TEST(DingbatFacesPeer, TheTextEngineWritesTheBoxesAsCharactersItsCodePageLacks) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  peer::TempDir dir;
  const std::vector<std::string> files = peer::ExportedFiles(Document(), dir, 6, "txt");
  ASSERT_EQ(files.size(), 1u);
  const std::string text = WithoutSpaces(peer::ToolOutput({"iconv", "-f", "CP1252", "-t", "UTF-8", files[0]}));
  EXPECT_NE(text.find("Form:?Yes?No?Maybe"), std::string::npos) << text;
  EXPECT_NE(text.find("Arrows??end"), std::string::npos) << text;
  EXPECT_EQ(text.find("34nl"), std::string::npos) << text;
}

TEST(DingbatFacesPeer, ThePrintReadsEachRunByItsOwnFace) {
  ASSERT_FALSE(peer::PrintDocumentProgram().empty()) << "print_document is not built";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("doc.rtf"), Document());
  peer::ToolOutput({peer::PrintDocumentProgram(), dir.File("doc.rtf"), dir.File("printed.pdf")});
  ExpectShown(peer::ToolOutput({"pdftotext", dir.File("printed.pdf"), "-"}), "print_document");
  ExpectDrawnFromSymbola(dir.File("printed.pdf"), "print_document");
}

// The document's own writers: SaveText in UTF-8, the simple and the CSS HTML writer (read by
// libxml2), and the RTF writer, whose file keeps the faces and codes and so reads the same again.
TEST(DingbatFacesPeer, TheDocumentsWritersReadEachRunByItsOwnFace) {
  peer::TempDir dir;
  peer::TEditorDocument doc(Document(), dir);
  ASSERT_TRUE(doc.loaded);
  zt::TZentrovaEdit& edit = *doc.edit->ZentrovaEdit();
  ASSERT_TRUE(edit.SaveText(dir.File("saved.txt"), 0, 65001));
  ExpectShown(peer::ReadWholeFile(dir.File("saved.txt")), "SaveText");
  ASSERT_TRUE(edit.SaveHTML(dir.File("simple.htm"), u"Form", "picture", zt::ztsoUTF8));
  ExpectShown(ox_test::XPath(dir.File("simple.htm"), "string(//body)", true), "SaveHTML");
  ASSERT_TRUE(edit.SaveHTMLEx(dir.File("css.htm"), u"Form", "picture", u"", u"", u"", 0));
  ExpectShown(ox_test::XPath(dir.File("css.htm"), "string(//body)", true), "SaveHTMLEx");

  ASSERT_TRUE(edit.SaveRTF(dir.File("saved.rtf"), false));
  const std::string rtf = peer::ReadWholeFile(dir.File("saved.rtf"));
  for (const char* face : {"Wingdings 2;", "Wingdings 3;", "Webdings;"})
    EXPECT_NE(platform::LowerCase(rtf).find(platform::LowerCase(face)), std::string::npos) << rtf;
  EXPECT_EQ(rtf.find("\\u9745"), std::string::npos) << "the ballot box is written as its code: " << rtf;
  peer::TempDir again;
  peer::TEditorDocument reloaded(rtf, again);
  ASSERT_TRUE(reloaded.loaded);
  ASSERT_TRUE(reloaded.edit->ZentrovaEdit()->SaveText(again.File("again.txt"), 0, 65001));
  ExpectShown(peer::ReadWholeFile(again.File("again.txt")), "SaveRTF read again");
}

// The print component prints a viewer's document.
class DingbatFacesPrintPeer : public zt::test::PrintTestBase<zt::TZTStyle> {};

TEST_F(DingbatFacesPrintPeer, ThePrintComponentReadsEachRunByItsOwnFace) {
  ASSERT_TRUE(peer::ReadRTFAsTheDemo(*source));
  peer::TempDir dir;
  const std::string pdf = dir.File("printed.pdf");
  zt::test::UseTestPrinter(850, 1100, 100, pdf);
  peer::WriteWholeFile(dir.File("doc.rtf"), Document());
  ASSERT_TRUE(source->LoadRTF(dir.File("doc.rtf")));
  ASSERT_GE(Paginate(), 1);
  ASSERT_TRUE(print->Print(u"Form"));
  ExpectShown(peer::ToolOutput({"pdftotext", pdf, "-"}), "print component");
  ExpectDrawnFromSymbola(pdf, "print component");
}

}  // namespace
}  // namespace dingbat_faces_peer
