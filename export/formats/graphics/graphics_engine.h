// The base of the page-image engines (WMF, EMF, BMP, GIF, JPEG, PNG, TIFF): every rendered page
// becomes one enhanced metafile of the page's size, drawn with ordinary device calls as the
// engine base hands the page's items to the writer hooks; the concrete engine turns that
// metafile into its format in FinishPage.
//
// What holds:
// - PageMetafile() lives from StartDocument to FinishDocument and is reused for every page;
//   PageCanvas() exists from StartPage to the base's FinishPage, which completes the page's
//   metafile (concrete engines call it first, then convert).
// - A page starts filled with BackgroundColor, with BackgroundImage placed or tiled on it.
// - Clipping, paths, poly-polygons, poly-draw figures, poly-shape items and JPEG pass-through
//   pictures leave no mark in graphics output.
// - Page files are named FileName + page number (offered to OnNeedFileName) + "." +
//   OutputExtension and listed in OutputFileNames; a file that cannot be made or written ends
//   the document with EFileCreateError and deletes every file made before.
#pragma once

#include <functional>
#include <memory>

#include "export/core/engine/document_engine.h"
#include "export/core/support/doc_utils.h"
#include "platform/graphics/bitmap.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_canvas.h"

namespace ox {

// A stored picture placed at (X, Y) page pixels: IndexNo is its index in the engine's image
// resources. Engines may add it with AddDocumentItem.
class ToxGfxMetafileItem : public ToxDocumentItem {
 public:
  double X = 0, Y = 0;
  Integer IndexNo = -1;
};

class ToxCustomGraphicsEngine : public ToxCustomDocumentEngine {
 public:
  explicit ToxCustomGraphicsEngine(platform::TComponent* AOwner = nullptr);
  ~ToxCustomGraphicsEngine() override;

  // Factors applied to the page's size when an engine converts it (1.0 at creation).
  double ScaleX() const { return scaleX_; }
  void SetScaleX(double value) { scaleX_ = value; }
  double ScaleY() const { return scaleY_; }
  void SetScaleY(double value) { scaleY_ = value; }

 protected:
  // Bitmap depth of the raster engines (24 bits) and black-and-white bitmaps (off); published by
  // the engines that use them.
  platform::TPixelFormat PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(platform::TPixelFormat value) { pixelFormat_ = value; }
  bool Monochrome() const { return monochrome_; }
  void SetMonochrome(bool value) { monochrome_ = value; }

  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void RenderTextItem(ToxTextItem& Item) override;
  void RenderImageItem(ToxImageItem& Item) override;
  void RenderCustomItem(ToxDocumentItem& Item) override;
  void RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) override;
  void RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                       double X3, double Y3) override;
  void RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) override;
  void RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                     bool IsClosed) override;
  void RenderArc(platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
                 double Y4) override;
  void RenderPie(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2, double X3,
                 double Y3, double X4, double Y4) override;
  void RenderChord(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2, double X3,
                   double Y3, double X4, double Y4) override;
  void RenderPolyBezier(const ToxPoints& Points, Integer NoPoints, platform::TPen& Pen) override;
  // The graphics engines draw poly-polygons and poly-shape items not at all (see above).
  void RenderPolyShapeItem(ToxPolyShapeItem& Item, bool IsClosed) override {}
  void RenderPolyPolygonItem(ToxPolyPolygonItem& Item) override {}
  // Whether the item's picture has transparency and is drawn as it is, over the page.
  bool DrawsOverPage(const ToxImageItem& Item) const;

  // The picture of the page being rendered; null outside a document.
  platform::TMetafile* PageMetafile() const { return metafile_.get(); }
  // The drawing surface of the page being rendered; null outside StartPage .. FinishPage.
  platform::TMetafileCanvas* PageCanvas() const { return canvas_.get(); }
  // The page metafile's size times ScaleX and ScaleY, rounded.
  Integer ScaledWidth() const;
  Integer ScaledHeight() const;
  // A bitmap of Width x Height in Format (1 bit when Monochrome) with the page metafile
  // stretched over it; the room of a bitmap given back by KeepPageBitmap serves when it fits.
  std::unique_ptr<platform::TBitmap> PageBitmap(Integer Width, Integer Height, platform::TPixelFormat Format,
                                                bool Monochrome);
  // Gives back a page's bitmap once it is written, for the next page to draw on: a page image's
  // worth of fresh memory each page costs its page faults, which on virtual machines take as
  // long as drawing the page. Only 24-bit bitmaps are kept; the last one given back stays until
  // the document ends.
  void KeepPageBitmap(std::unique_ptr<platform::TBitmap> Bitmap);
  // FileName + the current page number, as OnNeedFileName leaves it, without an extension.
  std::string PageBaseName();
  // The current page's output: Write receives the user stream with OutputToUserStream, else
  // the new file PageBaseName() + "." + OutputExtension (listed in OutputFileNames). A file that
  // cannot be made or written, and a missing user stream, end the document with
  // EFileCreateError.
  void WritePageOutput(const std::function<void(platform::TStream&)>& Write);
  // The stream WritePageOutput would give Write, for a page whose bytes are written later; a
  // new file is kept in File, which must live until they are.
  platform::TStream& OpenPageOutput(std::unique_ptr<platform::TFileStream>& File);
  // Ends the document as failed: status esError, every output file deleted, EFileCreateError.
  [[noreturn]] void FailOutput();
  // Runs Write on the stream; any failure of it ends the document with EFileCreateError.
  void WriteOrFail(platform::TStream& Stream, const std::function<void(platform::TStream&)>& Write);

 private:
  void DrawBackgroundImage(Integer width, Integer height);
  // Sets the canvas pen, and the brush (clear when there is none) for the next figure.
  platform::TCanvas& FigureCanvas(const platform::TPen& Pen, const platform::TBrush* Brush);
  void FinishFigure(const platform::TBrush* Brush);

  double scaleX_ = 1.0, scaleY_ = 1.0;
  platform::TPixelFormat pixelFormat_ = platform::pf24bit;
  bool monochrome_ = false;
  std::unique_ptr<platform::TMetafile> metafile_;
  std::unique_ptr<platform::TMetafileCanvas> canvas_;
  std::unique_ptr<platform::TBitmap> keptBitmap_;
};

}  // namespace ox
