// The extended PDF engine's output checked by outside programs: pikepdf reads the document
// scripts of the catalog, the open and close actions of the pages and the annotations of each
// page (plain and encrypted), qpdf lists the form fields with their kinds, flags and values and
// pdftoppm shows their appearances, pdfdetach gives an attached file back, pdfinfo gives the XMP packet
// and xmllint finds it well-formed (plain and encrypted), and poppler's pdfimages decodes the fax
// images back into the very pixels they were made from.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/export/pdf/pdf_test_engine.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_pdf_test {
namespace {

using peer::kPython;

// "doc KEY TYPE DETAIL" for each entry of the catalog's /AA, then "page N KEY TYPE DETAIL" for
// each entry of a page's /AA; DETAIL is the script, the named action, the URI, the file and the
// 0-based target page (the page's index for a go-to, the number for a remote go-to).
const char* const kActionsScript = R"PY(
import sys
import pikepdf
pdf = pikepdf.open(sys.argv[1])
pages = [p.objgen for p in pdf.pages]
def detail(a):
    s = str(a.S)
    if s == "/JavaScript":
        return str(a.JS)
    if s == "/Named":
        return str(a.N)
    if s == "/URI":
        return str(a.URI)
    if s == "/Launch":
        return "%s %s" % (a.F, a.NewWindow)
    if s == "/GoTo":
        return "%d %s" % (pages.index(a.D[0].objgen), a.D[1])
    if s == "/GoToR":
        return "%s %d %s %s" % (a.F, a.D[0], a.D[1], a.NewWindow)
    return "?"
if "/AA" in pdf.Root:
    for key in sorted(pdf.Root.AA.keys()):
        a = pdf.Root.AA[key]
        print("doc %s %s %s" % (key, a.S, detail(a)))
for n, page in enumerate(pdf.pages, 1):
    if "/AA" in page.obj:
        for key in sorted(page.obj.AA.keys()):
            a = page.obj.AA[key]
            print("page %d %s %s %s" % (n, key, a.S, detail(a)))
)PY";

// "page N SUBTYPE CONTENTS|TITLE|DATE-PREFIX" for each annotation of each page, in /Annots order.
const char* const kAnnotationsScript = R"PY(
import sys
import pikepdf
pdf = pikepdf.open(sys.argv[1])
for n, page in enumerate(pdf.pages, 1):
    for a in page.obj.get("/Annots", []):
        print("page %d %s %s|%s|%s" % (n, a.Subtype, a.get("/Contents", ""), a.get("/T", ""), str(a.get("/M", ""))[:10]))
)PY";

// "NAME TYPE FLAGS VALUE PAGE" for each field widget qpdf finds, from its JSON report.
const char* const kFieldsScript = R"PY(
import json, subprocess, sys
report = json.loads(subprocess.run(["qpdf", "--json", "--json-key=acroform", sys.argv[1]],
                                   capture_output=True, check=True).stdout)
for f in report["acroform"]["fields"]:
    print("%s %s %d %s %d" % (f["fullname"], f["fieldtype"], f["fieldflags"], f["value"], f["pageposfrom1"]))
)PY";

