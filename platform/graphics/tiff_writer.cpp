/*
 * Writes bitmaps as the pages of one TIFF file into a caller's stream through libtiff. The file is
 * started by the first AddPage, each page sets its tags, then its pixel data, then its directory,
 * and Close flushes the rest. libtiff reaches the stream through callbacks that share TState: they
 * turn exceptions into error returns and set `failed`, which AddPage and Close check and report as
 * ETiffWriteError. After a failure or a completed Close no more pages are accepted.
 */
#include "platform/graphics/tiff_writer.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/graphics/tiff_deflate_strips.h"
#include "platform/graphics/tiff_rows.h"

namespace platform {

// libtiff holds a pointer to this as its handle and error context, so it must stay at one address
// while the file is open.
struct TTiffWriter::TState {
  TStream* stream = nullptr;
  Int64 base = 0;       // the stream position of the file's first byte
  TIFF* tiff = nullptr;
  std::string error;    // libtiff's first error message
  bool failed = false;  // a stream operation failed
  uint16_t page = 0;
};

namespace {

TTiffWriter::TState& StateOf(thandle_t handle) { return *static_cast<TTiffWriter::TState*>(handle); }

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto& s = StateOf(handle);
  try {
    return static_cast<tmsize_t>(s.stream->Read(buffer, size));
  } catch (const std::exception&) {
    s.failed = true;
    return -1;
  }
}

// An exception must not pass through libtiff's C code, so it becomes -1. The flag is set as well,
// also for a short write, so that the failure is seen even if libtiff's own result does not show
// it.
tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
  auto& s = StateOf(handle);
  try {
    const Int64 written = s.stream->Write(buffer, size);
    if (written != size) s.failed = true;
    return static_cast<tmsize_t>(written);
  } catch (const std::exception&) {
    s.failed = true;
    return -1;
  }
}

// libtiff counts offsets from the start of the file, the stream from its own start. With base 100,
// a seek to 8 goes to 108 and returns 8. A relative seek needs no base going in, only in the
// result.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto& s = StateOf(handle);
  try {
    const auto off = static_cast<Int64>(offset);
    Int64 at;
    switch (whence) {
      case SEEK_SET: at = s.stream->Seek(s.base + off, soFromBeginning); break;
      case SEEK_CUR: at = s.stream->Seek(off, soFromCurrent); break;
      default: at = s.stream->Seek(off, soFromEnd); break;
    }
    // Seeking past the end (libtiff does so to leave room) grows the stream.
    if (whence == SEEK_SET && at < s.base + off) {
      s.stream->SetSize(s.base + off);
      at = s.stream->Seek(s.base + off, soFromBeginning);
    }
    return static_cast<toff_t>(at - s.base);
  } catch (const std::exception&) {
    s.failed = true;
    return static_cast<toff_t>(-1);
  }
}

// The stream belongs to the caller and stays open.
int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle) {
  auto& s = StateOf(handle);
  try {
    return static_cast<toff_t>(s.stream->Size() - s.base);
  } catch (const std::exception&) {
    s.failed = true;
    return 0;
  }
}

// 0 tells libtiff that the file cannot be mapped, so it uses the read and write callbacks.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

int ErrorHandler(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
  auto& s = *static_cast<TTiffWriter::TState*>(user);
  // Only the first message is kept, as later ones tend to be consequences of it.
  if (s.error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, ap);
    s.error = std::string(module ? module : "libtiff") + ": " + text;
  }
  // A nonzero result keeps libtiff from also calling its global handler.
  return 1;
}

int WarningHandler(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The bitmap as 24-bit rows (the platform keeps them blue, green, red): itself when it is one.
const TBitmap& As24Bit(const TBitmap& bitmap, std::unique_ptr<TBitmap>& copy) {
  if (bitmap.PixelFormat() == pf24bit) return bitmap;
  copy = std::make_unique<TBitmap>();
  copy->Assign(bitmap);
  copy->SetPixelFormat(pf24bit);
  return *copy;
}

bool CcittScheme(TTiffCompression c) {
  return c == TTiffCompression::CCITTRLE || c == TTiffCompression::CCITTFax3 || c == TTiffCompression::CCITTFax4;
}

}  // namespace

// The file begins at the stream's present position, so it may follow other content.
TTiffWriter::TTiffWriter(TStream& stream) : state_(std::make_unique<TState>()) {
  state_->stream = &stream;
  state_->base = stream.Position();
}

TTiffWriter::~TTiffWriter() {
  // Reached with an open file when Close was not called. The cleanup may still write through the
  // callbacks, so the stream must outlive the writer.
  if (state_->tiff) TIFFCleanup(state_->tiff);
}

