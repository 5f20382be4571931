#include "export/formats/graphics/graphics_engine.h"

#include <algorithm>
#include <cmath>

#include "export/core/support/doc_utils.h"
#include "export/core/support/font_services.h"
#include "export/core/support/image_support.h"
#include "export/core/support/rotated_bitmaps.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

Integer RoundPixels(double value) { return static_cast<Integer>(platform::Round(value)); }

// The page's own advances of a text from a metafile, as whole pixels that add up to its rounded
// width; none when the item has none for every character. Drawn at the font's own advances, a
// run whose font the page measured at a size between whole pixels would reach into the next.
std::vector<int> PageAdvances(const ToxTextItem& item, std::size_t count) {
  std::vector<int> advances;
  if (item.CharSpaceArray.size() != count) return advances;
  advances.reserve(count);
  double position = 0;
  for (double advance : item.CharSpaceArray) {
    const double next = position + advance;
    advances.push_back(RoundPixels(next) - RoundPixels(position));
    position = next;
  }
  return advances;
}

}  // namespace

ToxCustomGraphicsEngine::ToxCustomGraphicsEngine(platform::TComponent* AOwner) : ToxCustomDocumentEngine(AOwner) {}

ToxCustomGraphicsEngine::~ToxCustomGraphicsEngine() = default;

void ToxCustomGraphicsEngine::StartDocument() {
  ToxCustomDocumentEngine::StartDocument();
  metafile_ = std::make_unique<platform::TMetafile>();
  metafile_->SetEnhanced(true);
}

void ToxCustomGraphicsEngine::FinishDocument() {
  ToxCustomDocumentEngine::FinishDocument();
  canvas_.reset();
  metafile_.reset();
  keptBitmap_.reset();
}

void ToxCustomGraphicsEngine::StartPage() {
  ToxCustomDocumentEngine::StartPage();
  const ToxPageSettings* page = CurrentPageSettings();
  const Integer width = page ? RoundPixels(page->PixelWidth()) : 0;
  const Integer height = page ? RoundPixels(page->PixelHeight()) : 0;
  canvas_.reset();
  metafile_->SetSize(width, height);
  canvas_ = std::make_unique<platform::TMetafileCanvas>(*metafile_);
  canvas_->Brush().SetColor(BackgroundColor());
  canvas_->Brush().SetStyle(platform::bsSolid);
  canvas_->FillRect(platform::TRect{0, 0, width, height});
  DrawBackgroundImage(width, height);
}

void ToxCustomGraphicsEngine::DrawBackgroundImage(Integer width, Integer height) {
  platform::TGraphic* picture = BackgroundImage().Graphic();
  if (!picture || picture->Empty()) return;
  const Integer w = picture->Width(), h = picture->Height();
  const auto place = [&](Integer x, Integer y) { DrawGraphic(*canvas_, platform::TRect{x, y, x + w, y + h}, *picture); };
  switch (BackgroundImageDisplayType()) {
    case dtTile:
      // A picture without area cannot tile: nothing is drawn.
      if (w <= 0 || h <= 0) return;
      for (Integer y = 0; y < height; y += h)
        for (Integer x = 0; x < width; x += w) place(x, y);
      return;
    default: break;
  }
  // Whole pixels toward zero, as integer halves are.
  const ToxPoint origin = BackgroundImageOrigin(BackgroundImageDisplayType(), width, height, w, h);
  const auto x = static_cast<Integer>(origin.X), y = static_cast<Integer>(origin.Y);
  place(x, y);
}

void ToxCustomGraphicsEngine::FinishPage() {
  canvas_.reset();  // completes the page's metafile
  ToxCustomDocumentEngine::FinishPage();
}

