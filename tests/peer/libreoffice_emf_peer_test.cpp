// LibreOffice and our metafiles, both ways:
// - LibreOffice renders metafiles recorded through the metafile context to PNG; its pixels must
//   match our own playback of the same metafile.
// - LibreOffice writes a metafile from a drawing (flat ODF); our reader accepts it and the
//   player draws each shape where the drawing has it.
// LibreOffice starts slowly, so each test makes one soffice run over all its files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/pen_brush.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/metafile_dc.h"
#include "platform/rtl/streams.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/tool_runner.h"

namespace platform {
namespace {

using emf_peer::ChannelDistance;
using emf_peer::CountNear;

constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0, kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00A000,
                   kMagenta = 0xFF00FF, kOrange = 0x0080FF, kNavy = 0x800000, kPurple = 0x800080,
                   kCream = 0xE0FFFF, kCyan = 0xFFFF00, kGrey = 0x808080;

std::string SofficePath() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/opt/libreoffice/program"}) {
    const std::string path = std::string(dir) + "/soffice";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// One soffice run converting `files` to `format` into dir/out, with a profile of its own so
// that it neither meets another running soffice nor touches the user's.
peer::ToolResult Soffice(const peer::TempDir& dir, const std::string& format, const std::vector<std::string>& files) {
  std::vector<std::string> args = {SofficePath(),
                                   "--headless",
                                   "--norestore",
                                   "-env:UserInstallation=file://" + dir.File("profile"),
                                   "--convert-to",
                                   format,
                                   "--outdir",
                                   dir.File("out")};
  args.insert(args.end(), files.begin(), files.end());
  return peer::RunTool(args);
}

class LibreOfficeEmfPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SofficePath().empty()) GTEST_SKIP() << "soffice is not installed; scripts/setup installs libreoffice-draw-nogui";
  }
  peer::TempDir dir_;
};

// ---- LibreOffice renders what we record ----

// 384 x 288 pixels = 101.6 x 76.2 mm: whole 0.01 mm at 96 ppi.
constexpr int kWidth = 384, kHeight = 288;

struct TScene {
  const char* name;
  void (*draw)(HDC);
  // Points inside filled areas, in pixels of the metafile's frame, with their colour.
  std::vector<std::pair<TPoint, COLORREF>> samples;
};

HFONT SansFont(int height) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  std::memcpy(lf.lfFaceName, u"Liberation Sans", 16 * sizeof(char16_t));
  return CreateFontIndirectW(lf);
}

// Filled rectangles in distinct colours, a polygon, an ellipse, lines and text, in MM_TEXT.
void Blocks(HDC dc) {
  const HBRUSH cream = CreateSolidBrush(kCream), red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue),
               green = CreateSolidBrush(kGreen), magenta = CreateSolidBrush(kMagenta),
               orange = CreateSolidBrush(kOrange);
  const TRect all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, cream);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, red);
  Rectangle(dc, 20, 20, 130, 110);
  const TRect blueBlock{150, 20, 260, 110};
  FillRect(dc, &blueBlock, blue);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, green);
  Rectangle(dc, 280, 20, 364, 110);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, magenta);
  const TPoint triangle[] = {{20, 140}, {130, 140}, {75, 260}};
  Polygon(dc, triangle, 3);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, orange);
  Ellipse(dc, 150, 140, 260, 220);
  const HPEN thick = CreatePen(PS_SOLID, 6, kNavy);
  SelectObject(dc, thick);
  MoveToEx(dc, 280, 130, nullptr);
  LineTo(dc, 364, 190);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  const TPoint zigzag[] = {{150, 240}, {180, 270}, {210, 240}, {240, 270}};
  Polyline(dc, zigzag, 4);
  const HFONT font = SansFont(-24);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBlack);
  ExtTextOutW(dc, 290, 230, 0, nullptr, u"Text", 4, nullptr);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HGDIOBJ o : {HGDIOBJ(cream), HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(green), HGDIOBJ(magenta), HGDIOBJ(orange),
                    HGDIOBJ(thick), HGDIOBJ(font)})
    DeleteObject(o);
}

