// The SVG engine: every page of a document becomes one SVG file (FileName + page number +
// ".svg", or the caller's stream). Text becomes text elements (links in it "a" elements), lines,
// rectangles, rounded rectangles, ellipses, polygons, polylines, Bezier curves, arcs, chords
// and pies the matching elements with stroke and fill, hatch brushes patterns in the page's
// defs, and pictures side image files shown by image elements.
//
// What holds:
// - Every page file declares the SVG and XLink namespaces and the encoding it is written in
//   (the system's ANSI code page); characters the page lacks are character references, and
//   titles, texts, link targets and file references are escaped (see svg_markup.h), so every
//   page is well-formed XML.
// - Side images are named FileName + "_" + a running number (kept across documents) + "_I"
//   (pictures, ".jpg" or ".png" by the item's output format) or "_S" (shapes rasterised by the
//   engine base, ".png" with their transparent colour); they are output files of the document
//   (deleted with it when it fails or is abandoned) and listed in AttachmentList. A picture drawn
//   again with matching settings reuses its file.
// - Pattern numbers restart at 0 on every page; one hatch in one colour shares one pattern.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/plain_sheet_engine.h"
#include "export/core/settings/image_settings.h"
#include "export/formats/html/html_image_settings.h"
#include "export/formats/svg/svg_markup.h"

namespace ox {

class ToxSVGEngine : public ToxCustomPlainSheetEngine {
 public:
  // "The SVG supports only JPEG and PNG image formats"
  static const char* const UnsupportedImageFormatMessage;

  explicit ToxSVGEngine(platform::TComponent* AOwner = nullptr);
  ~ToxSVGEngine() override;

  bool IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) override;
  // The full names of the side images written, in order, over all documents of the engine.
  const std::vector<std::string>& AttachmentList() const { return attachmentList_; }

 protected:
  void StartPage() override;
  void FinishPage() override;
  void StartDocument() override;
  void FinishDocument() override;
  void RenderTextItem(ToxTextItem& Item) override;
  void RenderImageItem(ToxImageItem& Item) override;
  // JPEG data passed through unchanged become a side image of their own.
  void RenderImageStreamItem(ToxImageStream& Item) override;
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
  void RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) override;
  // Shows the engine's own setup dialog (ToxSVGEngineDlg).
  platform::TModalResult ExecuteSetupDialog() override;

 private:
  // No page open, no patterns or side images of a document.
  void ForgetDocument();
  // The markup as bytes of the page (EncodeXML).
  void Write(const UnicodeString& Markup);
  // Ends a shape element begun by Head: the rotation of the next shape, fill and stroke. A
  // hatch brush adds its pattern to the page's defs once.
  void WriteShape(const UnicodeString& Head, const platform::TPen* Pen, const platform::TBrush* Brush);
  UnicodeString Fill(const platform::TBrush* Brush);
  // FileName + "_" + the next image number + Kind.
  std::string NextSideImageName(const char* Kind);
  // Writes the data into a new side file (an output file of the document).
  void WriteSideFile(const std::string& Name, platform::TStream& Data);
  // The side image showing the item's picture, written when no earlier one matches; null when
  // the item has no picture.
  const ToxHTMLImageSettings* SideImage(ToxImageItem& Item);

  std::unique_ptr<platform::TFileStream> pageFile_;
  platform::TStream* svgStream_ = nullptr;
  Integer imageCount_ = 1;
  UnicodeString pattern_;                       // the page's pattern definitions
  std::vector<UnicodeString> patternPathList_;  // entry n: the hatch path of pattern n
  Integer curInclination_ = 0;                  // rotation of the next shape written, degrees
  ToxPoint rotationPoint_;
  // Per picture index, the side images written for it in this document.
  std::vector<std::vector<std::unique_ptr<ToxHTMLImageSettings>>> imgSettingList_;
  std::vector<std::string> attachmentList_;
};

}  // namespace ox
