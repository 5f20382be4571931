// The import's document building: RTF in, the dump of the document out, for each option that
// changes what is built.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/zt_error.h"
#include "platform/rtl/streams.h"
#include "model/items/picture_items.h"
#include "tests/interchange/rtf_import_support.h"

namespace zt {
namespace {

using import_test::Dump;
using import_test::Hex;
using import_test::Import;
using import_test::TImportDoc;
using Lines = std::vector<std::string>;

// One import and the dump it must give. The dump is compared whole and in order, so an item too
// many, one missing or a changed flag fails the case.
struct BuildCase {
  const char* name;
  // The complete document with its outer braces; the test passes it to the import unchanged.
  std::string rtf;
  Lines items;
  // Stays null in cases that read with the default settings. It is the last field so that those
  // cases can leave it out.
  std::function<void(TZTRTFReaderProperties&)> setup = nullptr;
};

// A 4 x 2 picture, and below it a 2 x 2 one. The sizes differ so that the dump shows which picture
// was taken where a shape holds one and its result another. The case table calls both while it is
// being initialised, before any test runs, so they must not need anything that a test sets up.
std::string PngHex() { return Hex(import_test::Png(4, 2)); }
std::string SquareHex() { return Hex(import_test::Png(2, 2)); }

// In the expected lines "+" marks an item that continues the paragraph before it, BR one on a new
// line of the same paragraph, PB one that starts a page. With the default style mode, formatting
// maps to styles the document already has: bold to s2, links to s4. Lengths become pixels at 15
// twips each: \picwgoal120 gives 8, \cellx1000 gives w67 (66.7 rounded). Scaling works on the
// picture's own size: 4x2 at 200 % and 50 % is 8x1.
const BuildCase kBuildCases[] = {
    {"paragraphs", "{\\rtf1 a\\par b}", {"text s0 p0 \"a\"", "text s0 p0 \"b\""}},
    {"an empty paragraph between two", "{\\rtf1 a\\par\\par b}",
     {"text s0 p0 \"a\"", "text s0 p0 \"\"", "text s0 p0 \"b\""}},
    {"a line break continues the paragraph on a new line", "{\\rtf1 a\\line b}",
     {"text s0 p0 \"a\"", "text s0 p0 BR \"b\""}},
    {"line breaks as paragraphs", "{\\rtf1 a\\line b}", {"text s0 p0 \"a\"", "text s0 p0 \"b\""},
     [](TZTRTFReaderProperties& s) { s.SetLineBreaksAsParagraphs(true); }},
    {"without new paragraphs every break is a line break", "{\\rtf1 a\\par b}",
     {"text s0 p0 \"a\"", "text s0 p0 BR \"b\""}, [](TZTRTFReaderProperties& s) { s.AllowNewPara = false; }},
    {"hidden text is skipped", "{\\rtf1 a{\\v hid}b}", {"text s0 p0 \"a\"", "text s0 p0 + \"b\""}},
    {"hidden text is read when asked", "{\\rtf1\\fs20 a{\\v hid}b}",
     {"text s0 p0 \"a\"", "text s6 p0 + \"hid\"", "text s0 p0 + \"b\""},
     [](TZTRTFReaderProperties& s) {
       // Without this the hidden run is dropped, as the case before shows.
       s.SetSkipHiddenText(false);
       // Lets the hidden run have a style of its own, the first one added, number 6. The \fs20 in
       // the case makes the plain runs fit style 0; without a size they would need an added style
       // too, as in the progress test further down.
       s.SetTextStyleMode(ztrsAddIfNeeded);
     }},
    {"8-bit alternatives without Unicode", "{\\rtf1 \\u8364?x}", {"text s0 p0 \"?x\""},
     [](TZTRTFReaderProperties& s) { s.SetUnicodeMode(ztruNoUnicode); }},
    {"Unicode characters", "{\\rtf1 \\u8364?x}", {"text s0 p0 \"\xE2\x82\xAC\"", "text s0 p0 + \"x\""}},
    {"a bookmark goes to the next item", "{\\rtf1 a{\\*\\bkmkstart here}{\\*\\bkmkend here}b}",
     {"text s0 p0 \"a\"", "text s0 p0 + \"b\" cp=here"}},
    {"a page break", "{\\rtf1 a\\page b}", {"text s0 p0 \"a\"", "text s0 p0 PB \"b\""}},
    // The body breaks a page before a paragraph's first item: every break no item took yet gets
    // an empty paragraph of its own, so each one makes its page.
    {"two page breaks in a row: an empty page between them", "{\\rtf1 a\\page\\page b\\par}",
     {"text s0 p0 \"a\"", "text s0 p0 PB \"\"", "text s0 p0 PB \"b\""}},
    {"two page breaks at a paragraph's start", "{\\rtf1 a\\par\\page\\page b\\par}",
     {"text s0 p0 \"a\"", "text s0 p0 PB \"\"", "text s0 p0 PB \"b\""}},
    {"a page break at the end: a last, empty page", "{\\rtf1 a\\par b\\page}",
     {"text s0 p0 \"a\"", "text s0 p0 \"b\"", "text s0 p0 PB \"\""}},
    {"a page break before the last paragraph mark", "{\\rtf1 a\\page\\par}",
     {"text s0 p0 \"a\"", "text s0 p0 PB \"\""}},
    {"a page break before anything: an empty first page", "{\\rtf1 \\page a\\par}",
     {"text s0 p0 \"\"", "text s0 p0 PB \"a\""}},
    {"a paragraph between two breaks", "{\\rtf1 a\\page\\par\\page b\\par}",
     {"text s0 p0 \"a\"", "text s0 p0 PB \"\"", "text s0 p0 PB \"b\""}},
    {"a paragraph that starts a page breaks it before its first item only; pard and pagebb0 end it",
     "{\\rtf1 a\\par\\pard\\pagebb b\\line c{\\b d}\\par e\\par\\pard f\\par\\pagebb\\pagebb0 g}",
     {"text s0 p0 \"a\"", "text s0 p0 PB \"b\"", "text s0 p0 BR \"c\"", "text s2 p0 + \"d\"",
      "text s0 p0 PB \"e\"", "text s0 p0 \"f\"", "text s0 p0 \"g\""}},
    {"a paragraph that starts a page: its list marker takes the break",
     "{\\rtf1 a\\par\\pard\\pagebb{\\pn\\pnlvlbody\\pndec\\pnstart1}b}",
     {"text s0 p0 \"a\"", "marker p0 PB list-1.-1 reset1 \"\"", "text s0 p0 + \"b\""},
     [](TZTRTFReaderProperties& s) { s.SetParaStyleMode(ztrsAddIfNeeded); }},
    {"a table whose first paragraph starts a page breaks the page; its cells do not",
     "{\\rtf1 a\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl\\pagebb x\\cell y\\cell\\row\\pard b}",
     {"text s0 p0 \"a\"", "table p0 PB 1x2", "  row 0", "    cell 0 w67", "      text s0 p0 \"x\"", "    cell 1 w67",
      "      text s0 p0 \"y\"", "text s0 p0 \"b\""}},
    {"a section that starts on a new page (the default, page, odd or even) breaks the page before its first "
     "paragraph; one that starts on the same page or in a new column does not",
     "{\\rtf1 a\\sect b\\sect\\sectd\\sbkpage c\\sect\\sectd\\sbknone d\\sect e\\sect\\sectd\\sbkcol f\\sect"
     "\\sectd\\sbkodd g\\par h\\sect\\sectd\\sbkeven i}",
     {"text s0 p0 \"a\"", "text s0 p0 PB \"b\"", "text s0 p0 PB \"c\"", "text s0 p0 \"d\"", "text s0 p0 \"e\"",
      "text s0 p0 \"f\"", "text s0 p0 PB \"g\"", "text s0 p0 \"h\"", "text s0 p0 PB \"i\""}},
    {"a section after an ended paragraph, and one that opens with a table",
     "{\\rtf1 a\\par\\sect\\sectd\\sbkpage b\\par\\sect\\sectd\\trowd\\cellx1000\\pard\\intbl x\\cell\\row\\pard c}",
     {"text s0 p0 \"a\"", "text s0 p0 \"\"", "text s0 p0 PB \"b\"", "text s0 p0 \"\"", "table p0 PB 1x1", "  row 0",
      "    cell 0 w67", "      text s0 p0 \"x\"", "text s0 p0 \"c\""}},
    {"a section break in a note or a header starts no page",
     "{\\rtf1 a{\\chftn}{\\footnote {\\chftn} n\\sect m}\\par b}",
     {"text s0 p0 \"a\"", "footnote p0 + s0", "  noteref s0 p0", "  text s0 p0 + \" n\"", "  text s0 p0 \"m\"",
      "text s0 p0 \"b\""}},
    {"a page break before in a note starts no page",
     "{\\rtf1 a{\\chftn}{\\footnote\\pard\\pagebb {\\chftn} n\\par m}}",
     {"text s0 p0 \"a\"", "footnote p0 + s0", "  noteref s0 p0", "  text s0 p0 + \" n\"", "  text s0 p0 \"m\""}},
    {"bookmarks ignored", "{\\rtf1 {\\*\\bkmkstart here}b}", {"text s0 p0 \"b\""},
     [](TZTRTFReaderProperties& s) { s.SetIgnoreBookmarks(true); }},
    {"a tab item when tabs are not spaces", "{\\rtf1 a\\tab b}",
     {"text s0 p0 \"a\"", "tab s0 p0 +", "text s0 p0 + \"b\""}},
    {"a sequence named like the notes' own", "{\\rtf1 {\\field{\\*\\fldinst SEQ @footnote@ \\\\* ROMAN \\\\r 5}{\\fldrslt V}}}",
     {"seq p0 \"_@footnote@\" type4 reset5 s0"}},
    {"sequences ignored: the result is read", "{\\rtf1 {\\field{\\*\\fldinst SEQ Figure}{\\fldrslt 7}}}",
     {"text s0 p0 \"7\""}, [](TZTRTFReaderProperties& s) { s.SetIgnoreSequences(true); }},
    {"a footnote", "{\\rtf1 a{\\super\\chftn}{\\footnote {\\super\\chftn} note}b}",
     {"text s0 p0 \"a\"", "footnote p0 + s0", "  noteref s0 p0", "  text s0 p0 + \" note\"", "text s0 p0 + \"b\""}},
    {"an endnote", "{\\rtf1 a{\\chftn}{\\footnote\\ftnalt {\\chftn} end}}",
     {"text s0 p0 \"a\"", "endnote p0 + s0", "  noteref s0 p0", "  text s0 p0 + \" end\""}},
    {"a footnote in an endnote's text",
     "{\\rtf1 a{\\chftn}{\\footnote\\ftnalt {\\chftn} inner{\\chftn}{\\footnote {\\chftn} foot} rest}b}",
     {"text s0 p0 \"a\"", "endnote p0 + s0", "  noteref s0 p0", "  text s0 p0 + \" inner\"", "  footnote p0 + s0",
      "    noteref s0 p0", "    text s0 p0 + \" foot\"", "  text s0 p0 + \" rest\"", "text s0 p0 + \"b\""}},
    {"notes ignored", "{\\rtf1 a{\\chftn}{\\footnote n}b}", {"text s0 p0 \"a\"", "text s0 p0 + \"b\""},
     [](TZTRTFReaderProperties& s) { s.SetIgnoreNotes(true); }},
    {"a hyperlink", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"page.html\" \\\\o \"tip\"}{\\fldrslt link}}}",
     {"text s4 p0 \"link\" tag=/docs/page.html hint=tip"}},
    {"a hyperlink to a location", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \\\\l \"part\"}{\\fldrslt here}}}",
     {"text s4 p0 \"here\" tag=#part"}},
    {"hyperlinks with a drive or a scheme stay as they are",
     "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"C:\\\\\\\\x.rtf\"}{\\fldrslt a}}"
     "{\\field{\\*\\fldinst HYPERLINK \"http://example.org/a%20b\"}{\\fldrslt b}}}",
     {"text s4 p0 \"a\" tag=C:\\x.rtf", "text s4 p0 + \"b\" tag=http://example.org/a b"}},
    {"a picture at its goal size", "{\\rtf1 a{\\pict\\pngblip\\picw4\\pich2\\picwgoal120\\pichgoal60 " + PngHex() + "}}",
     {"text s0 p0 \"a\"", "picture p0 + TPngImage 4x2 size 8x4"}},
    {"a scaled picture", "{\\rtf1 {\\pict\\pngblip\\picscalex200\\picscaley50 " + PngHex() + "}}",
     {"picture p0 TPngImage 4x2 size 8x1"}},
    {"hidden pictures are skipped", "{\\rtf1 {\\v{\\pict\\pngblip " + PngHex() + "}}x}", {"text s0 p0 \"x\""}},
    {"hidden pictures are marked hidden when read", "{\\rtf1 {\\v{\\pict\\pngblip " + PngHex() + "}}}",
     {"text s0 p0 \"\"", "picture p0 + hidden TPngImage 4x2"},
     [](TZTRTFReaderProperties& s) { s.SetSkipHiddenText(false); }},
    {"pictures ignored", "{\\rtf1 a{\\pict\\pngblip " + PngHex() + "}}", {"text s0 p0 \"a\""},
     [](TZTRTFReaderProperties& s) { s.SetIgnorePictures(true); }},
    {"a shppict picture that cannot be shown gives way to its nonshppict alternative",
     "{\\rtf1 {\\*\\shppict{\\pict\\macpict 00}}{\\nonshppict{\\pict\\pngblip " + PngHex() + "}}}",
     {"picture p0 TPngImage 4x2"}},
    {"a floating picture: the picture under its shape's pib property, in the anchor's place",
     "{\\rtf1 a{\\shp{\\*\\shpinst\\shpleft0\\shpright720\\shpwr2{\\sp{\\sn shapeType}{\\sv 75}}"
     "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + PngHex() + "}}}}}b\\par}",
     {"text s0 p0 \"a\"", "picture p0 + TPngImage 4x2", "text s0 p0 + \"b\""}},
    {"a floating picture in a SHAPE field", "{\\rtf1 {\\field{\\*\\fldinst SHAPE }{\\fldrslt{\\shp{\\*\\shpinst"
     "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + PngHex() + "}}}}}}}}",
     {"picture p0 TPngImage 4x2"}},
    {"a shape's result is passed over when the shape gave its picture",
     "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + PngHex() + "}}}}"
     "{\\shprslt\\par{\\pict\\pngblip " + SquareHex() + "}}}}",
     {"picture p0 TPngImage 4x2"}},
    {"a shape with nothing better gives its result",
     "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}{\\shprslt{\\pict\\pngblip " + SquareHex() + "}}}}",
     {"text s0 p0 \"a\"", "picture p0 + TPngImage 2x2"}},
    {"a group of shapes gives each shape's picture and passes over its result",
     "{\\rtf1 {\\shpgrp{\\*\\shpinst{\\sp{\\sn groupLeft}{\\sv 0}}"
     "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + PngHex() + "}}}}}"
     "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + SquareHex() + "}}}}{\\shprslt x}}}"
     "{\\shprslt{\\pict\\pngblip " + PngHex() + "}}}}",
     {"picture p0 TPngImage 4x2", "picture p0 + TPngImage 2x2"}},
    {"pictures of other shape properties are no content, nor values that read pib",
     "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip " + PngHex() + "}}}"
     "{\\sp{\\sn wzName}{\\sv pib}}{\\sv {\\pict\\pngblip " + PngHex() + "}}}}x}",
     {"text s0 p0 \"x\""}},
    {"a text box keeps its text; its result, repeating it, is passed over",
     "{\\rtf1 a{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt boxed\\par}}{\\shprslt{\\*\\do 1} frame}}b\\par}",
     {"text s0 p0 \"a\"", "text s0 p0 + \"boxed\"", "text s0 p0 \"b\""}},
    {"a shape that gave its picture passes over its text",
     "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + PngHex() + "}}}{\\shptxt t}}}}",
     {"picture p0 TPngImage 4x2"}},
    {"pictures ignored: a shape gives its text", "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " +
     PngHex() + "}}}{\\shptxt t}}}}",
     {"text s0 p0 \"t\""}, [](TZTRTFReaderProperties& s) { s.SetIgnorePictures(true); }},
    {"a text box in a paragraph that starts a page: one break, before the paragraph's first item",
     "{\\rtf1 a\\par\\pard\\pagebb{\\shp{\\*\\shpinst{\\shptxt box\\par box2\\par}}} rest\\par}",
     {"text s0 p0 \"a\"", "text s0 p0 PB \"box\"", "text s0 p0 \"box2\"", "text s0 p0 \" rest\""}},
    {"shape words outside a shape are not read", "{\\rtf1 a{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " + PngHex() +
     "}}}{\\shptxt t}{\\shprslt r}b}",
     {"text s0 p0 \"ab\""}},
    {"a picture without a graphic class shows the invalid picture", "{\\rtf1 {\\pict\\macpict 00}}",
     {"picture p0 TBitmap 16x16"}},
    {"a hyperlink picture",
     "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"#top\"}{\\fldrslt{\\pict\\pngblip " + PngHex() + "}}}}",
     {"hotpicture p0 TPngImage 4x2 tag=#top"}},
    {"a hyperlink's location follows its target, and an escaped quote stays in the screen tip",
     "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"page.html\" \\\\l \"part\" \\\\o \"say \\\\\"hi\\\\\"\"}{\\fldrslt a}}}",
     {"text s4 p0 \"a\" tag=/docs/page.html#part hint=say \"hi\""}},
    {"a hyperlink from the root takes the base's server; a share stays as it is",
     "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"/top/a.html\"}{\\fldrslt a}}"
     "{\\field{\\*\\fldinst HYPERLINK \"\\\\\\\\\\\\\\\\srv\\\\\\\\x\"}{\\fldrslt b}}}",
     {"text s4 p0 \"a\" tag=http://host/top/a.html", "text s4 p0 + \"b\" tag=\\\\srv\\x"},
     [](TZTRTFReaderProperties& s) { s.BasePath = "http://host/docs/"; }},
    {"a sequence named like the endnotes', in any case",
     "{\\rtf1 {\\field{\\*\\fldinst SEQ @EndNote@}{\\fldrslt 1}}}", {"seq p0 \"_@EndNote@\" type0 s0"}},
    {"8-bit text in the code page of its font", "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c1}",
     {"text s0 p0 \"\xD0\x91\""}},
    {"a symbol font's bytes are its codes (Wingdings' black circled one, not the 1252 letter OE)",
     "{\\rtf1{\\fonttbl{\\f2\\fnil\\fcharset2 Wingdings;}}\\f2 \\'8c}", {"text s0 p0 \"\xC2\x8C\""}},
    {"a hyperlink target is only text", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"javascript:run()\"}{\\fldrslt x}}}",
     {"text s4 p0 \"x\" tag=/docs/javascript:run()"}},
};

