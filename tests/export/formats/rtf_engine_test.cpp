// The RTF engine's document skeleton, text encoding and text layout, as RTF strings.
#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/export/formats/document_runs_fixture.h"
#include "tests/export/formats/rtf_fixture.h"

namespace ox_test {
namespace {

// Keeps the system code page of a test and puts the previous one back.
struct CodePageScope {
  // The member initialiser reads the current page before the body replaces it; the other way
  // round, the new page would be saved and the old one lost. The tests declare the scope ahead of
  // their engine, so the engine is both built and destroyed under the chosen page.
  explicit CodePageScope(platform::Cardinal page) : saved(platform::GetACP()) { platform::SetSystemAnsiCodePage(page); }
  // Runs on every way out of the block, including an early return from a failed assertion, so
  // later tests see the page they expect.
  ~CodePageScope() { platform::SetSystemAnsiCodePage(saved); }
  platform::Cardinal saved;
};

// Nothing is drawn, so no font or colour is registered. The lone semicolon in the colour table is
// the automatic colour at index 0, which is why the first real colour elsewhere in these tests is
// \cf1.
TEST(RTFSkeleton, AnEmptyDocumentHasEmptyTablesAndTheDefaultTab) {
  RTFDocument doc;
  doc.engine.DocInfo().SetAuthor(u"");
  const std::string rtf = doc.Run(1, [](Integer) {});
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check. The author is emptied first to make the info group predictable: empty author and
  // keywords are still written, while an empty title is left out.
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl}{\\colortbl;}{\\info{\\author }{\\keywords }", 0), 0u)
      << rtf.substr(0, 200);
  EXPECT_EQ(Count(rtf, "{\\title"), 0u);
  // Twips are pixels times 15 (1440 twips to the inch at 96 pixels), so the fixture's page of 600
  // x 800 becomes 9000 x 12000. The same factor explains most coordinates below.
  EXPECT_NE(rtf.find("\\viewkind1\\paperw9000\\paperh12000\\margl0\\margr0\\margt0\\margb0"), std::string::npos);
  EXPECT_NE(rtf.find(" \\sectd\\pgwsxn9000\\pghsxn12000\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\\headery0\\footery0"
                     "\\sectdefaultcl\\pgbrdrhead\\pgbrdrfoot\r\n{}\\sect}"),
            std::string::npos)
      << rtf;
  EXPECT_EQ(rtf.back(), '}');
}

// An entry is shared when it matches exactly: three fonts arise from two names because name and
// charset together tell entries apart, and the pen reuses the colour the font already brought in.
TEST(RTFSkeleton, TablesKeepOneEntryPerFontAndColour) {
  RTFDocument doc;
  doc.engine.DocInfo().SetTitle(u"T{1}");
  const std::string rtf = doc.Run(1, [&](Integer) {
    platform::TFont& font = doc.engine.Font();
    font.SetName("Liberation Sans");
    // The low byte of a colour value is red, so 0x0000FF must come out as \red255 and not as blue.
    font.SetColor(0x0000FF);
    doc.engine.TextOut(10, 10, u"one");
    // Same name, new charset: this has to open \f1, since the charset belongs to the font table
    // entry and not to the text.
    font.SetCharset(238);
    doc.engine.TextOut(10, 40, u"two");
    font.SetName("{Odd;}");  // braces escaped, the semicolon that would end the entry dropped
    doc.engine.TextOut(10, 70, u"three");
    doc.engine.Pen().SetColor(0x0000FF);
    doc.engine.Rectangle(5, 5, 50, 50, false);
  });
  EXPECT_NE(rtf.find("{\\fonttbl{\\f0 Liberation Sans;}{\\f1\\fcharset238 Liberation Sans;}{\\f2\\fcharset238 \\{Odd\\};}}"
                     "{\\colortbl;\\red255\\green0\\blue0;}"),
            std::string::npos)
      << rtf.substr(0, 300);
  EXPECT_NE(rtf.find("{\\title T\\{1\\}}"), std::string::npos);
}

TEST(RTFSkeleton, DefaultTabStopSetBeforeTheDocumentIsUsed) {
  RTFDocument doc;
  doc.engine.SetDefaultTabStop(96);  // pixels: one inch
  // 96 x 15 = 1440. The brace after the number makes sure that no further digits follow.
  EXPECT_NE(doc.Run(1, [](Integer) {}).find("\\deftab1440{"), std::string::npos);
}

// The picture of 100 x 50 pixels measures 1500 x 750 twips, and the bottom-right corner puts it at
// 9000 - 1500 = 7500 and 12000 - 750 = 11250. Two pages are run to show that the header, and with
// it the picture data, is written once for the document and not per page.
TEST(RTFSkeleton, TheBackgroundPictureStandsInTheFirstHeader) {
  RTFDocument doc;
  platform::TBitmap picture;
  picture.SetSize(100, 50);
  doc.engine.BackgroundImage().SetGraphic(&picture);
  doc.engine.SetBackgroundImageDisplayType(dtBottomRight);
  const std::string rtf = doc.Run(2, [](Integer) {});
  EXPECT_EQ(Count(rtf, "{\\header {\\pard\\pvpg\\phpg\\posx7500\\posy11250\\overlay{\\pict\\jpegblip\\picw1500\\pich750\\picwgoal1500\\pichgoal750"), 1u)
      << rtf.substr(0, 900);
}

TEST(RTFSkeleton, ATiledBackgroundIsRefusedAndGifPicturesToo) {
  ToxRTFEngine engine;
  EXPECT_THROW(engine.SetBackgroundImageDisplayType(dtTile), ExUnsupportedBackgroundDisplayType);
  // The refused value must not stick: after the exception the engine still has the display type it
  // started with.
  EXPECT_EQ(engine.BackgroundImageDisplayType(), dtCenter);
  std::string message;
  // The reason for a refusal comes back through the second argument.
  EXPECT_FALSE(engine.IsImageFormatSupported(ifGIF, message));
  EXPECT_EQ(message, "The RTF Engine does not support this format");
  EXPECT_TRUE(engine.IsImageFormatSupported(ifMetafile, message));
}

// ---- encoding ----

struct EncodingCase {
  // Made the system code page for the case, and printed when the case fails.
  platform::Cardinal codePage;
  std::u16string text;
  std::string rtf;
};

TEST(RTFEncoding, TextIsEscapedAndCharactersOutsideTheCodePageAreUnicode) {
  const EncodingCase cases[] = {
      {1252, u"a\\b{c}", "a\\\\b\\{c\\}"},
      {1252, u"caf\u00E9", "caf\\'e9"},  // bytes above 127 as escapes, which every reader takes
      {1252, u"\u4E2D", "\\u20013?"},
      {1252, u"\uFF0C", "\\u-244?"},
      {1252, u"\u20AC", "\\'80"},  // the euro sign is byte 80 of 1252
      {1251, u"\u00E9\u0416", "\\u233?\\'c6"},
      {932, u"\u8868", "\\'95\\'5c"},  // a trail byte that is a backslash
      // A surrogate pair is two codes, as RTF writes it; one without its partner is the
      // replacement character.
      {1252, u"\U0001F5F9", "\\u-10179?\\u-8711?"},
      {1252, u"A\xD800" u"B", "A\\u-3?B"},
      {1252, u"\xDC00\xD800", "\\u-3?\\u-3?"},
  };
  for (const EncodingCase& c : cases) {
    CodePageScope scope(c.codePage);
    ToxRTFEngine engine;
    EXPECT_EQ(engine.EncodeText(c.text), c.rtf) << c.codePage;
  }
}

TEST(RTFEncoding, EveryModeAndFontEscapesAndUsesUnicode) {
  for (const ToxRTFEncodingType mode : {etPositionalAccuracy, etEaseOfEditing}) {
    RTFDocument doc;
    doc.engine.DocumentEncodingType = mode;
    const std::string rtf = doc.Run(1, [&](Integer) {
      doc.engine.TextOut(10, 10, u"x{y}\u4E2D");
      // A bookmark name stands inside an RTF group, so a raw brace in it would end the group
      // early; it needs the same escaping as body text.
      doc.engine.InsertBookmark(u"b{1}", 0, 0);
    });
    EXPECT_NE(rtf.find("x\\{y\\}\\u20013?"), std::string::npos) << mode << rtf;
    EXPECT_NE(rtf.find("{\\*\\bkmkstart b\\{1\\}}"), std::string::npos) << mode;
  }
}

// The test sets no charset on the font. Code page 1251 alone must bring \fcharset204 into the font
// table, so that a reader takes the byte \'c6 for the Cyrillic letter.
TEST(RTFEncoding, AnotherCodePageNamesItsCharsetInEveryFont) {
  CodePageScope scope(1251);
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) { doc.engine.TextOut(10, 10, u"\u0416"); });
  EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
  EXPECT_NE(rtf.find("{\\f0\\fcharset204 "), std::string::npos);
  EXPECT_NE(rtf.find(" \\'c6\\par}"), std::string::npos);
}

