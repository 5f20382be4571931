/*
 * Streams a TPicture as a binary "Data" property: a length byte, the class name, then the
 * graphic's data in the form its class uses. WritePictureData and ReadPictureData both take that
 * form from FormOf, so the two must stay in step with it. PictureClassInfo connects them to the
 * filer.
 */
#include "platform/graphics/picture_streaming.h"

#include <cstdint>
#include <string_view>

#include "platform/classes/class_builder.h"
#include "platform/classes/filer.h"
#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

enum class TDataForm { SizeThenBytes, SizeWithItselfThenBytes, Bytes };

TDataForm FormOf(std::string_view className) {
  if (className == "TBitmap" || className == "TJPEGImage") return TDataForm::SizeThenBytes;
  if (className == "TMetafile") return TDataForm::SizeWithItselfThenBytes;
  return TDataForm::Bytes;
}

void WriteInt32(TStream& stream, std::int32_t value) {
  const Byte b[4] = {static_cast<Byte>(value), static_cast<Byte>(value >> 8), static_cast<Byte>(value >> 16),
                     static_cast<Byte>(value >> 24)};
  stream.WriteBuffer(b, 4);
}

std::int32_t ReadInt32(TStream& stream) {
  Byte b[4];
  stream.ReadBuffer(b, 4);
  // Each byte is widened to unsigned first, so a top byte of 0x80 or more does not shift into an
  // int's sign bit.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                                   static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
}

}  // namespace

void WritePictureData(TStream& stream, const TPicture& picture) {
  const TGraphic* graphic = picture.Graphic();
  const std::string name = graphic ? graphic->ClassName() : std::string();
  // The length has to fit the single byte written before the name; without a graphic that byte is
  // 0 and nothing follows.
  if (name.size() > 255) throw EWriteError("Picture class name too long");
  const Byte length = static_cast<Byte>(name.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteString(name);
  if (!graphic) return;
  const TDataForm form = FormOf(name);
  if (form == TDataForm::Bytes) {
    graphic->SaveToStream(stream);
    return;
  }
  // Buffered because the size goes ahead of the data and is known only after saving.
  TMemoryStream bytes;
  graphic->SaveToStream(bytes);
  // A metafile's size counts its own 4 bytes: 100 bytes of data are stored as 104, while a
  // bitmap's are stored as 100.
  const Int64 size = bytes.Size() + (form == TDataForm::SizeWithItselfThenBytes ? 4 : 0);
  if (size > INT32_MAX) throw EWriteError("Picture too large");
  WriteInt32(stream, static_cast<std::int32_t>(size));
  stream.WriteBuffer(bytes.Memory(), bytes.Size());
}

void ReadPictureData(TStream& stream, TPicture& picture) {
  Byte length = 0;
  stream.ReadBuffer(&length, 1);
  std::string name(length, '\0');
  stream.ReadBuffer(name.data(), length);
  std::unique_ptr<TGraphic> graphic = CreateGraphicByClassName(name);
  if (graphic) {
    const TDataForm form = FormOf(name);
    if (form == TDataForm::Bytes) {
      graphic->LoadFromStream(stream);
    } else {
      Int64 size = ReadInt32(stream);
      if (form == TDataForm::SizeWithItselfThenBytes) size -= 4;
      // Checked against the bytes left before anything is copied. A stored 0 for a metafile has
      // become -4 here and passes as empty, while a negative bitmap or JPEG size is an error.
      if ((size < 0 && form == TDataForm::SizeThenBytes) || size > stream.Size() - stream.Position()) {
        throw EReadError("Stream read error");
      }
      // No bytes: an empty picture of the class.
      if (size > 0) {
        // A stream of its own confines the graphic to its bytes, as a JPEG load reads to the end
        // of what it is given.
        TMemoryStream bytes;
        bytes.CopyFrom(stream, size);
        bytes.SetPosition(0);
        graphic->LoadFromStream(bytes);
      }
    }
  }
  // Reached only when reading succeeded, so a failed read keeps the old picture. If no class was
  // created for the name, this clears the holder.
  picture.SetGraphic(std::move(graphic));
}

const TClassInfo& PictureClassInfo() {
  static const TClassInfo info = TClassBuilder<TPicture>("TPicture", nullptr)
                                     .Define([](TPicture& picture, TFiler& filer) {
                                       // The last argument makes the property depend on a graphic
                                       // being held.
                                       filer.DefineBinaryProperty(
                                           "Data", [&picture](TStream& s) { ReadPictureData(s, picture); },
                                           [&picture](TStream& s) { WritePictureData(s, picture); },
                                           picture.Graphic() != nullptr);
                                     })
                                     .Build();
  return info;
}

}  // namespace platform
