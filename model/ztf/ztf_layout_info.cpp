#include "model/ztf/ztf_layout_info.h"

#include <cstdint>
#include <string>

#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"

namespace zt {

namespace {

constexpr platform::Int64 kMainBlockSize = 25;
constexpr platform::Int64 kAbortedBlockSize = 16;

void PutInt(std::string& out, platform::Integer v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

platform::Integer GetInt(std::string_view in, std::size_t pos) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= std::uint32_t{static_cast<unsigned char>(in[pos + i])} << (8 * i);
  return static_cast<platform::Integer>(u);
}

// The record after the total length.
std::string Body(const TZTLayoutInfo& li, bool onlyPageInfo) {
  std::string rest;
  if (!onlyPageInfo) {
    for (platform::Integer v : {li.LeftMargin, li.RightMargin, li.TopMargin, li.BottomMargin, li.MinTextWidth,
                                li.MaxTextWidth})
      PutInt(rest, v);
    rest.push_back(static_cast<char>(li.BiDiMode));
  }
  if (li.FirstParaAborted != 0 || li.LastParaAborted != 0) {
    for (platform::Integer v : {li.FirstParaAborted, li.LastParaAborted, li.FirstMarkerListNo, li.FirstMarkerLevel})
      PutInt(rest, v);
  }
  std::string body;
  PutInt(body, onlyPageInfo ? 1 : 0);
  PutInt(body, static_cast<platform::Integer>(rest.size()));
  return body + rest;
}

[[noreturn]] void Invalid() { throw EZentrovaError(errInvalidZTFFormat); }

// Parses a record without its total length; `data` holds at least the whole record.
void ParseBody(TZTLayoutInfo& li, std::string_view data) {
  if (data.size() < 8) Invalid();
  const platform::Integer flag = GetInt(data, 0);
  const platform::Integer len = GetInt(data, 4);
  if (len < 0 || static_cast<std::size_t>(len) > data.size() - 8) Invalid();
  std::string_view rest = data.substr(8, static_cast<std::size_t>(len));
  if (flag == 0) {
    if (rest.size() < kMainBlockSize) Invalid();
    li.LeftMargin = GetInt(rest, 0);
    li.RightMargin = GetInt(rest, 4);
    li.TopMargin = GetInt(rest, 8);
    li.BottomMargin = GetInt(rest, 12);
    li.MinTextWidth = GetInt(rest, 16);
    li.MaxTextWidth = GetInt(rest, 20);
    const auto b = static_cast<unsigned char>(rest[24]);
    li.BiDiMode = b <= ztbdRightToLeft ? static_cast<TZTBiDiMode>(b) : ztbdUnspecified;
    rest.remove_prefix(kMainBlockSize);
  }
  if (rest.size() >= kAbortedBlockSize) {
    li.FirstParaAborted = GetInt(rest, 0);
    li.LastParaAborted = GetInt(rest, 4);
    li.FirstMarkerListNo = GetInt(rest, 8);
    li.FirstMarkerLevel = GetInt(rest, 12);
  }
  li.Loaded = true;
}

}  // namespace

void TZTLayoutInfo::SaveToStream(platform::TStream& stream, bool includeSize, bool onlyPageInfo) const {
  std::string body = Body(*this, onlyPageInfo);
  if (includeSize) {
    std::string size;
    PutInt(size, static_cast<platform::Integer>(body.size()));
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
    const platform::Integer total = GetInt(std::string_view(b, 4), 0);
    if (total < 0 || total > left - 4) Invalid();
    recordSize = total;
  } else {
    if (left < 8) Invalid();
    char b[8];
    stream.ReadBuffer(b, 8);
    const platform::Integer len = GetInt(std::string_view(b, 8), 4);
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
  if (data.empty() && !line.empty()) Invalid();
  ParseBody(*this, data);
}

void TZTLayoutInfo::LoadBinary(std::string_view line) { ParseBody(*this, line); }

}  // namespace zt