// Holds nothing: each case builds its own document and settings, so styles or options left by one
// case cannot change the numbers another expects.
class BuildTest : public ::testing::TestWithParam<BuildCase> {};

// Imports one case into a fresh document and compares the dump. The result code is asserted first,
// because after a failed read a comparison of the items would only hide the real cause.
TEST_P(BuildTest, Dump) {
  const BuildCase& c = GetParam();
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  settings.BasePath = "/docs/";
  if (c.setup) c.setup(settings);
  ASSERT_EQ(Import(doc, c.rtf, settings), rtf_ec_OK) << c.name;
  EXPECT_EQ(Dump(doc), c.items) << c.name;
}

// No name generator is given, so the tests are numbered by their place in the table and a case
// inserted in the middle renumbers those after it. The name streamed into the checks is what
// identifies a failing case.
INSTANTIATE_TEST_SUITE_P(RTFImport, BuildTest, ::testing::ValuesIn(kBuildCases));

// An application's handler can replace the item made for a picture or refuse the picture. The
// document has one picture outside a link, which the handler refuses, and one inside, for which it
// makes the item.
TEST(RTFImportSettings, TheApplicationMakesPictureItems) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  settings.SetStoreImagesFileNames(true);
  // Records every call, so the test can tell a refused picture from one the handler was never
  // asked about.
  std::vector<std::string> seen;
  // The graphic and the item are passed as references to their owning pointers: the handler may
  // move the graphic out and put an item in. If it leaves the item null, no picture is inserted.
  settings.OnCustomImageItem = [&](TCustomZTData* data, std::unique_ptr<platform::TGraphic>& graphic, bool hypertext,
                                   std::unique_ptr<TCustomZTItemInfo>& item, TZTRTFPicture* picture,
                                   const std::string& fileName, std::u16string& name) {
    // The class name has to be read here, before the graphic is moved into the item below; after
    // that the pointer is null.
    seen.push_back(graphic->ClassName() + (hypertext ? " link" : ""));
    if (!hypertext) return;  // the graphic is freed, nothing inserted
    // The item takes over the graphic. The handler gives it no link data, yet the dump shows a
    // hotpicture with the tag "#a": the import still applies the hyperlink to an item it did not
    // make itself.
    item = std::make_unique<TZTGraphicItemInfo>(data, std::move(graphic), ztvaMiddle);
    name = u"pic";
  };
  ASSERT_EQ(Import(doc,
                   "{\\rtf1 {\\pict\\pngblip " + PngHex() + "}{\\field{\\*\\fldinst HYPERLINK \"#a\"}{\\fldrslt{\\pict\\pngblip " +
                       PngHex() + "}}}}",
                   settings),
            rtf_ec_OK);
  // The handler was asked for both pictures, in document order, and told which one is in a link.
  EXPECT_EQ(seen, (Lines{"TPngImage", "TPngImage link"}));
  // The refused picture leaves nothing behind, not even an empty paragraph, so the linked one is
  // the first item and starts the paragraph (no "+").
  EXPECT_EQ(Dump(doc), (Lines{"hotpicture p0 TPngImage 4x2 tag=#a"}));
  // The name set by the handler ends up as the item's text.
  EXPECT_EQ(doc.GetItemTextA(0), "pic");
}

