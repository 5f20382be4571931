// The engine's drawing calls: each converts its coordinates to screen pixels, checks that the
// engine takes that kind of content and adds one page item to the current page or band.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "export/core/engine/document_engine.h"
#include "export/core/support/screen_values.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/emf_player.h"
#include "platform/rtl/sysutils.h"

namespace ox {

// TextOut, TextRect, TextBox, the image calls and AddShape ask this first and return without an
// error when it is false, so a drawing call made before the document starts leaves no trace.
// HTMLTextOut asks it for each run, and the metafile calls test only isDocumentStarted_.
bool ToxCustomDocumentEngine::Accepts(ToxCapabilityKind capability, ToxItemsToRenderKind kind) const {
  return isDocumentStarted_ && capabilities_.Contains(capability) && itemsToRender_.Contains(kind);
}

// ---- text ----

std::shared_ptr<ToxTextItem> ToxCustomDocumentEngine::NewTextItem(double X, double Y, const UnicodeString& Text) {
  // X and Y must already be screen pixels with the band origin added. Only this starting point is
  // tested, so text that begins inside the band may still run past its edge. Callers have to
  // handle the null result.
  if (!IsInBandRect(X, Y)) return nullptr;
  auto item = std::make_shared<ToxTextItem>();
  item->X = X;
  item->Y = Y;
  item->Lines.Add(Text);
  // The item takes the drawing state as it stands at this moment. HTMLTextOut depends on that,
  // because it changes the style of font_ between one item and the next.
  item->Font.Assign(font_);
  item->Brush.Assign(brush_);
  item->RotationAngle = textRotation_;
  item->Alignment = textAlignment_;
  item->TextEffects.Assign(textEffects_);
  return item;
}

void ToxCustomDocumentEngine::TextOut(double X, double Y, const UnicodeString& Text) {
  if (!Accepts(ckText, irText)) return;
  // The band origin is added after the conversion because bandRect_ is held in pixels, while X and
  // Y are in the current measurement unit.
  auto item = NewTextItem(UnitToPixelsX(X) + bandRect_.Left, UnitToPixelsY(Y) + bandRect_.Top, Text);
  if (!item) return;
  item->BiDiMode = biDiMode_;
  AddTextItem(std::move(item));
}

void ToxCustomDocumentEngine::TextRect(const ToxRect& Rect, double X, double Y, const UnicodeString& Text) {
  if (!Accepts(ckText, irText)) return;
  auto item = NewTextItem(UnitToPixelsX(X) + bandRect_.Left, UnitToPixelsY(Y) + bandRect_.Top, Text);
  if (!item) return;
  item->BiDiMode = biDiMode_;
  // The clip rectangle gets the same conversion and band shift as the text position, so the two
  // stay aligned. Whether the item is made at all depends on the text position, not on this
  // rectangle.
  const ToxRect clip = UnitRectToPixels(Rect);
  item->SetIsClipRect(true);
  item->ClipRect = ToxRect{clip.Left + bandRect_.Left, clip.Top + bandRect_.Top, clip.Right + bandRect_.Left,
                           clip.Bottom + bandRect_.Top};
  AddTextItem(std::move(item));
}

void ToxCustomDocumentEngine::TextOutV(double X, double Y, const UnicodeString& Text, bool TopDown) {
  // Places each character as its own item through TextOut, so the checks and the unit conversion
  // happen there and X and Y stay in the caller's unit throughout. The height of the whole text
  // serves as the step, which keeps the characters evenly spaced.
  const double angle = textRotation_ * std::numbers::pi / 180;
  const double H = TextHeight(Text);
  const double sign = TopDown ? 1 : -1;
  for (char16_t c : Text) {
    TextOut(X, Y, UnicodeString(1, c));
    // The step follows the text rotation. At 0 degrees with TopDown, Y grows by H and X stays; at
    // 90 degrees the cosine is about 0 and the sine 1, so X grows by H instead.
    Y += sign * std::cos(angle) * H;
    X += sign * std::sin(angle) * H;
  }
}

// Scans the text once and gathers plain characters in run. A tag first sends out the run with the
// font as it was, then changes the style for what follows. The tags b, u, i and s are known, in
// either case; all runs share one y, so nothing wraps.
void ToxCustomDocumentEngine::HTMLTextOut(double X, double Y, const UnicodeString& HTMLText) {
  // The position in points (pixels stay pixels), then in screen pixels.
  double factor = 1;
  // The factors give points per unit: 72 to the inch, 72 / 25.4 to the millimetre and 1 / 20 to
  // the twip. An X of 2 inches becomes 144 points, which the next step turns into screen pixels.
  switch (measurementUnit_) {
    case muInches: factor = 72; break;
    case muMM: factor = 2.83464; break;
    case muTwips: factor = 0.05; break;
    case muPoints:
    case muPixels: break;
  }
  if (measurementUnit_ != muPixels) factor *= ScreenPixelsPerPoint;
  const ToxUnitType unit = measurementUnit_;
  // The value is in pixels by now, so the unit is switched while UnitToPixelsX and UnitToPixelsY
  // run; otherwise the unit would be applied twice. The caller's unit must be back before the
  // method goes on.
  SetMeasurementUnit(muPixels);
  double x = UnitToPixelsX(X * factor) + bandRect_.Left;
  const double y = UnitToPixelsY(Y * factor) + bandRect_.Top;
  SetMeasurementUnit(unit);

  const platform::TFontStyles before = font_.Style();
  UnicodeString run;
  // Turns the gathered run into one item and moves x on by its measured pixel width, so the next
  // run starts where this one ends. The width has to be taken before a tag changes font_. When no
  // item is made x stays put, but the run is cleared all the same.
  const auto emit = [&] {
    if (run.empty()) return;
    if (Accepts(ckText, irText)) {
      if (auto item = NewTextItem(x, y, run)) {
        AddTextItem(std::move(item));
        platform::TSize size;
        TextExtent(run, font_, size);
        x += size.cx;
      }
    }
    run.clear();
  };
  // Folds only A to Z, which is enough for the tag names: "B" is 66 and becomes 98, "b".
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  const std::size_t n = HTMLText.size();
  for (std::size_t i = 0; i < n;) {
    const char16_t c = HTMLText[i];
    if (c == u'/') {
      // A slash escapes the three special characters: "//" gives "/", "/<" gives "<" and "/>"
      // gives ">". The slash of a closing tag does not come here, because the tag branch jumps
      // past the whole tag.
      if (i + 1 < n && (HTMLText[i + 1] == u'/' || HTMLText[i + 1] == u'<' || HTMLText[i + 1] == u'>')) {
        run += HTMLText[i + 1];
        i += 2;
      } else {
        ++i;  // a slash before anything else is dropped
      }
      continue;
    }
    // A ">" reached here closes no tag and is dropped; text that needs one writes "/>".
    if (c == u'>') {
      ++i;
      continue;
    }
    if (c != u'<') {
      run += c;
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < n && HTMLText[end] != u'>' && HTMLText[end] != u' ') ++end;
    // A tag name must run to ">" without a space. In "a < b" the space comes first, so only the
    // "<" is lost and "a  b" remains; "<b x>" likewise comes out as the text "b x".
    if (end >= n || HTMLText[end] != u'>') {
      ++i;  // no tag: the "<" is dropped
      continue;
    }
    // The text before the tag must go out before the style changes, or it would be drawn and
    // measured with the new style.
    emit();
    UnicodeString tag;
    for (std::size_t k = i + 1; k < end; ++k) tag += lower(HTMLText[k]);
    // The empty check guards tag[0] for "<>", which then counts as an unknown tag.
    const bool closing = !tag.empty() && tag[0] == u'/';
    const UnicodeString name = closing ? tag.substr(1) : tag;
    platform::TFontStyle style;
    bool known = true;
    if (name == u"b")
      style = platform::fsBold;
    else if (name == u"u")
      style = platform::fsUnderline;
    else if (name == u"i")
      style = platform::fsItalic;
    else if (name == u"s")
      style = platform::fsStrikeOut;
    else
      known = false;
    // An unknown tag vanishes from the output but still splits the run. Styles are a set and not a
    // stack: in "<b><b>x</b>y" the single closing tag already ends bold, so y is plain. A closing
    // tag also removes a style that the font had before the call.
    if (known) {
      platform::TFontStyles styles = font_.Style();
      if (closing)
        styles.Exclude(style);
      else
        styles.Include(style);
      font_.SetStyle(styles);
    }
    i = end + 1;
  }
  // Text after the last tag has no tag to send it out, so it goes out here, before the font gets
  // its old styles back.
  emit();
  // The font leaves the call with the styles it came with, whatever tags the text left open
  // or closed.
  font_.SetStyle(before);
}

void ToxCustomDocumentEngine::TextBox(const ToxRect& TextRect, const UnicodeString& Text, ToxHAlignment HAlignment,
                                      ToxVAlignment VAlignment) {
  if (!Accepts(ckText, irText)) return;
  ToxRect r = UnitRectToPixels(TextRect);
  r.Left += bandRect_.Left;
  r.Top += bandRect_.Top;
  // The top left corner is tested once the band origin is in it. Outside the band there is no box
  // at all, whereas a box that merely reaches too far is cut below.
  if (!IsInBandRect(r.Left, r.Top)) return;
  // Shifts and cuts in one step. With a band from 100 to 500, a box from 50 to 450 becomes 150 to
  // 550 and is cut to 500, leaving a width of 350.
  r.Right = std::min(r.Right + bandRect_.Left, bandRect_.Right);
  r.Bottom = std::min(r.Bottom + bandRect_.Top, bandRect_.Bottom);
  auto item = std::make_shared<ToxTextBoxItem>();
  item->X = r.Left;
  item->Y = r.Top;
  item->Font.Assign(font_);
  item->Brush.Assign(brush_);
  item->Pen.Assign(pen_);
  item->Frame.Assign(frame_);
  item->BoxWidth = r.Right - r.Left;
  item->BoxHeight = r.Bottom - r.Top;
  item->HAlign = HAlignment;
  item->VAlign = VAlignment;
  const ToxRect& margin = frame_.PixelInternalMargin();
  // Lines may fill only what the frame's inner margins leave: a box 200 wide with margins of 5 on
  // both sides wraps at 190. The cut width is used, so text wraps inside the band.
  const double width = item->BoxWidth - margin.Left - margin.Right;
  // Variables are replaced before wrapping, so the line breaks fit the replaced text.
  WordWrapWide(ReplaceTextVariables(Text, false), item->Lines, width, width, false, item->Font);
  currentDocumentItems_->push_back(std::move(item));
}

// TextExtent measures in pixels; dividing by the pixels of one unit gives the width in the
// caller's unit. If a unit is 96 pixels, a text of 48 pixels returns 0.5.
double ToxCustomDocumentEngine::TextWidth(const UnicodeString& Text) {
  if (Text.empty()) return 0;
  platform::TSize size;
  TextExtent(Text, font_, size);
  return size.cx / UnitToPixelsX(1);
}

double ToxCustomDocumentEngine::TextHeight(const UnicodeString& Text) {
  if (Text.empty()) return 0;
  platform::TSize size;
  TextExtent(Text, font_, size);
  return size.cy / UnitToPixelsY(1);
}

// ---- pictures ----

void ToxCustomDocumentEngine::DrawImage(const ToxRect& ImageRect, const platform::TGraphic& AGraphic) {
  if (!Accepts(ckImage, irImage)) return;
  const ToxRect rect = UnitRectToPixels(ImageRect);
  // A negative index means the picture was not stored, and then no item is added.
  const Integer index = StoreImage(AGraphic, preferences_->UseImagesAsResources());
  if (index >= 0) AddImageItem(rect, index);
}

void ToxCustomDocumentEngine::DrawImage(double X, double Y, const platform::TGraphic& AGraphic) {
  if (!Accepts(ckImage, irImage)) return;
  const double x = UnitToPixelsX(X), y = UnitToPixelsY(Y);
  const Integer index = StoreImage(AGraphic, preferences_->UseImagesAsResources());
  if (index < 0) return;
  // The picture keeps its natural size, read at the input resolution. At 300 input pixels per inch
  // and 96 screen pixels per inch, a picture 300 pixels wide comes out 96 wide.
  const double width = static_cast<double>(AGraphic.Width()) * ScreenPixelsPerInch / inputXRes_;
  const double height = static_cast<double>(AGraphic.Height()) * ScreenPixelsPerInch / inputYRes_;
  AddImageItem(ToxRect{x, y, x + width, y + height}, index);
}

void ToxCustomDocumentEngine::DrawImage(const ToxRect& ImageRect, Integer Index) {
  if (!Accepts(ckImage, irImage)) return;
  AddImageItem(UnitRectToPixels(ImageRect), Index);
}

// Shared end of the DrawImage calls. Rect comes in screen pixels without the band origin, which is
// added here, so callers must not add it themselves. It is a copy, so the shift stays local.
void ToxCustomDocumentEngine::AddImageItem(ToxRect Rect, Integer Index) {
  Rect.Left += bandRect_.Left;
  Rect.Right += bandRect_.Left;
  Rect.Top += bandRect_.Top;
  Rect.Bottom += bandRect_.Top;
  // The stored picture is needed for its pixel size, so an index that yields no picture adds
  // nothing.
  const platform::TGraphic* picture = GetImageResource(Index);
  if (!picture || !IsInBandRect(Rect.Left, Rect.Top)) return;
  auto item = std::make_shared<ToxImageItem>(Rect);
  item->Settings.Assign(imageSettings_);
  const ToxImageSettings& s = item->Settings;
  const double pw = picture->Width(), ph = picture->Height();
  // AutoSize takes only the position from the rectangle and the size from the picture. With a
  // SourceDPI of 192 and 96 screen pixels per inch the scale is 2, and 400 pixels become 200. A
  // SourceDPI of -1 keeps the pixel size, and the test for 0 avoids a division by zero.
  if (s.AutoSize) {
    const double scale = s.SourceDPI == -1 ? 1 : static_cast<double>(s.SourceDPI) / ScreenPixelsPerInch;
    item->Width = scale != 0 ? pw / scale : pw;
    item->Height = scale != 0 ? ph / scale : ph;
    item->DisplayRect = ToxRect{item->X, item->Y, item->X + item->Width, item->Y + item->Height};
  } else {
    const double dw = item->DisplayRect.Right - item->DisplayRect.Left;
    const double dh = item->DisplayRect.Bottom - item->DisplayRect.Top;
    const bool exceeds = pw > dw || ph > dh;
    double w = pw, h = ph;
    // With KeepAspectRatio the tighter side decides: 400 x 200 in a 100 x 100 box scales by 0.25
    // to 100 x 50. A 50 x 20 picture keeps its size without Stretch, and with Stretch grows by 2
    // to 100 x 40. The tests on pw and ph protect the divisions.
    if (s.Stretch || (s.KeepAspectRatio && exceeds)) {
      if (s.KeepAspectRatio && pw > 0 && ph > 0) {
        const double scale = std::min(dw / pw, dh / ph);
        w = pw * scale;
        h = ph * scale;
      } else {
        w = dw;
        h = dh;
      }
    } else if (exceeds) {
      // Without Stretch and KeepAspectRatio, a picture too large on even one side takes the whole
      // box: 200 x 50 in 100 x 100 becomes 100 x 100. One that fits keeps its own size.
      w = dw;
      h = dh;
    }
    item->Width = static_cast<double>(platform::Round(w));
    item->Height = static_cast<double>(platform::Round(h));
    // Centring uses the rounded size, so it must follow the rounding. A 100 x 50 picture in a 100
    // x 100 box moves down by 25; DisplayRect keeps the full box.
    if (s.Center) {
      item->X += (dw - item->Width) / 2;
      item->Y += (dh - item->Height) / 2;
    }
  }
  if (s.IsFrame) {
    item->Frame.Assign(frame_);
    item->Pen.Assign(pen_);
  }
  item->Brush.Assign(brush_);
  item->IndexNo = Index;
  currentDocumentItems_->push_back(std::move(item));
}

// Both DrawJPEGDirect calls end here after testing Accepts. The pixel size comes from the caller
// and is stored as given; the data is not opened to check it.
void ToxCustomDocumentEngine::AddJPEGStream(const ToxRect& ARect, Integer width, Integer height,
                                            platform::TStream& stream) {
  ToxRect rect = UnitRectToPixels(ARect);
  rect.Left += bandRect_.Left;
  rect.Right += bandRect_.Left;
  rect.Top += bandRect_.Top;
  rect.Bottom += bandRect_.Top;
  auto item = std::make_shared<ToxImageStream>(rect);
  // Copying starts at the beginning, wherever the caller left the stream. The item needs its own
  // data because the DrawJPEGDirect call for a graphic passes a local stream that is gone when it
  // returns. The copy is then rewound for its reader.
  stream.SetPosition(0);
  item->Stream->CopyFrom(stream, 0);
  item->Stream->SetPosition(0);
  item->ImageWidth = width;
  item->ImageHeight = height;
  item->Settings.Assign(imageSettings_);
  // The slot stands for the data, which the item owns.
  item->IndexNo = imageResources_->AddEmpty();
  currentDocumentItems_->push_back(std::move(item));
}

void ToxCustomDocumentEngine::DrawJPEGDirect(const ToxRect& ARect, Integer AImagePixelWidth, Integer AImagePixelHeight,
                                             platform::TStream& AStream) {
  if (!Accepts(ckImage, irImage)) return;
  AddJPEGStream(ARect, AImagePixelWidth, AImagePixelHeight, AStream);
}

void ToxCustomDocumentEngine::DrawJPEGDirect(const ToxRect& ImageRect, const platform::TGraphic& AGraphic) {
  if (!Accepts(ckImage, irImage)) return;
  platform::TMemoryStream stream;
  // The bytes are whatever SaveToStream writes for this graphic; nothing here converts them to
  // JPEG.
  AGraphic.SaveToStream(stream);
  AddJPEGStream(ImageRect, AGraphic.Width(), AGraphic.Height(), stream);
}

// ---- shapes ----

ToxShapeItem* ToxCustomDocumentEngine::AddShape(ToxShapeType type, ToxPoints points, bool isFill) {
  if (!Accepts(ckShape, irShape)) return nullptr;
  // points came in by value, so it can be converted in place while the caller's list keeps its
  // units.
  UnitPointsToPixels(points, static_cast<Integer>(points.size()));
  auto item = std::make_shared<ToxShapeItem>(isFill, type);
  item->SetPoints(points);
  item->Pen.Assign(pen_);
  if (isFill) item->Brush->Assign(brush_);
  // The raw pointer is taken before the move empties item. The page list owns the shape, so the
  // pointer is good only while the item stays there; callers get null when the shape was refused.
  ToxShapeItem* added = item.get();
  currentDocumentItems_->push_back(std::move(item));
  return added;
}

void ToxCustomDocumentEngine::Line(double X1, double Y1, double X2, double Y2) {
  AddShape(stLine, {{X1, Y1}, {X2, Y2}}, false);
}

void ToxCustomDocumentEngine::Rectangle(double X1, double Y1, double X2, double Y2, bool IsFill) {
  AddShape(stRectangle, {{X1, Y1}, {X2, Y2}}, IsFill);
}

void ToxCustomDocumentEngine::RoundRect(double X1, double Y1, double X2, double Y2, double X3, double Y3, bool IsFill) {
  ToxShapeItem* item = AddShape(stRoundRect, {{X1, Y1}, {X2, Y2}}, IsFill);
  if (!item) return;
  // The corner ellipse is a size: converted, but not moved by the band origin.
  ToxPoints points = item->GetPoints();
  // The finished item holds three points: two opposite corners, then the corner size. The size is
  // added after AddShape because the conversion there treats each point as a position.
  points.push_back({UnitToPixelsX(X3), UnitToPixelsY(Y3)});
  item->SetPoints(points);
}

void ToxCustomDocumentEngine::Ellipse(double X1, double Y1, double X2, double Y2, bool IsFill) {
  AddShape(stEllipse, {{X1, Y1}, {X2, Y2}}, IsFill);
}

void ToxCustomDocumentEngine::Polygon(const ToxPoints& Points, bool IsFill) { AddShape(stPolygon, Points, IsFill); }

void ToxCustomDocumentEngine::PolyLine(const ToxPoints& Points) { AddShape(stPolyLine, Points, false); }

void ToxCustomDocumentEngine::Arc(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                                  double Y4) {
  AddShape(stArc, {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}}, false);
}

