/*
 * Scales a font's design-unit tables into the pixel metrics that GDI callers read.
 * EmPixelsForHeight turns a LOGFONT height into an em size, which the request then carries.
 * ComputeTextMetrics scales the tables by it, and BuildOutlineTextMetrics embeds that finished
 * TEXTMETRICW in the longer record, so it has to run second. No state is kept between calls, and
 * both builders divide by unitsPerEm, which must not be zero.
 */
#include "platform/gdi/font_metrics.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/charset.h"

namespace platform {

int CellUnits(const TFontTables& t) {
  // The OS/2 sum wins when it is positive, then the hhea extent, then the em, so EmPixelsForHeight
  // has a nonzero divisor for a font whose unitsPerEm is positive.
  int cell = t.usWinAscent + t.usWinDescent;
  if (cell <= 0) cell = t.ascender - t.descender;
  return cell > 0 ? cell : t.unitsPerEm;
}

double EmPixelsForHeight(const TFontTables& t, int lfHeight) {
  // The cast comes before the negation, so the smallest int does not overflow.
  if (lfHeight < 0) return -static_cast<double>(lfHeight);
  if (lfHeight == 0) lfHeight = 16;
  // With 2048 units per em and a cell of 2288 units, a height of 16 gives 16 * 2048 / 2288, about
  // 14.32 pixels per em, whereas -16 gives exactly 16.
  return static_cast<double>(lfHeight) * t.unitsPerEm / CellUnits(t);
}

Byte FontFamilyBits(const TFontTables& t) {
  const Byte familyType = t.panose[0], serifStyle = t.panose[1], proportion = t.panose[3];
  if (t.isFixedPitch != 0 || (familyType == 2 && proportion == 9)) return FF_MODERN;
  switch (familyType) {
    case 2:  // Latin text: sans-serif styles are 11 to 13
      if (serifStyle >= 11 && serifStyle <= 13) return FF_SWISS;
      if (serifStyle <= 1) return FF_DONTCARE;
      return FF_ROMAN;
    case 3:
      return FF_SCRIPT;
    case 4:
    case 5:
      return FF_DECORATIVE;
    default:
      return FF_DONTCARE;
  }
}

TEXTMETRICW ComputeTextMetrics(const TFontTables& t, const TMetricsRequest& r) {
  TEXTMETRICW tm{};
  const double scale = r.emPixels / t.unitsPerEm;
  const double xScale = scale * r.xScale;
  int winAscent = t.usWinAscent, winDescent = t.usWinDescent;
  if (winAscent + winDescent <= 0) {
    winAscent = t.ascender;
    // The hhea descender is negative below the baseline, while tmDescent counts downwards as a
    // positive number.
    winDescent = -t.descender;
  }
  tm.tmAscent = RoundMetric(winAscent * scale);
  // A requested cell height has to come out exactly, so the descent takes what the ascent leaves.
  // For a cell of 16, parts of 12.5 and 3.5 rounded separately would add up to 17; here they
  // become 13 and 3.
  tm.tmDescent = r.cellHeight > 0 ? r.cellHeight - tm.tmAscent : RoundMetric(winDescent * scale);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = tm.tmHeight - RoundMetric(r.emPixels);
  // The part of the hhea line gap that the Windows ascent and descent do not already cover.
  const int hheaExtent = t.ascender - t.descender;
  // With a line gap of 67, an hhea extent of 2288 and a Windows extent of 2300, 12 units are
  // already covered and 55 remain; a Windows extent of 2400 leaves 0.
  const int gap = std::max(0, t.lineGap - ((winAscent + winDescent) - hheaExtent));
  tm.tmExternalLeading = RoundMetric(gap * scale);
  tm.tmAveCharWidth = RoundMetric(r.avgWidthUnits * xScale);
  tm.tmMaxCharWidth = RoundMetric(t.advanceWidthMax * xScale);
  tm.tmWeight = r.weight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  std::uint32_t first = t.usFirstCharIndex, last = t.usLastCharIndex;
  if (r.symbolCmap && first >= 0xF000) first -= 0xF000;
  if (r.symbolCmap && last >= 0xF000) last -= 0xF000;
  if (first == 0 && last == 0) last = 0xFFFF;
  tm.tmFirstChar = static_cast<char16_t>(first);
  tm.tmLastChar = static_cast<char16_t>(last);
  // By now first has lost its symbol offset, so a symbol font starting at 0xF020 falls back to
  // 0x1F, which the subtraction below leaves alone.
  std::uint32_t defaultChar = t.usDefaultChar != 0 ? t.usDefaultChar : (first > 0 ? first - 1 : 0);
  std::uint32_t breakChar = t.usBreakChar != 0 ? t.usBreakChar : 0x20;
  if (r.symbolCmap && defaultChar >= 0xF000) defaultChar -= 0xF000;
  if (r.symbolCmap && breakChar >= 0xF000) breakChar -= 0xF000;
  tm.tmDefaultChar = static_cast<char16_t>(defaultChar);
  tm.tmBreakChar = static_cast<char16_t>(breakChar);
  tm.tmItalic = r.italic ? 255 : 0;
  tm.tmUnderlined = r.underline ? 255 : 0;
  tm.tmStruckOut = r.strikeOut ? 255 : 0;
  // TMPF_FIXED_PITCH is set for variable-pitch fonts.
  Byte pitch = TMPF_TRUETYPE | TMPF_VECTOR;
  // This is the fixed-pitch test of FontFamilyBits negated, so the bit is clear exactly when the
  // family is FF_MODERN; change both together.
  if (t.isFixedPitch == 0 && !(t.panose[0] == 2 && t.panose[3] == 9)) pitch |= TMPF_FIXED_PITCH;
  tm.tmPitchAndFamily = static_cast<Byte>(pitch | FontFamilyBits(t));
  tm.tmCharSet = r.charset;
  return tm;
}

namespace {

void AppendName(std::vector<Byte>& out, const std::u16string& name, std::uint32_t& field) {
  // The offset counts from the start of the record, because out already holds the fixed part when
  // the first name is added.
  field = static_cast<std::uint32_t>(out.size());
  for (char16_t c : name) {
    out.push_back(static_cast<Byte>(c & 0xFF));
    out.push_back(static_cast<Byte>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

}  // namespace

std::vector<Byte> BuildOutlineTextMetrics(const TFontTables& t, const TMetricsRequest& r, const TEXTMETRICW& tm) {
  const double scale = r.emPixels / t.unitsPerEm;
  const double xScale = scale * r.xScale;
  auto sy = [&](double v) { return RoundMetric(v * scale); };
  auto sx = [&](double v) { return RoundMetric(v * xScale); };

  OUTLINETEXTMETRICW otm{};
  otm.otmTextMetrics = tm;
  std::memcpy(&otm.otmPanoseNumber, t.panose, sizeof(t.panose));
  std::uint32_t selection = 0;
  if (r.italic) selection |= 0x01;
  if (r.underline) selection |= 0x02;
  if (t.fsSelection & 0x04) selection |= 0x04;  // negative
  if (t.fsSelection & 0x08) selection |= 0x08;  // outlined
  if (r.strikeOut) selection |= 0x10;
  if (r.weight >= 600) selection |= 0x20;
  otm.otmfsSelection = selection;
  otm.otmfsType = t.fsType;
  otm.otmsCharSlopeRise = t.caretSlopeRise;
  otm.otmsCharSlopeRun = t.caretSlopeRun;
  // The table holds degrees in 16.16 and the record wants tenths of a degree: -12 degrees is
  // stored as -786432 and gives -120.
  otm.otmItalicAngle = RoundMetric(t.italicAngle / 65536.0 * 10.0);
  otm.otmEMSquare = t.unitsPerEm;
  otm.otmAscent = sy(t.sTypoAscender);
  otm.otmDescent = sy(t.sTypoDescender);
  // The field is unsigned, so a negative gap would turn into a huge number without the clamp.
  otm.otmLineGap = static_cast<std::uint32_t>(std::max(0, sy(t.sTypoLineGap)));
  otm.otmsCapEmHeight = static_cast<std::uint32_t>(std::max(0, sy(t.sCapHeight)));
  otm.otmsXHeight = static_cast<std::uint32_t>(std::max(0, sy(t.sxHeight)));
  otm.otmrcFontBox = TRect{sx(t.xMin), sy(t.yMax), sx(t.xMax), sy(t.yMin)};
  otm.otmMacAscent = sy(t.ascender);
  otm.otmMacDescent = sy(t.descender);
  otm.otmMacLineGap = static_cast<std::uint32_t>(std::max(0, sy(t.lineGap)));
  otm.otmusMinimumPPEM = t.lowestRecPPEM;
  otm.otmptSubscriptSize = TPoint{sx(t.ySubscriptXSize), sy(t.ySubscriptYSize)};
  otm.otmptSubscriptOffset = TPoint{sx(t.ySubscriptXOffset), sy(t.ySubscriptYOffset)};
  otm.otmptSuperscriptSize = TPoint{sx(t.ySuperscriptXSize), sy(t.ySuperscriptYSize)};
  otm.otmptSuperscriptOffset = TPoint{sx(t.ySuperscriptXOffset), sy(t.ySuperscriptYOffset)};
  otm.otmsStrikeoutSize = static_cast<std::uint32_t>(std::max(0, sy(t.yStrikeoutSize)));
  otm.otmsStrikeoutPosition = sy(t.yStrikeoutPosition);
  otm.otmsUnderscoreSize = sy(t.underlineThickness);
  otm.otmsUnderscorePosition = sy(t.underlinePosition);

  // Room for the fixed part is reserved first and filled last: the AppendName calls still write
  // offsets into otm, and otmSize is known only after them.
  std::vector<Byte> out(sizeof(OUTLINETEXTMETRICW));
  const std::u16string& family = t.familyName;
  const std::u16string& face = t.fullName.empty() ? t.familyName : t.fullName;
  const std::u16string& unique = t.uniqueName.empty() ? face : t.uniqueName;
  AppendName(out, family, otm.otmpFamilyName);
  AppendName(out, face, otm.otmpFaceName);
  AppendName(out, t.styleName, otm.otmpStyleName);
  AppendName(out, unique, otm.otmpFullName);
  otm.otmSize = static_cast<std::uint32_t>(out.size());
  std::memcpy(out.data(), &otm, sizeof(otm));
  return out;
}

}  // namespace platform
