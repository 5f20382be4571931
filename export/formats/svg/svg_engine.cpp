/*
 * Writes each page as an SVG document of its own, to a numbered file or to the caller's stream,
 * with pictures in side files that the markup refers to. StartPage sets svgStream_ and writes the
 * head, the Render methods append elements through Write, and FinishPage adds the collected hatch
 * patterns and closes the root. Shapes end in WriteShape, which takes a pending turn from
 * curInclination_ and rotationPoint_ and clears it. SideImage remembers the picture files already
 * written, so that a repeated picture with equal settings shares one file until the document ends.
 */
#include "export/formats/svg/svg_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "export/core/dialogs/base_dlg.h"
#include "export/core/items/page_items.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/font_services.h"
#include "export/formats/svg/svg_engine_dlg.h"
#include "export/core/support/image_support.h"
#include "export/core/support/picture_alpha.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {


// ` name="number"`.
UnicodeString NumberAttribute(const char16_t* name, double value) {
  // The leading blank lets callers string attributes together directly after a tag name.
  return u" " + UnicodeString(name) + u"=\"" + FormatSVGNumber(value) + u"\"";
}

// ` transform="rotate(360 - angle x y)"`, nothing for no rotation; a stretch (`scale` times the
// width along x from `anchor`) is applied before the turn.
UnicodeString Rotation(Integer angle, double x, double y, double scale = 1, double anchor = 0) {
  // SVG turns clockwise for positive angles, so 360 - angle makes a positive angle turn
  // counterclockwise: 90 becomes rotate(270 x y).
  UnicodeString operations;
  if (angle != 0)
    operations = u"rotate(" + IntToWide(360 - static_cast<long long>(angle)) + u" " + FormatSVGNumber(x) + u" " +
                 FormatSVGNumber(y) + u")";
  if (scale != 1) {
    if (!operations.empty()) operations += u' ';
    // SVG applies the operation written last first, so the matrix must follow the rotation. Its
    // offset keeps the anchor in place: with scale 0.8 and anchor 100 the offset is 20, so x 100
    // stays at 100 and x 200 moves to 180.
    operations += u"matrix(" + FormatSVGNumber(scale) + u" 0 0 1 " + FormatSVGNumber(anchor * (1 - scale)) + u" 0)";
  }
  return operations.empty() ? UnicodeString() : u" transform=\"" + operations + u"\"";
}

}  // namespace

// ---- engine ----

const char* const ToxSVGEngine::UnsupportedImageFormatMessage = "The SVG supports only JPEG and PNG image formats";

ToxSVGEngine::ToxSVGEngine(platform::TComponent* AOwner) : ToxCustomPlainSheetEngine(AOwner) {
  SetFileExtension("svg");
  capabilities_ = ToxCapabilities{ckText, ckImage, ckShape, ckImageStretch, ckImageFrame};
  SetFileDescription("Scalable Vector Graphics");
  Preferences().ActiveHyperLinks = true;
  ImageSettings().SetOutputImageFormat(ifJPEG);
}

ToxSVGEngine::~ToxSVGEngine() = default;

platform::TModalResult ToxSVGEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxSVGEngineDlg>(*this); }

bool ToxSVGEngine::IsImageFormatSupported(ToxOutputImageFormat ImageFormat, std::string& ErrorMessage) {
  // ErrorMessage is set only on refusal; for an accepted format it keeps what the caller had in
  // it.
  if (ImageFormat == ifJPEG || ImageFormat == ifPNG) return true;
  ErrorMessage = UnsupportedImageFormatMessage;
  return false;
}

void ToxSVGEngine::StartDocument() {
  ToxCustomPlainSheetEngine::StartDocument();
  // Clearing at the start as well as at the end covers a document that broke off before
  // FinishDocument: its picture entries would otherwise point the new one to old files.
  ForgetDocument();
}

void ToxSVGEngine::FinishDocument() {
  ToxCustomPlainSheetEngine::FinishDocument();
  ForgetDocument();
}

void ToxSVGEngine::ForgetDocument() {
  patternPathList_.clear();
  imgSettingList_.clear();
  pageFile_.reset();
  svgStream_ = nullptr;
}

