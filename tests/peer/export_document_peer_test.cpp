// export_document (bench/app: what the demo's Export Report does, without windows) run on
// the demo's sample and on tests/data/export_document.rtf through every engine of the save
// filter. An outside program opens each output and must find the pages
// export_document reports (page images at the size of an A4 page at 96 pixels per inch) and
// the document's words: the body's once each and in order, every table cell once with each
// column's rows in order, the header's and footer's once a page, the footnotes' once, and the
// text of other scripts as the format carries it: Unicode, the ANSI code page (which turns
// what it lacks into "?") or the code page of the font the text is drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <numeric>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/peer/html_peer_support.h"
#include "tests/peer/poppler_support.h"
#include "tests/peer/svg_text_elements.h"
#include "tests/peer/export_document_program.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace export_document_peer {
namespace {

using Files = std::vector<std::string>;

// ---- the documents and what they hold ----

// Text in letters beyond ASCII, drawn in a font of the code page `fontCodePage` (an iconv name).
struct TPhrase {
  std::string text;
  std::vector<std::string> words;
  const char* fontCodePage;
};

struct TDocument {
  const char* name;
  const char* file;                      // below the source folder
  std::vector<std::string> ordered;      // ASCII words, each once and in this order
  std::vector<std::string> onEveryPage;  // the header's and footer's, once on each page
  std::vector<std::string> once;         // the footnotes', wherever their pages put them
  std::vector<TPhrase> phrases;
  int tableRows = 0;  // cells "R07C2" (row 7, column 2)
  int tableColumns = 0;
};

const TDocument& Sample() {
  static const TDocument document{
      "NimbaraSample",
      "app/Nimbara.ztf",
      {"Everything", "Changing", "TZTStandaloneDocument", "Restarted", "Paginated", "Sequences"},
      {},
      // The last page's notes: its endnote stands above its footnotes but is drawn after them.
      {"Endnotes have", "Footnotes are"},
      {{"ça va, здравствуй, καλημέρα, and", {"здравствуй", "καλημέρα"}, "CP1252"}},
  };
  return document;
}

const TDocument& MixedScripts() {
  static const TDocument document{
      "MixedScriptsRtf",
      "tests/data/export_document.rtf",
      {"Tidewater", "Brackenridge", "Ossington", "Pellucid", "Kestrelwing", "Merlinshade", "Alderwick", "Birchmoor",
       "Cedarholt", "Granitefold", "Basaltmere", "Shalecombe", "Wrenfield", "Halloway", "Oakby", "2468",
       "Quarrystone"},
      {"Quillhaven Ledger", "Marrowfield Annex"},
      {"Quenby note", "Tollgate note"},
      {{"Crème brûlée at the Müllerhof café.", {"Crème", "brûlée", "Müllerhof", "café"}, "CP1252"},
       {"Η θάλασσα του Αιγαίου είναι γαλάζια.", {"θάλασσα", "Αιγαίου", "γαλάζια"}, "CP1253"},
       {"Съешь же ещё этих мягких французских булок.", {"французских", "булок"}, "CP1251"},
       {"مرحبا بالعالم الجميل", {"مرحبا", "بالعالم", "الجميل"}, "CP1256"},
       {"春眠不觉晓，处处闻啼鸟。", {"春眠不觉晓", "处处闻啼鸟"}, "CP936"}},
      90,
      3,
  };
  return document;
}

// ---- running export_document ----

const std::string kExportDocument = peer::ExportDocumentProgram();

struct TExported {
  peer::ToolResult run;
  int pages = -1;  // as it reports them
  Files files;     // what the engine wrote, in page order (side images left out)
};

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "report2.png" before "report10.png".
bool InPageOrder(const std::string& a, const std::string& b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

TExported ExportDocument(const std::string& input, int filter, const std::string& extension, const peer::TempDir& dir) {
  TExported exported;
  exported.run =
      peer::RunTool({kExportDocument, "--filter", std::to_string(filter), input, dir.File("report." + extension)});
  std::smatch m;
  if (std::regex_search(exported.run.errors, m, std::regex("pages: (\\d+)"))) exported.pages = std::stoi(m[1]);
  for (const std::string& name : dir.Files())
    if (LowerCase(std::filesystem::path(name).extension().string()) == "." + extension && name.starts_with("report"))
      exported.files.push_back(dir.File(name));
  std::sort(exported.files.begin(), exported.files.end(), InPageOrder);
  return exported;
}

// ---- reading the outputs back ----

// A checking program's standard output; it must succeed.
std::string Output(const std::vector<std::string>& args, const std::string& input = {}) {
  const peer::ToolResult r = peer::RunTool(args, input);
  EXPECT_EQ(r.exitCode, 0) << args[0] << " " << args.back() << ": " << r.errors << r.output;
  return r.output;
}

struct TReadBack {
  int pages = -1;  // -1 where the format has no pages
  std::string text;
  std::vector<std::string> pageSizes;  // "794 1123" for each page image
};

using TReader = std::function<TReadBack(const Files& files, const peer::TempDir& scratch)>;

TReadBack PdfReadBack(const std::string& pdf) {
  EXPECT_NE(Output({"qpdf", "--check", pdf}).find("No syntax or stream encoding errors"), std::string::npos) << pdf;
  return {peer::PdfPages(pdf), Output({"pdftotext", pdf, "-"}), {}};
}

TReadBack ReadPdf(const Files& files, const peer::TempDir&) { return PdfReadBack(files[0]); }

// The pages are positioned frames, which LibreOffice lays out but leaves out of its text
// export: its PDF of the document is read.
TReadBack ReadRtfThroughLibreOffice(const Files& files, const peer::TempDir& scratch) {
  const peer::ToolResult r = peer::RunTool({peer::FindTool("soffice"), "--headless", "--norestore",
                                            "-env:UserInstallation=file://" + scratch.File("profile"), "--convert-to",
                                            "pdf", "--outdir", scratch.Path(), files[0]});
  EXPECT_EQ(r.exitCode, 0) << r.errors << r.output;
  return PdfReadBack(scratch.File(std::filesystem::path(files[0]).stem().string() + ".pdf"));
}

// tidy does not take the encoding from the page's meta element: it is told the one written there.
TReadBack ReadHtml(const Files& files, const peer::TempDir&) {
  const peer::ToolResult tidy = peer::RunTool({"tidy", "-q", "-e", "-win1252", files[0]});
  EXPECT_EQ(tidy.exitCode, 0) << tidy.errors << tidy.output;
  EXPECT_EQ(tidy.errors + tidy.output, "");
  const peer::ToolResult lint = peer::RunTool({"xmllint", "--html", "--noout", files[0]});
  EXPECT_EQ(lint.exitCode, 0) << lint.errors;
  EXPECT_EQ(lint.errors, "");
  return {-1, ox_test::XPath(files[0], "//body//text()", true), {}};
}

TReadBack ReadXhtml(const Files& files, const peer::TempDir&) {
  const peer::ToolResult lint = peer::RunTool({"xmllint", "--noout", "--dtdvalid", ox_test::kXhtmlDtd, files[0]});
  EXPECT_EQ(lint.exitCode, 0) << lint.errors;
  EXPECT_EQ(lint.errors, "");
  return {-1, ox_test::XPath(files[0], "//*[local-name()='body']//text()", false), {}};
}

std::string ImageSize(const std::string& image) { return Output({"identify", "-format", "%w %h", image}); }

std::string SvgText(const std::string& svg) {
  return ox_test::XPath(svg, "//*[local-name()='text']//text()", false) + "\n";
}

// A file a page, each rendered by librsvg at the page's size.
TReadBack ReadSvg(const Files& files, const peer::TempDir& scratch) {
  TReadBack back{static_cast<int>(files.size()), "", {}};
  for (const std::string& file : files) {
    Output({"xmllint", "--noout", file});
    const std::string png = scratch.File(std::filesystem::path(file).stem().string() + ".png");
    Output({"rsvg-convert", "-b", "white", "-o", png, file});
    back.pageSizes.push_back(ImageSize(png));
    back.text += SvgText(file);
  }
  return back;
}

// A form feed ends each page.
TReadBack ReadCodePageText(const Files& files, const peer::TempDir&) {
  const std::string text = Output({"iconv", "-f", "CP1252", "-t", "UTF-8", files[0]});
  return {static_cast<int>(std::count(text.begin(), text.end(), '\f')), text, {}};
}

// The cells of a CSV file, a space between cells.
std::string CsvCells(const std::string& csv) {
  std::string text;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    if (quoted && c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
      text += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else {
      text += !quoted && c == ',' ? ' ' : c;
    }
  }
  return text;
}

// gnumeric says on standard error what it found damaged in a file it still reads.
TReadBack ReadSheet(const Files& files, const peer::TempDir& scratch) {
  const std::string csv = scratch.File("sheet.csv");
  const peer::ToolResult r = peer::RunTool({"ssconvert", files[0], csv});
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  return {-1, CsvCells(peer::ReadWholeFile(csv)), {}};
}

TReadBack ReadImages(const Files& files, const peer::TempDir&) {
  TReadBack back{static_cast<int>(files.size()), "", {}};
  for (const std::string& file : files) {
    if (file.ends_with(".png")) Output({"pngcheck", file});
    back.pageSizes.push_back(ImageSize(file));
  }
  return back;
}

// One file whose directories are the pages.
TReadBack ReadTiff(const Files& files, const peer::TempDir&) {
  const std::string info = Output({"tiffinfo", files[0]});
  const std::regex size("Image Width: (\\d+) Image Length: (\\d+)");
  TReadBack back;
  for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it)
    back.pageSizes.push_back((*it)[1].str() + " " + (*it)[2].str());
  back.pages = static_cast<int>(back.pageSizes.size());
  return back;
}

TReadBack ReadEmf(const Files& files, const peer::TempDir& scratch) {
  TReadBack back{static_cast<int>(files.size()), "", {}};
  for (const std::string& file : files) {
    const std::string svg = scratch.File(std::filesystem::path(file).stem().string() + ".svg");
    Output({"emf2svg-conv", "-i", file, "-o", svg});
    back.text += SvgText(svg);
  }
  return back;
}

// wmf2svg writes a text element for every glyph, its byte as the metafile holds it: in the code
// page of the font it is drawn in.
TReadBack ReadWmf(const Files& files, const peer::TempDir& scratch) {
  TReadBack back{static_cast<int>(files.size()), "", {}};
  for (const std::string& file : files) {
    const std::string svg = scratch.File(std::filesystem::path(file).stem().string() + ".svg");
    Output({"wmf2svg", "-o", svg, file});
    back.text += peer::SvgTextElements(peer::ReadWholeFile(svg)) + "\n";
  }
  return back;
}

// ---- the engines of the save filter that write files ----

// How an output carries text beyond ASCII.
enum class TCarries {
  kUnicode,
  kAnsiCodePage,   // code page 1252: what it lacks is "?"
  kFontCodePages,  // each run in its font's code page
  kWordCodePages,  // each word in its font's code page, else in the first other one that holds it
  kPixels,         // page images: no text to read
};

struct TEngine {
  const char* name;
  int filter;             // its place in the save filter, from 1
  const char* extension;  // of the files it writes
  std::vector<const char*> tools;
  TReader read;
  TCarries carries;
};

const std::vector<TEngine>& Engines() {
  using enum TCarries;
  static const std::vector<TEngine> engines = {
      {"PDF", 1, "pdf", {"qpdf", "pdfinfo", "pdftotext"}, ReadPdf, kUnicode},
      {"RTF", 2, "rtf", {"soffice", "qpdf", "pdftotext"}, ReadRtfThroughLibreOffice, kUnicode},
      {"HTML", 3, "htm", {"tidy", "xmllint"}, ReadHtml, kUnicode},
      {"XHTML", 4, "htm", {"xmllint"}, ReadXhtml, kUnicode},
      {"SVG", 5, "svg", {"xmllint", "rsvg-convert", "identify"}, ReadSvg, kUnicode},
      {"Text", 6, "txt", {"iconv"}, ReadCodePageText, kAnsiCodePage},
      {"XLS", 7, "xls", {"ssconvert"}, ReadSheet, kAnsiCodePage},
      {"DIF", 8, "dif", {"ssconvert"}, ReadSheet, kAnsiCodePage},
      {"WB1", 9, "wb1", {"ssconvert"}, ReadSheet, kAnsiCodePage},
      {"WK1", 10, "wk1", {"ssconvert"}, ReadSheet, kAnsiCodePage},
      {"SLK", 11, "slk", {"ssconvert"}, ReadSheet, kAnsiCodePage},
      {"PNG", 12, "png", {"pngcheck", "identify"}, ReadImages, kPixels},
      {"TIFF", 13, "tif", {"tiffinfo"}, ReadTiff, kPixels},
      {"BMP", 14, "bmp", {"identify"}, ReadImages, kPixels},
      {"JPEG", 15, "jpg", {"identify"}, ReadImages, kPixels},
      {"EMF", 16, "emf", {"emf2svg-conv", "xmllint"}, ReadEmf, kUnicode},
      {"WMF", 17, "wmf", {"wmf2svg"}, ReadWmf, kWordCodePages},
      {"GIF", 18, "gif", {"identify"}, ReadImages, kPixels},
  };
  return engines;
}

// ---- what the text must hold ----

bool IsUtf8Space(const std::string& text, std::size_t at, std::size_t& length) {
  // No-break space, and the direction marks and embeddings readers put around right-to-left runs.
  for (const char* space : {"\xC2\xA0", "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC",
                            "\xE2\x80\xAD", "\xE2\x80\xAE"}) {
    length = std::char_traits<char>::length(space);
    if (text.compare(at, length, space) == 0) return true;
  }
  length = 1;
  return std::isspace(static_cast<unsigned char>(text[at])) != 0;
}

// Every run of spaces (line and page breaks, cell borders) as one space.
std::string OneSpaced(const std::string& text) {
  std::string spaced;
  for (std::size_t at = 0, length = 1; at < text.size(); at += length) {
    if (!IsUtf8Space(text, at, length))
      spaced += text[at];
    else if (!spaced.empty() && spaced.back() != ' ')
      spaced += ' ';
  }
  return spaced;
}

int Count(const std::string& text, const std::string& word) {
  int count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// UTF-8 text as code page 1252 shows it (no phrase here uses its letters beyond U+00FF).
std::string AnsiCodePageMask(const std::string& utf8) {
  std::string masked;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const bool latin1 = length == 1 || (length == 2 && lead <= 0xC3);
    masked += latin1 ? utf8.substr(at, length) : "?";
    at += length;
  }
  return masked;
}

// The phrase's bytes in its font's code page.
std::string InFontCodePage(const TPhrase& phrase) {
  const bool ansi = std::string(phrase.fontCodePage) == "CP1252";
  return Output({"iconv", "-f", "UTF-8", "-t", phrase.fontCodePage},
                ansi ? AnsiCodePageMask(phrase.text) : phrase.text);
}

// A word's bytes in the phrase's font's code page, else in the first code page that holds it.
std::string InCodePageHolding(const TPhrase& phrase, const std::string& word) {
  static const char* const kOthers[] = {"CP1252", "CP1250", "CP1251", "CP1253", "CP1254", "CP1255", "CP1256",
                                        "CP1257", "CP874",  "CP932",  "CP936",  "CP949",  "CP950"};
  peer::ToolResult r = peer::RunTool({"iconv", "-f", "UTF-8", "-t", phrase.fontCodePage}, word);
  for (const char* other : kOthers) {
    if (r.exitCode == 0) break;
    r = peer::RunTool({"iconv", "-f", "UTF-8", "-t", other}, word);
  }
  EXPECT_EQ(r.exitCode, 0) << word;
  return r.output;
}

// "1..28 15..85 73..90": the rows found, runs of consecutive rows shortened.
std::string RowRuns(const std::vector<int>& rows) {
  std::string runs;
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t j = i;
    while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1) ++j;
    runs += std::to_string(rows[i]) + (j > i ? ".." + std::to_string(rows[j]) : "") + " ";
    i = j + 1;
  }
  return runs;
}

