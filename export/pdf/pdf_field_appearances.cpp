// The appearance streams of form-field widgets: form XObjects drawn in the widget's own box with
// fixed bevels, insets and text positions. Texts are WinAnsi bytes in escaped literal strings in a
// simple field font, glyphs of whole composite fonts otherwise (FieldShowing).
#include <cmath>

#include "export/core/support/export_utils.h"
#include "export/core/support/wide_strings.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/rtl/codepage.h"

namespace ox {

namespace {

std::string F(double X) { return FormatNumber(X); }

// The largest integer not above the half of what the text leaves of the height; lengths that
// went through unit conversions are taken at the four decimals they are written with.
long TextBaseline(double Height, Integer FontSize) {
  // Rounding to four decimals before the floor keeps a half such as 5.9999999997, really 6, from
  // dropping to 5. Height 20 with size 11 gives 4.5 and so 4. A font taller than the box gives a
  // negative baseline: 10 with 13 is -1.5 and so -2.
  return static_cast<long>(std::floor(std::round((Height - FontSize) / 2 * 10000) / 10000));
}

}  // namespace

// Content must be complete here, because its byte count goes into /Length ahead of the stream. The
// box starts at 0 0, so the drawing methods work in the widget's own coordinates.
void ToxExPDFEngine::WriteAppearance(Integer N, const std::string& Content, const ToxRect& Box,
                                     const std::string& FontResource) {
  std::string dictionary = "/Length " + std::to_string(Content.size()) + "/Subtype /Form /BBox [ 0 0 " +
                           F(FieldWidth(Box)) + " " + F(FieldHeight(Box)) + " ] /Resources << ";
  // Content that selects a font needs the matching FontResource, or its Tf would name nothing.
  // With a font, the first closing bracket pair ends the font dictionary and the second ends
  // /Resources.
  dictionary += FontResource.empty() ? "/ProcSet [ /PDF ] >>"
                                     : "/ProcSet [ /PDF /Text ] /Font << " + FontResource + " >> >>";
  WriteObject(dictionary + "\r\n", N, false);
  WriteStreamData(Content, N);
}

// Paints from back to front: background, border, the two bevel halves, then the caption inside a
// clip. Down swaps the greys of the bevel halves and shifts the caption, which makes the button
// look pressed.
std::string ToxExPDFEngine::PushButtonAppearance(const ToxPDFFormField& Field, const UnicodeString& Caption, bool Down) {
  const double W = FieldWidth(Field.Rect), H = FieldHeight(Field.Rect);
  // Measured in the field's own font: fields of other sizes may share its table entry.
  const double tw = MeasureText(Caption, Field.Font).cx * PixelToPointMultiplier();
  // Centres the caption: width 80 and text 30 give 25. A caption wider than the button gives a
  // negative start and is cut by the clip on both sides.
  const double tx = W / 2 - tw / 2;
  const long ty = TextBaseline(H, Field.Font.Size());
  const char* light = Down ? "0.502" : "1";
  const char* dark = Down ? "1" : "0.502";
  // The border is 2 wide on a path inset by 1, so it covers 0 to 2; the bevel fills 2 to 4 and the
  // clip starts at 4. The first polygon is the left and top edge, the second the right and bottom.
  // The shift of a pressed caption comes after the clip, so the text moves while the clip stays.
  return ColorToRGBText(Field.BackgroundColor) + " rg 0 0 " + F(W) + " " + F(H) + " re f " +
         ColorToRGBText(Field.BorderColor) + " RG 2 w 1 1 " + F(W - 2) + " " + F(H - 2) + " re s " + light +
         " g 2 2 m 2 " + F(H - 2) + " l " + F(W - 2) + " " + F(H - 2) + " l " + F(W - 4) + " " + F(H - 4) + " l 4 " +
         F(H - 4) + " l 4 4 l f " + dark + " g " + F(W - 2) + " " + F(H - 2) + " m " + F(W - 2) + " 2 l 2 2 l 4 4 l " +
         F(W - 4) + " 4 l " + F(W - 4) + " " + F(H - 4) + " l f q 4 4 " + F(W - 8) + " " + F(H - 8) + " re W n " +
         (Down ? "1 0 0 1 2 -2 cm " : "") + "BT " + FieldFontKey(Field) + " " + std::to_string(Field.Font.Size()) +
         " Tf " + ColorToRGBText(Field.Font.Color()) + " rg  1 0 0 1 " + F(tx) + " " + std::to_string(ty) + " Tm " +
         FieldShowing(Field, Caption) + " ET Q";
}

// Colours supplies the box, background and border, Font only the size and colour of the mark, so
// the two may be different fields.
std::string ToxExPDFEngine::CheckAppearance(const ToxPDFFormField& Colours, const ToxPDFFormField& Font, char Mark,
                                            bool Down, bool On) const {
  const double W = FieldWidth(Colours.Rect), H = FieldHeight(Colours.Rect);
  const std::string bg = ColorToRGBText(Colours.BackgroundColor), bc = ColorToRGBText(Colours.BorderColor);
  // The 1-wide outline runs 0.5 inside the edge so that the box does not cut it. In the pressed
  // state 0 G replaces the border colour, and the outline is black.
  std::string text = Down ? bg + " rg 0 w 0.6 0.6 " + F(W - 1) + " " + F(H - 1) + " re f " + bc + " RG 0 0 " + F(W) +
                                " " + F(H) + " re f 0 G 1 w 0.5 0.5 " + F(W - 1) + " " + F(H - 1) + " re s"
                          : bg + " rg 0 w 0.6 0.6 " + F(W - 2) + " " + F(H - 2) + " re f " + bc + " RG 1 w 0.5 0.5 " +
                                F(W - 1) + " " + F(H - 1) + " re s";
  // The mark goes into the literal string unescaped, so Mark must not be a parenthesis or a
  // backslash. The font name has to match the resource that WriteCheckAppearances passes.
  if (On)
    text += " q 1 1 " + F(W - 2) + " " + F(H - 2) + " re W n BT /ZaDb " + std::to_string(Font.Font.Size()) + " Tf " +
            ColorToRGBText(Font.Font.Color()) + " rg  1 0 0 1 0.77 1.405 Tm (" + std::string(1, Mark) + ") Tj ET Q";
  return text;
}

void ToxExPDFEngine::WriteCheckAppearances(const ToxPDFFormField& Colours, const ToxPDFFormField& Font, char Mark,
                                           const Integer (&Numbers)[4]) {
  const std::string font = "/ZaDb " + GetObjRef(ZapfDingbatsObjNo());
  // The order of Numbers is fixed: on, off, pressed on, pressed off. The two off forms show no
  // text and therefore get no font resource.
  WriteAppearance(Numbers[0], CheckAppearance(Colours, Font, Mark, false, true), Colours.Rect, font);
  WriteAppearance(Numbers[1], CheckAppearance(Colours, Font, Mark, false, false), Colours.Rect, "");
  WriteAppearance(Numbers[2], CheckAppearance(Colours, Font, Mark, true, true), Colours.Rect, font);
  WriteAppearance(Numbers[3], CheckAppearance(Colours, Font, Mark, true, false), Colours.Rect, "");
}

std::string ToxExPDFEngine::TextFieldAppearance(ToxPDFTextField& Field) {
  const double W = FieldWidth(Field.Rect), H = FieldHeight(Field.Rect);
  // A password is never drawn.
  const UnicodeString value = Field.Password ? UnicodeString(Field.Value.size(), u'*') : Field.Value;
  const std::string fc = ColorToRGBText(Field.Font.Color());
  std::string part;
  if (Field.Multiline) {
    // The size is stored in the caller's field, so the Tf below and later readers of the field see
    // 11 instead of 0.
    if (Field.Font.Size() == 0) Field.Font.SetSize(11);
    double L = PixelsToPoints(MeasureText(value, Field.Font).cy);
    TWideStrings lines;
    WordWrapWide(value, lines, PointsToPixels(W), PointsToPixels(W), false, Field.Font);
    // The first baseline lies one measured height below the top, and each further one drops by the
    // height of the line just drawn. With H 100 and 13 for every measurement the baselines are 87,
    // 74 and 61.
    double y = H - L;
    for (Integer k = 0; k < lines.Count(); ++k) {
      const UnicodeString line = lines.Get(k);
      L = PixelsToPoints(MeasureText(line, Field.Font).cy);
      part += " " + fc + " rg 1 0 0 1 " + FloatToStrDot(2) + " " + FloatToStrDot(y) + " Tm " + FieldShowing(Field, line);
      y -= L;
    }
  } else {
    const double tw = MeasureText(value, Field.Font).cx * PixelToPointMultiplier();
    const long y0 = TextBaseline(H, Field.Font.Size());
    // BT has just reset the text matrix, so this Td counts from the corner of the box.
    part = fc + " rg " + F(W / 2 - tw / 2) + " " + std::to_string(y0) + " Td " + FieldShowing(Field, value);
  }
  return ColorToRGBText(Field.BackgroundColor) + " rg 0 0 " + F(W) + " " + F(H) + " re f " +
         (Field.Border ? ColorToRGBText(Field.BorderColor) + " RG 0.5 0.5 " + F(W - 1) + " " + F(H - 1) + " re S "
                       : std::string()) +
         "/Tx BMC q 1 1 " + F(W - 2) + " " + F(H - 2) + " re W n BT " + FieldFontKey(Field) + " " +
         std::to_string(Field.Font.Size()) + " Tf " + part + " ET Q EMC";
}

namespace {

// The sunken frame that combo and list boxes share, up to the clip's size.
std::string SunkenFrame(const std::string& bg, const std::string& bc, double W, double H) {
  // Ends in the middle of an operator: the four operands of the clip rectangle are written, but
  // not the re. The caller must append the re W n and later close with Q EMC, or the q and the
  // marked content stay open.
  return bg + " rg 0 0 " + F(W) + " " + F(H) + " re f " + bc + " RG 1 w 0.5 0.5 " + F(W - 1) + " " + F(H - 1) +
         " re s 0.502 g 1 1 m 1 " + F(H - 1) + " l " + F(W - 1) + " " + F(H - 1) + " l " + F(W - 2) + " " + F(H - 2) +
         " l 2 " + F(H - 2) + " l 2 2 l f 0.7529 g " + F(W - 1) + " " + F(H - 1) + " m " + F(W - 1) +
         " 1 l 1 1 l 2 2 l " + F(W - 2) + " 2 l " + F(W - 2) + " " + F(H - 2) + " l f /Tx BMC q 2 2 " + F(W - 4) + " " +
         F(H - 4);
}

}  // namespace

std::string ToxExPDFEngine::ComboBoxAppearance(const ToxPDFFormField& Field, const UnicodeString& Value) {
  const double W = FieldWidth(Field.Rect), H = FieldHeight(Field.Rect);
  // The text starts at a fixed point whatever the height of the box or the font size; the clip 2
  // inside the edge cuts a long value.
  return SunkenFrame(ColorToRGBText(Field.BackgroundColor), ColorToRGBText(Field.BorderColor), W, H) + " re W n BT " +
         FieldFontKey(Field) + " " + std::to_string(Field.Font.Size()) + " Tf " + ColorToRGBText(Field.Font.Color()) +
         " rg  1 0 0 1 4 4.59 Tm " + FieldShowing(Field, Value) + " ET Q EMC";
}

std::string ToxExPDFEngine::ListBoxAppearance(const ToxPDFListBox& Field) {
  const double W = FieldWidth(Field.Rect), H = FieldHeight(Field.Rect);
  const Integer sz = Field.Font.Size();
  const std::string size = std::to_string(sz), down = std::to_string(-sz), fc = ColorToRGBText(Field.Font.Color());
  // The bar lies behind the first item, which 1 g turns white. With H 50 and size 12 the bar spans
  // 36 to 48 and the baseline is 50 - 12 = 38. An empty list still gets the bar, with an empty
  // text.
  std::string text = SunkenFrame(ColorToRGBText(Field.BackgroundColor), ColorToRGBText(Field.BorderColor), W, H) +
                     " re W n 0 0 0.502 rg 2 " + F(H - sz - 2) + " " + F(W - 4) + " " + size + " re f BT " +
                     FieldFontKey(Field) + " " + size + " Tf " + fc + " rg  1 0 0 1 2 " + F(H) + " Tm 1 g 2 " + down +
                     " Td " + FieldShowing(Field, Field.Items.empty() ? UnicodeString() : Field.Items[0]) + " ";
  // Each Td steps down from the line before, so items must be shown in order. With H 50 and size
  // 12, k = 3 still passes (48 < 50) and k = 4 does not (60), so four items appear; the first is
  // drawn without this test.
  for (std::size_t k = 1; k < Field.Items.size() && (static_cast<double>(k) + 1) * sz < H; ++k)
    text += fc + " rg 0 " + down + " Td " + FieldShowing(Field, Field.Items[k]) + " ";
  return text + " ET Q EMC";
}

}  // namespace ox
