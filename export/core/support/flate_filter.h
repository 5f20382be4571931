// Whole-buffer compression in the zlib format (two-byte header, deflate data, Adler-32), for
// PNG image data and text chunks and other compressed streams the writers make or read back.
// Encoding goes through libdeflate (platform/rtl/zlib_deflate.h), decoding through zlib.
// Decoding is bounded: it stops with EFlateError at an output limit, on corrupt data and on a
// stream that ends before its end marker, so a truncated stream is never taken for a whole one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace ox {

using platform::Int64;

// Stored, the fastest, about zlib's default size and about zlib's best size.
enum TCompressionLevel { clNone, clFastest, clDefault, clMax };

// The libdeflate level of each: 0, 1, 6 and 9.
int DeflateLevel(TCompressionLevel level);

// A stream that cannot be decoded; the message names the offset in the compressed data and
// what is wrong there.
class EFlateError : public platform::Exception {
 public:
  using platform::Exception::Exception;
};

class ToxFilter {
 public:
  virtual ~ToxFilter() = default;
  // The whole of `stream` (from its start) encoded into a new stream positioned at 0.
  virtual std::unique_ptr<platform::TMemoryStream> Encode(platform::TMemoryStream& stream, TCompressionLevel level) = 0;
  // Bytes in, bytes out (the low 8 bits of each character of the original's strings).
  virtual std::string Encode(const std::string& bytes, TCompressionLevel level) = 0;
  virtual std::unique_ptr<platform::TMemoryStream> Decode(platform::TMemoryStream& stream) = 0;
  virtual std::string Decode(const std::string& bytes) = 0;
};

class ToxFlateFilter : public ToxFilter {
 public:
  // The largest decoded size accepted by default (256 MiB).
  static constexpr Int64 DefaultMaxDecodedSize = Int64{256} << 20;

  explicit ToxFlateFilter(Int64 maxDecodedSize = DefaultMaxDecodedSize) : maxDecodedSize_(maxDecodedSize) {}

  std::unique_ptr<platform::TMemoryStream> Encode(platform::TMemoryStream& stream, TCompressionLevel level) override;
  std::string Encode(const std::string& bytes, TCompressionLevel level) override;
  // Empty input decodes to nothing. EFlateError for corrupt or truncated data and for output
  // beyond the limit.
  std::unique_ptr<platform::TMemoryStream> Decode(platform::TMemoryStream& stream) override;
  std::string Decode(const std::string& bytes) override;

  Int64 MaxDecodedSize() const { return maxDecodedSize_; }

 private:
  Int64 maxDecodedSize_;
};

}  // namespace ox