// The rows of each column's cells in the order the text gives them (index 0 unused).
std::vector<std::vector<int>> CellRowsByColumn(const std::string& text, int columns) {
  std::vector<std::vector<int>> rows(static_cast<std::size_t>(columns) + 1);
  const std::regex cell("R(\\d\\d)C(\\d)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), cell); it != std::sregex_iterator(); ++it) {
    const int column = std::stoi((*it)[2]);
    if (column >= 1 && column <= columns) rows[static_cast<std::size_t>(column)].push_back(std::stoi((*it)[1]));
  }
  return rows;
}

void ExpectTableCellsOnceInOrder(const std::string& text, int rows, int columns) {
  std::vector<int> expected(static_cast<std::size_t>(rows));
  std::iota(expected.begin(), expected.end(), 1);
  const std::vector<std::vector<int>> found = CellRowsByColumn(text, columns);
  for (int column = 1; column <= columns; ++column)
    EXPECT_TRUE(found[static_cast<std::size_t>(column)] == expected)
        << "column " << column << " has rows " << RowRuns(found[static_cast<std::size_t>(column)]);
}

void ExpectDocumentText(const TDocument& document, const std::string& read, TCarries carries, int pages) {
  const std::string text = OneSpaced(read);
  std::size_t previous = 0;
  for (const std::string& word : document.ordered) {
    EXPECT_EQ(Count(text, word), 1) << word;
    const std::size_t at = text.find(word);
    if (at == std::string::npos) continue;
    EXPECT_GE(at, previous) << word << " comes before the words listed ahead of it";
    previous = at;
  }
  for (const std::string& words : document.onEveryPage) EXPECT_EQ(Count(text, words), pages) << words;
  for (const std::string& words : document.once) EXPECT_EQ(Count(text, words), 1) << words;
  if (document.tableRows > 0) ExpectTableCellsOnceInOrder(text, document.tableRows, document.tableColumns);
  for (const TPhrase& phrase : document.phrases) {
    if (carries == TCarries::kUnicode) {
      for (const std::string& word : phrase.words) EXPECT_EQ(Count(text, word), 1) << word;
    } else if (carries == TCarries::kWordCodePages) {
      for (const std::string& word : phrase.words) EXPECT_EQ(Count(text, InCodePageHolding(phrase, word)), 1) << word;
    } else if (carries == TCarries::kAnsiCodePage) {
      EXPECT_EQ(Count(text, AnsiCodePageMask(phrase.text)), 1) << AnsiCodePageMask(phrase.text);
    } else {
      EXPECT_EQ(Count(text, InFontCodePage(phrase)), 1) << phrase.text << " in " << phrase.fontCodePage;
    }
  }
}

