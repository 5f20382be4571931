// The demo's Export Report through every engine of its save filter, headless (scripted save
// dialog, setup dialogs and opening after creation off): the page-layout editor's pages of the
// sample document, each output read back by an outside program that checks the file and finds
// the sample's first page in it (its text, or the page's size in pixels for page images). The
// engines that write an 8-bit code page say in a warning box that characters were written as "?".
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/demo_form_fixture.h"
#include "tests/peer/svg_text_elements.h"
#include "tests/peer/tool_runner.h"

namespace demo {
namespace {

using Files = std::vector<std::string>;

// A word of the sample's first page.
constexpr const char* kSampleWord = "generator";

// Runs a checking program; its output when it succeeded.
std::string Checked(const std::vector<std::string>& args) {
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_EQ(r.exitCode, 0) << args[0] << " " << args.back() << ": " << r.errors << r.output;
  return r.output;
}

// The files of `files` with the extension `extension` (side images left out).
Files OfKind(const Files& files, const std::string& extension) {
  Files kind;
  for (const std::string& file : files)
    if (file.ends_with(extension)) kind.push_back(file);
  return kind;
}

std::string Contents(const Files& files) {
  std::string all;
  for (const std::string& file : files) all += peer::ReadWholeFile(file);
  return all;
}

// What a check finds in the files of one export: the document's text, or for page images the
// width and height of every page ("794 1123\n" each).
using Reader = std::function<std::string(const Files& files, peer::TempDir& scratch)>;

std::string PdfText(const Files& files, peer::TempDir&) {
  EXPECT_NE(Checked({"qpdf", "--check", files[0]}).find("No syntax or stream encoding errors"), std::string::npos);
  return Checked({"pdftotext", files[0], "-"});
}

std::string RtfText(const Files& files, peer::TempDir&) { return Checked({"pandoc", "-f", "rtf", "-t", "plain", files[0]}); }

Reader MarkupText(std::vector<std::string> lint) {
  return [lint](const Files& all, peer::TempDir&) {
    const Files files = OfKind(all, ".htm");
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) {
      std::vector<std::string> args = lint;
      args.push_back(file);
      Checked(args);
    }
    return Contents(files);
  };
}

std::string SvgText(const Files& all, peer::TempDir& scratch) {
  const Files files = OfKind(all, ".svg");
  EXPECT_FALSE(files.empty());
  for (const std::string& file : files) Checked({"xmllint", "--noout", file});
  Checked({"rsvg-convert", "-b", "white", "-o", scratch.File("page1.png"), files[0]});
  return Contents(files);
}

std::string CodePageText(const Files& files, peer::TempDir&) { return Checked({"iconv", "-f", "CP1252", "-t", "UTF-8", files[0]}); }

std::string XlsText(const Files& files, peer::TempDir&) {
  return Checked({"/usr/bin/python3", "-c",
                  "import sys, xlrd\n"
                  "b = xlrd.open_workbook(sys.argv[1])\n"
                  "for s in b.sheets():\n"
                  "  for r in range(s.nrows):\n"
                  "    print(' '.join(str(v) for v in s.row_values(r)))\n",
                  files[0]});
}

std::string SheetText(const Files& files, peer::TempDir& scratch) {
  const std::string csv = scratch.File("sheet.csv");
  Checked({"ssconvert", files[0], csv});
  return peer::ReadWholeFile(csv);
}

// identify's size of every page in the files; pngcheck validates PNG files first.
std::string ImageSizes(const Files& files, peer::TempDir&) {
  std::string sizes;
  for (const std::string& file : files) {
    if (file.ends_with(".png")) Checked({"pngcheck", file});
    sizes += Checked({"identify", "-format", "%w %h\n", file});
  }
  return sizes;
}

// The metafiles converted to SVG, whose text elements hold the page's text.
Reader MetafileText(const char* converter, bool emf) {
  return [converter, emf](const Files& files, peer::TempDir& scratch) {
    std::string all;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string svg = scratch.File("page" + std::to_string(i) + ".svg");
      if (emf)
        Checked({converter, "-i", files[i], "-o", svg});
      else
        Checked({converter, "-o", svg, files[i]});
      all += peer::SvgTextElements(peer::ReadWholeFile(svg));
    }
    return all;
  };
}

struct Case {
  int filterIndex;
  const char* fileName;
  const char* tool;  // the program the check needs
  Reader read;
  bool pageImages;   // the pages' sizes instead of text
  // The file's 8-bit code page lacks some of the sample's characters: a warning box says so.
  bool codePageWarning = false;
};

class DemoExportPeer : public DemoFormFixture {
 protected:
  void SetUp() override {
    DemoFormFixture::SetUp();
    MakeForm(true);
    ASSERT_GE(form->NimbaraEdit1->PageCount(), 2);
  }
};

TEST_F(DemoExportPeer, EveryEngineOfTheSaveFilterWritesTheSample) {
  const std::vector<Case> cases = {
      {1, "report.pdf", "qpdf", PdfText, false},
      {2, "report.rtf", "pandoc", RtfText, false},
      {3, "report.htm", "xmllint", MarkupText({"xmllint", "--html", "--noout"}), false},
      {4, "xreport.htm", "xmllint", MarkupText({"xmllint", "--noout"}), false},
      {5, "report.svg", "rsvg-convert", SvgText, false},
      {6, "report.txt", "iconv", CodePageText, false, true},
      {7, "report.xls", "/usr/bin/python3", XlsText, false, true},
      {8, "report.dif", "ssconvert", SheetText, false, true},
      {9, "report.wb1", "ssconvert", SheetText, false, true},
      {10, "report.wk1", "ssconvert", SheetText, false, true},
      {11, "report.slk", "ssconvert", SheetText, false, true},
      {12, "report.png", "pngcheck", ImageSizes, true},
      {13, "report.tif", "identify", ImageSizes, true},
      {14, "report.bmp", "identify", ImageSizes, true},
      {15, "report.jpg", "identify", ImageSizes, true},
      {16, "report.emf", "emf2svg-conv", MetafileText("emf2svg-conv", true), false},
      {17, "report.wmf", "wmf2svg", MetafileText("wmf2svg", false), false},
      {18, "report.gif", "identify", ImageSizes, true},
  };
  ASSERT_EQ(cases.size(), form->Engines().Filters().size()) << "every engine";
  const int pages = form->NimbaraEdit1->PageCount();
  std::string pageSizes;
  for (int page = 0; page < pages; ++page) pageSizes += "794 1123\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    if (peer::FindTool(c.tool).empty() && !std::filesystem::exists(c.tool)) {
      ADD_FAILURE() << c.tool << " is not installed (scripts/setup installs it)";
      continue;
    }
    const Files files = Export(c.fileName, c.filterIndex, [&] {
      if (c.codePageWarning) responder().ExpectMessageBox("lacks were written as \"?\"").Answer(platform::IDOK);
    });
    ASSERT_FALSE(files.empty());
    peer::TempDir scratch;
    const std::string found = c.read(files, scratch);
    if (c.pageImages)
      EXPECT_EQ(found, pageSizes);
    else
      EXPECT_NE(found.find(kSampleWord), std::string::npos) << found.substr(0, 400);
  }
}

}  // namespace
}  // namespace demo