// Each test gets a fresh fixture, so engine settings made in one test do not reach the next.
// Within a test, one engine writes every document and WriteFile passes it through qpdf before
// other programs read it. Encryption, once switched on, stays on for the later documents.
class PdfActionsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // WriteFile runs qpdf on each document, so without it no test of this fixture can do its work;
    // a skip in SetUp also keeps the test body from running.
    if (peer::FindTool("qpdf").empty()) GTEST_SKIP() << "qpdf is not installed";
    engine.SetBackgroundColor(platform::clNone);
  }

  // Writes the document; the file must pass qpdf's check.
  std::string WriteFile(const std::string& name, const std::function<void(TestExPDFEngine&)>& draw) {
    // The path is returned even when qpdf objects: the checks here are EXPECTs, so the test goes
    // on and the later readers still report what they find in the same file.
    const std::string path = folder.File(name);
    peer::WriteWholeFile(path, engine.Write(draw));
    const peer::ToolResult check = peer::RunTool({peer::FindTool("qpdf"), "--check", path});
    // qpdf exits with 3 when it has only warnings, so asking for 0 refuses files that it could
    // repair as well as broken ones.
    EXPECT_EQ(check.exitCode, 0) << check.output << check.errors;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos) << check.output;
    return path;
  }

  // Runs a script on one document and gives its output a line at a time. The scripts get only the
  // path and no password, so an encrypted document has to open without one.
  std::vector<std::string> Lines(const std::string& script, const std::string& path) {
    const peer::ToolResult result = peer::RunTool({kPython, "-c", script, path});
    // A missing pikepdf fails the script, and so the check.
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    std::vector<std::string> lines;
    // The condition finds the next line end and the step moves past it: "a\nb\n" gives "a" (start
    // 0, end 1), then "b" (start 2, end 3), and stops at 4. Text after the last newline would be
    // dropped, but Python's print ends each line with one. A value holding a newline would arrive
    // as two lines.
    for (std::size_t start = 0, end; (end = result.output.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(result.output.substr(start, end - start));
    return lines;
  }

  // There is no way back to plain output here, so a test must write its plain document before
  // calling this. Only an owner password is set, and the tools that read the file are given none.
  void Encrypt() {
    engine.Encryption().Enabled = true;
    engine.Encryption().Level = el128bit;
    engine.Encryption().OwnerPassword = "owner-key";
  }

  // Members are built in this order and destroyed in reverse, so the clock exists before the
  // engine is constructed and outlives it. The annotation test relies on the day being the same in
  // each run.
  FixedClock clock;
  TestExPDFEngine engine;
  // Plain and encrypted documents get different names in this folder, so the plain one is still
  // there after the encrypted one is written; the form field test goes back to it for rendering.
  peer::TempDir folder;
};

TEST_F(PdfActionsPeer, PikepdfReadsDocumentScriptsAndPageActions) {
  const auto draw = [](TestExPDFEngine& e) {
    // Parentheses delimit strings in PDF, so a script holding them comes back unchanged only if
    // the engine escapes them.
    e.DocEventJSAction().BeforePrint = u"console.println(\"print (1)\");";
    e.DocEventJSAction().BeforeClose = u"closing()";
    // The first action is the one for opening the page and the second for closing it: the expected
    // lines show them under /O and /C in that order.
    e.AddPageEventAction(MakePageEvent(1, MakeAction<ToxJavaScriptAction>([](auto& a) { a.Script = u"opened(1)"; }),
                                   MakeAction<ToxURIAction>([](auto& a) { a.URI = u"https://example.org/x?a=1&b=2"; })));
    e.NewPage();
    // PageNo counts from 1 while the script prints an index from 0, so page 1 is expected as "0
    // /Fit".
    e.AddPageEventAction(MakePageEvent(2, MakeAction<ToxGoToAction>([](auto& a) { a.PageNo = 1; a.DestType = dtFit; }),
                                   MakeAction<ToxNamedAction>([](auto& a) { a.Action = naLastPage; })));
    e.NewPage();
    // A remote go-to carries the page as a number from 0, so PageNo 4 is expected as 3. No
    // DestType is set here and /XYZ is expected; NewWindow, left alone on the launch action, is
    // expected as False.
    e.AddPageEventAction(MakePageEvent(3, MakeAction<ToxGoToRAction>([](auto& a) { a.FileName = u"other.pdf"; a.PageNo = 4; a.NewWindow = true; }),
                                   MakeAction<ToxLaunchAction>([](auto& a) { a.FileName = u"readme (2).txt"; })));
  };
  // The order is the script's, not that of the calls above: the catalog's entries come first and
  // keys are sorted, so /WC stands before /WP and /C before /O.
  const std::vector<std::string> expected = {
      "doc /WC /JavaScript closing()",
      "doc /WP /JavaScript console.println(\"print (1)\");",
      "page 1 /C /URI https://example.org/x?a=1&b=2",
      "page 1 /O /JavaScript opened(1)",
      "page 2 /C /Named /LastPage",
      "page 2 /O /GoTo 0 /Fit",
      "page 3 /C /Launch readme (2).txt False",
      "page 3 /O /GoToR other.pdf 3 /XYZ True",
  };
  // Plain has to come first because Encrypt is not undone. Both passes share one expected list, so
  // encryption may change nothing that a reader sees.
  for (const bool encrypted : {false, true}) {
    if (encrypted) Encrypt();
    const std::string path = WriteFile(encrypted ? "actions-encrypted.pdf" : "actions.pdf", draw);
    const std::vector<std::string> lines = Lines(kActionsScript, path);
    EXPECT_EQ(lines, expected) << (encrypted ? "encrypted" : "plain");
  }
}

TEST_F(PdfActionsPeer, PikepdfListsAnnotationsAndPdfdetachGivesTheAttachmentBack) {
  const std::string attached = folder.File("figures (final).csv");
  std::string bytes;
  // All 256 byte values, followed by line ends, show up any change to the attachment on its way,
  // such as a cut at a zero byte or a translated newline.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  peer::WriteWholeFile(attached, bytes + "\r\nend\r\n");
  const auto draw = [&](TestExPDFEngine& e) {
    // Gives each annotation the same box and title, then hands its ownership to the engine;
    // whatever is special to a kind must be set before this call, as the pointer is empty
    // afterwards.
    const auto add = [&e](auto annot, const UnicodeString& contents) {
      annot->Rect = {96, 96, 192, 144};
      annot->Contents = contents;
      annot->Title = u"Zo\u00EB";
      e.AddAnnotItem(std::move(annot));
    };
    add(std::make_unique<ToxPDFTextAnnot>(), u"a note (1)");
    // The link gets the common title too, yet its expected line is "||": the script prints nothing
    // for a /Contents, /T or /M that is absent.
    auto link = std::make_unique<ToxPDFLinkAnnot>();
    link->Action = MakeAction<ToxURIAction>([](auto& a) { a.URI = u"https://example.org/"; });
    add(std::move(link), u"");
    auto attachment = std::make_unique<ToxPDFFileAttachmentAnnot>();
    attachment->FileName = attached;
    add(std::move(attachment), u"figures");
    e.NewPage();
    auto square = std::make_unique<ToxPDFSquareAnnot>();
    square->DashPattern = "3 2";
    add(std::move(square), u"box");
    auto ink = std::make_unique<ToxPDFInkAnnot>();
    ink->InkList = {{100, 100}, {150, 120}, {200, 100}};
    // These characters lie outside the one-byte PDF text encoding, so they survive only if the
    // string is written as Unicode; the expected line holds their UTF-8 bytes.
    add(std::move(ink), u"\u65E5\u672C");
    add(std::make_unique<ToxPDFCaretAnnot>(), u"insert");
  };
  // The date is cut to ten characters, "D:" and eight digits, so the time of day and the zone are
  // not compared.
  const std::vector<std::string> expected = {
      "page 1 /Text a note (1)|Zo\xC3\xAB|D:20240315",
      "page 1 /Link ||",
      "page 1 /FileAttachment figures|Zo\xC3\xAB|D:20240315",
      "page 2 /Square box|Zo\xC3\xAB|D:20240315",
      "page 2 /Ink \xE6\x97\xA5\xE6\x9C\xAC|Zo\xC3\xAB|D:20240315",
      "page 2 /Caret insert|Zo\xC3\xAB|D:20240315",
  };
  for (const bool encrypted : {false, true}) {
    if (encrypted) Encrypt();
    const std::string path = WriteFile(encrypted ? "annots-encrypted.pdf" : "annots.pdf", draw);
    const std::vector<std::string> lines = Lines(kAnnotationsScript, path);
    // The same engine has drawn these annotations twice by the second pass, so any left over from
    // the first would appear here as extra lines.
    EXPECT_EQ(lines, expected) << (encrypted ? "encrypted" : "plain");
    const std::string pdfdetach = peer::FindTool("pdfdetach");
    ASSERT_FALSE(pdfdetach.empty()) << "pdfdetach (poppler-utils) is missing";
    // Each pass extracts into a folder of its own; otherwise the file saved from the plain
    // document could satisfy the check of the encrypted one.
    const std::string out = folder.File(encrypted ? "out-encrypted" : "out");
    ASSERT_EQ(peer::RunTool({"/bin/mkdir", out}).exitCode, 0);
    const peer::ToolResult list = peer::RunTool({pdfdetach, "-list", path});
    // The annotation was given a full path, but the listed name must be the bare file name,
    // without the folder.
    EXPECT_NE(list.output.find("1: figures (final).csv"), std::string::npos) << list.output << list.errors;
    const peer::ToolResult save = peer::RunTool({pdfdetach, "-saveall", "-o", out, path});
    EXPECT_EQ(save.exitCode, 0) << save.errors;
    EXPECT_EQ(peer::ReadWholeFile(out + "/figures (final).csv"), bytes + "\r\nend\r\n");
  }
}

TEST_F(PdfActionsPeer, QpdfListsFormFieldsAndPdftoppmShowsTheirAppearances) {
  // Sets what the fields have in common and hands the pointer back, so the caller can add what is
  // special to the kind before the engine takes ownership.
  const auto field = [](auto made, ToxRect rect, const UnicodeString& name) {
    made->Rect = rect;
    made->FieldName = name;
    made->Font.SetName("Arial");
    made->Font.SetSize(12);
    made->BackgroundColor = platform::clWhite;
    return made;
  };
  const auto draw = [&](TestExPDFEngine& e) {
    e.SetReferencePoint(rpPage);
    auto button = field(std::make_unique<ToxPDFPushButton>(), {96, 96, 288, 144}, u"Send (now)");
    button->Caption = u"IIIIIIIIII";
    e.AddFormItem(std::move(button));
    auto box = field(std::make_unique<ToxPDFCheckBox>(), {96, 192, 144, 240}, u"agree");
    box->Checked = true;
    box->Font.SetSize(40);
    e.AddFormItem(std::move(box));
    e.AddFormItem(field(std::make_unique<ToxPDFCheckBox>(), {192, 192, 240, 240}, u"later"));
    auto text = field(std::make_unique<ToxPDFTextField>(), {96, 288, 384, 320}, u"city");
    text->Value = u"Z\u00FCrich (CH)";
    // This preference accounts for the 2 in the expected flags of "city": Required is the second
    // bit of a field's flags.
    text->Preferences = {afpRequired};
    e.AddFormItem(std::move(text));
    auto combo = field(std::make_unique<ToxPDFComboBox>(), {96, 340, 384, 370}, u"size");
    combo->Items = {u"small", u"large"};
    combo->ItemIndex = 1;
    e.AddFormItem(std::move(combo));
    e.NewPage();
    // The group has an empty box of its own, and its buttons carry the rectangles. ItemIndex
    // counts from 0, so 1 picks "cash", the value expected for the whole group.
    auto group = field(std::make_unique<ToxPDFRadioGroup>(), {0, 0, 0, 0}, u"pay");
    group->ItemIndex = 1;
    for (const auto& [left, value] : {std::pair{96.0, u"card"}, {160.0, u"cash"}}) {
      auto kid = std::make_unique<ToxPDFFormField>();
      kid->Rect = {left, 96, left + 32, 128};
      kid->Value = value;
      group->AddItem(std::move(kid));
    }
    e.AddFormItem(std::move(group));
  };
  // Flags are single bits of the PDF field flags: 65536 (1 << 16) marks a push button, 131072 (1
  // << 17) a combo box and 32768 (1 << 15) a radio group. The button has no value, which Python
  // prints as None. "pay" stands twice because there is a line for each of its two widgets, both
  // with the group's name and value.
  const std::vector<std::string> expected = {
      "Send (now) /Btn 65536 None 1", "agree /Btn 0 /Yes 1",  "later /Btn 0 /Off 1",
      "city /Tx 2 u:Z\xC3\xBCrich (CH) 1", "size /Ch 131072 u:large 1", "pay /Btn 32768 /cash 2",
      "pay /Btn 32768 /cash 2",
  };
  // Under subsets the field font is kept whole, so that text typed later has its glyphs.
  engine.Preferences().EmbedTrueTypeFonts = etfSubset;
  for (const bool encrypted : {false, true}) {
    if (encrypted) Encrypt();
    const std::string path = WriteFile(encrypted ? "fields-encrypted.pdf" : "fields.pdf", draw);
    EXPECT_EQ(Lines(kFieldsScript, path), expected) << (encrypted ? "encrypted" : "plain");
  }
  // The appearances, rendered at 72 pixels per inch (pixels 0.75 points; boxes in points):
  // the caption and the check mark are ink inside their boxes, the unchecked
  // box is empty.
  const std::string pdffonts = peer::FindTool("pdffonts"), pdftoppm = peer::FindTool("pdftoppm");
  // The field checks above have already run by now, so only the font and rendering checks are lost
  // when these tools are absent.
  if (pdftoppm.empty() || pdffonts.empty()) GTEST_SKIP() << "pdftoppm or pdffonts is not installed (poppler-utils)";
  const peer::ToolResult fonts = peer::RunTool({pdffonts, folder.File("fields.pdf")});
  EXPECT_NE(fonts.output.find("ZapfDingbats"), std::string::npos) << fonts.output;
  // The field font's line: no subset tag, composite TrueType, embedded ("yes"), not as a subset ("no").
  bool wholeListed = false;
  for (std::size_t start = 0, end; (end = fonts.output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = fonts.output.substr(start, end - start);
    // A subset would be listed with a tag before its name and so not match "Arial ". With several
    // matching lines the last one decides, and with none the result stays false.
    if (line.starts_with("Arial ") && line.find("CID TrueType") != std::string::npos)
      wholeListed = line.find(" yes no ") != std::string::npos;
  }
  EXPECT_TRUE(wholeListed) << fonts.output;
  const peer::ToolResult render =
      peer::RunTool({pdftoppm, "-r", "72", "-f", "1", "-l", "1", "-gray", folder.File("fields.pdf")});
  ASSERT_EQ(render.exitCode, 0) << render.errors;
  const std::string& pgm = render.output;  // "P5 612 792 255" and one byte per pixel
  // The header comes before the samples, so the first "255\n" is its end: in "P5\n612 792\n255\n"
  // it is found at 11, and the samples start at 15.
  const std::size_t data = pgm.find("255\n") + 4;
  // Counts pixels darker than mid-grey; x1 and y1 are exclusive. The row length is fixed at 612,
  // so the page must keep that width and the box must lie inside it. Without the unsigned cast,
  // white (255) could read as -1 where char is signed and count as dark.
  const auto dark = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += static_cast<unsigned char>(pgm[data + static_cast<std::size_t>(y) * 612 + x]) < 128;
    return count;
  };
  // The field rectangles shrink by 0.75: the button's 96..288 by 96..144 becomes 72..216 by
  // 72..108, and the box counted lies 8 pixels inside it. The check boxes become 36 pixels square
  // and are counted 4 pixels inside, which keeps their borders out; so "later" can be required to
  // have no dark pixel.
  EXPECT_GT(dark(80, 80, 208, 100), 20);   // the caption, inside the border and bevels
  EXPECT_GT(dark(76, 148, 104, 176), 40);  // the check mark of "agree"
  EXPECT_EQ(dark(148, 148, 176, 176), 0);  // "later" is unchecked
}

TEST_F(PdfActionsPeer, XmpPacketIsWellFormedAndReadableWhenEncrypted) {
  const std::string pdfinfo = peer::FindTool("pdfinfo"), xmllint = peer::FindTool("xmllint");
  if (pdfinfo.empty() || xmllint.empty()) GTEST_SKIP() << "pdfinfo (poppler-utils) or xmllint (libxml2-utils) missing";
  const auto draw = [](TestExPDFEngine& e) {
    auto add = [&e](ToxCustomDocInfoSchema schema, const UnicodeString& name, const UnicodeString& value) {
      auto info = std::make_unique<ToxPDFCustomDocInfo>();
      info->Schema = schema;
      info->Name = name;
      info->Value = value;
      e.AddCustomDocInfo(std::move(info));
    };
    // The ampersand and the angle brackets are markup in XML, so they must come out as entities or
    // the packet would not parse.
    add(schAdobePDF, u"Keywords", u"fax & forms <draft>");
    add(schDublinCore, u"rights", u"Zo\u00EB \u0141uczak");
    // A name must be usable as an XML element: the space, both closing brackets and the ">" each
    // become an underscore, giving "bad_name___".
    add(schRightsManagement, u"bad name]]>", u"x");
  };
  for (const bool encrypted : {false, true}) {
    if (encrypted) Encrypt();
    const std::string path = WriteFile(encrypted ? "xmp-encrypted.pdf" : "xmp.pdf", draw);
    const peer::ToolResult meta = peer::RunTool({pdfinfo, "-meta", path});
    ASSERT_EQ(meta.exitCode, 0) << meta.errors;
    EXPECT_NE(meta.output.find("<pdf:Keywords>fax &amp; forms &lt;draft&gt;</pdf:Keywords>"), std::string::npos)
        << meta.output;
    EXPECT_NE(meta.output.find("<dc:rights>Zo\xC3\xAB \xC5\x81uczak</dc:rights>"), std::string::npos) << meta.output;
    EXPECT_NE(meta.output.find("<xmpRights:bad_name___>x</xmpRights:bad_name___>"), std::string::npos) << meta.output;
    // The packet goes to xmllint on its standard input, which "-" stands for. With --noout it
    // prints only complaints, so the error text has to be empty as well, which also catches
    // warnings that leave the exit code at 0.
    const peer::ToolResult lint = peer::RunTool({xmllint, "--noout", "-"}, meta.output);
    EXPECT_EQ(lint.exitCode, 0) << lint.errors << meta.output;
    EXPECT_EQ(lint.errors, "") << (encrypted ? "encrypted" : "plain");
  }
}

// A picture drawn as rows of black (true) and white pixels.
struct Pixels {
  int width = 0, height = 0;
  // Row by row from the top, so pixel (x, y) is at y * width + x; Filled and DecodedImage both
  // append in this order, which lets the vectors be compared directly.
  std::vector<bool> black;
};

Pixels Filled(int width, int height, const std::function<bool(int, int)>& isBlack) {
  Pixels p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.black.push_back(isBlack(x, y));
  return p;
}

// The first image of the file as pdfimages writes a 1-bit image: a PBM file (P4) with 1 for
// black.
Pixels DecodedImage(const std::string& pdf, const std::string& prefix) {
  Pixels p;
  const peer::ToolResult result = peer::RunTool({peer::FindTool("pdfimages"), pdf, prefix});
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  // pdfimages numbers its files from 000 after the prefix, so the prefix must differ for each
  // document or an earlier picture could be read.
  const std::string pbm = peer::ReadWholeFile(prefix + "-000.pbm");
  // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and an
  // empty picture returned, which then fails the caller's size checks too.
  if (pbm.compare(0, 2, "P4") != 0) {
    ADD_FAILURE() << "not a PBM file: " << prefix;
    return p;
  }
  std::size_t at = 2;
  int values[2];
  // Reads the width, then the height: skip blanks, convert, step over the digits. In "P4\n123
  // 37\n" the position goes from 2 to 3, reads 123 and stops at 6, then goes to 7, reads 37 and
  // stops at 9.
  for (int& value : values) {
    while (at < pbm.size() && std::isspace(static_cast<unsigned char>(pbm[at]))) ++at;
    value = std::stoi(pbm.substr(at));
    while (at < pbm.size() && std::isdigit(static_cast<unsigned char>(pbm[at]))) ++at;
  }
  // Just one byte may be skipped, since a sample byte can have the same value as a blank (0x20 or
  // 0x0A) and would be lost in a loop like the one above.
  ++at;  // the one blank before the samples
  p.width = values[0];
  p.height = values[1];
  // Each row fills whole bytes, so 17 pixels take 3 bytes with 7 bits unused, 64 take exactly 8,
  // and 123 take 16.
  const std::size_t stride = static_cast<std::size_t>((p.width + 7) / 8);
  EXPECT_EQ(pbm.size() - at, stride * static_cast<std::size_t>(p.height));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::size_t i = at + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x / 8);
      // The leftmost pixel is the highest bit: x = 10 is in byte 1 of its row, shifted right by 5.
      // When the file is too short the missing pixels count as white instead of being read past
      // the end; the size check above has then already failed.
      p.black.push_back(i < pbm.size() && (static_cast<unsigned char>(pbm[i]) >> (7 - x % 8) & 1) != 0);
    }
  return p;
}