void ToxSVGEngine::StartPage() {
  ToxCustomPlainSheetEngine::StartPage();
  // svgStream_ never owns its stream: it points to the caller's stream or to the file held by
  // pageFile_. For file output the page number joins the name, so page 3 of "report" goes to
  // "report3" plus the extension.
  if (Preferences().OutputToUserStream()) {
    if (!UserStream()) throw EFileCreateError();
    svgStream_ = UserStream();
  } else {
    pageFile_ = CreateOutputFile(FileName() + std::to_string(CurrentPage()) + "." + OutputExtension());
    svgStream_ = pageFile_.get();
  }
  // Without page settings the document is still written, with width and height 0.
  const ToxPageSettings* page = CurrentPageSettings();
  const double width = page ? page->PixelWidth() : 0, height = page ? page->PixelHeight() : 0;
  // Texts keep their spaces: a word of a justified line carries the space before it, and
  // collapsing it would join the word to the one before.
  Write(u"<?xml version=\"1.0\" encoding=\"" + AsciiToWide(XMLEncodingName()) + u"\"?>\r\n" +
        u"<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        u"xml:space=\"preserve\"" +
        NumberAttribute(u"width", width) + NumberAttribute(u"height", height) + u">\r\n" + u"<title> " +
        EscapeXMLText(DocInfo().Title()) + u" </title>\r\n" + u"<desc> " + EscapeXMLText(DocInfo().Subject()) +
        u" </desc>\r\n");
  // Patterns are defined per page, so their text and the list that numbers them must be emptied
  // together. A list kept from the page before would yield references to patterns this page does
  // not define.
  pattern_.clear();
  patternPathList_.clear();
  curInclination_ = 0;
}

void ToxSVGEngine::FinishPage() {
  if (svgStream_) {
    // The patterns come last because they are known only once the shapes are rendered; SVG lets a
    // fill refer to a definition further down.
    if (!pattern_.empty()) Write(u"<defs>\r\n" + pattern_ + u"\r\n</defs>\r\n");
    Write(u"</svg>");
    // The pointer is cleared before the file it may point to is released; from here on Write does
    // nothing.
    svgStream_ = nullptr;
    pageFile_.reset();
  }
  ToxCustomPlainSheetEngine::FinishPage();
}

void ToxSVGEngine::Write(const UnicodeString& Markup) {
  // Outside a page there is no stream and the markup is dropped without an error.
  if (!svgStream_) return;
  const std::string bytes = EncodeXML(Markup);
  svgStream_->WriteBuffer(bytes.data(), static_cast<platform::Int64>(bytes.size()));
}

// ---- shapes ----

UnicodeString ToxSVGEngine::Fill(const platform::TBrush* Brush) {
  if (!Brush || Brush->Style() == platform::bsClear) return u"fill=\"none\"";
  if (Brush->Style() == platform::bsSolid) return u"fill=\"" + ColorToSVG(Brush->Color()) + u"\"";
  // Only hatched styles get this far. One without a hatch path is left unfilled.
  const UnicodeString hatch = HatchPath(Brush->Style());
  if (hatch.empty()) return u"fill=\"none\"";
  const UnicodeString path = u"<path fill=\"none\" stroke=\"" + ColorToSVG(Brush->Color()) + u"\" d=\"" + hatch + u"\" />";
  // The path text holds both hatch and colour, so equal text means the same pattern. Its place in
  // the list is its id: a red hatch gets 0, a blue one 1, and the red one again reuses 0. The
  // number is taken before push_back, which may invalidate the iterator.
  auto found = std::find(patternPathList_.begin(), patternPathList_.end(), path);
  const auto n = static_cast<long long>(found - patternPathList_.begin());
  if (found == patternPathList_.end()) {
    patternPathList_.push_back(path);
    // The 5 by 5 view box is drawn into a tile of 10 by 10 user units, so the hatch comes out at
    // twice its path's size, whatever the size of the shape.
    pattern_ += u"<pattern id=\"oxPattern" + IntToWide(n) + u"\" patternUnits=\"userSpaceOnUse\"\r\n" +
                u"x=\"0\" y=\"0\" width=\"10\" height=\"10\" viewBox=\"0 0 5 5\">\r\n" + path + u"\r\n</pattern>\r\n";
  }
  return u"fill=\"url(#oxPattern" + IntToWide(n) + u")\"";
}

