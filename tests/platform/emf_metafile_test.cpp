// Metafile handles (TEnhMetaFile and the handle functions) and the TMetafile picture.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/graphics/picture.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/wmf_records.h"
#include "platform/rtl/streams.h"
#include "tests/platform/emf_test_support.h"

namespace platform {
namespace {

using Bytes = std::vector<Byte>;

// Building from a range keeps zero bytes, which metafile data is full of.
std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(EnhMetaFileHandles, BitsHeaderCopyDelete) {
  const Bytes bytes = emf_test::SampleMetafile();
  // Taken before the first handle exists, so the equal count at the end shows that the original
  // and the copy were both released.
  const std::size_t before = GdiObjectCount();
  HENHMETAFILE h = SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data());
  ASSERT_NE(h, 0u);

  // A null buffer asks only for the size. The same convention holds for the header below.
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), bytes.size());
  Bytes out(bytes.size());
  // A buffer of 10 bytes gets the result 0 rather than a cut metafile, so callers must ask for the
  // size first.
  EXPECT_EQ(GetEnhMetaFileBits(h, 10, out.data()), 0u) << "buffer too small";
  EXPECT_EQ(GetEnhMetaFileBits(h, static_cast<std::uint32_t>(out.size()), out.data()), bytes.size());
  EXPECT_EQ(out, bytes);

  EXPECT_EQ(GetEnhMetaFileHeader(h, 0, nullptr), sizeof(ENHMETAHEADER));
  ENHMETAHEADER header{};
  EXPECT_EQ(GetEnhMetaFileHeader(h, sizeof header, &header), sizeof header);
  EXPECT_EQ(header.rclFrame, (RECTL{265, 265, 3678, 2249}));
  EXPECT_EQ(header.nRecords, 11u);

  HENHMETAFILE copy = CopyEnhMetaFile(h);
  ASSERT_NE(copy, 0u);
  EXPECT_NE(copy, h);
  // The first delete ends the handle, so the second finds nothing and reports false.
  EXPECT_TRUE(DeleteEnhMetaFile(h));
  EXPECT_FALSE(DeleteEnhMetaFile(h));
  EXPECT_EQ(GetEnhMetaFileBits(copy, 0, nullptr), bytes.size()) << "the copy outlives the original";
  EXPECT_TRUE(DeleteEnhMetaFile(copy));
  EXPECT_EQ(GdiObjectCount(), before);

  // The handle 0 and a live handle of another kind are both turned down: a stock brush is a GDI
  // object but not a metafile.
  EXPECT_EQ(GetEnhMetaFileBits(0, 0, nullptr), 0u);
  EXPECT_FALSE(DeleteEnhMetaFile(GetStockObject(WHITE_BRUSH)));
}

TEST(TMetafilePicture, LoadsSizesSavesAndClones) {
  const Bytes bytes = emf_test::SampleMetafile();
  // The extra bytes stand for whatever follows a picture in a larger stream. The loader must leave
  // the position just before them.
  TStringStream in(AsString(bytes) + "tail");
  TMetafile mf;
  int changes = 0;
  // One load must give one notification, however many properties it sets.
  mf.OnChange = [&](TGraphic&) { ++changes; };
  mf.LoadFromStream(in);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(in.Position(), static_cast<Int64>(bytes.size())) << "the stream stops after the metafile";
  EXPECT_FALSE(mf.Empty());
  EXPECT_TRUE(mf.Enhanced());
  // The frame is in units of 0.01 mm, so its width 3678 - 265 = 3413 is the picture's width as it
  // stands.
  EXPECT_EQ(mf.MMWidth(), 3678 - 265);
  EXPECT_EQ(mf.MMHeight(), 2249 - 265);
  EXPECT_EQ(mf.Width(), 129);  // 3413 * 96 / 2540 = 128.99
  EXPECT_EQ(mf.Height(), 75);  // 1984 * 96 / 2540 = 74.99

  // Pixels turn into 0.01 mm at 96 per inch: 200 * 2540 / 96 = 5291.67, kept as 5292. Back again,
  // 5292 * 96 / 2540 = 200.01 gives 200, so the rounding doesn't move the pixel size.
  mf.SetSize(200, 100);
  EXPECT_EQ(mf.MMWidth(), 5292);
  EXPECT_EQ(mf.Width(), 200);
  EXPECT_EQ(mf.Height(), 100);

  TStringStream out("");
  mf.SaveToStream(out);
  // The size set above belongs to the picture alone: the records and the frame inside the metafile
  // are saved byte for byte as loaded.
  EXPECT_EQ(out.DataString(), AsString(bytes));

  HENHMETAFILE h = mf.Handle();
  ASSERT_NE(h, 0u);
  EXPECT_EQ(mf.Handle(), h);
  std::unique_ptr<TGraphic> clone = mf.Clone();
  auto* copy = dynamic_cast<TMetafile*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Width(), 200);
  // The clone has a handle of its own, so clearing the first picture can't take the records away
  // from the second. It also keeps the size of 200 set by hand, not the 129 from the frame.
  EXPECT_NE(copy->Handle(), h);
  EXPECT_EQ(GetEnhMetaFileBits(copy->Handle(), 0, nullptr), bytes.size());
  EXPECT_EQ(copy->DrawSource().surface, nullptr);

  mf.Clear();
  EXPECT_TRUE(mf.Empty());
  EXPECT_EQ(mf.Handle(), 0u);
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 0u) << "Clear frees the picture's handle";
}

