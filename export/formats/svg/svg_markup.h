// The pieces of SVG markup the SVG engine writes: numbers, colours, escaped text, link and file
// references, stroke styles, hatch paths and the paths of elliptic arcs, pies and chords.
//
// What holds:
// - Markup is built as UTF-16 and turned into bytes by EncodeXML only, which writes the system's
//   ANSI code page and a character reference for every character the page lacks, and leaves out
//   what XML cannot hold at all, so no text is lost and every file is well-formed.
// - Escaped text and attribute values never end an element or an attribute early.
#pragma once

#include <string>
#include <string_view>

#include "export/core/engine_types.h"
#include "export/core/support/hyperlinks.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/codepage.h"

namespace ox {

// Fixed point with four decimals and a period ("12.5000", "-3.2500"); a value that is not a
// number, or is infinite, is written "0.0000", and -0 as 0.
UnicodeString FormatSVGNumber(double Value);

// "#" and six upper-case hexadecimal digits, red, green, blue; system colours resolved.
UnicodeString ColorToSVG(TColor Color);

// Element text: "&" "'" ">" "<" as entities (U+0003 and the other characters XML cannot hold
// are left out by EncodeXML).
UnicodeString EscapeXMLText(std::u16string_view Text);
// An attribute value between double quotes: "&" "<" ">" "\"" "'" as entities.
UnicodeString EscapeXMLAttribute(std::u16string_view Text);

// A CSS string in single quotes, to sit in a double-quoted attribute: every character but
// letters, digits and spaces as a hexadecimal escape, so that nothing ends the string, the
// declaration or the element holding it.
UnicodeString QuotedCSSString(std::u16string_view Text);

// What a font-family list says after the face name (UTF-8), starting with ", ": the installed
// family the page drew the name with, when that is another name, quoted as above, then the
// generic family of that face. A reader lacking the named face so measures the face the page
// was laid out with where it has it, and one of its kind otherwise. FamilyClass is the font's
// (FF_ROMAN, ...), which chose the face the page drew a name that is not installed with.
UnicodeString CSSFontFallbacks(const std::string& FaceName, Byte FamilyClass);

// The font-family list of a face name (UTF-8) that the list writes as WrittenName: that, then
// CSSFontFallbacks. Text in the Symbol font is given readers as the characters it means
// (TextForReaders), which a reader's own face of that name may take for Symbol codes (a heart for
// the copyright sign): its list is the generic family alone. Wingdings keeps its name: what its
// text means lies (but for the middle dot) outside the codes a reader's Wingdings face takes,
// and the HTML navigator's links are its codes.
UnicodeString CSSFontFamilyList(const std::string& FaceName, const UnicodeString& WrittenName, Byte FamilyClass);

// Markup as bytes of the code page (the system's ANSI code page unless told; the HTML engines
// ask for UTF-8 too): characters it lacks, and the C1 controls U+0080-U+009F, become "&#N;", and characters XML 1.0 forbids
// are left out (controls other than TAB, CR and LF, U+FFFE and U+FFFF) or, when a surrogate
// lacks its partner, written as the replacement character U+FFFD.
std::string EncodeXML(std::u16string_view Markup, platform::Cardinal CodePage = platform::CP_ACP);

// The name of the system's ANSI code page for the XML declaration.
std::string XMLEncodingName();

// A URI reference to a file name (UTF-8) in the same folder: bytes other than letters, digits
// and "-" "." "_" "~" percent-encoded.
UnicodeString FileNameReference(std::string_view FileName);

// The target of a link found in text: a link that begins with a scheme (http:, https:, ftp:,
// mailto:, file:) as it is, an e-mail address with "mailto:", a file path ("C:\dir\f.txt")
// as a file URI, anything else with "http://"; spaces, quotes, angle brackets and characters
// beyond ASCII percent-encoded (as UTF-8).
UnicodeString LinkTarget(std::u16string_view Link);
// The target of a link found in a line: that of its whole text, also where the line holds only
// a piece of it.
UnicodeString LinkTarget(const ToxTextLink& Link);

// The text escaped for element content, each link found in it (FindTextLinks, with the word a
// line break cuts at its start or end) as an "a" element with its LinkTarget.
UnicodeString TextWithLinks(std::u16string_view Text, const ToxWordCut* Cut = nullptr);

// The width of the line a pen draws: a pen of width 0 draws one pixel wide.
Integer DrawnPenWidth(const platform::TPen& Pen);

// The stroke of a pen: "" for a clear pen, otherwise
// "style=\"stroke:#RRGGBB; stroke-width:W[; stroke-dasharray: ...];\"".
UnicodeString StrokeStyle(const platform::TPen& Pen);

// The hatch of a hatch brush in a 5 x 5 pattern cell; empty for other styles.
UnicodeString HatchPath(platform::TBrushStyle Style);

// The angle in [0, 2 pi) of the direction from (CX, CY) to (PX, PY), counter-clockwise as seen on
// the page (y grows downwards); pi/2 for a point on the centre.
double PointAngle(double CX, double CY, double PX, double PY);

enum ToxArcKind { akArc, akChord, akPie };

// The path data ("M ... A ... [L centre] [z]") of the arc of the ellipse in the box
// (X1, Y1)-(X2, Y2) counter-clockwise from the direction of (X3, Y3) to that of (X4, Y4); a
// chord is closed, a pie runs to the centre and is closed. When both directions are the same the
// whole ellipse is drawn, as two half arcs.
UnicodeString ArcPathData(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                          ToxArcKind Kind);

}  // namespace ox
