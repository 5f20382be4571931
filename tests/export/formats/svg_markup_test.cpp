// The SVG markup pieces: numbers, colours, escaping and encoding, link targets, strokes,
// hatches, and the paths of arcs, pies and chords, each as a table of exact strings.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>

#include "export/formats/svg/svg_markup.h"
#include "platform/rtl/codepage.h"

namespace ox_test {
namespace {

using namespace ox;

// Turns the UTF-16 results into UTF-8 so that they compare with plain char literals and print
// readably on failure. EncodeXML's results skip it: they are already bytes in the target code
// page.
std::string Narrow(const UnicodeString& text) { return platform::UTF16ToUTF8(text); }

TEST(SvgMarkup, NumbersHaveFourDecimalsAndAPeriod) {
  // The fourth decimal is rounded, so 2.00006 gives 2.0001, and -0.00001 rounds to zero and loses
  // its sign as well. NaN and infinity, which SVG has no notation for, come out as zero.
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.5000"}, {-3.25, "-3.2500"}, {0, "0.0000"},     {-0.00001, "0.0000"},
      {2.00006, "2.0001"}, {1e6 / 3, "333333.3333"}, {NAN, "0.0000"}, {INFINITY, "0.0000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Narrow(FormatSVGNumber(value)), text) << value;
  // A locale with a decimal comma changes nothing.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string that the returned
  // pointer refers to.
  const std::string saved = old ? old : "C";
  // Where the system lacks this locale, setlocale returns null and leaves the old one in force.
  // The check then still runs but proves less, which is why the failure message prints the flag.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  const std::string inComma = Narrow(FormatSVGNumber(-3.25));
  // The locale belongs to the whole process, so it is put back before anything is compared.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(inComma, "-3.2500") << "decimal comma locale: " << comma;
}

TEST(SvgMarkup, ColoursAreRedGreenBlueWithSystemColoursResolved) {
  EXPECT_EQ(Narrow(ColorToSVG(platform::clRed)), "#FF0000");
  // A TColor keeps red in its lowest byte and SVG writes red first, so 0x00336699 is read from the
  // end: 99, 66, 33.
  EXPECT_EQ(Narrow(ColorToSVG(static_cast<TColor>(0x00336699))), "#996633");
  EXPECT_EQ(Narrow(ColorToSVG(platform::clWindow)), "#FFFFFF");
}

TEST(SvgMarkup, TextAndAttributesAreEscaped) {
  // Double quotes may stand as they are in element text, while the attribute form below has to
  // escape them, since they would end the value.
  EXPECT_EQ(Narrow(EscapeXMLText(u"a<b & 'c' > \"d\"")), "a&lt;b &amp; &apos;c&apos; &gt; \"d\"");
  EXPECT_EQ(Narrow(EscapeXMLAttribute(u"\"x\" & <y>")), "&quot;x&quot; &amp; &lt;y&gt;");
}

TEST(SvgMarkup, EncodingKeepsEveryCharacterAndDropsWhatXmlCannotHold) {
  // U+0416 and U+1F600 are not in Windows-1252: references; U+0003 goes, and a lone surrogate
  // is the replacement character, which 1252 lacks too.
  const std::u16string text = u"Gr\u00FC\u00DFe \u20AC\u0003 \u0416 \U0001F600 \xD800x\tend\r\n";
  // The literal is split after \xDF because a hex escape takes every hex digit that follows, and
  // the "e" would become part of it. The references are decimal: 0x416 is 1046, 0x1F600 is 128512
  // and 0xFFFD is 65533.
  EXPECT_EQ(EncodeXML(text), "Gr\xFC\xDF" "e \x80 &#1046; &#128512; &#65533;x\tend\r\n");
  EXPECT_EQ(XMLEncodingName(), "windows-1252");
  // The C1 controls have no character of their own in any Windows code page (0x81 is not even
  // defined in 1252): references too.
  EXPECT_EQ(EncodeXML(u"a\u0081b\u0080\u009F"), "a&#129;b&#128;&#159;");
  // What XML cannot hold goes also where every other character is in the code page; a C1
  // control after it is still a reference.
  EXPECT_EQ(EncodeXML(u"a\u0001b\xDC00" u"c\uFFFEd\xD800"), "ab&#65533;cd&#65533;");
  // With an explicit UTF-8 code page the replacement character is written as its three bytes, yet
  // the C1 control U+0085 stays a reference.
  EXPECT_EQ(EncodeXML(u"\u0003\u0085\xD800", platform::CP_UTF8), "&#133;\xEF\xBF\xBD");
  // A low surrogate before a high one pairs with nothing: two replacement characters.
  EXPECT_EQ(EncodeXML(u"\xDE00\xD83Dz", platform::CP_UTF8), "\xEF\xBF\xBD\xEF\xBF\xBDz");
  // Without a code page argument EncodeXML follows the system one, which is shared state and must
  // be restored below. Under 1251 the two letters swap roles: U+0416 is the byte C6 and U+00FC
  // needs a reference.
  const platform::Cardinal saved = platform::GetACP();
  platform::SetSystemAnsiCodePage(1251);
  EXPECT_EQ(EncodeXML(u"\u0416\u00FC"), "\xC6&#252;");
  EXPECT_EQ(XMLEncodingName(), "windows-1251");
  platform::SetSystemAnsiCodePage(saved);
}

TEST(SvgMarkup, LinkTargetsAreWholeUris) {
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"http://x.org/a?b=1&c=2", "http://x.org/a?b=1&c=2"},
      {u"HTTPS://x.org", "HTTPS://x.org"},
      {u"ftp://files.x.org/a", "ftp://files.x.org/a"},
      {u"www.x.org/path", "http://www.x.org/path"},
      {u"ftp.x.org", "http://ftp.x.org"},
      {u"someone@x.org", "mailto:someone@x.org"},
      {u"C:\\My Files\\report.txt", "file:///C:/My%20Files/report.txt"},
      {u"www.x.org/\u00E4\"<", "http://www.x.org/%C3%A4%22%3C"},
  };
  for (const auto& [link, target] : cases) EXPECT_EQ(Narrow(LinkTarget(link)), target) << Narrow(link);
  // A bare # would start a fragment and cut the file name short, so it becomes %23. Names arrive
  // as UTF-8 and each byte beyond ASCII is encoded by itself.
  EXPECT_EQ(Narrow(FileNameReference("report 1_#2.png")), "report%201_%232.png");
  EXPECT_EQ(Narrow(FileNameReference("caf\xC3\xA9.jpg")), "caf%C3%A9.jpg");
}

TEST(SvgMarkup, LinksInTextBecomeAnchorsAndTheRestIsEscaped) {
  EXPECT_EQ(Narrow(TextWithLinks(u"see www.x.org/?a=1&b=2 & a<b")),
            "see <a xlink:href=\"http://www.x.org/?a=1&amp;b=2\">www.x.org/?a=1&amp;b=2</a> &amp; a&lt;b");
  // The & that ends the text is left out of the address and is escaped after the closing tag.
  EXPECT_EQ(Narrow(TextWithLinks(u"mail me@x.org or http://y.org&")),
            "mail <a xlink:href=\"mailto:me@x.org\">me@x.org</a> or "
            "<a xlink:href=\"http://y.org\">http://y.org</a>&amp;");
  EXPECT_EQ(Narrow(TextWithLinks(u"no links <here>")), "no links &lt;here&gt;");
  // The piece of an address that a line break cut leads to the whole address.
  const ToxWordCut cut{u"http://x.org/a?b=1&", true, u"", true};
  EXPECT_EQ(Narrow(TextWithLinks(u"c=2 & more", &cut)),
            "<a xlink:href=\"http://x.org/a?b=1&amp;c=2\">c=2</a> &amp; more");
}

TEST(SvgMarkup, StrokesByPenStyle) {
  const std::pair<platform::TPenStyle, const char*> cases[] = {
      {platform::psSolid, "style=\"stroke:#000000; stroke-width:2;\""},
      {platform::psDash, "style=\"stroke:#000000; stroke-width:2; stroke-dasharray: 3mm,1mm;\""},
      {platform::psDot, "style=\"stroke:#000000; stroke-width:2; stroke-dasharray: 1mm,1mm;\""},
      {platform::psDashDot, "style=\"stroke:#000000; stroke-width:2; stroke-dasharray: 3mm,1mm,1mm,1mm;\""},
      {platform::psDashDotDot,
       "style=\"stroke:#000000; stroke-width:2; stroke-dasharray: 3mm,1mm,1mm,1mm,1mm,1mm;\""},
      {platform::psInsideFrame, "style=\"stroke:#000000; stroke-width:2;\""},
      {platform::psClear, ""},
  };
  for (const auto& [style, text] : cases) {
    platform::TPen pen;
    pen.SetWidth(2);
    pen.SetStyle(style);
    EXPECT_EQ(Narrow(StrokeStyle(pen)), text) << style;
  }
  // A pen of width 0 draws one pixel wide.
  platform::TPen thin;
  thin.SetWidth(0);
  EXPECT_EQ(Narrow(StrokeStyle(thin)), "style=\"stroke:#000000; stroke-width:1;\"");
}

TEST(SvgMarkup, HatchesInAFiveByFiveCell) {
  // Neighbouring cells must join without a gap. A diagonal therefore takes two short strokes: the
  // one reaching (0, 2.5) goes on from (5, 2.5) of the cell to its left.
  const std::pair<platform::TBrushStyle, const char*> cases[] = {
      {platform::bsHorizontal, "M 0 2.5 L 5 2.5"},
      {platform::bsVertical, "M 2.5 0 L 2.5 5"},
      {platform::bsFDiagonal, "M 2.5 0 L 0 2.5 M 5 2.5 L 2.5 5"},
      {platform::bsBDiagonal, "M 2.5 0 L 5 2.5 M 0 2.5 L 2.5 5"},
      {platform::bsCross, "M 2.5 0 L 2.5 5 M 0 2.5 L 5 2.5"},
      {platform::bsDiagCross, "M 2.5 0 L 0 2.5 L 2.5 5 L 5 2.5 z"},
      {platform::bsSolid, ""},
      {platform::bsClear, ""},
  };
  for (const auto& [style, path] : cases) EXPECT_EQ(Narrow(HatchPath(style)), path) << style;
}

TEST(SvgMarkup, AnglesCountCounterClockwiseOnThePage) {
  constexpr double pi = std::numbers::pi;
  struct Case {
    double x, y, angle;
  };
  // Y grows downwards, so the point above the centre, (0, -10), is at a quarter turn. Angles run
  // from 0 up to a full turn without going negative, and the centre itself counts as straight up.
  const Case cases[] = {
      {10, 0, 0},          {0, -10, pi / 2},      {-10, 0, pi},      {0, 10, 3 * pi / 2},  {0, 0, pi / 2},
      {10, -10, pi / 4},   {-10, -10, 3 * pi / 4}, {-10, 10, 5 * pi / 4}, {10, 10, 7 * pi / 4},
  };
  for (const Case& c : cases) EXPECT_NEAR(PointAngle(0, 0, c.x, c.y), c.angle, 1e-12) << c.x << "," << c.y;
}

TEST(SvgMarkup, ArcPiesAndChordsAsPaths) {
  struct Case {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    ToxArcKind kind;
    const char* path;
  };
  // The first two points are corners of the ellipse's box; the other two only give the directions,
  // seen from its centre, of start and end. Direction (100, 0) from centre (50, 50) is 45 degrees,
  // so the arc starts at 50 + 35.3553 and 50 - 35.3553. The large-arc flag is 1 from exactly half
  // a turn on, and sweep 0 means counter-clockwise. Equal directions need two half arcs, since SVG
  // draws nothing for an arc that ends where it starts.
  const Case cases[] = {
      {"pie of the first quarter", 0, 0, 100, 100, 100, 50, 50, 0, akPie,
       "M 100.0000 50.0000 A 50.0000 50.0000 0 0 0 50.0000 0.0000 L 50.0000 50.0000 z"},
      {"arc of three quarters", 0, 0, 100, 100, 50, 0, 100, 50, akArc,
       "M 50.0000 0.0000 A 50.0000 50.0000 0 1 0 100.0000 50.0000"},
      {"chord of the upper half", 0, 0, 200, 100, 200, 50, 0, 50, akChord,
       "M 200.0000 50.0000 A 100.0000 50.0000 0 1 0 0.0000 50.0000 z"},
      {"directions off the ellipse", 0, 0, 100, 100, 100, 0, 0, 0, akArc,
       "M 85.3553 14.6447 A 50.0000 50.0000 0 0 0 14.6447 14.6447"},
      {"corners in any order", 100, 100, 0, 0, 100, 50, 50, 0, akChord,
       "M 100.0000 50.0000 A 50.0000 50.0000 0 0 0 50.0000 0.0000 z"},
      {"one direction: the whole ellipse", 0, 0, 100, 60, 100, 30, 200, 30, akArc,
       "M 100.0000 30.0000 A 50.0000 30.0000 0 0 0 0.0000 30.0000 A 50.0000 30.0000 0 0 0 100.0000 30.0000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Narrow(ArcPathData(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, c.kind)), c.path) << c.name;
}

}  // namespace
}  // namespace ox_test
