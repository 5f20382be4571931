// A document's typographic characters (curly quotes and apostrophes, dashes, the ellipsis, the
// bullet, the euro sign) come out of every export as the page shows them, read back by the
// program a user would open the file with; the 8-bit formats write them in their code page
// (1252 in the C locale: the apostrophe at 0x92). Characters that draw nothing (a soft hyphen
// where the line does not break, zero-width space and joiners, the byte-order mark) leave no
// "?" in the 8-bit formats and are not counted among the characters the code page lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

// Each quote in the three ways RTF writes it: a control word, a Unicode escape, a 1252 byte.
constexpr const char* kDocument =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f0\\fs24 "
    "\\lquote q\\rquote  don\\rquote t \\u8217?x \\'92y \\ldblquote d\\rdblquote  a\\endash b\\emdash c\\u8230? "
    "\\bullet  \\u8364?5\\par "
    "optional\\-hyphen zero\\u8203?width join\\u8205?er non\\u8204?joiner bom\\u65279?mark\\par "
    "\\f1 d\\rquote indexation, attorneys\\rquote  fees\\par}";

const std::string kQuotes = "‘q’ don’t ’x ’y “d” a–b—c… • €5";
const std::string kFrench = "d’indexation, attorneys’ fees";  // the narrow quote of Times New Roman
const std::string kInvisibleLeftOut = "optionalhyphen zerowidth joiner nonjoiner bommark";

struct TExport {
  peer::ToolResult run;
  std::vector<std::string> files;  // what the engine wrote, in name order
};

// export_document in the C locale (code page 1252), as a user exports through the engine of
// the save filter's `filter`th entry.
TExport Export(const peer::TempDir& dir, int filter, const std::string& extension) {
  peer::WriteWholeFile(dir.File("quotes.rtf"), kDocument);
  TExport exported;
  exported.run = peer::RunTool({"env", "LC_ALL=C", peer::ExportDocumentProgram(), "--filter", std::to_string(filter),
                                dir.File("quotes.rtf"), dir.File("report." + extension)});
  for (const std::string& name : dir.Files())
    if (name.starts_with("report") && std::filesystem::path(name).extension() == "." + extension)
      exported.files.push_back(dir.File(name));
  return exported;
}

// The output of a program that must run and succeed.
std::string Output(const std::vector<std::string>& args, const std::string& input = {}) {
  const peer::ToolResult r = peer::RunTool(args, input);
  EXPECT_TRUE(r.started) << args[0] << " did not run; scripts/setup_tests installs it";
  EXPECT_EQ(r.exitCode, 0) << args[0] << ": " << r.errors;
  return r.output;
}

std::string FromCodePage1252(const std::string& bytes) { return Output({"iconv", "-f", "CP1252", "-t", "UTF-8"}, bytes); }

// Cells of SYLK, DIF and WB1 files ssconvert reads as Latin-1: their bytes, read as 1252.
std::string SsconvertCells(const std::string& file, const peer::TempDir& dir, bool latin1) {
  const std::string csv = dir.File(std::filesystem::path(file).stem().string() + ".csv");
  Output({"ssconvert", file, csv});
  const std::string cells = peer::ReadWholeFile(csv);
  return latin1 ? FromCodePage1252(Output({"iconv", "-f", "UTF-8", "-t", "LATIN1"}, cells)) : cells;
}

std::string LibreOfficeConverted(const std::string& file, const std::string& filter, const std::string& extension,
                                 const peer::TempDir& dir) {
  const std::string soffice = peer::FindTool("soffice");
  EXPECT_FALSE(soffice.empty()) << "LibreOffice is missing; scripts/setup_tests installs it";
  Output({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to", filter,
          "--outdir", dir.File("lo"), file});
  return dir.File("lo/" + std::filesystem::path(file).stem().string() + "." + extension);
}

// The text of every <text> element of an SVG file, as an XML parser reads it, one after the
// other (a WMF text record of its own for the characters of another code page makes one more).
std::string SvgText(const std::string& svg) {
  return peer::Python(
      "import sys, xml.etree.ElementTree as E\n"
      "root = E.parse(sys.argv[1]).getroot()\n"
      "print(''.join(''.join(t.itertext()) for t in root.iter('{http://www.w3.org/2000/svg}text')))\n",
      svg);
}

// A reader: the text of one exported file as a user's program shows it, in UTF-8.
using TReader = std::function<std::string(const std::string& file, const peer::TempDir& dir)>;

std::string PdfText(const std::string& file, const peer::TempDir&) { return Output({"pdftotext", file, "-"}); }
// LibreOffice's text export leaves out the frames the text stands in: its PDF has them.
std::string RtfText(const std::string& file, const peer::TempDir& dir) {
  return PdfText(LibreOfficeConverted(file, "pdf", "pdf", dir), dir);
}
std::string HtmlText(const std::string& file, const peer::TempDir&) { return XPath(file, "string(//body)", true); }
std::string XhtmlText(const std::string& file, const peer::TempDir&) { return XPath(file, "string(/)", false); }
std::string OwnSvgText(const std::string& file, const peer::TempDir&) { return SvgText(file); }
std::string PlainText(const std::string& file, const peer::TempDir&) {
  return FromCodePage1252(peer::ReadWholeFile(file));
}
std::string XlsText(const std::string& file, const peer::TempDir&) {
  return peer::Python(
      "import sys, xlrd\n"
      "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
      "for r in range(sheet.nrows):\n"
      "  print(' '.join(str(v) for v in sheet.row_values(r) if v != ''))\n",
      file);
}
std::string Latin1SheetText(const std::string& file, const peer::TempDir& dir) { return SsconvertCells(file, dir, true); }
std::string LotusText(const std::string& file, const peer::TempDir& dir) { return SsconvertCells(file, dir, false); }
std::string WmfText(const std::string& file, const peer::TempDir& dir) {
  return SvgText(LibreOfficeConverted(file, "svg", "svg", dir));
}

