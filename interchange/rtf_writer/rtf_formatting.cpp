// Paragraph and character formatting of the RTF writer, and its style sheet group.
#include <algorithm>

#include "foundation/styles/list_levels.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/rtf_text.h"
#include "interchange/rtf_writer/rtf_list_table.h"
#include "interchange/rtf_writer/rtf_writer.h"
#include "model/items/list_marker_items.h"
#include "model/zt_data.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// The letter completes the `\q` word; left is also the fallback.
const char* AlignmentLetter(TZTAlignment alignment) {
  switch (alignment) {
    case ztaRight: return "r";
    case ztaCenter: return "c";
    case ztaJustify: return "j";
    case ztaLeft: break;
  }
  return "l";
}

// The leader word of a tab by the first character of its leader (UTF-8).
const char* LeaderWord(const std::string& leader) {
  if (leader.empty()) return "";
  // Four bytes hold the longest UTF-8 character, and only the first UTF-16 unit is looked at. A
  // leader that converts to nothing counts as a dot.
  const std::u16string first = platform::UTF8ToUTF16(leader.substr(0, std::min<std::size_t>(leader.size(), 4)));
  switch (first.empty() ? u'.' : first[0]) {
    case u'-': return "\\tlhyph";
    case u'=': return "\\tleq";
    case u'_': return "\\tlul";
    case 0x00B7: return "\\tlmdot";
    default: return "\\tldot";
  }
}

// The style part of a border word: the kind, then colour and width ("\brdrs\brdrcf1\brdrw15").
std::string BorderKind(TZTBorderStyle style, bool mirrored) {
  // The right and bottom sides pass `mirrored`, which swaps the thick-thin and thin-thick words so
  // that the line order follows the box around. Styles without two unequal lines ignore it.
  switch (style) {
    case ztbDouble: return "\\brdrdb";
    case ztbTriple: return "\\brdrtriple";
    case ztbThickInside: return mirrored ? "\\brdrtnthmg" : "\\brdrthtnmg";
    case ztbThickOutside: return mirrored ? "\\brdrthtnmg" : "\\brdrtnthmg";
    case ztbSingle:
    case ztbNone: break;
  }
  return "\\brdrs";
}

}  // namespace

const TZTListLevel* TZTRTFWriter::MarkerLevel(Integer markerItemNo) const {
  // A negative number stands for a paragraph without a marker. An item of another kind fails the
  // cast and gives nullptr too.
  if (markerItemNo < 0) return nullptr;
  auto* marker = dynamic_cast<TZTMarkerItemInfo*>(data_.GetItem(markerItemNo));
  return marker ? marker->GetLevelInfo(style_) : nullptr;
}

void TZTRTFWriter::WriteParaStyleReference(Integer paraNo) {
  // The index doubles as the `\s` number that WriteStyleSheet gives the entry. Non-standard styles
  // get no entry there, so a reference to one would point at nothing.
  if (SavesStyleSheet() && paraNo >= 0 && paraNo < style_->ParaStyles()->Count() &&
      style_->ParaStyles()->Items(paraNo)->Standard())
    WriteRTFCode("\\s" + RTFNum(paraNo));
}

// Writes the visible sides and lowers `spaceBefore` and `spaceAfter` (twips) by the border's
// offset on that side, not below 0. With 200 before and a top offset of 60, 140 remains; an offset
// of 240 leaves 0.
void TZTRTFWriter::WriteBorder(const TParaInfo& para, Integer& spaceBefore, Integer& spaceAfter) {
  const TZTBorder& border = *para.Border();
  if (border.Style() == ztbNone || border.Color() == platform::clNone) return;
  const bool thick = border.Style() == ztbThickInside || border.Style() == ztbThickOutside;
  // The two thick-and-thin styles state twice the border width: 15 twips become `\brdrw30`.
  const std::string tail = "\\brdrcf" + RTFNum(RTFColorNumber(args_.RTFTables, border.Color())) + "\\brdrw" +
                           RTFNum(Twips(border.Width()) * (thick ? 2 : 1));
  const std::string word = BorderKind(border.Style(), false) + tail;
  const std::string mirrored = BorderKind(border.Style(), true) + tail;
  const TZTBooleanRect& visible = *border.VisibleBorders();
  const TZTRect& offsets = *border.BorderOffsets();
  std::string s = "\\brdrbtw";
  if (visible.Left()) s += "\\brdrl\\brsp" + RTFNum(Twips(offsets.Left())) + word;
  if (visible.Top()) s += "\\brdrt\\brsp" + RTFNum(Twips(offsets.Top())) + word;
  if (visible.Right()) s += "\\brdrr\\brsp" + RTFNum(Twips(offsets.Right())) + mirrored;
  if (visible.Bottom()) s += "\\brdrb\\brsp" + RTFNum(Twips(offsets.Bottom())) + mirrored;
  WriteRTFCode(s);
  if (visible.Top()) spaceBefore = std::max<Integer>(0, spaceBefore - Twips(offsets.Top()));
  if (visible.Bottom()) spaceAfter = std::max<Integer>(0, spaceAfter - Twips(offsets.Bottom()));
}