// Reports the progress of long reads and the styles a read adds.
class TReportingDoc : public TImportDoc {
 public:
  // Claims a progress handler although the test sets none; the reports arrive in the override
  // below.
  bool IsAssignedOnProgress() override { return true; }
  void DoProgress(TZTLongOperation, TZTProgressStage stage, platform::Byte percent) override {
    // Kept as "stage:percent" with the stage as its number, so "0:0" is the first stage at 0
    // percent.
    stages.push_back(std::to_string(stage) + ":" + std::to_string(percent));
  }
  // Keeps the index alone, not the kind of style, in the order the styles are added.
  void AfterAddStyle(TCustomZTInfo* style) override { added.push_back(style->Index()); }
  std::vector<std::string> stages;
  std::vector<Integer> added;
};

TEST(RTFImportSettings, LongReadsReportProgressAndAddedStylesAreReported) {
  TReportingDoc doc;
  // Each piece added below is 44 bytes long, so the loop stops after 682 paragraphs, at 30015
  // bytes. The text has to be long for the read to report progress between its start and its end.
  std::string rtf = "{\\rtf1 ";
  while (rtf.size() < 30000) rtf += "{\\b bold} plain text of a long document\\par ";
  ASSERT_EQ(import_test::ImportAdding(doc, rtf + "}"), rtf_ec_OK);
  // The start, the end and at least two reports in between. The exact number is left open, so that
  // a change in how often the reader reports does not break the test.
  ASSERT_GE(doc.stages.size(), 4u);
  EXPECT_EQ(doc.stages.front(), "0:0");
  EXPECT_EQ(doc.stages.back(), "2:0");
  // Bold and plain text alternate hundreds of times, yet each style is added once, in the order of
  // first use: later runs must find the style added earlier.
  EXPECT_EQ(doc.added, (std::vector<Integer>{6, 7}));  // bold and plain; paragraph style 0 fits
}

