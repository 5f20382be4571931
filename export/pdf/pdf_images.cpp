// Image XObjects: pictures of image items (written once per variant of a stored picture), JPEG
// data passed through, and the background picture; and the operators that place them.
#include <cmath>
#include <numbers>

#include "export/core/support/export_utils.h"
#include "export/core/support/flate_filter.h"
#include "export/core/support/image_support.h"
#include "export/core/support/picture_alpha.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/pdf_engine.h"
#include "platform/graphics/jpeg_image.h"

namespace ox {

namespace {


bool IsCCITT(ToxOutputImageFormat format) { return format == ifCCITT3 || format == ifCCITT4; }

}  // namespace

// Gives three bytes a pixel, rows top down and unpadded, so a 5 x 2 bitmap makes 30. A TColor
// holds red in its lowest byte: 0x00CC8844 goes out as 44 88 CC.
std::string ToxCustomPDFEngine::BitmapToRGBStream(const platform::TBitmap& Bitmap) {
  const Integer w = Bitmap.Width(), h = Bitmap.Height();
  std::string data;
  data.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) {
      const auto colour = static_cast<std::uint32_t>(Bitmap.GetPixel(x, y));
      data += static_cast<char>(colour & 0xFF);
      data += static_cast<char>((colour >> 8) & 0xFF);
      data += static_cast<char>((colour >> 16) & 0xFF);
    }
  return data;
}

// Every format but ifBMP comes out as JPEG data, so CCITT has to be encoded elsewhere and the
// caller's filter must agree with the bytes.
std::string ToxCustomPDFEngine::EncodeImageData(const platform::TBitmap& Bitmap, ToxOutputImageFormat Format,
                                                Integer Quality) {
  if (Format == ifBMP) return ToxFlateFilter().Encode(BitmapToRGBStream(Bitmap), clDefault);
  const auto jpeg = BitmapToJPEGStream(Bitmap, Quality);
  return std::string(static_cast<const char*>(jpeg->Memory()), static_cast<std::size_t>(jpeg->Size()));
}

std::string ToxCustomPDFEngine::GetImageFilter(ToxOutputImageFormat Format) {
  switch (Format) {
    case ifBMP: return "/Filter/FlateDecode";
    case ifJPEG: return "/Filter/DCTDecode";
    case ifCCITT3:
    case ifCCITT4: return "/Filter[/CCITTFaxDecode]";
    default: return {};
  }
}

// Single digits keep the plain form ("Img13"); longer numbers are parted by "_" so that no two
// pairs share a name (image 1 variant 12 is "Img1_12", image 11 variant 2 "Img11_2").
std::string ToxCustomPDFEngine::ImageName(Integer Index, std::size_t Variant) const {
  if (Index <= 9 && Variant <= 9) return "Img" + std::to_string(Index) + std::to_string(Variant);
  return "Img" + std::to_string(Index) + "_" + std::to_string(Variant);
}

// Index must not be negative. A later call with a larger index may move the outer list, so do not
// keep the returned reference across one.
std::vector<std::unique_ptr<ToxPDFImageSettings>>& ToxCustomPDFEngine::ImageVariants(Integer Index) {
  const auto index = static_cast<std::size_t>(Index);
  if (imageSettings_.size() <= index) imageSettings_.resize(index + 1);
  return imageSettings_[index];
}

// The dictionary arrives with /Length taken from the plain data, so encryption here has to leave
// the byte count as it was.
void ToxCustomPDFEngine::WriteImageObject(Integer N, const std::string& Dictionary, std::string Data) {
  // Taken before the header is appended, so the offset points at "N 0 obj", counted from the start
  // of imageStream_ and not of the file.
  imageXRefList_.emplace_back(static_cast<Int64>(imageStream_.size()), N);
  EncryptObjectStream(Data, N, 0);
  imageStream_ += GetObjHeader(N) + "\r\n" + Dictionary + "\r\nstream\r\n";
  imageStream_ += Data;
  imageStream_ += "\r\nendstream\r\nendobj\r\n";
}

// Alpha must hold one byte for each pixel of Bitmap, row by row; a reader takes 0 as transparent
// and 255 as opaque.
Integer ToxCustomPDFEngine::WriteSoftMaskObject(const platform::TBitmap& Bitmap, const std::string& Alpha) {
  const Integer N = GetNextObjNo();
  std::string data = ToxFlateFilter().Encode(Alpha, clMax);
  const std::string dictionary = "<< /Type/XObject/Subtype/Image/Width " + std::to_string(Bitmap.Width()) +
                                 "/Height " + std::to_string(Bitmap.Height()) +
                                 "/BitsPerComponent 8/ColorSpace/DeviceGray/Filter/FlateDecode/Length " +
                                 std::to_string(data.size()) + ">>";
  WriteImageObject(N, dictionary, std::move(data));
  return N;
}

