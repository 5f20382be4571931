// The tables sample (tests/data/tables.ztf): the committed file is what the builder writes, it
// saves back unchanged, and the viewer loads it, lays its tables out and paints them.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "tests/support/golden_image.h"
#include "tests/tables/table_paint_support.h"
#include "tests/tables/table_samples.h"
#include "tests/tables/table_test_support.h"
#include "tests/viewer/viewer_fixture.h"
#include "tests/support/source_paths.h"

namespace zt::table_test {
namespace {

// Ties the committed sample file to the code that builds it and to the viewer that shows it. The
// first test builds the document, compares its saved bytes with the file, then loads the file and
// saves it again; run with ZT_UPDATE_GOLDEN=1 it rewrites the file instead. The second loads the
// same file into a viewer, formats it, checks the sizes of the tables down to the innermost one,
// and compares a painted picture with a golden image.
const std::string kTablesSample = zt::source_paths::TestDataDir() + "/tables.ztf";

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, which the caller tests for.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Save(TCustomZTData& doc) {
  platform::TStringStream out;
  EXPECT_TRUE(doc.SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, true));
  return out.DataString();
}

TEST(TablesSample, CommittedFileIsWhatTheBuilderWritesAndSavesBackUnchanged) {
  TZTStandaloneDocument doc;
  BuildTablesSample(doc);
  const std::string built = Save(doc);
  const char* update = std::getenv("ZT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the return. An update run compares nothing.
    std::ofstream(kTablesSample, std::ios::binary) << built;
    return;
  }
  const std::string committed = ReadFile(kTablesSample);
  ASSERT_FALSE(committed.empty()) << kTablesSample << " is missing; run with ZT_UPDATE_GOLDEN=1 to make it";
  EXPECT_TRUE(committed == built) << "regenerate with ZT_UPDATE_GOLDEN=1";
  TZTStandaloneDocument loaded;
  platform::TPointerStream in(committed);
  platform::TColor color = platform::clNone;
  ASSERT_TRUE(loaded.LoadZTFFromStream(in, color, nullptr, nullptr));
  EXPECT_TRUE(loaded.GetZTFWarnings().Empty());
  // The loaded document takes over the builder's save options, so both are written in the same
  // form and with the same style tables.
  loaded.SetZTFOptions(doc.GetZTFOptions());
  EXPECT_TRUE(Save(loaded) == committed);
}

class TablesSampleViewer : public viewer_test::ViewerTest {};

TEST_F(TablesSampleViewer, ShowsTheTables) {
  // The fixed size settles the width the text and tables are laid out in, and the size of the
  // picture compared below.
  viewer->SetBounds(0, 0, 640, 760);
  viewer->HandleNeeded();
  ASSERT_TRUE(viewer->LoadZTF(kTablesSample));
  EXPECT_TRUE(viewer->ZTFWarnings().Empty());
  viewer->Format();
  std::vector<TZTTableItemInfo*> tables;
  for (Integer i = 0; i < viewer->ItemCount(); ++i)
    if (auto* t = dynamic_cast<TZTTableItemInfo*>(viewer->ZTData->GetItem(i))) tables.push_back(t);
  // The report table comes first and the table of tables second, in the order the builder adds
  // them.
  ASSERT_EQ(tables.size(), 2u);
  for (TZTTableItemInfo* t : tables) {
    ExpectSoundGrid(*t);
    EXPECT_GT(t->Fmt.FWidth, 300);
    EXPECT_GT(t->Fmt.FHeight, 60);
  }
  // The table two levels down is laid out in its cell.
  auto* inner = dynamic_cast<TZTTableItemInfo*>(tables[1]->GetCells(1, 0)->GetItem(0));
  ASSERT_NE(inner, nullptr);
  auto* innermost = dynamic_cast<TZTTableItemInfo*>(inner->GetCells(0, 1)->GetItem(0));
  ASSERT_NE(innermost, nullptr);
  EXPECT_GT(innermost->Fmt.FWidth, 0);
  // A nested table is expected to fill exactly the width its cell offers.
  EXPECT_EQ(innermost->Fmt.FWidth, inner->GetCells(0, 1)->GetWidth());

  const platform::TRect client = viewer->ClientRect();
  auto shot = WhiteBitmap(client.Width(), client.Height());
  viewer->PaintDocumentTo(shot->Canvas(), client);
  // The report's title cell shows its colour right of its text.
  const TZTTableItemInfo& report = *tables[0];
  const TZTDrawLineInfo* d = viewer->ZTData->DrawItems[report.DrawItemNo];
  const TZTTableCellData& title = *report.GetCells(0, 0);
  // The point lies 6 pixels inside the title cell's right edge, at half its height. It is in
  // document coordinates, so the scroll offsets are taken off before the bitmap is read.
  const Integer x = d->Left + title.Left() + title.Width() - 6, y = d->Top + title.Top() + title.Height() / 2;
  EXPECT_EQ(shot->GetPixel(x - viewer->ZTData->GetHOffs(), y - viewer->ZTData->GetVOffs()), 0x6B3A1F);
  zt_test::ExpectMatchesGoldenFile(*shot, zt_test::GoldenPath("tables", "sample_tables_viewer"));
}

}  // namespace
}  // namespace zt::table_test
