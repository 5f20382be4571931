/*
 * Tests how document parameters hold page layout, zoom and text values, convert lengths between
 * units, and write themselves as native "name=value" lines, RTF header words or component stream
 * properties. The native path runs from SaveText through SplitLines into RoundTrip, and ExpectSame
 * judges the outcome. Values equal to their defaults are left out of the native lines and the
 * component stream, so the receiving object must start from defaults to end up equal.
 */
#include "model/doc_parameters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "foundation/ztf/ztf_lines.h"
#include "platform/classes/class_builder.h"
#include "platform/classes/component.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

using platform::TStringStream;

std::string SaveText(const TZTDocParameters& p) {
  TStringStream s;
  p.SaveToZTF(s);
  return s.DataString();
}

// Cuts the text at CR LF pairs; empty text gives no lines, which fits the line count of 0 for
// default parameters. A last line without CR LF records a failure and ends the loop, because npos
// + 2 would wrap round to 1 and scan the text again.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "line not ended by CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Reads what `p` writes into fresh parameters, checking the line count on the way.
void RoundTrip(const TZTDocParameters& p, TZTDocParameters& back) {
  const std::vector<std::string> lines = SplitLines(SaveText(p));
  EXPECT_EQ(static_cast<int>(lines.size()), p.GetZTFLineCount());
  // Omitted values have no line to overwrite what `back` held before, so without this Reset old
  // contents would survive the read.
  back.Reset();
  for (const std::string& line : lines) back.ReadProperyFromString(line, true);
}

// Compares exactly, long double lengths included, so a value that loses its last bit on the way
// fails. A new property must be added both here and in Change, or the round trips pass without
// checking it.
void ExpectSame(const TZTDocParameters& a, const TZTDocParameters& b) {
  EXPECT_EQ(a.PageWidth(), b.PageWidth());
  EXPECT_EQ(a.PageHeight(), b.PageHeight());
  EXPECT_EQ(a.LeftMargin(), b.LeftMargin());
  EXPECT_EQ(a.RightMargin(), b.RightMargin());
  EXPECT_EQ(a.TopMargin(), b.TopMargin());
  EXPECT_EQ(a.BottomMargin(), b.BottomMargin());
  EXPECT_EQ(a.HeaderY(), b.HeaderY());
  EXPECT_EQ(a.FooterY(), b.FooterY());
  EXPECT_EQ(a.Units(), b.Units());
  EXPECT_EQ(a.Orientation(), b.Orientation());
  EXPECT_EQ(a.ZoomPercent(), b.ZoomPercent());
  EXPECT_EQ(a.ZoomMode(), b.ZoomMode());
  EXPECT_EQ(a.MirrorMargins(), b.MirrorMargins());
  EXPECT_EQ(a.FacingPages(), b.FacingPages());
  EXPECT_EQ(a.TitlePage(), b.TitlePage());
  EXPECT_EQ(a.Author(), b.Author());
  EXPECT_EQ(a.Title(), b.Title());
  EXPECT_EQ(a.Comments(), b.Comments());
}

// Moves all 18 compared properties off their defaults, so a save writes every line and a missed
// copy or reset shows. The values also probe edges: a zero and a negative margin, a length in
// exponent form, quotes, "=" inside a string, lone and paired CR and LF, and a character that
// needs a surrogate pair.
void Change(TZTDocParameters& p) {
  p.SetUnits(ztuMillimeters);
  p.SetOrientation(poLandscape);
  p.SetPageWidth(297);
  p.SetPageHeight(210);
  p.SetLeftMargin(20.5L);
  p.SetRightMargin(0);
  p.SetTopMargin(12.25L);
  p.SetBottomMargin(-3);
  p.SetHeaderY(7.125L);
  p.SetFooterY(1e-7L);
  p.SetZoomPercent(250);
  p.SetZoomMode(ztzmPageWidth);
  p.SetMirrorMargins(true);
  p.SetFacingPages(true);
  p.SetTitlePage(true);
  p.SetAuthor(u"Jos\u00e9 \"JJ\" \u4e2d");
  p.SetTitle(u"a=b\r\nc");
  p.SetComments(u"x\ny\rz \U0001F600");
}

