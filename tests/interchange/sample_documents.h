// Documents that exercise the RTF writer as a whole, shared by the round trip through our RTF
// import and the checks with LibreOffice: styles, lists, tables with merged and nested cells,
// pictures, notes, headers and footers, hyperlinks, text in five scripts, sub- and superscripts and
// right-to-left paragraphs in a list and out of one. Each comes with
// what an independent reader must find in its RTF.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "model/items/picture_items.h"
#include "tests/interchange/writer_test_support.h"
#include "tests/model/note_test_support.h"
#include "tests/model/picture_test_support.h"

namespace zt::writer_test {

struct TSample {
  const char* name;
  void (*build)(TWriterDoc& doc, TWriterDoc& header, TWriterDoc& footer);
  // What a reader must find: the text of the body, one paragraph (or table cell) a line, list
  // labels left out and a note as its number; the list labels in order; table cells (own and
  // covered) and pictures.
  const char* text;
  std::vector<std::string> listLabels;
  int tableCells;
  int coveredCells;
  int pictures;
  bool hasHeaderFooter;
  int rightToLeftParagraphs = 0;
};

// Text styles: 0 plain, 1 plain Unicode, 2 bold, 3 italic blue, 4 hyperlink; paragraph styles: 0
// plain, 1 centred heading, 2 indented with space after.
inline void AddSampleStyles(TWriterDoc& doc) {
  TFontInfos& fonts = *doc.sheet.TextStyles();
  TFontInfo* bold = fonts.Add();
  bold->SetStyle(platform::TFontStyles{platform::fsBold});
  bold->SetSize(14);
  TFontInfo* italic = fonts.Add();
  italic->SetStyle(platform::TFontStyles{platform::fsItalic});
  italic->SetColor(0xFF0000);
  italic->SetFontName("Times New Roman");
  TFontInfo* link = fonts.Add();
  link->SetJump(true);
  link->SetColor(0xFF0000);
  link->SetStyle(platform::TFontStyles{platform::fsUnderline});
  TParaInfo* heading = doc.sheet.ParaStyles()->Add();
  heading->SetAlignment(ztaCenter);
  heading->SetOutlineLevel(1);
  TParaInfo* indented = doc.sheet.ParaStyles()->Add();
  indented->SetLeftIndent(20);
  indented->SetSpaceAfter(6);
}

// What the header, the footer and the note of "notes and headers" and a link of "hyperlinks" end
// with: Greek, CJK and a character beyond U+FFFF, a space after each.
inline const std::u16string kStoryScripts = u" \u03B1\u03B2 \u4E2D\u6587 \U0001F600 x";

inline const std::vector<TSample>& Samples() {
  static const std::vector<TSample> samples = {
      {"styles",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         AddSampleStyles(doc);
         doc.AddNL(u"Report", 2, 1);
         doc.AddNL(u"Plain ", 0, 2);
         doc.AddNL(u"bold", 2, -1);
         doc.AddNL(u" and ", 0, -1);
         doc.AddNL(u"italic {braces} \\ backslash", 3, -1);
         doc.AddNL(u"Second line", 0, 0);
       },
       "Report\nPlain bold and italic {braces} \\ backslash\nSecond line", {}, 0, 0, 0, false},
      {"lists",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         const Integer numbers = marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s."}, {ztlstLowerAlpha, "%1:s)"}});
         for (TZTListLevel* level : {doc.sheet.ListStyles()->Items(numbers)->Levels().Items(0),
                                     doc.sheet.ListStyles()->Items(numbers)->Levels().Items(1)}) {
           level->SetLeftIndent(level->Index() * 24 + 24);
           level->SetFirstIndent(0);
           level->SetMarkerIndent(level->Index() * 24);
         }
         doc.AddNL(u"Before", 0, 0);
         AddMarkerPara(doc, numbers, 0, u"one");
         AddMarkerPara(doc, numbers, 0, u"two");
         AddMarkerPara(doc, numbers, 1, u"two a");
         AddMarkerPara(doc, numbers, 0, u"three");
         doc.AddNL(u"After", 0, 0);
       },
       "Before\none\ntwo\ntwo a\nthree\nAfter", {"1.", "2.", "a)", "3."}, 0, 0, 0, false},
      {"tables",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         doc.AddNL(u"Grid", 0, 0);
         TZTTableItemInfo& table = doc.AddTable(3, 3);
         table.SetCellBorderWidth(1);
         table.SetBorderWidth(1);
         table.SetCellBorderStyle(zttbColor);
         table_test::NameCells(table);
         table.Rows().MergeCells(0, 0, 2, 1, true, false);  // a b
         table.Rows().MergeCells(1, 2, 1, 2, true, false);  // f i
         TZTTableCellData& cell = *table.GetCells(2, 0);
         cell.Clear();
         auto inner = std::make_unique<TZTTableItemInfo>(1, 2, &cell);
         inner->ParaNo = 0;
         table_test::NameCells(*inner);
         table_test::SetText(*inner->GetCells(0, 0), u"n1");
         table_test::SetText(*inner->GetCells(0, 1), u"n2");
         cell.AddItem(u"", std::move(inner));
         doc.AddNL(u"End", 0, 0);
         doc.FormatAll();
       },
       "Grid\na\nb\nc\nd\ne\nf\ni\nn1\nn2\nh\nEnd", {}, 9, 2, 0, false},
      {"pictures",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         doc.AddNL(u"Two pictures:", 0, 0);
         for (platform::TColor color : {platform::TColor{0x0000FF}, platform::TColor{0x00FF00}}) {
           auto picture = std::make_unique<TZTGraphicItemInfo>(&doc, picture_test::MakeBitmap(16, 8, color), ztvaBaseline);
           picture->ParaNo = -1;
           doc.AddItem(u"", std::move(picture));
         }
         doc.AddNL(u"done", 0, 0);
       },
       "Two pictures:\ndone", {}, 0, 0, 2, false},
      {"notes and headers",
       [](TWriterDoc& doc, TWriterDoc& header, TWriterDoc& footer) {
         header.AddNL(u"Page header" + kStoryScripts, 0, 0);
         footer.AddNL(u"Page footer" + kStoryScripts, 0, 0);
         doc.AddNL(u"Text with a note", 0, 0);
         note_test::AddReference(*note_test::AddNote(doc, u"The note" + kStoryScripts));
         doc.AddNL(u" and more.", 0, -1);
       },
       "Text with a note1 and more.", {}, 0, 0, 0, true},
      {"hyperlinks",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         AddSampleStyles(doc);
         doc.AddNL(u"Visit ", 0, 0);
         doc.AddNL(u"the site" + kStoryScripts, 4, -1);
         doc.AddNL(u" or ", 0, -1);
         doc.AddNL(u"the end", 4, -1);
         doc.GetItem(3)->JumpID = 1;
         doc.AddNL(u"End", 0, 0);
         doc.AddCheckpointToItem(4, {}, false, u"end mark \u03B1\u03B2");
         doc.targets[0] = u"http://example.com/a?b=1&c={2}";
         doc.targets[1] = u"#end mark \u03B1\u03B2";
       },
       "Visit the site \xCE\xB1\xCE\xB2 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 x or the end\nEnd", {}, 0, 0, 0, false},
      {"five scripts",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         doc.AddNL(u"Caf\u00E9 cr\u00E8me br\u00FBl\u00E9e", 0, 0);
         doc.AddNL(u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", 0, 0);
         doc.AddNL(u"\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u044F\u0437\u044B\u043A", 0, 0);
         doc.AddNL(u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0", 0, 0);
         doc.AddNL(u"\u0639\u0631\u0628\u064A", 0, 0);
         doc.AddNL(u"\U0001F600 beyond the basic plane", 0, 0);
       },
       "Caf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e\n"
       "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC\n"
       "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 \xD1\x8F\xD0\xB7\xD1\x8B\xD0\xBA\n"
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\n"
       "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\n"
       "\xF0\x9F\x98\x80 beyond the basic plane",
       {}, 0, 0, 0, false},
      {"sub- and superscripts",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         TFontInfos& fonts = *doc.sheet.TextStyles();
         fonts.Add()->SetSubSuperScriptType(ztsssSuperScript);
         fonts.Add()->SetSubSuperScriptType(ztsssSubscript);
         const Integer super = fonts.Count() - 2, sub = fonts.Count() - 1;
         doc.AddNL(u"E=mc", 0, 0);
         doc.AddNL(u"2", super, -1);
         doc.AddNL(u" and H", 0, -1);
         doc.AddNL(u"2", sub, -1);
         doc.AddNL(u"O plus more words", 0, -1);
         doc.AddNL(u"Next paragraph ends raised", 0, 0);
         doc.AddNL(u"1", super, -1);
         doc.AddNL(u"Last one", 0, 0);
       },
       "E=mc2 and H2O plus more words\nNext paragraph ends raised1\nLast one", {}, 0, 0, 0, false},
      {"right to left",
       [](TWriterDoc& doc, TWriterDoc&, TWriterDoc&) {
         TParaInfo& rtl = *doc.sheet.ParaStyles()->Add();
         rtl.SetAlignment(ztaRight);
         rtl.SetBiDiMode(ztbdRightToLeft);
         const Integer rtlPara = doc.sheet.ParaStyles()->Count() - 1;
         const Integer numbers = marker_test::AddListStyle(doc.sheet, {{ztlstDecimal, "%0:s."}});
         doc.AddNL(u"Undirected", 0, 0);
         doc.AddNL(u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD.", 0, rtlPara);
         AddMarkerPara(doc, numbers, 0, u"\u05D0\u05D7\u05EA", 0, false, rtlPara);
         doc.AddNL(u"After", 0, 0);
       },
       "Undirected\n\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D.\n\xD7\x90\xD7\x97\xD7\xAA\nAfter",
       {"1."}, 0, 0, 0, false, 2},
  };
  return samples;
}

// The sample's RTF as a top call writes it, with its header and footer when it has them, all
// three saved with `rtfOptions`.
inline std::string SampleRTF(const TSample& sample, TWriterDoc& doc,
                             TZTRTFOptions rtfOptions = ZTRTFOptionBit(ztrtfDuplicateUnicode)) {
  TWriterDoc header, footer;
  header.style = footer.style = &doc.sheet;
  doc.rtfOptions = header.rtfOptions = footer.rtfOptions = rtfOptions;
  sample.build(doc, header, footer);
  TZTRTFHeaderFooters hf;
  if (sample.hasHeaderFooter) {
    hf.Header = &header;
    hf.Footer = &footer;
  }
  return RTF(doc, hf);
}

}  // namespace zt::writer_test
