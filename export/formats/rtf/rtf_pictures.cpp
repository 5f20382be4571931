// The RTF engine's pictures (JPEG, PNG, EMF, or a bitmap wrapped in a Windows metafile) in
// positioned frames, and its drawing objects.
#include <algorithm>
#include <cstdint>

#include "export/core/support/export_utils.h"
#include "export/core/support/image_support.h"
#include "export/core/support/screen_values.h"
#include "export/formats/rtf/rtf_engine.h"
#include "foundation/text/rtf_text.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

// Gives the bytes of the stream from offset from to its end. The position is set here because a
// stream that was just saved to stands at its end, and reading on from there would find nothing. A
// stream no longer than from gives an empty string, which RenderImageStreamItem takes as nothing
// to draw.
std::string StreamBytes(platform::TStream& stream, Int64 from = 0) {
  const Int64 size = stream.Size();
  if (size <= from) return {};
  std::string data(static_cast<std::size_t>(size - from), '\0');
  stream.SetPosition(from);
  stream.ReadBuffer(data.data(), static_cast<Integer>(data.size()));
  return data;
}

// Little-endian bytes as upper-case hexadecimal digits.
std::string LE16(std::uint32_t v) { return BinToHexStr(std::string{static_cast<char>(v), static_cast<char>(v >> 8)}); }
// The casts keep the low eight bits of the shifted value, lowest byte first: 0x12345678 becomes
// 78563412.
std::string LE32(std::uint32_t v) {
  return BinToHexStr(std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                                 static_cast<char>(v >> 24)});
}

// The default covers whatever is not JPEG, PNG or metafile, and such a picture has to carry the
// bytes of a wrapped bitmap. GetPictureData makes the same choice in its wrapped flag, so a new
// format needs a change in both places, or the word and the bytes disagree.
const char* TypeWord(ToxOutputImageFormat format) {
  switch (format) {
    case ifJPEG: return "\\jpegblip";
    case ifPNG: return "\\pngblip";
    case ifMetafile: return "\\emfblip";
    default: return "\\wmetafile8";
  }
}

// The size words of a picture of w x h twips: \picw and \pich, and the goal size, which
// readers take as the size shown (without it a metafile's size is read in its own units).
std::string RtfPictureSizeWords(long long w, long long h) {
  // The same twips serve as the size and the goal size, so a picture is shown at this size until
  // scale words after it change that.
  const std::string width = zt::RTFNum(w), height = zt::RTFNum(h);
  return "\\picw" + width + "\\pich" + height + "\\picwgoal" + width + "\\pichgoal" + height;
}

}  // namespace

// The header and records of a Windows metafile that shows a device-independent bitmap, up to
// the bitmap's bytes (BMP file size S, the bitmap's width and height).
std::string GetBitmapWMFHeader(std::uint32_t S, std::uint32_t Width, std::uint32_t Height) {
  // Sizes here are counted in 16-bit words. The callers drop the 14-byte file header, so S - 14
  // bytes of bitmap follow, which is S / 2 - 7 words, and the 14 words of the record's own fields
  // ahead of them make S / 2 + 7. For S = 1078 that is 532 + 14 = 546.
  const std::uint32_t k = S / 2 + 7;
  const std::string h = LE16(Height), w = LE16(Width);
  // The total, k + 36, also counts the closing record 030000000000, which the callers append after
  // the bitmap's bytes; without it the stated length would not match. The height goes before the
  // width in these records. The line break at the end is skipped by readers between hexadecimal
  // digits.
  return "010009000003" + LE32(k + 36) + "0000" + LE32(k) + "0000" + "050000000b0200000000" + "050000000c02" + h + w +
         "05000000090200000000050000000102ffffff000400000007010300" + LE32(k) + "430f2000cc000000" + h + w + "00000000" +
         h + w + "00000000" + "\r\n";
}

// Writes the bytes raw after \bin or as hexadecimal digits. Wrapped data follows the digits of
// GetBitmapWMFHeader and so stays hexadecimal whatever the preference says. The number after \bin
// must be the exact byte count, since a reader takes that many bytes after the single space
// without looking for braces: three bytes give \bin3, the space and the bytes, or else six digits.
std::string ToxRTFEngine::PictureBytes(const std::string& Data, bool Wrapped) {
  if (Preferences().GraphicDataInBinary && !Wrapped) return "\\bin" + zt::RTFNum(static_cast<long long>(Data.size())) + " " + Data;
  return BinToHexStr(Data);
}

