// The HTML writers: heads of both writers, paragraphs, lists, anchors, hyperlinks, notes, the
// parts the options select, escaping of everything taken from the document, and file saving.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "editor/zentrova_edit.h"
#include "interchange/html/html_writer.h"
#include "platform/ui/headless_backend.h"
#include "model/items/picture_items.h"
#include "tests/interchange/html_writer_support.h"
#include "tests/interchange/sample_documents.h"
#include "tests/model/note_test_support.h"
#include "tests/model/picture_test_support.h"
#include "tests/support/temp_dir.h"

namespace zt {
namespace {

using namespace writer_test;
using html_test::HTML;
using html_test::THTMLCall;

// Builds small documents in memory, runs them through the simple or the CSS writer and compares
// the markup that comes back, mostly as exact strings. Simple and CSS make the call object that
// carries the writer choice, the options, title, prefixes and background into HTML; a test changes
// its fields and can use it for several saves. Body tests pass ztsoMiddleOnly so that the expected
// text holds no head. Two tests go further: one saves to real files through the document's own
// save methods, and one saves the document of a live editor.
THTMLCall Simple(TZTSaveOptions options = 0) {
  THTMLCall call;
  call.css = false;
  call.options = options;
  return call;
}
// Leaves the css field at its default, which selects the CSS writer, so Simple and CSS differ in
// that one field and a loop over both compares like with like.
THTMLCall CSS(TZTSaveOptions options = 0) {
  THTMLCall call;
  call.options = options;
  return call;
}

TEST(HTMLWriter, SimpleWriterWholeDocument) {
  TWriterDoc doc;
  doc.sheet.TextStyles()->Items(0)->SetCharset(0);  // ANSI: Windows-1252
  doc.AddNL(u"Hello", 0, 0);
  // The margins stand here as left 5, top 6, right 7, bottom 8. The CSS writer gives the same four
  // in CSS order, top right bottom left, as 6px 7px 8px 5px, so a change to one expectation has to
  // be carried over in the other order.
  EXPECT_EQ(HTML(doc, Simple()),
            "<html><head><title>Doc</title>\r\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1252\"></head>\r\n"
            "<body leftmargin=5 topmargin=6 rightmargin=7 bottommargin=8>\r\n"
            "<font size=2 color=\"#000000\" face=\"Arial\">\r\n"
            "<div>Hello</div>\r\n"
            "</font>\r\n"
            "</body></html>\r\n");
}

TEST(HTMLWriter, CSSWriterHeadAndBody) {
  TWriterDoc doc;
  doc.sheet.TextStyles()->Items(0)->SetCharset(0);
  doc.sheet.TextStyles()->Items(0)->SetStandard(false);
  doc.sheet.ParaStyles()->Items(0)->SetStandard(false);
  doc.AddNL(u"Hello", 0, 0);
  const std::string html = HTML(doc, CSS());
  // With a start position of 0, rfind can match only at index 0, so a result of 0 means that the
  // output begins with this text. A failed match gives npos and does not search the rest of the
  // page.
  EXPECT_EQ(html.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html><head><title>Doc"
                       "</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Windows-1252\">"
                       "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\"><style type=\"text/css\"><!--\r\n"
                       "body {\r\n  margin: 6px 7px 8px 5px;\r\n}\r\n/* ========== Text Styles ========== */\r\n",
                       0),
            0u)
      << html;
  // Text style 0 shares its rule with body and table, and paragraph style 0 shares one with p, ul
  // and ol. That is why the body below can write Hello in a bare p element, with neither a class
  // nor a span.
  EXPECT_TRUE(Contains(html, "body, table, span.ztts0\r\n{\r\n font-size: 10pt;\r\n font-family: 'Arial', "
                             "'Helvetica', sans-serif;\r\n"))
      << html;
  EXPECT_TRUE(Contains(html, "\r\np,ul,ol\r\n{\r\n text-align: left;\r\n text-indent: 0px;\r\n")) << html;
  EXPECT_TRUE(Contains(html, "}\r\n--></style></head><body>\r\n<p>Hello</p>\r\n</body></html>\r\n")) << html;
}

TEST(HTMLWriter, XHTMLHeadOfTheCSSWriter) {
  TWriterDoc doc;
  doc.AddNL(u"Hello", 0, 0);
  // The XHTML head differs in more than its doctype: an XML declaration comes first, the meta
  // elements close themselves, and the style element lacks the comment marks the HTML head puts
  // around its rules. An XML parser would take those marks for a real comment and drop the rules.
  const std::string html = HTML(doc, CSS(ztsoXHTML | ztsoUTF8));
  EXPECT_EQ(html.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\""
                       " \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\r\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
                       "\r\n<head><title>Doc</title><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"
                       "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\" /><style type=\"text/css\">\r\n",
                       0),
            0u)
      << html;
  EXPECT_TRUE(Contains(html, "}\r\n</style></head><body>\r\n<p>Hello</p>\r\n</body></html>\r\n")) << html;
}