TEST(DocParameters, Defaults) {
  TZTDocParameters p;
  EXPECT_EQ(p.PageWidth(), 8.2677165354L);
  EXPECT_EQ(p.PageHeight(), 11.692913386L);
  EXPECT_EQ(p.LeftMargin(), 1.25L);
  EXPECT_EQ(p.RightMargin(), 1.25L);
  EXPECT_EQ(p.TopMargin(), 1.0L);
  EXPECT_EQ(p.BottomMargin(), 1.0L);
  EXPECT_EQ(p.HeaderY(), 0.5L);
  EXPECT_EQ(p.FooterY(), 0.5L);
  EXPECT_EQ(p.Units(), ztuInches);
  EXPECT_EQ(p.Orientation(), poPortrait);
  EXPECT_EQ(p.ZoomPercent(), 100);
  EXPECT_EQ(p.ZoomMode(), ztzmCustom);
  EXPECT_FALSE(p.MirrorMargins() || p.FacingPages() || p.TitlePage());
  EXPECT_TRUE(p.Author().empty() && p.Title().empty() && p.Comments().empty());
  EXPECT_TRUE(p.AreAllValuesDefault());
  EXPECT_EQ(p.GetZTFLineCount(), 0);
  EXPECT_EQ(SaveText(p), "");

  TZTDocParameters c;
  Change(c);
  EXPECT_FALSE(c.AreAllValuesDefault());
  c.Reset();
  ExpectSame(c, TZTDocParameters());
  EXPECT_TRUE(c.AreAllValuesDefault());
}

TEST(DocParameters, ResetLayoutKeepsUnitsZoomAndStrings) {
  TZTDocParameters p;
  Change(p);
  p.ResetLayout();
  EXPECT_EQ(p.Units(), ztuMillimeters);
  EXPECT_EQ(p.Orientation(), poPortrait);
  // ResetLayout keeps the units, so the inch defaults are converted: 1.25 x 25.4 = 31.75 mm for
  // the margin, 0.5 x 25.4 = 12.7 mm for the footer. The width default is a rounded 8.2677165354
  // in, giving 209.99999999916 mm, hence its looser tolerance.
  EXPECT_NEAR(static_cast<double>(p.PageWidth()), 210.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.LeftMargin()), 31.75, 1e-12);
  EXPECT_NEAR(static_cast<double>(p.FooterY()), 12.7, 1e-12);
  EXPECT_FALSE(p.MirrorMargins() || p.FacingPages() || p.TitlePage());
  EXPECT_EQ(p.ZoomPercent(), 250);
  EXPECT_EQ(p.ZoomMode(), ztzmPageWidth);
  EXPECT_EQ(p.Title(), u"a=b\r\nc");
}

TEST(DocParameters, AssignCopiesEverythingAndRejectsOthers) {
  TZTDocParameters src;
  Change(src);
  TZTDocParameters dst;
  dst.Assign(src);
  ExpectSame(dst, src);
  platform::TPersistent other;
  EXPECT_THROW(dst.Assign(other), platform::EConvertError);
}