void TTiffWriter::AddPage(const TBitmap& bitmap, TTiffCompression compression, TTiffColour colour) {
  TState& s = *state_;
  if (s.failed) throw ETiffWriteError("TIFF: the file is closed or failed before");
  // Marks the whole file as failed before throwing, since a page written in part cannot be taken
  // back.
  const auto fail = [&s](const std::string& what) {
    s.failed = true;
    throw ETiffWriteError("TIFF page " + std::to_string(s.page + 1) + ": " + what +
                          (s.error.empty() ? std::string() : " (" + s.error + ")"));
  };
  if (bitmap.Empty()) fail("the picture is empty");
  if (!s.tiff) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, ErrorHandler, &s);
    TIFFOpenOptionsSetWarningHandlerExtR(options, WarningHandler, &s);
    s.tiff = TIFFClientOpenExt("stream", "w", &s, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                               UnmapProc, options);
    TIFFOpenOptionsFree(options);
    if (!s.tiff) fail("the file could not be started");
  }
  TIFF* tif = s.tiff;
  const auto width = static_cast<uint32_t>(bitmap.Width()), height = static_cast<uint32_t>(bitmap.Height());
  // The CCITT schemes code one-bit pixels only, so they override the colour asked for.
  const bool bitonal = CcittScheme(compression) || colour == TTiffColour::Bitonal;
  const bool grey = !bitonal && colour == TTiffColour::Grayscale;
  TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
  // Pages count from 0; a total of 0 means that it is not known.
  TIFFSetField(tif, TIFFTAG_PAGENUMBER, s.page, 0);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bitonal ? 1 : 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, bitonal || grey ? 1 : 3);
  // Must match the converters: a set bit is black in bitonal rows, while grey rises from 0 for
  // black.
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
               bitonal ? PHOTOMETRIC_MINISWHITE : grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // The enum's values are passed on as they are, so they have to equal libtiff's compression
  // codes.
  TIFFSetField(tif, TIFFTAG_COMPRESSION, static_cast<uint16_t>(compression));
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_XRESOLUTION, 96.0);
  TIFFSetField(tif, TIFFTAG_YRESOLUTION, 96.0);
  TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  const TTiffColour layout = bitonal ? TTiffColour::Bitonal : grey ? TTiffColour::Grayscale : TTiffColour::RGB;
  const std::size_t rowBytes = TiffRowBytes(width, layout);
  const bool zip = compression == TTiffCompression::Deflate;
  // libtiff works out its default from the tags already set, so this comes after them.
  const uint32_t rowsPerStrip = zip ? TiffDeflateRowsPerStrip(rowBytes) : TIFFDefaultStripSize(tif, 0);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);

  // `lines` points into this copy when one is made, so it must live until the pixels are written.
  std::unique_ptr<TBitmap> copy;
  const TBitmap& pixels = As24Bit(bitmap, copy);
  std::vector<const Byte*> lines(height);
  for (uint32_t y = 0; y < height; ++y) lines[y] = pixels.ScanLine(static_cast<Integer>(y));
  if (zip) {
    // zip strips are deflated here, where they share out among threads, rather than by libtiff.
    std::vector<std::string> strips;
    try {
      strips = DeflateTiffStrips(lines, width, layout, rowsPerStrip);
    } catch (const ETiffWriteError&) {
      s.failed = true;
      throw;
    }
    // The strips are already compressed, so they bypass libtiff's codec; strip i must be the one
    // that holds rows from i * rowsPerStrip.
    for (std::size_t i = 0; i < strips.size(); ++i)
      if (TIFFWriteRawStrip(tif, static_cast<uint32_t>(i), const_cast<char*>(strips[i].data()),
                            static_cast<tmsize_t>(strips[i].size())) < 0 ||
          s.failed)
        fail("a strip could not be written");
  } else {
    std::vector<Byte> row(rowBytes);
    for (uint32_t y = 0; y < height; ++y) {
      TiffRowFromScanLine(lines[y], width, layout, row.data());
      if (TIFFWriteScanline(tif, row.data(), y, 0) < 0 || s.failed) fail("a row could not be written");
    }
  }
  // Ends the page and leaves an empty directory, which is why the next page sets all its tags
  // again.
  if (!TIFFWriteDirectory(tif) || s.failed) fail("the page could not be written");
  ++s.page;
}

// Does nothing when no page was started or the file is already closed. It also throws if an
// earlier page failed.
void TTiffWriter::Close() {
  TState& s = *state_;
  if (!s.tiff) return;
  // Flushed separately because TIFFCleanup returns no result to check.
  const bool flushed = TIFFFlush(s.tiff) == 1;
  TIFFCleanup(s.tiff);
  // Keeps the destructor from releasing the handle a second time.
  s.tiff = nullptr;
  const bool ok = flushed && !s.failed;
  s.failed = true;  // no pages after Close
  if (!ok) throw ETiffWriteError("TIFF: the file could not be finished" + (s.error.empty() ? "" : " (" + s.error + ")"));
}

}  // namespace platform