// Each option that selects a part writes that part alone.
TEST(HTMLWriter, PartsOfTheDocument) {
  TWriterDoc doc;
  doc.AddNL(u"Body text", 0, 0);
  for (bool css : {false, true}) {
    SCOPED_TRACE(css);
    THTMLCall call = css ? CSS() : Simple();
    const std::string whole = HTML(doc, call);
    // Each assignment replaces the options as a whole, so the three parts are written with exactly
    // one flag, while the whole page above was written with none.
    call.options = ztsoFirstOnly;
    const std::string head = HTML(doc, call);
    call.options = ztsoMiddleOnly;
    const std::string body = HTML(doc, call);
    call.options = ztsoLastOnly;
    const std::string end = HTML(doc, call);
    // Exact equality catches a piece of markup that two parts both write, or that neither writes,
    // at the seams between head, body and end.
    EXPECT_EQ(head + body + end, whole);
    EXPECT_TRUE(Contains(head, "<title>Doc</title>"));
    EXPECT_FALSE(Contains(head, "Body text"));
    EXPECT_TRUE(Contains(body, "Body text"));
    EXPECT_FALSE(Contains(body, "<title>"));
    // The end is the same for both writers. The font element that the simple writer puts around
    // the body is therefore closed by the middle part, which keeps that part balanced by itself.
    EXPECT_EQ(end, "</body></html>\r\n");
  }
}

TEST(HTMLWriter, NoStyleSheetWritesNothing) {
  TWriterDoc doc;
  doc.AddNL(u"x", 0, 0);
  doc.style = nullptr;
  for (bool css : {false, true}) {
    // Starts as true so that the check below passes only if the call itself reports the failure.
    bool ok = true;
    EXPECT_EQ(HTML(doc, css ? CSS() : Simple(), &ok), "");
    EXPECT_FALSE(ok);
  }
}

TEST(HTMLWriter, EmptyParagraphIsALineBreakInItsParagraph) {
  TWriterDoc doc;
  doc.AddNL(u"", 0, 0);
  // A browser gives an empty p element no height, so the line break keeps the blank line visible.
  // XHTML needs it closed, as every XML element must be.
  EXPECT_EQ(HTML(doc, CSS(ztsoMiddleOnly)), "<p><br></p>\r\n");
  EXPECT_EQ(HTML(doc, CSS(ztsoMiddleOnly | ztsoXHTML)), "<p><br /></p>\r\n");
}

TEST(HTMLWriter, CheckpointAnchors) {
  TWriterDoc doc;
  doc.AddNL(u"A", 0, 0);
  doc.AddNL(u"B", 0, 0);
  // Item 0 gets a checkpoint without a name and item 1 a named one. Without
  // ztsoUseCheckpointsNames the name is ignored and both anchors are the default prefix plus a
  // number, 0 and 1.
  doc.AddCheckpointToItem(0, {}, false, u"");
  doc.AddCheckpointToItem(1, {}, false, u"named");
  EXPECT_EQ(HTML(doc, CSS(ztsoMiddleOnly)),
            "<p><a name=\"ZentrovaCheckpoint0\"></a>\r\nA</p>\r\n<p><a name=\"ZentrovaCheckpoint1\"></a>\r\nB</p>\r\n");
  // With the names option a named checkpoint is written under its own name, and one without a name
  // falls back on prefix and number, here cp0.
  THTMLCall call = CSS(ztsoMiddleOnly | ztsoUseCheckpointsNames);
  call.cpPrefix = u"cp";
  EXPECT_EQ(HTML(doc, call), "<p><a name=\"cp0\"></a>\r\nA</p>\r\n<p><a name=\"named\"></a>\r\nB</p>\r\n");
  // XHTML 1.1 anchors are ids, which must be XML names and unique.
  doc.AddNL(u"C", 0, 0);
  // Repeats the name of the checkpoint on item 1. The first one keeps named as its id, and the
  // second becomes named_2.
  doc.AddCheckpointToItem(2, {}, false, u"named");
  const std::string xhtml = HTML(doc, CSS(ztsoMiddleOnly | ztsoUseCheckpointsNames | ztsoXHTML));
  EXPECT_TRUE(Contains(xhtml, "<a id=\"ZentrovaCheckpoint0\"></a>")) << xhtml;
  EXPECT_TRUE(Contains(xhtml, "<a id=\"named\"></a>")) << xhtml;
  EXPECT_TRUE(Contains(xhtml, "<a id=\"named_2\"></a>")) << xhtml;
}