TEST_F(PdfActionsPeer, FaxImagesDecodeToTheirPixels) {
  if (peer::FindTool("pdfimages").empty()) GTEST_SKIP() << "pdfimages is not installed (poppler-utils)";
  // A fixed seed gives the same noise in each run, so a failure can be repeated. The noise is laid
  // out for 123 by 37 pixels, and the "random" case must keep those sizes.
  std::mt19937 random(20240315);
  std::vector<bool> noise;
  for (int i = 0; i < 123 * 37; ++i) noise.push_back(random() % 2 == 0);
  const struct {
    const char* name;
    Pixels pixels;
  } cases[] = {
      {"all-white", Filled(40, 6, [](int, int) { return false; })},
      {"first-pixel-black", Filled(17, 3, [](int x, int y) { return x == 0 && y == 0; })},
      {"width-64", Filled(64, 8, [](int x, int y) { return (x / 8 + y) % 2 == 0; })},
      // Runs past 2560 pixels, and rows of one colour under rows of the other.
      {"width-3000", Filled(3000, 5, [](int x, int y) { return y == 1 || (y == 2 && x >= 2700) || (y == 3 && x % 700 < 3); })},
      {"random", Filled(123, 37, [&](int x, int y) { return noise[static_cast<std::size_t>(y * 123 + x)]; })},
  };
  for (const auto& c : cases)
    for (const ToxOutputImageFormat format : {ifCCITT3, ifCCITT4}) {
      // The name serves both the PDF and the prefix of the decoded picture, so it includes the
      // format to keep the two encodings of one case apart.
      const std::string name = std::string(c.name) + (format == ifCCITT3 ? "-g3" : "-g4");
      const std::string path = WriteFile(name + ".pdf", [&](TestExPDFEngine& e) {
        platform::TBitmap picture(c.pixels.width, c.pixels.height, platform::pf24bit);
        for (int y = 0; y < c.pixels.height; ++y)
          for (int x = 0; x < c.pixels.width; ++x)
            picture.SetPixel(x, y, c.pixels.black[static_cast<std::size_t>(y * c.pixels.width + x)] ? platform::clBlack
                                                                                                 : platform::clWhite);
        picture.Modified();
        e.Add(MakeImage(e.AddImageAsResource(picture), 10, 10, c.pixels.width, c.pixels.height, format));
      });
      const std::string file = peer::ReadWholeFile(path);
      // K is 0 for one-dimensional Group 3 coding and negative for Group 4. Decoding alone would
      // not show which was used, so the file's own text is searched; this works because the
      // documents of this test are not encrypted.
      EXPECT_NE(file.find(format == ifCCITT3 ? "/K 0 /Columns " : "/K -1 /Columns "), std::string::npos) << name;
      const Pixels decoded = DecodedImage(path, folder.File(name));
      // The sizes are compared on their own because the pixel vector has no row length: 40 by 6
      // and 6 by 40 all-white pictures would be equal.
      EXPECT_EQ(decoded.width, c.pixels.width) << name;
      EXPECT_EQ(decoded.height, c.pixels.height) << name;
      EXPECT_TRUE(decoded.black == c.pixels.black) << name;
    }
}

}  // namespace
}  // namespace ox_pdf_test