// Returns the words and bytes that belong inside a \pict group; RenderImageItem and TableRow open
// and close the group themselves. It encodes the image in the item's own format, notes the natural
// size in pixels, and leaves the step from there to the item's size to the scale words.
std::string ToxRTFEngine::GetPictureData(ToxImageItem& Item) {
  const ToxOutputImageFormat format = Item.Settings.OutputImageFormat();
  std::string data, wrapper;
  double w = 0, h = 0;
  if (format == ifMetafile) {
    std::unique_ptr<platform::TMetafile> metafile = GetImageMetafile(*this, Item);
    platform::TMemoryStream stream;
    // The enhanced form has to be chosen before saving, because TypeWord announces these bytes as
    // \emfblip.
    metafile->SetEnhanced(true);
    metafile->SaveToStream(stream);
    data = StreamBytes(stream);
    w = metafile->Width();
    h = metafile->Height();
  } else {
    std::unique_ptr<platform::TBitmap> bitmap = GetImageBitmap(*this, Item);
    if (format == ifJPEG) {
      // When no JPEG stream comes back, data stays empty and the picture is written with its words
      // but no bytes.
      if (auto jpeg = BitmapToJPEGStream(*bitmap, Item.Settings.JPEGQuality())) data = StreamBytes(*jpeg);
    } else if (format == ifPNG) {
      data = StreamBytes(*BitmapToPNGStream(*bitmap, platform::clWhite));
    } else {
      platform::TMemoryStream stream;
      bitmap->SaveToStream(stream);
      const std::string file = StreamBytes(stream);
      // The file header of a bitmap takes 14 bytes. With less than that, wrapper and data both
      // stay empty, and the end of the method then leaves out the closing record too.
      if (file.size() >= 14) {
        const auto* b = reinterpret_cast<const Byte*>(file.data());
        // The file size stands in bytes 2 to 5, lowest first: 36 04 00 00 in hexadecimal gives
        // 0x436, or 1078. The last byte is made unsigned before its shift by 24, as a value of 128
        // or more would otherwise run into the sign bit of an int.
        const std::uint32_t size = b[2] | b[3] << 8 | b[4] << 16 | static_cast<std::uint32_t>(b[5]) << 24;
        wrapper = GetBitmapWMFHeader(size, static_cast<std::uint32_t>(bitmap->Width()), static_cast<std::uint32_t>(bitmap->Height()));
        // The metafile record holds the bitmap without its file header, and the sizes in
        // GetBitmapWMFHeader are reckoned on these 14 bytes being gone.
        data = file.substr(14);
      }
    }
    w = bitmap->Width();
    h = bitmap->Height();
    // An image with a known resolution is brought to screen pixels, so that its natural size is
    // its physical one: 600 pixels at 300 DPI become 192 where the screen has 96 pixels per inch.
    // A resolution of zero or below leaves the pixel size as it is. Metafiles do not come through
    // here.
    if (Item.Settings.SourceDPI != -1 && Item.Settings.SourceDPI > 0) {
      w = static_cast<double>(platform::Round(w * ScreenPixelsPerInch / Item.Settings.SourceDPI));
      h = static_cast<double>(platform::Round(h * ScreenPixelsPerInch / Item.Settings.SourceDPI));
    }
  }
  const bool wrapped = format != ifJPEG && format != ifPNG && format != ifMetafile;
  // The scales are whole percentages of the natural size: an image 200 pixels wide in an item 100
  // wide gets \picscalex50. A size of zero gives 100 instead of a division by zero. The space at
  // the end closes \picbpp4, as the digits of the picture would otherwise be read into its number.
  std::string words = TypeWord(format) + RtfPictureSizeWords(Twips(w), Twips(h)) + "\\picscalex" +
                      zt::RTFNum(w > 0 ? platform::Round(Item.Width / w * 100) : 100) + "\\picscaley" +
                      zt::RTFNum(h > 0 ? platform::Round(Item.Height / h * 100) : 100) + "\\picbmp\\picbpp4 ";
  if (wrapped) return words + wrapper + PictureBytes(data, true) + (wrapper.empty() ? "" : "030000000000");
  return words + PictureBytes(data, false);
}

