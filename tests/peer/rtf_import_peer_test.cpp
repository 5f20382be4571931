// The RTF import on files of independent producers: LibreOffice (from a flat ODT document made
// here) and pandoc (from Markdown made here). The documents built must hold what the fixtures
// hold: the text in its paragraphs, the list numbering, the table grid (a merged cell, a nested
// table), the footnote, the hyperlink, the pictures at their sizes, the headers and footers and
// the Greek, Cyrillic, Hebrew and Chinese text. A document saved to the native format and read
// back keeps the dump of the import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/zt_memory_stream.h"
#include "interchange/rtf/rtf_import.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "model/items/tab_items.h"
#include "platform/metafile/wmf_writer.h"
#include "foundation/text/item_text.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tables/table_item.h"
#include "tests/interchange/rtf_import_support.h"
#include "tests/peer/tool_runner.h"

namespace zt {
namespace {

using import_test::Dump;
using import_test::Png;
using import_test::PlainText;
using import_test::TImportDoc;
using Lines = std::vector<std::string>;

using peer::FindTool;

// Packs three bytes into 24 bits and writes them as four 6-bit digits. The casts to unsigned char
// keep bytes from 0x80 up from being sign-extended over their neighbours. A lone "M" (0x4D) gives
// n = 0x4D0000, digits 19 and 16, and so "TQ==". Empty input gives an empty string.
std::string Base64(const std::string& bytes) {
  static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0) |
                       (i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0);
    out += table[(n >> 18) & 63];
    out += table[(n >> 12) & 63];
    // Missing bytes count as zero in n, and "=" marks the digits that hold none of the input: one
    // for a group of two bytes, two for a single byte.
    out += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? table[n & 63] : '=';
  }
  return out;
}

// A placeable WMF of 1 x 0.5 inch holding one line.
std::string Wmf() {
  platform::TWmfWriter writer;
  // WMF records hold their parameters in reverse order, y before x, so this line ends at x = 1000,
  // y = 500, the far corner of the box set below.
  writer.Record(platform::META_LINETO, platform::TWmfParams().Add(500).Add(1000));
  platform::WMFPLACEABLEHEADER placeable{};
  placeable.key = platform::WMF_PLACEABLE_KEY;
  placeable.right = 1000;
  placeable.bottom = 500;
  placeable.inch = 1000;
  // Has to come after the other fields are set, since the checksum is computed from them; a field
  // changed later would no longer agree with it.
  placeable.checksum = platform::WmfPlaceableChecksum(placeable);
  const std::vector<platform::Byte> bytes = writer.Finish(placeable);
  return std::string(bytes.begin(), bytes.end());
}

// Spelled as UTF-8 bytes so that the result does not depend on the compiler's source character
// set. The Hebrew word is in logical order, as it is read, which is also the order expected from
// the import.
const char* const kUnicodeLine =
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC "  // Greek
    "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 "          // Cyrillic
    "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA "                          // Hebrew
    "\xE4\xB8\xAD\xE6\x96\x87";                                          // Chinese

// One numbering level of the list style. The position serves as both tab stop and left margin, and
// the indent of -0.635cm pulls the label back from it: at level 2, with 1.27cm, the label starts
// at 0.635cm and the text at 1.27cm.
std::string ListLevel(int level, const char* format, const char* position) {
  return std::string("<text:list-level-style-number text:level=\"") + std::to_string(level) +
         "\" style:num-suffix=\".\" style:num-format=\"" + format +
         "\"><style:list-level-properties text:list-level-position-and-space-mode=\"label-alignment\">"
         "<style:list-level-label-alignment text:label-followed-by=\"listtab\" text:list-tab-stop-position=\"" +
         position + "\" fo:text-indent=\"-0.635cm\" fo:margin-left=\"" + position +
         "\"/></style:list-level-properties></text:list-level-style-number>";
}