TEST(HTMLWriter, Hyperlinks) {
  TWriterDoc doc;
  AddSampleStyles(doc);
  doc.AddNL(u"site", 4, 0);
  doc.AddNL(u"nothing", 4, 0);
  // Targets and extras are looked up by JumpID. Id 1 has an entry in neither, so the item comes
  // out as a plain span; id 2 has extras only and still becomes an a element, but without an href.
  doc.GetItem(1)->JumpID = 1;
  doc.AddNL(u"extras only", 4, 0);
  doc.GetItem(2)->JumpID = 2;
  // Traced through the writer: the ampersand becomes an entity, each quote %22, the space %20 and
  // the braces %7B and %7D, while the question mark and equals signs stay. A raw quote would end
  // the href attribute early.
  doc.targets[0] = u"http://example.com/?a=1&b=\"2\" {}";
  doc.linkExtras[2] = u"target=\"_blank\"";
  const std::string css = HTML(doc, CSS(ztsoMiddleOnly));
  // Characters URIs do not take as they are are percent-encoded, "&" written as an entity.
  EXPECT_TRUE(Contains(css, "<p><a class=ztts4 href=\"http://example.com/?a=1&amp;b=%222%22%20%7B%7D\">site</a></p>"))
      << css;
  EXPECT_TRUE(Contains(css, "<p><span class=ztts4>nothing</span></p>")) << css;
  EXPECT_TRUE(Contains(css, "<p><a class=ztts4 target=\"_blank\">extras only</a></p>")) << css;
  // The simple writer has no classes, so the look of the link is nested inside the a element as
  // font and u elements.
  const std::string simple = HTML(doc, Simple(ztsoMiddleOnly));
  EXPECT_TRUE(Contains(simple, "<a href=\"http://example.com/?a=1&amp;b=%222%22%20%7B%7D\"><font color=\"#0000ff\"><u>site"))
      << simple;
}

TEST(HTMLWriter, ScriptTargetsLoseTheirHref) {
  TWriterDoc doc;
  AddSampleStyles(doc);
  // Browsers ignore letter case, leading spaces and tabs inside a scheme, so the second and third
  // spellings still run as script. The check has to see the target as a browser does, not compare
  // its raw beginning.
  const char16_t* targets[] = {u"javascript:alert(1)", u"  JavaScript:x", u"java\tscript:x", u"VBScript:x",
                               u"data:text/html,<b>"};
  for (const char16_t* target : targets) {
    doc.Clear();
    doc.AddNL(u"link", 4, 0);
    doc.targets[0] = target;
    const std::string html = HTML(doc, CSS(ztsoMiddleOnly));
    // Only the href goes: the text and its class stay, so the reader still sees the link's words.
    // The exact comparison also rules out a left-over empty href.
    EXPECT_EQ(html, "<p><a class=ztts4>link</a></p>\r\n");
  }
}

TEST(HTMLWriter, TextIsEscaped) {
  TWriterDoc doc;
  // HTML collapses runs of spaces, so of the two after d the first stays plain and the second
  // becomes a non-breaking space. The space that ends this item is made non-breaking too, since
  // the next item continues the paragraph (paragraph number -1) and starts with a space of its
  // own.
  doc.AddNL(u"a < b && c > d  e ", 0, 0);
  doc.AddNL(u" next", 0, -1);
  EXPECT_EQ(HTML(doc, CSS(ztsoMiddleOnly)), "<p>a &lt; b &amp;&amp; c &gt; d &nbsp;e&nbsp; next</p>\r\n");
}

TEST(HTMLWriter, TitleAndExternalStyleSheetAreEscaped) {
  TWriterDoc doc;
  doc.AddNL(u"x", 0, 0);
  THTMLCall call = CSS();
  // Unescaped, this text would close the title element and open a script element. The quote in the
  // style sheet name below would likewise end the href attribute.
  call.title = u"</title><script>";
  call.externalCSS = u"a\"b.css";
  const std::string html = HTML(doc, call);
  EXPECT_TRUE(Contains(html, "<title>&lt;/title&gt;&lt;script&gt;</title>")) << html;
  EXPECT_TRUE(Contains(html, "<link type=\"text/css\" href=\"a&quot;b.css\" rel=\"stylesheet\">")) << html;
  EXPECT_FALSE(Contains(html, "span.ztts0")) << html;  // the classes come from the linked file
}

