/*
 * Holds a picture as JPEG bytes, as a bitmap or as both, and makes the absent form when it is
 * needed. Loading reads just the header; DIBNeeded decodes the bytes later, and JPEGNeeded
 * compresses a bitmap that has no bytes yet. Where bytes exist they are the source, so changing a
 * decoding setting drops the bitmap and the reduced pictures made from them. RunDecoder and
 * RunEncoder turn libjpeg's jumps into a false result, while their callers own the buffers and
 * raise EJPEG.
 */
#include "platform/graphics/jpeg_image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace platform {
namespace {

// Progressive files may hold very many scans, each decoded over the whole picture.
constexpr int kMaxScans = 500;

// libjpeg reports errors through error_exit, which must not return: it jumps back to the
// setjmp of the running job, whose frame holds no C++ objects.
struct JpegError {
  // Must stay the first member: OnError casts libjpeg's pointer to this field back to the whole
  // JpegError.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int code = 0;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<JpegError*>(cinfo->err);
  error->code = cinfo->err->msg_code;
  std::longjmp(error->jump, 1);
}

void OnMessage(j_common_ptr) {}  // warnings (corrupt data recovered from) stay silent

void OnProgress(j_common_ptr cinfo) {
  // libjpeg calls this during decoding. Scan 500 still passes and scan 501 ends the job like any
  // other libjpeg error, by the jump in OnError; the code set here is the number the caller
  // reports.
  if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) {
    cinfo->err->msg_code = JERR_NOT_COMPILED;
    OnError(cinfo);
  }
}

void InstallErrorManager(jpeg_error_mgr* manager, JpegError& error) {
  // Fills in the whole manager, so the two replacements have to come after it.
  jpeg_std_error(manager);
  manager->error_exit = OnError;
  manager->output_message = OnMessage;
  error.code = 0;
}

[[noreturn]] void RaiseJpegError(int code) { throw EJPEG("JPEG error #" + std::to_string(code)); }