// Builds the whole document as one XML text with the pictures embedded in Base64, so that
// LibreOffice needs no other file. The body gives eleven top-level paragraphs: heading, runs, four
// list entries, table, note, two pictures and the Unicode line. The LibreOffice test addresses
// them by index, so an element added or moved here shifts its expectations.
std::string FlatODT() {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
             "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
             "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
             "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
             "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
             "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
             "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">\n"
             "<office:styles><style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" "
             "style:family=\"paragraph\" style:default-outline-level=\"1\"><style:text-properties fo:font-size=\"16pt\" "
             "fo:font-weight=\"bold\"/></style:style>\n<text:list-style style:name=\"L1\">") +
         ListLevel(1, "1", "0.635cm") + ListLevel(2, "a", "1.27cm") + ListLevel(3, "i", "1.905cm") +
         "</text:list-style></office:styles>\n"
         "<office:automatic-styles><style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
         "fo:font-weight=\"bold\"/></style:style><style:style style:name=\"T2\" style:family=\"text\">"
         "<style:text-properties fo:font-style=\"italic\"/></style:style><style:page-layout style:name=\"pm1\">"
         "<style:page-layout-properties fo:page-width=\"21cm\" fo:page-height=\"29.7cm\"/><style:header-style/>"
         "<style:footer-style/></style:page-layout></office:automatic-styles>\n"
         "<office:master-styles><style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">"
         "<style:header><text:p>Header text</text:p></style:header><style:footer><text:p>Footer text</text:p>"
         "</style:footer></style:master-page></office:master-styles>\n"
         "<office:body><office:text>\n"
         "<text:h text:outline-level=\"1\" text:style-name=\"Heading_20_1\">Chapter One</text:h>\n"
         "<text:p>Plain <text:span text:style-name=\"T1\">bold</text:span> and <text:span text:style-name=\"T2\">"
         "italic</text:span> runs.</text:p>\n"
         "<text:list text:style-name=\"L1\"><text:list-item><text:p>First</text:p><text:list><text:list-item>"
         "<text:p>Second level</text:p><text:list><text:list-item><text:p>Third level</text:p></text:list-item>"
         "</text:list></text:list-item></text:list></text:list-item><text:list-item><text:p>Next</text:p>"
         "</text:list-item></text:list>\n"
         "<table:table table:name=\"T\"><table:table-column table:number-columns-repeated=\"3\"/>"
         "<table:table-row><table:table-cell table:number-columns-spanned=\"2\"><text:p>A1</text:p>"
         "</table:table-cell><table:covered-table-cell/><table:table-cell><text:p>A3</text:p></table:table-cell>"
         "</table:table-row><table:table-row><table:table-cell><text:p>B1</text:p></table:table-cell>"
         "<table:table-cell><table:table table:name=\"N\"><table:table-column table:number-columns-repeated=\"2\"/>"
         "<table:table-row><table:table-cell><text:p>n1</text:p></table:table-cell><table:table-cell><text:p>n2"
         "</text:p></table:table-cell></table:table-row></table:table><text:p>B2</text:p></table:table-cell>"
         "<table:table-cell><text:p>B3</text:p></table:table-cell></table:table-row><table:table-row>"
         "<table:table-cell><text:p>C1</text:p></table:table-cell><table:table-cell><text:p>C2</text:p>"
         "</table:table-cell><table:table-cell><text:p>C3</text:p></table:table-cell></table:table-row>"
         "</table:table>\n"
         "<text:p>Note here<text:note text:note-class=\"footnote\"><text:note-citation>1</text:note-citation>"
         "<text:note-body><text:p>The footnote.</text:p></text:note-body></text:note> and a <text:a "
         "xlink:type=\"simple\" xlink:href=\"https://example.org/page\">link</text:a>.</text:p>\n"
         "<text:p><draw:frame draw:name=\"png\" text:anchor-type=\"as-char\" svg:width=\"2cm\" svg:height=\"1.5cm\">"
         "<draw:image><office:binary-data>" +
         Base64(Png(40, 30)) +
         "</office:binary-data></draw:image></draw:frame></text:p>\n"
         "<text:p><draw:frame draw:name=\"wmf\" text:anchor-type=\"as-char\" svg:width=\"3cm\" svg:height=\"1.5cm\">"
         "<draw:image><office:binary-data>" +
         Base64(Wmf()) +
         "</office:binary-data></draw:image></draw:frame></text:p>\n"
         "<text:p>" + kUnicodeLine + "</text:p>\n"
         "</office:text></office:body></office:document>\n";
}