TEST(HTMLWriter, InlineCSSWithoutExtraStylesHasNoStyleElement) {
  TWriterDoc doc;
  AddSampleStyles(doc);
  doc.AddNL(u"bold", 2, 1);
  // With inline CSS the rules that would sit in the head move into style attributes: the page
  // margins onto body, paragraph style 1 onto the h1 and text style 2 onto the span. Nothing is
  // left for a style element to hold.
  THTMLCall call = CSS(ztsoInlineCSS);
  const std::string html = HTML(doc, call);
  EXPECT_FALSE(Contains(html, "<style")) << html;
  EXPECT_TRUE(Contains(html, "<body style=\"margin: 6px 7px 8px 5px;\">")) << html;
  EXPECT_TRUE(Contains(html, "<h1 style=\"text-align: center;")) << html;
  EXPECT_TRUE(Contains(html, "<span style=\"font-size: 14pt;")) << html;
  // Extra styles are the one thing that brings the style element back, and it then holds just this
  // text, without the document's classes.
  call.extraStyles = u"p { color: red }";
  EXPECT_TRUE(Contains(HTML(doc, call), "<style type=\"text/css\"><!--\r\np { color: red }\r\n--></style>"));
}

TEST(HTMLWriter, HeadingInTheSimpleWriterReopensStyleZero) {
  TWriterDoc doc;
  AddSampleStyles(doc);
  doc.AddNL(u"Title", 0, 1);
  // The outer font element sets text style 0 for the body, but a browser applies a heading's own
  // size inside h1. The font is therefore opened again within the heading, even though the text
  // uses the same style 0.
  EXPECT_EQ(HTML(doc, Simple(ztsoMiddleOnly)),
            "<font size=2 color=\"#000000\" face=\"Arial\">\r\n"
            "<h1 align=center><font size=2 color=\"#000000\" face=\"Arial\">Title</font></h1>\r\n"
            "</font>\r\n");
}

TEST(HTMLWriter, ListItems) {
  TWriterDoc doc;
  const Integer numbers =
      marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s."}, {ztlstLowerAlpha, "%1:s)"}});
  AddMarkerPara(doc, numbers, 0, u"one");
  AddMarkerPara(doc, numbers, 1, u"one a");
  AddMarkerPara(doc, numbers, 0, u"two");
  doc.AddNL(u"after", 0, 0);
  const std::string html = HTML(doc, CSS(ztsoMiddleOnly));
  // A deeper list stays in the list item above it; numbered items carry their counter.
  EXPECT_TRUE(Contains(html, "<li value=1")) << html;
  EXPECT_TRUE(Contains(html, "<li value=2")) << html;
  // The nested list opens before the li of "one" is closed, since a list may not be a direct child
  // of another list. Its counter starts at 1 again, while the outer one goes on to 2 after it.
  EXPECT_TRUE(Contains(html, "<li value=1>one<ol type=\"a\" style=")) << html;
  EXPECT_TRUE(Contains(html, "<li value=1>one a</li></ol></li>\r\n<li value=2>two</li>\r\n</ol>\r\n<p>after</p>"))
      << html;
  EXPECT_TRUE(Contains(html, "<p>after</p>")) << html;
  // XHTML 1.1 has neither the value attribute on li nor type on ol, so the numbering kind has to
  // travel in the style as list-style-type.
  const std::string xhtml = HTML(doc, CSS(ztsoMiddleOnly | ztsoXHTML));
  EXPECT_FALSE(Contains(xhtml, "value=")) << xhtml;
  EXPECT_FALSE(Contains(xhtml, "type=")) << xhtml;
  EXPECT_TRUE(Contains(xhtml, "list-style-type: lower-alpha;")) << xhtml;
  const std::string simple = HTML(doc, Simple(ztsoMiddleOnly));
  EXPECT_TRUE(Contains(simple, "<li value=1>one<ol type=\"a\">")) << simple;
}

TEST(HTMLWriter, NotesFollowTheBody) {
  note_test::TNoteDoc doc;
  doc.AddNL(u"Text", 0, 0);
  note_test::AddNote(doc, u"The note");
  for (bool css : {false, true}) {
    THTMLCall call = css ? CSS(ztsoMiddleOnly) : Simple(ztsoMiddleOnly);
    const std::string html = HTML(doc, call);
    const std::size_t rule = html.find("<hr noshade ");
    // Must stop the test here: the substr call further down throws if the position is npos.
    ASSERT_NE(rule, std::string::npos) << html;
    EXPECT_TRUE(Contains(html, css ? "style= \"color : #c0c0c0\" width=\"30%\" align=\"left\" size=\"2\" >"
                                   : "color=\"#c0c0c0\" width=\"30%\" align=\"left\" size=\"2\" >"))
        << html;
    // Both searches start at the rule, so an anchor in the body text above it is not taken for the
    // note's. A missing anchor gives npos, the largest value, and fails the order check; a missing
    // text would pass that check, hence the separate one for it.
    const std::size_t anchor = html.find("<a name=\"", rule), text = html.find("The note", rule);
    EXPECT_LT(anchor, text) << html;
    EXPECT_NE(text, std::string::npos) << html;
    EXPECT_FALSE(Contains(html.substr(rule), "<title>")) << html;
  }
}