// The same kind of page through MM_ANISOTROPIC (1000 x 750 units on the 384 x 288 pixels),
// with opaque text and a 96 x 96 bitmap of four colours drawn on 96 x 96 pixels (stretched
// bitmaps are smoothed by LibreOffice and not by us, both as allowed).
void Mapped(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 1000, 750, nullptr);
  SetViewportExtEx(dc, kWidth, kHeight, nullptr);
  const HBRUSH cream = CreateSolidBrush(kCream), red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
  const TRect all{0, 0, 1000, 750};
  FillRect(dc, &all, cream);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, red);
  Rectangle(dc, 50, 50, 450, 300);
  SelectObject(dc, blue);
  const TPoint diamond[] = {{700, 50}, {900, 200}, {700, 350}, {500, 200}};
  Polygon(dc, diamond, 4);
  const HFONT font = SansFont(-60);
  SelectObject(dc, font);
  SetBkColor(dc, kGreen);
  SetTextColor(dc, kWhite);
  const TRect box{50, 400, 450, 520};
  ExtTextOutW(dc, 70, 420, ETO_OPAQUE, &box, u"Opaque", 6, nullptr);
  constexpr int kSide = 96, kStride = kSide * 3;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = kSide;
  h.biHeight = kSide;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biSizeImage = kStride * kSide;
  std::vector<Byte> bits(h.biSizeImage);
  for (int row = 0; row < kSide; ++row)  // bottom-up: cyan | magenta below, black | grey above
    for (int x = 0; x < kSide; ++x) {
      const COLORREF c = row < kSide / 2 ? (x < kSide / 2 ? kCyan : kMagenta) : (x < kSide / 2 ? kBlack : kGrey);
      Byte* p = &bits[row * kStride + x * 3];
      p[0] = Byte(c >> 16), p[1] = Byte(c >> 8), p[2] = Byte(c);
    }
  StretchDIBits(dc, 625, 375, 250, 250, 0, 0, kSide, kSide, bits.data(), reinterpret_cast<const BITMAPINFO*>(&h),
                DIB_RGB_COLORS, SRCCOPY);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  for (HGDIOBJ o : {HGDIOBJ(cream), HGDIOBJ(red), HGDIOBJ(blue), HGDIOBJ(font)}) DeleteObject(o);
}