// The counterpart of GetPictureData for a bitmap that has no image item: the format and JPEG
// quality come from the engine's ImageSettings, and there are no scale words, so the picture
// stands at its pixel size.
std::string ToxRTFEngine::BitmapPictureData(platform::TBitmap& Bitmap) {
  const ToxOutputImageFormat format = ImageSettings().OutputImageFormat();
  std::string words = TypeWord(format) + RtfPictureSizeWords(Twips(Bitmap.Width()), Twips(Bitmap.Height())) + "\\picbmp\\picbpp4 ";
  if (format == ifJPEG) {
    auto jpeg = BitmapToJPEGStream(Bitmap, ImageSettings().JPEGQuality());
    return words + PictureBytes(jpeg ? StreamBytes(*jpeg) : std::string(), false);
  }
  if (format == ifPNG) return words + PictureBytes(StreamBytes(*BitmapToPNGStream(Bitmap, platform::clWhite)), false);
  if (format == ifMetafile) {
    platform::TMetafile metafile;
    metafile.SetSize(Bitmap.Width(), Bitmap.Height());
    {
      // The inner block ends the canvas before the metafile is saved, since a metafile canvas
      // hands over what it recorded when it is destroyed.
      platform::TMetafileCanvas canvas(metafile);
      canvas.Draw(0, 0, &Bitmap);
    }
    platform::TMemoryStream stream;
    metafile.SaveToStream(stream);
    return words + PictureBytes(StreamBytes(stream), false);
  }
  platform::TMemoryStream stream;
  Bitmap.SaveToStream(stream);
  const std::string file = StreamBytes(stream);
  if (file.size() < 14) return words;
  const auto* b = reinterpret_cast<const Byte*>(file.data());
  const std::uint32_t size = b[2] | b[3] << 8 | b[4] << 16 | static_cast<std::uint32_t>(b[5]) << 24;
  // Header, bitmap without its 14-byte file header, and closing record must follow one another in
  // this order. The true argument keeps the bytes hexadecimal like the header before them.
  return words + GetBitmapWMFHeader(size, static_cast<std::uint32_t>(Bitmap.Width()), static_cast<std::uint32_t>(Bitmap.Height())) +
         PictureBytes(file.substr(14), true) + "030000000000";
}

void ToxRTFEngine::RenderImageItem(ToxImageItem& Item) {
  const ToxRect& d = Item.DisplayRect;
  std::string frame;
  if (Item.Settings.IsFrame) {
    // One border description serves the four sides, and the item's frame flags choose which sides
    // get it. An empty description from GetPenBorder leaves the frame without borders.
    const std::string pen = GetPenBorder(Item.Pen);
    if (!pen.empty()) {
      if (Item.Frame.IsTop) frame += "\\brdrt" + pen;
      if (Item.Frame.IsRight) frame += "\\brdrr" + pen;
      if (Item.Frame.IsBottom) frame += "\\brdrb" + pen;
      if (Item.Frame.IsLeft) frame += "\\brdrl" + pen;
    }
  }
  // The frame is placed from the page's edges (\pvpg and \phpg). Its size comes from the display
  // rectangle but its place from the item's X and Y, so a change to one does not move the other.
  WriteText("{\\pard\\pvpg\\phpg\\absw" + zt::RTFNum(Twips(d.Right - d.Left)) + "\\absh" + zt::RTFNum(Twips(d.Bottom - d.Top)) + "\\posx" +
            zt::RTFNum(Twips(Item.X)) + "\\posy" + zt::RTFNum(Twips(Item.Y)) + "\\overlay" + frame + GetParagraphShading(Item.Brush) +
            "{\\pict" + GetPictureData(Item) + "}\\par}");
}

// The stream must already hold a JPEG file, as its bytes go out unconverted under \jpegblip. The
// size words give the image's own size and the scales stretch it to the item: an image 400 wide in
// an item 100 wide gets \picscalex25.
void ToxRTFEngine::RenderImageStreamItem(ToxImageStream& Item) {
  const double w = Item.ImageWidth, h = Item.ImageHeight;
  const std::string data = StreamBytes(*Item.Stream);
  if (data.empty()) return;
  WriteText("{\\pard\\pvpg\\phpg\\absw" + zt::RTFNum(Twips(Item.Width)) + "\\absh" + zt::RTFNum(Twips(Item.Height)) + "\\posx" +
            zt::RTFNum(Twips(Item.X)) + "\\posy" + zt::RTFNum(Twips(Item.Y)) + "\\overlay{\\pict\\jpegblip" + RtfPictureSizeWords(Twips(w), Twips(h)) +
            "\\picscalex" + zt::RTFNum(w > 0 ? platform::Round(Item.Width / w * 100) : 100) +
            "\\picscaley" + zt::RTFNum(h > 0 ? platform::Round(Item.Height / h * 100) : 100) + " " +
            PictureBytes(data, false) + "}\\par}");
}

