// List markers as plain text, HTML and RTF.
#include <algorithm>
#include <cctype>
#include <cstdint>

#include "foundation/styles/list_levels.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_rtf.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/css_lengths.h"
#include "foundation/text/display_text.h"
#include "foundation/text/html_text.h"
#include "foundation/text/item_text.h"
#include "foundation/text/rtf_text.h"
#include "foundation/zt_lists.h"
#include "model/items/list_marker_items.h"
#include "model/items/picture_writers.h"
#include "model/zt_data.h"
#include "platform/graphics/image_list.h"
#include "platform/graphics/picture.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/symbol_layouts.h"

namespace zt {

namespace {

// Compares face names without regard to ASCII case. The size test must come first: std::equal
// walks face for as many characters as name has and would run past its end if face were shorter.
// The unsigned char casts are needed because tolower is undefined for negative char values.
bool SameFace(const std::string& name, std::string_view face) {
  return name.size() == face.size() && std::equal(name.begin(), name.end(), face.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// Takes the marker font as plain attributes for the CSS and font-tag writers. Sub/superscript and
// vertical shift are not set here, so they keep their defaults.
TZTHTMLFontAttrs FontAttrs(const platform::TFont& f) {
  TZTHTMLFontAttrs attrs;
  attrs.name = f.Name();
  attrs.sizeInPoints = f.Size();
  // A font height may be negative, so its magnitude is used: -16 and 16 both give 16.
  attrs.heightInPixels = f.Height() < 0 ? -f.Height() : f.Height();
  attrs.color = f.Color();
  attrs.bold = f.Style().Contains(platform::fsBold);
  attrs.italic = f.Style().Contains(platform::fsItalic);
  attrs.underline = f.Style().Contains(platform::fsUnderline);
  attrs.strikeOut = f.Style().Contains(platform::fsStrikeOut);
  return attrs;
}

// Gives the attributes of text style 0, which SaveToHTML passes as the surrounding font when it
// writes font tags. Without a style or any text styles the result is a default-constructed set.
TZTHTMLFontAttrs TextStyleAttrs(TZTStyle* style) {
  if (!style || !style->TextStyles() || style->TextStyles()->Count() == 0) return {};
  TZTHTMLFontAttrs attrs = TextStyleHTMLAttrs(*style->TextStyles()->Items(0));
  // Script position and vertical shift are zeroed so that this baseline matches FontAttrs, which
  // leaves both unset; otherwise a raised style 0 would show up as a font difference.
  attrs.subSuperScriptType = 0;
  attrs.vShift = 0;
  return attrs;
}

// The image an image-list marker shows (-1 when none).
Integer ImageListIndex(const TZTListLevel& level, Integer counter) {
  // Widened to 64 bits before adding, so that a large image index plus a large counter cannot
  // overflow ahead of the range check. For the counter kind, counter 1 shows the image at
  // ImageIndex itself: with ImageIndex 3, counter 2 gives 3 + 2 - 1 = 4.
  const platform::Int64 index = platform::Int64{level.ImageIndex()} +
                                (level.ListType() == ztlstImageListCounter ? platform::Int64{counter} - 1 : 0);
  const platform::TCustomImageList* images = level.ImageList();
  // A missing image list and an index outside it both give -1, so callers need just one test for a
  // negative result.
  return images && index >= 0 && index < images->Count() ? static_cast<Integer>(index) : -1;
}

// Symbol-font bullets have no sensible text: bullets and arrows become ASCII.
std::u16string SymbolToText(std::u16string s) {
  // This pass swaps one character for one in place. The arrows need a second pass into a new
  // string because each of them grows to two or three characters.
  for (char16_t& c : s)
    if ((c >= 167 && c <= 170) || c == 183 || c == 215 || c == 224) c = u'*';
  std::u16string out;
  for (char16_t c : s) {
    switch (c) {
      case 0xDB: out += u"<=>"; break;
      case 0xDC: out += u"<="; break;
      case 0xDE: out += u"=>"; break;
      case 0xAB: out += u"<->"; break;
      case 0xAC: out += u"<-"; break;
      case 0xAE: out += u"->"; break;
      default: out += c;
    }
  }
  return out;
}

// 8-bit text; characters the code page lacks become "*" rather than "?".
std::string ToCodePage(std::u16string_view s, platform::Cardinal codePage) {
  // Converts one character at a time, because in a whole converted string a "?" from the source
  // could not be told from one put in for a missing character.
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    // A high surrogate is taken together with the unit after it, so a pair is converted as one
    // character. A high surrogate at the very end is taken alone, which keeps substr within the
    // string.
    const std::size_t n = i + 1 < s.size() && s[i] >= 0xD800 && s[i] < 0xDC00 ? 2 : 1;
    const std::u16string_view ch = s.substr(i, n);
    std::string b = platform::WideToAnsi(ch, codePage);
    // A real question mark is kept. Any other character whose bytes come out as nothing but "?"
    // becomes a single "*", even if the conversion gave two of them for a surrogate pair.
    if (ch != u"?" && !b.empty() && b.find_first_not_of('?') == std::string::npos) b = "*";
    out += b;
    i += n;
  }
  return out;
}

// Has the marker's image saved for HTML and returns its location, or an empty string when there is
// no document, no bullet list or no image to show. imgSaveNo is passed by reference to the saving
// call, so callers must hand in the same counter they use for their other images.
std::string ImageLocation(const TZTMarkerItemInfo& m, const TZTListLevel& level, platform::TPersistent* ZTData,
                          TZTList* Bullets, TZTSaveOptions SaveOptions, platform::TColor backColor, Integer& imgSaveNo,
                          const std::string& imgSavePrefix, const std::string& Path) {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  if (!data || !Bullets) return {};
  if (level.ListType() == ztlstPicture) {
    // HasPicture is tested before PictureOrNull is dereferenced; a picture without a graphic also
    // counts as no image.
    if (!level.HasPicture() || !level.PictureOrNull()->Graphic()) return {};
    return SaveBulletImageForHTML(nullptr, 0, level.PictureOrNull()->Graphic(), *Bullets, SaveOptions, backColor,
                                  imgSaveNo, imgSavePrefix, Path, *data);
  }
  const Integer index = ImageListIndex(level, m.Counter);
  if (index < 0) return {};
  return SaveBulletImageForHTML(level.ImageList(), index, nullptr, *Bullets, SaveOptions, backColor, imgSaveNo,
                                imgSavePrefix, Path, *data);
}

// The document's answer for the item wins. The marker's own Hidden flag is used when there is no
// document or ItemNo does not point into it.
bool IsHiddenMarker(const TZTMarkerItemInfo& m, platform::TPersistent* ZTData, Integer ItemNo) {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  return data && ItemNo >= 0 && ItemNo < data->ItemCount() ? data->IsHiddenItem(ItemNo) : m.Hidden;
}

}  // namespace

// Maps a one-byte symbol code to a similar Unicode character. Single codes are handled by the
// switch and runs of codes by the range tests after it; a code found in neither, such as 33, ends
// as the round bullet 0x2022.
char16_t WingdingsToUnicode(platform::Byte c) {
  switch (c) {
    case 40: return 0x260E;
    case 69: return 0x261C;
    case 70: return 0x261E;
    case 74: return 0x263A;
    case 82: return 0x263C;
    case 92: return 0x0950;
    case 107: return 0x0026;
    case 108: return 0x25CF;
    case 109: case 161: case 162: case 163: case 166: return 0x25CB;
    case 110: return 0x25A0;
    case 111: case 112: case 113: case 114: case 120: case 121: case 122: case 127: case 168: case 253: case 254:
    case 255:
      return 0x25A1;
    case 115: case 116: case 119: return 0x2666;
    case 117: case 118: return 0x25C6;
    case 158: return 0x00B7;
    case 160: case 167: return 0x25AA;
    case 164: case 165: return 0x25CE;
    case 213: case 215: case 219: case 223: case 231: case 239: return 0x25C4;
    case 214: case 216: case 220: case 224: case 232: case 240: return 0x25BA;
    case 217: case 221: case 225: case 233: case 241: return 0x25B2;
    case 218: case 222: case 226: case 234: case 242: return 0x25BC;
    case 249: case 250: return 0x25AB;
    default: break;
  }
  if (c >= 128 && c <= 138) return static_cast<char16_t>(c - 80);
  if (c >= 139 && c <= 149) return static_cast<char16_t>(c - 91);
  // None of the ranges overlap each other or the codes in the switch, so the order of these tests
  // does not affect the result. A new case in the switch would win over a range that contains it.
  if (c >= 183 && c <= 194) return 0x25CE;
  if (c >= 169 && c <= 182) return 0x2605;
  return 0x2022;
}

// ---- Plain text.

TZTRawByteString TZTMarkerItemInfo::AsText(Integer, platform::TPersistent* ZTData, const TZTRawByteString&,
                                           const std::string&, bool, bool Unicode, platform::Cardinal CodePage) const {
  // Without level information the marker yields no text at all, not even the trailing space that
  // the other branches add to part the marker from what follows.
  const TZTListLevel* level = GetLevelInfo(ZTStyleOfData(ZTData));
  if (!level) return {};
  std::u16string s;
  // This kind of bullet takes its text from the level's format string; the text and number kinds
  // below use the marker's computed DisplayString.
  if (level->ListType() == ztlstUnicodeBullet) {
    s = level->FormatStringW() + u" ";
  } else if (level->ListType() == ztlstPicture || IsImageListKind(level->ListType())) {
    s = u"* ";
  } else {
    // FontOrNull lets a level without a font through: it is then treated as an ordinary face and
    // its text is left unmapped.
    const platform::TFont* font = level->FontOrNull();
    const bool symbol = font ? SameFace(font->Name(), "Symbol") : false;
    s = (symbol ? SymbolToText(DisplayString) : DisplayString) + u" ";
  }
  // In Unicode mode the UTF-16 text is returned as raw bytes and CodePage plays no part.
  return Unicode ? UnicodeToRaw(s) : ToCodePage(s, CodePage);
}

// ---- HTML.

void TZTMarkerItemInfo::HTMLOpenOrCloseTags(platform::TStream& Stream, Integer OldLevelNo, Integer NewLevelNo,
                                            TZTStyle* ZTStyle, bool UseCSS) const {
  // Both levels are clamped first, so the loops stay bounded whatever level numbers the markers
  // carry.
  OldLevelNo = ClampListLevel(OldLevelNo);
  NewLevelNo = ClampListLevel(NewLevelNo);
  // Closes from the innermost level outward, the reverse of the order of opening, so that the tags
  // nest properly: going from level 2 to 0 closes 2, then 1. Level 0 stays open.
  for (Integer i = OldLevelNo; i > NewLevelNo; --i)
    if (const TZTListLevel* l = GetLevelInfoEx(ZTStyle, i)) l->HTMLCloseTag(Stream, UseCSS);
  // At most one of the two loops does anything. Going from level 0 to 2 opens 1, then 2, so
  // skipped levels get their tags too.
  for (Integer i = OldLevelNo + 1; i <= NewLevelNo; ++i)
    if (const TZTListLevel* l = GetLevelInfoEx(ZTStyle, i)) l->HTMLOpenTag(Stream, UseCSS, ZTStyle);
  if (OldLevelNo != NewLevelNo) Stream.WriteString("\r\n");
}

// Writes the list tags needed between the previous marker and this one. Within the same list just
// the difference in levels is closed or opened, and equal levels write nothing.
void TZTMarkerItemInfo::SaveHTMLSpecial(platform::TStream& Stream, const TZTMarkerItemInfo* Prev, TZTStyle* ZTStyle,
                                        bool UseCSS) const {
  if (Prev && Prev->ListNo == ListNo) {
    HTMLOpenOrCloseTags(Stream, Prev->Level, Level, ZTStyle, UseCSS);
    return;
  }
  // The old list is closed through Prev, because the closing tags depend on that list's levels and
  // not on this marker's. It has to happen before the new list opens, or the two would be nested.
  // Here -1 stands for being outside all levels.
  if (Prev) Prev->HTMLOpenOrCloseTags(Stream, Prev->Level, -1, ZTStyle, UseCSS);
  HTMLOpenOrCloseTags(Stream, -1, Level, ZTStyle, UseCSS);
}

// Collects CSS declarations for the list item and returns them as a complete style attribute with
// a leading space, ready to be put after a tag name. If nothing differs from the defaults the
// result is empty and no attribute is written.
std::string TZTMarkerItemInfo::GetLICSS(platform::TPersistent* ZTData, Integer ItemNo, const std::string& Path,
                                        const std::string& imgSavePrefix, Integer& imgSaveNo,
                                        platform::TColor CurrentFileColor, TZTSaveOptions SaveOptions,
                                        TZTList* Bullets) const {
  TZTStyle* style = ZTStyleOfData(ZTData);
  const TZTListLevel* level = GetLevelInfo(style);
  if (!level) return {};
  std::string css;
  auto add = [&css](const std::string& part) {
    // The separator goes in front of each part but the first, so the text never ends in "; ".
    if (!css.empty()) css += "; ";
    css += part;
  };
  if (level->ListType() == ztlstPicture || IsImageListKind(level->ListType())) {
    const std::string location = ImageLocation(*this, *level, ZTData, Bullets, SaveOptions, CurrentFileColor,
                                               imgSaveNo, imgSavePrefix, Path);
    // An image that could not be saved adds no declaration. The location is escaped because it
    // ends up inside an attribute value.
    if (!location.empty()) add("list-style-image: url('" + MakeHTMLAttrValue(location) + "')");
  }
  // The paragraph's indents count as zero when ParaNo is outside the style table, so the
  // comparisons below still work.
  TZTStyleLength paraLeft = 0, paraFirst = 0;
  if (style && style->ParaStyles() && ParaNo >= 0 && ParaNo < style->ParaStyles()->Count()) {
    paraLeft = style->ParaStyles()->Items(ParaNo)->LeftIndent();
    paraFirst = style->ParaStyles()->Items(ParaNo)->FirstIndent();
  }
  // The paragraph's own left indent is cancelled just where there is one to cancel.
  if (paraLeft != 0) add("margin-left: 0");
  // A marker left of the text uses the level's first-line indent. Otherwise the distance from the
  // left indent to the marker is used: with a left indent of 24 and a marker indent of 36 that is
  // 12.
  const TZTStyleLength indent = level->MarkerIndent() < level->LeftIndent()
                                    ? level->FirstIndent()
                                    : level->MarkerIndent() - level->LeftIndent();
  // Compared with the paragraph's first-line indent, so a level that agrees with the paragraph
  // adds nothing.
  if (indent != paraFirst) add("text-indent: " + ZTCSSSize(style, indent));
  if (IsHiddenMarker(*this, ZTData, ItemNo)) add("display : none");
  return css.empty() ? std::string() : " style=\"" + css + "\"";
}

// Writes the marker as ordinary inline content, but just when ztsoMarkersAsText is set; without
// that flag the stream is left untouched.
void TZTMarkerItemInfo::SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                                   const TZTRawByteString&, const std::string& Path, const std::string& imgSavePrefix,
                                   Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions,
                                   bool UseCSS, TZTList* Bullets) {
  if (!(SaveOptions & ztsoMarkersAsText)) return;
  TZTStyle* style = ZTStyleOfData(ZTData);
  TZTListLevel* level = GetLevelInfo(style);
  if (!level) return;
  const bool hidden = IsHiddenMarker(*this, ZTData, ItemNo);
  // The marker stands at or right of the left indent, so it takes up room on the first line and
  // needs an explicit width to keep the following text in place.
  const bool markerInRoom = level->MarkerIndent() >= level->LeftIndent();
  // The room runs from the marker to where the first line's text starts. With a left indent of 24,
  // a first-line indent of 12 and a marker indent of 24 it is 24 + 12 - 24 = 12.
  const std::string roomCSS = ZTCSSSize(style, level->LeftIndent() + level->FirstIndent() - level->MarkerIndent());
  std::string out;
  if (level->ListType() == ztlstPicture || IsImageListKind(level->ListType())) {
    const std::string location = ImageLocation(*this, *level, ZTData, Bullets, SaveOptions, CurrentFileColor,
                                               imgSaveNo, imgSavePrefix, Path);
    // A level picture is written without this span; the fixed width is given to image-list markers
    // alone. The same flag decides on the closing tag below, so the two stay paired.
    const bool wrap = UseCSS && IsImageListKind(level->ListType()) && markerInRoom;
    if (wrap) out += "<span style=\"width : " + roomCSS + ";" + (hidden ? " display : none;" : "") + "\">";
    // A width or height of zero is handled in the same way as NoHTMLImageSize.
    const Integer w = GetImageWidth(style), h = GetImageHeight(style);
    out += "<img src=\"" + MakeHTMLAttrValue(location) + "\"" +
           GetHTMLImageSizeAttrs(SaveOptions, w, h, NoHTMLImageSize || w == 0 || h == 0);
    // Hiding relies on a style attribute, so it is written in CSS mode only. Inside a wrapping
    // span it repeats what the span already says.
    if (hidden && UseCSS) out += " style=\"display : none\"";
    out += GetXHTMLEmptyTagEnd(SaveOptions) + ">";
    if (wrap) out += "</span>";
    Stream.WriteString(out);
    return;
  }
  const platform::TFont& font = *level->Font();
  const TZTHTMLFontAttrs attrs = FontAttrs(font);
  const TZTHTMLFontAttrs normal = TextStyleAttrs(style);
  if (UseCSS) {
    out += "<span style=\"" + FontToCSS(attrs, true);
    if (hidden) out += " display : none;";
    if (markerInRoom) out += " width: " + roomCSS + ";";
    out += "\">";
  } else {
    // Without CSS the tags are worked out from the marker font and the surrounding font together.
    // The closing call at the end must get the same two sets, or the tags would not match.
    out += GetFontHTMLOpenTags(attrs, normal, true, SaveOptions);
  }
  // The level's text may hold any character: only those XML allows are written.
  const std::u16string display = WithOnlyXMLCharacters(DisplayString);
  if (level->ListType() == ztlstUnicodeBullet) {
    auto* data = dynamic_cast<TCustomZTData*>(ZTData);
    // The bullet text is written with regard to whether the next item starts from a space. The
    // document is asked just for a valid item number; otherwise the answer is false.
    const bool lastSpace = data && ItemNo >= 0 && ItemNo < data->ItemCount() && data->NextItemFromSpace(ItemNo);
    out += RawUnicodeToHTMLEntities(UnicodeToRaw(WithOnlyXMLCharacters(level->FormatStringW())), false, lastSpace);
  } else if (SameFace(font.Name(), "Wingdings")) {
    // Only the low byte selects the symbol, so a code in the private-use area works like the plain
    // one: 0xF0A7 becomes 0xA7, that is 167, and is written as the entity for 0x25AA.
    for (char16_t c : display)
      out += "&#" + std::to_string(static_cast<int>(WingdingsToUnicode(static_cast<platform::Byte>(c & 0xFF)))) + ";";
  } else if (SameFace(font.Name(), "Symbol")) {
    out += SymbolStringToHTML(display);
  } else if (const platform::TCodeLayout layout = platform::CodeLayoutOfFace(platform::UTF8ToUTF16(font.Name()));
             layout != platform::TCodeLayout::None) {
    // The other symbol faces' codes (Wingdings 2, Webdings, ...) as what their layouts say they show.
    for (char16_t c : display) out += "&#" + std::to_string(static_cast<std::uint32_t>(platform::CodeMeaning(layout, c))) + ";";
  } else {
    // Any other face holds ordinary text, encoded with the code page that belongs to the font's
    // character set.
    const platform::Cardinal cp = CharsetToCodePage(font.Charset());
    out += MakeHTMLTextA(TCustomZTData::EncodeHTMLTextCP(display, SaveOptions, cp), false, false);
  }
  out += UseCSS ? std::string("</span>") : GetFontHTMLCloseTags(attrs, normal, true);
  Stream.WriteString(out);
}

// ---- RTF.

void TZTMarkerItemInfo::FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                                      platform::TPersistent* ZTData) {
  // Gathers what SaveRTF will need before any marker is written: the font and colour for the
  // tables, and the number of restarts in each list.
  TZTListLevel* level = GetLevelInfo(ZTStyleOfData(ZTData));
  if (!level) return;
  if (RTFTables && level->UsesFont()) {
    RTFTables->AddFont(*level->Font());
    RTFTables->AddColor(level->Font()->Color());
  }
  // Each restarting marker on a numbered level adds one to its list's entry, so two of them in
  // list 3 raise entry 3 by two. Image counters are left out because SaveRTF writes them as
  // pictures and returns before it reaches the override numbers.
  if (Reset && ListOverrideCountList && level->HasNumbering() && level->ListType() != ztlstImageListCounter &&
      ListNo < ListOverrideCountList->Count())
    ListOverrideCountList->SetItems(ListNo, ListOverrideCountList->Items(ListNo) + 1);
}

