// PNG files taken apart for tests: the chunks in order, each CRC checked against the export
// pack's own CRC-32, and the image data inflated again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/core/support/flate_filter.h"
#include "export/core/support/png_chunks.h"

namespace ox_test {

struct TPngChunk {
  std::string type, data;
};

inline std::uint32_t BigEndian32At(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<std::uint8_t>(bytes.at(at + i));
  return v;
}

// The chunks after the signature; a bad signature, a chunk running past the end or a wrong CRC
// fails the test.
inline std::vector<TPngChunk> ReadPngChunks(const std::string& png) {
  std::vector<TPngChunk> chunks;
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = BigEndian32At(png, at);
    if (at + 12 + length > png.size()) break;
    TPngChunk chunk{png.substr(at + 4, 4), png.substr(at + 8, length)};
    EXPECT_EQ(BigEndian32At(png, at + 8 + length), ox::PNGCrc(chunk.type + chunk.data)) << chunk.type;
    chunks.push_back(std::move(chunk));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
  return chunks;
}

// "TYPE length" for each chunk.
inline std::vector<std::string> PngChunkList(const std::vector<TPngChunk>& chunks) {
  std::vector<std::string> list;
  for (const TPngChunk& c : chunks) list.push_back(c.type + " " + std::to_string(c.data.size()));
  return list;
}

// The IDAT chunks joined and inflated: the rows, each a filter byte and its samples.
inline std::string PngImageRows(const std::vector<TPngChunk>& chunks) {
  std::string packed;
  for (const TPngChunk& c : chunks)
    if (c.type == "IDAT") packed += c.data;
  return ox::ToxFlateFilter().Decode(packed);
}

}  // namespace ox_test
