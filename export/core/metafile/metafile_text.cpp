// Fonts and text of a metafile: EXTCREATEFONTINDIRECTW puts a font into the object table,
// EXTTEXTOUTA and EXTTEXTOUTW become text items placed at the top-left corner of their
// (rotated) text box, filled rectangles right below a text may turn out to be its underline or
// strike-out, and the notes of words that line breaks cut give the text on either side the rest
// of its word.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "export/core/engine/document_engine.h"
#include "export/core/metafile/metafile_processor.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/font_services.h"
#include "export/core/support/screen_values.h"
#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/script/symbol_layouts.h"
#include "platform/script/text_as_seen.h"

namespace ox {
namespace {

// Metrics of a font in points for the underline and strike-out test.
struct ToxFontInfo {
  Integer FfiFlags = 0;
  double FfiAscent = 800, FfiDescent = -200, FfiCapHeight = 700;
  double FfiStrikeoutSize = 0, FfiStrikeoutPosition = 0, FfiUnderscoreSize = 0, FfiUnderscorePosition = -1;
};

ToxFontInfo GetFontInfo(platform::TFont& font, std::uint32_t mapMode) {
  ToxFontInfo info;
  const double size = font.Size();
  info.FfiStrikeoutSize = size / 20;
  info.FfiStrikeoutPosition = std::fabs(static_cast<double>(font.Height())) / 5;
  info.FfiUnderscoreSize = size / 10;
  platform::HDC dc = platform::GetDC(0);
  if (!dc) return info;
  if (mapMode >= 1 && mapMode <= 8) platform::SetMapMode(dc, static_cast<int>(mapMode));
  const platform::HGDIOBJ old = platform::SelectObject(dc, font.Handle());
  const double toPoints = 72.0 / ScreenPixelsPerInch;
  platform::TEXTMETRICW tm{};
  if (platform::GetTextMetricsW(dc, &tm)) {
    info.FfiAscent = tm.tmAscent * toPoints;
    info.FfiCapHeight = info.FfiAscent;
    info.FfiDescent = -std::fabs(static_cast<double>(tm.tmDescent)) * toPoints;
    info.FfiFlags = tm.tmPitchAndFamily;
    if (tm.tmPitchAndFamily & platform::TMPF_TRUETYPE) {
      platform::OUTLINETEXTMETRICW otm{};
      if (platform::GetOutlineTextMetricsW(dc, sizeof otm, &otm)) {
        info.FfiStrikeoutSize = size * (otm.otmsStrikeoutSize * toPoints) / 1000;
        info.FfiStrikeoutPosition = size * (otm.otmsStrikeoutPosition * toPoints) / 1000;
        info.FfiUnderscoreSize = size * (otm.otmsUnderscoreSize * toPoints) / 1000;
        info.FfiUnderscorePosition = size * (otm.otmsUnderscorePosition * toPoints) / 1000 - 1;
      }
    }
  }
  platform::SelectObject(dc, old);
  platform::SetMapMode(dc, platform::MM_TEXT);
  platform::ReleaseDC(0, dc);
  return info;
}

// A note's characters (ASCII) as text.
UnicodeString NoteText(std::string_view note) { return UnicodeString(note.begin(), note.end()); }

// A font that draws characters, not the codes of a symbol face (0xAD is Symbol's up arrow).
bool DrawsCharacters(const platform::TFont& font, bool symbolOnlyFace) {
  return !symbolOnlyFace && font.Charset() != platform::SYMBOL_CHARSET &&
         platform::CodeLayoutOfFace(platform::UTF8ToUTF16(font.Name())) == platform::TCodeLayout::None;
}

// The text as the page shows it (text_as_seen.h). A character left out gives its advance to the
// one it is seen with, so that the others keep their places.
void ReadItemTextAsSeen(UnicodeString& text, ToxAdvances& advances) {
  platform::TSeenText seen = platform::ReadAsSeen(text);
  if (advances.size() == text.size() && !seen.text.empty()) {
    std::vector<double> seenAdvances(seen.text.size(), 0.0);
    for (std::size_t i = 0; i < text.size(); ++i) seenAdvances[seen.seenAt[i]] += advances[i];
    advances.clear();
    advances.reserve(seenAdvances.size());
    for (const double advance : seenAdvances) advances.push_back(advance);
  }
  text = std::move(seen.text);
}

bool StartsWithNote(std::u16string_view text, std::string_view note) {
  return text.size() >= note.size() && std::equal(note.begin(), note.end(), text.begin());
}

bool EndsWithNote(std::u16string_view text, std::string_view note) {
  return text.size() >= note.size() &&
         std::equal(note.begin(), note.end(), text.end() - static_cast<std::ptrdiff_t>(note.size()));
}

}  // namespace

double ToxMetafileProcessor::FontHeightToPoints(double height) const {
  return static_cast<double>(platform::Round(-height * 72 / screenPixelsPerInchY_));
}

void ToxMetafileProcessor::CreateFont(const TRecord& r) {
  if (!FProcessText) return;
  const auto view = platform::EmfExtCreateFont(r);
  if (!view) return Fail(view.Error());
  const platform::LOGFONTW& lf = view->logFont;
  auto object = std::make_unique<ToxGDIOBJ>(goFont);
  ToxFont& font = object->FFont;
  if (std::u16string face = view->FaceName(); face != lastFaceName_) {
    lastFaceNameUtf8_ = platform::UTF16ToUTF8(face);
    lastFaceName_ = std::move(face);
  }
  font.SetName(lastFaceNameUtf8_);
  font.SetCharset(lf.lfCharSet);
  switch (lf.lfPitchAndFamily & 3) {
    case 1: font.SetPitch(platform::fpFixed); break;
    case 2: font.SetPitch(platform::fpVariable); break;
    default: font.SetPitch(platform::fpDefault); break;
  }
  font.SetFamilyClass(lf.lfPitchAndFamily);
  platform::TFontStyles style;
  if (lf.lfItalic) style.Include(platform::fsItalic);
  if (lf.lfWeight >= 600) style.Include(platform::fsBold);  // FW_SEMIBOLD and heavier
  if (lf.lfUnderline) style.Include(platform::fsUnderline);
  if (lf.lfStrikeOut) style.Include(platform::fsStrikeOut);
  font.SetStyle(style);
  // The size as the record gives it: points in map mode 0 (no SETMAPMODE seen), pixels
  // otherwise, scaled by the mapping.
  if (mapMode_ == 0 || Scaled())
    font.SetSize(static_cast<Integer>(FontHeightToPoints(lf.lfHeight)));
  else
    font.SetHeight(lf.lfHeight);
  if (Scaled()) {
    // A picture played into the page brings its own mapping as the world transform, which
    // scales its fonts as much as its coordinates.
    const double t = static_cast<double>(platform::Round(FViewPortExtent.cx / FactorX()));
    const double world = std::hypot(static_cast<double>(FXForm.eM21), static_cast<double>(FXForm.eM22));
    if (t != 0 && FWindowExtent.cx != 0)
      font.SetHeight(
          static_cast<Integer>(platform::Round(font.Height() / (FWindowExtent.cx / t) * FactorX() * world)));
  } else if (mapMode_ == 0) {
    font.SetSize(static_cast<Integer>(FontHeightToPoints(lf.lfHeight * FontHeightScale())));
  } else {
    font.SetHeight(static_cast<Integer>(platform::Round(font.Height() * FontHeightScale())));
  }
  font.FRotateFont = lf.lfEscapement;
  font.FHorizontalScale = platform::LogFontWidthScale(lf);
  PlaceObject(view->ihFont, std::move(object));
}

void ToxMetafileProcessor::OpaqueBackground(const platform::RECTL& rect) {
  if (rect.left == 0 && rect.top == 0 && rect.right == -1 && rect.bottom == -1) return;
  const ToxPoint p0 = PagePoint(rect.left, rect.top), p1 = PagePoint(rect.right, rect.bottom);
  // An empty rectangle paints nothing.
  if (p0.X == p1.X || p0.Y == p1.Y) return;
  auto item = NewShape(stRectangle);
  // ETO_OPAQUE fills with the background colour whatever brush is selected.
  item->Brush->SetStyle(platform::bsSolid);
  item->Brush->SetBitmap(nullptr);
  item->Brush->SetColor(FBKColor);
  item->Pen.SetStyle(platform::psClear);
  item->SetPoints({p0, p1});
  AppendItem(std::move(item));
}

bool ToxMetafileProcessor::TransformTurns() const {
  return FXForm.eM12 != 0 || FXForm.eM21 != 0 || (FXForm.eM11 < 0 && FXForm.eM22 < 0);
}

double ToxMetafileProcessor::FontHeightScale() const {
  return TransformTurns() ? std::hypot(FXForm.eM21, FXForm.eM22) : FXForm.eM22;
}

ToxMetafileProcessor::TBaseline ToxMetafileProcessor::TextBaseline(Integer escapement) const {
  const double mx = Scaled() ? FMapMXmul : 1.0, my = Scaled() ? FMapMYmul : 1.0;
  if (!TransformTurns()) {
    const double angle = escapement % 10 == 0 ? escapement / 10 : static_cast<double>(platform::Round(escapement / 10.0));
    return {angle, FXForm.eM11 * mx};
  }
  // The escapement's direction in logical units (y grows downwards), carried to the page.
  const double e = escapement * std::numbers::pi / 1800;
  const double ux = std::cos(e), uy = -std::sin(e);
  const double wx = (ux * FXForm.eM11 + uy * FXForm.eM21) * mx, wy = (ux * FXForm.eM12 + uy * FXForm.eM22) * my;
  double angle = std::atan2(-wy * FactorY(), wx * FactorX()) * 180 / std::numbers::pi;
  angle = static_cast<double>(platform::Round(angle));
  if (angle < 0) angle += 360;
  return {angle, std::hypot(wx, wy)};
}

double ToxMetafileProcessor::TextAdvances(const platform::TEmfText& t, std::size_t nChars, double scale,
                                          ToxAdvances* advances) const {
  // x advances only with ETO_PDY (which stores x and y pairs)
  const std::size_t step = (t.options & platform::ETO_PDY) ? 2 : 1;
  const std::size_t count = std::min(nChars, (t.dx.size() + step - 1) / step);
  const auto advance = [&t, step, scale](std::size_t i) { return t.dx[i * step] * scale; };
  if (advances) advances->append(count, advance);
  double W = 0;
  for (std::size_t i = 0; i < count; ++i) W += advance(i);
  return W;
}

void ToxMetafileProcessor::TextOut(const TRecord& r) {
  if (!FProcessText) return;
  lastTextItem_.reset();
  const std::optional<platform::TWordCutNote> wordStart = std::exchange(pendingWordStart_, std::nullopt);
  const auto view = platform::EmfExtTextOut(r);
  if (!view) return Fail(view.Error());
  const platform::TEmfText& t = view->text;
  if ((t.options & platform::ETO_OPAQUE) && t.rect && FProcessShape) OpaqueBackground(*t.rect);
  const std::size_t nChars = t.CharCount();
  if (nChars == 0) return;
  const bool chained = FTextAlignment.Contains(TA_UPDATECP) && CombineCharsToSentence;
  const TBaseline baseline = TextBaseline(FCurrentFont.FRotateFont);
  if (t.options & platform::ETO_GLYPH_INDEX) {
    // Glyph numbers of the producer's font are no characters: the run is left out, and a run
    // at the current position after it starts past its advances.
    if (chained) {
      const double w = TextAdvances(t, nChars, baseline.unit, nullptr);
      FUpdatePathX += FTextAlignment.Contains(TA_RIGHT) ? -w : w;
    }
    return Skip(r);
  }

  auto item = std::make_shared<ToxTextItem>();
  UnicodeString text;
  text.reserve(nChars);
  if (!t.wide) {
    std::string bytes;
    for (platform::Byte b : t.ansiText)
      if (b != 0) bytes.push_back(static_cast<char>(b));
    text = platform::AnsiToWide(bytes);
  } else if (FSymbolCharsetFontIdx == 1) {
    for (char16_t c : t.text) {
      if (c == 0) continue;
      text.push_back(c);
      if (c > 255) item->IsWideString = true;
    }
  } else {
    // A symbol-only font (or none selected yet): its codes at U+F020-U+F0FF are the bytes it
    // draws them at; any other character (a real one, U+2211 in Symbol) stays itself.
    for (char16_t c : t.text) {
      if (c == 0) continue;
      const char16_t code = c >= 0xF020 && c <= 0xF0FF ? static_cast<char16_t>(c - 0xF000) : c;
      text.push_back(code);
      if (code > 255) item->IsWideString = true;
    }
  }
  item->IsFromMetafile = true;
  item->Font.Assign(FCurrentFont);
  item->HorizontalScale = FCurrentFont.FHorizontalScale;
  const auto measuredWidth = [&] { return GetTextExtent(text, item->Font).cx * item->HorizontalScale; };

  // Advances: from the record's array (x advances only with ETO_PDY), else as measured.
  const double recordWidth = t.dx.empty() ? 0 : TextAdvances(t, nChars, baseline.unit, &item->CharSpaceArray);
  if (platform::HoldsSoftHyphenOrNothing(text) && DrawsCharacters(FCurrentFont, FSymbolCharsetFontIdx != 1)) {
    ReadItemTextAsSeen(text, item->CharSpaceArray);
    if (text.empty()) return;  // nothing to see (and no width to move a chained text by)
  }
  const double W = t.dx.empty() ? measuredWidth() : recordWidth;

  item->RotationAngle = static_cast<Integer>(baseline.angle);
  const double turn = baseline.angle * std::numbers::pi / 180;
  ToxPoint p = chained ? LogicalToPage(FCurrentPathPoint.x, FCurrentPathPoint.y)
                       : LogicalToPage(t.reference.x, t.reference.y);
  // The texts before it at the current position lie back along its baseline.
  if (chained) {
    p.X += FUpdatePathX * std::cos(turn);
    p.Y -= FUpdatePathX * std::sin(turn);
  }
  p.X += FStartX;
  p.Y += FStartY;
  if ((t.options & platform::ETO_CLIPPED) && t.rect) {
    ToxRect clip = LogicalRectToPage(*t.rect);
    if (TransformTurns()) {
      // The turned rectangle's corners: the box around them.
      const platform::RECTL& l = *t.rect;
      const ToxPoint c = LogicalToPage(l.left, l.bottom), d = LogicalToPage(l.right, l.top);
      clip = ToxRect{std::min({clip.Left, clip.Right, c.X, d.X}), std::min({clip.Top, clip.Bottom, c.Y, d.Y}),
                     std::max({clip.Left, clip.Right, c.X, d.X}), std::max({clip.Top, clip.Bottom, c.Y, d.Y})};
    }
    item->SetIsClipRect(true);
    item->ClipRect = ToxRect{clip.Left + FStartX, clip.Top + FStartY, clip.Right + FStartX, clip.Bottom + FStartY};
  }
  if (chained) {
    const double w = measuredWidth();
    FUpdatePathX += FTextAlignment.Contains(TA_RIGHT) ? -w : w;
  }
  if (FTextAlignment.Contains(TA_RTLREADING) || (t.options & platform::ETO_RTLREADING)) item->BiDiMode = bdRightToLeft;
  p = AdjustTextOrigin(text, item->Font, p, W, item->RotationAngle);
  item->X = p.X;
  item->Y = p.Y;
  item->Font.SetColor(FTextColor);
  item->Brush.SetColor(FBKColor);
  if (FBKMode == 1) item->Brush.SetStyle(platform::bsClear);
  if (wordStart && StartsWithNote(text, wordStart->Drawn)) {
    item->WordCut = std::make_unique<ToxWordCut>();
    item->WordCut->Before = NoteText(wordStart->Rest);
    item->WordCut->BeforeWhole = wordStart->RestWhole;
  }
  text.shrink_to_fit();  // kept until the document ends
  item->Lines.Add(std::move(text));
  lastTextItem_ = item;
  AppendText(std::move(item));
  FJustProcessedTextItem = 3;
}

void ToxMetafileProcessor::NoteWordCut(const platform::TWordCutNote& note) {
  if (!FProcessText) return;
  if (note.Side == platform::TWordCutNote::wcsStart) {
    pendingWordStart_ = note;
    return;
  }
  ToxTextItem* item = lastTextItem_.get();
  if (!item || item->Lines.Count() == 0 || !EndsWithNote(item->Lines.Get(0), note.Drawn)) return;
  if (!item->WordCut) item->WordCut = std::make_unique<ToxWordCut>();
  ToxWordCut& cut = *item->WordCut;
  if (!cut.After.empty() || !cut.AfterWhole) return;  // one line end, one note
  cut.After = NoteText(note.Rest);
  cut.AfterWhole = note.RestWhole;
}

ToxPoint ToxMetafileProcessor::AdjustTextOrigin(const UnicodeString& text, platform::TFont& font, ToxPoint p, double W,
                                                double angle) const {
  const double r = angle * std::numbers::pi / 180;
  const bool center = FTextAlignment.Contains(TA_CENTER), right = FTextAlignment.Contains(TA_RIGHT);
  const double run = center ? W / 2 : right ? W : 0;  // how far the reference lies along the text
  if (FTextAlignment.Contains(TA_TOP)) {
    p.X -= std::cos(r) * run;
    p.Y += std::sin(r) * run;
    return p;
  }
  double h;
  if (FTextAlignment.Contains(TA_BASELINE))
    h = font.Size() * static_cast<double>(font.PixelsPerInch()) / 72 * FactorY();
  else if (FTextAlignment.Contains(TA_BOTTOM))
    h = GetTextExtent(text, font).cy * FactorY();
  else
    return p;
  // The corner lies h above the reference and `run` back along the text; atan2 keeps a text
  // without advance (W = 0) at the left-aligned place instead of dividing by it.
  const double d = std::hypot(h, run);
  const double s = r - std::atan2(h, run);
  p.X -= std::cos(s) * d;
  p.Y += std::sin(s) * d;
  return p;
}

// ---- underline and strike-out drawn as rectangles ----

Integer ToxMetafileProcessor::TestUnderlineStrike(platform::TFont& font, double Y, const ToxRect& rect) const {
  const double size = font.Size();
  if (mapMode_ == 1) {
    const ToxFontInfo info = GetFontInfo(font, mapMode_);
    const double up = std::fabs(info.FfiUnderscorePosition), us = info.FfiUnderscoreSize;
    const double sp = info.FfiStrikeoutPosition;
    if (Y + up <= rect.Top && rect.Top <= Y + up + us) return 4;
    if (Y - sp >= rect.Bottom && Y - size <= rect.Bottom) return 8;
    return 0;
  }
  const double d = PixelsToPoints(rect.Top - Y);
  if (size - 2 < d && d < size + 2) return 4;
  const double s = (size + Y) - rect.Top;
  if (0 < s && s < 4) return 8;
  return 0;
}

bool ToxMetafileProcessor::DetectUnderlineStrike() {
  const auto walk = [this](auto& list) {
    for (std::size_t i = list.size(); i-- > 0;) {
      auto* text = dynamic_cast<ToxTextItem*>(list[i].get());
      if (!text || dynamic_cast<ToxTextBoxItem*>(text)) continue;
      if (text->X != FStretchBltRect.Left && text->X - 1 != FStretchBltRect.Left) continue;
      const Integer kind = TestUnderlineStrike(text->Font, text->Y, FStretchBltRect);
      if (kind == 0) continue;
      platform::TFontStyles style = text->Font.Style();
      style.Include(kind == 4 ? platform::fsUnderline : platform::fsStrikeOut);
      text->Font.SetStyle(style);
      FFontStyleChanged = true;
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        auto* later = dynamic_cast<ToxTextItem*>(list[j].get());
        if (later && later->Y == text->Y) later->Font.SetStyle(style);
      }
      return true;
    }
    return false;
  };
  if (FEngine.sortTextItems_) return FEngine.currentTextItems_ && walk(*FEngine.currentTextItems_);
  return FEngine.currentDocumentItems_ && walk(*FEngine.currentDocumentItems_);
}

}  // namespace ox