void TZTMarkerItemInfo::SaveRTF(platform::TStream& Stream, const std::string&, platform::TPersistent* ZTData, Integer,
                                Integer, TCustomZTRTFTables* RTFTables, TZTIntegerList*,
                                TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
                                bool) {
  TZTStyle* style = ZTStyleOfData(ZTData);
  TZTListLevel* level = GetLevelInfo(style);
  if (!level) return;
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  const TZTRTFOptions options = data ? data->GetRTFOptions() : 0;
  // Markers shown as images are written as bare pictures and return early. They get no list group
  // and do not advance the override counters.
  if (level->ListType() == ztlstPicture) {
    if (level->HasPicture())
      SaveGraphicToRTF(Stream, style, level->PictureOrNull()->Graphic(), 0, 0, options, nullptr);
    return;
  }
  if (IsImageListKind(level->ListType())) {
    const Integer index = ImageListIndex(*level, Counter);
    if (index >= 0) SaveImageListImageToRTF(Stream, level->ImageList(), index, options);
    return;
  }
  // List mode needs both offset lists. Otherwise the marker is written as plain text in a group of
  // its own, with no link to a list table.
  const bool listMode = ListOverrideOffsetsList1 && ListOverrideOffsetsList2;
  Stream.WriteString(listMode ? "{\\listtext\\pard\\plain" : "{\\pard\\plain");
  SaveRTFMarkerFont(Stream, *level->Font(), RTFTables, style);
  // The leading space ends the last control word before the text; without it, marker text such as
  // "1." could be read as part of that word.
  std::string s = " ";
  std::u16string text = level->ListType() == ztlstUnicodeBullet ? level->FormatStringW() : DisplayString;
  if (level->MarkerFollow() == ztmfSpace) text += u' ';
  // Without a style there is no default code page to ask for, so the system's ANSI page is used.
  const platform::Cardinal cp = style ? static_cast<platform::Cardinal>(style->DefCodePage()) : platform::CP_ACP;
  s += MakeRTFString(text, cp, HasRTFOption(options, ztrtfDuplicateUnicode), false, false, false);
  s += level->MarkerFollow() == ztmfTab ? "\\tab}" : "}";
  // The list reference goes after the closing brace so that it applies to the paragraph and not
  // just to the marker's group.
  if (listMode && ListNo >= 0) {
    Integer override = 0;
    // A restarting marker takes the next number from the second list: an entry of 7 becomes 8 and
    // \ls8 is written. The caller's list keeps the new value for the next restart, so markers have
    // to be saved in document order. Other markers use the first list's fixed entry, and 0 stands
    // when ListNo is past the end.
    if (Reset && level->HasNumbering() && ListNo < ListOverrideOffsetsList2->Count()) {
      ListOverrideOffsetsList2->SetItems(ListNo, ListOverrideOffsetsList2->Items(ListNo) + 1);
      override = ListOverrideOffsetsList2->Items(ListNo);
    } else if (ListNo < ListOverrideOffsetsList1->Count()) {
      override = ListOverrideOffsetsList1->Items(ListNo);
    }
    s += "\\ls" + std::to_string(override) + "\\ilvl" + std::to_string(Level) + " ";
  }
  Stream.WriteString(s);
}

}  // namespace zt