// A refused number must leave the setting as it was, so the setters have to check the value before
// they store it.
TEST(RTFImportSettings, NegativeStyleNumbersAreRefused) {
  TZTRTFReaderProperties settings;
  settings.SetTextStyleNo(3);
  EXPECT_THROW(settings.SetTextStyleNo(-1), EZentrovaError);
  EXPECT_THROW(settings.SetParaStyleNo(-2), EZentrovaError);
  // Still the 3 set before the refused call; the paragraph style, which was never set, keeps its
  // default of 0.
  EXPECT_EQ(settings.TextStyleNo(), 3);
  EXPECT_EQ(settings.ParaStyleNo(), 0);
}

// Every option is set to something other than its default in the source, so a copied option can be
// told from one left alone. The style mode and the ignore option are taken over; reading document
// parameters, allowing picture files and the base path are not, and code that assigns settings has
// to set these three itself where it needs them.
TEST(RTFImportSettings, AssignCopiesTheReadOptionsOnly) {
  TZTRTFReaderProperties a, b;
  a.SetTextStyleMode(ztrsAddIfNeeded);
  a.SetIgnoreTables(true);
  a.SetReadDocParameters(true);
  a.SetAllowPictureFiles(true);
  a.BasePath = "/x/";
  b.Assign(a);
  EXPECT_EQ(b.TextStyleMode(), ztrsAddIfNeeded);
  EXPECT_TRUE(b.IgnoreTables());
  EXPECT_FALSE(b.ReadDocParameters());
  EXPECT_FALSE(b.AllowPictureFiles());
  EXPECT_EQ(b.BasePath, "");
}