TEST(DocParameters, UnitConversions) {
  TZTDocParameters p;
  // An inch has 1440 twips: 8.2677165354 x 1440 = 11905.51, which rounds to 11906, and 1.25 x 1440
  // = 1800.
  EXPECT_EQ(p.ToTwips(p.PageWidth()), 11906);
  EXPECT_EQ(p.ToTwips(1.25L), 1800);
  p.ConvertToUnits(ztuMillimeters);
  EXPECT_NEAR(static_cast<double>(p.PageWidth()), 210.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(p.PageHeight()), 297.0, 1e-8);  // the default has 11 digits
  EXPECT_EQ(p.ToTwips(p.PageWidth()), 11906);
  EXPECT_NEAR(static_cast<double>(p.FromTwips(1440)), 25.4, 1e-15);
  // Units and all eight lengths differ from their inch values now.
  EXPECT_EQ(p.GetZTFLineCount(), 9);
  p.ConvertToUnits(ztuPoints);
  EXPECT_NEAR(static_cast<double>(p.TopMargin()), 72.0, 1e-12);
  EXPECT_EQ(p.ToTwips(p.TopMargin()), 1440);
  p.ConvertToUnits(ztuInches);
  // After inches, millimetres, points and inches again, no length may count as changed, or it
  // would be written to the file. On failure the message shows the lines still saved.
  EXPECT_TRUE(p.AreAllValuesDefault()) << SaveText(p);
  EXPECT_EQ(p.GetZTFLineCount(), 0);
  p.ConvertToUnits(ztuInches);  // same units: nothing changes
  EXPECT_EQ(p.PageWidth(), TZTDocParameters::DefPageWidth);
  EXPECT_EQ(TZTDocParameters::UnitsPerInch(ztuCentimeters), 2.54L);
  EXPECT_EQ(TZTDocParameters::UnitsPerInch(ztuPicas), 6);
}

TEST(DocParameters, LineLayout) {
  TZTDocParameters p;
  p.SetMirrorMargins(true);
  EXPECT_EQ(SaveText(p), "MirrorMargins=1\r\n");

  Change(p);
  const std::vector<std::string> lines = SplitLines(SaveText(p));
  // Fixes the order of the lines as well as their spelling. CR is stored as byte 1 and LF as byte
  // 2, which keeps a multi-line title on one line. The "c" has its own literal because a hex
  // escape swallows all hex digits after it, so \x02c would become one character.
  const std::vector<std::string> expected = {
      "Units=2",         "Orientation=1",    "PageHeight=210",   "PageWidth=297",
      "LeftMargin=20.5", "RightMargin=0",    "TopMargin=12.25",  "BottomMargin=-3",
      "HeaderY=7.125",   "FooterY=1E-7",     "ZoomPercent=250",  "ZoomMode=1",
      "MirrorMargins=1", "FacingPages=1",    "TitlePage=1",      "Author=Jos\xC3\xA9 \"JJ\" \xE4\xB8\xAD",
      "Title=a=b\x01\x02" "c", "Comments=x\x02y\x01z \xF0\x9F\x98\x80"};
  EXPECT_EQ(lines, expected);
}