// A frame from outside bytes wider or higher than a size can say: the size stops at the
// largest there is.
TEST(TMetafilePicture, AFrameBeyondEverySizeGivesTheLargest) {
  Bytes bytes = emf_test::SampleMetafile();
  ENHMETAHEADER header;
  std::memcpy(&header, bytes.data(), sizeof header);
  // The width becomes 3678 - (INT32_MIN + 265) = 2147487061, which is 3414 more than INT32_MAX.
  // The height becomes INT32_MIN - 265. In 32-bit arithmetic both would wrap and change sign,
  // which the checks on the signs of Width and Height would catch.
  header.rclFrame.left = INT32_MIN + 265;
  header.rclFrame.bottom = INT32_MIN;
  std::memcpy(bytes.data(), &header, sizeof header);
  TStringStream in(AsString(bytes));
  TMetafile mf;
  mf.LoadFromStream(in);
  EXPECT_EQ(mf.MMWidth(), INT32_MAX);
  EXPECT_EQ(mf.MMHeight(), INT32_MIN);
  EXPECT_GT(mf.Width(), 0);
  EXPECT_LT(mf.Height(), 0);
}

TEST(TMetafilePicture, SetHandleTakesOwnership) {
  const Bytes bytes = emf_test::SampleMetafile();
  HENHMETAFILE h = SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data());
  {
    TMetafile mf;
    // From here the picture owns the handle, so the test must not delete it. The end of the block
    // destroys the picture, and the handle with it.
    mf.SetHandle(h);
    EXPECT_EQ(mf.Handle(), h);
    EXPECT_EQ(mf.MMWidth(), 3413);
  }
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 0u) << "freed with the picture";
}

TEST(TMetafilePicture, BadDataLeavesThePictureUnchanged) {
  Bytes bytes = emf_test::SampleMetafile();
  TMetafile mf;
  TStringStream good(AsString(bytes));
  mf.LoadFromStream(good);
  // The EOF record is the last 20 bytes and its size field starts at byte 4 of it, so this changes
  // the lowest byte of that size.
  bytes[bytes.size() - 20 + 4] = 3;  // EOF size no longer a multiple of 4
  // The lengths are given because some of these literals contain zero bytes, at which a string
  // built from the pointer alone would end.
  for (const std::string& bad : {AsString(bytes), std::string("\1\0\0\0", 4), std::string("\xD7\xCD\xC6\x9A", 4),
                                 std::string("\1\0\x09\0\0\x03\xFF\xFF\0\0", 10)}) {
    TStringStream in(bad);
    try {
      mf.LoadFromStream(in);
      ADD_FAILURE() << "accepted bad data";
    } catch (const EInvalidGraphic& e) {
      EXPECT_STREQ(e.what(), "Metafile is not valid");
    }
    // The good picture's width is still there after each failure, so a load must finish checking
    // the new data before it replaces the old.
    EXPECT_EQ(mf.MMWidth(), 3413);
  }
}

// A placeable WMF becomes an EMF inside, stays not enhanced with its size from the bounding box
// and units per inch, and saves as a placeable WMF with the same bounding box.
TEST(TMetafilePicture, PlaceableWmfLoadsAndSavesAsWmf) {
  // The box is 1440 x 720 units at 1440 units per inch, so 1 x 0.5 inch: 2540 x 1270 in 0.01 mm,
  // and 96 pixels wide.
  WMFPLACEABLEHEADER p{};
  p.right = 1440;
  p.bottom = 720;
  p.inch = 1440;
  // The checksum covers the other header fields, so it must be computed after they are set.
  p.checksum = WmfPlaceableChecksum(p);
  METAHEADER h{};
  // WMF sizes count 16-bit words, not bytes: 9 words are the 18 bytes of the header.
  h.mtSize = 9 + 3;  // header and the EOF record (3 words)
  std::string bytes(reinterpret_cast<const char*>(&p), sizeof p);
  bytes.append(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append("\3\0\0\0\0\0", 6);

  TStringStream in(bytes + "more");
  TMetafile mf;
  mf.LoadFromStream(in);
  EXPECT_EQ(in.Position(), static_cast<Int64>(bytes.size()));
  EXPECT_FALSE(mf.Enhanced());
  EXPECT_NE(mf.Handle(), 0u);
  EXPECT_EQ(mf.Inch(), 1440);
  EXPECT_EQ(mf.MMWidth(), 2540);
  EXPECT_EQ(mf.MMHeight(), 1270);
  EXPECT_EQ(mf.Width(), 96);
  TStringStream out("");
  mf.SaveToStream(out);
  // Only the placeable header is compared, since the records after it are written anew from the
  // EMF held inside.
  EXPECT_EQ(out.DataString().substr(0, sizeof p), bytes.substr(0, sizeof p));
}

// A metafile that is not enhanced saves as a placeable WMF.
TEST(TMetafilePicture, NotEnhancedSavesPlaceableWmf) {
  const Bytes bytes = emf_test::SampleMetafile();
  TStringStream in(AsString(bytes));
  TMetafile mf;
  mf.LoadFromStream(in);
  // The flag alone chooses the format at saving: the data loaded above are still an EMF.
  mf.SetEnhanced(false);
  TStringStream out("");
  mf.SaveToStream(out);
  EXPECT_EQ(out.DataString().substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
}

TEST(TMetafilePicture, RegisteredAndFoundByThePictureLoader) {
  // Works only if the class has been registered under this name before the test runs.
  std::unique_ptr<TGraphic> g = CreateGraphicByClassName("TMetafile");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->ClassName(), "TMetafile");
  const Bytes bytes = emf_test::SampleMetafile();
  TStringStream in(AsString(bytes));
  // No class name is given here, so the loader has to recognise the metafile by its content.
  std::unique_ptr<TGraphic> loaded = LoadGraphicFromStream(in);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ClassName(), "TMetafile");
  EXPECT_EQ(loaded->Width(), 129);
}

}  // namespace
}  // namespace platform