// Lives in the caller's frame, so its destructor still runs after RunDecoder has been left by a
// jump. created keeps it from destroying a structure that libjpeg never set up.
struct Decoder {
  jpeg_decompress_struct cinfo{};
  JpegError error{};
  jpeg_progress_mgr progress{};
  bool created = false;
  // Results.
  int width = 0;
  int height = 0;
  bool tooLarge = false;
  ~Decoder() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

// Reads the header (and the pixels into `out` unless it is null). Returns false on a libjpeg
// error or a picture too large to hold.
bool RunDecoder(Decoder* d, const std::string* data, bool grayscale, bool eightBit, int eighths, TPixelSurface* out,
                std::vector<Byte>* row) {
  d->cinfo.err = &d->error.pub;
  InstallErrorManager(&d->error.pub, d->error);
  // Must precede jpeg_create_decompress, which can itself report an error. Whatever has to survive
  // the jump is stored through d, since locals changed after setjmp would have no reliable value.
  if (setjmp(d->error.jump)) return false;
  jpeg_create_decompress(&d->cinfo);
  d->created = true;
  // Possible only after creation, which makes the memory manager. The same holds for progress
  // below: creating clears the structure except for its error manager and client data.
  d->cinfo.mem->max_memory_to_use = static_cast<long>(MaxImageBytes());
  d->progress.progress_monitor = OnProgress;
  d->cinfo.progress = &d->progress;
  // libjpeg reads straight from this string without copying, so it must stay alive and unchanged
  // until decoding ends.
  jpeg_mem_src(&d->cinfo, reinterpret_cast<const unsigned char*>(data->data()), static_cast<unsigned long>(data->size()));
  jpeg_read_header(&d->cinfo, TRUE);
  d->width = static_cast<int>(d->cinfo.image_width);
  d->height = static_cast<int>(d->cinfo.image_height);
  // A header-only run stops here with cinfo still filled, so the caller can read fields such as
  // num_components before the decoder is destroyed.
  if (out == nullptr) return true;

  const J_COLOR_SPACE source = d->cinfo.jpeg_color_space;
  const bool cmyk = source == JCS_CMYK || source == JCS_YCCK;
  const bool grey = grayscale || source == JCS_GRAYSCALE;
  if (grey) {
    d->cinfo.out_color_space = JCS_GRAYSCALE;
  } else if (cmyk) {
    // libjpeg does not convert CMYK to RGB. It delivers four inks per pixel, and the row loop
    // below mixes them into blue, green and red.
    d->cinfo.out_color_space = JCS_CMYK;
  } else if (eightBit) {
    d->cinfo.out_color_space = JCS_RGB;
    d->cinfo.quantize_colors = TRUE;
    d->cinfo.desired_number_of_colors = 256;
  } else {
    // Matches the byte order of a 24-bit surface, so rows are decoded straight into it.
    d->cinfo.out_color_space = JCS_EXT_BGR;
  }
  d->cinfo.scale_num = static_cast<unsigned>(eighths);
  d->cinfo.scale_denom = 8;
  jpeg_calc_output_dimensions(&d->cinfo);
  // Tested before jpeg_start_decompress allocates for the picture. Four bytes per pixel is more
  // than the 8- or 24-bit result needs; 10000 x 10000 counts as 400,000,000. The product is taken
  // in 64 bits. tooLarge tells the caller why, as no libjpeg error code is set.
  if (Int64{d->cinfo.output_width} * d->cinfo.output_height * 4 > MaxImageBytes()) {
    d->tooLarge = true;
    return false;
  }
  jpeg_start_decompress(&d->cinfo);
  const int width = static_cast<int>(d->cinfo.output_width), height = static_cast<int>(d->cinfo.output_height);
  const bool indexed = grey || (eightBit && !cmyk);
  out->Reset(width, height, indexed ? 8 : 24);
  if (grey) {
    // This vector and the table below live in blocks that make no libjpeg call, so a jump never
    // skips their destructors.
    std::vector<RGBQUAD> greys(256);
    // Entry i is grey level i, so each decoded sample is already its own palette index.
    for (int i = 0; i < 256; ++i) greys[i] = RGBQUAD{Byte(i), Byte(i), Byte(i), 0};
    out->SetPalette(std::move(greys));
  } else if (indexed) {
    // The colour count and colormap are valid only once decompression has started. The colormap's
    // rows are red, green, blue, hence the order 2, 1, 0 for RGBQUAD.
    std::vector<RGBQUAD> table(static_cast<std::size_t>(std::clamp(d->cinfo.actual_number_of_colors, 0, 256)));
    for (std::size_t i = 0; i < table.size(); ++i) {
      table[i] = RGBQUAD{d->cinfo.colormap[2][i], d->cinfo.colormap[1][i], d->cinfo.colormap[0][i], 0};
    }
    out->SetPalette(std::move(table));
  }
  if (cmyk) row->resize(static_cast<std::size_t>(width) * 4);
  // With an Adobe marker the samples are taken as inverted, 255 meaning no ink. Other files are
  // flipped to that form in the loop, so one formula serves both.
  const bool adobeInverted = d->cinfo.saw_Adobe_marker;
  while (d->cinfo.output_scanline < d->cinfo.output_height) {
    const int y = static_cast<int>(d->cinfo.output_scanline);
    JSAMPROW target = cmyk ? row->data() : out->ScanLine(y);
    // libjpeg advances output_scanline itself. If no row arrives, the loop ends instead of
    // spinning on the same line.
    if (jpeg_read_scanlines(&d->cinfo, &target, 1) != 1) break;
    if (cmyk) {
      Byte* line = out->ScanLine(y);
      for (int x = 0; x < width; ++x) {
        int c = (*row)[4 * x], m = (*row)[4 * x + 1], yl = (*row)[4 * x + 2], k = (*row)[4 * x + 3];
        if (!adobeInverted) {
          c = 255 - c;
          m = 255 - m;
          yl = 255 - yl;
          k = 255 - k;
        }
        // Each channel is its complementary ink scaled by black, in the inverted form: yellow 255
        // with black 128 gives blue 128, and black 0 gives 0 whatever the ink.
        line[3 * x] = static_cast<Byte>(yl * k / 255);
        line[3 * x + 1] = static_cast<Byte>(m * k / 255);
        line[3 * x + 2] = static_cast<Byte>(c * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&d->cinfo);
  return true;
}

// jpeg_mem_dest allocates the buffer with malloc and leaves it to the caller, hence std::free. It
// also keeps the addresses of buffer and size, so the encoder must stay in place during the run;
// size is final only after jpeg_finish_compress.
struct Encoder {
  jpeg_compress_struct cinfo{};
  JpegError error{};
  bool created = false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ~Encoder() {
    if (created) jpeg_destroy_compress(&cinfo);
    std::free(buffer);
  }
};

// Compresses `in`, read row by row through `row` (sized to its width).
bool RunEncoder(Encoder* e, const TPixelSurface* in, int quality, bool progressive, bool grayscale,
                std::vector<std::uint32_t>* row) {
  e->cinfo.err = &e->error.pub;
  InstallErrorManager(&e->error.pub, e->error);
  if (setjmp(e->error.jump)) return false;
  jpeg_create_compress(&e->cinfo);
  e->created = true;
  jpeg_mem_dest(&e->cinfo, &e->buffer, &e->size);
  e->cinfo.image_width = static_cast<JDIMENSION>(in->Width());
  e->cinfo.image_height = static_cast<JDIMENSION>(in->Height());
  // 24- and 32-bit rows go to libjpeg as they lie (blue, green, red[, unused]); the others through
  // ReadRow, whose 0xAARRGGBB values are B, G, R, A bytes.
  const bool direct = in->BitCount() == 24 || in->BitCount() == 32;
  e->cinfo.input_components = in->BitCount() == 24 ? 3 : 4;
  e->cinfo.in_color_space = in->BitCount() == 24 ? JCS_EXT_BGR : JCS_EXT_BGRX;
  // Derives its defaults from in_color_space, so that is set before. The grey, quality and
  // progressive choices follow, because this call would overwrite them.
  jpeg_set_defaults(&e->cinfo);
  if (grayscale) jpeg_set_colorspace(&e->cinfo, JCS_GRAYSCALE);
  jpeg_set_quality(&e->cinfo, quality, TRUE);
  if (progressive) jpeg_simple_progression(&e->cinfo);
  jpeg_start_compress(&e->cinfo, TRUE);
  while (e->cinfo.next_scanline < e->cinfo.image_height) {
    const int y = static_cast<int>(e->cinfo.next_scanline);
    if (!direct) in->ReadRow(y, row->data());
    // libjpeg's row type is not const, but it only reads the input. The fourth byte of a pixel is
    // ignored, so alpha is not stored.
    JSAMPROW line = direct ? const_cast<JSAMPROW>(in->ScanLine(y)) : reinterpret_cast<JSAMPROW>(row->data());
    jpeg_write_scanlines(&e->cinfo, &line, 1);
  }
  jpeg_finish_compress(&e->cinfo);
  return true;
}

}  // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

// An existing bitmap gives the size; otherwise the one from the header does, so asking for the
// size never forces a decode.
Integer TJPEGImage::Width() const { return bitmap_ ? bitmap_->Width() : width_; }
Integer TJPEGImage::Height() const { return bitmap_ ? bitmap_->Height() : height_; }

void TJPEGImage::SetSize(Integer width, Integer height) {
  if (width == Width() && height == Height()) return;
  throw EJPEG("Cannot change the size of a JPEG image");
}

bool TJPEGImage::Empty() const { return data_.empty() && (!bitmap_ || bitmap_->Empty()); }

// Only stores the value: bytes that already exist keep their quality until Compress makes new
// ones.
void TJPEGImage::SetCompressionQuality(int value) { quality_ = std::clamp(value, 1, 100); }

void TJPEGImage::SetGrayscale(bool value) {
  if (value == grayscale_) return;
  grayscale_ = value;
  reduced_.Forget();
  // Without bytes the bitmap is the only copy of the picture and must stay; the setting then takes
  // effect when it is compressed.
  if (!data_.empty()) bitmap_.reset();  // decoded again with the new setting
  Changed();
}

void TJPEGImage::SetPixelFormat(TJPEGPixelFormat value) {
  if (value == pixelFormat_) return;
  pixelFormat_ = value;
  reduced_.Forget();
  if (!data_.empty()) bitmap_.reset();
  Changed();
}

void TJPEGImage::SetPalette(std::vector<RGBQUAD> palette) {
  // Cut to 256 before the comparison, so passing the same overlong table twice is no change the
  // second time.
  if (palette.size() > 256) palette.resize(256);
  const auto sameColour = [](const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
  };
  if (std::equal(palette.begin(), palette.end(), palette_.begin(), palette_.end(), sameColour)) return;
  // A picture held only as a bitmap gets its bytes first, so that there is something to decode
  // onto the new table. If compressing fails, the exception leaves the old palette in place.
  JPEGNeeded();
  palette_ = std::move(palette);
  reduced_.Forget();
  if (!data_.empty()) bitmap_.reset();  // decoded again onto the new table
  Changed();
}

// Drops the picture in all its forms but keeps the settings: quality, grey, pixel format and
// palette.
void TJPEGImage::Reset() {
  data_.clear();
  bitmap_.reset();
  reduced_.Forget();
  width_ = height_ = 0;
  components_ = 0;
}

void TJPEGImage::LoadFromStream(TStream& stream) {
  std::string bytes = ReadStreamRest(stream);
  Decoder decoder;
  // Works on local data, so a bad header raises before the old picture is touched. Damage in the
  // pixel data shows only when they are decoded.
  if (!RunDecoder(&decoder, &bytes, false, false, 8, nullptr, nullptr)) RaiseJpegError(decoder.error.code);
  data_ = std::move(bytes);
  bitmap_.reset();
  reduced_.Forget();
  width_ = decoder.width;
  height_ = decoder.height;
  components_ = decoder.cinfo.num_components;
  Changed();
}

void TJPEGImage::SaveToStream(TStream& stream) const {
  // A loaded file is written byte for byte; only a picture without bytes is compressed here. An
  // empty image writes nothing.
  JPEGNeeded();
  if (!data_.empty()) stream.WriteString(data_);
}

void TJPEGImage::JPEGNeeded() const {
  if (!data_.empty() || !bitmap_ || bitmap_->Empty()) return;
  const TPixelSurface& surface = bitmap_->Surface();
  // The encoder and row buffer belong to this frame, outside the one that a libjpeg error jumps
  // out of, so both are released when the exception is raised.
  Encoder encoder;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(surface.Width()));
  if (!RunEncoder(&encoder, &surface, quality_, progressive_, grayscale_, &row)) RaiseJpegError(encoder.error.code);
  data_.assign(reinterpret_cast<const char*>(encoder.buffer), encoder.size);
}

void TJPEGImage::Compress() {
  // The order matters: decoding has to come before the bytes are cleared, or the picture would be
  // lost. JPEGNeeded then finds no bytes and compresses with the current settings. If that fails,
  // the bitmap still holds the picture.
  DIBNeeded();
  data_.clear();
  JPEGNeeded();
  Changed();
}

TPixelSurface TJPEGImage::Decode(int eighths) const {
  Decoder decoder;
  TPixelSurface surface;
  std::vector<Byte> row;
  // With a palette of its own the picture is decoded in full colour, or grey, and then mapped
  // once; libjpeg's reduction to 256 colours is left off so that colours are not reduced twice.
  const bool onPalette = pixelFormat_ == jf8Bit && !palette_.empty();
  if (!RunDecoder(&decoder, &data_, grayscale_, pixelFormat_ == jf8Bit && !onPalette, eighths, &surface, &row)) {
    // No libjpeg error took place in this case and its code is still 0, so the out-of-memory
    // number is reported instead.
    if (decoder.tooLarge) throw EJPEG("JPEG error #" + std::to_string(JERR_OUT_OF_MEMORY));
    RaiseJpegError(decoder.error.code);
  }
  if (onPalette) surface = surface.OnPalette(palette_);
  return surface;
}

void TJPEGImage::DIBNeeded() const {
  if (bitmap_ || data_.empty()) return;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSurface(Decode(8));
  // Stored only after the decode succeeded, so a failure leaves no half-made bitmap. The reduced
  // pictures are dropped because DrawSourceFor uses the full bitmap from now on.
  bitmap_ = std::move(bitmap);
  reduced_.Forget();
}

const TBitmap& TJPEGImage::Bitmap() const {
  DIBNeeded();
  // With no picture at all an empty bitmap is made, so the reference is always valid. It lasts
  // until the bitmap is dropped, for example by a new load or a changed pixel format.
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return *bitmap_;
}

void TJPEGImage::Assign(const TGraphic& source) {
  if (&source == this) return;
  if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(&source)) {
    data_ = jpeg->data_;
    reduced_ = jpeg->reduced_;
    bitmap_ = jpeg->bitmap_ ? std::make_unique<TBitmap>() : nullptr;
    if (bitmap_) bitmap_->Assign(*jpeg->bitmap_);
    width_ = jpeg->width_;
    height_ = jpeg->height_;
    components_ = jpeg->components_;
    quality_ = jpeg->quality_;
    progressive_ = jpeg->progressive_;
    grayscale_ = jpeg->grayscale_;
    pixelFormat_ = jpeg->pixelFormat_;
    palette_ = jpeg->palette_;
    Changed();
    return;
  }
  // The new bitmap is complete before Reset discards the old picture, so a source that cannot be
  // converted changes nothing. Transparency and alpha are switched off, as a JPEG holds neither.
  // No bytes exist until JPEGNeeded makes them.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->Assign(source);
  bitmap->SetTransparent(false);
  bitmap->SetAlphaFormat(afIgnored);
  Reset();
  width_ = bitmap->Width();
  height_ = bitmap->Height();
  bitmap_ = std::move(bitmap);
  Changed();
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
  auto copy = std::make_unique<TJPEGImage>();
  copy->Assign(*this);
  return copy;
}

TGraphic::TDrawSource TJPEGImage::DrawSourceFor(Integer width, Integer height) const {
  // A full bitmap that already exists costs no decoding, so a reduced one would gain nothing.
  if (bitmap_ || data_.empty()) return DrawSource();
  // libjpeg decodes at n/8 of the full size for n in 1..8, each block scaled as it is
  // decoded: the least n that still covers the target.
  int eighths = 1;
  // For 4000 x 3000 drawn at 1000 x 600, n = 1 gives a width of only 500, while n = 2 gives 1000 x
  // 750 and is taken. Targets larger than the picture end at 8, the full size.
  while (eighths < 8 && (Int64{width_} * eighths < Int64{width} * 8 || Int64{height_} * eighths < Int64{height} * 8))
    ++eighths;
  std::shared_ptr<const TPixelSurface> pixels = reduced_.Find(eighths);
  if (!pixels) {
    try {
      pixels = std::make_shared<const TPixelSurface>(Decode(eighths));
    } catch (const Exception&) {
      // A picture that cannot be decoded gives an empty source, so the decoding error does not
      // reach the drawing code. DrawSource does the same.
      return {};
    }
    reduced_.Keep(eighths, pixels);
  }
  TDrawSource source;
  source.surface = pixels.get();
  // Shares ownership of the pixels, so they outlive a Forget on the cache while the source is in
  // use.
  source.holder = pixels;
  return source;
}

TGraphic::TDrawSource TJPEGImage::DrawSource() const {
  try {
    DIBNeeded();
  } catch (const Exception&) {
    return {};
  }
  if (!bitmap_) return {};
  TDrawSource source;
  // Borrowed from the bitmap with no holder: the source is good only until the bitmap is dropped
  // or replaced.
  source.surface = &bitmap_->Surface();
  return source;
}

}  // namespace platform
