#include "platform/rtl/zlib_deflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>

namespace platform {
namespace {

struct TCompressorFree {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
using TCompressor = std::unique_ptr<libdeflate_compressor, TCompressorFree>;

// A compressor is not shareable between threads; each thread keeps its own, made on first use.
libdeflate_compressor& CompressorOfLevel(int level) {
  thread_local std::array<TCompressor, MaxDeflateLevel + 1> compressors;
  TCompressor& compressor = compressors[static_cast<std::size_t>(level)];
  if (!compressor) {
    compressor.reset(libdeflate_alloc_compressor(level));
    if (!compressor) throw std::bad_alloc();
  }
  return *compressor;
}

// Room for the worst case is mostly never written: it stays with the thread between calls, so
// that page after page does not map and fault in a page image's size anew (on virtual machines a
// fault costs as much as compressing the memory it maps). Larger room is given back.
constexpr std::size_t kKeptRoom = std::size_t{32} << 20;

}  // namespace

std::string ZlibDeflate(std::string_view Bytes, int Level) {
  libdeflate_compressor& compressor = CompressorOfLevel(std::clamp(Level, MinDeflateLevel, MaxDeflateLevel));
  thread_local std::unique_ptr<char[]> room;
  thread_local std::size_t roomSize = 0;
  const std::size_t bound = libdeflate_zlib_compress_bound(&compressor, Bytes.size());
  if (roomSize < bound) {
    room.reset();
    room = std::make_unique_for_overwrite<char[]>(bound);
    roomSize = bound;
  }
  // The bound always fits, so a size of 0 cannot come back.
  std::string out(room.get(), libdeflate_zlib_compress(&compressor, Bytes.data(), Bytes.size(), room.get(), bound));
  if (roomSize > kKeptRoom) {
    room.reset();
    roomSize = 0;
  }
  return out;
}

}  // namespace platform
