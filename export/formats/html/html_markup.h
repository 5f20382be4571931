// The pieces of markup the HTML and XHTML engines share: escaped text and attribute values,
// links found in text, CSS font declarations, names of alignments, pen styles and code pages,
// relative references to side files, and the bytes a page is written in.
//
// What holds:
// - Nothing a document holds becomes markup: text and attribute values have "&", "<", ">" and
//   quotes as entities, link targets are those of LinkTarget (svg_markup.h), file references
//   are relative and percent-encoded, and font names in CSS are plain words or CSS strings.
// - Pages are turned into bytes by EncodeXML (svg_markup.h), in the ANSI code page or UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "export/core/engine_types.h"
#include "export/core/items/word_cut.h"
#include "platform/graphics/graphics_objects.h"

namespace ox {

// The text with leading and trailing characters up to U+0020 removed.
UnicodeString TrimText(std::u16string_view Text);

// Element text: "&" "<" ">" as entities.
UnicodeString EscapeMarkupText(std::u16string_view Text);
// A value between double quotes: "&" "<" ">" "\"" "'" as entities.
UnicodeString EscapeMarkupAttribute(std::u16string_view Text);

// Element text that keeps its look: escaped, every space Space ("&nbsp;", or "&#160;" where no
// DTD is read), every CR LF a line break (LineBreak, then CR LF), every TAB "&#9;".
UnicodeString EscapeHTMLText(std::u16string_view Text, std::u16string_view LineBreak, std::u16string_view Space);

// Every character above Limit as "&#code;" (decimal): a surrogate pair as the one character it
// stands for, a surrogate without its partner as U+FFFD; the others escaped as element text.
// Limit -1 writes every character as a reference.
UnicodeString CharacterReferences(std::u16string_view Text, int Limit);

// A relative URI reference from a page (PageFile: any file name in the page's folder) to a side
// file: its path relative to the page's folder, "/" between folders, bytes other than letters,
// digits and "-" "." "_" "~" percent-encoded.
UnicodeString SideFileReference(const std::string& FileName, const std::string& PageFile);

// The text with each link found in it (FindTextLinks, with the word a line break cuts at its
// start or end) as an "a" element with its LinkTarget and the style "font: " + Css() (asked only
// when there is a link); the rest goes through Escape.
UnicodeString InsertLinks(std::u16string_view Text, const std::function<UnicodeString()>& Css,
                          const std::function<UnicodeString(std::u16string_view)>& Escape,
                          const ToxWordCut* Cut = nullptr);

// A font face for CSS: a CSS string in the face's own case, every character but letters, digits
// and spaces escaped (a bare name such as "Univers 55 Roman" is no family, and a browser would
// drop the declaration); then the installed face the page drew it with and its generic family
// (CSSFontFamilyList).
UnicodeString CssFontFamily(const platform::TFont& Font);

// "italic bold 10pt 'Arial', sans-serif; color: #000000": styles, the size in points, the face
// list (CssFontFamily), the decoration and the colour.
UnicodeString FontToCSS(const platform::TFont& Font);

// "left", "right", "center", "justify", "general".
const char16_t* AlignmentName(ToxHAlignment Alignment);
// The CSS border style that shows the line a pen draws: "solid" for solid, inside-frame and
// user pens, "dashed" for the dashes (with dots too), "dotted" for dots and alternate pixels,
// "none" for a clear pen.
const char16_t* PenStyleName(platform::TPenStyle Style);

// The charset name of a code page that browsers know ("windows-1252", "windows-1251",
// "EUC-KR", "Big5"); empty for an unknown one.
std::string CodePageToCharsetName(platform::Cardinal CodePage);

// An integer (halves to even) as decimal text.
UnicodeString IntText(double Value);
// A length in whole CSS pixels: IntText and "px".
UnicodeString PxText(double Value);
// ASCII text as UTF-16.
UnicodeString Ascii(std::string_view Text);

}  // namespace ox