// The frame has a place but no \absw or \absh, so it takes its size from the picture.
// RenderTextItem uses this for rotated text.
void ToxRTFEngine::RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) {
  WriteText("{\\pard\\pvpg\\phpg\\posx" + zt::RTFNum(Twips(X)) + "\\posy" + zt::RTFNum(Twips(Y)) + "\\overlay{\\pict" +
            BitmapPictureData(Bitmap) + "}\\par}");
}

// With MetafileAsImage set, the metafile goes on as a single image item; otherwise the base engine
// handles it.
void ToxRTFEngine::ProcessMetafile(platform::TMetafile& Metafile, double X, double Y) {
  if (!Preferences().MetafileAsImage) {
    ToxCustomPlainSheetEngine::ProcessMetafile(Metafile, X, Y);
    return;
  }
  AddMetafileImageItem(*this, Metafile, X, Y, true);
}

// ---- drawing objects ----

std::string ToxRTFEngine::GetLineProperties(const platform::TPen& Pen) {
  // Solid stays for the styles not listed, the inside-frame pen among them. A clear pen still gets
  // its word, because a filled figure without an outline has to say that it has none. The space at
  // the end closes the width, so that text after it is not read into the number.
  const char* style = "\\dplinesolid";
  switch (Pen.Style()) {
    case platform::psDash: style = "\\dplinedash"; break;
    case platform::psDot: style = "\\dplinedot"; break;
    case platform::psDashDot: style = "\\dplinedado"; break;
    case platform::psDashDotDot: style = "\\dplinedadodo"; break;
    case platform::psClear: style = "\\dplinehollow"; break;
    default: break;
  }
  const std::uint32_t rgb = platform::ColorToRGB(Pen.Color());
  return style + std::string("\\dplinecor") + zt::RTFNum(platform::GetRValue(rgb)) + "\\dplinecog" + zt::RTFNum(platform::GetGValue(rgb)) +
         "\\dplinecob" + zt::RTFNum(platform::GetBValue(rgb)) + "\\dplinew" + zt::RTFNum(Twips(Pen.Width())) + " ";
}

std::string ToxRTFEngine::GetFillProperties(const platform::TBrush& Brush) {
  // No fill words at all: a reader takes pattern 0 for a fill in the background colour.
  if (Brush.Style() == platform::bsClear) return {};
  // The entries follow the order of TBrushStyle, and the style is used as the index without a
  // check. The entry for bsClear is not reached, since that style has returned above, but it keeps
  // the later ones in place.
  static constexpr int kPattern[] = {1, 0, 14, 15, 16, 17, 18, 19};  // by TBrushStyle
  const std::uint32_t rgb = platform::ColorToRGB(Brush.Color());
  return "\\dpfillfgcr255\\dpfillfgcg255\\dpfillfgcb255\\dpfillbgcr" + zt::RTFNum(platform::GetRValue(rgb)) + "\\dpfillbgcg" +
         zt::RTFNum(platform::GetGValue(rgb)) + "\\dpfillbgcb" + zt::RTFNum(platform::GetBValue(rgb)) + "\\dpfillpat" +
         zt::RTFNum(kPattern[static_cast<int>(Brush.Style())]) + " ";
}

namespace {

// Neither a visible outline nor a fill: such a figure is not written (a reader would still lay
// text around it).
bool DrawsNothing(const platform::TPen& Pen, const platform::TBrush* Brush) {
  // A missing brush counts as no fill. A hatched brush still draws, so a figure with a clear pen
  // and hatches is kept.
  return Pen.Style() == platform::psClear && (!Brush || Brush->Style() == platform::bsClear);
}

}  // namespace

// Opens the \do group and leaves it open: the caller adds the line and fill words and closes it.
// The place is given from the page's edges, and the far corner is turned into a size.
std::string ToxRTFEngine::ShapeOpening(const char* Kind, double X1, double Y1, double X2, double Y2) {
  return "{\\*\\do\\dobxpage\\dobypage" + std::string(Kind) + "\\dpx" + zt::RTFNum(Twips(X1)) + "\\dpy" + zt::RTFNum(Twips(Y1)) +
         "\\dpxsize" + zt::RTFNum(Twips(X2 - X1)) + "\\dpysize" + zt::RTFNum(Twips(Y2 - Y1));
}

// A line has no inside, hence no brush and no fill words. It is not wrapped in a \lang1024 group
// like the other figures, so one brace closes it.
void ToxRTFEngine::RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) {
  if (DrawsNothing(Pen, nullptr)) return;
  WriteBody(ShapeOpening("\\dpline", X1, Y1, X2, Y2) + GetLineProperties(Pen) + "}");
}

