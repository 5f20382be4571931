// RTF as other word processors write it, loaded and exported as the demo does (export_document)
// and read back by poppler: the numbers of endnotes next to footnotes, pictures and text in
// shapes, paragraphs that start a page, section breaks, page breaks and the tab after a list
// number, the last two beside LibreOffice's PDF of the same RTF. The LibreOffice files are
// tests/data's, written by tools/make_libreoffice_rtf.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/export_document_program.h"
#include "tests/peer/libreoffice_convert.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace foreign_rtf_peer {
namespace {

const std::string& ExportDocument() { return peer::ExportDocumentProgram(); }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// True when `part` stands in `words` as consecutive words.
bool HasRun(const std::vector<std::string>& words, const std::vector<std::string>& part) {
  return std::search(words.begin(), words.end(), part.begin(), part.end()) != words.end();
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += w + " ";
  return out;
}

class ForeignRtfExport : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ExportDocument().empty()) GTEST_SKIP() << "export_document is not built (ZT_BUILD_BENCH)";
  }
  // Writes `rtf` and exports it as `output` (its extension picks the engine); the output's path.
  std::string Export(const std::string& rtf, const std::string& output) {
    peer::WriteWholeFile(dir.File("input.rtf"), rtf);
    return ExportFile(dir.File("input.rtf"), output);
  }
  std::string ExportFile(const std::string& input, const std::string& output) {
    const peer::ToolResult run = peer::RunTool({ExportDocument(), input, dir.File(output)});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    return dir.File(output);
  }
  peer::TempDir dir;
};

// Endnotes count on their own ("i", "ii" with lower-case roman numbers asked for), whatever
// footnotes stand before them, right after the import.
TEST_F(ForeignRtfExport, EndnotesAreNumberedApartFromFootnotes) {
  const std::string pdf = Export(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\aftnnrlc\\pard "
      "A{\\super\\chftn{\\footnote\\pard\\plain{\\super\\chftn} Foot one.}} "
      "B{\\super\\chftn{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} End one.}} "
      "C{\\super\\chftn{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} End two.}}\\par}",
      "notes.pdf");
  ASSERT_EQ(peer::PdfPages(pdf), 1);
  const std::vector<std::string> words = Words(peer::PageText(pdf, 1));
  EXPECT_TRUE(HasRun(words, {"A1", "Bi", "Cii"})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"i", "End", "one."})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"ii", "End", "two."})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"1", "Foot", "one."})) << Joined(words);
  EXPECT_EQ(std::count(words.begin(), words.end(), "iii"), 0) << Joined(words);
}

// A footnote in an endnote's text prints as that endnote's footnote, and the endnote's text keeps
// its words, the footnote's number after "inner" and none of the endnote's own.
TEST_F(ForeignRtfExport, AnEndnotesFootnoteKeepsItsText) {
  const std::string pdf = Export(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\aftnnrlc\\pard Body with an endnote"
      "{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} The endnote says inner"
      "{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Foot text of the endnote.} and goes on.} and more.\\par}",
      "endnote_footnote.pdf");
  ASSERT_EQ(peer::PdfPages(pdf), 1);
  const std::vector<std::string> words = Words(peer::PageText(pdf, 1));
  EXPECT_TRUE(HasRun(words, {"Body", "with", "an", "endnotei", "and", "more."})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"i", "The", "endnote", "says", "inner1", "and", "goes", "on."})) << Joined(words);
  EXPECT_TRUE(HasRun(words, {"1", "Foot", "text", "of", "the", "endnote."})) << Joined(words);
}