// Holds the text of the ODT fixture as far as Markdown can express it: a pipe table has neither
// merged cells nor nested tables, so this one is a plain grid with a heading row. The picture has
// no alternative text, which keeps pandoc from turning it into a figure with a caption. It is
// named by file and must lie in the resource path.
std::string Markdown() {
  return std::string(
             "# Chapter One\n\nPlain **bold** and *italic* runs.\n\n"
             "1. First\n    a. Second level\n        i. Third level\n2. Next\n\n"
             "| H1 | H2 | H3 |\n|----|----|----|\n| A1 | A2 | A3 |\n| B1 | B2 | B3 |\n\n") +
         "Note here[^1] and a [link](https://example.org/page).\n\n![](pic.png)\n\n" + kUnicodeLine +
         "\n\n[^1]: The footnote.\n";
}

// Paragraphs of the top document (a table counts as one).
int ParagraphCount(TCustomZTData& doc) {
  // Counts the items that start a paragraph. Text, note and text in one line are three items but
  // add one, because the later two report SameAsPrev.
  int n = 0;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (!doc.GetItem(i)->SameAsPrev()) ++n;
  return n;
}

// Top-level paragraphs as text, list markers as their display text followed by a tab.
Lines Paragraphs(TCustomZTData& doc) {
  Lines lines;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    // The test for empty lines makes lines.back() valid below even if the very first item claims
    // to continue a paragraph.
    if (!item->SameAsPrev() || lines.empty()) lines.emplace_back();
    // A style number from 0 up marks a text item and indexes the text styles; the other kinds of
    // item have negative numbers and are told apart by their class.
    if (item->StyleNo >= 0) {
      // Unicode items keep their UTF-16 as raw bytes in ItemText, so they are decoded and written
      // as UTF-8 to compare with the literals of the tests. Other items are taken as they are.
      lines.back() += item->ItemOptions.IsUnicode() ? platform::UTF16ToUTF8(RawToUnicode(item->ItemText)) : item->ItemText;
    } else if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(item)) {
      // A marker with an empty display string still adds its tab, which is how an unnumbered
      // heading comes out as a tab followed by its text.
      lines.back() += platform::UTF16ToUTF8(marker->DisplayString) + "\t";
    } else if (dynamic_cast<TZTTabItemInfo*>(item)) {
      lines.back() += "\t";
    } else if (dynamic_cast<TZTTableItemInfo*>(item)) {
      lines.back() += "[table]";
    } else if (dynamic_cast<TCustomZTNoteItemInfo*>(item)) {
      lines.back() += "[note]";
    } else if (dynamic_cast<TZTGraphicItemInfo*>(item)) {
      lines.back() += "[picture]";
    }
  }
  return lines;
}

// Looks at the items of the given document itself and does not enter table cells or notes. A table
// nested in a cell is therefore missing from the list of the main document and is found by passing
// the cell. The pointers still belong to the document and are valid while it keeps its items.
template <class T>
std::vector<T*> ItemsOf(TCustomZTData& doc) {
  std::vector<T*> found;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* item = dynamic_cast<T*>(doc.GetItem(i))) found.push_back(item);
  return found;
}

// The first paragraph of a cell ("." for a covered slot).
std::string Cell(TZTTableItemInfo& table, Integer r, Integer c) {
  // A merged cell is held in its first slot, and the slots it covers give null. In text without a
  // line break find returns npos, and substr then yields the whole text.
  TZTTableCellData* cell = table.Rows().CellAt(r, c);
  if (!cell) return ".";
  const std::string text = PlainText(*cell);
  return text.substr(0, text.find('\n'));
}

