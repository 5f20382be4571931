/*
 * Builds the sample document in memory from fixed text and saves it to a file or returns its
 * bytes. BuildSampleDocument fills in the styles, save options and page settings first, then hands
 * one writer to the section functions, which append their items in reading order. Both saving
 * functions start from a fresh document and pass the same save arguments, so they produce the same
 * content. Section numbers, figure numbers, checkpoint names and style names are also typed into
 * the prose, so a change to the structure usually needs a matching change to the text.
 */
#include "tools/make_sample/sample_document.h"

#include "foundation/zt_memory_stream.h"
#include "platform/rtl/random.h"
#include "platform/rtl/streams.h"
#include "tools/make_sample/sample_pictures.h"
#include "tools/make_sample/sample_styles.h"
#include "tools/make_sample/sample_writer.h"

namespace zt::sample {
namespace {

using W = TSampleWriter;

// Shared by the rule below the title and the one before the closing line, so that both match. A
// TColor holds red in its lowest byte: this is red 0x1F, green 0x3A and blue 0x6B, a dark blue.
constexpr platform::TColor kRuleColor = 0x6B3A1F;

// The unit is chosen before the sizes because the numbers that follow are meant as millimetres. An
// A4 page of 210 by 297 with these margins leaves 210 - 25 - 20 = 165 for the width of the text
// and 297 - 20 - 20 = 257 for its height.
void SetUpPage(TZTStandaloneDocument& doc) {
  TZTDocParameters& page = doc.DocParameters();
  page.SetUnits(ztuMillimeters);
  page.SetPageWidth(210);
  page.SetPageHeight(297);
  page.SetLeftMargin(25);
  page.SetRightMargin(20);
  page.SetTopMargin(20);
  page.SetBottomMargin(20);
  // Header and footer positions are half of the 20 mm top and bottom margins, which keeps their
  // starting points outside the body text.
  page.SetHeaderY(10);
  page.SetFooterY(10);
  page.SetTitle(u"Nimbara");
  page.SetComments(u"The sample document of the demo program: a short tour of the Zentrova rich-text family.");
  // The properties are Name=Value strings kept apart from the page parameters, so the title is
  // stored in both places and has to be changed in both.
  doc.DocProperties().Add("Title=Nimbara");
  doc.DocProperties().Add("Subject=A short tour of the Zentrova rich-text family");
  doc.DocProperties().Add("Language=en");
}

// Writes the title block, the introduction and the contents list. The contents are ordinary
// paragraphs typed by hand, not collected from the headings, so a renamed or moved section has to
// be changed here too.
void AddTitle(W& w) {
  w.Para(psTitle, u"Nimbara", tsTitle);
  w.Para(psSubtitle, u"A short tour of the Zentrova rich-text family", tsSubtitle);
  w.Break(2, ztbsLine, kRuleColor);
  w.Para(psBody, u"This document is the first thing the demo program shows. It was not typed in an editor: a "
                 u"small generator program kept next to the library builds it item by item in memory and "
                 u"saves it with the library's own native-format writer. Everything you see here is therefore "
                 u"something the document model can hold, and every feature it mentions is used somewhere on "
                 u"these pages.");
  w.Para(psContents, u"Contents", tsBold);
  // Number and title of each level-one section, in the order in which BuildSampleDocument adds
  // them. The titles repeat the text of the Heading calls; level-two headings are not listed.
  const char16_t* sections[][2] = {
      {u"1", u"The document model"},  {u"2", u"Text styles"},     {u"3", u"Paragraph styles"},
      {u"4", u"Lists"},               {u"5", u"Tabs and leaders"}, {u"6", u"Pictures and figures"},
      {u"7", u"Labels and sequences"}, {u"8", u"Saving and export"}, {u"9", u"What comes next"},
  };
  // Runs parallel to sections: the entry at an index describes the section at the same index, so
  // both arrays must keep the same order and length.
  const char16_t* topics[] = {u"items, paragraphs, checkpoints", u"fonts, colours, effects",
                              u"alignment, spacing, borders",    u"bullets and numbering",
                              u"tab stops, tab items",           u"bitmaps in the text flow",
                              u"badges and numbered captions",   u"native format, RTF, HTML, text",
                              u"notes, tables, layout"};
  // The bound 9 is the length of both arrays; a new section needs an entry in each and a higher
  // bound. For i = 3 the line reads "4", a tab, "Lists", a tab in the leader style, then "bullets
  // and numbering" in italics.
  for (int i = 0; i < 9; ++i)
    w.Para(psContents, sections[i][0]).Tab().Run(sections[i][1]).Tab(tsLeader).Run(topics[i], tsItalic);
}

// Para starts a paragraph and each chained Run continues it, so a change of style in the middle of
// a sentence splits the sentence into several calls. The strings carry their own spaces and
// punctuation at the joints, which keeps the styled run down to the words it is meant to mark.
void AddDocumentModel(W& w) {
  // Level, visible text and checkpoint name. The section number is part of the text and is not
  // counted, so it must agree with the contents list. Each heading here passes a checkpoint name
  // of its own, which keeps a search by name unambiguous.
  w.Heading(1, u"1  The document model", u"model");
  w.Para(psBody, u"A Zentrova document is an ordered list of ")
      .Run(u"items", tsBold)
      .Run(u". Most items hold text; others are pictures, tabs, list markers, labels, numbered sequences "
           u"or horizontal rules. Each item knows the number of its text style and of its paragraph "
           u"style, and whether it starts a new paragraph, starts a new line inside the current paragraph, "
           u"or simply continues the line. There is no separate tree of paragraphs: the paragraphs are the "
           u"runs of items between two paragraph starts, which keeps adding, deleting and merging items cheap "
           u"even in long documents.");
  w.Para(psBody, u"Styles are not stored in the items themselves. An item refers by index to a shared ")
      .Run(u"style sheet", tsItalic)
      .Run(u" with three collections: text styles (font, size, colour, effects), paragraph styles "
           u"(alignment, indents, spacing, borders, background, tab stops) and list styles (one description "
           u"per list level). Changing a style therefore changes every item that uses it, and two documents "
           u"can share one sheet.");
  w.Para(psBody, u"Documents can nest: an item may own documents of its own, and settings such as the native-"
                 u"format options, the page parameters and the document properties are asked of the root "
                 u"document. A document that is not shown in a viewer, like the one this generator builds, "
                 u"answers those questions itself.");
  w.Para(psBody, u"Items also carry a few properties of their own: a tag for the program that built the "
                 u"document, a hint shown when the pointer rests on the item, and flags that hide it or keep a "
                 u"page break before it. Text may run from left to right or from right to left, taken from the "
                 u"text style, the paragraph style or the document, and a whole document can be turned by a "
                 u"quarter, half or three quarters of a turn to show vertical text.");
  w.Heading(2, u"Checkpoints", u"checkpoints");
  // The names shown in code style are the ones passed to the headings of sections 1, 2 and 4. They
  // are plain text here, so renaming one of those checkpoints means editing this paragraph as
  // well.
  w.Para(psBody, u"A ")
      .Run(u"checkpoint", tsBold)
      .Run(u" is a named mark attached to an item. Checkpoints form a chain in document order, may carry a "
           u"tag, and can be found by name or by tag. Every heading of this document has one (")
      .Run(u"model", tsCode)
      .Run(u", ")
      .Run(u"styles", tsCode)
      .Run(u", ")
      .Run(u"lists", tsCode)
      .Run(u" and so on), so that a program can jump straight to a section or cut a section out with a single "
           u"call.");
  w.Para(psNote, u"Tip: ", tsBold)
      .Run(u"the item list, the checkpoint chain and the style sheet are all that a document needs. Layout, "
           u"drawing and editing are built on top of them and never change what is stored.");
}

// Demonstrates text styles by using them: the wording of a run describes the style it is written
// in. Exchanging a style constant without its words would make the sentence untrue.
void AddTextStyles(W& w) {
  w.Heading(1, u"2  Text styles", u"styles");
  w.Para(psBody, u"A text style describes how a run of characters looks. The runs in this paragraph use a "
                 u"different style each: ")
      .Run(u"bold", tsBold)
      .Run(u", ")
      .Run(u"italic", tsItalic)
      .Run(u", ")
      .Run(u"underlined", tsUnderline)
      .Run(u", ")
      .Run(u"bold and italic together", tsBoldItalic)
      .Run(u", ")
      .Run(u"struck out", tsStrikeOut)
      .Run(u", and ")
      .Run(u"highlighted with a background colour", tsHighlight)
      .Run(u". Colours are part of the style as well: ")
      .Run(u"a warning in red", tsRed)
      .Run(u", ")
      .Run(u"a remark in green", tsGreen)
      .Run(u", and ")
      .Run(u"a link-like blue", tsBlue)
      .Run(u".");
  w.Para(psBody, u"Fonts and sizes change from run to run just as easily. This sentence switches to ")
      .Run(u"a serif face at twelve points", tsSerif)
      .Run(u", then to ")
      .Run(u"a fixed-pitch face for code", tsCode)
      .Run(u", then to ")
      .Run(u"small print", tsSmall)
      .Run(u" and to ")
      .Run(u"large type", tsLarge)
      .Run(u", and back to the normal eleven-point text. Raised and lowered characters are styles too: the "
           u"area of a circle is \u03C0r")
      .Run(u"2", tsSuperscript)
      .Run(u", and water is H")
      .Run(u"2", tsSubscript)
      .Run(u"O.");
  w.Para(psBody, u"Text is stored as Unicode, so any script the fonts can show may appear in a document: "
                 u"Gr\u00FC\u00DFe, \u00E7a va, \u0437\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439, "
                 u"\u03BA\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1, and symbols such as \u2190 \u2192 \u2211 "
                 u"\u221E \u2713. Each text style also remembers whether its items are Unicode or 8-bit text "
                 u"in a code page, which matters when older files are read.");
  w.Heading(2, u"Style names and merging", u"style-names");
  // The style names quoted here are typed in, not read from the style sheet, so they have to
  // follow the names that DefineSampleStyles gives.
  w.Para(psBody, u"Every style has a name (")
      .Run(u"Heading 1", tsCode)
      .Run(u", ")
      .Run(u"Caption", tsCode)
      .Run(u", ")
      .Run(u"Tab leader", tsCode)
      .Run(u" ...). When a document is loaded into a viewer that already has a style sheet, its styles are "
           u"merged by content: a loaded style that equals an existing one reuses it, and only new styles "
           u"are added. Unused styles can be deleted later, and every reference in the document is "
           u"renumbered in one pass.");
}

// Most paragraphs here describe their own layout, so text and paragraph style belong together: the
// justified one relies on psBody, and the three short ones after it on psNormal, psCentered and
// psRight.
void AddParagraphStyles(W& w) {
  w.Heading(1, u"3  Paragraph styles", u"paragraphs");
  w.Para(psBody, u"Paragraph styles decide how the lines of a paragraph are placed. This paragraph is "
                 u"justified: its lines are stretched to both margins, except the last one. The body text of "
                 u"this document also uses a little extra line spacing and some space after each paragraph, "
                 u"and keeps single lines from being left alone at the top or bottom of a page.");
  w.Para(psNormal, u"This paragraph is aligned to the left, the default for most text.");
  w.Para(psCentered, u"This one is centred between the margins.");
  w.Para(psRight, u"And this one is aligned to the right.");
  w.Para(psBody, u"Headings are ordinary paragraphs whose style has an outline level. The level-one headings of "
                 u"this document have a rule underneath, drawn as a paragraph border with only its bottom side "
                 u"visible, and they are kept on the same page as the paragraph that follows them. Indents, "
                 u"borders and background colours combine freely, as in the code sample below:");
  // One paragraph per line of code, with a paragraph style for the block and a text style for the
  // characters. The sample is text that no compiler checks; its save call repeats the arguments
  // used in WriteSampleDocument and should change along with them.
  w.Para(psCode, u"TZTStandaloneDocument doc;", tsCode);
  w.Para(psCode, u"sample::BuildSampleDocument(doc);", tsCode);
  w.Para(psCode, u"doc.SaveZTF(\"app/Nimbara.ztf\", false, clNone, nullptr, nullptr, true);", tsCode);
  w.Para(psNote, u"Note: ", tsBold)
      .Run(u"the boxed paragraph you are reading has left and right indents, a pale background and a "
           u"single-line border with a small offset. All of it comes from its paragraph style, ")
      .Run(u"Note", tsCode)
      .Run(u".");
}

// Each ListItem call names a list style, a level counted from 0 and the text. Nesting comes from
// the level alone: no call opens or closes a list, so the order of the calls and their levels make
// up the whole structure.
void AddLists(W& w) {
  w.Heading(1, u"4  Lists", u"lists");
  w.Para(psBody, u"A list paragraph starts with a list marker. The marker names a list style and a level; the "
                 u"level decides what the marker shows and where the text begins. Bulleted levels show a "
                 u"character or a picture, numbered levels a counter in decimal, letters or Roman numerals. "
                 u"Here is a bulleted list on three levels:");
  // The levels run 0, 1, 1, 0, 1, 2, 2, 1, 0, so the list steps down to the third level and back
  // up, showing the three levels that the paragraph before it promises.
  w.ListItem(lsBullets, 0, u"Text items in any text style");
  w.ListItem(lsBullets, 1, u"Unicode text, with 8-bit text in code pages for older data");
  w.ListItem(lsBullets, 1, u"Hidden text that is kept but not shown");
  w.ListItem(lsBullets, 0, u"Non-text items that sit in the line like characters");
  w.ListItem(lsBullets, 1, u"Pictures, labels, sequences and tabs");
  w.ListItem(lsBullets, 2, u"Each of them saves itself to the native format");
  w.ListItem(lsBullets, 2, u"and writes itself to RTF, HTML and plain text");
  w.ListItem(lsBullets, 1, u"List markers, like the ones in front of these lines");
  w.ListItem(lsBullets, 0, u"Full-width items such as the horizontal rule");
  w.Para(psBody, u"Numbered lists count their markers in document order. A level can restart when a higher "
                 u"level appears, and its format string may include the counters of the levels above it, which "
                 u"gives legal-style numbers:");
  // Three items at level 0 with their sub-steps in between. Markers are counted in document order,
  // so moving a call also changes the numbers of the items after it.
  w.ListItem(lsNumbers, 0, u"Build the document in memory");
  w.ListItem(lsNumbers, 1, u"Define the text, paragraph and list styles");
  w.ListItem(lsNumbers, 1, u"Add paragraphs, runs and items");
  w.ListItem(lsNumbers, 2, u"text runs in their styles");
  w.ListItem(lsNumbers, 2, u"markers, tabs, labels and pictures");
  w.ListItem(lsNumbers, 0, u"Save it in the native format");
  w.ListItem(lsNumbers, 1, u"choose the text or the binary form");
  w.ListItem(lsNumbers, 1, u"include the styles, properties and page parameters");
  w.ListItem(lsNumbers, 0, u"Open it in the demo program");
  w.Para(psBody, u"A marker can also restart the counting at any number. The next list uses the same list "
                 u"style but starts again at ten:");
  // The last two arguments ask for a restart and give its number. Only the first item passes them,
  // so the three items count 10, 11, 12; repeating them on the next item would start at ten again.
  w.ListItem(lsNumbers, 0, u"Restarted at ten", true, 10);
  w.ListItem(lsNumbers, 0, u"and counting on from there");
  w.ListItem(lsNumbers, 0, u"without touching the list above");
}

// Lays out a table with tab stops instead of a table item. A line reaches its columns by position:
// the first tab leads to the centred stop and the second to the right one, so a line needs both
// tabs to fill the last column.
void AddTabs(W& w) {
  w.Heading(1, u"5  Tabs and leaders", u"tabs");
  w.Para(psBody, u"Tab stops belong to the paragraph style. Each stop has a position, an alignment (left, "
                 u"right or centre) and an optional leader, a character repeated to fill the gap before the "
                 u"text. A tab in the text is an item of its own with a text style, so its leader can have a "
                 u"colour of its own. The table below uses two stops: a centred one with a dash leader and "
                 u"a right one with dots.");
  // One line of the table, in column order. The pointers refer to string literals, which live as
  // long as the program, so nothing has to be copied or freed.
  struct Row {
    const char16_t* format;
    const char16_t* extension;
    const char16_t* writer;
  };
  const Row rows[] = {
      {u"Native format, text form", u".ztf", u"library"}, {u"Native format, binary form", u".ztf", u"library"},
      {u"Rich Text Format", u".rtf", u"library"},          {u"HTML, with or without CSS", u".html", u"library"},
      {u"Plain text", u".txt", u"library"},                {u"Paginated formats", u"several", u"export pack"},
  };
  // The header line uses the same paragraph style as the rows, so its columns line up with theirs,
  // but its tabs do not name the leader style.
  w.Para(psTabTable, u"Format", tsBold).Tab().Run(u"Extension", tsBold).Tab().Run(u"Written by", tsBold);
  // The loop takes its length from the array, so a format can be added to rows alone. The plain
  // text row becomes "Plain text", a tab, ".txt" in code style, a tab and "library".
  for (const Row& r : rows)
    w.Para(psTabTable, r.format).Tab(tsLeader).Run(r.extension, tsCode).Tab(tsLeader).Run(r.writer);
  w.Para(psBody, u"The contents list on the first page works the same way: a left stop for the section "
                 u"title and a right stop with a dotted leader for the topics. Tabs without a stop move to the "
                 u"next multiple of the style sheet's default tab width.");
}

// The pictures are generated during the build and not loaded from files, so the generator needs no
// image beside it and the result does not depend on the directory it runs in.
void AddPictures(W& w) {
  w.Heading(1, u"6  Pictures and figures", u"pictures");
  w.Para(psBody, u"Pictures are items in the text flow. They can be shown at their own size or at a size of "
                 u"their own, aligned to the baseline or to the middle of the line, and they are split across "
                 u"pages when they are taller than a page. Both pictures below were drawn pixel by pixel by the "
                 u"generator and are stored inside the document as PNG images.");
  // The chart has to stay ahead of the gradient: caption numbers follow document order, while the
  // next paragraph has "Figure 1" and "Figure 2" typed in as plain text.
  w.Figure(MakeBarChart(), u"A bar chart", u"A bar chart drawn by the generator.");
  w.Para(psBody, u"Figure 1 is a plain bar chart with grid lines. Figure 2 is a colour gradient: the hue "
                 u"changes from left to right and the lightness from top to bottom. Neither needs any file "
                 u"beside the document, because the picture bodies are saved with it.");
  w.Figure(MakeColorGradient(), u"A colour gradient", u"Hue across, lightness down.");
  w.Para(psBody, u"When a picture is written to HTML it is saved as a separate image file beside the page, "
                 u"under the next free name, unless the program decides to save it itself; in RTF it is embedded "
                 u"in the document. The alternative text given to each picture above is kept with it and "
                 u"written to HTML as well, so that readers who cannot see the image still learn what it shows.");
  w.Para(psBody, u"A picture may also be saved without its body, by name only; the program that reads the "
                 u"document is then asked for it, or the name is resolved as a file beside the document. "
                 u"Hot pictures, finally, act as links and report a jump when they are clicked.");
}

void AddLabelsAndSequences(W& w) {
  w.Heading(1, u"7  Labels and sequences", u"labels");
  // The badges are chained like runs but added as label items, so they sit inside the sentence;
  // the surrounding strings supply the spaces on both sides.
  w.Para(psBody, u"A label is a short text in a style of its own that behaves like a single character: the "
                 u"caret moves over it in one step and the text inside cannot be edited by accident. Labels "
                 u"make good badges ")
      .Label(u"NEW", tsLabelNew, u"A label item")
      .Run(u" and tags ")
      .Label(u"INFO", tsLabelInfo, u"Another label item")
      .Run(u" inside running text.");
  // Both "section 6" and the sequence name are typed here. A further figure would renumber the
  // captions by itself, but not the references written into the prose.
  w.Para(psBody, u"A sequence is a label whose text is a number: its position among the sequence items of the "
                 u"same name. The numbers after \u201CFigure\u201D in the captions of section 6 are sequence "
                 u"items of the sequence ")
      .Run(u"Figure", tsCode)
      .Run(u"; insert a picture with its caption before them and both numbers move on by one. Sequences "
           u"count in decimal, letters or Roman numerals, can restart at any number, and can wrap their "
           u"number in a format such as \u201C(%s)\u201D.");
}

void AddExport(W& w) {
  w.Heading(1, u"8  Saving and export", u"export");
  w.Para(psBody, u"The native format stores everything the model holds: items with their styles and "
                 u"checkpoints, the style sheet, the page parameters, the document properties and, when "
                 u"asked, the background and the layout. It comes in two forms that read the same way:");
  // This statement holds because SampleSaveOptions leaves out ztfoSaveBinary; choosing the binary
  // form there would make the sentence wrong.
  w.ListItem(lsBullets, 0, u"The text form writes one record per item in readable lines. This file uses "
                           u"it, so that changes to the sample show up clearly in version control.");
  w.ListItem(lsBullets, 0, u"The binary form is more compact and is what a viewer writes by default.");
  w.Para(psBody, u"Besides the native format, documents are written as RTF for word processors, as HTML "
                 u"(with or without style sheets) for browsers, and as plain text. RTF can also be read back. "
                 u"The export pack adds further formats, eighteen in all, for the paginated documents of the "
                 u"Nimbara page-layout editor.");
  w.Heading(2, u"Round trips", u"round-trips");
  // The promise of identical output rests on fixed text, generated pictures and the random seed
  // set in BuildSampleDocument. A time, a path or any other value that varies between runs would
  // break it if it entered the document.
  w.Para(psBody, u"Loading a native-format file and saving it again gives the same bytes. The tests of the "
                 u"library check this for this very document, and also check that running the generator again "
                 u"gives exactly the file that is kept in the repository, so the two can never drift apart.");
}

// The flag chooses the kind of note: false for a footnote, true for an endnote. Each Note follows
// its word directly and the next Run brings the space or full stop, so the mark stays attached to
// the word. The two kinds count separately: the two footnotes are 1 and 2, and the endnote between
// them does not use up a number.
void AddNotes(W& w) {
  w.Para(psBody, u"Notes are small documents of their own, held by an item in the text. A footnote")
      .Note(false, u"Footnotes are numbered through the whole document, 1, 2, 3 and so on.")
      .Run(u" is printed at the foot of its page; an endnote")
      .Note(true, u"Endnotes have their own numbering, in Roman numerals by default.")
      .Run(u" is collected at the end of the document. A note may hold any item a document can hold")
      .Note(false, u"Even a picture, a list or another note.")
      .Run(u".");
}

void AddClosing(W& w) {
  w.Heading(1, u"9  What comes next", u"next");
  w.Para(psBody, u"The library grows in layers. After the document model, the native format and the "
                 u"item kinds shown here come tables, the layout engine that breaks this text into lines and "
                 u"pages, the viewer and the editor with undo. When they arrive, this document will show them "
                 u"too, and the demo program will page through it exactly as it would be printed.");
  // The notes have no heading of their own and belong to section 9. They come before the dotted
  // rule so that the closing line remains the last paragraph of the body.
  AddNotes(w);
  w.Break(1, ztbsDotted, kRuleColor);
  w.Para(psCentered, u"Nimbara \u2014 written by the sample generator with the Zentrova native-format writer.",
         tsCaption);
}

}  // namespace

// Starts from the viewer's defaults and changes just three options, so the others follow the
// library if its defaults change. Text form keeps differences between two versions of the file
// readable, and the included styles let the file carry its own formatting.
TZTFOptions SampleSaveOptions() {
  TZTFOptions options = ZTViewerDefaultZTFOptions;
  options.Exclude(ztfoSaveBinary);
  options.Include(ztfoSaveTextStyles);
  options.Include(ztfoSaveParaStyles);
  return options;
}

// Appends to the document it is given, so callers pass a new one. Seeding also affects the caller:
// it restarts the random source of the whole process, not one private to this function.
void BuildSampleDocument(TZTStandaloneDocument& doc) {
  // List styles draw their ids from the process's random source: from the start of its
  // sequence, so that the file does not depend on what the process did before.
  platform::RandSeed(0);
  // The style sheet is filled before anything is written, because the items added below refer to
  // its styles instead of carrying their own formatting.
  DefineSampleStyles(doc.Style());
  // The options stay with the document. The save calls below do not pass any, so this is the one
  // place that decides the form of both the file and the returned bytes.
  doc.SetZTFOptions(SampleSaveOptions());
  SetUpPage(doc);
  // The sections share this writer, and each adds behind the previous one. The order of the calls
  // must therefore match the typed numbers: AddDocumentModel is section 1 and AddClosing, nine
  // calls after AddTitle, is section 9.
  TSampleWriter w(doc);
  AddTitle(w);
  AddDocumentModel(w);
  AddTextStyles(w);
  AddParagraphStyles(w);
  AddLists(w);
  AddTabs(w);
  AddPictures(w);
  AddLabelsAndSequences(w);
  AddExport(w);
  AddClosing(w);
}

// Gives the content of the file without touching the disk, which allows a comparison with a stored
// copy. An empty string means that saving failed.
std::string SampleDocumentBytes() {
  TZTStandaloneDocument doc;
  BuildSampleDocument(doc);
  platform::TStringStream out;
  // These arguments match those in WriteSampleDocument and must stay equal to them, or the
  // returned bytes would no longer stand for the written file.
  if (!doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true)) return {};
  return out.DataString();
}

// The result is that of the save call alone; RunMakeSample turns false into its message and exit
// code 1.
bool WriteSampleDocument(const std::string& fileName) {
  TZTStandaloneDocument doc;
  BuildSampleDocument(doc);
  return doc.SaveZTF(fileName, false, platform::clNone, nullptr, nullptr, true);
}

}  // namespace zt::sample
