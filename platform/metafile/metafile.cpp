/*
 * Keeps a picture either as checked enhanced metafile bytes or as the raw bytes of a Windows
 * metafile, with a size in 0.01 mm stored beside them. Loading picks the format from the first
 * four bytes. Whatever replaces the content goes through SetEnhMetaFile, which resets the size,
 * inch, format flag and raw bytes, so callers set their own values after it and then call Changed.
 * The GDI handle is made from the shared bytes only when asked for, and drawing passes the bytes
 * to the play functions.
 */
#include "platform/metafile/metafile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/emf_writer.h"
#include "platform/metafile/metafile_hooks.h"

namespace platform {
namespace {

[[noreturn]] void InvalidMetafile() { throw EInvalidGraphic("Metafile is not valid"); }

// Copies the bytes because `at` need not be aligned for a 32-bit read. The caller makes sure that
// four bytes are there.
std::uint32_t FileU32(const std::string& s, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

// The length of the Windows metafile starting at `at` (its header's size in words), or 0 when
// there is no sound header there.
std::size_t WmfLength(const std::string& bytes, std::size_t at) {
  // The first test keeps the subtraction in the second from wrapping below zero.
  if (bytes.size() < at || bytes.size() - at < sizeof(METAHEADER)) return 0;
  METAHEADER h;
  std::memcpy(&h, bytes.data() + at, sizeof h);
  if ((h.mtType != 1 && h.mtType != 2) || h.mtHeaderSize != 9 || (h.mtVersion != 0x100 && h.mtVersion != 0x300)) {
    return 0;
  }
  // Widened before doubling, so a size of 0x80000000 words gives 0x100000000 bytes and fails the
  // length test instead of wrapping to 0.
  const std::uint64_t length = std::uint64_t{h.mtSize} * 2;
  if (length < sizeof(METAHEADER) || length > bytes.size() - at) return 0;
  return static_cast<std::size_t>(length);
}

Integer HimetricFromUnits(Integer units, Word inch) {
  // A mirrored box still gets a positive size. A box 192 units wide at 96 units per inch gives 192
  // * 2540 / 96 = 5080, or 50.8 mm.
  return static_cast<Integer>(std::lround(std::abs(units) * 2540.0 / (inch == 0 ? WMF_DEFAULT_INCH : inch)));
}

// `to` - `from`, a frame's edges from outside bytes, within what a size can say.
Integer SizeBetween(std::int32_t from, std::int32_t to) {
  // Subtracted in 64 bits, as edges at opposite ends of the 32-bit range would overflow an
  // Integer. A reversed frame gives a negative size.
  return static_cast<Integer>(std::clamp<std::int64_t>(std::int64_t{to} - from, INT32_MIN, INT32_MAX));
}

}  // namespace

TMetafile::~TMetafile() { FreeHandle(); }

Int64 TMetafile::PixelMemory() const {
  if (!emf_) return 0;
  Int64 bytes = 0;
  auto add = [&bytes](const TEmfDib& dib) {
    if (!dib.Present()) return;
    const BITMAPINFOHEADER header = dib.InfoHeader();
    // A top-down bitmap has a negative height, hence abs, and widening first makes that sound even
    // for the lowest 32-bit value. A 100 by -50 bitmap counts 20000 bytes.
    bytes += std::abs(Int64{header.biWidth}) * std::abs(Int64{header.biHeight}) * 4;
  };
  TEmfReader reader(emf_->Bytes());
  reader.ForEachRecord([&](const TEmfRecord& record) {
    if (!IsEmfBlitRecord(record.type)) return true;
    if (const TEmfResult<TEmfBlitView> blit = EmfBlit(record)) {
      add(blit->source);
      add(blit->mask);
    }
    return true;
  });
  return bytes;
}

Integer TMetafile::Width() const { return EmfHimetricToPixels(mmWidth_); }
Integer TMetafile::Height() const { return EmfHimetricToPixels(mmHeight_); }

void TMetafile::SetSize(Integer width, Integer height) {
  // Compared after conversion, so a pixel size that maps to the stored 0.01 mm values causes no
  // change notice, and a change of both sides causes just one.
  const Integer w = EmfPixelsToHimetric(width), h = EmfPixelsToHimetric(height);
  if (w == mmWidth_ && h == mmHeight_) return;
  mmWidth_ = w;
  mmHeight_ = h;
  Changed();
}

void TMetafile::SetMMWidth(Integer value) {
  if (value == mmWidth_) return;
  mmWidth_ = value;
  Changed();
}

void TMetafile::SetMMHeight(Integer value) {
  if (value == mmHeight_) return;
  mmHeight_ = value;
  Changed();
}

void TMetafile::SetInch(Word value) {
  if (value == inch_) return;
  inch_ = value;
  Changed();
}

void TMetafile::SetEnhanced(bool value) {
  if (value == enhanced_) return;
  enhanced_ = value;
  Changed();
}

HENHMETAFILE TMetafile::Handle() const {
  // The cast only fits the type the handle table takes. The picture keeps its own reference in
  // emf_, so freeing the handle does not take the bytes from it.
  if (handle_ == 0 && emf_) handle_ = RegisterGdiObject(std::const_pointer_cast<TEnhMetaFile>(emf_));
  return handle_;
}

void TMetafile::FreeHandle() const {
  if (handle_ != 0) DeleteEnhMetaFile(handle_);
  handle_ = 0;
}

void TMetafile::SetEnhMetaFile(std::shared_ptr<const TEnhMetaFile> emf, HENHMETAFILE ownedHandle) {
  // When the picture is given the handle it already owns, that handle must survive; freeing it
  // here would leave handle_ naming a deleted object.
  if (ownedHandle != handle_) FreeHandle();
  handle_ = ownedHandle;
  emf_ = std::move(emf);
  wmf_.clear();
  inch_ = 0;
  enhanced_ = true;
  mmWidth_ = mmHeight_ = 0;
  if (emf_) {
    const RECTL& frame = emf_->Header().rclFrame;
    mmWidth_ = SizeBetween(frame.left, frame.right);
    mmHeight_ = SizeBetween(frame.top, frame.bottom);
  }
}

void TMetafile::SetHandle(HENHMETAFILE handle) {
  std::shared_ptr<const TEnhMetaFile> emf = FindEnhMetaFile(handle);
  // Ownership passes only when the handle names a metafile. Otherwise 0 is stored, and the foreign
  // handle is not freed later.
  SetEnhMetaFile(emf, emf ? handle : 0);
  Changed();
}

void TMetafile::Clear() {
  SetEnhMetaFile(nullptr, 0);
  Changed();
}

void TMetafile::LoadFromStream(TStream& stream) {
  const Int64 start = stream.Position();
  const std::string bytes = ReadStreamRest(stream);
  const auto* data = reinterpret_cast<const Byte*>(bytes.data());
  std::size_t used = 0;

  if (bytes.size() >= 4 && FileU32(bytes, 0) == EMR_HEADER) {
    auto emf = TEnhMetaFile::FromBytes(std::span<const Byte>(data, bytes.size()));
    if (!emf) InvalidMetafile();
    // FromBytes keeps the metafile only up to its EOF record, so this can be less than what was
    // read.
    used = (*emf)->Bytes().size();
    SetEnhMetaFile(*emf, 0);
  } else if (bytes.size() >= 4 && FileU32(bytes, 0) == WMF_PLACEABLE_KEY) {
    if (bytes.size() < sizeof(WMFPLACEABLEHEADER)) InvalidMetafile();
    WMFPLACEABLEHEADER placeable;
    std::memcpy(&placeable, bytes.data(), sizeof placeable);
    const std::size_t length = WmfLength(bytes, sizeof placeable);
    if (length == 0) InvalidMetafile();
    used = sizeof placeable + length;
    const Integer mmWidth = HimetricFromUnits(placeable.right - placeable.left, placeable.inch);
    const Integer mmHeight = HimetricFromUnits(placeable.bottom - placeable.top, placeable.inch);
    std::optional<std::vector<Byte>> converted =
        ConvertWmfToEmf(std::span<const Byte>(data + sizeof placeable, length), METAFILEPICT{MM_ANISOTROPIC, mmWidth, mmHeight, 0});
    std::shared_ptr<const TEnhMetaFile> emf;
    if (converted) {
      auto checked = TEnhMetaFile::FromBytes(*converted);
      if (checked) emf = *checked;
    }
    // This call clears the size, inch, format flag and raw bytes, so the assignments below have to
    // follow it. The failures that throw all come before it.
    SetEnhMetaFile(emf, 0);
    if (!emf) wmf_ = bytes.substr(0, used);
    enhanced_ = false;  // it came as a Windows metafile and saves as one
    mmWidth_ = mmWidth;
    mmHeight_ = mmHeight;
    inch_ = placeable.inch;
  } else {
    const std::size_t length = WmfLength(bytes, 0);
    if (length == 0) InvalidMetafile();
    used = length;
    // A plain Windows metafile gets no size here: both sides stay 0 until a caller sets them.
    SetEnhMetaFile(nullptr, 0);
    wmf_ = bytes.substr(0, used);
    enhanced_ = false;
  }
  // The read above took the rest of the stream, so the position is moved back to just after the
  // metafile for whatever follows it.
  stream.SetPosition(start + static_cast<Int64>(used));
  Changed();
}

void TMetafile::SaveToStream(TStream& stream) const {
  if (!emf_) {
    stream.WriteString(wmf_);
    return;
  }
  const std::vector<Byte>& bytes = emf_->Bytes();
  if (!enhanced_) {
    if (std::optional<std::vector<Byte>> wmf = ConvertEmfToPlaceableWmf(bytes, inch_)) {
      stream.WriteBuffer(wmf->data(), static_cast<Int64>(wmf->size()));
      return;
    }
  }
  stream.WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
}

void TMetafile::Assign(const TGraphic& source) {
  if (&source == this) return;
  const auto* other = dynamic_cast<const TMetafile*>(&source);
  // AssignError must not return, since `other` is used right after it.
  if (other == nullptr) AssignError(source);
  // Passing 0 leaves this picture to make its own handle on demand. The fields below are copied
  // afterwards because this call resets most of them.
  SetEnhMetaFile(other->emf_, 0);
  wmf_ = other->wmf_;
  mmWidth_ = other->mmWidth_;
  mmHeight_ = other->mmHeight_;
  inch_ = other->inch_;
  enhanced_ = other->enhanced_;
  transparent_ = other->transparent_;
  Changed();
}

std::unique_ptr<TGraphic> TMetafile::Clone() const {
  auto copy = std::make_unique<TMetafile>();
  copy->Assign(*this);
  return copy;
}

void TMetafile::DrawOnto(TPixelSurface& target, const TRect& dest, TStretchFilter, const TRect* clip) const {
  if (emf_) PlayEnhMetaFileOnto(*emf_, target, dest, clip);
}

bool TMetafile::PlayOnto(TDeviceContext* dc, const TRect& dest) const {
  return emf_ && PlayEnhMetaFileOnDC(*emf_, dc, dest);
}

}  // namespace platform