// The index goes in as the place to insert at and comes back changed. When the RTF holds no
// content it comes back as -1, so a caller must test for that before using it as an item number.
TEST(RTFImportSettings, InsertingEmptyRTFInsertsNothing) {
  TImportDoc doc;
  doc.AddNL(u"x", 0, 0);
  TZTRTFReaderProperties settings;
  platform::TStringStream stream("{\\rtf1 }");
  // Just after the single item "x", a valid place to insert.
  Integer index = 1;
  EXPECT_EQ(settings.InsertFromStreamEd(stream, doc, index), rtf_ec_OK);
  EXPECT_EQ(index, -1);
  // The document still has its one item; no empty paragraph was added for the empty RTF.
  EXPECT_EQ(doc.ItemCount(), 1);
}

// A loaded file that ends early keeps all that was read, the unfinished last paragraph in its
// formatting too, and reports the early end.
TEST(RTFImportSettings, AFileEndingEarlyKeepsWhatWasRead) {
  struct Case {
    const char* what;
    std::string rtf;
    Lines items;
    // Two codes tell the early ends apart: input that stops right after a backslash gives
    // rtf_ec_EndOfFile, while the other cuts, with a group still open, give rtf_ec_UnmatchedBrace.
    TZTRTFErrorCode code;
  };
  // What was complete before the cut is kept and the broken piece is dropped: the half word \pa
  // and the half escape \'9 add nothing, while the \'e9 before it is read as a letter. In "{\b bo"
  // the text is still bold (s2), so pending text must be written out with the formatting of the
  // innermost open group.
  const Case cases[] = {
      {"the last brace missing", "{\\rtf1\\ansi Hello {\\b bold}\\par world",
       {"text s0 p0 \"Hello \"", "text s2 p0 + \"bold\"", "text s0 p0 \"world\""}, rtf_ec_UnmatchedBrace},
      {"cut in a group of its own formatting", "{\\rtf1 a\\par {\\b bo",
       {"text s0 p0 \"a\"", "text s2 p0 \"bo\""}, rtf_ec_UnmatchedBrace},
      {"cut in a control word", "{\\rtf1 a\\par wor\\pa", {"text s0 p0 \"a\"", "text s0 p0 \"wor\""},
       rtf_ec_UnmatchedBrace},
      {"cut in a hex escape", "{\\rtf1 a\\par caf\\'e9 \\'9", {"text s0 p0 \"a\"", "text s0 p0 \"caf\xC3\xA9 \""},
       rtf_ec_UnmatchedBrace},
      {"cut after a backslash", "{\\rtf1 a\\par b\\", {"text s0 p0 \"a\"", "text s0 p0 \"b\""}, rtf_ec_EndOfFile},
      {"cut after a backslash in a group", "{\\rtf1 a\\par {\\b b}c{\\",
       {"text s0 p0 \"a\"", "text s2 p0 \"b\"", "text s0 p0 + \"c\""}, rtf_ec_EndOfFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TImportDoc doc;
    TZTRTFReaderProperties settings;
    // An expectation, not an assertion: the read is meant to fail here, and the items still have
    // to be checked afterwards.
    EXPECT_EQ(Import(doc, c.rtf, settings), c.code);
    EXPECT_EQ(Dump(doc), c.items);
    // The settings keep the code after the call, for callers that did not take the return value.
    EXPECT_EQ(settings.ErrorCode(), c.code);
    // The reader exists only during the read, and the pointer to it has to be cleared on the
    // failing path as well.
    EXPECT_EQ(settings.RTFReader(), nullptr);
  }
}

// The page set-up read before the early end is kept as well.
TEST(RTFImportSettings, AFileEndingEarlyKeepsItsPageSetUp) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  // Off by default; the page set-up and title checked below are read because of it.
  settings.SetReadDocParameters(true);
  // The \info group is closed and only the outermost brace is missing, so the early end comes
  // after everything that describes the page.
  EXPECT_EQ(Import(doc, "{\\rtf1\\paperw11906\\paperh16838\\landscape{\\info{\\title T}}\\sectd x", settings),
            rtf_ec_UnmatchedBrace);
  TZTDocParameters& p = doc.DocParameters();
  // Asserted because the lengths below are inches: twips divided by 1440, so 11906 gives about
  // 8.27.
  ASSERT_EQ(p.Units(), ztuInches);
  EXPECT_NEAR(p.PageWidth(), 11906.0 / 1440, 0.001);
  EXPECT_NEAR(p.PageHeight(), 16838.0 / 1440, 0.001);
  // Landscape does not swap the sides: the width stays the 11906 that \paperw gave, although it is
  // the shorter one.
  EXPECT_EQ(p.Orientation(), poLandscape);
  EXPECT_EQ(p.Title(), u"T");
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p0 \"x\""}));
}

