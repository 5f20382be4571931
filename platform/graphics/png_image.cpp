/*
 * Reads, reduces and writes PNG pictures through libpng. A picture is held in one of two states:
 * its datastream in data_ with its size in width_ and height_, or its pixels in surface_ with
 * data_ empty; Decoded() turns the first into the second. Reading goes through ReadPng, which
 * hands rows to a sink, and DecodePng's sink crops and averages them into a surface. Draws of a
 * compressed picture decode it at a reduced size and leave data_ in place, while editing needs the
 * full pixels. Saving writes the kept datastream, or encodes the pixels in memory first.
 */
#include "platform/graphics/png_image.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include <png.h>

namespace platform {
namespace {

[[noreturn]] void InvalidPng() { throw EInvalidGraphic("PNG image is not valid"); }

// libpng reports errors through the error function, which must not return: it jumps back to
// the setjmp of the running job (png_jmpbuf), whose frame holds no C++ objects.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// One libpng read from a block of memory it does not own. The destructor releases libpng's
// structures, so ReadPng can return at any point, also after an error jump, without freeing them
// itself.
struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const Byte* data = nullptr;
  std::size_t size = 0;
  // Bytes handed to libpng so far; after a successful full read it tells where the datastream
  // ended.
  std::size_t position = 0;
  // The pixel buffers live here, not in ReadPng's frame, which an error leaves by longjmp.
  std::vector<png_bytep> rows;
  std::vector<Byte> row;
  TPixelSurface whole;
  // Set once all pixels are in. It is a member because a local changed after setjmp would have an
  // indeterminate value after the jump.
  bool imageRead = false;
  ~Reader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // Compares with what is left instead of adding to position, which could wrap; position never
  // exceeds size. png_error does not return, so nothing is copied.
  if (count > r->size - r->position) png_error(png, "read past the end");
  std::memcpy(out, r->data + r->position, count);
  r->position += count;
}

// What ReadPng reads before the pixels.
struct PngHeader {
  int width = 0, height = 0;
  bool alpha = false;
  bool interlaced = false;
};

// Receives the rows of a picture, top to bottom, as B, G, R[, A] bytes.
using RowSink = std::function<void(int y, const Byte* row)>;

// Reads the header into `header` and, unless `sink` is null, every row into it in turn (an
// interlaced picture goes through a whole image first). False on any libpng error before all
// pixels were read, or for a picture too large to hold.
bool ReadPng(Reader* r, PngHeader* header, const RowSink* sink) {
  r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!r->png) return false;
  r->info = png_create_info_struct(r->png);
  if (!r->info) return false;
  // OnError lands here with a nonzero value. An error in a trailing chunk thus still counts as
  // success, as imageRead is already true by then.
  if (setjmp(png_jmpbuf(r->png))) return r->imageRead;
  png_set_read_fn(r->png, r, ReadBytes);
  // Lifts libpng's default limit of a million pixels per side to the largest the PNG format
  // allows.
  png_set_user_limits(r->png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_chunk_cache_max(r->png, 1000);
  // No single ancillary chunk may take more than 64 MiB when it is unpacked.
  png_set_chunk_malloc_max(r->png, 64u << 20);
  // The chunk CRCs (still checked) already cover the compressed bytes: zlib's own checksum of
  // the inflated data adds nothing but time.
  png_set_option(r->png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(r->png, r->info);

  const png_uint_32 width = png_get_image_width(r->png, r->info);
  const png_uint_32 height = png_get_image_height(r->png, r->info);
  const int colourType = png_get_color_type(r->png, r->info);
  const int depth = png_get_bit_depth(r->png, r->info);
  if (Int64{width} * height * 4 > MaxImageBytes()) return false;

  // The transforms below bring every colour type and depth to 8-bit B, G, R with A last when there
  // is one. A 4-bit grey picture with a tRNS chunk, for example, is widened to 8 bits, gains alpha
  // and becomes three equal colours plus A, 4 bytes per pixel.
  bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r->png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(r->png);
  if (png_get_valid(r->png, r->info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(r->png);
    alpha = true;
  }
  if (depth == 16) png_set_strip_16(r->png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(r->png);
  png_set_bgr(r->png);
  // Must precede png_read_update_info. Gives 7 passes for an interlaced picture and 1 otherwise.
  const int passes = png_set_interlace_handling(r->png);
  png_read_update_info(r->png, r->info);
  const std::size_t pixelBytes = alpha ? 4 : 3;
  // The buffers below are sized from pixelBytes, so libpng must agree on the row length after its
  // transforms: 300 bytes for 100 pixels without alpha, 400 with it. Otherwise it would write past
  // a row's end.
  if (png_get_rowbytes(r->png, r->info) != std::size_t{width} * pixelBytes) return false;
  *header = PngHeader{static_cast<int>(width), static_cast<int>(height), alpha, passes > 1};
  if (sink == nullptr) return true;

  if (passes > 1) {
    // Each pass adds pixels to every row: the rows are known only after the last pass.
    r->whole.ResetForOverwrite(static_cast<int>(width), static_cast<int>(height), alpha ? 32 : 24);
    // The row pointers lead straight into the surface, so libpng fills it without another copy.
    r->rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) r->rows[y] = r->whole.ScanLine(static_cast<int>(y));
    png_read_image(r->png, r->rows.data());
    r->imageRead = true;
    for (png_uint_32 y = 0; y < height; ++y) (*sink)(static_cast<int>(y), r->whole.ScanLine(static_cast<int>(y)));
  } else {
    r->row.resize(std::size_t{width} * pixelBytes);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(r->png, r->row.data(), nullptr);
      (*sink)(static_cast<int>(y), r->row.data());
    }
    // Only after the last row: an error in any earlier one must make the read fail.
    r->imageRead = true;
  }
  // Consumes the chunks up to the end marker, so that position ends just behind the datastream.
  png_read_end(r->png, nullptr);
  return true;
}

// Decodes `data` whole, or averaged over blocks of `factor` x `factor` pixels; only the pixels
// of `part` when given (its left and top on multiples of `factor`), else all.
bool DecodePng(std::string_view data, int factor, const TRect* part, TPixelSurface* out, PngHeader* header,
               std::size_t* used) {
  Reader reader;
  reader.data = reinterpret_cast<const Byte*>(data.data());
  reader.size = data.size();
  std::vector<std::uint32_t> sums;
  TRect area;
  // Relies on ReadPng filling the header before the first row. The output is sized at row 0, so
  // after a failed read it may be partly filled and callers must drop it.
  RowSink sink = [&](int y, const Byte* row) {
    const int bytes = header->alpha ? 4 : 3;
    if (y == 0) {
      area = TRect{0, 0, header->width, header->height};
      if (part)
        area = TRect{std::max(part->left, 0), std::max(part->top, 0), std::clamp(part->right, 0, header->width),
                     std::clamp(part->bottom, 0, header->height)};
      // An empty cut gives a surface of no pixels, and the test below then skips every row.
      if (area.Width() <= 0 || area.Height() <= 0) area = TRect{};
      // Sizes round up so that a partial block at the right or bottom edge gets a pixel: 10
      // columns at factor 4 give 3.
      out->ResetForOverwrite((area.Width() + factor - 1) / factor, (area.Height() + factor - 1) / factor,
                             header->alpha ? 32 : 24);
      // One running sum per channel of an output row. With the largest factor from ReductionFor a
      // sum reaches 64 * 64 * 255 = 1,044,480, well within 32 bits.
      sums.assign(static_cast<std::size_t>(out->Width()) * bytes, 0);
    }
    if (y < area.top || y >= area.bottom) return;
    const int rowInArea = y - area.top;
    if (factor == 1) {
      std::memcpy(out->ScanLine(rowInArea), row + static_cast<std::size_t>(area.left) * bytes,
                  static_cast<std::size_t>(area.Width()) * bytes);
      return;
    }
    for (int x = area.left; x < area.right; ++x)
      for (int c = 0; c < bytes; ++c)
        sums[static_cast<std::size_t>((x - area.left) / factor) * bytes + c] += row[x * bytes + c];
    // An output row is finished at the last row of a block, or at the last row of the area when
    // the block is cut short.
    if (rowInArea % factor != factor - 1 && y != area.bottom - 1) return;
    // Blocks at the edges are divided by the pixels they really hold. For an area of 10 x 10 at
    // factor 4, the last block ends at row 9 with rowsIn 2 and columnsIn 2, so its sum is divided
    // by 4, not 16; dividing by 16 would darken the edge.
    const int rowsIn = rowInArea % factor + 1;
    Byte* line = out->ScanLine(rowInArea / factor);
    for (int ox = 0; ox < out->Width(); ++ox) {
      const int columnsIn = std::min(factor, area.Width() - ox * factor);
      for (int c = 0; c < bytes; ++c) {
        std::uint32_t& sum = sums[static_cast<std::size_t>(ox) * bytes + c];
        line[ox * bytes + c] = static_cast<Byte>(sum / static_cast<std::uint32_t>(rowsIn * columnsIn));
        // Cleared for the next block of rows, which adds to the same sums.
        sum = 0;
      }
    }
  };
  if (!ReadPng(&reader, header, &sink)) return false;
  if (used) *used = reader.position;
  return true;
}

// The least multiple of `step` at or above `value`, within `limit`.
int RoundUpTo(Int64 value, int step, int limit) {
  // With value 130 and step 4 the multiple is 132; a limit of 131 then gives 131, leaving a
  // partial last block.
  return static_cast<int>(std::min<Int64>((value + step - 1) / step * step, limit));
}

// Collects the encoded file in memory, so the target stream sees nothing of a failed encoding.
struct Writer {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string out;
  ~Writer() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
};

void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
  static_cast<Writer*>(png_get_io_ptr(png))->out.append(reinterpret_cast<const char*>(data), count);
}
// Needed although it does nothing: given no flush function, libpng would fall back to its own,
// which takes the I/O pointer for a FILE.
void Flush(png_structp) {}

// Encodes a 24-bit or 32-bit surface into w->out; other depths must be converted by the caller,
// since rows are passed to libpng as they lie.
bool RunWriter(Writer* w, const TPixelSurface* in, bool alpha, int level) {
  w->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!w->png) return false;
  w->info = png_create_info_struct(w->png);
  if (!w->info) return false;
  if (setjmp(png_jmpbuf(w->png))) return false;
  png_set_write_fn(w->png, w, WriteBytes, Flush);
  png_set_IHDR(w->png, w->info, static_cast<png_uint_32>(in->Width()), static_cast<png_uint_32>(in->Height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(w->png, level);
  png_write_info(w->png, w->info);
  png_set_bgr(w->png);
  // The surface has four bytes per pixel but the file three: libpng drops the fourth. This has to
  // follow png_write_info, which fixes the file's format.
  if (in->BitCount() == 32 && !alpha) png_set_filler(w->png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < in->Height(); ++y) png_write_row(w->png, const_cast<png_bytep>(in->ScanLine(y)));
  png_write_end(w->png, w->info);
  return true;
}

}  // namespace

void TPngImage::SetSize(Integer width, Integer height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // Compared before decoding, so that setting the present size leaves a compressed picture
  // compressed.
  if (width == Width() && height == Height()) return;
  Decoded();
  TPixelSurface resized(width, height, surface_.BitCount());
  // The fill comes before the copy, which then overwrites the part both sizes share.
  if (!hasAlpha_) resized.Fill(0xFFFFFF);
  resized.CopyOverlap(surface_);
  surface_ = std::move(resized);
  Changed();
}

// Both directions build the new surface aside and move it in at the end, with hasAlpha_ changed
// alongside, so that the flag and the depth stay in step.
void TPngImage::SetTransparent(bool value) {
  if (value == hasAlpha_) return;
  Decoded();
  if (value) {
    TPixelSurface withAlpha = surface_.ConvertedTo(32);
    for (int y = 0; y < withAlpha.Height(); ++y) {
      Byte* line = withAlpha.ScanLine(y);
      // Full opacity for every pixel, so the picture looks the same after gaining the channel.
      for (int x = 0; x < withAlpha.Width(); ++x) line[4 * x + 3] = 255;
    }
    surface_ = std::move(withAlpha);
  } else {
    TPixelSurface opaque(surface_.Width(), surface_.Height(), 24);
    opaque.Fill(0xFFFFFF);
    // Source and target rectangles are equal, so nothing is scaled; the alpha drawing only blends
    // onto the white.
    StretchSurface(surface_, TRect{0, 0, surface_.Width(), surface_.Height()}, opaque,
                   TRect{0, 0, opaque.Width(), opaque.Height()}, TSurfaceDrawOptions{TTransparency::Alpha});
    surface_ = std::move(opaque);
  }
  hasAlpha_ = value;
  Changed();
}

// Values outside the range are clamped. The level has no effect on a picture still compressed,
// which is saved as it was read.
void TPngImage::SetCompressionLevel(int value) { compressionLevel_ = std::clamp(value, 0, 9); }

// Afterwards the picture is either 32-bit with alpha or 24-bit without; `alpha` is ignored for any
// surface that is not 32-bit.
void TPngImage::SetSurface(TPixelSurface surface, bool alpha) {
  if (surface.BitCount() != 32) {
    alpha = false;
    if (surface.BitCount() != 24) surface = surface.ConvertedTo(24);
  } else if (!alpha) {
    surface = surface.ConvertedTo(24);
  }
  // A datastream left here would still supply the size, and the next Decoded() would overwrite the
  // new pixels with the old picture.
  data_.clear();
  reduced_.Forget();
  surface_ = std::move(surface);
  hasAlpha_ = alpha;
  Changed();
}

// Everything is read into locals first and the members are replaced only after the last check that
// can reject the data, which keeps the old picture when the PNG is bad.
void TPngImage::LoadFromStream(TStream& stream) {
  const Int64 start = stream.Position();
  std::string holder;
  const std::string_view bytes = StreamRestView(stream, holder);
  // A picture of many pixels is checked row by row and kept compressed, to be decoded at the
  // size it is drawn (DrawSourceFor) or in full when its pixels are asked for.
  Reader probe;
  probe.data = reinterpret_cast<const Byte*>(bytes.data());
  probe.size = bytes.size();
  PngHeader header;
  if (!ReadPng(&probe, &header, nullptr)) InvalidPng();
  // Counted at 4 bytes per pixel: 2048 x 2048 is exactly 16 MiB and is decoded now, one more row
  // is kept compressed. A small MaxImageBytes() lowers the bound.
  const bool keepCompressed = Int64{header.width} * header.height * 4 > std::min(kDecodedAtLoadBytes, MaxImageBytes() / 4);
  TPixelSurface surface;
  std::size_t used = 0;
  if (keepCompressed) {
    Reader reader;
    reader.data = probe.data;
    reader.size = probe.size;
    // Does nothing with the rows, but being non-null it makes ReadPng unpack them all, so damaged
    // pixel data is rejected at load and not at the first draw.
    const RowSink check = [](int, const Byte*) {};
    if (!ReadPng(&reader, &header, &check)) InvalidPng();
    used = reader.position;
  } else if (!DecodePng(bytes, 1, nullptr, &surface, &header, &used)) {
    InvalidPng();
  }
  stream.SetPosition(start + static_cast<Int64>(used));
  // The view does not own its bytes, so they are copied, without whatever follows the PNG. An
  // empty string marks the picture as decoded.
  data_ = keepCompressed ? std::string(bytes.substr(0, used)) : std::string();
  width_ = header.width;
  height_ = header.height;
  reduced_.Forget();
  // For a picture kept compressed this is an empty surface, which releases the previous pixels.
  surface_ = std::move(surface);
  hasAlpha_ = header.alpha;
  Changed();
}

// Does nothing once the pixels are there. Bad data throws before any member changes. It alters
// mutable members, so even const calls on one picture must not run on two threads at once.
void TPngImage::Decoded() const {
  if (data_.empty()) return;
  PngHeader header;
  TPixelSurface surface;
  if (!DecodePng(data_, 1, nullptr, &surface, &header, nullptr)) InvalidPng();
  surface_ = std::move(surface);
  data_.clear();
  reduced_.Forget();
}

const TPixelSurface& TPngImage::Surface() const {
  Decoded();
  return surface_;
}

// data_ is empty on return, so edits made through the reference are what later draws and saves
// use.
TPixelSurface& TPngImage::Surface() {
  Decoded();
  return surface_;
}

void TPngImage::SaveToStream(TStream& stream) const {
  if (Empty()) return;
  // Written back byte for byte, without another encoding.
  if (!data_.empty()) {
    stream.WriteString(data_);
    return;
  }
  TPixelSurface converted;
  const TPixelSurface* source = &surface_;
  // Another depth can only come from a caller that replaced the surface through Surface().
  if (surface_.BitCount() != 24 && surface_.BitCount() != 32) {
    converted = surface_.ConvertedTo(hasAlpha_ ? 32 : 24);
    source = &converted;
  }
  Writer writer;
  if (!RunWriter(&writer, source, hasAlpha_ && source->BitCount() == 32, compressionLevel_)) InvalidPng();
  stream.WriteString(writer.out);
}

void TPngImage::Assign(const TGraphic& source) {
  if (&source == this) return;
  // Copies both states as they are, so a compressed picture is not decoded by being copied.
  if (const auto* png = dynamic_cast<const TPngImage*>(&source)) {
    surface_ = png->surface_;
    data_ = png->data_;
    width_ = png->width_;
    height_ = png->height_;
    reduced_ = png->reduced_;
    hasAlpha_ = png->hasAlpha_;
    compressionLevel_ = png->compressionLevel_;
    Changed();
    return;
  }
  const TDrawSource image = source.DrawSource();
  if (image.surface == nullptr) {
    // A picture that draws itself: onto a transparent surface.
    TPixelSurface canvas(std::max(source.Width(), 0), std::max(source.Height(), 0), 32);
    source.DrawOnto(canvas, TRect{0, 0, canvas.Width(), canvas.Height()});
    SetSurface(std::move(canvas), true);
    return;
  }
  switch (image.transparency) {
    case TTransparency::Opaque: SetSurface(image.surface->ConvertedTo(24), false); break;
    case TTransparency::Alpha: SetSurface(image.surface->ConvertedTo(32), true); break;
    case TTransparency::KeyColour: {
      TPixelSurface keyed = image.surface->ConvertedTo(32);
      // The comparison covers the three colour bytes only. A matching pixel keeps its colour and
      // gets alpha 0.
      const std::uint32_t key = image.keyColour & 0xFFFFFF;
      for (int y = 0; y < keyed.Height(); ++y) {
        Byte* line = keyed.ScanLine(y);
        for (int x = 0; x < keyed.Width(); ++x) {
          Byte* p = line + 4 * x;
          p[3] = RGB(p[2], p[1], p[0]) == key ? 0 : 255;
        }
      }
      SetSurface(std::move(keyed), true);
      break;
    }
  }
}

std::unique_ptr<TGraphic> TPngImage::Clone() const {
  auto copy = std::make_unique<TPngImage>();
  copy->Assign(*this);
  return copy;
}

// Takes the smaller of the two ratios, so the reduced picture still covers the target both ways:
// 8000 x 6000 drawn at 1000 x 500 gives min(8, 12) = 8. Meaningful only while data_ is kept, as
// width_ and height_ are not updated afterwards.
int TPngImage::ReductionFor(Integer width, Integer height) const {
  return static_cast<int>(std::clamp<Int64>(
      std::min(Int64{width_} / std::max<Int64>(width, 1), Int64{height_} / std::max<Int64>(height, 1)), 1, 64));
}

// The holder shares ownership of the pixels, so the raw surface pointer stays valid as long as the
// source is held.
TGraphic::TDrawSource TPngImage::SourceOf(std::shared_ptr<const TPixelSurface> pixels) const {
  TDrawSource source;
  source.surface = pixels.get();
  source.holder = std::move(pixels);
  if (hasAlpha_ && source.surface->BitCount() == 32) source.transparency = TTransparency::Alpha;
  return source;
}

TGraphic::TDrawSource TPngImage::DrawSourceFor(Integer width, Integer height) const {
  if (data_.empty()) return DrawSource();
  const int factor = ReductionFor(width, height);
  // Looked up by factor, not by target size, so nearby sizes with the same factor share one
  // decode.
  std::shared_ptr<const TPixelSurface> pixels = reduced_.Find(factor);
  if (!pixels) {
    auto surface = std::make_shared<TPixelSurface>();
    PngHeader header;
    if (!DecodePng(data_, factor, nullptr, surface.get(), &header, nullptr)) return {};
    pixels = std::move(surface);
    reduced_.Keep(factor, pixels);
  }
  return SourceOf(std::move(pixels));
}

// `window` is in target pixels, with the whole picture spread over `width` x `height`; `part`
// returns, in the picture's own pixels, what the returned surface covers.
TGraphic::TDrawSource TPngImage::DrawSourceWithin(Integer width, Integer height, const TRect& window,
                                                  TRect* part) const {
  *part = TRect{0, 0, Width(), Height()};
  if (data_.empty() || width <= 0 || height <= 0) return DrawSourceFor(width, height);
  const int factor = ReductionFor(width, height);
  const Int64 wholeBytes = Int64{(width_ + factor - 1) / factor} * ((height_ + factor - 1) / factor) * (hasAlpha_ ? 4 : 3);
  // A reduced whole that small is decoded whole and kept for the next draw, wherever it is cut.
  if (wholeBytes <= static_cast<Int64>(TKeptDecode::kMaxBytes)) return DrawSourceFor(width, height);
  // The picture's pixels under the window, widened to whole blocks of the reduction.
  const TRect cut{
      static_cast<int>(std::clamp<Int64>(Int64{window.left} * width_ / width / factor * factor, 0, width_)),
      static_cast<int>(std::clamp<Int64>(Int64{window.top} * height_ / height / factor * factor, 0, height_)),
      RoundUpTo(std::max<Int64>((Int64{window.right} * width_ + width - 1) / width, 0), factor, width_),
      RoundUpTo(std::max<Int64>((Int64{window.bottom} * height_ + height - 1) / height, 0), factor, height_)};
  // For 20000 pixels drawn 3000 wide at factor 6, a window from 1001 to 2000 maps to 6673 and
  // 13334, widened to 6672 and 13338. Starting on a block boundary averages the same blocks as a
  // whole decode would, so neighbouring windows fit together. A window beside the picture yields
  // an empty source.
  if (cut.Width() <= 0 || cut.Height() <= 0) return {};
  if (cut == *part) return DrawSourceFor(width, height);
  auto surface = std::make_shared<TPixelSurface>();
  PngHeader header;
  if (!DecodePng(data_, factor, &cut, surface.get(), &header, nullptr)) return {};
  *part = cut;
  return SourceOf(std::move(surface));
}

// Turns a decoding error into an empty source. The result points at surface_ without a holder, so
// it is valid only while this picture lives and keeps that surface.
TGraphic::TDrawSource TPngImage::DrawSource() const {
  try {
    Decoded();
  } catch (const Exception&) {
    return {};
  }
  TDrawSource source;
  source.surface = &surface_;
  if (hasAlpha_ && surface_.BitCount() == 32) source.transparency = TTransparency::Alpha;
  return source;
}

}  // namespace platform
