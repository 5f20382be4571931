// A canvas recording into a metafile picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/metafile_canvas.h"

namespace platform {
namespace {

TEST(MetafileCanvas, DrawingBecomesThePicturesContentAndTheSizeStays) {
  TMetafile metafile;
  metafile.SetSize(794, 1123);
  {
    TMetafileCanvas canvas(metafile);
    canvas.Rectangle(10, 10, 100, 50);
  }
  ASSERT_FALSE(metafile.Empty());
  EXPECT_EQ(metafile.Width(), 794);
  EXPECT_EQ(metafile.Height(), 1123);
  const ENHMETAHEADER& header = metafile.EnhMetaFile()->Header();
  EXPECT_GT(header.nRecords, 2u);  // more than the header and the end record
  EXPECT_EQ(header.rclFrame.right, metafile.MMWidth());

  {
    TMetafileCanvas nothing(metafile);  // a new recording replaces the content
  }
  EXPECT_EQ(metafile.EnhMetaFile()->Header().nRecords, 2u);
  EXPECT_EQ(metafile.Width(), 794);
}

// A metafile picture drawn on the canvas (as a page draws a document's picture) plays its records
// into the recording, stretched onto the rectangle it is drawn in.
TEST(MetafileCanvas, AMetafilePictureDrawnOnItPlaysItsRecordsThere) {
  TMetafile picture;
  picture.SetSize(60, 30);
  {
    TMetafileCanvas canvas(picture);
    canvas.Ellipse(0, 0, 60, 30);
  }
  TMetafile page;
  page.SetSize(400, 300);
  {
    TMetafileCanvas canvas(page);
    canvas.StretchDraw(TRect{100, 100, 220, 160}, &picture);
  }
  TEmfReader reader(page.EnhMetaFile()->Bytes());
  ASSERT_TRUE(reader.Ok());
  std::vector<std::uint32_t> types;
  reader.ForEachRecord([&](const TEmfRecord& r) {
    types.push_back(r.type);
    return true;
  });
  EXPECT_EQ(std::count(types.begin(), types.end(), EMR_ELLIPSE), 1);
  const RECTL bounds = page.EnhMetaFile()->Header().rclBounds;
  EXPECT_NEAR(bounds.left, 100, 1);
  EXPECT_NEAR(bounds.top, 100, 1);
  EXPECT_NEAR(bounds.right, 219, 2);
  EXPECT_NEAR(bounds.bottom, 159, 2);
}

}  // namespace
}  // namespace platform