// Head is an element still open for attributes; this method adds turn, fill and stroke and closes
// it.
void ToxSVGEngine::WriteShape(const UnicodeString& Head, const platform::TPen* Pen, const platform::TBrush* Brush) {
  UnicodeString markup = Head + Rotation(curInclination_, rotationPoint_.X, rotationPoint_.Y);
  // A turn holds for one shape only. Callers that turn several shapes must set curInclination_
  // before each; left set, it would turn the next unrelated shape too.
  curInclination_ = 0;
  markup += u" " + Fill(Brush);
  if (Pen) {
    const UnicodeString stroke = StrokeStyle(*Pen);
    if (!stroke.empty()) markup += u" " + stroke;
  }
  Write(markup + u" />\r\n");
}

void ToxSVGEngine::RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) {
  WriteShape(u"<line" + NumberAttribute(u"x1", X1) + NumberAttribute(u"y1", Y1) + NumberAttribute(u"x2", X2) +
                 NumberAttribute(u"y2", Y2),
             &Pen, nullptr);
}

namespace {

UnicodeString RectangleAttributes(double X1, double Y1, double X2, double Y2) {
  // X1 and Y1 must be the left top corner: fabs keeps the size from going negative but does not
  // swap corners.
  return NumberAttribute(u"x", X1) + NumberAttribute(u"y", Y1) + NumberAttribute(u"width", std::fabs(X1 - X2)) +
         NumberAttribute(u"height", std::fabs(Y1 - Y2));
}

}  // namespace

void ToxSVGEngine::RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                   double Y2) {
  WriteShape(u"<rect" + RectangleAttributes(X1, Y1, X2, Y2), &Pen, Brush);
}

void ToxSVGEngine::RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                   double Y2, double X3, double Y3) {
  WriteShape(u"<rect" + RectangleAttributes(X1, Y1, X2, Y2) + NumberAttribute(u"rx", X3) + NumberAttribute(u"ry", Y3),
             &Pen, Brush);
}

void ToxSVGEngine::RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                 double Y2) {
  // The corners of the bounding box become centre and radii: 10,20 to 50,40 gives centre 30,30
  // with radii 20 and 10.
  WriteShape(u"<ellipse" + NumberAttribute(u"cx", X1 + (X2 - X1) / 2) + NumberAttribute(u"cy", Y1 + (Y2 - Y1) / 2) +
                 NumberAttribute(u"rx", std::fabs(X1 - X2) / 2) + NumberAttribute(u"ry", std::fabs(Y1 - Y2) / 2),
             &Pen, Brush);
}

void ToxSVGEngine::RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush,
                                 platform::TPen& Pen, bool IsClosed) {
  // The smaller of the two counts is used, and a negative NoPoints counts as 0, so the loop stays
  // inside the list.
  const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<Integer>(NoPoints, 0)));
  if (n == 0) return;
  UnicodeString points;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) points += u' ';
    points += FormatSVGNumber(Points[i].X) + u"," + FormatSVGNumber(Points[i].Y);
  }
  // An open line passes no brush, which makes Fill write fill="none"; without that attribute SVG
  // would fill the area in black.
  WriteShape(UnicodeString(IsClosed ? u"<polygon" : u"<polyline") + u" points=\"" + points + u"\"", &Pen,
             IsClosed ? Brush : nullptr);
}

void ToxSVGEngine::RenderPolyBezier(const ToxPoints& Points, Integer NoPoints, platform::TPen& Pen) {
  const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<Integer>(NoPoints, 0)));
  if (n == 0) return;
  const auto point = [&](std::size_t i) { return FormatSVGNumber(Points[i].X) + u"," + FormatSVGNumber(Points[i].Y); };
  // Whole segments of three points after the start; points left over are not drawn.
  const std::size_t count = (n - 1) / 3 * 3;
  UnicodeString d = u"M " + point(0) + u" ";
  // Eight points give a count of 6: two curves over points 1 to 3 and 4 to 6, with point 7 left
  // over. Fewer than four points leave just the move, which draws nothing.
  for (std::size_t i = 1; i + 2 <= count; i += 3) d += u"C " + point(i) + u" " + point(i + 1) + u" " + point(i + 2) + u" ";
  WriteShape(u"<path d=\"" + d + u"\"", &Pen, nullptr);
}