// The document saved to the native format and read into a new document keeps its dump.
void ExpectNativeRoundTrip(TImportDoc& doc) {
  TZTFOptions options = doc.GetZTFOptions();
  // With the text and paragraph styles in the stream, the copy, which starts as a new document,
  // can resolve the style numbers of its items, and its style tables can be compared as well.
  options.Include(ztfoSaveTextStyles);
  options.Include(ztfoSaveParaStyles);
  doc.SetZTFOptions(options);
  TZTMemoryStream stream;
  ASSERT_TRUE(doc.SaveZTFToStream(stream, false, platform::clWindow, nullptr, nullptr, true));
  // Writing left the position at the end of the stream; without going back to the start the load
  // would find no data.
  stream.SetPosition(0);
  TImportDoc copy;
  platform::TColor color = platform::clWindow;
  ASSERT_TRUE(copy.LoadZTFFromStream(stream, color, nullptr, nullptr));
  // Compares content and style tables separately, so a failure shows which of them changed on the
  // way through the native format.
  EXPECT_EQ(Dump(copy), Dump(doc));
  EXPECT_EQ(import_test::DumpTextStyles(copy.Style(), 0), import_test::DumpTextStyles(doc.Style(), 0));
  EXPECT_EQ(import_test::DumpParaStyles(copy.Style(), 0), import_test::DumpParaStyles(doc.Style(), 0));
  EXPECT_EQ(import_test::DumpListStyles(copy.Style(), 0), import_test::DumpListStyles(doc.Style(), 0));
}

class RTFImportPeer : public ::testing::Test {
 protected:
  // Reads the RTF file into doc and sends the page header and footer to the fixture's own
  // documents. The reader gets their addresses, so they have to exist during the read. Both style
  // modes let the import add the styles it needs to the document.
  TZTRTFErrorCode Import(TImportDoc& doc, const std::string& file) {
    TZTRTFReaderProperties settings;
    settings.SetTextStyleMode(ztrsAddIfNeeded);
    settings.SetParaStyleMode(ztrsAddIfNeeded);
    settings.SetHeader(&header, zthftNormal);
    settings.SetFooter(&footer, zthftNormal);
    return settings.ReadFromFile(file, doc);
  }
  // Returns the path of the RTF made from the Markdown fixture. The picture must already be in
  // dir_, because pandoc reads it while converting. The -s option asks for a complete document;
  // without it pandoc writes a fragment that has no RTF header.
  std::string Pandoc(const std::string& name) {
    peer::WriteWholeFile(dir_.File(name + ".md"), Markdown());
    const peer::ToolResult result =
        peer::RunTool({FindTool("pandoc"), "-s", "-f", "markdown", "-t", "rtf", "--resource-path=" + dir_.Path(),
                       "-o", dir_.File(name + ".rtf"), dir_.File(name + ".md")});
    // A fatal assertion is not possible in a function that returns a value. After a failure the
    // path is still returned, and the import in the caller then reports its own error.
    EXPECT_TRUE(result.started && result.exitCode == 0) << result.errors;
    return dir_.File(name + ".rtf");
  }
  peer::TempDir dir_;
  // Members, so that the test can still read the header and footer after Import has returned. They
  // are new for each test, like the directory.
  TImportDoc header, footer;
};

