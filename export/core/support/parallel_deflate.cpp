#include "export/core/support/parallel_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace ox {
namespace {

// A piece's deflate data: the first piece opens the stream with the zlib header, the last one
// closes it with the final block (the Adler-32 is written by the caller).
struct TDeflatePiece {
  std::string_view input;
  bool first = false, last = false;
  std::string output;
  uLong adler = 1;
  std::exception_ptr error;
};

void DeflatePiece(TDeflatePiece& piece, TCompressionLevel level, TFlateStrategy strategy) {
  z_stream z{};
  // A zlib header on the first piece only; the others are raw deflate data.
  const int windowBits = piece.first ? MAX_WBITS : -MAX_WBITS;
  if (deflateInit2(&z, ZlibLevel(level), Z_DEFLATED, windowBits, 8, ZlibStrategy(strategy)) !=
      Z_OK)
    throw EFlateError("Flate data: the compressor could not start");
  piece.output.resize(deflateBound(&z, static_cast<uLong>(piece.input.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.input.data()));
  z.avail_in = static_cast<uInt>(piece.input.size());
  z.next_out = reinterpret_cast<Bytef*>(piece.output.data());
  z.avail_out = static_cast<uInt>(piece.output.size());
  const int rc = deflate(&z, piece.last ? Z_FINISH : Z_SYNC_FLUSH);
  const bool done = piece.last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0 && z.avail_out != 0;
  piece.output.resize(piece.output.size() - z.avail_out);
  const uLong adler = z.adler;
  deflateEnd(&z);
  if (!done) throw EFlateError("Flate data: the compressor failed");
  // zlib keeps the check value of what a zlib-wrapped piece took in.
  piece.adler = piece.first ? adler
                            : adler32(1, reinterpret_cast<const Bytef*>(piece.input.data()), static_cast<uInt>(piece.input.size()));
}

}  // namespace

std::string ParallelDeflate(std::string_view Bytes, TCompressionLevel Level, TFlateStrategy Strategy) {
  const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t count = std::min(Bytes.size() / ParallelDeflatePieceSize, threads);
  // zlib counts a piece's bytes in 32 bits.
  if (count < 2 || Bytes.size() / count >= (std::size_t{1} << 31)) return ToxFlateFilter().Encode(Bytes, Level, Strategy);

  std::vector<TDeflatePiece> pieces(count);
  const std::size_t share = Bytes.size() / count;
  for (std::size_t i = 0; i < count; ++i) {
    pieces[i].input = Bytes.substr(i * share, i + 1 == count ? std::string_view::npos : share);
    pieces[i].first = i == 0;
    pieces[i].last = i + 1 == count;
  }
  {
    std::vector<std::jthread> workers;
    for (std::size_t i = 1; i < count; ++i)
      workers.emplace_back([&piece = pieces[i], Level, Strategy] {
        try {
          DeflatePiece(piece, Level, Strategy);
        } catch (...) {
          piece.error = std::current_exception();
        }
      });
    DeflatePiece(pieces[0], Level, Strategy);
  }

  std::string out;
  uLong adler = 1;
  for (const TDeflatePiece& piece : pieces) {
    if (piece.error) std::rethrow_exception(piece.error);
    out += piece.output;
    adler = adler32_combine(adler, piece.adler, static_cast<z_off_t>(piece.input.size()));
  }
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((adler >> shift) & 0xFF);
  return out;
}

}  // namespace ox