void ToxSVGEngine::RenderArc(platform::TPen& Pen, double X1, double Y1, double X2, double Y2, double X3, double Y3,
                             double X4, double Y4) {
  // Arc, pie and chord share ArcPathData and differ in the kind passed. The arc is an open line
  // and gets no brush.
  WriteShape(u"<path d=\"" + ArcPathData(X1, Y1, X2, Y2, X3, Y3, X4, Y4, akArc) + u"\"", &Pen, nullptr);
}

void ToxSVGEngine::RenderPie(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                             double X3, double Y3, double X4, double Y4) {
  WriteShape(u"<path d=\"" + ArcPathData(X1, Y1, X2, Y2, X3, Y3, X4, Y4, akPie) + u"\"", &Pen, Brush);
}

void ToxSVGEngine::RenderChord(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                               double Y2, double X3, double Y3, double X4, double Y4) {
  WriteShape(u"<path d=\"" + ArcPathData(X1, Y1, X2, Y2, X3, Y3, X4, Y4, akChord) + u"\"", &Pen, Brush);
}

// ---- text ----

void ToxSVGEngine::RenderTextItem(ToxTextItem& Item) {
  ToxCustomPlainSheetEngine::RenderTextItem(Item);
  // Only the first line of the item is drawn.
  if (!svgStream_ || Item.Lines.Count() == 0) return;
  // Variables are replaced before measuring, so background and stretch fit the text that is shown,
  // not its placeholders.
  const UnicodeString line(TrimTrailingCRLF(ReplaceTextVariables(Item.Lines.Get(0), true)));
  platform::TSize size;
  TextExtent(line, Item.Font, size);
  // Glyphs the page drew narrower or wider than their face's own are stretched alike.
  const double stretch = ReaderStretch(Item, line.size(), size.cx);
  const double width = size.cx * stretch;

  // The text's background, turned with the text.
  platform::TPen noPen;
  noPen.SetStyle(platform::psClear);
  // WriteShape uses up this turn on the background. The text element below passes the same angle
  // and point to Rotation itself, which keeps the two aligned.
  curInclination_ = Item.RotationAngle;
  rotationPoint_ = ToxPoint{Item.X, Item.Y};
  // SVG paints in document order, so the background has to be written before the text.
  RenderRectangle(noPen, &Item.Brush, Item.X, Item.Y, Item.X + width, Item.Y + size.cy);

  platform::TFont& font = Item.Font;
  const platform::TFontStyles styles = font.Style();
  UnicodeString style = u"style=\"";
  if (styles.Contains(platform::fsItalic)) style += u"font-style: italic; ";
  if (styles.Contains(platform::fsBold)) style += u"font-weight: bold; ";
  // A font given by its character height has a negative size.
  const Integer points = std::abs(font.Size());
  style += u"font-family: " + CSSFontFamilyList(font.Name(), QuotedCSSString(platform::UTF8ToUTF16(font.Name())), font.FamilyClass()) +
           u"; font-size: " + IntToWide(points) + u"pt";
  // Both decorations go into one property, since a second text-decoration would override the
  // first.
  if (styles.Contains(platform::fsUnderline) || styles.Contains(platform::fsStrikeOut)) {
    style += u"; text-decoration:";
    if (styles.Contains(platform::fsUnderline)) style += u" underline";
    if (styles.Contains(platform::fsStrikeOut)) style += u" line-through";
  }
  style += u"; fill: " + ColorToSVG(font.Color()) + u"\"";

  // The y coordinate is the baseline: the item's top plus the font size in pixels.
  const double baseline = Item.Y + points * static_cast<double>(font.PixelsPerInch()) / 72;
  // Widths are taken from line, while the element's content comes from shown. What TextWithLinks
  // returns goes into the markup as it stands.
  const UnicodeString shown = TextForReaders(line, font);
  const UnicodeString content =
      Preferences().ActiveHyperLinks ? TextWithLinks(shown, Item.WordCut.get()) : EscapeXMLText(shown);
  // Every text keeps its spaces itself: readers that ignore the root's xml:space would drop the
  // space a run begins with and join it to the run before. A text that reads right to left is
  // laid out so by the reader, from where its reading starts: the right end of its box, where
  // the page ended it.
  const bool rtl = ReadsRightToLeft(Item.BiDiMode);
  const double right = Item.X + PageTextWidth(Item, line.size(), width);
  // Start is also the anchor of the stretch, so the end where reading begins stays put while the
  // other moves. The turn remains about the item's left top corner in both directions.
  const double start = rtl ? right : Item.X;
  Write(u"<text" + NumberAttribute(u"x", start) + NumberAttribute(u"y", baseline) + u" xml:space=\"preserve\"" +
        (rtl ? u" direction=\"rtl\" unicode-bidi=\"embed\"" : u"") +
        Rotation(Item.RotationAngle, Item.X, Item.Y, stretch, start) + u" " + style + u">" + content +
        u"</text>\r\n");
}