// ---- the tests ----

std::string SourceFile(const char* relative) { return zt::source_paths::SourceDir() + "/" + relative; }

constexpr const char* kWhyNoExportDocument =
    "export_document is not built here (the benchmarks are off: ZT_BUILD_BENCH)";

struct TCase {
  const TDocument* document;
  const TEngine* engine;
};

std::vector<TCase> EveryEngine(const TDocument& document) {
  std::vector<TCase> cases;
  for (const TEngine& engine : Engines()) cases.push_back({&document, &engine});
  return cases;
}

void PrintTo(const TCase& c, std::ostream* os) { *os << c.document->name << " through " << c.engine->name; }

class ExportDocumentPeer : public ::testing::TestWithParam<TCase> {};

TEST_P(ExportDocumentPeer, TheOutputOpensWithTheDocumentsPagesAndWords) {
  if (kExportDocument[0] == '\0') GTEST_SKIP() << kWhyNoExportDocument;
  const TDocument& document = *GetParam().document;
  const TEngine& engine = *GetParam().engine;
  for (const char* tool : engine.tools)
    if (peer::FindTool(tool).empty()) GTEST_SKIP() << tool << " is not installed; scripts/setup installs it";

  peer::TempDir out, scratch;
  const TExported exported = ExportDocument(SourceFile(document.file), engine.filter, engine.extension, out);
  ASSERT_EQ(exported.run.exitCode, 0) << (exported.run.exitCode == -1 ? "killed by a signal (a crash) " : "")
                                      << exported.run.errors;
  ASSERT_GT(exported.pages, 1) << exported.run.errors;
  ASSERT_FALSE(exported.files.empty()) << "no ." << engine.extension << " file";
  const TReadBack back = engine.read(exported.files, scratch);
  if (back.pages >= 0) {
    EXPECT_EQ(back.pages, exported.pages);
  }
  if (engine.carries == TCarries::kPixels || !back.pageSizes.empty()) {
    // A4 at 96 pixels per inch: 8.2677 by 11.6929 inches.
    EXPECT_EQ(back.pageSizes, std::vector<std::string>(static_cast<std::size_t>(exported.pages), "794 1123"));
  }
  if (engine.carries != TCarries::kPixels) ExpectDocumentText(document, back.text, engine.carries, exported.pages);
}

