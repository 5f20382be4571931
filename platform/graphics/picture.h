// The picture holder and the platform's picture loader: the picture class is chosen from the
// first bytes of the data (BMP, JPEG, PNG, icon, and metafiles once a "TMetafile" class is
// registered), not from a file name.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"

namespace platform {

// The picture formats the first bytes of a file name: a BMP file, JPEG, PNG, GIF, an icon, an
// enhanced metafile, a placeable Windows metafile, a plain Windows metafile.
enum class TPictureFormat { Unknown, Bmp, Jpeg, Png, Gif, Icon, Emf, PlaceableWmf, Wmf };
// Only the `size` bytes at `data` are read.
TPictureFormat SniffPictureFormat(const Byte* data, std::size_t size);

// The registered class name for data starting with `data` ("TBitmap", "TJPEGImage",
// "TPngImage", "TIcon", "TMetafile"), or "" when the bytes are no picture format a class reads.
std::string DetectGraphicClassName(const Byte* data, std::size_t size);

// A new picture read from the stream's position, of the class its content shows.
// EInvalidGraphic "Unknown picture format" when no registered class fits; the class's own
// errors for bad data.
std::unique_ptr<TGraphic> LoadGraphicFromStream(TStream& stream);
std::unique_ptr<TGraphic> LoadGraphicFromFile(const std::string& fileName);

class TPicture : public TObject {
 public:
  TPicture();
  ~TPicture() override;

  // The held picture (nullptr when none). Setting stores a copy of `graphic` (nullptr clears).
  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(const TGraphic* graphic);
  // Takes the picture over.
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  // The held picture as a bitmap; a picture of another class (or none) is replaced by an empty
  // TBitmap first.
  TBitmap& Bitmap();

  Integer Width() const { return graphic_ ? graphic_->Width() : 0; }
  Integer Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Loading keeps the held picture when it fails.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& fileName);
  // Nothing is written when no picture is held.
  void SaveToStream(TStream& stream) const;
  void SaveToFile(const std::string& fileName) const;

  void Assign(const TPicture& source) { SetGraphic(source.graphic_.get()); }

  std::function<void(TPicture&)> OnChange;

 private:
  void Changed();
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace platform
