/*
 * Picks a picture class from the leading bytes of the data and holds the resulting picture.
 * Loading goes from sniffed format to class name to a new object, which then reads the stream
 * itself. TPicture's loads, copies and replacements all end in the SetGraphic that takes
 * ownership, where the graphic's change event is tied to the holder's own.
 */
#include "platform/graphics/picture.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// The size test runs first, so short data is never read past its end. The length is passed in
// because some signatures contain zero bytes.
bool StartsWith(const Byte* data, std::size_t size, const char* magic, std::size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}

}  // namespace

TPictureFormat SniffPictureFormat(const Byte* data, std::size_t size) {
  if (StartsWith(data, size, "BM", 2)) return TPictureFormat::Bmp;
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return TPictureFormat::Jpeg;
  if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) return TPictureFormat::Png;
  if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6)) return TPictureFormat::Gif;
  // The icon signature is mostly zeros, so the 16-bit image count after it must be nonzero too.
  if (StartsWith(data, size, "\0\0\1\0", 4) && size >= 6 && (data[4] | data[5]) != 0) return TPictureFormat::Icon;
  // Enhanced metafile (header record 1 with the " EMF" signature), placeable and plain
  // Windows metafiles.
  if (StartsWith(data, size, "\1\0\0\0", 4) && size >= 44 && std::memcmp(data + 40, " EMF", 4) == 0)
    return TPictureFormat::Emf;
  if (StartsWith(data, size, "\xD7\xCD\xC6\x9A", 4)) return TPictureFormat::PlaceableWmf;
  if ((StartsWith(data, size, "\1\0\x09\0", 4) || StartsWith(data, size, "\2\0\x09\0", 4)) && size >= 6 &&
      (data[4] == 0x00 || data[4] == 0x01) && data[5] == 0x03) {
    return TPictureFormat::Wmf;
  }
  return TPictureFormat::Unknown;
}

std::string DetectGraphicClassName(const Byte* data, std::size_t size) {
  switch (SniffPictureFormat(data, size)) {
    case TPictureFormat::Bmp: return "TBitmap";
    case TPictureFormat::Jpeg: return "TJPEGImage";
    case TPictureFormat::Png: return "TPngImage";
    case TPictureFormat::Icon: return "TIcon";
    case TPictureFormat::Emf:
    case TPictureFormat::PlaceableWmf:
    case TPictureFormat::Wmf: return "TMetafile";
    // GIF is recognised but has no class here, so loading one ends in the unknown format error.
    case TPictureFormat::Gif:
    case TPictureFormat::Unknown: break;
  }
  return "";
}

std::unique_ptr<TGraphic> LoadGraphicFromStream(TStream& stream) {
  const Int64 start = stream.Position();
  // 44 bytes reach just past the " EMF" signature at offset 40. The position is put back
  // afterwards because the class reads its own header again.
  Byte head[44] = {};
  const Int64 got = stream.Read(head, sizeof head);
  stream.SetPosition(start);
  const std::string name = DetectGraphicClassName(head, static_cast<std::size_t>(std::max<Int64>(got, 0)));
  std::unique_ptr<TGraphic> graphic = name.empty() ? nullptr : CreateGraphicByClassName(name);
  if (!graphic) throw EInvalidGraphic("Unknown picture format");
  graphic->LoadFromStream(stream);
  return graphic;
}

std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  return LoadGraphicFromStream(stream);
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Changed() {
  if (OnChange) OnChange(*this);
}

void TPicture::SetGraphic(const TGraphic* graphic) {
  // Setting the held graphic again, or null on an empty holder, makes no copy and raises no change
  // event.
  if (graphic == graphic_.get()) return;
  SetGraphic(graphic ? graphic->Clone() : nullptr);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  // Replaces any handler the graphic had. The lambda captures this holder, so edits made to the
  // graphic itself also reach OnChange.
  if (graphic_) graphic_->OnChange = [this](TGraphic&) { Changed(); };
  Changed();
}

TBitmap& TPicture::Bitmap() {
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return *bitmap;
  auto bitmap = std::make_unique<TBitmap>();
  // Taken before the move, which hands over ownership but leaves the bitmap at the same address.
  TBitmap& result = *bitmap;
  SetGraphic(std::move(bitmap));
  return result;
}

// The new graphic is loaded completely before SetGraphic runs, so an exception leaves the held one
// in place.
void TPicture::LoadFromStream(TStream& stream) { SetGraphic(LoadGraphicFromStream(stream)); }

void TPicture::LoadFromFile(const std::string& fileName) { SetGraphic(LoadGraphicFromFile(fileName)); }

void TPicture::SaveToStream(TStream& stream) const {
  if (graphic_) graphic_->SaveToStream(stream);
}

void TPicture::SaveToFile(const std::string& fileName) const {
  if (graphic_) graphic_->SaveToFile(fileName);
}

}  // namespace platform
