/*
 * Cuts a page into strips of rows and deflates each into a separate zlib stream. Worker threads
 * draw strip numbers from a shared atomic counter, convert rows in a buffer of their own and store
 * each result in its own slot, so no lock is needed. A failure stops further strips from being
 * taken and is rethrown on the calling thread after all have joined.
 */
#include "platform/graphics/tiff_deflate_strips.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>

#include "platform/graphics/tiff_rows.h"
#include "platform/rtl/zlib_deflate.h"

namespace platform {
constexpr int kStripDeflateLevel = 2;

uint32_t TiffDeflateRowsPerStrip(std::size_t rowBytes) {
  constexpr std::size_t kStripBytes = std::size_t{64} << 10;
  // Rows of 5000 bytes give 65536 / 5000 = 13 per strip; longer rows than 64 KiB get one strip
  // each.
  return static_cast<uint32_t>(std::max<std::size_t>(1, kStripBytes / std::max<std::size_t>(1, rowBytes)));
}

std::vector<std::string> DeflateTiffStrips(const std::vector<const Byte*>& lines, uint32_t width, TTiffColour colour,
                                           uint32_t rowsPerStrip) {
  const std::size_t height = lines.size(), rowBytes = TiffRowBytes(width, colour);
  const std::size_t count = (height + rowsPerStrip - 1) / rowsPerStrip;
  std::vector<std::string> strips(count);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  // Each thread takes the next strip not yet taken until none is left.
  const auto work = [&](std::exception_ptr& failure) {
    try {
      std::string rows;
      for (std::size_t i; !failed && (i = next++) < count;) {
        const std::size_t first = i * rowsPerStrip, last = std::min(height, first + rowsPerStrip);
        // The last strip may be shorter: of 100 rows at 13 per strip, strip 7 holds 9.
        rows.resize((last - first) * rowBytes);
        for (std::size_t y = first; y < last; ++y)
          TiffRowFromScanLine(lines[y], width, colour, reinterpret_cast<Byte*>(rows.data()) + (y - first) * rowBytes);
        strips[i] = ZlibDeflate(rows, kStripDeflateLevel);
      }
    } catch (...) {
      failed = true;
      failure = std::current_exception();
    }
  };
  // hardware_concurrency may return 0, hence the minimum of one.
  const std::size_t threads =
      std::max<std::size_t>(1, std::min<std::size_t>(count, std::thread::hardware_concurrency()));
  std::vector<std::exception_ptr> failures(threads);
  {
    // The jthreads join at the closing brace, before failures and strips are read.
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back([&work, &failure = failures[t]] { work(failure); });
    work(failures[0]);
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
  return strips;
}

}  // namespace platform