void TZTRTFWriter::WriteParaFormatting(Integer paraNo, Integer markerItemNo, bool inStyleSheet) {
  if (style_) {
    const TParaInfo& para = *style_->ParaStyles()->Items(paraNo);
    std::string s;
    switch (para.LineSpacingType()) {
      case ztlsPercent:
        // In multiple mode RTF counts 240 as single spacing, so 150 percent gives 150 * 240 / 100
        // = `\sl360`. Single spacing is the default and is left out.
        if (para.LineSpacing() != 100) s += "\\sl" + RTFNum(para.LineSpacing() * 240 / 100) + "\\slmult1";
        break;
      case ztlsLineHeightAtLeast: s += "\\sl" + RTFNum(Twips(para.LineSpacing())) + "\\slmult0"; break;
      // The sign tells the two line height modes apart: negative `\sl` is an exact height,
      // positive a minimum.
      case ztlsLineHeightExact: s += "\\sl" + RTFNum(-Twips(para.LineSpacing())) + "\\slmult0"; break;
      case ztlsSpaceBetween: break;
    }
    if (para.Options().Contains(ztpaoKeepLinesTogether)) s += "\\keep";
    if (para.Options().Contains(ztpaoKeepWithNext)) s += "\\keepn";
    const TZTListLevel* level = MarkerLevel(markerItemNo);
    Integer textPos = 0;
    if (level) {
      // The text after a marker starts at a tab stop, while `\fi` places the marker relative to
      // the left indent. With left, marker and first indents of 720, 360 and 0 twips this gives
      // `\li720\fi-360` and `\tx720`.
      textPos = Twips(level->FirstIndent() + level->LeftIndent());
      s += "\\li" + RTFNum(Twips(level->LeftIndent())) + "\\fi" + RTFNum(Twips(level->MarkerIndent() - level->LeftIndent())) +
           "\\jclisttab\\tx" + RTFNum(textPos);
    } else {
      s += "\\fi" + RTFNum(Twips(para.FirstIndent())) + "\\li" + RTFNum(Twips(para.LeftIndent()));
    }
    // Set for style sheet entries as well; they pass no marker, so the current level becomes
    // nullptr.
    curListLevel_ = level;
    const TZTTabInfos& tabs = *para.Tabs();
    for (Integer t = 0; t < tabs.Count(); ++t) {
      const TZTTabInfo& tab = *tabs.Items(t);
      const Integer position = Twips(tab.Position());
      // A stop at or before the text position would catch the marker's own tab and pull the text
      // back. Without a list level `textPos` is 0, so just stops at 0 or less are dropped.
      if (position <= textPos) continue;
      // Alignment and leader words apply to the next `\tx`, so they must come before it. A left
      // tab needs no word.
      if (tab.Align() == zttaRight) s += "\\tqr";
      if (tab.Align() == zttaCenter) s += "\\tqc";
      s += LeaderWord(tab.Leader());
      s += "\\tx" + RTFNum(position);
    }
    s += std::string("\\q") + AlignmentLetter(para.Alignment()) + "\\ri" + RTFNum(Twips(para.RightIndent()));
    if (para.BiDiMode() == ztbdLeftToRight) s += "\\ltrpar";
    if (para.BiDiMode() == ztbdRightToLeft) s += "\\rtlpar";
    // RTF counts outline levels from 0, so level 1 is written as `\outlinelevel0`.
    if (para.IsHeading(9)) s += "\\outlinelevel" + RTFNum(para.OutlineLevel() - 1);
    if (para.Background()->Color() != platform::clNone)
      s += "\\cbpat" + RTFNum(RTFColorNumber(args_.RTFTables, para.Background()->Color()));
    WriteRTFCode(s);
    Integer spaceBefore = Twips(para.SpaceBefore()), spaceAfter = Twips(para.SpaceAfter());
    // Must run before `\sb` and `\sa` are written, because it reduces both values.
    WriteBorder(para, spaceBefore, spaceAfter);
    WriteRTFCode("\\sb" + RTFNum(spaceBefore) + "\\sa" + RTFNum(spaceAfter));
  }
  // Level 1 is a plain table cell. Other levels state their depth: 2 gives `\itap2`, and 0 gives
  // `\itap0`, the main document.
  if (!inStyleSheet) WriteRTFCode(args_.Level == 1 ? std::string("\\intbl") : "\\itap" + RTFNum(args_.Level));
  TParaInfo* paraObject = style_ ? style_->ParaStyles()->Items(paraNo) : nullptr;
  // The closing space ends the last control word, so that text written next is not read as part of
  // it. This part runs without a style too, with a null paragraph object.
  WriteRTFCode(ExtraRTFCode(data_, zt_rtfs_ParaStyle, paraObject, paraNo, -1, inStyleSheet) + " ");
  if (!inStyleSheet) curParaNo_ = paraNo;
}