void ToxRTFEngine::RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) {
  if (DrawsNothing(Pen, Brush)) return;
  // A reader strokes the outline on the rectangle's edges; the page draws it on the first and
  // last pixels inside them (a wider inside-frame pen further in), where the lines of the
  // cells next to it stand.
  if (Pen.Style() != platform::psClear) {
    // A pen of width 3 inside the frame moves in by (3 - 1) / 2 = 1 pixel: a rectangle from 10 to
    // 110 is then written from 11 to 108. Other visible pens have no inset and give 10 to 109. A
    // width of zero counts as one.
    const double inset = Pen.Style() == platform::psInsideFrame ? (std::max<Integer>(Pen.Width(), 1) - 1) / 2.0 : 0;
    // Right and bottom are worked out before X1 and Y1 change, because the larger corner may be in
    // X1 or Y1 and would be lost.
    const double right = std::max(X1, X2) - 1 - inset, bottom = std::max(Y1, Y2) - 1 - inset;
    X1 = std::min(X1, X2) + inset;
    Y1 = std::min(Y1, Y2) + inset;
    // Keeps the size from going negative: a rectangle from 5 to 5 has its right edge at 4, which
    // is put back to 5.
    X2 = std::max(right, X1);
    Y2 = std::max(bottom, Y1);
  }
  WriteText("{\\lang1024 " + ShapeOpening("\\dprect", X1, Y1, X2, Y2) + GetLineProperties(Pen) +
            (Brush ? GetFillProperties(*Brush) : "") + "}}");
}

// The last two arguments are not used, as the words written here carry no corner size. The corners
// go out as given, without the inset of RenderRectangle.
void ToxRTFEngine::RenderRoundRect(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2,
                                   double, double) {
  if (DrawsNothing(Pen, Brush)) return;
  WriteBody("{\\lang1024 " + ShapeOpening("\\dprect\\dproundr", X1, Y1, X2, Y2) + GetLineProperties(Pen) +
            (Brush ? GetFillProperties(*Brush) : "") + "}}");
}

void ToxRTFEngine::RenderEllipse(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2, double Y2) {
  if (DrawsNothing(Pen, Brush)) return;
  WriteBody("{\\lang1024 " + ShapeOpening("\\dpellipse", X1, Y1, X2, Y2) + GetLineProperties(Pen) +
            (Brush ? GetFillProperties(*Brush) : "") + "}}");
}

void ToxRTFEngine::RenderPolygon(const ToxPoints& Points, Integer NoPoints, platform::TBrush* Brush, platform::TPen& Pen,
                                 bool IsClosed) {
  if (DrawsNothing(Pen, Brush)) return;
  // The smaller of the points present and the number asked for, so the loops stay inside the list.
  // A negative number counts as zero, and then nothing is written.
  const std::size_t count = std::min(Points.size(), static_cast<std::size_t>(std::max<Integer>(0, NoPoints)));
  if (count == 0) return;
  double minX = Points[0].X, minY = Points[0].Y, maxX = 0, maxY = 0;
  for (std::size_t i = 0; i < count; ++i) {
    minX = std::min(minX, Points[i].X);
    minY = std::min(minY, Points[i].Y);
    maxX = std::max(maxX, Points[i].X);
    maxY = std::max(maxY, Points[i].Y);
  }
  // \dppolycount must equal the number of point pairs written after it. The points are given from
  // the figure's top left corner, which is why the corner is found in a loop of its own first:
  // (10, 20) and (30, 50) become (0, 0) and (20, 30), with the figure placed at (10, 20).
  std::string words = std::string("{\\*\\do\\dobxpage\\dobypage") + (IsClosed ? "\\dppolygon" : "\\dppolyline") +
                      "\\dppolycount" + zt::RTFNum(static_cast<long long>(count));
  for (std::size_t i = 0; i < count; ++i)
    words += "\\dpptx" + zt::RTFNum(Twips(Points[i].X - minX)) + "\\dppty" + zt::RTFNum(Twips(Points[i].Y - minY));
  words += "\\dpx" + zt::RTFNum(Twips(minX)) + "\\dpy" + zt::RTFNum(Twips(minY)) + "\\dpxsize" + zt::RTFNum(Twips(maxX - minX)) + "\\dpysize" +
           zt::RTFNum(Twips(maxY - minY));
  WriteBody("{\\lang1024 " + words + GetLineProperties(Pen) + (Brush ? GetFillProperties(*Brush) : "") + "}}");
}

}  // namespace ox