void ToxCustomGraphicsEngine::RenderTextItem(ToxTextItem& Item) {
  ToxCustomDocumentEngine::RenderTextItem(Item);
  if (!canvas_ || Item.Lines.Count() == 0) return;
  const UnicodeString text = ReplaceTextVariables(Item.Lines.Get(0), true);
  platform::TCanvas& canvas = *canvas_;
  canvas.Font().Assign(Item.Font);
  // Clipped text turns too: a turned table cell's text is clipped to the cell.
  canvas.Font().SetOrientation(Item.RotationAngle * 10);
  StretchFont(canvas.Font(), Item.HorizontalScale);
  const bool plainBrush = Item.Brush.Style() == platform::bsSolid || Item.Brush.Style() == platform::bsClear;
  int backgroundMode = platform::TRANSPARENT;
  if (plainBrush || Item.RotationAngle != 0) {
    // A clear brush carries the metafile's background colour but asks for no background.
    if (Item.Brush.Style() != platform::bsClear &&
        platform::ColorToRGB(Item.Brush.Color()) != platform::ColorToRGB(platform::clWindow))
      backgroundMode = platform::OPAQUE;
  } else {
    // A hatched or pattern background behind unrotated text: a rectangle of the text's size.
    const platform::TSize extent = GetTextExtent(text, Item.Font);
    platform::TPen clear;
    clear.SetStyle(platform::psClear);
    RenderRectangle(clear, &Item.Brush, Item.X, Item.Y, Item.X + extent.cx * Item.HorizontalScale, Item.Y + extent.cy);
  }
  canvas.Brush().Assign(Item.Brush);
  // Selecting the brush sets a background mode of its own: the text's mode is set after it.
  platform::HDC dc = canvas.Handle();
  platform::SetBkMode(dc, backgroundMode);
  if (backgroundMode == platform::OPAQUE) platform::SetBkColor(dc, platform::ColorToRGB(Item.Brush.Color()));
  const int count = static_cast<int>(text.size());
  const std::vector<int> advances = PageAdvances(Item, text.size());
  const int* dx = advances.empty() ? nullptr : advances.data();
  // Text that reads right to left is laid out so (its neutrals, digits and mirrored brackets
  // where the page put them), in the record the page picture keeps.
  const std::uint32_t reading = ReadsRightToLeft(Item.BiDiMode) ? platform::ETO_RTLREADING : 0;
  if (Item.IsClipRect()) {
    const ToxRect& r = Item.ClipRect;
    const platform::TRect clip{RoundPixels(r.Left), RoundPixels(r.Top), RoundPixels(r.Right), RoundPixels(r.Bottom)};
    platform::ExtTextOutW(dc, RoundPixels(Item.X), RoundPixels(Item.Y), platform::ETO_CLIPPED | reading, &clip,
                          text.data(), count, dx);
  } else {
    platform::ExtTextOutW(dc, RoundPixels(Item.X), RoundPixels(Item.Y), reading, nullptr, text.data(), count, dx);
  }
}

bool ToxCustomGraphicsEngine::DrawsOverPage(const ToxImageItem& Item) const {
  const platform::TGraphic* picture = GetImageResource(Item.IndexNo);
  const ToxImageSettings& settings = Item.Settings;
  const platform::TPixelFormat format = settings.ImagePixelFormat;
  const bool fullColour = format == platform::pf24bit || format == platform::pf32bit ||
                          format == platform::pfCustom || format == platform::pfDevice;
  // Only where the picture fills the item's bitmap whole (stretched or at its own size).
  return picture && picture->Transparent() && fullColour && (settings.AutoSize || settings.Stretch) &&
         !settings.IsFrame && settings.Inclination % 360 == 0;
}

void ToxCustomGraphicsEngine::RenderImageItem(ToxImageItem& Item) {
  ToxCustomDocumentEngine::RenderImageItem(Item);
  if (!canvas_) return;
  double x = Item.X, y = Item.Y;
  if (DrawsOverPage(Item)) {
    // A picture with transparency covers the page where it is opaque instead of filling its
    // box with the item's brush.
    const Integer left = RoundPixels(x), top = RoundPixels(y);
    canvas_->StretchDraw(platform::TRect{left, top, left + RoundPixels(Item.Width), top + RoundPixels(Item.Height)},
                         GetImageResource(Item.IndexNo));
    return;
  }
  std::unique_ptr<platform::TBitmap> bitmap;
  if (!Item.Settings.IsFrame && Item.Settings.Inclination % 360 == 0) {
    // Only what the page shows of the picture is drawn: its goal size may be miles.
    const Integer left = RoundPixels(x), top = RoundPixels(y);
    const platform::TRect page{-left, -top, metafile_->Width() - left, metafile_->Height() - top};
    platform::TPoint origin;
    bitmap = GetImageBitmap(*this, Item, page, origin);
    if (!bitmap->Empty()) canvas_->Draw(left + origin.x, top + origin.y, bitmap.get());
    return;
  }
  bitmap = GetImageBitmap(*this, Item);
  if (bitmap->Empty()) return;
  if (Item.Settings.IsFrame) {
    const Integer w = bitmap->Width(), h = bitmap->Height(), p = Item.Pen.Width();
    const ToxFrame& frame = Item.Frame;
    const Integer left = frame.IsLeft ? p : 0, top = frame.IsTop ? p : 0;
    const Integer width = w + left + (frame.IsRight ? p : 0), height = h + top + (frame.IsBottom ? p : 0);
    auto framed = std::make_unique<platform::TBitmap>(width, height, bitmap->PixelFormat());
    platform::TCanvas& c = *framed->Canvas();
    c.Pen().Assign(Item.Pen);
    const Integer half = p / 2;
    const auto line = [&c](Integer x1, Integer y1, Integer x2, Integer y2) {
      c.MoveTo(x1, y1);
      c.LineTo(x2, y2);
    };
    if (frame.IsLeft) line(half, half, half, height);
    if (frame.IsTop) line(half, half, width, half);
    if (frame.IsRight) line(width - half, half, width - half, height);
    if (frame.IsBottom) line(half, height - half, width, height - half);
    c.Draw(left, top, bitmap.get());
    framed->Modified();
    bitmap = std::move(framed);
    x -= left;
    y -= top;
  }
  if (Item.Settings.Inclination % 360 != 0)
    bitmap = RotateBitmap(*bitmap, x, y, BackgroundColor(), Item.Settings.Inclination);
  canvas_->Draw(RoundPixels(x), RoundPixels(y), bitmap.get());
}