TEST(RTFEncoding, LinksBecomeFieldsOnceEach) {
  ToxRTFEngine engine;
  // The text is encoded first and marked second. In the other order the encoder would escape the
  // braces and backslashes of the fields themselves.
  const std::string rtf = engine.MarkHyperlinks(engine.EncodeText(u"see www.x.com, www.x.com/y or a@b.com; C:\\d\\f.txt"));
  EXPECT_EQ(Count(rtf, "{\\field"), 4u) << rtf;
  EXPECT_EQ(Count(rtf, "{\\field{\\*\\fldinst {HYPERLINK \"http://www.x.com\"}}{\\fldrslt {\\ul\\cf1 www.x.com}}}"), 1u) << rtf;
  EXPECT_EQ(Count(rtf, "HYPERLINK \"http://www.x.com/y\""), 1u);
  EXPECT_EQ(Count(rtf, "HYPERLINK \"mailto:a@b.com\""), 1u);
  // A backslash is doubled once for RTF and once more inside the field instruction, where it is an
  // escape character too. So the path has four per separator in the HYPERLINK argument and two in
  // the visible text.
  EXPECT_EQ(Count(rtf, "HYPERLINK \"C:\\\\\\\\d\\\\\\\\f.txt\"}}{\\fldrslt {\\ul\\cf1 C:\\\\d\\\\f.txt}}}"), 1u) << rtf;
  engine.Preferences().ActiveHyperLinks = false;
  EXPECT_EQ(engine.MarkHyperlinks("www.x.com"), "www.x.com");
}

