// Helpers for the Windows-metafile tests: a picture recorded through the device layer, and
// WMF and EMF bytes taken apart into records.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/metafile/wmf_reader.h"

namespace platform::wmf_test {

// The EMF of what `draw` does on a recording context whose frame is width x height pixels.
inline std::vector<Byte> Record(int width, int height, const std::function<void(HDC)>& draw) {
  const TRect frame{0, 0, EmfPixelsToHimetric(width), EmfPixelsToHimetric(height)};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  draw(dc);
  const HENHMETAFILE handle = CloseEnhMetaFile(dc);
  std::vector<Byte> bytes(GetEnhMetaFileBits(handle, 0, nullptr));
  GetEnhMetaFileBits(handle, static_cast<std::uint32_t>(bytes.size()), bytes.data());
  DeleteEnhMetaFile(handle);
  return bytes;
}

struct TWmfRec {
  Word function = 0;
  std::vector<Byte> params;
  std::int16_t S(std::size_t i) const {
    std::int16_t v = 0;
    if (2 * i + 2 <= params.size()) std::memcpy(&v, params.data() + 2 * i, 2);
    return v;
  }
  std::uint32_t L(std::size_t i) const { return Word(S(i)) | (std::uint32_t(Word(S(i + 1))) << 16); }
};

// The headers' fields unpacked (the structs are 2-byte packed).
struct TPlaceable {
  std::uint32_t key = 0;
  int left = 0, top = 0, right = 0, bottom = 0, inch = 0;
  Word checksum = 0;
};
struct THeader {
  int type = 0, headerSize = 0, version = 0, noObjects = 0;
  std::uint32_t size = 0, maxRecord = 0;
};

struct TParsedWmf {
  TPlaceable placeable;
  THeader header;
  std::vector<TWmfRec> records;
  std::vector<Word> Functions() const {
    std::vector<Word> out;
    for (const TWmfRec& r : records) out.push_back(r.function);
    return out;
  }
  // The records of one function, in order.
  std::vector<TWmfRec> Of(Word function) const {
    std::vector<TWmfRec> out;
    for (const TWmfRec& r : records)
      if (r.function == function) out.push_back(r);
    return out;
  }
};

// A placeable WMF taken apart (the records through TWmfReader).
inline TParsedWmf ParseWmf(const std::vector<Byte>& bytes) {
  TParsedWmf out;
  if (bytes.size() < sizeof(WMFPLACEABLEHEADER) + sizeof(METAHEADER)) return out;
  WMFPLACEABLEHEADER p;
  METAHEADER h;
  std::memcpy(&p, bytes.data(), sizeof p);
  std::memcpy(&h, bytes.data() + sizeof p, sizeof h);
  out.placeable = {p.key, p.left, p.top, p.right, p.bottom, p.inch, p.checksum};
  out.header = {h.mtType, h.mtHeaderSize, h.mtVersion, h.mtNoObjects, h.mtSize, h.mtMaxRecord};
  TWmfReader reader(std::span<const Byte>(bytes).subspan(sizeof(WMFPLACEABLEHEADER)));
  reader.ForEachRecord([&](const TWmfRecord& r) {
    out.records.push_back({r.function, std::vector<Byte>(r.params.begin(), r.params.end())});
    return true;
  });
  return out;
}

struct TEmfRec {
  std::uint32_t type = 0;
  std::vector<Byte> bytes;
  TEmfRecord View() const { return TEmfRecord{type, std::uint32_t(bytes.size()), 0, bytes.data()}; }
  template <class T>
  T As() const {
    T v{};
    std::memcpy(&v, bytes.data(), std::min(sizeof v, bytes.size()));
    return v;
  }
};

inline std::vector<TEmfRec> EmfRecords(const std::vector<Byte>& bytes) {
  std::vector<TEmfRec> out;
  TEmfReader reader(bytes);
  reader.ForEachRecord([&](const TEmfRecord& r) {
    out.push_back({r.type, std::vector<Byte>(r.data, r.data + r.size)});
    return true;
  });
  return out;
}

inline std::vector<TEmfRec> EmfOf(const std::vector<TEmfRec>& records, std::uint32_t type) {
  std::vector<TEmfRec> out;
  for (const TEmfRec& r : records)
    if (r.type == type) out.push_back(r);
  return out;
}

// The first record of a type (an empty one when there is none), inside `records`.
inline const TEmfRec& First(const std::vector<TEmfRec>& records, std::uint32_t type) {
  static const TEmfRec none;
  for (const TEmfRec& r : records)
    if (r.type == type) return r;
  return none;
}

}  // namespace platform::wmf_test
