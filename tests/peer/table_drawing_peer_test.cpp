// Tables painted into an enhanced metafile, turned into SVG by emf2svg-conv and drawn by
// rsvg-convert, show their borders in the places and colours of our own raster painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/graphics/png_image.h"
#include "tests/peer/tool_runner.h"
#include "tests/tables/table_paint_support.h"
#include "tests/tables/table_test_support.h"

namespace zt {
namespace {

using table_test::THostDoc;

// The document painted into a new metafile; its bytes.
std::string PaintToMetafile(TCustomZTFormattedData& doc) {
  platform::HDC dc = platform::CreateEnhMetaFileW(nullptr, nullptr, nullptr, u"zentrova\0tables\0\0");
  platform::TCanvas canvas;
  canvas.SetHandle(dc);
  doc.PaintTo(&canvas, platform::TRect{}, false, false, false, false, 0, 0, 0, doc.ItemCount() - 1);
  canvas.SetHandle(nullptr);
  const platform::HENHMETAFILE emf = platform::CloseEnhMetaFile(dc);
  std::string bytes(platform::GetEnhMetaFileBits(emf, 0, nullptr), '\0');
  platform::GetEnhMetaFileBits(emf, static_cast<std::uint32_t>(bytes.size()),
                               reinterpret_cast<platform::Byte*>(bytes.data()));
  platform::DeleteEnhMetaFile(emf);
  return bytes;
}

// emf2svg-conv centres one-pixel lines on pixel edges, so a pixel inside a border made of such
// lines gets the border's colour with up to a quarter of the paper's white mixed in: the
// peer's colour lies between ours and that mix (give or take 40 a channel).
bool Matches(platform::TColor ours, platform::TColor theirs) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int o = static_cast<int>((ours >> shift) & 0xFF), t = static_cast<int>((theirs >> shift) & 0xFF);
    const int mix = (3 * o + 255) / 4;
    if (t < std::min(o, mix) - 40 || t > std::max(o, mix) + 40) return false;
  }
  return true;
}

TEST(TableDrawingPeer, MetafileShowsTheSameBordersAsTheRasterPainting) {
  THostDoc doc;
  doc.width = 300;
  doc.color = 0xFFFFFF;
  // A raised table of lowered cells, then a table with colour borders.
  TZTTableItemInfo& raised = doc.AddTable(2, 2);
  raised.SetColor(0xD0E0F0);
  raised.SetBorderWidth(4);
  raised.SetBorderStyle(zttbRaised);
  raised.SetCellBorderWidth(3);
  raised.SetCellBorderStyle(zttbLowered);
  raised.SetCellHSpacing(6);
  table_test::NameCells(raised);
  TZTTableItemInfo& coloured = doc.AddTable(1, 3);
  coloured.SetBorderWidth(4);
  coloured.SetBorderStyle(zttbRaisedColor);
  coloured.SetBorderLightColor(0x00C0FF);
  coloured.SetBorderColor(0xC00000);
  coloured.SetCellBorderWidth(3);
  coloured.SetCellBorderStyle(zttbColor);
  coloured.SetCellBorderColor(0x0000C0);
  coloured.SetCellHSpacing(6);
  // A hidden side each: the peer draws the pens of whole rectangles one pixel wide.
  coloured.GetCells(0, 0)->VisibleBorders()->SetValues(true, true, true, false);
  coloured.GetCells(0, 1)->VisibleBorders()->SetValues(true, true, false, false);
  coloured.GetCells(0, 2)->VisibleBorders()->SetValues(false, true, true, true);
  table_test::NameCells(coloured);
  doc.FormatAll();
  const Integer width = doc.width, height = doc.DocumentHeight;
  auto raster = table_test::PaintShot(doc, width, height);

  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("tables.emf"), PaintToMetafile(doc));
  peer::ToolResult r =
      peer::RunTool({"/usr/bin/emf2svg-conv", "-i", dir.File("tables.emf"), "-o", dir.File("tables.svg")});
  ASSERT_TRUE(r.started) << "emf2svg-conv did not run; scripts/setup installs emf2svg";
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::string rsvg = peer::FindTool("rsvg-convert");
  ASSERT_FALSE(rsvg.empty()) << "scripts/setup installs librsvg2-bin";
  // The picture at the metafile's own size: one SVG unit a pixel.
  r = peer::RunTool({rsvg, "-b", "white", "-o", dir.File("tables.png"), dir.File("tables.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  platform::TPngImage png;
  png.LoadFromFile(dir.File("tables.png"));
  ASSERT_GE(png.Width(), width);
  ASSERT_GE(png.Height(), height);

  // Points inside every border side and in the middle of every cell's right half (clear of
  // the text): the peer's colour matches ours.
  std::vector<platform::TPoint> points;
  auto sides = [&](const platform::TRect& r) {
    const Integer cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    points.push_back({r.left + 1, cy});
    points.push_back({r.right - 2, cy});
    points.push_back({cx, r.top + 1});
    points.push_back({cx, r.bottom - 2});
  };
  for (TZTTableItemInfo* t : {&raised, &coloured}) {
    const TZTDrawLineInfo* d = doc.DrawItems[t->DrawItemNo];
    sides(platform::TRect{d->Left, d->Top, d->Left + t->Fmt.FWidth, d->Top + t->Fmt.FHeight});
    for (Integer c = 0; c < t->ColCount(); ++c) {
      const TZTTableCellData& cell = *t->GetCells(0, c);
      const Integer left = d->Left + cell.Left(), top = d->Top + cell.Top();
      sides(platform::TRect{left - 3, top - 3, left + cell.Width() + 3, top + cell.Height() + 3});
      points.push_back({left + cell.Width() * 3 / 4, top + cell.Height() / 2});
    }
  }
  Integer colourful = 0;
  for (const platform::TPoint& p : points) {
    const platform::TColor ours = raster->GetPixel(p.x, p.y);
    const platform::TColor theirs = static_cast<platform::TColor>(png.Surface().GetPixel(p.x, p.y) & 0xFFFFFF);
    EXPECT_TRUE(Matches(ours, theirs)) << "at " << p.x << "," << p.y << ": ours " << std::hex << ours << ", theirs "
                                    << theirs;
    colourful += ours != 0xFFFFFF ? 1 : 0;
  }
  // The colour table's light and dark sides, and the cells' colour border, by their colours.
  const TZTDrawLineInfo* d = doc.DrawItems[coloured.DrawItemNo];
  const Integer midY = d->Top + coloured.Fmt.FHeight / 2;
  auto theirsAt = [&](Integer x, Integer y) {
    return static_cast<platform::TColor>(png.Surface().GetPixel(x, y) & 0xFFFFFF);
  };
  EXPECT_TRUE(Matches(0x00C0FF, theirsAt(d->Left + 1, midY)));
  EXPECT_TRUE(Matches(0xC00000, theirsAt(d->Left + coloured.Fmt.FWidth - 2, midY)));
  EXPECT_TRUE(Matches(0x0000C0, theirsAt(d->Left + coloured.GetCells(0, 1)->Left() - 2, midY)));
  // Most points lie on drawn borders or coloured backgrounds, not on blank paper.
  EXPECT_GT(colourful, static_cast<Integer>(points.size()) / 2);
}

}  // namespace
}  // namespace zt