// Spaces as the page has them: HTML writes runs of them as no-break spaces.
std::string PlainSpaces(std::string text) {
  for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

struct TRoad {
  const char* name;
  int filter;  // in the demo's save filter
  const char* extension;
  TReader read;
};

void ExpectTheDocumentsQuotes(const TRoad& road, const std::function<void(const std::string&, const TExport&)>& more) {
  SCOPED_TRACE(road.name);
  peer::TempDir dir;
  const TExport exported = Export(dir, road.filter, road.extension);
  ASSERT_EQ(exported.run.exitCode, 0) << exported.run.errors;
  ASSERT_FALSE(exported.files.empty());
  std::string text;
  for (const std::string& file : exported.files) text += PlainSpaces(road.read(file, dir)) + "\n";
  EXPECT_NE(text.find(kQuotes), std::string::npos) << text;
  EXPECT_NE(text.find(kFrench), std::string::npos) << text;
  EXPECT_EQ(text.find("don't"), std::string::npos) << text;
  more(text, exported);
}

// Unicode formats hold the characters themselves (or references to them).
TEST(TypographicCharactersPeer, UnicodeFormatsKeepTheDocumentsQuotes) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  const TRoad roads[] = {{"PDF", 1, "pdf", PdfText},       {"RTF", 2, "rtf", RtfText}, {"HTML", 3, "htm", HtmlText},
                         {"XHTML", 4, "htm", XhtmlText}, {"SVG", 5, "svg", OwnSvgText}};
  for (const TRoad& road : roads) ExpectTheDocumentsQuotes(road, [](const std::string&, const TExport&) {});
}

// The formats of code page 1252, and WMF, whose text records are in the font's code page.
TEST(TypographicCharactersPeer, EightBitFormatsWriteThemInTheirCodePageAndNothingForInvisibleCharacters) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  const TRoad roads[] = {{"text", 6, "txt", PlainText},        {"XLS", 7, "xls", XlsText},
                         {"DIF", 8, "dif", Latin1SheetText},   {"WB1", 9, "wb1", Latin1SheetText},
                         {"SYLK", 11, "slk", Latin1SheetText}, {"WMF", 17, "wmf", WmfText}};
  for (const TRoad& road : roads)
    ExpectTheDocumentsQuotes(road, [&road](const std::string& text, const TExport& exported) {
      // WMF draws the joiners in a font of the Arabic code page, which has them.
      const std::string invisible = road.filter == 17
                                        ? "optionalhyphen zerowidth join\u200Der non\u200Cjoiner bommark"
                                        : kInvisibleLeftOut;
      EXPECT_NE(text.find(invisible), std::string::npos) << text;
      EXPECT_EQ(text.find('?'), std::string::npos) << text;
      EXPECT_EQ(exported.run.errors.find("warning:"), std::string::npos) << exported.run.errors;
    });
}

TEST(TypographicCharactersPeer, TheTextFileHoldsTheApostropheOfCodePage1252) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  peer::TempDir dir;
  const TExport exported = Export(dir, 6, "txt");
  ASSERT_EQ(exported.files.size(), 1u) << exported.run.errors;
  const std::string bytes = peer::ReadWholeFile(exported.files[0]);
  EXPECT_NE(bytes.find("\x91q\x92 don\x92t \x92x \x92y \x93\x64\x94 a\x96\x62\x97\x63\x85 \x95 \x80\x35"), std::string::npos)
      << bytes;
  EXPECT_NE(bytes.find("d\x92indexation, attorneys\x92 fees"), std::string::npos) << bytes;
}

// Code page 850, which WK1 labels are written in, has none of the typographic characters: each
// is a "?" and counted, the characters that draw nothing are neither.
TEST(TypographicCharactersPeer, LotusLabelsCountOnlyTheCharactersCodePage850Lacks) {
  ASSERT_FALSE(peer::ExportDocumentProgram().empty()) << "export_document is not built";
  peer::TempDir dir;
  const TExport exported = Export(dir, 10, "wk1");
  ASSERT_EQ(exported.files.size(), 1u) << exported.run.errors;
  const std::string text = LotusText(exported.files[0], dir);
  EXPECT_NE(text.find("?q? don?t ?x ?y ?d? a?b?c? ? ?5"), std::string::npos) << text;
  EXPECT_NE(text.find(kInvisibleLeftOut), std::string::npos) << text;
  EXPECT_NE(text.find("d?indexation, attorneys? fees"), std::string::npos) << text;
  EXPECT_NE(exported.run.errors.find("warning: 14 characters that code page 850 lacks were written as \"?\": U+2018 \"‘\", "
                                         "U+2019 \"’\", U+201C \"“\" on page 1 and more\n"),
            std::string::npos)
      << exported.run.errors;
}

}  // namespace
}  // namespace ox_test