// A line whose word a line break cuts: the field of its piece leads to the whole address, the
// rest of a path escaped as the line's own text is.
TEST(RTFEncoding, APieceOfACutAddressLeadsToTheWholeAddress) {
  ToxRTFEngine engine;
  // The third value is the rest of the address after the break. It goes into the link target only;
  // the visible text stays the piece that stands on this line.
  const ToxWordCut web{u"", true, u"index.asp?a=1&b=2", true};
  EXPECT_EQ(engine.MarkHyperlinks(engine.EncodeText(u"see http://x.com/"), &web),
            "see {\\field{\\*\\fldinst {HYPERLINK \"http://x.com/index.asp?a=1&b=2\"}}{\\fldrslt {\\ul\\cf1 "
            "http://x.com/}}}");
  // Here the cut lies before the piece: "C:\do" and "cs\f.txt" join to C:\docs\f.txt. The missing
  // part is passed unescaped and gets the target's fourfold backslashes from the engine.
  const ToxWordCut path{u"C:\\do", true, u"", true};
  EXPECT_EQ(engine.MarkHyperlinks(engine.EncodeText(u"cs\\f.txt"), &path),
            "{\\field{\\*\\fldinst {HYPERLINK \"C:\\\\\\\\docs\\\\\\\\f.txt\"}}{\\fldrslt {\\ul\\cf1 cs\\\\f.txt}}}");
}

// ---- positioned text ----

TEST(RTFText, AFrameHoldsTheTextAtItsPlace) {
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.Font().SetName("Liberation Serif");
    doc.engine.Font().SetSize(12);
    doc.engine.Font().SetStyle(platform::TFontStyles{platform::fsBold, platform::fsUnderline});
    doc.engine.TextOut(20, 40, u"Hello");
  });
  // The position is 40 x 15 = 600 down and 20 x 15 = 300 across, and \fs counts half points, so
  // size 12 is written as 24.
  EXPECT_NE(rtf.find("{\\pard\\pvpg\\phpg\\posy600\\posx300\\overlay\\f0\\cf1\\fs24 \\b \\ul Hello\\par}"), std::string::npos)
      << rtf;
}

