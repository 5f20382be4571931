// Metafiles written by libEMF (libemf_gen.cpp), an independent producer: our reader accepts
// every record, the player draws each shape where libEMF put it, and the text records hold
// the text. Both files are 320 x 240 pixels of libEMF's reference device, so playing them onto
// a 320 x 240 surface maps one logical unit (half of one in text.emf) to one pixel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace platform {
namespace {

using emf_peer::CountNear;

class LibemfPeer : public ::testing::Test {
 protected:
  // The reference device's size, and the colours libemf_gen draws with.
  static constexpr int kWidth = 320, kHeight = 240;
  static constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00A000,
                            kMagenta = 0xFF00FF, kCyan = 0xC8C800, kOrange = 0x0080FF;

  void SetUp() override {
    const std::string& generator = zt::source_paths::LibemfGen();
    ASSERT_FALSE(generator.empty()) << "libemf_gen was not built; scripts/setup installs libemf-dev";
    const peer::ToolResult r = peer::RunTool({generator, dir_.Path()});
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  }
  std::vector<Byte> File(const char* name) const { return emf_peer::FileBytes(dir_.File(name)); }

  peer::TempDir dir_;
};

// Record counts by type, after every record has passed its own check.
std::map<std::uint32_t, int> CheckedRecordTypes(const TEmfReader& reader) {
  std::map<std::uint32_t, int> types;
  const TEmfStatus status = reader.ForEachRecord([&](const TEmfRecord& r) {
    ++types[r.type];
    return true;
  });
  EXPECT_TRUE(status.Ok()) << status.error;
  return types;
}

TEST_F(LibemfPeer, ReaderAcceptsEveryRecord) {
  const std::vector<Byte> shapes = File("shapes.emf"), text = File("text.emf");
  TEmfReader shapesReader(shapes), textReader(text);
  ASSERT_TRUE(shapesReader.Ok()) << shapesReader.Status().error;
  ASSERT_TRUE(textReader.Ok()) << textReader.Status().error;
  EXPECT_TRUE(shapesReader.Validate().Ok()) << shapesReader.Validate().error;
  EXPECT_TRUE(textReader.Validate().Ok()) << textReader.Validate().error;
  EXPECT_EQ(shapesReader.Header().rclFrame.right, 10000);
  EXPECT_EQ(shapesReader.Header().szlDevice.cx, 1024);
  EXPECT_EQ(shapesReader.Description(), std::u16string(u"libemf_gen\0shapes\0\0", 19));

  const auto shapeTypes = CheckedRecordTypes(shapesReader);
  EXPECT_EQ(shapeTypes.at(EMR_RECTANGLE), 2);
  EXPECT_EQ(shapeTypes.at(EMR_ELLIPSE), 1);
  EXPECT_EQ(shapeTypes.at(EMR_POLYGON16), 1);
  EXPECT_EQ(shapeTypes.at(EMR_POLYPOLYGON16), 1);
  EXPECT_EQ(shapeTypes.at(EMR_POLYLINE16), 1);
  EXPECT_EQ(shapeTypes.at(EMR_FILLPATH), 1);
  EXPECT_EQ(shapeTypes.at(EMR_CREATEPEN), 2);
  EXPECT_EQ(shapeTypes.at(EMR_CREATEBRUSHINDIRECT), 5);
  EXPECT_EQ(shapeTypes.at(EMR_EOF), 1);

  // The polypolygon's two squares as libEMF was given them.
  shapesReader.ForEachRecord([](const TEmfRecord& r) {
    if (r.type != EMR_POLYPOLYGON16) return true;
    const auto poly = EmfPoly(r);
    EXPECT_TRUE(poly.Ok()) << poly.Error();
    if (!poly.Ok()) return false;
    EXPECT_EQ(poly->polyCounts.ToVector(), (std::vector<std::uint32_t>{4, 4}));
    EXPECT_EQ(poly->Point(4).x, 200);
    EXPECT_EQ(poly->Point(7).y, 170);
    return false;
  });

  // The font and both strings; libEMF writes no advance array (offDx 0).
  std::vector<std::u16string> strings;
  std::u16string face;
  textReader.ForEachRecord([&](const TEmfRecord& r) {
    if (r.type == EMR_EXTTEXTOUTW) {
      const auto view = EmfExtTextOut(r);
      EXPECT_TRUE(view.Ok()) << view.Error();
      if (view.Ok()) {
        strings.push_back(view->text.Text());
        EXPECT_TRUE(view->text.dx.empty());
      }
    } else if (r.type == EMR_EXTCREATEFONTINDIRECTW) {
      const auto font = EmfExtCreateFont(r);
      EXPECT_TRUE(font.Ok()) << font.Error();
      if (font.Ok()) {
        face = font->FaceName();
        EXPECT_EQ(font->logFont.lfHeight, -48);
        EXPECT_EQ(font->logFont.lfWeight, FW_BOLD);
      }
    }
    return true;
  });
  EXPECT_EQ(strings, (std::vector<std::u16string>{u"libEMF text", u"Opaque"}));
  EXPECT_EQ(face, u"Liberation Sans");
}

struct TSample {
  int x, y;
  COLORREF color;
  const char* what;
};

TEST_F(LibemfPeer, PlayerDrawsTheShapesWhereLibemfPutThem) {
  const std::vector<Byte> bytes = File("shapes.emf");
  bool played = false;
  HDC dc = emf_peer::PlayOnWhite(bytes, kWidth, kHeight, played);
  EXPECT_TRUE(played);
  const TSample samples[] = {
      {70, 60, kRed, "inside the rectangle"},     {20, 60, kBlack, "the rectangle's 3-pixel edge"},
      {190, 60, kBlue, "inside the ellipse"},     {143, 25, kWhite, "outside the ellipse, inside its box"},
      {70, 180, kGreen, "inside the triangle"},   {30, 140, kWhite, "beside the triangle"},
      {160, 150, kMagenta, "first square"},       {220, 150, kMagenta, "second square"},
      {190, 150, kWhite, "between the squares"},  {280, 70, kBlue, "middle of the 7-pixel line"},
      {280, 180, kCyan, "inside the filled path"}, {255, 155, kWhite, "outside the path's diamond"},
      {5, 5, kWhite, "background"},               {315, 235, kWhite, "background"},
  };
  for (const TSample& s : samples) EXPECT_EQ(GetPixel(dc, s.x, s.y), s.color) << s.what << " at " << s.x << "," << s.y;
  DeleteDC(dc);
}

TEST_F(LibemfPeer, PlayerDrawsTheTextInItsMapping) {
  const std::vector<Byte> bytes = File("text.emf");
  bool played = false;
  HDC dc = emf_peer::PlayOnWhite(bytes, kWidth, kHeight, played);
  EXPECT_TRUE(played);
  // Window 640 x 480 on a viewport of 320 x 240: every logical coordinate halves.
  const TSample samples[] = {
      {25, 155, kOrange, "rectangle (40,300)-(600,440) halved"},
      {295, 215, kOrange, "the rectangle's far corner"},
      {15, 145, kWhite, "outside the rectangle"},
      {305, 225, kWhite, "outside the rectangle"},
  };
  for (const TSample& s : samples) EXPECT_EQ(GetPixel(dc, s.x, s.y), s.color) << s.what << " at " << s.x << "," << s.y;

  // "libEMF text" in 24-pixel bold from (20, 20): blue ink there and nowhere above or far
  // to the right of where that text ends.
  EXPECT_GT(CountNear(dc, {20, 20, 170, 46}, kBlue, 40), 300);
  EXPECT_EQ(CountNear(dc, {0, 0, kWidth, 18}, kBlue, 100), 0);
  EXPECT_EQ(CountNear(dc, {200, 0, kWidth, 60}, kBlue, 100), 0);
  // "Opaque" in black from (30, 85). Its ETO_OPAQUE rectangle is empty (libEMF writes the
  // box into rclBounds instead), so there is no green box, as LibreOffice draws it too.
  EXPECT_GT(CountNear(dc, {30, 85, 130, 115}, kBlack, 40), 150);
  EXPECT_EQ(CountNear(dc, {0, 0, kWidth, kHeight}, kGreen, 60), 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace platform