// ---- pictures ----

std::string ToxSVGEngine::NextSideImageName(const char* Kind) {
  // The counter is shared by the three kinds of picture output, so their names do not collide:
  // "report" gives "report_0_I.png", then "report_1_S.png".
  return FileName() + "_" + std::to_string(imageCount_++) + Kind;
}

void ToxSVGEngine::WriteSideFile(const std::string& Name, platform::TStream& Data) {
  const std::unique_ptr<platform::TFileStream> file = CreateOutputFile(Name, ToxOutputFileRole::SideFile);
  // The stream may stand at its end after being filled. A count of 0 makes CopyFrom take the whole
  // stream.
  Data.SetPosition(0);
  file->CopyFrom(Data, 0);
  // The name is listed only after the copy succeeded; an exception before this leaves it out.
  attachmentList_.push_back(Name);
}

const ToxHTMLImageSettings* ToxSVGEngine::SideImage(ToxImageItem& Item) {
  platform::TGraphic* picture = GetImageResource(Item.IndexNo);
  // A negative index must be refused before the cast below, which would turn it into a huge one.
  if (!picture || Item.IndexNo < 0) return nullptr;
  const auto index = static_cast<std::size_t>(Item.IndexNo);
  if (imgSettingList_.size() <= index) imgSettingList_.resize(index + 1);
  // One picture can have several files, one for each differing set of settings and sizes, so a
  // list is kept per picture index.
  auto& written = imgSettingList_[index];
  for (const auto& settings : written)
    if (settings->IsEqual(Item, picture->Width(), picture->Height())) return settings.get();

  const std::unique_ptr<platform::TBitmap> bitmap = GetImageBitmap(*this, Item);
  // Nothing is recorded for an empty bitmap, so a later item with the same picture tries again.
  if (!bitmap || bitmap->Empty()) return nullptr;
  // Partial alpha needs a PNG with an alpha channel, whatever format is chosen.
  const std::unique_ptr<ToxExtMemStream> alpha = PartialAlphaPNGStream(*this, Item);
  // The suffix must follow the format really written: an item set to JPEG with partial alpha
  // becomes "_I.png".
  const bool png = alpha || Item.Settings.OutputImageFormat() == ifPNG;
  const std::string name = NextSideImageName(png ? "_I.png" : "_I.jpg");
  if (alpha)
    WriteSideFile(name, *alpha);
  else if (png)
    WriteSideFile(name, *BitmapToPNGStream(*bitmap, platform::clWhite));
  else
    WriteSideFile(name, *BitmapToJPEGStream(*bitmap, Item.Settings.JPEGQuality()));
  // The entry keeps the settings and sizes the file was made with, for IsEqual to match later
  // items against.
  auto settings = std::make_unique<ToxHTMLImageSettings>();
  settings->Assign(Item.Settings);
  settings->DispWidth = Item.DisplayRect.Right - Item.DisplayRect.Left;
  settings->DispHeight = Item.DisplayRect.Bottom - Item.DisplayRect.Top;
  settings->ImageWidth = Item.Width;
  settings->ImageHeight = Item.Height;
  settings->FileName = name;
  written.push_back(std::move(settings));
  // The engine keeps ownership. The entry is held through a pointer of its own, so its address
  // stays valid while the lists grow, until ForgetDocument clears them.
  return written.back().get();
}

namespace {
// A picture item fills its box, stretched as a blit stretches it (SVG keeps a picture's
// proportions unless told not to).
constexpr const char16_t* kFillsItsBox = u" preserveAspectRatio=\"none\"";
}  // namespace