// Text in groups nested deeper than the reader's stack of states is exported with the rest, and
// so is a mail program's letter whose HTML left groups open.
TEST_F(ForeignRtfExport, TextInDeeplyNestedGroupsIsKept) {
  for (const int depth : {1000, 100000}) {
    const std::string pdf =
        Export("{\\rtf1\\ansi Before " + std::string(static_cast<std::size_t>(depth), '{') + "Deep text" +
                   std::string(static_cast<std::size_t>(depth), '}') + " after.\\par}",
               "deep.pdf");
    const std::vector<std::string> words = Words(peer::PageText(pdf, 1));
    EXPECT_TRUE(HasRun(words, {"Before", "Deep", "text", "after."})) << depth << ": " << Joined(words);
  }
  std::string mail =
      "{\\rtf1\\ansi\\ansicpg1252\\fromhtml1 \\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1\\pard\\plain\\f0\\fs24 "
      "{\\*\\htmltag19 <html>}{\\*\\htmltag50 <body>}\\htmlrtf {\\htmlrtf0 ";
  for (int i = 0; i < 2714; ++i) mail += "{\\*\\htmltag96 <div>}\\htmlrtf {\\htmlrtf0 ";
  mail += "{\\*\\htmltag64 <p>}\\htmlrtf {\\htmlrtf0 {\\*\\htmltag84 <b>}\\htmlrtf {\\b \\htmlrtf0 Subject: Quarterly "
          "figures\\htmlrtf }\\htmlrtf0 {\\*\\htmltag92 </b>}\\htmlrtf\\par}\\htmlrtf0 {\\*\\htmltag72 </p>}"
          "{\\*\\htmltag64 <p>}\\htmlrtf {\\htmlrtf0 Dear reader,\\htmlrtf\\par}\\htmlrtf0 {\\*\\htmltag72 </p>}" +
          std::string(2714, '}') + "{\\*\\htmltag58 </body>}\\htmlrtf }\\htmlrtf0 }";
  const std::string pdf = Export(mail, "mail.pdf");
  const std::vector<std::string> words = Words(peer::PageText(pdf, 1));
  EXPECT_TRUE(HasRun(words, {"Subject:", "Quarterly", "figures", "Dear", "reader,"})) << Joined(words);
}

std::string TestData(const char* name) { return zt::source_paths::TestDataDir() + "/" + name; }

// pdfimages' list of the images placed on the pages: "page width x height colour" each.
std::vector<std::string> PlacedImages(const std::string& pdf) {
  std::istringstream lines(peer::Tool({"/usr/bin/pdfimages", "-list", pdf}));
  std::vector<std::string> images;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string page, num, type, width, height, color;
    if (!(words >> page >> num >> type >> width >> height >> color) || type != "image") continue;
    images.push_back(page + " " + width + "x" + height + " " + color);
  }
  return images;
}

// LibreOffice writes a picture floating beside text as a shape holding it under its "pib"
// property, and a paragraph with "page-break-before" as \pagebb: the picture stands in its
// anchor's place on the first page, and that paragraph opens the second.
TEST_F(ForeignRtfExport, FloatingPictureAndPageBreakBefore) {
  const std::string pdf = ExportFile(TestData("libreoffice_floating_picture.rtf"), "floating.pdf");
  ASSERT_EQ(peer::PdfPages(pdf), 2);
  const std::vector<std::string> first = Words(peer::PageText(pdf, 1));
  const std::vector<std::string> second = Words(peer::PageText(pdf, 2));
  EXPECT_TRUE(HasRun(first, {"Alpha", "paragraph", "before", "the", "picture."})) << Joined(first);
  EXPECT_TRUE(HasRun(first, {"Wrapped", "text", "beside", "the", "floating", "picture."})) << Joined(first);
  EXPECT_FALSE(HasRun(first, {"Second"})) << Joined(first);
  ASSERT_GE(second.size(), 4u) << Joined(second);
  EXPECT_EQ(std::vector<std::string>(second.begin(), second.begin() + 4),
            (std::vector<std::string>{"Second", "page", "starts", "here."}));
  EXPECT_TRUE(HasRun(second, {"Omega", "paragraph."})) << Joined(second);
  EXPECT_EQ(PlacedImages(pdf), (std::vector<std::string>{"1 24x16 rgb"}));
}

// A document whose first paragraph starts a page, as a word processor writes a title page,
// begins on the first page: the export loads it into an empty editor as the demo does, so no
// empty paragraph stands before it.
TEST_F(ForeignRtfExport, AFirstParagraphThatStartsAPageOpensTheFirstPage) {
  const std::string pdf = Export(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\pard\\pagebb One\\par\\pard Two\\par}", "title.pdf");
  ASSERT_EQ(peer::PdfPages(pdf), 1);
  EXPECT_TRUE(HasRun(Words(peer::PageText(pdf, 1)), {"One", "Two"})) << peer::PageText(pdf, 1);
}

