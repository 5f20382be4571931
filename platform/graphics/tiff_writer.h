// TIFF files written with libtiff into any stream: one image file directory per page, each page
// a bitmap in the pixel layout asked for (1 bit, 8-bit grey or 24-bit RGB; always 1 bit for the
// CCITT schemes).
//
// What holds:
// - Offsets inside the file count from the stream's position when the writer was made, so a
//   TIFF can follow other data in a stream.
// - Every failure (of libtiff or of the stream) is an ETiffWriteError naming what failed; the
//   file is then unusable and the writer refuses further pages.
// - Close writes what is pending; a writer destroyed without Close leaves an incomplete file.
#pragma once

#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace platform {

class ETiffWriteError : public Exception {
 public:
  using Exception::Exception;
};

// The TIFF compression tag values of the schemes written.
enum class TTiffCompression {
  None = 1,        // uncompressed
  CCITTRLE = 2,    // CCITT modified Huffman run lengths, bitonal
  CCITTFax3 = 3,   // CCITT group 3, bitonal
  CCITTFax4 = 4,   // CCITT group 4, bitonal
  LZW = 5,
  Deflate = 8,       // zip (Adobe Deflate)
  PackBits = 32773,  // byte run lengths
};

// The pixel layout of a page: 24-bit RGB, 8-bit grey or 1-bit black and white. The CCITT
// schemes write 1 bit whatever is asked.
enum class TTiffColour { RGB, Grayscale, Bitonal };

class TTiffWriter {
 public:
  // `stream` must outlive the writer; nothing is written before the first page.
  explicit TTiffWriter(TStream& stream);
  ~TTiffWriter();
  TTiffWriter(const TTiffWriter&) = delete;
  TTiffWriter& operator=(const TTiffWriter&) = delete;

  // Appends the bitmap as one page at 96 pixels per inch. 1-bit pages are black where a pixel is
  // darker than middle grey; the others keep the colours (or their grey values).
  void AddPage(const TBitmap& bitmap, TTiffCompression compression, TTiffColour colour = TTiffColour::RGB);
  // Ends the file; pages added afterwards raise.
  void Close();

  // The libtiff handle and the stream it writes to (tiff_writer.cpp).
  struct TState;

 private:
  std::unique_ptr<TState> state_;
};

}  // namespace platform