// Document words, view words, the \info group and the words of the section all end up in the same
// parameters object. The view words give the zoom: \viewscale150 the 150 percent and \viewzk2 the
// page width mode.
TEST(RTFImportSettings, DocumentParameters) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  settings.SetReadDocParameters(true);
  ASSERT_EQ(Import(doc,
                   "{\\rtf1\\paperw11906\\paperh16838\\margl1134\\margr567\\landscape\\viewscale150\\viewzk2"
                   "{\\info{\\title T}{\\author A}}\\sectd\\headery500\\footery600\\titlepg x}",
                   settings),
            rtf_ec_OK);
  TZTDocParameters& p = doc.DocParameters();
  ASSERT_EQ(p.Units(), ztuInches);
  EXPECT_NEAR(p.PageWidth(), 11906.0 / 1440, 0.001);
  EXPECT_NEAR(p.LeftMargin(), 1134.0 / 1440, 0.001);
  EXPECT_EQ(p.Orientation(), poLandscape);
  EXPECT_EQ(p.ZoomPercent(), 150);
  EXPECT_EQ(p.ZoomMode(), ztzmPageWidth);
  EXPECT_EQ(p.Title(), u"T");
  EXPECT_EQ(p.Author(), u"A");
  EXPECT_TRUE(p.TitlePage());
  EXPECT_NEAR(p.HeaderY(), 500.0 / 1440, 0.001);
}