// Takes the ODT fixture through LibreOffice to RTF, imports that and compares the model piece by
// piece with what the fixture holds: paragraphs, styles, table, note, link, pictures, header and
// footer. The native round trip comes last, on the document already checked.
TEST_F(RTFImportPeer, LibreOfficeDocument) {
  if (FindTool("soffice").empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs it";
  peer::WriteWholeFile(dir_.File("fixture.fodt"), FlatODT());
  const peer::ToolResult soffice =
      peer::RunTool({FindTool("soffice"), "--headless", "--norestore", "-env:UserInstallation=file://" + dir_.File("profile"),
                     "--convert-to", "rtf", "--outdir", dir_.File("rtf"), dir_.File("fixture.fodt")});
  ASSERT_TRUE(soffice.started && soffice.exitCode == 0) << soffice.errors;
  TImportDoc doc;
  ASSERT_EQ(Import(doc, dir_.File("rtf/fixture.rtf")), rtf_ec_OK);

  // Text and paragraphs: the heading (with LibreOffice's unnumbered outline marker), the runs,
  // the list, the table, the note paragraph, two pictures and the Unicode line.
  const Lines paragraphs = Paragraphs(doc);
  // Fatal, because the lines below index up to 10. The two pictures are entries 8 and 9 and are
  // checked by their sizes further down.
  ASSERT_EQ(ParagraphCount(doc), 11) << ::testing::PrintToString(paragraphs);
  EXPECT_EQ(paragraphs[0], "\tChapter One");
  EXPECT_EQ(paragraphs[1], "Plain bold and italic runs.");
  EXPECT_EQ(paragraphs[2], "1.\tFirst");
  EXPECT_EQ(paragraphs[3], "a.\tSecond level");
  EXPECT_EQ(paragraphs[4], "i.\tThird level");
  EXPECT_EQ(paragraphs[5], "2.\tNext");
  EXPECT_EQ(paragraphs[6], "[table]");
  EXPECT_EQ(paragraphs[7], "Note here[note] and a link.");
  EXPECT_EQ(paragraphs[10], kUnicodeLine);

  // Bold and italic runs have their styles.
  const TFontInfos& styles = *doc.Style().TextStyles();
  // Keyed by the full text of a run, so a run must arrive as one item to be found. If the import
  // split "bold" in two, the count of seen runs below would fail.
  const std::map<std::string, platform::TFontStyle> styledRuns = {
      {"bold", platform::fsBold}, {"italic", platform::fsItalic}, {"Chapter One", platform::fsBold}};
  std::set<std::string> seen;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    // Items other than text get an empty string, which is not in the map, and are passed over
    // before their negative style number could be used as an index.
    const std::string text = doc.GetItemStyle(i) >= 0 ? doc.GetItemTextA(i) : std::string();
    const auto styled = styledRuns.find(text);
    if (styled == styledRuns.end()) continue;
    seen.insert(text);
    EXPECT_TRUE(styles.Items(doc.GetItemStyle(i))->Style().Contains(styled->second)) << text;
  }
  // Makes sure that each expected run was met. Without this, a run missing from the document would
  // simply go unchecked.
  EXPECT_EQ(seen.size(), styledRuns.size());

  // The table: A1 over two columns, a nested table in B2.
  const std::vector<TZTTableItemInfo*> tables = ItemsOf<TZTTableItemInfo>(doc);
  ASSERT_EQ(tables.size(), 1u);
  TZTTableItemInfo& table = *tables[0];
  // An empty result means that the merged cells and the slots they cover form a consistent grid,
  // which the cell lookups below build on.
  EXPECT_TRUE(table.Rows().CheckGrid().empty());
  ASSERT_EQ(table.RowCount(), 3);
  ASSERT_EQ(table.ColCount(), 3);
  EXPECT_EQ(Cell(table, 0, 0), "A1");
  EXPECT_EQ(table.GetCells(0, 0)->ColSpan(), 2);
  EXPECT_EQ(Cell(table, 0, 1), ".");
  EXPECT_EQ(Cell(table, 0, 2), "A3");
  EXPECT_EQ(Cell(table, 1, 0), "B1");
  EXPECT_EQ(Cell(table, 1, 2), "B3");
  EXPECT_EQ(Cell(table, 2, 0) + Cell(table, 2, 1) + Cell(table, 2, 2), "C1C2C3");
  // B2 holds the nested table before its own text, so the table is looked up among the cell's
  // items and the text is searched for within the cell, not compared as a whole.
  TZTTableCellData& b2 = *table.GetCells(1, 1);
  const std::vector<TZTTableItemInfo*> nested = ItemsOf<TZTTableItemInfo>(b2);
  ASSERT_EQ(nested.size(), 1u);
  EXPECT_EQ(Cell(*nested[0], 0, 0) + "|" + Cell(*nested[0], 0, 1), "n1|n2");
  EXPECT_NE(PlainText(b2).find("B2"), std::string::npos);

  // The footnote and the hyperlink.
  const std::vector<TZTFootnoteItemInfo*> notes = ItemsOf<TZTFootnoteItemInfo>(doc);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(PlainText(*notes[0]->Document()).find("The footnote."), std::string::npos);
  bool link = false;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (doc.GetItem(i)->Tag == u"https://example.org/page") link = doc.GetItemTextA(i) == "link";
  EXPECT_TRUE(link);

  // The pictures at the sizes of their frames (2 x 1.5 cm and 3 x 1.5 cm at 96 pixels per inch).
  const std::vector<TZTGraphicItemInfo*> pictures = ItemsOf<TZTGraphicItemInfo>(doc);
  ASSERT_EQ(pictures.size(), 2u);
  // Image() gives the pixels of the stored picture, 40 x 30 as made by Png. ImageWidth and
  // ImageHeight are the size shown, here 2 / 2.54 * 96 = 75.6 by 56.7 pixels, and the tolerance of
  // one pixel allows for rounding.
  EXPECT_EQ(pictures[0]->Image()->Width(), 40);
  EXPECT_EQ(pictures[0]->Image()->Height(), 30);
  EXPECT_NEAR(pictures[0]->ImageWidth, 2 / 2.54 * 96, 1.0);
  EXPECT_NEAR(pictures[0]->ImageHeight, 1.5 / 2.54 * 96, 1.0);
  // LibreOffice writes the metafile's size as a goal with whole-percent scales: 14 % of its 10 cm
  // goal for the 1.5 cm height.
  EXPECT_NEAR(pictures[1]->ImageWidth, 3 / 2.54 * 96, 1.0);
  // 1.4 cm is 52.9 pixels, whereas the 1.5 cm of the frame would be 56.7. The difference exceeds
  // the tolerance, so the expected value has to follow the rounded scale.
  EXPECT_NEAR(pictures[1]->ImageHeight, 1.4 / 2.54 * 96, 1.0);

  // Headers and footers.
  EXPECT_EQ(PlainText(header), "Header text");
  EXPECT_EQ(PlainText(footer), "Footer text");
  ExpectNativeRoundTrip(doc);
}

