// One zlib stream deflated in pieces on several threads at once, for large data whose matches
// are short-range (PNG image data deflated with run-length matching). Each piece but the last
// ends on a byte boundary with an empty stored block (a sync flush), so that the pieces' deflate
// data follow each other in one stream; the Adler-32 is the whole data's. Matches never reach
// back into an earlier piece, which costs run-length matching only the first byte of a piece.
#pragma once

#include <string>
#include <string_view>

#include "export/core/support/flate_filter.h"

namespace ox {

// Data under twice this size are deflated whole on the calling thread, exactly as
// ToxFlateFilter::Encode does.
constexpr std::size_t ParallelDeflatePieceSize = std::size_t{512} << 10;

// The zlib stream of Bytes at Level with Strategy. EFlateError when zlib fails.
std::string ParallelDeflate(std::string_view Bytes, TCompressionLevel Level, TFlateStrategy Strategy);

}  // namespace ox
