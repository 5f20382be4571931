/*
 * Builds and parses the layout record as little-endian bytes. Body composes the record for the
 * binary and hex saves alike, and every load ends in ParseBody, so the two must agree on field
 * order and block sizes. The stream load first works out how many bytes belong to the record and
 * checks that against what is left, then reads exactly that many. Malformed lengths or hex end in
 * Invalid, which throws.
 */
#include "model/ztf/ztf_layout_info.h"

#include <cstdint>
#include <string>

#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"

namespace zt {

namespace {

// Six 32-bit integers and one direction byte: 6 * 4 + 1 = 25.
constexpr platform::Int64 kMainBlockSize = 25;
constexpr platform::Int64 kAbortedBlockSize = 16;

// The record after the total length.
std::string Body(const TZTLayoutInfo& li, bool onlyPageInfo) {
  // Built before the header because its length goes into the header. A full record with a cut
  // paragraph has 25 + 16 = 41 bytes here and 49 in all; page info without a cut leaves only the 8
  // header bytes.
  std::string rest;
  if (!onlyPageInfo) {
    for (platform::Integer v : {li.LeftMargin, li.RightMargin, li.TopMargin, li.BottomMargin, li.MinTextWidth,
                                li.MaxTextWidth})
      ZTFPutInt32(rest, v);
    rest.push_back(static_cast<char>(li.BiDiMode));
  }
  // No flag marks this block: a reader knows of it only by the length that remains. The marker's
  // list number and level are therefore lost when neither end is cut.
  if (li.FirstParaAborted != 0 || li.LastParaAborted != 0) {
    for (platform::Integer v : {li.FirstParaAborted, li.LastParaAborted, li.FirstMarkerListNo, li.FirstMarkerLevel})
      ZTFPutInt32(rest, v);
  }
  std::string body;
  ZTFPutInt32(body, onlyPageInfo ? 1 : 0);
  ZTFPutInt32(body, static_cast<platform::Integer>(rest.size()));
  return body + rest;
}

[[noreturn]] void Invalid() { throw EZentrovaError(errInvalidZTFFormat); }

// Parses a record without its total length; `data` holds at least the whole record.
void ParseBody(TZTLayoutInfo& li, std::string_view data) {
  if (data.size() < 8) Invalid();
  const platform::Integer flag = ZTFGetInt32(data, 0);
  const platform::Integer len = ZTFGetInt32(data, 4);
  // The sign is tested before the cast, which would turn a negative length into a huge one; the
  // size test above keeps the subtraction from wrapping.
  if (len < 0 || static_cast<std::size_t>(len) > data.size() - 8) Invalid();
  std::string_view rest = data.substr(8, static_cast<std::size_t>(len));
  if (flag == 0) {
    if (rest.size() < kMainBlockSize) Invalid();
    li.LeftMargin = ZTFGetInt32(rest, 0);
    li.RightMargin = ZTFGetInt32(rest, 4);
    li.TopMargin = ZTFGetInt32(rest, 8);
    li.BottomMargin = ZTFGetInt32(rest, 12);
    li.MinTextWidth = ZTFGetInt32(rest, 16);
    li.MaxTextWidth = ZTFGetInt32(rest, 20);
    const auto b = static_cast<unsigned char>(rest[24]);
    // A byte beyond the last known direction is read as unspecified instead of failing the record.
    li.BiDiMode = b <= ztbdRightToLeft ? static_cast<TZTBiDiMode>(b) : ztbdUnspecified;
    rest.remove_prefix(kMainBlockSize);
  }
  // With fewer than 16 bytes left the four fields keep the values they had.
  if (rest.size() >= kAbortedBlockSize) {
    li.FirstParaAborted = ZTFGetInt32(rest, 0);
    li.LastParaAborted = ZTFGetInt32(rest, 4);
    li.FirstMarkerListNo = ZTFGetInt32(rest, 8);
    li.FirstMarkerLevel = ZTFGetInt32(rest, 12);
  }
  li.Loaded = true;
}

}  // namespace

void TZTLayoutInfo::SaveToStream(platform::TStream& stream, bool includeSize, bool onlyPageInfo) const {
  std::string body = Body(*this, onlyPageInfo);
  if (includeSize) {
    std::string size;
    ZTFPutInt32(size, static_cast<platform::Integer>(body.size()));
    stream.WriteString(size);
  }
  stream.WriteString(body);
}

void TZTLayoutInfo::SaveTextToStream(platform::TStream& stream, bool onlyPageInfo) const {
  ZTFWriteLine(stream, ZTFStringToHex(Body(*this, onlyPageInfo)));
}

void TZTLayoutInfo::LoadFromStream(platform::TStream& stream, bool includeSize) {
  const platform::Int64 left = stream.Size() - stream.Position();
  if (left < 0) Invalid();
  platform::Int64 recordSize = left;
  if (includeSize) {
    if (left < 4) Invalid();
    char b[4];
    stream.ReadBuffer(b, 4);
    const platform::Integer total = ZTFGetInt32(std::string_view(b, 4), 0);
    if (total < 0 || total > left - 4) Invalid();
    recordSize = total;
  } else {
    // Without a total length the record's own header gives its extent: the 8 bytes are read, then
    // stepped back over so that ParseBody gets them too. A length of 41 makes a record of 49
    // bytes.
    if (left < 8) Invalid();
    char b[8];
    stream.ReadBuffer(b, 8);
    const platform::Integer len = ZTFGetInt32(std::string_view(b, 8), 4);
    if (len < 0 || len > left - 8) Invalid();
    recordSize = 8 + platform::Int64{len};
    stream.Seek(-8, platform::soFromCurrent);
  }
  std::string data(static_cast<std::size_t>(recordSize), '\0');
  if (recordSize > 0) stream.ReadBuffer(data.data(), recordSize);
  ParseBody(*this, data);
}

void TZTLayoutInfo::LoadText(std::string_view line) {
  if (line.size() % 2 != 0) Invalid();
  std::string data = ZTFHexToString(line);
  // An empty result from a non-empty line means bad hex. An empty line passes here and fails in
  // ParseBody, which needs 8 bytes.
  if (data.empty() && !line.empty()) Invalid();
  ParseBody(*this, data);
}

void TZTLayoutInfo::LoadBinary(std::string_view line) { ParseBody(*this, line); }

}  // namespace zt