// A text that reads right to left is a right-to-left paragraph of right-to-left characters; in
// the lines of sorted text (left to right, with tab stops) its run is set off by right-to-left
// marks, so that its neutrals and digits stand as the page shows them.
TEST(RTFText, RightToLeftTextKeepsItsDirection) {
  for (const ToxRTFEncodingType mode : {etPositionalAccuracy, etEaseOfEditing}) {
    SCOPED_TRACE(mode);
    RTFDocument doc;
    doc.engine.DocumentEncodingType = mode;
    const std::string rtf = doc.Run(1, [&](Integer) {
      // A left-to-right text comes first as the control: a single \rtlch in the result then proves
      // that the mode affects just the text drawn after it was set.
      doc.engine.TextOut(20, 40, u"ltr");
      doc.engine.SetBiDiMode(bdRightToLeft);
      doc.engine.TextOut(20, 80, u"\u05D0\u05D1 12.");
    });
    EXPECT_EQ(Count(rtf, "\\rtlch"), 1u) << rtf;
    if (mode == etPositionalAccuracy) {
      EXPECT_EQ(Count(rtf, "{\\pard\\rtlpar\\pvpg\\phpg\\posy1200\\posx300\\overlay\\rtlch\\f0"), 1u) << rtf;
      EXPECT_NE(rtf.find(" \\u1488?\\u1489? 12.\\par}"), std::string::npos) << rtf;
    } else {
      // 8207 is U+200F, the right-to-left mark, standing on both sides of the run.
      EXPECT_NE(rtf.find("\\u8207?\\u1488?\\u1489? 12.\\u8207?}"), std::string::npos) << rtf;
    }
    EXPECT_EQ(Count(rtf, "\\rtlpar"), mode == etPositionalAccuracy ? 1u : 0u);
  }
}

// The rectangle is 30 pixels high, which gives 450 twips; the minus sign is RTF's way to ask for
// exactly that height rather than at least that height.
TEST(RTFText, AClippedTextGivesItsWidth) {
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) { doc.engine.TextRect(MakeRect(10, 10, 110, 40), 10, 10, u"Hi"); });
  EXPECT_NE(rtf.find("\\absh-450\\absw1650 Hi\\par}"), std::string::npos) << rtf;
}

// Four calls leave two texts. The repeat directly after its twin is dropped, yet the same text at
// the same place on page 2 must survive, so what the engine compares with may not carry over to a
// new page.
TEST(RTFText, RepeatedTextIsDroppedOnlyOnItsOwnPage) {
  RTFDocument doc;
  const std::string rtf = doc.Run(2, [&](Integer) {
    doc.engine.TextOut(10, 10, u"Same");
    doc.engine.TextOut(10, 10, u"Same");
  });
  EXPECT_EQ(Count(rtf, " Same\\par}"), 2u) << rtf;
}

// B stands between the two A's. Without the option both stay, 2 pages x 2 = 4; with it the second
// A is recognised although it is not the latest text, leaving one per page.
TEST(RTFText, RemoveDuplicatesDropsAnyEarlierTextOfThePage) {
  for (const bool remove : {false, true}) {
    RTFDocument doc;
    doc.engine.RemoveDuplicates = remove;
    const std::string rtf = doc.Run(2, [&](Integer) {
      doc.engine.TextOut(10, 10, u"A");
      doc.engine.TextOut(10, 30, u"B");
      doc.engine.TextOut(10, 10, u"A");
    });
    EXPECT_EQ(Count(rtf, " A\\par}"), remove ? 2u : 4u) << remove;
  }
}

// A footer is written once and repeated by the reader, so its page number has to be a field the
// reader works out. Body text belongs to one known page and gets the digit at once.
TEST(RTFText, PageVariablesAreFieldsInFootersAndDigitsInTheBody) {
  RTFDocument doc;
  // The footer takes the last 40 pixels of the 800-pixel page, from 760 down, so the text drawn at
  // 770 lies within it.
  doc.engine.Page().SetFooterHeight(40);
  const std::string rtf = doc.Run(2, [&](Integer page) {
    if (page == 1) {
      doc.engine.BeginFooter();
      doc.engine.TextOut(10, 770, u"<%Pg#%>/<%PgCnt%>");
      doc.engine.EndFooter();
    }
    doc.engine.TextOut(10, 10, u"p<%Pg#%>");
  });
  EXPECT_NE(rtf.find("{\\footer {\\pard"), std::string::npos);
  EXPECT_NE(rtf.find("{\\field{\\*\\fldinst { PAGE }}}/{\\field{\\*\\fldinst { NUMPAGES }}}\\par}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" p1\\par}"), std::string::npos);
  EXPECT_NE(rtf.find(" p2\\par}"), std::string::npos);
  EXPECT_EQ(Count(rtf, "{\\footer "), 1u);
}

// Text that merely looks like a field must be escaped like any other. The same string is drawn in
// the footer and in the body, each time next to a real page variable, to show that the engine
// tells its own field from the caller's characters.
TEST(RTFText, OnlyTheEnginesOwnPageVariablesBecomeFields) {
  const std::u16string literal = u"{\\field{\\*\\fldinst { PAGE }}}";
  const std::string escaped = "\\{\\\\field\\{\\\\*\\\\fldinst \\{ PAGE \\}\\}\\}";
  const std::string field = "{\\field{\\*\\fldinst { PAGE }}}";
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.BeginFooter();
    doc.engine.TextOut(10, 770, literal + u" <%Pg#%>");
    doc.engine.EndFooter();
    doc.engine.TextOut(10, 10, literal + u" p<%Pg#%>");
  });
  EXPECT_NE(rtf.find(escaped + " " + field + "\\par}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(escaped + " p1\\par}"), std::string::npos) << rtf;
  // The escaped copies do not count: in them a backslash is doubled and stands before each brace,
  // so the raw field string matches once, in the footer.
  EXPECT_EQ(Count(rtf, field), 1u);
}