TEST(HTMLWriter, TablesWriteTheirCells) {
  TWriterDoc doc;
  TZTTableItemInfo& table = doc.AddTable(2, 2);
  table_test::NameCells(table);
  // Cell d is emptied to show that a cell with only an empty paragraph gets a bare line break,
  // with no p element around it as there would be in the body.
  table.GetCells(1, 1)->Clear();
  table.GetCells(1, 1)->AddNL(u"", 0, 0);
  // A negative best width is a percentage: -50 is written as 50%.
  table.SetBestWidth(-50);
  // The arguments are row, column, columns spanned and rows spanned. Cells a and b become one with
  // colspan 2, and the texts of both are kept as two paragraphs.
  table.Rows().MergeCells(0, 0, 2, 1, true, false);
  doc.FormatAll();
  const std::string html = HTML(doc, CSS(ztsoMiddleOnly));
  EXPECT_TRUE(Contains(html, "<div><table width=\"50%\" border=0 cellpadding=1 cellspacing=2 style=\"border-width: 0px;"
                             " background-color: #ffffff;\" summary=\"\">\r\n"))
      << html;
  EXPECT_TRUE(Contains(html, "<tr valign=top>\r\n<td colspan=2><p>a</p>\r\n<p>b</p>\r\n</td>\r\n</tr>")) << html;
  EXPECT_TRUE(Contains(html, "<td><p>c</p>\r\n</td>\r\n<td><br>\r\n</td>\r\n</tr>")) << html;
  // Cell borders wider than the table's are given to every cell.
  table.SetCellBorderWidth(2);
  table.SetCellBorderStyle(zttbColor);
  // Colours hold red in the low byte, so 0x0000FF is red and is written as #ff0000.
  table.SetCellBorderColor(0x0000FF);
  // The table's own border stays at 0px while the border attribute turns to 1, and the 2px width,
  // colour and line style go onto each cell.
  EXPECT_TRUE(Contains(HTML(doc, CSS(ztsoMiddleOnly)),
                       "border=1 cellpadding=1 cellspacing=2 style=\"border-width: 0px; background-color: #ffffff;\" summary=\"\">"
                       "\r\n<tr valign=top>\r\n<td colspan=2 style=\"border-width : 2px; border-color: #ff0000; "
                       "border-style: solid;\"><p>a</p>"));
  // Takes the cell borders away again, because the XHTML and simple checks below expect border 0.
  // The html checked on the next line is still the string saved before the borders were set.
  table.SetCellBorderWidth(0);
  EXPECT_TRUE(Contains(html, "</table>\r\n</div>\r\n")) << html;
  const std::string xhtml = HTML(doc, CSS(ztsoMiddleOnly | ztsoXHTML));
  EXPECT_TRUE(Contains(xhtml, "<table width=\"50%\" border=\"0\" cellpadding=\"1\" cellspacing=\"2\"")) << xhtml;
  EXPECT_TRUE(Contains(xhtml, "<br />\r\n</td>")) << xhtml;
  const std::string simple = HTML(doc, Simple(ztsoMiddleOnly));
  EXPECT_TRUE(Contains(simple, "<table width=\"50%\" border=0 cellpadding=1 cellspacing=2 bgcolor=\"#ffffff\">"))
      << simple;
  EXPECT_FALSE(Contains(simple, "style=")) << simple;
}