void ToxCustomGraphicsEngine::RenderCustomItem(ToxDocumentItem& Item) {
  ToxCustomDocumentEngine::RenderCustomItem(Item);
  auto* placed = dynamic_cast<ToxGfxMetafileItem*>(&Item);
  if (!placed || !canvas_) return;
  platform::TGraphic* picture = GetImageResource(placed->IndexNo);
  if (!picture || picture->Empty()) return;
  const Integer x = RoundPixels(placed->X), y = RoundPixels(placed->Y);
  DrawGraphic(*canvas_, platform::TRect{x, y, x + picture->Width(), y + picture->Height()}, *picture);
}

// ---- shapes: drawn on the page canvas as they are (the base's rasterised copies would go to
// RenderBitmap, which draws nothing here, so they are not made) ----

platform::TCanvas& ToxCustomGraphicsEngine::FigureCanvas(const platform::TPen& Pen, const platform::TBrush* Brush) {
  platform::TCanvas& canvas = *canvas_;
  canvas.Pen().Assign(Pen);
  if (Brush)
    canvas.Brush().Assign(*Brush);
  else
    canvas.Brush().SetStyle(platform::bsClear);  // a figure without a brush is not filled
  return canvas;
}

void ToxCustomGraphicsEngine::FinishFigure(const platform::TBrush* Brush) {
  if (!Brush) return;
  platform::TBrush& brush = canvas_->Brush();
  brush.SetBitmap(nullptr);
  brush.SetColor(platform::clWhite);
  brush.SetStyle(platform::bsSolid);
}

void ToxCustomGraphicsEngine::RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) {
  if (!canvas_) return;
  platform::TCanvas& c = FigureCanvas(Pen, nullptr);
  c.MoveTo(RoundPixels(X1), RoundPixels(Y1));
  c.LineTo(RoundPixels(X2), RoundPixels(Y2));
}

void ToxCustomGraphicsEngine::RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1,
                                              double X2, double Y2) {
  if (!canvas_) return;
  platform::TCanvas& c = FigureCanvas(Pen, Brush);
  const Integer x1 = RoundPixels(X1), y1 = RoundPixels(Y1), x2 = RoundPixels(X2), y2 = RoundPixels(Y2);
  // Without an outline a rectangle would lose its last row and column (a filled area of the
  // page, such as a rule one pixel high, would shrink or vanish): the box is filled whole.
  if (Brush && Pen.Style() == platform::psClear)
    c.FillRect(platform::TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  else
    c.Rectangle(x1, y1, x2, y2);
  FinishFigure(Brush);
}

void ToxCustomGraphicsEngine::RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1,
                                              double X2, double Y2, double X3, double Y3) {
  if (!canvas_) return;
  FigureCanvas(Pen, Brush).RoundRect(RoundPixels(X1), RoundPixels(Y1), RoundPixels(X2), RoundPixels(Y2),
                                     RoundPixels(X3), RoundPixels(Y3));
  FinishFigure(Brush);
}

void ToxCustomGraphicsEngine::RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1,
                                            double X2, double Y2) {
  if (!canvas_) return;
  FigureCanvas(Pen, Brush).Ellipse(RoundPixels(X1), RoundPixels(Y1), RoundPixels(X2), RoundPixels(Y2));
  FinishFigure(Brush);
}

namespace {

std::vector<platform::TPoint> RoundedPoints(const ToxPoints& Points, Integer NoPoints) {
  const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<Integer>(NoPoints, 0)));
  std::vector<platform::TPoint> points;
  points.reserve(n);
  for (std::size_t i = 0; i < n; ++i) points.push_back(platform::TPoint{RoundPixels(Points[i].X), RoundPixels(Points[i].Y)});
  return points;
}

}  // namespace

void ToxCustomGraphicsEngine::RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush,
                                            platform::TPen& Pen, bool IsClosed) {
  if (!canvas_) return;
  const std::vector<platform::TPoint> points = RoundedPoints(Points, NoPoints);
  if (points.empty()) return;
  platform::TBrush* fill = IsClosed ? Brush : nullptr;
  platform::TCanvas& c = FigureCanvas(Pen, fill);
  if (IsClosed)
    c.Polygon(points);
  else
    c.Polyline(points);
  FinishFigure(fill);
}