// The same import settings on a producer with other habits: list numbers come as text with a tab,
// and an empty paragraph follows the table. The whole list of paragraphs is compared at once.
TEST_F(RTFImportPeer, PandocDocument) {
  if (FindTool("pandoc").empty()) GTEST_SKIP() << "pandoc is not installed; scripts/setup installs it";
  // Written before Pandoc is called, since the conversion embeds the picture from this directory.
  peer::WriteWholeFile(dir_.File("pic.png"), Png(40, 30));
  TImportDoc doc;
  ASSERT_EQ(Import(doc, Pandoc("fixture")), rtf_ec_OK);
  // pandoc writes list numbers as text and the picture at 72 pixels per inch.
  EXPECT_EQ(Paragraphs(doc), (Lines{"Chapter One", "Plain bold and italic runs.", "1.\tFirst", "a.\tSecond level",
                                    "i.\tThird level", "2.\tNext", "[table]", "", "Note here[note] and a link.",
                                    "[picture]", kUnicodeLine}));
  const std::vector<TZTTableItemInfo*> tables = ItemsOf<TZTTableItemInfo>(doc);
  ASSERT_EQ(tables.size(), 1u);
  ASSERT_EQ(tables[0]->RowCount(), 3);
  ASSERT_EQ(tables[0]->ColCount(), 3);
  // Reads the diagonal of the grid: H1 from the heading row, A2 and B3 from the two data rows.
  // Swapped or shifted rows and columns would change the string.
  EXPECT_EQ(Cell(*tables[0], 0, 0) + Cell(*tables[0], 1, 1) + Cell(*tables[0], 2, 2), "H1A2B3");
  const std::vector<TZTGraphicItemInfo*> pictures = ItemsOf<TZTGraphicItemInfo>(doc);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0]->Image()->Width(), 40);
  // At 72 pixels per inch, 40 pixels are 40 / 72 * 1440 = 800 twips, which is 53.3 pixels at 96
  // per inch and is cut to 53. The height of 30 pixels gives 600 twips, exactly 40.
  EXPECT_EQ(pictures[0]->ImageWidth, 53);  // 800 twips
  EXPECT_EQ(pictures[0]->ImageHeight, 40);
  const std::vector<TZTFootnoteItemInfo*> notes = ItemsOf<TZTFootnoteItemInfo>(doc);
  ASSERT_EQ(notes.size(), 1u);
  // Searches within the note's text because its document may hold more than the sentence, such as
  // the note's own number.
  EXPECT_NE(PlainText(*notes[0]->Document()).find("The footnote."), std::string::npos);
  ExpectNativeRoundTrip(doc);
}

}  // namespace
}  // namespace zt