void RecordScene(const TScene& scene, const std::string& path) {
  const std::u16string name = emf_peer::WideFileName(path);
  const TRect frame{0, 0, EmfPixelsToHimetric(kWidth), EmfPixelsToHimetric(kHeight)};
  HDC dc = CreateEnhMetaFileW(nullptr, name.c_str(), &frame, u"zentrova\0libreoffice peer\0\0");
  scene.draw(dc);
  DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

TPixelSurface LoadPng(const std::string& path) {
  TPngImage png;
  TFileStream stream(path, fmOpenRead);
  png.LoadFromStream(stream);
  return png.Surface();
}

// Where the picture lies on LibreOffice's page: the box of everything not white.
TRect InkBox(const TPixelSurface& s) {
  TRect box{s.Width(), s.Height(), 0, 0};
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (ChannelDistance(s.GetPixel(x, y), kWhite) > 16) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

// Pixels (0x00BBGGRR) of a width x height picture, row by row.
struct TPixels {
  int width = 0, height = 0;
  std::vector<COLORREF> px;
  COLORREF At(int x, int y) const { return px[std::size_t(y) * width + x]; }
};

TPixels FromDC(HDC dc, int width, int height) {
  TPixels p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.px.push_back(GetPixel(dc, x, y));
  return p;
}

TPixels FromSurface(const TPixelSurface& s, const TRect& box) {
  TPixels p{box.Width(), box.Height(), {}};
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) p.px.push_back(s.GetPixel(x, y));
  return p;
}

// The share of `theirs` pixels whose every channel lies within the range of that channel over
// our pixels at most `radius` away (± `slack`): edges that are anti-aliased (a blend of the
// colours on either side) or placed a pixel or two apart match, a wrong colour or a shape
// missing or displaced further does not.
double NeighbourhoodMatch(const TPixels& theirs, const TPixels& ours, int radius, int slack) {
  int matched = 0;
  for (int y = 0; y < theirs.height; ++y)
    for (int x = 0; x < theirs.width; ++x) {
      int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
      for (int v = std::max(0, y - radius); v <= std::min(ours.height - 1, y + radius); ++v)
        for (int u = std::max(0, x - radius); u <= std::min(ours.width - 1, x + radius); ++u)
          for (int c = 0; c < 3; ++c) {
            const int value = (ours.At(u, v) >> (8 * c)) & 0xFF;
            low[c] = std::min(low[c], value);
            high[c] = std::max(high[c], value);
          }
      bool inside = true;
      for (int c = 0; c < 3; ++c) {
        const int value = (theirs.At(x, y) >> (8 * c)) & 0xFF;
        inside = inside && value >= low[c] - slack && value <= high[c] + slack;
      }
      matched += inside;
    }
  return double(matched) / (double(theirs.width) * theirs.height);
}

// LibreOffice puts a metafile on a page (A4 at 96 ppi) at its frame's size, so the picture
// is found as the box of non-white pixels (the scenes paint their whole frame cream) and our
// playback is made at that box's size. Tolerances: LibreOffice anti-aliases edges, draws
// rectangles and ellipses with the right and bottom edge included (GDI leaves them out, one
// more pixel with a null pen), and rasterises text with its own hinting. So:
//   - each sample point inside a filled area is within kSampleSlack per channel of the colour
//     drawn, in both renderings;
//   - at least kMatchShare of LibreOffice's pixels are matched by ours within kRadius pixels
//     and kPixelSlack levels (NeighbourhoodMatch).
constexpr int kSampleSlack = 8, kRadius = 2, kPixelSlack = 16;
constexpr double kMatchShare = 0.999;  // both scenes match fully; a missing word costs 0.3%

TEST_F(LibreOfficeEmfPeer, RendersOurMetafilesLikeOurPlayer) {
  const TScene scenes[] = {
      {"blocks",
       Blocks,
       {{{75, 65}, kRed},
        {{205, 65}, kBlue},
        {{322, 65}, kGreen},
        {{75, 170}, kMagenta},
        {{205, 180}, kOrange},
        {{322, 160}, kNavy},
        {{10, 280}, kCream},
        {{370, 10}, kCream}}},
      {"mapped",
       Mapped,
       {{{96, 67}, kRed},            // (250, 175) units
        {{269, 77}, kBlue},          // (700, 200)
        {{150, 180}, kGreen},        // (390, 470): the opaque box right of the text
        {{264, 168}, kBlack},        // the bitmap (240..336, 144..240): top left
        {{312, 168}, kGrey},         // top right
        {{264, 216}, kCyan},         // bottom left
        {{312, 216}, kMagenta},      // bottom right
        {{370, 280}, kCream}}},
  };
  std::vector<std::string> files;
  for (const TScene& s : scenes) {
    files.push_back(dir_.File(std::string(s.name) + ".emf"));
    RecordScene(s, files.back());
  }
  const peer::ToolResult r = Soffice(dir_, "png", files);
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;

  for (std::size_t i = 0; i < files.size(); ++i) {
    const TScene& scene = scenes[i];
    SCOPED_TRACE(scene.name);
    const std::string png = dir_.File("out/" + std::string(scene.name) + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << r.output << r.errors;
    const TPixelSurface theirs = LoadPng(png);
    const TRect box = InkBox(theirs);
    // At 96 ppi the frame is kWidth x kHeight pixels.
    EXPECT_NEAR(box.Width(), kWidth, 2);
    EXPECT_NEAR(box.Height(), kHeight, 2);
    ASSERT_GT(box.Width(), kWidth / 2);
    ASSERT_GT(box.Height(), kHeight / 2);

    const std::vector<Byte> bytes = emf_peer::FileBytes(files[i]);
    bool played = false;
    HDC ours = emf_peer::PlayOnWhite(bytes, box.Width(), box.Height(), played);
    EXPECT_TRUE(played);
    const auto mapX = [&](int x) { return x * box.Width() / kWidth; };
    const auto mapY = [&](int y) { return y * box.Height() / kHeight; };
    for (const auto& [p, color] : scene.samples) {
      const COLORREF lo = theirs.GetPixel(box.left + mapX(p.x), box.top + mapY(p.y));
      const COLORREF our = GetPixel(ours, mapX(p.x), mapY(p.y));
      EXPECT_LE(ChannelDistance(lo, color), kSampleSlack) << "LibreOffice at " << p.x << "," << p.y << ": " << std::hex << lo;
      EXPECT_LE(ChannelDistance(our, color), kSampleSlack) << "ours at " << p.x << "," << p.y << ": " << std::hex << our;
    }
    const TPixels theirPixels = FromSurface(theirs, box), ourPixels = FromDC(ours, box.Width(), box.Height());
    const double share = NeighbourhoodMatch(theirPixels, ourPixels, kRadius, kPixelSlack);
    EXPECT_GE(share, kMatchShare);
    DeleteDC(ours);
  }
}

// ---- LibreOffice writes, we read ----

// A 100 x 75 mm page without margins: a cream background, a red block, a blue block with a
// 1 mm black border, a green triangle, an orange ellipse, a purple line and "Draw" in
// 20-point Liberation Sans with its top left at (75, 50) mm, and a 20 x 10 pixel greyscale
// picture (left half 0x40, right half 0xC0) on (45, 63)-(65, 73) mm, which LibreOffice writes
// as an RLE8 bitmap.
constexpr char kDrawing[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.graphics">
 <office:styles/>
 <office:automatic-styles>
  <style:page-layout style:name="PM1"><style:page-layout-properties fo:margin-top="0cm" fo:margin-bottom="0cm"
   fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="10cm" fo:page-height="7.5cm"
   style:print-orientation="landscape"/></style:page-layout>
  <style:style style:name="cream" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#ffffe0"/></style:style>
  <style:style style:name="red" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#ff0000"/></style:style>
  <style:style style:name="blue" style:family="graphic"><style:graphic-properties draw:stroke="solid"
   svg:stroke-color="#000000" svg:stroke-width="1mm" draw:fill="solid" draw:fill-color="#0000ff"/></style:style>
  <style:style style:name="green" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#00a000"/></style:style>
  <style:style style:name="orange" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#ff8000"/></style:style>
  <style:style style:name="line" style:family="graphic"><style:graphic-properties draw:stroke="solid"
   svg:stroke-color="#800080" svg:stroke-width="1.5mm"/></style:style>
  <style:style style:name="label" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="none" draw:textarea-vertical-align="top" draw:textarea-horizontal-align="left"
   fo:padding-top="0cm" fo:padding-bottom="0cm" fo:padding-left="0cm" fo:padding-right="0cm"
   draw:auto-grow-height="false" draw:auto-grow-width="false"/></style:style>
  <style:style style:name="P1" style:family="paragraph"><style:text-properties
   fo:font-family="'Liberation Sans'" fo:font-size="20pt" fo:color="#000000"/></style:style>
 </office:automatic-styles>
 <office:master-styles><style:master-page style:name="Plain" style:page-layout-name="PM1"/></office:master-styles>
 <office:body><office:drawing><draw:page draw:name="page1" draw:master-page-name="Plain">
  <draw:rect draw:style-name="cream" svg:x="0mm" svg:y="0mm" svg:width="100mm" svg:height="75mm"/>
  <draw:rect draw:style-name="red" svg:x="5mm" svg:y="5mm" svg:width="30mm" svg:height="20mm"/>
  <draw:rect draw:style-name="blue" svg:x="45mm" svg:y="5mm" svg:width="30mm" svg:height="20mm"/>
  <draw:polygon draw:style-name="green" svg:x="5mm" svg:y="35mm" svg:width="30mm" svg:height="30mm"
   svg:viewBox="0 0 3000 3000" draw:points="0,0 3000,0 1500,3000"/>
  <draw:ellipse draw:style-name="orange" svg:x="45mm" svg:y="40mm" svg:width="25mm" svg:height="20mm"/>
  <draw:line draw:style-name="line" svg:x1="80mm" svg:y1="5mm" svg:x2="95mm" svg:y2="30mm"/>
  <draw:frame draw:style-name="label" svg:x="75mm" svg:y="50mm" svg:width="24mm" svg:height="12mm">
   <draw:text-box><text:p text:style-name="P1">Draw</text:p></draw:text-box></draw:frame>
  <draw:frame svg:x="45mm" svg:y="63mm" svg:width="20mm" svg:height="10mm"><draw:image><office:binary-data>
iVBORw0KGgoAAAANSUhEUgAAABQAAAAKCAAAAACRPiE6AAAAFUlEQVR42mN0YICBBjiLiQELGCqCAKDGANQYSPHhAAAAAElFTkSuQmCC
  </office:binary-data></draw:image></draw:frame>
 </draw:page></office:drawing></office:body></office:document>
)";

// Millimetres on the page to pixels at 96 ppi.
int Px(double mm) { return int(mm * 96 / 25.4 + 0.5); }

TEST_F(LibreOfficeEmfPeer, MakesMetafilesOurPlayerDraws) {
  peer::WriteWholeFile(dir_.File("drawing.fodg"), kDrawing);
  const peer::ToolResult r = Soffice(dir_, "emf", {dir_.File("drawing.fodg")});
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::vector<Byte> bytes = emf_peer::FileBytes(dir_.File("out/drawing.emf"));
  ASSERT_FALSE(bytes.empty()) << r.output << r.errors;

  TEmfReader reader(bytes);
  ASSERT_TRUE(reader.Ok()) << reader.Status().error;
  const TEmfStatus valid = reader.Validate();
  EXPECT_TRUE(valid.Ok()) << valid.error << " at " << valid.offset;
  // The frame is the page (LibreOffice writes the inclusive 9999 x 7499).
  const RECTL frame = reader.Header().rclFrame;
  EXPECT_NEAR(frame.right - frame.left, 10000, 2);
  EXPECT_NEAR(frame.bottom - frame.top, 7500, 2);
  std::vector<std::u16string> strings;
  std::u16string face;
  std::vector<std::uint32_t> compressions;
  reader.ForEachRecord([&](const TEmfRecord& record) {
    if (record.type == EMR_STRETCHDIBITS) {
      const auto blit = EmfBlit(record);
      EXPECT_TRUE(blit.Ok()) << blit.Error();
      if (blit.Ok()) compressions.push_back(blit->source.InfoHeader().biCompression);
    } else if (record.type == EMR_EXTTEXTOUTW) {
      const auto text = EmfExtTextOut(record);
      EXPECT_TRUE(text.Ok()) << text.Error();
      if (text.Ok()) strings.push_back(text->text.Text());
    } else if (record.type == EMR_EXTCREATEFONTINDIRECTW) {
      const auto font = EmfExtCreateFont(record);
      EXPECT_TRUE(font.Ok()) << font.Error();
      if (font.Ok()) face = font->FaceName();
    }
    return true;
  });
  EXPECT_EQ(strings, std::vector<std::u16string>{u"Draw"});
  EXPECT_EQ(face, u"Liberation Sans");
  EXPECT_EQ(compressions, std::vector<std::uint32_t>{BI_RLE8});

  const int width = Px(100), height = Px(75);
  bool played = false;
  HDC dc = emf_peer::PlayOnWhite(bytes, width, height, played);
  EXPECT_TRUE(played);
  struct TSample {
    double x, y;  // mm
    COLORREF color;
    const char* what;
  };
  const TSample samples[] = {
      {20, 15, kRed, "red block"},         {60, 15, kBlue, "blue block"},
      {45, 15, kBlack, "its 1 mm border"}, {60, 5, kBlack, "its top border"},
      {20, 45, kGreen, "triangle"},        {30, 60, kCream, "beside the triangle's tip"},
      {57.5, 50, kOrange, "ellipse"},      {87.5, 17.5, kPurple, "middle of the line"},
      {2, 72, kCream, "background"},       {97, 2, kCream, "background"},
      {40, 30, kCream, "between the shapes"},
      {50, 68, 0x404040, "the picture's left half"},
      {60, 68, 0xC0C0C0, "the picture's right half"},
      {67, 68, kCream, "right of the picture"},
  };
  for (const TSample& s : samples) {
    const COLORREF c = GetPixel(dc, Px(s.x), Px(s.y));
    EXPECT_LE(ChannelDistance(c, s.color), 8) << s.what << " at " << s.x << "," << s.y << " mm: " << std::hex << c;
  }
  // "Draw": dark ink inside its frame and none right of where 20-point text of 4 letters ends.
  EXPECT_GT(CountNear(dc, {Px(75), Px(50), Px(99), Px(62)}, kBlack, 64), 150);
  EXPECT_EQ(CountNear(dc, {Px(75), Px(62), width, height}, kBlack, 64), 0);
  EXPECT_EQ(CountNear(dc, {Px(95), Px(40), width, height}, kBlack, 64), 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace platform
