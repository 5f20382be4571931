/*
 * Fills a style sheet with the sample's text, paragraph and list styles, clearing each collection
 * first. The rest of the sample refers to styles by number, and a style's number is its position
 * in the collection. The order of the additions here must therefore follow the enums in
 * sample_styles.h: a style inserted or moved in one place only shifts the look of those after it.
 * Text styles come from a table, while paragraph and list styles are added by small helpers and
 * then refined.
 */
#include "tools/make_sample/sample_styles.h"

#include <string>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"

namespace zt::sample {
namespace {

using platform::fsBold;
using platform::fsItalic;
using platform::fsStrikeOut;
using platform::fsUnderline;
using platform::TColor;
using platform::TFontStyles;

// Colours are 0x00BBGGRR.
constexpr TColor kInk = 0x202020;
// Read from the right: red 0x1F, green 0x3A, blue 0x6B. The chart's first bar has the same colour,
// written there as 0x1F3A6B.
constexpr TColor kNavy = 0x6B3A1F;
constexpr TColor kTeal = 0x7A6A00;
constexpr TColor kRed = 0x2020C0;
constexpr TColor kGreen = 0x308020;
constexpr TColor kBlue = 0xC06020;
constexpr TColor kGrey = 0x707070;
constexpr TColor kYellow = 0x80FFFF;
constexpr TColor kPaleGrey = 0xF2F2F2;
constexpr TColor kPaleBlue = 0xFFF4E8;
constexpr TColor kWhite = 0xFFFFFF;

struct TextForm {
  TextStyle no;
  const char* name;
  const char* font;
  Integer size;
  TFontStyles style;
  TColor color;
  // Rows that stop at the text colour get clNone; the highlight and the two labels give a
  // background of their own.
  TColor back = platform::clNone;
};

// Keep the rows in the order of the TextStyle enum, because DefineTextStyles adds them from top to
// bottom and the row's place becomes the style number. A new style needs its enum value and its
// row at the same position.
const TextForm kTextStyles[] = {
    {tsNormal, "Normal text", "Arial", 11, {}, kInk},
    {tsTitle, "Title", "Georgia", 28, {fsBold}, kNavy},
    {tsSubtitle, "Subtitle", "Georgia", 14, {fsItalic}, kTeal},
    {tsHeading1, "Heading 1", "Arial", 16, {fsBold}, kNavy},
    {tsHeading2, "Heading 2", "Arial", 13, {fsBold}, kTeal},
    {tsBold, "Bold", "Arial", 11, {fsBold}, kInk},
    {tsItalic, "Italic", "Arial", 11, {fsItalic}, kInk},
    {tsUnderline, "Underlined", "Arial", 11, {fsUnderline}, kInk},
    {tsBoldItalic, "Bold italic", "Arial", 11, {fsBold, fsItalic}, kInk},
    {tsRed, "Red", "Arial", 11, {fsBold}, kRed},
    {tsGreen, "Green", "Arial", 11, {}, kGreen},
    {tsBlue, "Blue", "Arial", 11, {fsUnderline}, kBlue},
    {tsHighlight, "Highlight", "Arial", 11, {}, kInk, kYellow},
    {tsCode, "Code", "Courier New", 10, {}, 0x404040},
    {tsSerif, "Serif", "Times New Roman", 12, {}, kInk},
    {tsSmall, "Small", "Arial", 8, {}, kInk},
    {tsLarge, "Large", "Arial", 18, {}, kInk},
    {tsStrikeOut, "Struck out", "Arial", 11, {fsStrikeOut}, kGrey},
    {tsSuperscript, "Superscript", "Arial", 11, {}, kInk},
    {tsSubscript, "Subscript", "Arial", 11, {}, kInk},
    {tsCaption, "Caption", "Arial", 9, {fsItalic}, kGrey},
    {tsCaptionBold, "Caption number", "Arial", 9, {fsBold, fsItalic}, kGrey},
    {tsLabelNew, "Label", "Arial", 8, {fsBold}, kWhite, kGreen},
    {tsLabelInfo, "Label info", "Arial", 8, {fsBold}, kWhite, kBlue},
    {tsLeader, "Tab leader", "Arial", 11, {}, kGrey},
};

void DefineTextStyles(TFontInfos& styles) {
  styles.Clear();
  for (const TextForm& def : kTextStyles) {
    TFontInfo* s = styles.Add();
    s->SetStyleName(def.name);
    s->SetFontName(def.font);
    s->SetSize(def.size);
    s->SetStyle(def.style);
    s->SetColor(def.color);
    s->SetBackColor(def.back);
    s->SetUnicode(true);
  }
  // The table has no column for raised or lowered text, so these two styles are finished
  // afterwards. They are looked up by enum value, which finds the right ones only while the table
  // follows the enum.
  styles.Items(tsSuperscript)->SetSubSuperScriptType(ztsssSuperScript);
  styles.Items(tsSubscript)->SetSubSuperScriptType(ztsssSubscript);
}

// A paragraph style with the given alignment and spacing (pixels).
TParaInfo* AddPara(TParaInfos& styles, const char* name, TZTAlignment align, Integer before, Integer after) {
  TParaInfo* p = styles.Add();
  p->SetStyleName(name);
  p->SetAlignment(align);
  p->SetSpaceBefore(before);
  p->SetSpaceAfter(after);
  return p;
}

void AddTab(TParaInfo& p, Integer position, TZTTabAlign align, const char* leader) {
  TZTTabInfo* tab = p.Tabs()->Add();
  tab->SetPosition(position);
  tab->SetAlign(align);
  tab->SetLeader(leader);
}

void DefineParaStyles(TParaInfos& styles) {
  // Clearing makes the first style added number 0, which is psNormal; the additions below then run
  // in step with the ParaStyle enum.
  styles.Clear();
  AddPara(styles, "Normal", ztaLeft, 0, 6);
  AddPara(styles, "Title", ztaCenter, 24, 4);
  AddPara(styles, "Subtitle", ztaCenter, 0, 12);
  TParaInfo* h1 = AddPara(styles, "Heading 1", ztaLeft, 18, 6);
  h1->SetOutlineLevel(1);
  // Keeps a heading on the page of the paragraph that follows it, and its own lines on one page.
  h1->SetOptions(TZTParaOptions{ztpaoKeepWithNext, ztpaoKeepLinesTogether});
  h1->Border()->SetStyle(ztbSingle);
  h1->Border()->SetColor(kNavy);
  h1->Border()->VisibleBorders()->SetValues(false, false, false, true);
  h1->Border()->BorderOffsets()->SetBottom(2);
  TParaInfo* h2 = AddPara(styles, "Heading 2", ztaLeft, 12, 4);
  h2->SetOutlineLevel(2);
  h2->SetOptions(TZTParaOptions{ztpaoKeepWithNext});
  TParaInfo* body = AddPara(styles, "Body", ztaJustify, 0, 8);
  body->SetLineSpacing(115);
  body->SetOptions(TZTParaOptions{ztpaoWidowOrphanControl});
  AddPara(styles, "Centered", ztaCenter, 0, 8);
  AddPara(styles, "Right", ztaRight, 0, 8);
  TParaInfo* figure = AddPara(styles, "Figure", ztaCenter, 8, 2);
  // TSampleWriter::Figure puts the caption in the paragraph after the picture; this option keeps a
  // page break from parting them.
  figure->SetOptions(TZTParaOptions{ztpaoKeepWithNext});
  AddPara(styles, "Caption", ztaCenter, 0, 12);
  TParaInfo* code = AddPara(styles, "Code", ztaLeft, 0, 0);
  code->SetLeftIndent(24);
  code->Background()->SetColor(kPaleGrey);
  code->SetOptions(TZTParaOptions{ztpaoNoWrap});
  TParaInfo* note = AddPara(styles, "Note", ztaLeft, 6, 10);
  note->SetLeftIndent(16);
  note->SetRightIndent(16);
  note->Background()->SetColor(kPaleBlue);
  note->Border()->SetStyle(ztbSingle);
  note->Border()->SetColor(kBlue);
  note->Border()->BorderOffsets()->SetAll(4);
  TParaInfo* contents = AddPara(styles, "Contents", ztaLeft, 0, 2);
  // Two stops for a line of the contents: the first tab brings the text to 24, the second fills
  // the gap with dots and makes what follows end at 590.
  AddTab(*contents, 24, zttaLeft, "");
  AddTab(*contents, 590, zttaRight, ".");
  TParaInfo* table = AddPara(styles, "Tab table", ztaLeft, 0, 2);
  AddTab(*table, 330, zttaCenter, "-");
  AddTab(*table, 590, zttaRight, ".");
}

// One level of a list: marker at 24 pixels per level, text 24 pixels further.
TZTListLevel* AddLevel(TZTListInfo& list, Integer level, TZTListType type, const std::u16string& format, TColor color) {
  // The level's place in the list comes from the order of the calls; the level argument only sets
  // the indents. Level 1, for instance, has its marker at 24 and its text at 48, right under the
  // text of level 0. Add the levels from 0 upwards without gaps.
  TZTListLevel* l = list.Levels().Add();
  l->SetListType(type);
  // Bullets lie outside ASCII and need the wide setter. The other formats are narrowed character
  // by character, so they must stay plain ASCII.
  if (type == ztlstUnicodeBullet)
    l->SetFormatStringW(format);
  else
    l->SetFormatString(std::string(format.begin(), format.end()));
  l->SetMarkerIndent(24 * level);
  l->SetLeftIndent(24 * (level + 1));
  l->SetFirstIndent(0);
  l->Font()->SetName("Arial");
  l->Font()->SetSize(11);
  l->Font()->SetColor(color);
  return l;
}

void DefineListStyles(TZTListInfos& lists) {
  lists.Clear();
  TZTListInfo* bullets = lists.Add();
  bullets->SetStyleName("Bullets");
  AddLevel(*bullets, 0, ztlstUnicodeBullet, u"\u2022", kNavy);
  AddLevel(*bullets, 1, ztlstUnicodeBullet, u"\u2013", kTeal);
  AddLevel(*bullets, 2, ztlstUnicodeBullet, u"\u25E6", kGrey);
  TZTListInfo* numbers = lists.Add();
  numbers->SetStyleName("Numbered");
  // The number in a placeholder picks the level whose counter is shown. The second level repeats
  // its parent's number, as in "2.1.", while the third shows only its own letter, as in "a)".
  AddLevel(*numbers, 0, ztlstDecimal, u"%0:s.", kNavy);
  AddLevel(*numbers, 1, ztlstDecimal, u"%0:s.%1:s.", kTeal);
  AddLevel(*numbers, 2, ztlstLowerAlpha, u"%2:s)", kGrey);
}

}  // namespace

void DefineSampleStyles(TZTStyle& sheet) {
  DefineTextStyles(*sheet.TextStyles());
  DefineParaStyles(*sheet.ParaStyles());
  DefineListStyles(*sheet.ListStyles());
}

}  // namespace zt::sample