// In contrast to a string given to TextOut by a caller, text that comes from an exported document
// is content: a page variable in it stays as typed instead of turning into a number or field.
TEST(RTFText, ADocumentsOwnTextStaysAsThePageShowsIt) {
  TRunsViewer document({{{u"{\\field{\\*\\fldinst { PAGE }}} and <%Pg#%>", 0}}});
  RTFDocument doc;
  document.Export(doc.engine);
  // The export runs without the fixture's Run, so the stream is read here directly, by its size
  // and not up to a zero byte.
  const std::string rtf(static_cast<const char*>(doc.stream.Memory()), static_cast<std::size_t>(doc.stream.Size()));
  // The document's own braces do not trip this check, since escaping puts two backslashes between
  // the brace and the word.
  EXPECT_EQ(rtf.find("{\\field"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("<%Pg#%>"), std::string::npos) << rtf;
}

TEST(RTFText, EaseOfEditingWritesEveryLineWithTabStops) {
  RTFDocument doc;
  doc.engine.DocumentEncodingType = etEaseOfEditing;
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.Font().SetHeight(-14);
    doc.engine.TextOut(0, 0, u"Top");  // the page's first grid row
    doc.engine.TextOut(100, 100, u"Left");
    // Four pixels lower than the text before it, but close enough to share its row: both end up in
    // one paragraph, set apart by a tab.
    doc.engine.TextOut(300, 104, u"Right");
  });
  EXPECT_NE(rtf.find(" Top}\\par}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\tx15{\\f0"), std::string::npos) << rtf;
  // The stops lie 15 twips past the text's left edge: 100 x 15 + 15 = 1515 and 300 x 15 + 15 =
  // 4515. By the same sum the text at 0 gets \tx15 above.
  EXPECT_NE(rtf.find("\\tx1515\\tx4515{"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" Left}{\\tab\\f0"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" Right}\\par }"), std::string::npos) << rtf;
}

// The explicit stops at 50 and 300 pixels become 750 and 4500. After the last of them the default
// stops carry on at multiples of 48 x 15 = 720, starting with 7 x 720 = 5040 and ending with 12 x
// 720 = 8640, as the next would lie beyond the page width of 9000.
TEST(RTFText, TabBlocksWriteExplicitAndDefaultStops) {
  RTFDocument doc;
  doc.engine.SetDefaultTabStop(48);
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.BeginTab();
    // Stops are paragraph formatting and are written ahead of the text, so they are set before the
    // first TextOut of the block.
    doc.engine.InsertTabStop({50, 300});
    // Inside a tab block the call returns -1. The first text starts the line, and the next one is
    // preceded by \tab.
    EXPECT_EQ(doc.engine.TextOut(u"one"), -1);
    doc.engine.TextOut(u"t{w}o");
    doc.engine.EndTab();
  });
  EXPECT_NE(rtf.find("\\tqr\\tx750\\tx4500\\tx5040\\tx5760"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\tx8640\r\none\\tab t\\{w\\}o\\par}"), std::string::npos) << rtf;
}

TEST(RTFText, BookmarksOutsideADocumentAreIgnored) {
  RTFDocument doc;
  // The document starts in Run, so this call has no page to put the bookmark on and must neither
  // fail nor be kept for later.
  doc.engine.InsertBookmark(u"early", 0, 0);
  EXPECT_EQ(Count(doc.Run(1, [](Integer) {}), "bkmkstart"), 0u);
}