// A row whose every slot is covered from above has no cell to write: it is left out and the
// cells reaching across it span one row fewer, so the cells keep their places.
TEST(HTMLWriter, FullyCoveredRowIsLeftOut) {
  TWriterDoc doc;
  // Merged as below, a fills column 0, b the other two columns of rows 0 and 1, and c and d one
  // column each of rows 2 and 3. No cell starts in row 1 or 3, so two rows and four cells are
  // written. The span of a drops from 4 to 2 and those of b, c and d from 2 to 1, which needs no
  // attribute; so rowspan appears once.
  TZTTableItemInfo& table = doc.AddTable(4, 3);
  table.Rows().MergeCells(0, 0, 1, 4, true, false);  // a: down all four rows
  table.Rows().MergeCells(0, 1, 2, 2, true, false);  // b: over row 1
  table.Rows().MergeCells(2, 1, 1, 2, true, false);  // c: over row 3
  table.Rows().MergeCells(2, 2, 1, 2, true, false);  // d: over row 3
  table_test::NameCells(table);
  doc.FormatAll();
  for (const THTMLCall& call : {CSS(ztsoMiddleOnly), CSS(ztsoMiddleOnly | ztsoXHTML), Simple(ztsoMiddleOnly)}) {
    const std::string html = HTML(doc, call);
    const bool xhtml = call.options & ztsoXHTML;
    EXPECT_EQ(CountOf(html, "<tr"), 2) << html;
    EXPECT_EQ(CountOf(html, "</tr>"), 2) << html;
    EXPECT_EQ(CountOf(html, "<td"), 4) << html;
    EXPECT_EQ(CountOf(html, "rowspan"), 1) << html;
    EXPECT_TRUE(Contains(html, xhtml ? "<td rowspan=\"2\">" : "<td rowspan=2>")) << html;  // a
    EXPECT_TRUE(Contains(html, xhtml ? "<td colspan=\"2\">" : "<td colspan=2>")) << html;  // b
  }
}

// Two-coloured borders: the light colour on the top and left of a raised border, on the right and
// bottom of a lowered one; the simple writer gives them as attributes.
TEST(HTMLWriter, TwoColouredTableBorders) {
  TWriterDoc doc;
  TZTTableItemInfo& table = doc.AddTable(1, 1);
  table_test::NameCells(table);
  table.SetBorderWidth(2);
  table.SetBorderStyle(zttbRaisedColor);
  table.SetBorderColor(0x000080);       // #800000
  table.SetBorderLightColor(0x8080FF);  // #ff8080
  table.SetCellBorderWidth(1);
  table.SetCellBorderStyle(zttbLoweredColor);
  table.SetCellBorderColor(0x008000);       // #008000
  table.SetCellBorderLightColor(0x80FF80);  // #80ff80
  doc.FormatAll();
  const std::string css = HTML(doc, CSS(ztsoMiddleOnly));
  // CSS lists sides as top, right, bottom, left. Raised therefore reads light, dark, dark, light,
  // and the lowered cell border below has the same pattern the other way round.
  EXPECT_TRUE(Contains(css, "style=\"border-color: #ff8080 #800000 #800000 #ff8080; border-style: solid; "
                            "background-color: #ffffff;\""))
      << css;
  EXPECT_TRUE(Contains(css, "<td style=\"border-color : #008000 #80ff80 #80ff80 #008000; border-style: solid;\">"))
      << css;
  const std::string simple = HTML(doc, Simple(ztsoMiddleOnly));
  EXPECT_TRUE(Contains(simple, "<table border=2 cellpadding=1 bordercolorlight=\"#ff8080\" "
                               "bordercolordark=\"#800000\" cellspacing=2 bgcolor=\"#ffffff\">"))
      << simple;
}

TEST(HTMLWriter, HostileDocumentStaysInert) {
  TWriterDoc doc;
  html_test::BuildHostileDocument(doc);
  for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoXHTML, ztsoInlineCSS, ztsoUseCheckpointsNames}) {
    for (bool css : {false, true}) {
      SCOPED_TRACE(testing::Message() << options << " " << css);
      const std::string html = HTML(doc, css ? CSS(options) : Simple(options));
      // The texts looked for are ones that escaping would break up. The last leaves out the first
      // letters of the scheme, so it matches the javascript and vbscript forms alike, with either
      // case of the s.
      EXPECT_FALSE(Contains(html, "<script")) << html;
      EXPECT_FALSE(Contains(html, "\" onmouseover")) << html;
      EXPECT_FALSE(Contains(html, "cript:alert")) << html;
      // One closing tag is expected where the CSS writer puts its classes in the head, and none
      // otherwise. A second would mean that a name from the document had ended the style element
      // early.
      EXPECT_EQ(CountOf(html, "</style>"), css && !(options & ztsoInlineCSS) ? 1 : 0) << html;
    }
  }
}