// Encodes, records and writes the picture just when no earlier variant fits. Both ways end in
// GetImageDrawOperators, so a reused object still gets the item's own place, size, turn and frame.
void ToxCustomPDFEngine::RenderImageItem(ToxImageItem& Item) {
  if (!ItemsToRender().Contains(irImage)) return;
  platform::TGraphic* picture = GetImageResource(Item.IndexNo);
  if (!picture || picture->Empty()) return;
  auto& variants = ImageVariants(Item.IndexNo);
  // j is both the place in the list and the second number of the object's name, so records must
  // not be removed or reordered once named.
  for (std::size_t j = 0; j < variants.size(); ++j)
    if (variants[j]->IsEqual(Item, picture->Width(), picture->Height())) {
      AppendContent(GetImageDrawOperators(ImageName(Item.IndexNo, j), Item));
      return;
    }

  ToxOutputImageFormat format = Item.Settings.OutputImageFormat();
  if (IsCCITT(format)) Item.Settings.ImagePixelFormat = platform::pf1bit;
  // A picture with transparency keeps it as a soft mask instead of being blended into the brush.
  std::optional<ToxPictureAlpha> softMask;
  // Fax data get no soft mask. Otherwise Colours is moved out on the next line, while Alpha stays
  // in softMask for the mask object.
  if (!IsCCITT(format)) softMask = SplitPictureAlpha(*this, Item);
  const std::unique_ptr<platform::TBitmap> bitmap = softMask ? std::move(softMask->Colours) : GetImageBitmap(*this, Item);
  if (bitmap->Empty()) return;
  std::string data;
  if (IsCCITT(format)) {
    if (std::optional<std::string> fax = EncodeCCITTImage(*bitmap, format))
      data = std::move(*fax);
    else
      format = ifBMP;  // no encoder: the pixels go deflated, under a filter that says so
  }
  // Also reached after the fax fallback, since format is then ifBMP. From here format tells what
  // the bytes are, while the record keeps the format that was requested, which is what IsEqual
  // compares.
  if (!IsCCITT(format)) data = EncodeImageData(*bitmap, format, Item.Settings.JPEGQuality());

  const Integer N = GetNextObjNo();
  auto record = std::make_unique<ToxPDFImageSettings>();
  record->Assign(Item.Settings);
  record->ObjNo = N;
  record->DisplayWidth = Item.DisplayRect.Right - Item.DisplayRect.Left;
  record->DisplayHeight = Item.DisplayRect.Bottom - Item.DisplayRect.Top;
  record->ImageWidth = Item.Width;
  record->ImageHeight = Item.Height;
  // The record goes in before the name is made, as its place gives the variant number: the third
  // variant of picture 2 is at place 2 and is named "Img22".
  variants.push_back(std::move(record));
  const std::string name = ImageName(Item.IndexNo, variants.size() - 1);

  const std::string width = std::to_string(bitmap->Width()), height = std::to_string(bitmap->Height());
  std::string dictionary = "<< /Type/XObject/Subtype/Image/Name/" + name + "/Width " + width + "/Height " + height +
                           "/BitsPerComponent " + (IsCCITT(format) ? "1" : "8") + GetImageFilter(format);
  // /K 0 stands for one-dimensional Group 3 coding and -1 for Group 4. A reader assumes 1728
  // columns unless told, so a bitmap 200 wide needs its /Columns 200 to decode.
  if (IsCCITT(format))
    dictionary += "/ColorSpace/DeviceGray /DecodeParms [<</K " + std::string(format == ifCCITT3 ? "0" : "-1") +
                  " /Columns " + width + " /Rows " + height + " >>]";
  else
    dictionary += "/ColorSpace/DeviceRGB";
  if (softMask) dictionary += "/SMask " + GetObjRef(WriteSoftMaskObject(*bitmap, softMask->Alpha));
  dictionary += "/Length " + std::to_string(data.size()) + ">>";
  WriteImageObject(N, dictionary, std::move(data));
  AppendContent(GetImageDrawOperators(name, Item));
}