TEST(RTFText, TextBoxesAreDrawingObjectsWithTheirLines) {
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.TextBox(MakeRect(10, 10, 200, 100), u"Boxed\r\ntext", haCenter, vaTop);
  });
  EXPECT_NE(rtf.find("{\\lang1024 {\\*\\do\\dobxpage\\dobypage\\dptxbx"), std::string::npos) << rtf;
  // A drawing object is given by corner and size: 10 x 15 = 150, then 190 x 15 = 2850 wide and 90
  // x 15 = 1350 high.
  EXPECT_NE(rtf.find("\\dpx150\\dpy150\\dpxsize2850\\dpysize1350{\\dptxbxtext\\pard\\qc"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("Boxed"), std::string::npos);
}

TEST(RTFText, TextBoxesInAUnicodeFontAreShapesPlacedOnThePage) {
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) {
    // The charset is what switches the output from the drawing object of the previous test to a
    // shape.
    doc.engine.Font().SetCharset(204);  // RUSSIAN_CHARSET
    doc.engine.Frame().SetInternalMargin(MakeRect(4, 2, 0, 1));
    doc.engine.TextBox(MakeRect(10, 10, 200, 100), u"Boxed\r\ntext", haCenter, vaTop);
  });
  EXPECT_EQ(Count(rtf, "\\do\\"), 0u) << rtf;
  // A shape is given by its four edges and not by its size, so the same rectangle now ends at 200
  // x 15 = 3000 and 100 x 15 = 1500.
  EXPECT_NE(rtf.find("{\\lang1024 {\\shp{\\*\\shpinst\\shpleft150\\shptop150\\shpright3000\\shpbottom1500\\shpfhdr0"
                     "\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore"),
            std::string::npos)
      << rtf;
  // The internal margin in English Metric Units (4 pixels, 60 twips, 38100).
  EXPECT_NE(rtf.find("{\\sp{\\sn dxTextLeft}{\\sv 38100}}{\\sp{\\sn dyTextTop}{\\sv 19050}}{\\sp{\\sn dxTextRight}{\\sv 0}}"
                     "{\\sp{\\sn dyTextBottom}{\\sv 9525}}"),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find("{\\shptxt \\ltrpar \\pard\\plain{\\pard\\qc"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find(" Boxed\r\n\\par text\\par}}}\\par}}"), std::string::npos) << rtf;
  // The text has no braces of its own, so equal counts mean that the nested shape groups are all
  // closed.
  EXPECT_EQ(Count(rtf, "{"), Count(rtf, "}"));
}

TEST(RTFText, ShapeTextBoxesTakeTheItemsPenAndBrush) {
  RTFDocument doc;
  const std::string rtf = doc.Run(1, [&](Integer) {
    doc.engine.Font().SetCharset(204);  // RUSSIAN_CHARSET
    doc.engine.Pen().SetStyle(platform::psDot);
    doc.engine.Pen().SetColor(platform::clBlue);
    doc.engine.Pen().SetWidth(2);
    doc.engine.Brush().SetStyle(platform::bsSolid);
    doc.engine.Brush().SetColor(platform::clYellow);
    doc.engine.TextBox(MakeRect(10, 10, 200, 100), u"dotted", haLeft, vaTop);
    // Pen and brush are read when a box is drawn: changing them now must leave the first box
    // dotted and yellow.
    doc.engine.Pen().SetStyle(platform::psClear);
    doc.engine.Brush().SetStyle(platform::bsDiagCross);
    doc.engine.TextBox(MakeRect(10, 110, 200, 200), u"clear", haLeft, vaTop);
  });
  // Colours as the reader's RGB values (blue 0xFF0000, yellow 0x00FFFF), widths in English
  // Metric Units (2 pixels, 19050).
  EXPECT_NE(rtf.find("{\\sp{\\sn lineColor}{\\sv 16711680}}{\\sp{\\sn lineWidth}{\\sv 19050}}{\\sp{\\sn lineDashing}{\\sv 2}}"
                     "{\\sp{\\sn fillColor}{\\sv 65535}}{\\shptxt"),
            std::string::npos)
      << rtf;
  // A clear pen switches the line off, and a hatched brush counts as no fill because it is not
  // solid; the yellow still set on the brush must not show up after it.
  EXPECT_NE(rtf.find("{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn fFilled}{\\sv 0}}{\\shptxt"), std::string::npos) << rtf;
}

}  // namespace
}  // namespace ox_test