TEST(DocParameters, ValuesReadBackEqual) {
  // Each entry alters a fresh object, and the loop expects the text form to restore it. The empty
  // entry covers a save without lines; others cover 0.1, which has no exact binary form, a zero
  // margin that must not be mistaken for an omitted one, and strings made only of line breaks.
  std::vector<std::function<void(TZTDocParameters&)>> changes = {
      [](TZTDocParameters&) {},
      [](TZTDocParameters& p) { p.SetPageWidth(8.5L); },
      [](TZTDocParameters& p) { p.SetPageHeight(0.1L); },
      [](TZTDocParameters& p) { p.SetHeaderY(123456.789012345L); },
      [](TZTDocParameters& p) { p.SetFooterY(1.5e-12L); },
      [](TZTDocParameters& p) { p.SetLeftMargin(0); },
      [](TZTDocParameters& p) { p.SetUnits(ztuPixels); p.SetRightMargin(96); },
      [](TZTDocParameters& p) { p.SetUnits(ztuCentimeters); },  // lengths stay as numbers
      [](TZTDocParameters& p) { p.SetZoomPercent(-5); p.SetZoomMode(ztzmFullPage); },
      [](TZTDocParameters& p) { p.SetTitlePage(true); },
      [](TZTDocParameters& p) { p.SetAuthor(u"\""); },
      [](TZTDocParameters& p) { p.SetComments(u"\r\n\r\n"); },
      [](TZTDocParameters& p) { p.SetTitle(u"=\u00fc=\u0416"); },
      [](TZTDocParameters& p) { Change(p); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    TZTDocParameters p;
    changes[i](p);
    TZTDocParameters back;
    RoundTrip(p, back);
    ExpectSame(back, p);
  }
}

TEST(DocParameters, PointWhateverTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale may reuse the storage behind the returned pointer, so the name is copied before the
  // next call changes the locale.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  TZTDocParameters p;
  p.SetPageWidth(8.5L);
  const std::string text = SaveText(p);
  TZTDocParameters back;
  back.ReadProperyFromString("PageWidth=8.5", true);
  // Both the save and the read have run under the decimal comma by now; restoring before the
  // checks keeps it from reaching later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "PageWidth=8.5\r\n");
  EXPECT_EQ(back.PageWidth(), 8.5L);
}

TEST(DocParameters, BooleansAndStringsAsRead) {
  TZTDocParameters p;
  p.ReadProperyFromString("FacingPages=1", true);
  EXPECT_TRUE(p.FacingPages());
  p.ReadProperyFromString("FacingPages=0", true);
  EXPECT_FALSE(p.FacingPages());
  p.ReadProperyFromString("FacingPages=yes", true);  // anything but "0" is set
  EXPECT_TRUE(p.FacingPages());
  p.ReadProperyFromString("Title=\xE9t\xE9", false);  // 8-bit strings: the ANSI code page
  EXPECT_EQ(p.Title(), u"\u00e9t\u00e9");
  p.ReadProperyFromString("Title=", true);
  EXPECT_EQ(p.Title(), u"");
  p.ReadProperyFromString("Author=a\x01" "b", true);
  EXPECT_EQ(p.Author(), u"a\rb");
}

TEST(DocParameters, MalformedLines) {
  TZTDocParameters start;
  Change(start);
  struct Case {
    std::string line;
    bool throws;
  };
  // Unknown names and out-of-range enumeration numbers are skipped quietly, while text that is no
  // number of the needed type throws: "Units=99" is ignored, "Units=abc" raises EConvertError. In
  // both cases the object must stay as it was. The last entry passes its length, 8, to keep the
  // trailing NUL; otherwise the string would end at "Units=1".
  const Case cases[] = {
      {"", false},
      {"PageWidth", false},          // no "="
      {"Unknown=5", false},          // unknown name
      {"pagewidth=5", false},        // names are case-sensitive
      {"=5", false},
      {"Units=99", false},           // out-of-range enumerations are ignored
      {"Units=-1", false},
      {"Orientation=2", false},
      {"ZoomMode=3", false},
      {"PageWidth=", true},
      {"PageWidth=1,5", true},
      {"PageWidth=abc", true},
      {"PageWidth=1e99999", true},   // not representable
      {"PageWidth=inf", true},
      {"PageWidth=nan", true},
      {"PageWidth=1.5x", true},
      {"Units=", true},
      {"Units=abc", true},
      {"ZoomPercent=99999999999", true},
      {std::string("Units=1\0", 8), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TZTDocParameters p;
    p.Assign(start);
    if (c.throws) {
      EXPECT_THROW(p.ReadProperyFromString(c.line, true), platform::EConvertError);
    } else {
      EXPECT_NO_THROW(p.ReadProperyFromString(c.line, true));
    }
    ExpectSame(p, start);
  }
  TZTDocParameters p;
  p.ReadProperyFromString("PageWidth= 5 ", true);  // surrounding blanks are accepted
  EXPECT_EQ(p.PageWidth(), 5);
  p.ReadProperyFromString("Title=\xFF\xFE", true);  // bad UTF-8 reads as empty
  EXPECT_EQ(p.Title(), u"");
}

std::string RTFOf(const TZTDocParameters& p, bool saveAnsi) {
  TStringStream s;
  p.SaveToRTF(s, saveAnsi);
  return s.DataString();
}

TEST(DocParameters, RTFHeaderWords) {
  TZTDocParameters p;
  EXPECT_EQ(RTFOf(p, true), "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440"
                            "\\viewscale100\\viewzk0\r\n");
  p.ConvertToUnits(ztuCentimeters);  // twips do not depend on the units
  p.SetOrientation(poLandscape);
  p.SetHeaderY(1);  // 1 cm
  p.SetZoomPercent(75);
  p.SetZoomMode(ztzmPageWidth);
  p.SetFacingPages(true);
  p.SetTitlePage(true);
  p.SetMirrorMargins(true);
  p.SetTitle(u"a{b}\\");
  p.SetAuthor(u"Jos\u00e9");
  EXPECT_EQ(RTFOf(p, true),
            "\\landscape\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440\\headery567"
            "\\footery720\\viewscale75\\viewzk2\\facingp\\titlepg\\margmirror"
            "{\\info{\\author {\\upr{Jos\\'e9}{\\*\\ud Jos\\uc1\\u233 \\'e9\\uc0 }}}{\\title a\\{b\\}\\\\}}\r\n");
  p.SetAuthor(u"");
  p.SetTitle(u"");
  p.SetComments(u"\u4e2d");
  p.SetZoomMode(ztzmFullPage);
  const std::string rtf = RTFOf(p, false);
  EXPECT_NE(rtf.find("\\viewzk1"), std::string::npos);
  EXPECT_NE(rtf.find("{\\info{\\doccomm {\\upr{?}{\\*\\ud \\u20013 }}}}\r\n"), std::string::npos) << rtf;
}

// A component that publishes parameters the way the viewer does.
class TParamsHost : public platform::TComponent {
 public:
  TZTDocParameters params;
  // The function-local static is built on the first call and then reused, so the returned
  // reference stays valid. Object hands out the address of the host's own params, so loading
  // writes straight into them.
  static const platform::TClassInfo& StaticClassInfo() {
    static const platform::TClassInfo info =
        platform::TClassBuilder<TParamsHost>("TParamsHost", &platform::TComponent::StaticClassInfo())
            .Object("DocParameters", [](TParamsHost& h) { return &h.params; })
            .Build();
    return info;
  }
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

std::string Streamed(TParamsHost& host) {
  platform::TMemoryStream stream;
  platform::WriteComponentToStream(stream, host);
  std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
  stream.SetPosition(0);
  stream.ReadBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  return bytes;
}

// Searches for the name as the stream stores it, with a length byte in front. That byte keeps a
// name from matching the start of a longer one: "DocParameters.Title" has 19 characters,
// "DocParameters.TitlePage" 23.
bool HasProp(const std::string& bytes, const std::string& name) {
  const std::string full = "DocParameters." + name;
  return bytes.find(std::string(1, static_cast<char>(full.size())) + full) != std::string::npos;
}

TEST(DocParameters, ComponentStreamStoresOnlyNonDefaults) {
  TParamsHost host;
  const std::string plain = Streamed(host);
  for (const char* name : {"PageWidth", "HeaderY", "Units", "ZoomPercent", "ZoomMode", "Author"})
    EXPECT_FALSE(HasProp(plain, name)) << name;

  host.params.ConvertToUnits(ztuMillimeters);
  host.params.SetLeftMargin(1.25L);  // its inch default: not stored whatever the units
  host.params.SetRightMargin(0);     // zero is stored
  host.params.SetZoomPercent(0);
  host.params.SetZoomMode(ztzmFullPage);
  host.params.SetAuthor(u"\u00c5sa");
  const std::string bytes = Streamed(host);
  // The comparison uses the bare number, so 1.25 mm passes for the 1.25 inch default. Nothing is
  // lost, since a new host starts with the same 1.25. The converted footer, 12.7, differs and is
  // stored.
  EXPECT_FALSE(HasProp(bytes, "LeftMargin"));
  for (const char* name : {"PageWidth", "RightMargin", "FooterY", "Units", "ZoomPercent", "ZoomMode", "Author"})
    EXPECT_TRUE(HasProp(bytes, name)) << name;
  EXPECT_FALSE(HasProp(bytes, "Orientation"));

  TParamsHost back;
  platform::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
  stream.SetPosition(0);
  platform::ReadComponentFromStream(stream, &back);
  ExpectSame(back.params, host.params);
}

}  // namespace
}  // namespace zt