// The page set-up is the first section's, as word processors lay out its pages: what the section
// gives of its own (`pgwsxn`, `margtsxn`, ...) over the document's words; later sections change
// nothing. Lengths in twips.
TEST(RTFImportSettings, ThePageSetUpIsTheFirstSections) {
  struct Case {
    const char* name;
    std::string rtf;
    // Expected values in twips, as in the RTF, so that a case can be read against its words; the
    // test converts them to inches.
    Integer width, height, left, right, top, bottom;
    bool landscape;
    Integer headerY;
    bool titlePage;
  };
  // Portrait A4 with four different margins, so that a value stored for the wrong side is noticed.
  const std::string a4 = "\\paperw11906\\paperh16838\\margl1134\\margr567\\margt1000\\margb900";
  // Where neither the document nor the section names a length, RTF's defaults are expected, such
  // as 720 twips (half an inch) for the header. In the case with \marglsxn2000 and \margbsxn700
  // the left margin goes from 1134 to 2000 and the bottom one from 900 to 700, while the right and
  // top ones stay at 567 and 1000.
  const Case cases[] = {
      {"the document's words", a4 + " x", 11906, 16838, 1134, 567, 1000, 900, false, 720, false},
      {"nothing named: RTF's default page", "x", 12240, 15840, 1800, 1800, 1440, 1440, false, 720, false},
      {"LibreOffice: the section's top margin leaves the header its room",
       "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb1134\\sectd\\sbknone\\pgwsxn11906"
       "\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn2253\\headery567\\margbsxn1134{\\header Head\\par}x",
       11906, 16838, 1134, 1134, 2253, 1134, false, 567, false},
      {"a section's words change only what they name", a4 + "\\sectd\\marglsxn2000\\margbsxn700 x", 11906, 16838,
       2000, 567, 1000, 700, false, 720, false},
      {"a landscape section", "\\sectd\\lndscpsxn\\pgwsxn15840\\pghsxn12240 x", 15840, 12240, 1800, 1800, 1440,
       1440, true, 720, false},
      {"a section's own paper without lndscpsxn is portrait",
       "\\landscape\\paperw16838\\paperh11906\\sectd\\pgwsxn11906\\pghsxn16838 x", 11906, 16838, 1800, 1800,
       1440, 1440, false, 720, false},
      {"later sections change nothing",
       a4 + "\\sectd\\margtsxn1500\\headery400\\titlepg a\\par\\sect\\sectd\\margtsxn3000\\headery900 b",
       11906, 16838, 1134, 567, 1500, 900, false, 400, true},
      {"nor does a title page of a later section", a4 + " a\\par\\sect\\sectd\\titlepg b", 11906, 16838, 1134, 567,
       1000, 900, false, 720, false},
      {"sectd takes back the section's words", a4 + "\\sectd\\margtsxn1500\\sectd x", 11906, 16838, 1134, 567,
       1000, 900, false, 720, false},
  };
  constexpr double kTwip = 1.0 / 1440;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TImportDoc doc, header;
    TZTRTFReaderProperties settings;
    // Takes the text of the \header group in the LibreOffice case.
    settings.SetHeader(&header, zthftNormal);
    settings.SetReadDocParameters(true);
    // The case text follows \rtf1 with no space between. A backslash or a letter ends the number
    // there; a case that began with a digit would become part of it.
    ASSERT_EQ(Import(doc, "{\\rtf1" + c.rtf + "}", settings), rtf_ec_OK);
    const TZTDocParameters& p = doc.DocParameters();
    ASSERT_EQ(p.Units(), ztuInches);
    // The tolerance is far below one twip (about 0.0007 inch), so a length rounded to pixels or
    // whole twips on the way would fail here. The 0.001 used in the tests above would let an error
    // of one twip pass.
    EXPECT_NEAR(p.PageWidth(), c.width * kTwip, 1e-9);
    EXPECT_NEAR(p.PageHeight(), c.height * kTwip, 1e-9);
    EXPECT_NEAR(p.LeftMargin(), c.left * kTwip, 1e-9);
    EXPECT_NEAR(p.RightMargin(), c.right * kTwip, 1e-9);
    EXPECT_NEAR(p.TopMargin(), c.top * kTwip, 1e-9);
    EXPECT_NEAR(p.BottomMargin(), c.bottom * kTwip, 1e-9);
    // The orientation follows the section once it names its own paper: \landscape in the document
    // does not carry over to a section that gives a page size without \lndscpsxn.
    EXPECT_EQ(p.Orientation(), c.landscape ? poLandscape : poPortrait);
    EXPECT_NEAR(p.HeaderY(), c.headerY * kTwip, 1e-9);
    EXPECT_EQ(p.TitlePage(), c.titlePage);
  }
}

