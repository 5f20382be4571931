// A canvas recording into a metafile picture.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
