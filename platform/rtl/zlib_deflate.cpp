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

}  // namespace

std::string ZlibDeflate(std::string_view Bytes, int Level) {
  libdeflate_compressor& compressor = CompressorOfLevel(std::clamp(Level, MinDeflateLevel, MaxDeflateLevel));
  std::string out(libdeflate_zlib_compress_bound(&compressor, Bytes.size()), '\0');
  // The bound always fits, so a size of 0 cannot come back.
  out.resize(libdeflate_zlib_compress(&compressor, Bytes.data(), Bytes.size(), out.data(), out.size()));
  return out;
}

}  // namespace platform