// Each kind of header or footer can have its own target document, and the body must receive none
// of their text.
TEST(RTFImportSettings, HeadersAndFootersGoToTheirDocuments) {
  TImportDoc doc, header, footer, first;
  TZTRTFReaderProperties settings;
  settings.SetHeader(&header, zthftNormal);
  settings.SetFooter(&footer, zthftNormal);
  // A second call with another kind adds a target; it does not replace the normal header set
  // above.
  settings.SetHeader(&first, zthftFirstPage);
  // Old content that must be gone afterwards: reading a header replaces what its document held.
  header.AddNL(u"old", 0, 0);
  // No document is set for \footerl, so "even" is read past and shows up in none of the dumps.
  ASSERT_EQ(Import(doc, "{\\rtf1\\headery720{\\header top}{\\footer bottom}{\\headerf one}{\\footerl even}body}",
                   settings),
            rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p0 \"body\""}));
  EXPECT_EQ(Dump(header), (Lines{"text s0 p0 \"top\""}));
  EXPECT_EQ(Dump(footer), (Lines{"text s0 p0 \"bottom\""}));
  EXPECT_EQ(Dump(first), (Lines{"text s0 p0 \"one\""}));
  // Whole millimetres: 720 twips are half an inch, 12.7 mm, rounded to 13.
  EXPECT_EQ(settings.HeaderYMM, 13);
}

// A break still waiting for an item when the header ends must be dropped with the header. If it
// were carried over, "body" would start a page and its line would show PB.
TEST(RTFImportSettings, PageBreaksStayInTheirDocumentAndEditorsReadNoHeaders) {
  TImportDoc doc, header;
  TZTRTFReaderProperties settings;
  settings.SetHeader(&header, zthftNormal);
  ASSERT_EQ(Import(doc, "{\\rtf1{\\header a\\page}body}", settings), rtf_ec_OK);
  EXPECT_EQ(Dump(doc), (Lines{"text s0 p0 \"body\""}));
  EXPECT_EQ(Dump(header), (Lines{"text s0 p0 \"a\""}));

  // The same settings, with the header document still assigned, now used for an insertion into an
  // open document.
  platform::TStringStream stream("{\\rtf1{\\header top}x}");
  Integer index = 0;
  EXPECT_EQ(settings.InsertFromStreamEd(stream, doc, index), rtf_ec_OK);
  // Still the "a" of the first read: the insertion neither fills nor clears the header document,
  // and "top" is not put into the body either.
  EXPECT_EQ(Dump(header), (Lines{"text s0 p0 \"a\""}));
  EXPECT_EQ(Dump(doc).front(), "text s0 p0 \"x\"");
}

// Both tables have the same boundary at 1000, so if the header's table were still open when the
// body starts, the body's row could be taken for its next row. The two dumps show one row in each
// document.
TEST(RTFImportSettings, ATableEndingAHeaderEndsWithIt) {
  TImportDoc doc, header;
  TZTRTFReaderProperties settings;
  settings.SetHeader(&header, zthftNormal);
  ASSERT_EQ(Import(doc, "{\\rtf1{\\header\\trowd\\cellx1000\\intbl h\\cell\\row}\\trowd\\cellx1000\\intbl b\\cell\\row}",
                   settings),
            rtf_ec_OK);
  EXPECT_EQ(Dump(header), (Lines{"table p0 1x1", "  row 0", "    cell 0 w67", "      text s0 p0 \"h\""}));
  EXPECT_EQ(Dump(doc), (Lines{"table p0 1x1", "  row 0", "    cell 0 w67", "      text s0 p0 \"b\""}));
}

// The same document is read three times on purpose, because what matters is what a read does to
// the flag left by the one before.
TEST(RTFImportSettings, FootnoteNumberingPerPageAndMissingFiles) {
  TImportDoc doc;
  TZTRTFReaderProperties settings;
  ASSERT_EQ(Import(doc, "{\\rtf1\\ftnrstpg x}", settings), rtf_ec_OK);
  EXPECT_TRUE(doc.Style().FootnotePageReset());
  // With notes ignored the read leaves the note settings alone: the RTF has no \ftnrstpg, yet the
  // flag stays set.
  settings.SetIgnoreNotes(true);
  ASSERT_EQ(Import(doc, "{\\rtf1 x}", settings), rtf_ec_OK);
  EXPECT_TRUE(doc.Style().FootnotePageReset());
  // With notes read again, the missing word counts as "no reset per page" and clears the flag.
  settings.SetIgnoreNotes(false);
  ASSERT_EQ(Import(doc, "{\\rtf1 x}", settings), rtf_ec_OK);
  EXPECT_FALSE(doc.Style().FootnotePageReset());
  // A file that cannot be opened is reported through the result code, not by an exception.
  EXPECT_EQ(settings.ReadFromFile("/nonexistent/file.rtf", doc), rtf_ec_FileOpenError);
}

}  // namespace
}  // namespace zt
