/*
 * Writes each page as a PNG built chunk by chunk, with the encoding left to a worker so that it
 * can overlap the drawing of the next page. FinishPage renders the page, writes out the page
 * before it, opens the new output and starts EncodePNG; WritePendingPage waits for that job and
 * writes its bytes. One page at most is in flight, held in pending_. The job also uses rows_ and
 * the engine's settings, so these must not change until the wait is over. FinishDocument writes
 * the last page before the base class finishes.
 */
#include "export/formats/graphics/png_engine.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "export/core/support/flate_filter.h"
#include "export/core/support/image_support.h"
#include "export/core/support/png_chunks.h"
#include "export/formats/graphics/png_engine_dlg.h"

namespace ox {

namespace {

// Latin-1, the text of PNG text chunks; characters beyond it become "?".
std::string Latin1(const UnicodeString& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) bytes += c <= 0xFF ? static_cast<char>(c) : '?';
  return bytes;
}

std::string BigEndian32(std::uint32_t value) {
  std::string bytes;
  // Highest byte first, the order PNG uses for its integers: 300 gives 00 00 01 2C.
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  return bytes;
}

std::string BigEndian16(std::uint16_t value) {
  return std::string{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
}

constexpr std::uint8_t ColorTypeByte(ToxPNGColorType type) {
  // The enum's order is not the file's numbering (ctRGBA is 2 in the enum and 6 in the file), so a
  // plain cast would not do.
  switch (type) {
    case ctGrayscale: return 0;
    case ctRGB: return 2;
    case ctRGBA: return 6;
    case ctGrayAlpha: return 4;
  }
  return 2;
}

bool HasAlpha(ToxPNGColorType type) { return type == ctRGBA || type == ctGrayAlpha; }

// Must agree with the number of bytes ConvertScanLine writes for a pixel, because PNGRows sizes
// its rows by it.
std::size_t SamplesPerPixel(ToxPNGColorType type) {
  switch (type) {
    case ctGrayscale: return 1;
    case ctRGB: return 3;
    case ctRGBA: return 4;
    case ctGrayAlpha: return 2;
  }
  return 3;
}

// One row's samples from a scan line of blue, green, red bytes; grey is the mean of the three.
template <bool Grey, bool Alpha>
void ConvertScanLine(const Byte* line, std::size_t width, char alpha, char* out) {
  for (std::size_t x = 0; x < width; ++x, line += 3) {
    // The sum is formed as int, so three bytes cannot overflow, and the division rounds down: 10,
    // 20 and 31 give 61 / 3 = 20.
    if constexpr (Grey) {
      *out++ = static_cast<char>((line[0] + line[1] + line[2]) / 3);
    } else {
      *out++ = static_cast<char>(line[2]);
      *out++ = static_cast<char>(line[1]);
      *out++ = static_cast<char>(line[0]);
    }
    if constexpr (Alpha) *out++ = alpha;
  }
}

// The image data before compression into Rows (its room kept from page to page): each row is
// filter byte 0 and its samples.
void PNGRows(const platform::TBitmap& bitmap, ToxPNGColorType type, char alpha, std::string& rows) {
  platform::TBitmap copy;
  // source may refer to copy, so copy has to live as long as the rows are being read.
  const platform::TBitmap* source = &Bitmap24(bitmap, copy);
  const auto width = static_cast<std::size_t>(source->Width()), height = static_cast<std::size_t>(source->Height());
  // One filter byte and the samples: a row of 100 pixels takes 301 bytes as RGB and 401 as RGBA.
  const std::size_t stride = 1 + width * SamplesPerPixel(type);
  rows.resize(height * stride);
  for (std::size_t y = 0; y < height; ++y) {
    const Byte* line = source->ScanLine(static_cast<Integer>(y));
    rows[y * stride] = '\0';
    char* out = rows.data() + y * stride + 1;
    switch (type) {
      case ctGrayscale: ConvertScanLine<true, false>(line, width, alpha, out); break;
      case ctGrayAlpha: ConvertScanLine<true, true>(line, width, alpha, out); break;
      case ctRGB: ConvertScanLine<false, false>(line, width, alpha, out); break;
      case ctRGBA: ConvertScanLine<false, true>(line, width, alpha, out); break;
    }
  }
}

}  // namespace

void ToxPNGTransparency::Assign(const ToxPNGTransparency& source) {
  // Goes through the setter instead of copying the flag, so an object made for a colour type with
  // alpha stays enabled even when the source is off.
  SetEnabled(source.enabled_);
  alpha_ = source.alpha_;
  transColor_ = source.transColor_;
}

void ToxPNGTransparency::SetEnabled(bool value) { enabled_ = HasAlpha(colorType_) || value; }

void ToxPNGTransparency::SetImageAlpha(ToxPercentage value) {
  alpha_ = static_cast<Byte>(std::clamp<ToxPercentage>(value, 0, 100) * 255 / 100);
}

ToxPNGEngine::ToxPNGEngine(platform::TComponent* AOwner) : ToxCustomGraphicsEngine(AOwner) {
  SetFileExtension("png");
  SetFileDescription("Portable Network Graphics");
}

std::string ToxPNGEngine::EncodePNG(const platform::TBitmap& Bitmap) {
  ToxExtMemStream out;
  const auto width = static_cast<std::size_t>(Bitmap.Width()), height = static_cast<std::size_t>(Bitmap.Height());
  WritePNGSignature(out);
  WritePNGChunk(out, "IHDR", PNGHeaderData(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                                           ColorTypeByte(colorType_)));
  // PNG wants pHYs and tRNS ahead of the image data, so both are written before the IDAT chunks.
  if (pixelDimensions_.Enabled)
    WritePNGChunk(out, "pHYs", BigEndian32(pixelDimensions_.XPixelsPerUnit) +
                                   BigEndian32(pixelDimensions_.YPixelsPerUnit) +
                                   static_cast<char>(pixelDimensions_.UnitSpecifier == usMeter ? 1 : 0));
  const bool grey = colorType_ == ctGrayscale || colorType_ == ctGrayAlpha;
  if (transparency_.Enabled() && !HasAlpha(colorType_)) {
    const std::uint32_t rgb = platform::ColorToRGB(transparency_.TransColor());
    const std::uint16_t r = platform::GetRValue(rgb), g = platform::GetGValue(rgb), b = platform::GetBValue(rgb);
    // Each sample takes two bytes here although the pixels have one: white is 00 FF for grey and
    // 00 FF three times for RGB. Grey uses the same rounded-down mean as ConvertScanLine; another
    // formula could miss the pixels of that colour.
    WritePNGChunk(out, "tRNS",
                  grey ? BigEndian16(static_cast<std::uint16_t>((r + g + b) / 3))
                       : BigEndian16(r) + BigEndian16(g) + BigEndian16(b));
  }

  // Pixels with alpha are opaque unless the transparency settings give them an alpha.
  const char alpha = static_cast<char>(transparency_.Enabled() ? transparency_.AlphaByte() : 0xFF);
  PNGRows(Bitmap, colorType_, alpha, rows_);
  WritePNGImageData(out, rows_, PNGPageDeflateLevel);

  const ToxDocInfo& info = DocInfo();
  // The number is an index into Keywords, so 5 files the creator under "Software"; null stands for
  // LegalNotice. The chunks are written in this order, and an empty text still gets its chunk.
  const std::pair<std::size_t, const UnicodeString*> texts[] = {
      {0, &info.Title()}, {1, &info.Author()}, {5, &info.Creator()}, {3, nullptr}, {2, &info.Subject()}, {9, &info.Keywords()}};
  ToxFlateFilter flate;
  for (const auto& [keyword, value] : texts) {
    std::string data(Keywords[keyword]);
    // This zero ends the keyword.
    data += '\0';
    data += '\0';  // compression method: deflate
    data += flate.Encode(value ? Latin1(*value) : std::string(LegalNotice), clMax);
    WritePNGChunk(out, "zTXt", data);
  }
  WritePNGChunk(out, "IEND", {});
  return std::string(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
}

// The page's output is opened where it always was, so that file names and their events come
// page by page as before; its bytes follow once the next page is drawn or the document ends,
// in page order.
void ToxPNGEngine::FinishPage() {
  ToxCustomGraphicsEngine::FinishPage();
  if (ScaledWidth() <= 0 || ScaledHeight() <= 0) FailOutput();
  // Always 24-bit colour, whatever the colour type, since PNGRows derives grey and alpha from it.
  // The worker may still be encoding the previous page during this call.
  std::unique_ptr<platform::TBitmap> bitmap = PageBitmap(ScaledWidth(), ScaledHeight(), platform::pf24bit, false);
  // Has to come before pending_ is refilled: the running job reads pending_.bitmap and writes
  // pending_.png, and this call waits for it.
  WritePendingPage();
  pending_.stream = &OpenPageOutput(pending_.file);
  pending_.bitmap = std::move(bitmap);
  if (!worker_) worker_ = std::make_unique<ToxSerialWorker>();
  worker_->Start([this] { pending_.png = EncodePNG(*pending_.bitmap); });
}

void ToxPNGEngine::WritePendingPage() {
  if (!pending_.stream) return;
  // Clearing the stream first marks the slot as empty, so after a failed write the call from
  // FinishDocument returns at once instead of writing again. The local file closes its stream on
  // leaving, by return or by exception.
  platform::TStream& stream = *std::exchange(pending_.stream, nullptr);
  const std::unique_ptr<platform::TFileStream> file = std::move(pending_.file);
  WriteOrFail(stream, [this](platform::TStream& out) {
    worker_->Wait();
    out.WriteString(pending_.png);
  });
  // Given back only after the wait, when the job no longer reads it.
  KeepPageBitmap(std::move(pending_.bitmap));
}

void ToxPNGEngine::FinishDocument() {
  // An aborted document comes here too: its last page is written before the files go.
  std::exception_ptr failure;
  try {
    WritePendingPage();
  } catch (...) {
    failure = std::current_exception();
  }
  // The worker goes before pending_ is cleared, because its job uses the bitmap and string held
  // there.
  worker_.reset();
  pending_ = TPendingPage();
  ToxCustomGraphicsEngine::FinishDocument();
  // Rethrown only now, so that a failed last page does not keep the base class from finishing the
  // document.
  if (failure) std::rethrow_exception(failure);
}

platform::TModalResult ToxPNGEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxPNGEngineDlg>(*this); }

}  // namespace ox