// A text frame (a shape with no picture, in a SHAPE field) keeps its text, between the text
// before the frame and its anchor's own text.
TEST_F(ForeignRtfExport, TextFrameKeepsItsText) {
  const std::string pdf = ExportFile(TestData("libreoffice_text_frame.rtf"), "frame.pdf");
  ASSERT_EQ(peer::PdfPages(pdf), 1);
  const std::vector<std::string> words = Words(peer::PageText(pdf, 1));
  EXPECT_TRUE(HasRun(words, {"Before", "the", "frame.", "Boxed", "words", "here.", "Text", "after", "the", "box",
                             "anchor.", "After", "the", "frame."}))
      << Joined(words);
  EXPECT_EQ(PlacedImages(pdf), std::vector<std::string>{});
}

// A section that starts a new page starts one also when the section's own header or footer group
// comes right after the break (word processors write one for every section with a header of its
// own), and the empty paragraph that a section break ends after a paragraph mark (as LibreOffice
// writes every break) makes no page of its own for the "page break before" it inherits: the
// section's break is the one break there. The pages are LibreOffice's (soffice --convert-to pdf).
TEST_F(ForeignRtfExport, SectionBreaksMakeOneBreak) {
  struct Case {
    const char* name;
    std::string rtf;  // or, when empty, the file in tests/data
    const char* file;
    std::vector<std::vector<std::string>> pages;  // the words of the text on each page
  };
  const std::string head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}";
  const Case cases[] = {
      {"a header group after the break",
       head + "One\\par \\sect\\sectd\\sbkpage{\\header\\pard\\plain Hdr\\par}\\pard\\plain Two\\par}", "",
       {{"One"}, {"Two"}}},
      {"a footer group after the break",
       head + "One\\par \\sect\\sectd\\sbkpage{\\footer\\pard\\plain Ftr\\par}\\pard\\plain Two\\par}", "",
       {{"One"}, {"Two"}}},
      {"LibreOffice: a page style with a header after a title page", "", "libreoffice_section_header.rtf",
       {{"Title", "page."}, {"Body", "text."}}},
      {"page break before, then a section on a new page",
       head + "Zero\\par \\pard\\pagebb One\\par \\sect\\sectd\\sbkpage\\pard Two\\par}", "",
       {{"Zero"}, {"One"}, {"Two"}}},
      {"page break before, then a section on the same page",
       head + "Zero\\par \\pard\\pagebb One\\par \\sect\\sectd\\sbknone\\pard Two\\par}", "",
       {{"Zero"}, {"One", "Two"}}},
      {"LibreOffice: page break before, then a page style of other margins", "",
       "libreoffice_section_page_break_before.rtf", {{"Zero."}, {"One."}, {"Two."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = c.rtf.empty() ? ExportFile(TestData(c.file), "sections.pdf") : Export(c.rtf, "sections.pdf");
    const int pages = peer::PdfPages(pdf);
    EXPECT_EQ(pages, static_cast<int>(c.pages.size()));
    if (pages != static_cast<int>(c.pages.size())) continue;
    for (std::size_t p = 0; p < c.pages.size(); ++p) {
      const std::vector<std::string> words = Words(peer::PageText(pdf, static_cast<int>(p) + 1));
      EXPECT_TRUE(HasRun(words, c.pages[p])) << "page " << p + 1 << ": " << Joined(words);
    }
  }
}

// Every page break makes its page: two in a row leave an empty page between them, and one at the
// end a last, empty page, in our PDF as in LibreOffice's.
TEST_F(ForeignRtfExport, EveryPageBreakMakesItsPage) {
  struct Case {
    const char* name;
    std::string rtf;
    std::vector<std::vector<std::string>> pages;  // the letters on each page
  };
  const Case cases[] = {
      {"breaks", "{\\rtf1\\ansi a\\page\\page b\\par}", {{"a"}, {}, {"b"}}},
      {"end", "{\\rtf1\\ansi a\\par b\\page}", {{"a", "b"}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string rtf = dir.File(std::string(c.name) + ".rtf");
    peer::WriteWholeFile(rtf, c.rtf);
    const std::string ours = ExportFile(rtf, std::string(c.name) + ".pdf");
    const std::string theirs = peer::LibreOfficeConvert(rtf, "pdf", dir);
    ASSERT_FALSE(theirs.empty());
    for (const std::string& pdf : {ours, theirs}) {
      SCOPED_TRACE(pdf);
      ASSERT_EQ(peer::PdfPages(pdf), static_cast<int>(c.pages.size()));
      for (std::size_t p = 0; p < c.pages.size(); ++p) {
        std::vector<std::string> letters;
        for (const std::string& word : Words(peer::PageText(pdf, static_cast<int>(p) + 1)))
          if (word == "a" || word == "b") letters.push_back(word);
        EXPECT_EQ(letters, c.pages[p]) << "page " << p + 1;
      }
    }
  }
}

// A four-level list whose numbers hang by 360 twips and are followed by a tab (`levelfollow0`):
// the numbers of the two deepest levels reach past their indent. (LibreOffice numbers a
// document's last list paragraph at the first level: a plain paragraph ends the document.)
const char* const kFourLevelList =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\n"
    "{\\*\\listtable{\\list\\listtemplateid1\n"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'02\\'00.;}"
    "{\\levelnumbers\\'01;}\\fi-360\\li360\\lin360}\n"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'03\\'00.\\'01;}"
    "{\\levelnumbers\\'01\\'03;}\\fi-360\\li720\\lin720}\n"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'05\\'00.\\'01.\\'02;}"
    "{\\levelnumbers\\'01\\'03\\'05;}\\fi-360\\li1440\\lin1440}\n"
    "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1{\\leveltext\\'07\\'00.\\'01.\\'02.\\'03;}"
    "{\\levelnumbers\\'01\\'03\\'05\\'07;}\\fi-360\\li1800\\lin1800}\n"
    "\\listid100}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls3}}\n"
    "\\pard\\ls3\\ilvl0 {numbering\\par}\n"
    "\\pard\\ls3\\ilvl1 {test\\par}\n"
    "\\pard\\ls3\\ilvl2 {test 1.1.1\\par}\n"
    "\\pard\\ls3\\ilvl3 {test\\par}\n"
    "\\pard {After the list.\\par}\n}";

// The word on the same line right of `word`, or nullptr.
const peer::TBoxedWord* NextOnLine(const std::vector<peer::TBoxedWord>& words, const peer::TBoxedWord& word) {
  const peer::TBoxedWord* next = nullptr;
  for (const peer::TBoxedWord& w : words)
    if (std::abs(w.yMin - word.yMin) < 3 && w.xMin > word.xMin && (!next || w.xMin < next->xMin)) next = &w;
  return next;
}

// Every number keeps apart from its text; a number past its indent is followed by its tab, so
// the text starts at the next tab stop (the default stops every half inch from the margin the
// numbers start at), in our PDF as in LibreOffice's.
TEST_F(ForeignRtfExport, AListNumberPastItsIndentIsFollowedByItsTab) {
  const std::string rtf = dir.File("list.rtf");
  peer::WriteWholeFile(rtf, kFourLevelList);
  const std::string ours = ExportFile(rtf, "list.pdf");
  const std::string theirs = peer::LibreOfficeConvert(rtf, "pdf", dir);
  ASSERT_FALSE(theirs.empty());
  for (const std::string& pdf : {ours, theirs}) {
    SCOPED_TRACE(pdf);
    const std::vector<std::string> text = Words(peer::PageText(pdf, 1));
    for (const std::vector<std::string>& run : std::vector<std::vector<std::string>>{
             {"1.", "numbering"}, {"1.1", "test"}, {"1.1.1", "test", "1.1.1"}, {"1.1.1.1", "test"}})
      EXPECT_TRUE(HasRun(text, run)) << Joined(text);
    const std::vector<peer::TBoxedWord> words = peer::PageWords(pdf, 1);
    for (const std::string number : {"1.1.1", "1.1.1.1"}) {
      SCOPED_TRACE(number);
      const peer::TBoxedWord* label = nullptr;
      for (const peer::TBoxedWord& w : words)
        if (w.text == number && (!label || w.xMin < label->xMin)) label = &w;
      ASSERT_NE(label, nullptr) << Joined(text);
      const peer::TBoxedWord* after = NextOnLine(words, *label);
      ASSERT_NE(after, nullptr);
      EXPECT_EQ(after->text, "test");
      EXPECT_GE(after->xMin - label->xMax, 3.0);
      const double stops = (after->xMin - label->xMin) / 36;
      EXPECT_NEAR(stops, std::round(stops), 0.05) << after->xMin << " after " << label->xMin;
    }
  }
}

}  // namespace
}  // namespace foreign_rtf_peer