// A font name that is no run of identifiers ("Univers 55 Roman": one cannot begin with a digit)
// is quoted wherever a browser reads it as a family list, in its own case, so that the browser
// keeps the declaration: the face attributes of the simple writer, the style classes and the
// inline styles of the CSS writer.
TEST(HTMLWriter, FontNamesAreQuotedForBrowsers) {
  TWriterDoc doc;
  TFontInfo* univers = doc.sheet.TextStyles()->Add();
  univers->SetFontName("Univers 55 Roman");
  univers->SetSize(18);
  TFontInfo* wingdings = doc.sheet.TextStyles()->Add();
  wingdings->SetFontName("Wingdings 2");
  // The two new styles are the last in the collection, so they are addressed from its end: count -
  // 2 is Univers and count - 1 is Wingdings. This holds however many styles the sheet began with.
  const Integer count = doc.sheet.TextStyles()->Count();
  doc.AddNL(u"Plain ", 0, 0);
  doc.AddNL(u"Univers", count - 2, -1);
  doc.AddNL(u"P", count - 1, -1);
  for (TZTSaveOptions options : {TZTSaveOptions{0}, ztsoXHTML | ztsoUTF8}) {
    SCOPED_TRACE(testing::Message() << "options " << options);
    const std::string simple = HTML(doc, Simple(options));
    // The name takes single quotes because the attribute around it is already in double quotes;
    // the inline styles below depend on the same choice.
    EXPECT_TRUE(Contains(simple, " face=\"'Univers 55 Roman'\">Univers</font>")) << simple;
    // Its "P" is written as the check mark the face shows there.
    const std::string check = (options & ztsoUTF8) != 0 ? "\u2713" : "&#10003;";
    // Without UTF-8 the character is written as a numeric reference: U+2713 is 10003 in decimal.
    EXPECT_TRUE(Contains(simple, " face=\"'Wingdings 2'\">" + check + "</font>")) << simple;
    EXPECT_TRUE(Contains(simple, " face=\"Arial\">")) << simple;  // a name browsers read bare stays so
    const std::string classes = HTML(doc, CSS(options));
    EXPECT_TRUE(Contains(classes, " font-size: 18pt;\r\n font-family: 'Univers 55 Roman', ")) << classes;
    EXPECT_TRUE(Contains(classes, " font-family: 'Wingdings 2', ")) << classes;
    const std::string inlined = HTML(doc, CSS(options | ztsoInlineCSS));
    EXPECT_TRUE(Contains(inlined, "\"font-size: 18pt; font-family: 'Univers 55 Roman', ")) << inlined;
    EXPECT_TRUE(Contains(inlined, " font-family: 'Wingdings 2', ")) << inlined;
  }
}

// An XHTML style element is parsed as XML: an "&" from a style or font name would start a reference.
TEST(HTMLWriter, XHTMLStyleElementHoldsNoAmpersand) {
  TWriterDoc doc;
  // The ampersand has code 26 in hexadecimal, so CSS can write it as a backslash and 26, which
  // keeps the character itself out of the XML. The space that follows ends the escape, so that
  // later characters are not read as more digits.
  doc.sheet.TextStyles()->Items(0)->SetStyleName("Body & Text");
  doc.sheet.TextStyles()->Items(0)->SetFontName("Fish & Chips");
  doc.AddNL(u"Hello", 0, 0);
  const std::string html = HTML(doc, CSS(ztsoXHTML | ztsoUTF8));
  const std::size_t from = html.find("<style"), to = html.find("</style>");
  ASSERT_NE(to, std::string::npos) << html;
  // Cut down to the style element, because an ampersand elsewhere in the page may rightly start an
  // entity.
  const std::string style = html.substr(from, to - from);
  EXPECT_EQ(style.find('&'), std::string::npos) << style;
  EXPECT_TRUE(Contains(style, "span.ztts0 /* Body \\26 Text */\r\n")) << style;
  // The escape's own space, then the name's.
  EXPECT_TRUE(Contains(style, " font-family: 'Fish \\26  Chips', sans-serif;\r\n")) << style;
}

TEST(HTMLWriter, FileSavesReplaceTheFileInOneStepAndKeepPicturesBesideIt) {
  zt_test::TempDir dir;
  TWriterDoc doc;
  doc.AddNL(u"Picture:", 0, 0);
  auto picture = std::make_unique<TZTGraphicItemInfo>(&doc, picture_test::MakeBitmap(4, 4, 0xFF), ztvaBaseline);
  // Paragraph number -1 puts the picture into the paragraph of the text before it.
  picture->ParaNo = -1;
  doc.AddItem(u"", std::move(picture));
  const std::string file = dir.File("doc.html");
  // Counts the pictures saved and is passed by reference. It goes up before the file is named, so
  // the first picture is number 1 and the counter ends at 1.
  Integer imgSaveNo = 0;
  platform::TColor fileColor = platform::clNone;
  ASSERT_TRUE(doc.SaveHTMLEx(file, u"T", "../../escape/pic", u"", u"", u"", 0, platform::clNone, fileColor, imgSaveNo,
                             0, 0, 0, 0, nullptr));
  EXPECT_EQ(imgSaveNo, 1);
  // The prefix cannot leave the folder: its folder parts and ".." are dropped.
  EXPECT_TRUE(std::filesystem::exists(dir.File("escape/pic1.jpg")) || std::filesystem::exists(dir.File("pic1.jpg")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("../../escape/pic1.jpg")));
  const std::string html = platform::ReadFileBytes(file);
  // The link is relative to the page: of the prefix ../../escape/pic the steps upwards are gone
  // and the folder escape is kept.
  EXPECT_TRUE(Contains(html, "src=\"escape/pic1.jpg\"")) << html;
  // A save that cannot be done leaves the old file as it was.
  doc.style = nullptr;
  EXPECT_FALSE(doc.SaveHTML(file, u"T", "img", 0, platform::clNone, imgSaveNo, 0, 0, 0, 0, nullptr));
  // The page read before the failed save is compared byte for byte, so a save that emptied or
  // shortened the file before failing would show here.
  EXPECT_EQ(platform::ReadFileBytes(file), html);
  EXPECT_FALSE(doc.SaveHTML(dir.File("missing/folder/x.html"), u"T", "img", 0, platform::clNone, imgSaveNo, 0, 0, 0,
                            0, nullptr));
}

