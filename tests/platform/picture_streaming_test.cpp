// The "Data" form of pictures in component streams.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/jpeg_image.h"
#include "platform/graphics/picture_streaming.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/metafile.h"
#include "platform/rtl/exceptions.h"
#include "tests/platform/emf_test_support.h"
#include "tests/platform/saved_graphic.h"

namespace platform {
namespace {

using test::Saved;

// Pins the byte form in which a picture is written to and read from a component stream: a length
// byte and class name, then for some classes a four-byte little-endian size, then the graphic's
// own saved bytes. The tests build these bytes by hand, so writer and reader are checked against
// the same independent text and not merely against each other. Further tests cover the view of a
// stream's remainder, and what a picture holds after reading no bytes, an unknown class or damaged
// data.
std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// The caller owns the bitmap. Its one red pixel off the corner gives the saved bytes some content
// to compare.
std::unique_ptr<TBitmap> SmallBitmap() {
  auto b = std::make_unique<TBitmap>(4, 3, pf24bit);
  b->SetPixel(1, 1, clRed);
  return b;
}

TEST(PictureStreaming, EachClassInItsForm) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TGraphic>()> make;
    int sizeField;  // 0: none; 1: the bytes' size; 2: the bytes' size plus 4
  };
  const Case cases[] = {
      {"TBitmap", [] { return std::unique_ptr<TGraphic>(SmallBitmap()); }, 1},
      {"TJPEGImage",
       [] {
         auto j = std::make_unique<TJPEGImage>();
         j->Assign(*SmallBitmap());
         return std::unique_ptr<TGraphic>(std::move(j));
       },
       1},
      {"TMetafile",
       [] {
         const std::vector<Byte> emf = emf_test::SampleMetafile();
         TStringStream in(std::string(emf.begin(), emf.end()));
         auto m = std::make_unique<TMetafile>();
         m->LoadFromStream(in);
         return std::unique_ptr<TGraphic>(std::move(m));
       },
       2},
      {"TPngImage",
       [] {
         auto p = std::make_unique<TPngImage>();
         p->Assign(*SmallBitmap());
         return std::unique_ptr<TGraphic>(std::move(p));
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPicture picture;
    picture.SetGraphic(c.make());
    const std::string bytes = Saved(*picture.Graphic());
    // With no bytes the comparisons below would hold for a graphic that was lost on the way, so
    // the case stops here.
    ASSERT_FALSE(bytes.empty());
    // The length byte counts the name's characters, with no terminator after it: TBitmap gives 7
    // and then the seven letters.
    std::string expected = std::string(1, static_cast<char>(std::strlen(c.name))) + c.name;
    // For a metafile the size counts its own four bytes too, so 100 bytes of data are announced as
    // 104, while a bitmap of 100 bytes says 100.
    if (c.sizeField) expected += Le32(static_cast<std::uint32_t>(bytes.size() + (c.sizeField == 2 ? 4 : 0)));
    expected += bytes;
    TStringStream out;
    WritePictureData(out, picture);
    EXPECT_EQ(out.DataString(), expected);

    // Reading starts from the hand-built bytes, not from the writer's output, so a mistake shared
    // by both sides cannot cancel out.
    TStringStream in(expected);
    TPicture back;
    ReadPictureData(in, back);
    ASSERT_NE(back.Graphic(), nullptr);
    EXPECT_EQ(back.Graphic()->ClassName(), c.name);
    EXPECT_EQ(Saved(*back.Graphic()), bytes);
  }
}

// Decoders read a memory stream's bytes in place; other streams are read into a copy.
TEST(PictureStreaming, RestOfAStreamInPlaceOrCopied) {
  TMemoryStream memory;
  memory.WriteString("..picture");
  memory.SetPosition(2);
  std::string holder;
  const std::string_view view = StreamRestView(memory, holder);
  EXPECT_EQ(view, "picture");
  // The pointer check proves that nothing was copied: the view starts two bytes into the stream's
  // own memory, and the position stays at 2.
  EXPECT_EQ(view.data(), static_cast<const char*>(memory.Memory()) + 2);
  EXPECT_TRUE(holder.empty());
  EXPECT_EQ(memory.Position(), 2);
  // Position 9 is the end of the nine characters, where the rest is an empty view.
  memory.SetPosition(9);
  EXPECT_TRUE(StreamRestView(memory, holder).empty());

  TStringStream text("..picture");
  text.SetPosition(2);
  EXPECT_EQ(StreamRestView(text, holder), "picture");
  EXPECT_EQ(holder, "picture");
  // Copying consumes the stream, unlike the view in place: two skipped characters plus seven read
  // leave it at 9.
  EXPECT_EQ(text.Position(), 9);
}

TEST(PictureStreaming, NoPictureAndUnknownClasses) {
  TPicture none;
  TStringStream out;
  WritePictureData(out, none);
  EXPECT_EQ(out.DataString(), std::string(1, '\0'));

  // The picture starts out holding a bitmap, so the null below shows that the read cleared it.
  TPicture picture;
  picture.SetGraphic(SmallBitmap());
  TStringStream unknown(std::string("\x05TFancy") + "whatever");
  ReadPictureData(unknown, picture);
  EXPECT_EQ(picture.Graphic(), nullptr);

  // A metafile of no bytes is an empty metafile.
  TStringStream emptyMetafile(std::string("\x09TMetafile") + Le32(4));
  ReadPictureData(emptyMetafile, picture);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_TRUE(picture.Graphic()->Empty());
}

TEST(PictureStreaming, DamagedDataRaisesAndKeepsThePicture) {
  const std::string cases[] = {
      std::string("\x07TBitmap") + Le32(100) + "BM",    // size beyond the data
      std::string("\x07TBitmap") + Le32(0xFFFFFFF0u),    // negative size
      std::string("\x07TBitmap") + Le32(2) + "XY",        // no bitmap
      std::string("\x07TBitmap") + "\x01\x00",            // cut inside the size
      std::string("\x09TMet"),                            // cut inside the name
  };
  for (const std::string& data : cases) {
    TPicture picture;
    picture.SetGraphic(SmallBitmap());
    // The address is compared, not the content: a failed read must leave the very same object in
    // place, not an equal replacement.
    const TGraphic* before = picture.Graphic();
    TStringStream in(data);
    EXPECT_ANY_THROW(ReadPictureData(in, picture));
    EXPECT_EQ(picture.Graphic(), before);
  }
}

}  // namespace
}  // namespace platform