void ToxCustomGraphicsEngine::RenderArc(platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3,
                                        double Y3, double X4, double Y4) {
  if (!canvas_) return;
  FigureCanvas(Pen, nullptr)
      .Arc(RoundPixels(X1), RoundPixels(Y1), RoundPixels(X2), RoundPixels(Y2), RoundPixels(X3), RoundPixels(Y3),
           RoundPixels(X4), RoundPixels(Y4));
}

void ToxCustomGraphicsEngine::RenderPie(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                        double Y2, double X3, double Y3, double X4, double Y4) {
  if (!canvas_) return;
  FigureCanvas(Pen, Brush)
      .Pie(RoundPixels(X1), RoundPixels(Y1), RoundPixels(X2), RoundPixels(Y2), RoundPixels(X3), RoundPixels(Y3),
           RoundPixels(X4), RoundPixels(Y4));
  FinishFigure(Brush);
}

void ToxCustomGraphicsEngine::RenderChord(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1,
                                          double X2, double Y2, double X3, double Y3, double X4, double Y4) {
  if (!canvas_) return;
  FigureCanvas(Pen, Brush)
      .Chord(RoundPixels(X1), RoundPixels(Y1), RoundPixels(X2), RoundPixels(Y2), RoundPixels(X3), RoundPixels(Y3),
             RoundPixels(X4), RoundPixels(Y4));
  FinishFigure(Brush);
}

void ToxCustomGraphicsEngine::RenderPolyBezier(const ToxPoints& Points, Integer NoPoints, platform::TPen& Pen) {
  if (!canvas_) return;
  const std::vector<platform::TPoint> points = RoundedPoints(Points, NoPoints);
  if (points.size() < 4) return;
  FigureCanvas(Pen, nullptr).PolyBezier(points);
}

// ---- output ----

Integer ToxCustomGraphicsEngine::ScaledWidth() const { return RoundPixels(metafile_->Width() * scaleX_); }

Integer ToxCustomGraphicsEngine::ScaledHeight() const { return RoundPixels(metafile_->Height() * scaleY_); }

std::unique_ptr<platform::TBitmap> ToxCustomGraphicsEngine::PageBitmap(Integer width, Integer height,
                                                                       platform::TPixelFormat Format,
                                                                       bool Monochrome) {
  // The page is drawn at full colour and reduced afterwards, so that a monochrome or palette
  // picture takes its colours from the finished page.
  std::unique_ptr<platform::TBitmap> bitmap = std::move(keptBitmap_);
  if (bitmap && bitmap->Width() == width && bitmap->Height() == height)
    bitmap->Surface().Fill(0xFFFFFF);  // white, as a new bitmap is
  else
    bitmap = std::make_unique<platform::TBitmap>(width, height, platform::pf24bit);
  if (width > 0 && height > 0) bitmap->Canvas()->StretchDraw(platform::TRect{0, 0, width, height}, metafile_.get());
  bitmap->Modified();
  if (Monochrome)
    bitmap->SetMonochrome(true);
  else if (Format != platform::pf24bit)
    bitmap->SetPixelFormat(Format == platform::pfCustom ? platform::pf24bit : Format);
  return bitmap;
}

void ToxCustomGraphicsEngine::KeepPageBitmap(std::unique_ptr<platform::TBitmap> Bitmap) {
  if (Bitmap && Bitmap->PixelFormat() == platform::pf24bit) keptBitmap_ = std::move(Bitmap);
}

std::string ToxCustomGraphicsEngine::PageBaseName() {
  std::string name = FileName() + std::to_string(CurrentPage());
  if (OnNeedFileName) OnNeedFileName(this, name, CurrentPage());
  return name;
}

void ToxCustomGraphicsEngine::WriteOrFail(platform::TStream& Stream,
                                          const std::function<void(platform::TStream&)>& Write) {
  try {
    Write(Stream);
  } catch (const std::exception&) {
    FailOutput();
  }
}

void ToxCustomGraphicsEngine::FailOutput() {
  SetEngineStatus(esError);
  DeleteOutputFiles();
  throw EFileCreateError();
}

void ToxCustomGraphicsEngine::WritePageOutput(const std::function<void(platform::TStream&)>& Write) {
  std::unique_ptr<platform::TFileStream> file;
  WriteOrFail(OpenPageOutput(file), Write);
}

platform::TStream& ToxCustomGraphicsEngine::OpenPageOutput(std::unique_ptr<platform::TFileStream>& File) {
  if (Preferences().OutputToUserStream()) {
    if (!UserStream()) FailOutput();
    return *UserStream();
  }
  File = CreateOutputFile(PageBaseName() + "." + OutputExtension());
  return *File;
}

}  // namespace ox
