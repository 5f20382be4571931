// The reader engine: RTF in, one line per event and the result code out.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "tests/interchange/rtf_log.h"

namespace zt {
namespace {

using testing::ErrorCodeName;
using testing::RTFLog;
using testing::RTFLogOptions;
using Lines = std::vector<std::string>;

// Runs RTF strings through the reader and checks what it reports. The first half is a table:
// EngineTest hands a row's input to an RTFLog, which turns the reader's events into text lines,
// then compares those lines and the result code with the row. The later tests check what lines
// alone don't show: the font, colour, style and list tables left in the reader after a read,
// handlers set by the test itself, progress calls and a second read with the same reader. The
// tests build their own log or reader, but the character properties factory is a global that one
// test swaps for its own.
struct EngineCase {
  const char* name;
  // Built from a literal without a length, so the input would stop at a zero byte. A hex escape in
  // a C++ literal also swallows the hex digits after it: a letter a to f right after "\x84" would
  // need a split literal.
  std::string rtf;
  // Compared as a whole, so an extra, missing or reordered line fails the row. Text is held back
  // until something forces it out, while "end" is logged as soon as the outermost group closes.
  // Hence `{\rtf1 abc}` gives "end" before its text, but `{\rtf1 a\par}` would give the text
  // first, because `\par` has already released it.
  Lines events;
  // The name that ErrorCodeName gives for the code, compared as text, so a failure shows a
  // readable word instead of a number.
  const char* result;
  // Rows that leave this out get a log with a unicode handler but none for headers, notes,
  // pictures or objects, and without marker lines. That default is what the "without a handler"
  // rows for those four rely on.
  RTFLogOptions options = {};
};

// Marker lines are left out by default because they surround paragraph and line breaks and would
// swamp the other rows.
RTFLogOptions WithMarkers() {
  RTFLogOptions o;
  o.markers = true;
  return o;
}
RTFLogOptions EightBitOnly() {
  RTFLogOptions o;
  o.unicode = false;
  return o;
}
// With a header handler the kinds are logged by number: `\header` as hf 1, `\footerf` as hf 6. A
// second group of a kind already seen leaves no lines, while the unsupported kind logs its start
// and end with no text between.
RTFLogOptions Headers() {
  RTFLogOptions o;
  o.headers = true;
  return o;
}
// Covers pictures, objects and notes only; headers and markers keep their defaults, so rows using
// this expect no "hf" or "marker" lines.
RTFLogOptions Everything() {
  RTFLogOptions o;
  o.pictures = o.objects = o.notes = true;
  return o;
}

// The word after a run tells how it joins the text before it: "para" opens a paragraph, "line"
// follows `\line`, "cont" goes on in the same one. After the bar come properties that differ from
// the default. Fonts appear there by place in the font table, not by their `\f` number: with `\f1`
// and `\f2` defined, text in `\f2` is logged as f1, and the font in place 0 is not logged. Picture
// bytes are counted in hex pairs: "8950 4e", a line break, "47 0" has nine digits, giving bytes4
// and one digit dropped.
const EngineCase kEngineCases[] = {
    {"empty input fires only the marker update", "", {"marker"}, "OK", WithMarkers()},
    {"lone open brace", "{", {}, "UnmatchedBrace"},
    {"lone close brace", "}", {}, "StackUnderflow"},
    {"trailing backslash", "{\\rtf1 a\\", {}, "EndOfFile"},
    {"an escape without two hex digits is dropped and the character after it read",
     "{\\rtf1 \\'4g{\\'}x}", {"warning invalid-hex: An escape without two hex digits",
                           "warning invalid-hex: An escape without two hex digits", "text \"g\" para", "end",
                           "text \"x\" cont"},
     "OK"},
    {"text after the outermost group is not read", "{\\rtf1 abc}def", {"end", "text \"abc\" para"}, "OK"},
    {"two paragraph ends give an empty paragraph",
     "{\\rtf1 a\\par\\par b}",
     {"text \"a\" para", "text \"\" para", "end", "text \"b\" para"},
     "OK"},
    {"line break", "{\\rtf1 a\\line b}", {"text \"a\" para", "end", "text \"b\" line"}, "OK"},
    {"unicode character skips its alternative",
     "{\\rtf1 \\u8364?x}",
     {"utext \"\xE2\x82\xAC\" para", "end", "text \"x\" cont"},
     "OK"},
    {"uc0 skips nothing",
     "{\\rtf1\\uc0 \\u8364?}",
     {"utext \"\xE2\x82\xAC\" para", "end", "text \"?\" cont"},
     "OK"},
    {"without a unicode handler the alternative is the text", "{\\rtf1 \\u8364?x}", {"end", "text \"?x\" para"}, "OK",
     EightBitOnly()},
    {"negative u codes are above 32767", "{\\rtf1 \\u-3913?}", {"end", "utext \"\xEF\x82\xB7\" para"}, "OK"},
    {"upr reads only the unicode alternative",
     "{\\rtf1 {\\upr{\\fs20 old}{\\*\\ud{\\u8364?}}}}",
     {"utext \"\xE2\x82\xAC\" para", "end"},
     "OK"},
    {"starred unknown group is skipped whole", "{\\rtf1 a{\\*\\foo b}c}", {"end", "text \"ac\" para"}, "OK"},
    {"unknown word alone is ignored", "{\\rtf1 a{\\foo b}c}", {"text \"ab\" para", "end", "text \"c\" cont"}, "OK"},
    {"binary bytes pass unchanged", "{\\rtf1 \\bin5 a{}}b}", {"end", "text \"a{}}b\" para"}, "OK"},
    {"bin0 holds no byte", "{\\rtf1 \\bin0 ab}", {"end", "text \"ab\" para"}, "OK"},
    {"escaped characters and symbols",
     "{\\rtf1 \\{\\}\\\\\\~\\bullet\\tab\\'e9}",
     {"end", "text \"{}\\\xA0\x95\\t\xE9\" para"},
     "OK"},
    {"typographic words give unicode",
     "{\\rtf1 \\ldblquote x\\rdblquote\\emdash\\-}",
     {"utext \"\xE2\x80\x9C\" para", "text \"x\" cont", "end", "utext \"\xE2\x80\x9D\xE2\x80\x94\xC2\xAD\" cont"},
     "OK"},
    {"typographic words without a unicode handler", "{\\rtf1 \\lquote x\\rquote\\endash}",
     {"end", "text \"\x91x\x92\x96\" para"}, "OK", EightBitOnly()},
    {"a second header of a kind is skipped; an unsupported kind is skipped",
     "{\\rtf1 {\\header h1\\par}{\\header h2\\par}{\\footerf ff\\par}body}",
     {"hf 1 start", "text \"h1\" para", "hf 1 end", "hf 6 start", "hf 6 end", "end", "text \"body\" para"},
     "OK",
     Headers()},
    {"headers without a handler are skipped", "{\\rtf1 {\\headerl h\\par}b}", {"end", "text \"b\" para"}, "OK"},
    {"paragraph and line breaks fire the marker update around them",
     "{\\rtf1 a\\par b\\line c}",
     {"marker", "text \"a\" para", "marker", "marker", "text \"b\" para", "marker", "marker", "end", "text \"c\" line",
      "marker"},
     "OK",
     WithMarkers()},
    {"hidden text: the pending break becomes an empty hidden run",
     "{\\rtf1 a\\par\\v h\\par\\v0 d}",
     {"text \"a\" para", "text \"\" para | hidden", "text \"h\" cont | hidden", "end", "text \"d\" para"},
     "OK"},
    {"hidden text in the middle of a paragraph",
     "{\\rtf1 a\\v h\\v0 d}",
     {"text \"a\" para", "text \"h\" cont | hidden", "end", "text \"d\" cont"},
     "OK"},
    {"page break and bookmark",
     "{\\rtf1 a{\\*\\bkmkstart m\\u8364?}b\\page c}",
     {"text \"a\" para", "bookmark \"m\xE2\x82\xAC\"", "text \"b\" cont", "page", "end", "text \"c\" cont"},
     "OK"},
    {"field result is read as text after the instruction",
     "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}} t}",
     {"text \"link\" para", "end", "text \" t\" cont"},
     "OK"},
    {"tables: cells, rows and nesting",
     "{\\rtf1\\pard\\intbl a\\cell b\\cell\\row\\pard\\intbl\\itap2 n\\nestcell\\nestrow\\pard\\intbl\\itap1 c\\cell\\row"
     "\\pard after\\par}",
     {"table start", "text \"a\" para | intbl1", "table cell-end", "text \"b\" para | intbl1", "table cell-end",
      "table row-end row cells[]", "table start", "text \"n\" para | intbl2", "table cell-end",
      "table row-end row cells[]", "table end", "text \"c\" para | intbl1", "table cell-end",
      "table row-end row cells[]", "table end", "text \"after\" para", "end"},
     "OK"},
    {"an empty cell reports an empty run", "{\\rtf1\\intbl a\\cell\\cell\\row\\pard}",
     {"table start", "text \"a\" para | intbl1", "table cell-end", "text \"\" para | intbl1", "table cell-end",
      "table row-end row cells[]", "end", "table forced-end"},
     "OK"},
    {"tables still open at the end are ended by force",
     "{\\rtf1\\trowd\\trrh-400\\cellx1000\\pard\\intbl a\\cell\\row}",
     {"table start", "text \"a\" para | intbl1", "table cell-end", "table row-end row h400 cells[1000]", "end",
      "table forced-end"},
     "OK"},
    {"notes: the text after a note goes on in the paragraph that holds it",
     "{\\rtf1 a\\chftn{\\footnote\\pard\\chftn\\ftnalt note\\par}b}",
     {"text \"a\" para", "note character cont", "note start cont", "note character cont", "note endnote cont",
      "text \"note\" cont", "note end para", "end", "text \"b\" cont"},
     "OK",
     Everything()},
    {"a note inside a table: its tables end with it, the outer table stays open",
     "{\\rtf1\\intbl a{\\footnote\\pard\\intbl n\\cell\\row}b\\cell\\row\\pard c}",
     {"table start", "text \"a\" para | intbl1", "note start cont", "table start", "text \"n\" cont | intbl1",
      "table cell-end", "table row-end row cells[]", "table end", "note end para", "text \"b\" cont | intbl1",
      "table cell-end", "table row-end row cells[]", "table end", "end", "text \"c\" para"},
     "OK",
     Everything()},
    {"a note that never closes ends at the end of the input, and the table around it with it",
     "\\intbl a\\footnote n",
     {"table start", "text \"a\" para | intbl1", "note start cont", "text \"n\" cont", "note end cont",
      "table forced-end"},
     "OK",
     Everything()},
    {"a footnote in an endnote's text is that endnote's footnote",
     "{\\rtf1 a\\chftn{\\footnote\\ftnalt x\\chftn{\\footnote\\pard y\\par}z}b}",
     {"text \"a\" para", "note character cont", "note start cont", "note endnote cont", "text \"x\" cont",
      "note character cont", "note start cont", "text \"y\" cont", "note end para", "text \"z\" cont", "note end cont",
      "end", "text \"b\" cont"},
     "OK",
     Everything()},
    {"an endnote's footnote given in the endnote's own group ends with it",
     "{\\rtf1 {\\footnote\\ftnalt x\\footnote y}b}",
     {"note start para", "note endnote para", "text \"x\" para", "note start cont", "text \"y\" cont", "note end cont",
      "note end cont", "end", "text \"b\" para"},
     "OK",
     Everything()},
    {"a note in a footnote, or in an endnote's footnote, is passed over",
     "{\\rtf1 {\\footnote x{\\footnote y}z}{\\footnote\\ftnalt e{\\footnote f{\\footnote g}h}i}}",
     {"note start para", "text \"xz\" para", "note end cont", "note start para", "note endnote para", "text \"e\" para",
      "note start cont", "text \"fh\" cont", "note end cont", "text \"i\" cont", "note end cont", "end"},
     "OK",
     Everything()},
    {"an endnote mark in an endnote's footnote keeps it a footnote",
     "{\\rtf1 {\\footnote\\ftnalt e{\\footnote\\ftnalt f}}}",
     {"note start para", "note endnote para", "text \"e\" para", "note start cont", "text \"f\" cont", "note end cont",
      "note end cont", "end"},
     "OK",
     Everything()},
    {"notes without a handler are skipped", "{\\rtf1 a{\\footnote n}b}", {"end", "text \"ab\" para"}, "OK"},
    {"pictures: hex data in pairs, an unpaired nibble dropped",
     "{\\rtf1 x{\\pict\\macpict\\picw2\\pich3\\picwgoal30\\pichgoal45 8950 4e\n47 0}y}",
     {"text \"x\" para", "picture type3 2x3 goal30x45 bytes4 cont", "end", "text \"y\" cont"},
     "OK",
     Everything()},
    {"an inserted shppict picture skips its nonshppict alternative",
     "{\\rtf1 {\\*\\shppict{\\pict\\macpict ffd8}}{\\nonshppict{\\pict\\wmetafile8 0100}}}",
     {"picture type3 0x0 goal0x0 bytes2 shp para", "end"},
     "OK",
     Everything()},
    {"binary picture data; a picture in a picture is passed over with a warning",
     "{\\rtf1 {\\pict\\macpict\\bin3 abc}{\\pict{\\pict 0102}}}",
     {"picture type3 0x0 goal0x0 bytes3 para", "warning invalid-picture: A picture group inside a picture",
      "picture type0 0x0 goal0x0 bytes0 TMetafile 0x0 cont", "end"},
     "OK",
     Everything()},
    {"stray characters in picture data are passed over", "{\\rtf1 {\\pict\\macpict 89zz50 r4e}x}",
     {"picture type3 0x0 goal0x0 bytes3 para", "end", "text \"x\" cont"}, "OK", Everything()},
    {"pictures without a handler are passed over", "{\\rtf1 a{\\pict\\pngblip 0102}b}",
     {"text \"a\" para", "end", "text \"b\" cont"},
     "OK"},
    {"an inserted object skips its result",
     "{\\rtf1 {\\object\\objemb\\objw10{\\*\\objdata 0102ff}{\\result r}}z}",
     {"object type0 bytes3 para", "end", "text \"z\" cont"},
     "OK",
     Everything()},
    {"spaces in object data are passed over", "{\\rtf1 {\\object{\\*\\objdata 01 02\t03}}}",
     {"object type0 bytes3 para", "end"}, "OK", Everything()},
    {"object data with a non-hex character leave the object out and its result is read",
     "{\\rtf1 {\\object{\\*\\objdata 01zz02}{\\result r}}z}",
     {"warning invalid-object: Object data are not hexadecimal", "text \"r\" para", "end", "text \"z\" cont"}, "OK",
     Everything()},
    {"without an object handler the result is content", "{\\rtf1 {\\object{\\*\\objdata 0102}{\\result r}}}",
     {"text \"r\" para", "end"}, "OK"},
    {"text without any group", "abc\\par def", {"text \"abc\" para", "text \"def\" para"}, "OK"},
    {"table text without any group ends before the forced table end", "\\intbl a\\cell b",
     {"table start", "text \"a\" para | intbl1", "table cell-end", "text \"b\" para | intbl1", "table forced-end"},
     "OK"},
    // Raw double-byte text: the byte after a lead byte is the character's second byte, even "{",
    // "}" or a backslash. The 8-bit text is reported in the font's code page: in Shift-JIS
    // "\x84{" is "к", "\x84\\" "Ы" and "\x84p\x84}" "ам", in GBK "\x81\\" is "乗", in Big5
    // "\xB3\\" "許".
    {"a Shift-JIS character whose second byte is an opening brace",
     "{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset128 MS Gothic;}}\\f5 \x84{\\par}",
     {"text \"\x84{\" para", "end"}, "OK"},
    {"a Shift-JIS character whose second byte is a backslash, then a paragraph end",
     "{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset128 MS Gothic;}}\\f5 \x84\\\\par next}",
     {"text \"\x84\\\" para", "end", "text \"next\" para"}, "OK"},
    {"a Shift-JIS character whose second byte is a closing brace keeps the group open",
     "{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset128 MS Gothic;}}\\f5 \x84p\x84}\\par}",
     {"text \"\x84p\x84}\" para", "end"}, "OK"},
    {"GBK and Big5 characters whose second byte is a backslash",
     "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset134 SimSun;}{\\f2\\fcharset136 MingLiU;}}\\f1 \x81\\\\f2 \xB3\\\\par}",
     {"text \"\x81\\\" para", "text \"\xB3\\\" cont | f1", "end"}, "OK"},
    {"in Korean a brace is never a second byte",
     "{\\rtf1\\ansi{\\fonttbl{\\f3\\fcharset129 Gulim;}}\\f3 \xB0\xA1{\\b x}\\par}",
     {"text \"\xB0\xA1\" para", "text \"x\" cont | b", "end"}, "OK"},
    {"a double-byte character is skipped whole as the alternative of a u word",
     "{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset128 MS Gothic;}}\\f5\\uc1\\u1082\x84{x\\par}",
     {"utext \"\xD0\xBA\" para", "text \"x\" cont", "end"}, "OK"},
    {"in a single-byte code page a brace after a high byte is a brace",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \x84{\\b x}\\par}",
     {"text \"\x84\" para", "text \"x\" cont | b", "end"}, "OK"},
};

// Holds no state of its own; the parameter is the whole row.
class EngineTest : public ::testing::TestWithParam<EngineCase> {};

TEST_P(EngineTest, EventsAndResult) {
  const EngineCase& c = GetParam();
  // A new log for each row, since lines from several reads would pile up in one log.
  RTFLog log(c.options);
  const TZTRTFErrorCode code = log.Read(c.rtf);
  // EXPECT, not ASSERT, so that a mismatch in the lines still lets the result code be checked and
  // both show up in one run. The row's name is added because the test's own name carries only a
  // number.
  EXPECT_EQ(log.Lines(), c.events) << c.name;
  EXPECT_STREQ(ErrorCodeName(code), c.result) << c.name;
}

// No name generator is given, so rows are numbered from 0 in table order, and a row inserted in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(RTFReader, EngineTest, ::testing::ValuesIn(kEngineCases));

// The input is read in blocks of 4096 bytes: a double-byte character whose bytes lie on both
// sides of a block's end is one character too.
TEST(RTFReader, ADoubleByteCharacterAcrossTwoBlocksOfInput) {
  // These 53 bytes select a Shift-JIS font, without which 0x84 would be a character by itself and
  // the brace after it would open a group.
  const std::string head = "{\\rtf1\\ansi{\\fonttbl{\\f5\\fcharset128 MS Gothic;}}\\f5 ";
  // Offsets of the lead byte, counted from 0. At 4094 the second byte is the last of the first
  // block; at 4095 the pair is split, with the brace as the first byte of the second block; at
  // 4096 both bytes lie in the second block.
  for (std::size_t leadAt : {4093u, 4094u, 4095u, 4096u}) {
    SCOPED_TRACE(leadAt);
    // Filler that puts the lead byte exactly at leadAt: 4095 - 53 = 4042 letters. The subtraction
    // is unsigned, so leadAt must not be smaller than the head.
    const std::string text(leadAt - head.size(), 'a');
    RTFLog log;
    EXPECT_STREQ(ErrorCodeName(log.Read(head + text + "\x84{\\par}")), "OK");
    // One single run is expected, so a block's end must not split the text either. Were the brace
    // taken as a group start, the final "}" would close only that group and the result would not
    // be OK.
    EXPECT_EQ(log.Lines(), (Lines{"text \"" + text + "\x84{\" para", "end"}));
  }
}

TEST(RTFReader, FontTableNamesAndCharsets) {
  RTFLog log;
  // Two entries stand in groups of their own and two follow bare, parted only by semicolons; both
  // forms must give entries.
  ASSERT_EQ(log.Read("{\\rtf1{\\fonttbl{\\f1\\fswiss\\fcharset238 Arial CE;}{\\f2\\fcharset300 Mac;}"
                     "\\f3\\fcharset204 Times Cyr;\\f4 Plain \\u8364?;}}"),
            rtf_ec_OK);
  const TZTRTFFontList& fonts = log.Reader().FontTable();
  // ASSERT, because the lines below index the list and must not run when entries are missing.
  ASSERT_EQ(fonts.Count(), 4);
  // Entries are kept in file order, so `\f1` is item 0. The script suffix " CE" is cut from the
  // name, as " Cyr" is below.
  EXPECT_EQ(fonts.Items(0)->Name, u"Arial");
  EXPECT_EQ(fonts.Items(0)->Charset, 238);
  EXPECT_EQ(fonts.Items(0)->Family, rtf_ff_Swiss);
  // 300 does not fit the byte range of a character set and is stored as 77.
  EXPECT_EQ(fonts.Items(1)->Charset, 77);
  EXPECT_EQ(fonts.Items(2)->Name, u"Times");
  EXPECT_EQ(fonts.Items(3)->Name, u"Plain \u20AC");
}

TEST(RTFReader, ColorTableDropsOnlyTheUnfinishedLastEntry) {
  RTFLog log;
  // A semicolon closes an entry. The first one has no colour words before it and gives the
  // automatic colour, the next two close red and blue, and the empty rest before the brace is not
  // counted: three entries, not four.
  ASSERT_EQ(log.Read("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}}"), rtf_ec_OK);
  const TZTRTFColorList& colors = log.Reader().ColorTable();
  ASSERT_EQ(colors.Count(), 3);
  EXPECT_EQ(colors.Items(0), kRTFAutoColor);
  EXPECT_EQ(colors.Items(1), platform::clRed);
  EXPECT_EQ(colors.Items(2), platform::clBlue);
}

TEST(RTFReader, DocumentInformationAndSettings) {
  RTFLog log;
  ASSERT_EQ(log.Read("{\\rtf1{\\info{\\title T\\'e9}{\\author A \\u8364?}{\\doccomm C}{\\operator skipped}}"
                     "\\paperw11906\\paperh16838\\margl1000\\landscape\\viewscale150\\viewzk2\\viewzk7\\ftnrstpg x}"),
            rtf_ec_OK);
  const TZTRTFDocProperties& doc = log.Reader().DocProps();
  EXPECT_EQ(doc.FTitle, u"T\u00E9");
  EXPECT_EQ(doc.FAuthor, u"A \u20AC");
  EXPECT_EQ(doc.FComments, u"C");
  // In twips, 1440 to the inch: 11906 is 210 mm and 16838 is 297 mm, an A4 sheet.
  EXPECT_EQ(doc.FPaperWidthTw, 11906);
  EXPECT_EQ(doc.FPaperHeightTw, 16838);
  EXPECT_EQ(doc.FLeftMarginTw, 1000);
  EXPECT_TRUE(doc.FLandscape);
  EXPECT_EQ(doc.FViewScale, 150);
  // `\viewzk2` sets the best fit, and the later `\viewzk7` must not reset it to a default.
  EXPECT_EQ(doc.FZoomKind, rtf_zk_BestFit);  // an unknown zoom kind leaves it
  EXPECT_TRUE(doc.FFootnotePageRestart);
}

TEST(RTFReader, StyleSheetEntriesKeepThePropertiesWhereTheSheetBegan) {
  RTFLog log;
  // `\fs20` comes before the sheet, so 10 points are in force when it begins. The heading entry's
  // own `\b\fs32` is there to show that it has no effect on the stored properties.
  ASSERT_EQ(log.Read("{\\rtf1\\fs20{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\snext1\\b\\fs32 heading 1;}"
                     "{\\*\\cs10\\additive\\shidden Default Font;}}}"),
            rtf_ec_OK);
  const TZTRTFStyleSheet& sheet = log.Reader().StyleSheet();
  ASSERT_EQ(sheet.Count(), 3);
  // The semicolon that ends an entry is not part of its name, unlike a list's name, which keeps
  // it.
  EXPECT_EQ(sheet.Items(0)->FName, "Normal");
  const TZTRTFStyleSheetEntry& heading = *sheet.Items(1);
  EXPECT_EQ(heading.FNumber, 1);
  EXPECT_EQ(heading.FStyleType, rtf_sst_Par);
  // The numbers after `\sbasedon` and `\snext` are turned into pointers to entries of this sheet.
  // The heading names itself as next, so a style must be able to refer to its own entry.
  EXPECT_EQ(heading.FBasedOn, sheet.Items(0));
  EXPECT_EQ(heading.FNext, sheet.Items(1));
  // Sizes in RTF are half points, so `\fs20` is stored as 10; reading the entry's `\fs32` would
  // have given 16.
  EXPECT_EQ(heading.FCharProps->FSize, 10);  // the words inside an entry are not read
  EXPECT_FALSE(heading.FCharProps->FStyle.Contains(platform::fsBold));
  const TZTRTFStyleSheetEntry& chars = *sheet.Items(2);
  EXPECT_EQ(chars.FStyleType, rtf_sst_Char);
  // The style's number and its place in the sheet are separate: number 10 is item 2.
  EXPECT_EQ(chars.FNumber, 10);
  EXPECT_TRUE(chars.FAdditive);
  EXPECT_TRUE(chars.FHidden);
  EXPECT_EQ(chars.FName, "Default Font");
}

TEST(RTFReader, ListTables) {
  RTFLog log;
  // The pieces are linked by numbers: the override finds its list through `\listid7`, and the text
  // finds the override through `\ls2`. The list gives its id only after its levels, so the levels
  // have to be read before the id is known.
  ASSERT_EQ(log.Read("{\\rtf1{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc4\\leveljc1\\levelstartat3"
                     "\\levelfollow1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fs20\\b\\fi-360\\li720}"
                     "{\\listname Steps;}\\listid7}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount1{\\lfolevel\\listoverridestartat"
                     "\\levelstartat5}\\ls2}}\\ls2\\ilvl0 x}"),
            rtf_ec_OK);
  const TZTRTFListTable97& lists = log.Reader().ListTable();
  ASSERT_EQ(lists.Count(), 1);
  const TZTRTFList97& list = *lists.Items(0);
  EXPECT_EQ(list.FId, 7);
  EXPECT_TRUE(list.FSimple);
  EXPECT_EQ(list.FName, "Steps;");
  ASSERT_EQ(list.Count(), 1);
  const TZTRTFListLevel97& level = *list.Items(0);
  EXPECT_EQ(level.FListType, rtf_pn_LowerLetter);
  EXPECT_EQ(level.FAlignment, rtf_al_Center);
  EXPECT_EQ(level.FStart, 3);
  EXPECT_EQ(level.FFollow, rtf_lf_Space);
  // The length 3 is needed because the text holds a zero byte, at which a plain literal would end.
  // The bytes are the count 2, the placeholder 0 for the first level's number, and the dot; the
  // closing semicolon is dropped.
  EXPECT_EQ(level.FText, std::string("\x02\x00.", 3));
  EXPECT_EQ(level.FTextW, std::u16string(u"\x02\x00.", 3));
  EXPECT_EQ(level.FNumbers, "\x01;");  // one placeholder, then the text after it
  EXPECT_EQ(level.FFontSize, 10);
  EXPECT_TRUE(level.FFontSizeDefined);
  EXPECT_TRUE(level.FFontStyle.Contains(platform::fsBold));
  EXPECT_EQ(level.FFirstIndentTw, -360);
  EXPECT_EQ(level.FLeftIndentTw, 720);
  const TZTRTFListOverrideTable97& overrides = log.Reader().ListOverrideTable();
  ASSERT_EQ(overrides.Count(), 1);
  // The list's position in the list table, not its id 7.
  EXPECT_EQ(overrides.Items(0)->FListIndex, 0);
  EXPECT_EQ(overrides.Items(0)->FNumber, 2);
  EXPECT_EQ(overrides.Items(0)->FOverrideCount, 1);
  ASSERT_EQ(overrides.Items(0)->Count(), 1);
  // `\listoverridestartat` only switches the new start on; the value 5 comes from `\levelstartat5`
  // inside the same override level and is kept apart from the list's own start of 3.
  EXPECT_TRUE(overrides.Items(0)->Items(0)->FUseStart);
  EXPECT_EQ(overrides.Items(0)->Items(0)->FStart, 5);
  // `\ls2` is logged as lo0, the override's position in its table.
  EXPECT_EQ(log.Lines(), (Lines{"end", "text \"x\" para | lo0"}));
}

TEST(RTFReader, OldStyleMarkersTakeTheirSectionLevelDefaults) {
  RTFLog log;
  // `\pnseclvl3` stores defaults for level 3, and the later `\pnlvl3` picks them up. `\pnlvlbody`
  // does not refer to that level.
  ASSERT_EQ(log.Read("{\\rtf1{\\*\\pnseclvl3\\pndec\\pnb\\pnstart4{\\pntxta .}}\\pard{\\*\\pn\\pnlvl3{\\pntxtb (}} x\\par"
                     "\\pard{\\*\\pn\\pnlvlbody\\pnf0\\pnfs20{\\pntxta )}}\\b y\\par}"),
            rtf_ec_OK);
  // The first marker has type1 and start4 from the section level and "(" from its own group; the
  // level's "." is not in the line. The second, logged as level 10, shows type0 and start0, so
  // nothing carried over from level 3 or from the paragraph before. `\pnfs20` is in half points
  // again, hence fs10.
  EXPECT_EQ(log.Lines(), (Lines{"text \" x\" para | pn(lvl3 type1 start4 before\"(\" fs12)",
                                "text \"y\" para | b pn(lvl10 type0 start0 after\")\" f0 fs10)", "end"}));
}

TEST(RTFReader, CharacterSetsOfDosAndMacFontsBecomeWindowsText) {
  RTFLog log(EightBitOnly());
  // The byte 0xDA occurs under both fonts and must come out differently: "+" for the first font
  // and "/" for the second. That proves the conversion follows the current font's character set
  // and not one table for the whole document.
  ASSERT_EQ(log.Read("{\\rtf1{\\fonttbl{\\f0\\fcharset254 Terminal;}{\\f1\\fcharset77 Monaco;}}"
                     "\\f0 \\'c4\\'b3\\'da\\'f9\\'82\\f1 \\'da\\'f5\\'8e\\'db}"),
            rtf_ec_OK);
  // Line-drawing characters, which the Windows code page lacks, become plain look-alikes such as
  // "-" and "|".
  EXPECT_EQ(log.Lines(), (Lines{"text \"-|+\xB7\xE9\" para", "end", "text \"/I\xE9\x80\" cont | f1"}));
}

TEST(RTFReader, TranslatedKeywordsBecomeText) {
  RTFLog log;
  // The handler sees a word before the reader acts on it. Text it gives is put into the document,
  // and doDefault decides whether the reader still carries the word out.
  log.Reader().OnTranslateKeyword = [](TZTRTFReader*, const TZTAnsiString& keyword, Integer param, bool fParam,
                                       TZTAnsiString& text, bool& doDefault) {
    if (keyword == "chdate") {
      text = "2024";
      doDefault = false;
    }
    // Checking fParam tells `\b0` from a bare `\b`. doDefault is left alone, so bold is still
    // switched off, but only after the text is added: "<" joins the bold run, giving "x<", and "y"
    // follows without bold.
    if (keyword == "b" && fParam && param == 0) text = "<";
  };
  ASSERT_EQ(log.Read("{\\rtf1 \\chdate\\b x\\b0 y}"), rtf_ec_OK);
  EXPECT_EQ(log.Lines(), (Lines{"text \"2024\" para", "text \"x<\" cont | b", "end", "text \"y\" cont"}));
}

TEST(RTFReader, HandlerExceptionsEndTheRead) {
  RTFLog text;
  // Thrown when `\par` releases the "a". The exception must not leave Read, and one from the text
  // handler is reported as an abort.
  text.Reader().OnNewText = [](TZTRTFReader*, const TZTAnsiString&, TZTRTFPosition) { throw std::runtime_error("x"); };
  EXPECT_EQ(text.Read("{\\rtf1 a\\par b}"), rtf_ec_Aborted);
  RTFLog table;
  // Thrown at the first table event of the input. Here the code is the general exception code, so
  // callers can tell it from an abort in the text handler.
  table.Reader().OnTable = [](TZTRTFReader*, TZTRTFTableEventKind, bool&) { throw std::runtime_error("x"); };
  EXPECT_EQ(table.Read("{\\rtf1\\intbl a\\cell}"), rtf_ec_Exception);
}

TEST(RTFReader, TabsAsRunsOfTheirOwn) {
  RTFLog log;
  // Off by default, when a tab stays inside the run around it, as in the table's row of escaped
  // symbols.
  log.Reader().TabAsSeparateChar = true;
  // Holds a tab both as the word `\tab` and as a raw tab byte; each must break the text into three
  // runs.
  ASSERT_EQ(log.Read("{\\rtf1 a\\tab b\tc}"), rtf_ec_OK);
  EXPECT_EQ(log.Lines(), (Lines{"text \"a\" para", "text \"\\t\" cont", "text \"b\" cont", "text \"\\t\" cont", "end",
                                "text \"c\" cont"}));
}

// Character properties that take a word the table does not know: `expnd` (spacing in quarter
// points).
class TExpandingCharProperties : public TZTRTFCharProperties {
 public:
  // Answering true has two effects: the word is passed to ParseKeyword, and a starred group that
  // begins with it is read instead of skipped whole.
  bool CanParseKeyword(const TZTAnsiString& keyword) const override { return keyword == "expnd"; }
  // A quarter point is 5 twips, so `\expnd4` gives 20 and `\expnd8` gives 40. The keyword needs no
  // check because CanParseKeyword accepts just the one.
  void ParseKeyword(const TZTAnsiString&, Integer param, bool) override { FCharSpacingTw = param * 5; }
};

TEST(RTFReader, AnInstalledCharacterPropertiesClassTakesUnknownWords) {
  // The factory is shared by the readers in this process, so the old value is kept to be put back
  // at the end.
  const TZTRTFCharPropertiesFactory saved = RTFCharPropertiesClass;
  RTFCharPropertiesClass = [] { return std::unique_ptr<TZTRTFCharProperties>(new TExpandingCharProperties); };
  {
    // Made after the factory is replaced, so that its reader builds its properties through the new
    // one, and destroyed by the inner block before the old factory returns.
    RTFLog log;
    ASSERT_EQ(log.Read("{\\rtf1 a\\expnd4 b{\\*\\expnd8 c}{\\*\\unknown d}}"), rtf_ec_OK);
    EXPECT_EQ(log.Lines(), (Lines{"text \"a\" para", "text \"b\" cont | spacing20", "text \"c\" cont | spacing40", "end"}));
  }
  RTFCharPropertiesClass = saved;
}

TEST(RTFReader, MissingFileCannotBeOpened) {
  TZTRTFReader reader;
  // Failure to open comes back as a code, like the other read errors, and does not throw.
  EXPECT_EQ(reader.ReadFromFile("/nonexistent/file.rtf"), rtf_ec_FileOpenError);
}

TEST(RTFReader, ProgressIsReportedPerBlockOfLargeInputs) {
  // Grown in lines of 19 bytes until it reaches at least 32768, which with the closing brace makes
  // 32783 bytes: eight full blocks and a ninth of 15 bytes.
  std::string rtf = "{\\rtf1 ";
  while (rtf.size() < 3 * 4096 + 20480) rtf += "text text text\\par\n";
  rtf += "}";
  TZTRTFReader reader;
  std::vector<std::string> stages;
  reader.OnProgress = [&](TZTRTFReader*, TZTRTFProgressStage stage, Byte percent) {
    // to_string turns the byte into a decimal number; appended directly it would become a
    // character.
    stages.push_back(std::to_string(stage) + ":" + std::to_string(percent));
  };
  platform::TStringStream stream(rtf);
  ASSERT_EQ(reader.ReadFromStream(stream), rtf_ec_OK);
  // Rounds up, so the partly filled last block counts: (32783 + 4095) / 4096 = 9.
  const std::size_t blocks = (rtf.size() + 4095) / 4096;
  // One call per block plus one at the start and one at the end, 11 here. ASSERT, since the next
  // lines index the list.
  ASSERT_EQ(stages.size(), blocks + 2);
  EXPECT_EQ(stages.front(), "0:0");
  EXPECT_EQ(stages[1], "1:0");
  // The percentage counts the bytes before the block, so the first block reports 0 and the second
  // 409600 / 32783, cut to 12.
  EXPECT_EQ(stages[2], "1:" + std::to_string(4096 * 100 / rtf.size()));
  EXPECT_EQ(stages.back(), "2:0");

  // Nine bytes are too few for progress: even the start and end calls are left out. The same
  // reader and handler are used, so the list is cleared before the read.
  platform::TStringStream small(std::string("{\\rtf1 x}"));
  stages.clear();
  ASSERT_EQ(reader.ReadFromStream(small), rtf_ec_OK);
  EXPECT_TRUE(stages.empty());
}

TEST(RTFReader, AReusedReaderStartsAfresh) {
  RTFLog log(Headers());
  ASSERT_EQ(log.Read("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}{\\header h\\par}\\b x}"), rtf_ec_OK);
  // The input repeats the header but has no colour table and no bold, so anything left from the
  // first read would show.
  ASSERT_EQ(log.Read("{\\rtf1{\\header h\\par}y}"), rtf_ec_OK);
  EXPECT_EQ(log.Reader().ColorTable().Count(), 0);
  // The log keeps the lines of both reads. The second "hf 1" shows that the record of header kinds
  // already seen was cleared, as a repeated kind within one read is skipped, and "y" without "b"
  // shows the same for character properties.
  EXPECT_EQ(log.Lines(), (Lines{"hf 1 start", "text \"h\" para", "hf 1 end", "end", "text \"x\" para | b", "hf 1 start",
                                "text \"h\" para", "hf 1 end", "end", "text \"y\" para"}));
}

}  // namespace
}  // namespace zt