TEST(HTMLWriter, PageBackgroundPicture) {
  zt_test::TempDir dir;
  TWriterDoc doc;
  doc.AddNL(u"x", 0, 0);
  TZTBackground background(false);
  background.Style = bsCentered;
  auto bitmap = picture_test::MakeBitmap(8, 8, 0xFF00);
  background.AssignImage(bitmap.get(), &doc);
  THTMLCall call = CSS();
  call.path = dir.Path() + "/";
  call.color = 0x0000FF;
  call.background = &background;
  // A centred background turns into four declarations: the picture, no repetition, fixed to the
  // window, and the centre position.
  const std::string html = HTML(doc, call);
  EXPECT_TRUE(Contains(html, "body {\r\n  margin: 6px 7px 8px 5px;\r\n  background-color: #ff0000;\r\n"
                             "  background-image: url('img1.jpg');\r\n  background-repeat: no-repeat;\r\n"
                             "  background-attachment: fixed;\r\n  background-position: center center;\r\n}"))
      << html;
  EXPECT_TRUE(std::filesystem::exists(dir.File("img1.jpg")));
  call.css = false;
  // Saving again with the same call gives the picture the next number, img2.jpg. The simple writer
  // has only attributes for it, so the fixed background is written as bgproperties and no position
  // is given.
  const std::string simple = HTML(doc, call);
  EXPECT_TRUE(Contains(simple, "<body bgcolor=\"#ff0000\" background=\"img2.jpg\" bgproperties=fixed leftmargin=5"))
      << simple;
}

// An editor does not number its hyperlinks while they are not clickable: saving from it numbers
// them for the save, so each link is written with its own target, and forgets them after.
TEST(HTMLWriter, EditorNumbersItsLinksForTheSave) {
  // Installed before the editor is created and its handle requested, so that the test needs no
  // real window system.
  platform::SetUiBackend(std::make_unique<platform::THeadlessBackend>());
  // Declared before the editor, which holds a pointer to it: locals are destroyed in reverse
  // order, so the styles outlive the editor.
  TZTStyle style;
  style.TextStyles()->Add()->SetJump(true);
  const Integer link = style.TextStyles()->Count() - 1;
  TZentrovaEdit edit;
  edit.SetStyle(&style);
  edit.SetBounds(0, 0, 400, 300);
  edit.HandleNeeded();
  // Puts the id into the target, so the saved page shows which number each link had. Links that
  // had not been numbered could not come out with the different targets expected below.
  edit.OnWriteHyperlink = [](TCustomZentrova*, Integer id, TCustomZTData*, Integer, TZTSaveFormat,
                             std::u16string& target, std::u16string&) {
    target = u"http://t/" + platform::UTF8ToUTF16(std::to_string(id));
  };
  TCustomZTData& doc = *edit.ZTData;
  doc.Clear();
  doc.AddNL(u"first", link, 0);
  doc.AddNL(u" and ", 0, -1);
  doc.AddNL(u"second", link, -1);
  edit.Format();
  const std::string html = HTML(doc, CSS(ztsoMiddleOnly));
  // The numbers count links, not items: "second" is the third item but gets 1, since the plain
  // text between the links takes none.
  EXPECT_TRUE(Contains(html, "href=\"http://t/0\">first</a>")) << html;
  EXPECT_TRUE(Contains(html, "href=\"http://t/1\">second</a>")) << html;
  EXPECT_FALSE(doc.GetFlags().Contains(ztflUseJumps));
}

}  // namespace
}  // namespace zt