void ToxCustomDocumentEngine::Pie(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4, double Y4,
                                  bool IsFill) {
  AddShape(stPie, {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}}, IsFill);
}

void ToxCustomDocumentEngine::Chord(double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                                    double Y4, bool IsFill) {
  AddShape(stChord, {{X1, Y1}, {X2, Y2}, {X3, Y3}, {X4, Y4}}, IsFill);
}

void ToxCustomDocumentEngine::PolyBezier(const ToxPoints& Points) { AddShape(stPolyBezier, Points, false); }

// ---- metafiles ----

void ToxCustomDocumentEngine::PlayMetafile(platform::TMetafile& Metafile) {
  // The offset of 0, 0 puts the metafile at the band origin, which ProcessMetafile adds.
  if (isDocumentStarted_) ProcessMetafile(Metafile, 0, 0);
}

void ToxCustomDocumentEngine::PlayMetafile(double X, double Y, platform::TMetafile& Metafile) {
  if (isDocumentStarted_) ProcessMetafile(Metafile, UnitToPixelsX(X), UnitToPixelsY(Y));
}

// Unlike the other two overloads, this one makes no page items: it draws straight onto canvas_,
// and so does nothing without one. The rectangle is scaled by nativeConversionFactor_ rather than
// by the unit conversion, and the band origin is not added.
void ToxCustomDocumentEngine::PlayMetafile(const ToxRect& DestRect, platform::TMetafile& Metafile) {
  if (!isDocumentStarted_ || !canvas_) return;
  const auto scaled = [this](double v) { return static_cast<Integer>(platform::Round(v * nativeConversionFactor_)); };
  const platform::TRect rect{scaled(DestRect.Left), scaled(DestRect.Top), scaled(DestRect.Right), scaled(DestRect.Bottom)};
  // Played record by record into the page's recording (a canvas draws metafiles only on pixels).
  platform::PlayEnhMetaFile(canvas_->Handle(), Metafile.Handle(), &rect);
}