// The JPEG is loaded just to check it and read its size and component count; its bytes are not
// re-encoded. No earlier variant is searched for, so each successful call writes a new object.
void ToxCustomPDFEngine::RenderImageStreamItem(ToxImageStream& Item) {
  if (!ItemsToRender().Contains(irImage)) return;
  const std::string data(static_cast<const char*>(Item.Stream->Memory()), static_cast<std::size_t>(Item.Stream->Size()));
  platform::TJPEGImage jpeg;
  try {
    platform::TPointerStream source(data);
    jpeg.LoadFromStream(source);
  } catch (const platform::EInvalidGraphic&) {
    return;  // not JPEG data: nothing to pass through
  }
  // The placement, with the stream item's own display rectangle for a frame.
  ToxImageItem placed;
  placed.X = Item.X;
  placed.Y = Item.Y;
  placed.Width = Item.Width;
  placed.Height = Item.Height;
  placed.IndexNo = Item.IndexNo;
  placed.DisplayRect = Item.DisplayRect;
  placed.Settings.Assign(Item.Settings);
  placed.Frame.Assign(Item.Frame);
  placed.Pen.Assign(Item.Pen);
  placed.Brush.Assign(Item.Brush);

  // The data travel in the item; an index that names no stored picture files them under 0.
  const Integer index = GetImageResource(Item.IndexNo) ? Item.IndexNo : 0;
  auto& variants = ImageVariants(index);
  const Integer N = GetNextObjNo();
  auto record = std::make_unique<ToxPDFImageSettings>();
  record->Assign(Item.Settings);
  record->ObjNo = N;
  record->ImageWidth = Item.Width;
  record->ImageHeight = Item.Height;
  variants.push_back(std::move(record));
  const std::string name = ImageName(index, variants.size() - 1);

  const char* colourSpace = jpeg.Components() == 1 ? "DeviceGray" : "DeviceRGB";
  const std::string dictionary = "<< /Type/XObject/Subtype/Image/Name/" + name + "/Width " +
                                 std::to_string(jpeg.Width()) + "/Height " + std::to_string(jpeg.Height()) +
                                 "/BitsPerComponent 8/ColorSpace/" + colourSpace + "/Filter/DCTDecode/Length " +
                                 std::to_string(data.size()) + ">>";
  WriteImageObject(N, dictionary, data);
  AppendContent(GetImageDrawOperators(name, placed));
}

// Not recorded as a variant, so each call writes an object. "Img0" cannot clash with ImageName,
// whose names have at least two digits.
Integer ToxCustomPDFEngine::WriteBackgroundImage(const platform::TBitmap& Bitmap) {
  // Any format but BMP goes as JPEG data; the filter names what the data are.
  const ToxOutputImageFormat format = ImageSettings().OutputImageFormat() == ifBMP ? ifBMP : ifJPEG;
  std::string data = EncodeImageData(Bitmap, format, ImageSettings().JPEGQuality());
  const Integer N = GetNextObjNo();
  const std::string dictionary = "<<\r\n/Type/XObject/Subtype/Image/Name/Img0/Width " + std::to_string(Bitmap.Width()) +
                                 "/Height " + std::to_string(Bitmap.Height()) +
                                 "/BitsPerComponent 8/ColorSpace/DeviceRGB" + GetImageFilter(format) + "/Length " +
                                 std::to_string(data.size()) + "\r\n>>";
  WriteImageObject(N, dictionary, std::move(data));
  return N;
}

// An image fills the unit square from its lower-left corner, so the matrix before Do gives it size
// and place. Items are measured from the top, hence Y plus height: Y 20 and height 50 put the
// lower edge at 70.
std::string ToxCustomPDFEngine::GetImageDrawOperators(const std::string& Name, ToxImageItem& Item) {
  // A zero size would make the matrix singular; the change is made in the item itself, so the
  // caller sees it.
  if (Item.Width == 0) Item.Width = 1;
  if (Item.Height == 0) Item.Height = 1;
  const double P = ScreenPixelsPerInch;
  const double w = std::fabs(Item.Width) * pixelToPointMultiplier_ * (InputXRes() / P);
  const double h = std::fabs(Item.Height) * pixelToPointMultiplier_ * (InputYRes() / P);
  const Integer inclination = Item.Settings.Inclination;
  std::string text;
  if (inclination % 360 == 0) {
    text = "\r\nq\r\n" + FormatNumber(w) + " 0 0 " + FormatNumber(h) + " " + FormatNumber(PixelToPointX(Item.X)) + " " +
           FormatNumber(PixelToPointY(std::fabs(Item.Height) + Item.Y)) + " cm\r\n/" + Name + " Do\r\nQ";
  } else {
    // The picture turns counter-clockwise about the top-left corner of its display rectangle.
    const double theta = inclination * std::numbers::pi / 180;
    const ToxRect& display = Item.DisplayRect;
    // The lower-left corner is turned about the display corner in polar form, with y downwards and
    // the angle counted from straight down. For dx 3, dy 4 and 90 degrees, r is 5 and phi about
    // 126.87 degrees, which puts the corner 4 to the right of and 3 above the display corner.
    const double dx = Item.X - display.Left, dy = Item.Y + Item.Height - display.Top;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double phi = dy != 0 ? theta + std::atan(dx / dy) : theta + std::numbers::pi;
    const double pivotX = std::sin(phi) * r + display.Left, pivotY = std::cos(phi) * r + display.Top;
    const double c = std::cos(theta), s = std::sin(theta);
    // The last matrix acts first: the unit square is scaled, turned, then moved. Scaling after the
    // turn would skew a picture that is not square.
    text = "\r\nq 1 0 0 1 " + FormatNumber(PixelToPointX(pivotX)) + " " + FormatNumber(PixelToPointY(pivotY)) +
           " cm\r" + FormatNumber(c) + " " + FormatNumber(s) + " " + FormatNumber(-s) + " " + FormatNumber(c) +
           " 0 0 cm\r" + FormatNumber(w) + " 0.0000 0.0000 " + FormatNumber(h) + " 0 0 cm\r /" + Name + " Do\r\nQ";
  }
  if (Item.Settings.IsFrame) text = GetImageFrameOperators(Item) + "\r\n" + text;
  return text;
}

