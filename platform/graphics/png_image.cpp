#include "platform/graphics/png_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <png.h>

namespace platform {
namespace {

[[noreturn]] void InvalidPng() { throw EInvalidGraphic("PNG image is not valid"); }

// libpng reports errors through the error function, which must not return: it jumps back to
// the setjmp of the running job (png_jmpbuf), whose frame holds no C++ objects.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const Byte* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  std::vector<png_bytep> rows;
  bool imageRead = false;
  ~Reader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (count > r->size - r->position) png_error(png, "read past the end");
  std::memcpy(out, r->data + r->position, count);
  r->position += count;
}

// Decodes into `out`; false on any libpng error before all pixels were read, or for a picture
// too large to hold.
bool RunReader(Reader* r, TPixelSurface* out, bool* alpha) {
  r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!r->png) return false;
  r->info = png_create_info_struct(r->png);
  if (!r->info) return false;
  if (setjmp(png_jmpbuf(r->png))) return r->imageRead;
  png_set_read_fn(r->png, r, ReadBytes);
  png_set_user_limits(r->png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_chunk_cache_max(r->png, 1000);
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

  *alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0;
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r->png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(r->png);
  if (png_get_valid(r->png, r->info, PNG_INFO_tRNS)) {
    png_set_tRNS_to_alpha(r->png);
    *alpha = true;
  }
  if (depth == 16) png_set_strip_16(r->png);
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(r->png);
  png_set_bgr(r->png);
  png_set_interlace_handling(r->png);
  png_read_update_info(r->png, r->info);
  const std::size_t pixelBytes = *alpha ? 4 : 3;
  if (png_get_rowbytes(r->png, r->info) != std::size_t{width} * pixelBytes) return false;

  // png_read_image writes every row: only a complete read (imageRead) keeps the surface.
  out->ResetForOverwrite(static_cast<int>(width), static_cast<int>(height), *alpha ? 32 : 24);
  r->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) r->rows[y] = out->ScanLine(static_cast<int>(y));
  png_read_image(r->png, r->rows.data());
  r->imageRead = true;
  png_read_end(r->png, nullptr);
  return true;
}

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
void Flush(png_structp) {}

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
  if (in->BitCount() == 32 && !alpha) png_set_filler(w->png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < in->Height(); ++y) png_write_row(w->png, const_cast<png_bytep>(in->ScanLine(y)));
  png_write_end(w->png, w->info);
  return true;
}

}  // namespace

void TPngImage::SetSize(Integer width, Integer height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width() && height == Height()) return;
  TPixelSurface resized(width, height, surface_.BitCount());
  if (!hasAlpha_) resized.Fill(0xFFFFFF);
  resized.CopyOverlap(surface_);
  surface_ = std::move(resized);
  Changed();
}

void TPngImage::SetTransparent(bool value) {
  if (value == hasAlpha_) return;
  if (value) {
    TPixelSurface withAlpha = surface_.ConvertedTo(32);
    for (int y = 0; y < withAlpha.Height(); ++y) {
      Byte* line = withAlpha.ScanLine(y);
      for (int x = 0; x < withAlpha.Width(); ++x) line[4 * x + 3] = 255;
    }
    surface_ = std::move(withAlpha);
  } else {
    TPixelSurface opaque(surface_.Width(), surface_.Height(), 24);
    opaque.Fill(0xFFFFFF);
    StretchSurface(surface_, TRect{0, 0, surface_.Width(), surface_.Height()}, opaque,
                   TRect{0, 0, opaque.Width(), opaque.Height()}, TSurfaceDrawOptions{TTransparency::Alpha});
    surface_ = std::move(opaque);
  }
  hasAlpha_ = value;
  Changed();
}

void TPngImage::SetCompressionLevel(int value) { compressionLevel_ = std::clamp(value, 0, 9); }

void TPngImage::SetSurface(TPixelSurface surface, bool alpha) {
  if (surface.BitCount() != 32) {
    alpha = false;
    if (surface.BitCount() != 24) surface = surface.ConvertedTo(24);
  } else if (!alpha) {
    surface = surface.ConvertedTo(24);
  }
  surface_ = std::move(surface);
  hasAlpha_ = alpha;
  Changed();
}

void TPngImage::LoadFromStream(TStream& stream) {
  const Int64 start = stream.Position();
  std::string holder;
  const std::string_view bytes = StreamRestView(stream, holder);
  Reader reader;
  reader.data = reinterpret_cast<const Byte*>(bytes.data());
  reader.size = bytes.size();
  TPixelSurface surface;
  bool alpha = false;
  if (!RunReader(&reader, &surface, &alpha)) InvalidPng();
  stream.SetPosition(start + static_cast<Int64>(reader.position));
  surface_ = std::move(surface);
  hasAlpha_ = alpha;
  Changed();
}

void TPngImage::SaveToStream(TStream& stream) const {
  if (Empty()) return;
  TPixelSurface converted;
  const TPixelSurface* source = &surface_;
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
  if (const auto* png = dynamic_cast<const TPngImage*>(&source)) {
    surface_ = png->surface_;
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

TGraphic::TDrawSource TPngImage::DrawSource() const {
  TDrawSource source;
  source.surface = &surface_;
  if (hasAlpha_ && surface_.BitCount() == 32) source.transparency = TTransparency::Alpha;
  return source;
}

}  // namespace platform