// Hands the metafile to a processor that is tied to this engine. X and Y are screen pixels without
// the band origin.
void ToxCustomDocumentEngine::ProcessMetafile(platform::TMetafile& Metafile, double X, double Y) {
  if (!isDocumentStarted_) return;
  ToxMetafileProcessor processor(*this);
  processor.CombineCharsToSentence = true;
  const bool otherResolution = inputXRes_ != ScreenPixelsPerInch || inputYRes_ != ScreenPixelsPerInch;
  // The detour is needed only when the input resolution differs from the screen's on either axis
  // and the engine lacks ckInputRes. Otherwise the metafile is processed directly.
  if (!capabilities_.Contains(ckInputRes) && otherResolution) {
    // Played onto the page at the screen's resolution first: its coordinates, fonts and
    // advances are then screen pixels, which the processor takes as they are.
    platform::TMetafile screen;
    const Integer width = static_cast<Integer>(platform::Round(page_.PixelWidth()));
    const Integer height = static_cast<Integer>(platform::Round(page_.PixelHeight()));
    screen.SetSize(width, height);
    {
      // The inner block matters: the recording reaches screen only when the canvas is destroyed,
      // so the canvas must be gone before Execute reads the metafile.
      platform::TMetafileCanvas canvas(screen);
      const platform::TRect rect{0, 0, width, height};
      platform::PlayEnhMetaFile(canvas.Handle(), Metafile.Handle(), &rect);
    }
    // Has to be set before Execute, so that the processor does not scale coordinates that are
    // already screen pixels.
    processor.UseScreenResolution();
    processor.Execute(screen, X + bandRect_.Left, Y + bandRect_.Top);
  } else {
    processor.Execute(Metafile, X + bandRect_.Left, Y + bandRect_.Top);
  }
  // Read after Execute on either path, so that warnings raised during processing are added to the
  // engine's own list.
  metafileWarnings_.Add(processor.Warnings());
}

}  // namespace ox