// Works out the display rectangle's corners in points, turned about the top-left one: A top-left,
// B bottom-left, C bottom-right, D top-right. The fill depends on the brush alone; the sides need
// a visible pen as well.
std::string ToxCustomPDFEngine::GetImageFrameOperators(ToxImageItem& Item) {
  const ToxRect& r = Item.DisplayRect;
  const double ax = PixelToPointX(r.Left), ay = PixelToPointY(r.Top);
  const double w = (r.Right - r.Left) * pixelToPointMultiplier_, h = (r.Bottom - r.Top) * pixelToPointMultiplier_;
  const double theta = Item.Settings.Inclination * std::numbers::pi / 180, s = std::sin(theta), c = std::cos(theta);
  const double bx = ax + h * s, by = ay - h * c;
  const double dX = ax + c * w, dY = ay + s * w;
  const double diagonal = std::sqrt(w * w + h * h);
  // C is reached along the diagonal, which slopes down from the top edge: with w 40, h 30 and no
  // turn, the diagonal is 50 and C falls 40 right of and 30 below A.
  const double psi = w != 0 ? theta - std::atan(h / w) : theta - std::numbers::pi;
  const double cx = ax + diagonal * std::cos(psi), cy = ay + diagonal * std::sin(psi);
  const auto point = [](double x, double y) { return FormatNumber(x) + " " + FormatNumber(y); };
  const std::string A = point(ax, ay), B = point(bx, by), C = point(cx, cy), D = point(dX, dY);
  const std::string outline = A + " m " + B + " l " + C + " l " + D + " l " + A + " l ";

  std::string text;
  const platform::TBrushStyle brushStyle = Item.Brush.Style();
  const std::string colour = ColorToRGBText(Item.Brush.Color());
  // A hatch is a pattern that takes the brush colour: the colour's components must stand before
  // the pattern name in scn, after cs has selected the pattern colour space.
  if (brushStyle == platform::bsSolid)
    text = "\r\nq\r\n" + colour + " rg\r\n" + outline + "\r\nf\r\nQ";
  else if (brushStyle != platform::bsClear)
    text = "\r\nq\r\n/CSP cs " + colour + " /" + GetHatchPattern(brushStyle) + " scn\r\nn\r\n" + outline +
           "\r\nh\r\nf\r\nQ";

  const ToxFrame& frame = Item.Frame;
  const bool anySide = frame.IsLeft || frame.IsTop || frame.IsRight || frame.IsBottom;
  if (Item.Settings.IsFrame && Item.Pen.Style() != platform::psClear && anySide) {
    text += "\r\nq\r\n" + GetLineStyle(Item.Pen.Style()) + FormatNumber(Item.Pen.Width() * pixelToPointMultiplier_) +
            " w\r" + ColorToRGBText(Item.Pen.Color()) + " RG";
    if (frame.IsLeft && frame.IsTop && frame.IsRight && frame.IsBottom) {
      // The small s closes the path before stroking, which joins the corner at A like the other
      // three.
      text += "\r\n" + outline + "\r\n s Q";
    } else {
      // Each side starts with its own m, so a side left out leaves no stray line and one S strokes
      // the rest.
      if (frame.IsLeft) text += "\r\n" + B + " m \r\n" + A + " l ";
      if (frame.IsTop) text += "\r\n" + A + " m \r\n" + D + " l ";
      if (frame.IsRight) text += "\r\n" + D + " m \r\n" + C + " l ";
      if (frame.IsBottom) text += "\r\n" + C + " m \r\n" + B + " l ";
      text += "\r\nS\r\nQ";
    }
  }
  return text;
}

}  // namespace ox
