#include "export/core/support/flate_filter.h"

#include <zlib.h>

#include <algorithm>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/zlib_deflate.h"

namespace ox {
namespace {

// Output grows in blocks of this size.
constexpr std::size_t kBlock = 10240;
// zlib counts in 32-bit units; longer input is fed in pieces.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;

// Gives zlib the next piece of the input once it has used the last one.
void FeedInput(z_stream& z, const unsigned char* data, std::size_t size, std::size_t& used) {
  if (z.avail_in != 0 || used == size) return;
  const std::size_t piece = std::min(size - used, kMaxPiece);
  z.next_in = const_cast<unsigned char*>(data + used);
  z.avail_in = static_cast<uInt>(piece);
  used += piece;
}

std::string Inflate(const unsigned char* data, std::size_t size, Int64 limit) {
  if (size == 0) return {};
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw EFlateError("Flate data: the decompressor could not start");
  std::string out, error;
  std::size_t used = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    FeedInput(z, data, size, used);
    // Room for one byte past the limit shows an overflow without decoding further.
    const Int64 left = limit - static_cast<Int64>(out.size());
    const std::size_t room = left >= static_cast<Int64>(kBlock) ? kBlock : static_cast<std::size_t>(left) + 1;
    const std::size_t at = out.size();
    out.resize(at + room);
    z.next_out = reinterpret_cast<unsigned char*>(out.data() + at);
    z.avail_out = static_cast<uInt>(room);
    rc = inflate(&z, Z_NO_FLUSH);
    out.resize(at + room - z.avail_out);
    if (static_cast<Int64>(out.size()) > limit) {
      error = "the decoded data exceed " + platform::IntToStr(limit) + " bytes";
    } else if (rc == Z_BUF_ERROR) {
      // There is always room for output, so no progress means the input has run out.
      error = "the data end before the end of the compressed stream";
    } else if (rc != Z_OK && rc != Z_STREAM_END) {
      error = z.msg ? std::string("the data are corrupt (") + z.msg + ")" : std::string("the data are corrupt");
    }
    if (!error.empty()) break;
  }
  const std::size_t offset = used - z.avail_in;
  inflateEnd(&z);
  if (!error.empty())
    throw EFlateError("Flate data at offset " + platform::IntToStr(static_cast<Int64>(offset)) + ": " + error);
  return out;
}

std::unique_ptr<platform::TMemoryStream> StreamOf(const std::string& bytes) {
  auto stream = std::make_unique<platform::TMemoryStream>();
  stream->WriteString(bytes);
  stream->SetPosition(0);
  return stream;
}

const unsigned char* BytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

int DeflateLevel(TCompressionLevel level) {
  switch (level) {
    case clNone: return 0;
    case clFastest: return 1;
    case clDefault: return 6;
    case clMax: return 9;
  }
  return 6;
}

std::unique_ptr<platform::TMemoryStream> ToxFlateFilter::Encode(platform::TMemoryStream& stream, TCompressionLevel level) {
  stream.SetPosition(0);
  return StreamOf(platform::ZlibDeflate(
      std::string_view(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size())),
      DeflateLevel(level)));
}

std::string ToxFlateFilter::Encode(const std::string& bytes, TCompressionLevel level) {
  return platform::ZlibDeflate(bytes, DeflateLevel(level));
}

std::unique_ptr<platform::TMemoryStream> ToxFlateFilter::Decode(platform::TMemoryStream& stream) {
  stream.SetPosition(0);
  return StreamOf(Inflate(static_cast<const unsigned char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()),
                          maxDecodedSize_));
}

std::string ToxFlateFilter::Decode(const std::string& bytes) { return Inflate(BytesOf(bytes), bytes.size(), maxDecodedSize_); }

}  // namespace ox