std::string EngineName(const ::testing::TestParamInfo<TCase>& info) { return info.param.engine->name; }

INSTANTIATE_TEST_SUITE_P(NimbaraSample, ExportDocumentPeer, ::testing::ValuesIn(EveryEngine(Sample())), EngineName);
INSTANTIATE_TEST_SUITE_P(MixedScriptsRtf, ExportDocumentPeer, ::testing::ValuesIn(EveryEngine(MixedScripts())),
                         EngineName);

// Words of two or more ASCII letters.
std::set<std::string> AsciiWords(const std::string& text) {
  std::set<std::string> words;
  const std::regex word("[A-Za-z]{2,}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
    words.insert(it->str());
  return words;
}

// A note's reference mark (here a Roman numeral) stands right after its word on the page, where
// pdftotext reads the two as one word ("endnotei"); the character grid puts the mark apart.
std::set<std::string> WithoutNoteMarks(const std::set<std::string>& pdfWords, const std::set<std::string>& textWords) {
  std::set<std::string> words;
  for (const std::string& word : pdfWords) {
    const std::string stem = word.substr(0, word.find_last_not_of("iv") + 1);
    const bool marked = stem.size() < word.size() && textWords.count(stem) && !textWords.count(word);
    words.insert(marked ? stem : word);
  }
  return words;
}

std::string NotIn(const std::set<std::string>& words, const std::set<std::string>& others) {
  std::string list;
  for (const std::string& word : words)
    if (!others.count(word)) list += word + " ";
  return list;
}

class PlainTextAgainstPdf : public ::testing::TestWithParam<const TDocument*> {};

void PrintTo(const TDocument* document, std::ostream* os) { *os << document->name; }

// The text engine puts the words where the pages show them, as the PDF does. pdftotext keeps
// the lines as they are (-layout): it would join the parts of a word hyphenated at a line's end.
TEST_P(PlainTextAgainstPdf, TheTextHoldsThePdfsWordsAndCells) {
  if (kExportDocument[0] == '\0') GTEST_SKIP() << kWhyNoExportDocument;
  if (peer::FindTool("pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed; scripts/setup installs it";
  const TDocument& document = *GetParam();
  peer::TempDir pdfDir, textDir, scratch;
  const TExported pdf = ExportDocument(SourceFile(document.file), 1, "pdf", pdfDir);
  const TExported text = ExportDocument(SourceFile(document.file), 6, "txt", textDir);
  ASSERT_FALSE(pdf.files.empty()) << pdf.run.errors;
  ASSERT_FALSE(text.files.empty()) << text.run.errors;
  const std::string fromPdf = Output({"pdftotext", "-layout", pdf.files[0], "-"});
  const std::string fromText = ReadCodePageText(text.files, scratch).text;
  const std::set<std::string> textWords = AsciiWords(fromText);
  const std::set<std::string> pdfWords = WithoutNoteMarks(AsciiWords(fromPdf), textWords);
  EXPECT_EQ(NotIn(pdfWords, textWords), "") << "words only in the PDF";
  EXPECT_EQ(NotIn(textWords, pdfWords), "") << "words only in the text";
  EXPECT_TRUE(CellRowsByColumn(fromPdf, document.tableColumns) == CellRowsByColumn(fromText, document.tableColumns));
}

INSTANTIATE_TEST_SUITE_P(BothDocuments, PlainTextAgainstPdf, ::testing::Values(&Sample(), &MixedScripts()),
                         [](const ::testing::TestParamInfo<const TDocument*>& info) { return info.param->name; });

// The command line: a filter outside the save filter's list is a usage error, said in one line,
// leaving no file.
struct TRefusal {
  const char* filter;
  int exitCode;
  const char* says;
};

TEST(ExportDocumentCommandLine, RefusesInOneLineAndWritesNothing) {
  if (kExportDocument[0] == '\0') GTEST_SKIP() << kWhyNoExportDocument;
  const std::vector<TRefusal> refusals = {
      {"0", 2, "; N is 1 to 18 (the save filter's engines in order), not 0\n"},
      {"19", 2, "; N is 1 to 18 (the save filter's engines in order), not 19\n"},
      {"3x", 2, "usage: export_document [--filter N] [--pdf-fonts none|full|subset] [--repeat N] [--each-page yes|no] INPUT OUTPUT"},
  };
  for (const TRefusal& refusal : refusals) {
    SCOPED_TRACE(refusal.filter);
    peer::TempDir dir;
    const peer::ToolResult r = peer::RunTool(
        {kExportDocument, "--filter", refusal.filter, SourceFile(MixedScripts().file), dir.File("report.gif")});
    EXPECT_EQ(r.exitCode, refusal.exitCode) << r.errors;
    EXPECT_NE(r.errors.find(refusal.says), std::string::npos) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    EXPECT_TRUE(dir.Files().empty());
  }
}

// ".html", as users type it, names the HTML engine: the page is written under that name and
// reads back with the document's words.
TEST(ExportDocumentCommandLine, HtmlIsTheHtmlEnginesExtensionToo) {
  if (kExportDocument[0] == '\0') GTEST_SKIP() << kWhyNoExportDocument;
  for (const char* tool : {"tidy", "xmllint"})
    if (peer::FindTool(tool).empty()) GTEST_SKIP() << tool << " is not installed; scripts/setup installs it";
  peer::TempDir dir;
  const peer::ToolResult r = peer::RunTool({kExportDocument, SourceFile(MixedScripts().file), dir.File("report.html")});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::string> pages;
  for (const std::string& name : dir.Files())
    if (name.find(".htm") != std::string::npos) pages.push_back(name);
  ASSERT_EQ(pages, std::vector<std::string>{"report.html"});
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.errors, m, std::regex("pages: (\\d+)"))) << r.errors;
  const TReadBack back = ReadHtml({dir.File("report.html")}, dir);
  ExpectDocumentText(MixedScripts(), back.text, TCarries::kUnicode, std::stoi(m[1]));
}

// --pdf-fonts picks how the PDF engine embeds TrueType fonts, as the setup dialog does: pdffonts
// lists the simple fonts as not embedded, embedded whole, or embedded as subsets; a wrong value
// or an engine other than PDF is refused in one line.
TEST(ExportDocumentCommandLine, PdfFontsChoosesTheEmbedding) {
  if (kExportDocument[0] == '\0') GTEST_SKIP() << kWhyNoExportDocument;
  const std::string pdffonts = peer::FindTool("pdffonts");
  if (pdffonts.empty()) GTEST_SKIP() << "pdffonts is not installed (poppler-utils)";
  struct TChoice {
    const char* value;
    const char* embedded;  // the "emb sub" columns of the simple TrueType fonts, as pdffonts pads them
  };
  for (const TChoice& choice : {TChoice{"none", "no  no "}, TChoice{"full", "yes no "}, TChoice{"subset", "yes yes"}}) {
    SCOPED_TRACE(choice.value);
    peer::TempDir dir;
    const peer::ToolResult r = peer::RunTool(
        {kExportDocument, "--pdf-fonts", choice.value, SourceFile(MixedScripts().file), dir.File("report.pdf")});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const peer::ToolResult fonts = peer::RunTool({pdffonts, dir.File("report.pdf")});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.errors;
    std::istringstream lines(fonts.output);
    int simple = 0;
    for (std::string line; std::getline(lines, line);) {
      const std::size_t at = line.find(" TrueType ");
      if (at == std::string::npos || line.find("CID TrueType") != std::string::npos) continue;
      ++simple;
      EXPECT_NE(line.find(std::string(" ") + choice.embedded + " "), std::string::npos) << line;
    }
    EXPECT_GT(simple, 0) << fonts.output;
  }
  const std::pair<std::vector<std::string>, const char*> refusals[] = {
      {{"--pdf-fonts", "some"}, "usage: export_document"},
      {{"--pdf-fonts", "subset", "--pdf-fonts", "full"}, "usage: export_document"},
      {{"--pdf-fonts", "subset"}, "--pdf-fonts needs the PDF engine"},  // a text file
  };
  for (const auto& [options, says] : refusals) {
    peer::TempDir dir;
    std::vector<std::string> command = {kExportDocument};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(SourceFile(MixedScripts().file));
    command.push_back(dir.File("report.txt"));
    const peer::ToolResult r = peer::RunTool(command);
    EXPECT_NE(r.exitCode, 0) << options.size();
    EXPECT_NE(r.errors.find(says), std::string::npos) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
  }
}

}  // namespace
}  // namespace export_document_peer