void TZTRTFWriter::WriteTextFormatting(Integer styleNo, bool inStyleSheet) {
  // Records the number asked for, before an out-of-range one falls back to style 0 below.
  if (!inStyleSheet) curStyleNo_ = styleNo;
  if (!style_) return;
  if (styleNo < 0 || styleNo >= style_->TextStyles()->Count()) styleNo = 0;
  const TFontInfo& font = *style_->TextStyles()->Items(styleNo);
  font.SaveRTFToStream(stream_, styleNo, args_.StyleToFont, args_.RTFTables);
  // Text under a hidden parent has to be hidden even when its own style is not.
  if (args_.HiddenParent && !font.Options().Contains(ztteoHidden)) WriteRTFCode("\\v ");
  WriteRTFCode(ExtraRTFCode(data_, zt_rtfs_TextStyle, const_cast<TFontInfo*>(&font), styleNo, -1, inStyleSheet) +
               " ");
}

std::string TZTRTFWriter::StyleSheetName(const std::string& name) const {
  // ";" ends a style sheet entry whatever escapes it, so a name cannot hold one.
  std::u16string text = platform::UTF8ToUTF16(name);
  std::erase(text, u';');
  return EscapeName(text);
}

// Needs `style_` to be set. Entries keep their index as number, so skipped non-standard styles
// leave gaps rather than shift the numbers that WriteParaStyleReference uses.
void TZTRTFWriter::WriteStyleSheet() {
  WriteRTFCode("{\\stylesheet");
  const TParaInfos& paraStyles = *style_->ParaStyles();
  for (Integer i = 0; i < paraStyles.Count(); ++i) {
    if (!paraStyles.Items(i)->Standard()) continue;
    WriteRTFCode("{\\s" + RTFNum(i));
    WriteParaFormatting(i, -1, true);
    WriteRTFCode(StyleSheetName(paraStyles.Items(i)->StyleName()) + ";}");
  }
  const TFontInfos& textStyles = *style_->TextStyles();
  for (Integer i = 0; i < textStyles.Count(); ++i) {
    if (!textStyles.Items(i)->Standard()) continue;
    // Character styles are numbered after the paragraph styles so that the two never collide: with
    // 5 paragraph styles, text style 2 becomes `\cs7`.
    WriteRTFCode("{\\*\\cs" + RTFNum(i + paraStyles.Count()));
    WriteTextFormatting(i, true);
    WriteRTFCode(StyleSheetName(textStyles.Items(i)->StyleName()) + ";}");
  }
  WriteRTFCode("}");
}

}  // namespace zt