void ToxSVGEngine::RenderImageItem(ToxImageItem& Item) {
  ToxCustomPlainSheetEngine::RenderImageItem(Item);
  if (!svgStream_) return;
  const ToxHTMLImageSettings* image = SideImage(Item);
  if (!image) return;
  const double pw = Item.Pen.Width();
  const ToxRect& r = Item.DisplayRect;
  const Integer inclination = Item.Settings.Inclination;
  // Frame, background and picture all turn about this corner, which lies one pen width outside the
  // box, so they stay together.
  const ToxPoint corner{r.Left - pw, r.Top - pw};
  if (Item.Settings.IsFrame) {
    // The turn is set anew for each side because WriteShape clears it after every shape.
    const auto side = [&](bool drawn, double x1, double y1, double x2, double y2) {
      if (!drawn) return;
      curInclination_ = inclination;
      rotationPoint_ = corner;
      RenderLine(Item.Pen, x1, y1, x2, y2);
    };
    // For a box from 10,10 to 110,60 and a pen of width 2, the left side runs at x 8 from y 8 to y
    // 62.
    side(Item.Frame.IsLeft, r.Left - pw, r.Top - pw, r.Left - pw, r.Bottom + pw);
    side(Item.Frame.IsRight, r.Right + pw, r.Top - pw, r.Right + pw, r.Bottom + pw);
    side(Item.Frame.IsTop, r.Left - pw, r.Top - pw, r.Right + pw, r.Top - pw);
    side(Item.Frame.IsBottom, r.Left - pw, r.Bottom + pw, r.Right + pw, r.Bottom + pw);
  }
  platform::TPen noPen;
  noPen.SetStyle(platform::psClear);
  // Set once more, since the last side drawn has used up the turn.
  curInclination_ = inclination;
  rotationPoint_ = corner;
  RenderRectangle(noPen, &Item.Brush, r.Left - pw, r.Top - pw, r.Right + pw, r.Bottom + pw);
  // The picture does not pass through WriteShape, so it carries its own rotation. The link holds
  // the bare file name, so page and picture must lie in the same folder.
  Write(u"<image" + NumberAttribute(u"x", Item.X) + NumberAttribute(u"y", Item.Y) +
        Rotation(inclination, corner.X, corner.Y) + NumberAttribute(u"width", Item.Width) +
        NumberAttribute(u"height", Item.Height) + kFillsItsBox + u" xlink:href=\"" +
        FileNameReference(StripPath(image->FileName)) + u"\" />\r\n");
}

void ToxSVGEngine::RenderImageStreamItem(ToxImageStream& Item) {
  ToxCustomPlainSheetEngine::RenderImageStreamItem(Item);
  // Checked before a name is taken, so an empty item uses no number and leaves no file.
  if (!svgStream_ || !Item.Stream || Item.Stream->Size() == 0) return;
  const std::string name = NextSideImageName("_I.jpg");
  // The bytes are copied unconverted under a JPEG name, so the stream must already hold a JPEG.
  // Each item writes its own file; SideImage's sharing does not apply here.
  WriteSideFile(name, *Item.Stream);
  Write(u"<image" + NumberAttribute(u"x", Item.X) + NumberAttribute(u"y", Item.Y) +
        NumberAttribute(u"width", Item.Width) + NumberAttribute(u"height", Item.Height) + kFillsItsBox +
        u" xlink:href=\"" + FileNameReference(StripPath(name)) + u"\" />\r\n");
}

void ToxSVGEngine::RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) {
  if (!svgStream_ || Bitmap.Empty()) return;
  // PNG keeps the figure's surroundings transparent, as the engine base drew them.
  const std::string name = NextSideImageName("_S.png");
  WriteSideFile(name, *BitmapToPNGStream(Bitmap, Bitmap.TransparentColor()));
  // Width and height are the bitmap's own, so its proportions already fit and kFillsItsBox is not
  // needed.
  Write(u"<image" + NumberAttribute(u"x", X) + NumberAttribute(u"y", Y) + NumberAttribute(u"width", Bitmap.Width()) +
        NumberAttribute(u"height", Bitmap.Height()) + u" xlink:href=\"" + FileNameReference(StripPath(name)) +
        u"\" />\r\n");
}

}  // namespace ox
