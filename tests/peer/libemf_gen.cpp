// Writes two enhanced metafiles with libEMF (an independent EMF producer) for the peer test:
//   DIR/shapes.emf  filled shapes, a thick line and a filled path, in MM_TEXT
//   DIR/text.emf    text in a font, "opaque" text and a rectangle, in MM_ANISOTROPIC (scale 1/2)
//   DIR/align.emf   "Ab" in 20-pixel Liberation Sans with advances 12 and 10 under each of the
//                   nine text alignments, row by row (top, baseline, bottom) and left, centre,
//                   right in each row, at (50 + 100 column, 40 + 60 row), in MM_TEXT
// libEMF's reference device is 1024 x 768 pixels on 320 x 240 mm, so a 100 x 75 mm frame is
// 320 x 240 device pixels; the coordinates below are those pixels (halved in text.emf).
// Built only where libemf-dev is installed; not part of the test program itself.
#include <libEMF/emf.h>

#include <cstdio>
#include <string>

namespace {

const RECT kFrame = {0, 0, 10000, 7500};  // 0.01 mm

// libEMF's WCHAR is 16 bits wide.
std::basic_string<WCHAR> Wide(const char16_t* s) {
  std::basic_string<WCHAR> out;
  for (; *s; ++s) out.push_back(static_cast<WCHAR>(*s));
  return out;
}

void Background(HDC dc, int width, int height) {
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
  Rectangle(dc, 0, 0, width + 1, height + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

bool Shapes(const std::string& path) {
  HDC dc = CreateEnhMetaFileA(0, path.c_str(), &kFrame, "libemf_gen\0shapes\0");
  if (!dc) return false;
  Background(dc, 320, 240);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  SelectObject(dc, pen);
  SelectObject(dc, red);
  Rectangle(dc, 20, 20, 120, 100);
  SelectObject(dc, blue);
  Ellipse(dc, 140, 20, 240, 100);
  SelectObject(dc, green);
  const POINT triangle[] = {{20, 200}, {120, 200}, {70, 130}};
  Polygon(dc, triangle, 3);
  SelectObject(dc, magenta);
  const POINT squares[] = {{140, 130}, {180, 130}, {180, 170}, {140, 170},
                           {200, 130}, {240, 130}, {240, 170}, {200, 170}};
  const INT counts[] = {4, 4};
  PolyPolygon(dc, squares, counts, 2);
  HPEN thick = CreatePen(PS_SOLID, 7, RGB(0, 0, 255));
  SelectObject(dc, thick);
  const POINT line[] = {{260, 20}, {300, 120}};
  Polyline(dc, line, 2);

  // A filled path (libEMF records no bitmaps).
  HBRUSH cyan = CreateSolidBrush(RGB(0, 200, 200));
  SelectObject(dc, cyan);
  BeginPath(dc);
  MoveToEx(dc, 280, 150, nullptr);
  LineTo(dc, 310, 180);
  LineTo(dc, 280, 210);
  LineTo(dc, 250, 180);
  CloseFigure(dc);
  EndPath(dc);
  FillPath(dc);

  SelectObject(dc, GetStockObject(BLACK_PEN));
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(thick);
  DeleteObject(pen);
  DeleteObject(red);
  DeleteObject(blue);
  DeleteObject(green);
  DeleteObject(magenta);
  DeleteObject(cyan);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  if (!emf) return false;
  DeleteEnhMetaFile(emf);
  return true;
}

bool Text(const std::string& path) {
  HDC dc = CreateEnhMetaFileA(0, path.c_str(), &kFrame, "libemf_gen\0text\0");
  if (!dc) return false;
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, 640, 480, nullptr);
  SetViewportExtEx(dc, 320, 240, nullptr);
  Background(dc, 640, 480);

  LOGFONTW lf;
  memset(&lf, 0, sizeof lf);
  lf.lfHeight = -48;  // 24 device pixels
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = ANSI_CHARSET;
  const std::basic_string<WCHAR> face = Wide(u"Liberation Sans");
  memcpy(lf.lfFaceName, face.c_str(), (face.size() + 1) * sizeof(WCHAR));
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 255));
  const std::basic_string<WCHAR> hello = Wide(u"libEMF text");
  ExtTextOutW(dc, 40, 40, 0, nullptr, hello.c_str(), static_cast<UINT>(hello.size()), nullptr);

  // libEMF puts this rectangle into rclBounds and leaves the text's own rectangle empty, so
  // readers draw no box here.
  SetBkColor(dc, RGB(0, 160, 0));
  SetTextColor(dc, RGB(0, 0, 0));
  const RECT box = {40, 160, 600, 240};
  const std::basic_string<WCHAR> opaque = Wide(u"Opaque");
  ExtTextOutW(dc, 60, 170, ETO_OPAQUE, &box, opaque.c_str(), static_cast<UINT>(opaque.size()), nullptr);

  HBRUSH brush = CreateSolidBrush(RGB(255, 128, 0));
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, brush);
  Rectangle(dc, 40, 300, 600, 440);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(brush);
  DeleteObject(font);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  if (!emf) return false;
  DeleteEnhMetaFile(emf);
  return true;
}

bool Align(const std::string& path) {
  HDC dc = CreateEnhMetaFileA(0, path.c_str(), &kFrame, "libemf_gen\0align\0");
  if (!dc) return false;
  SetMapMode(dc, MM_TEXT);
  LOGFONTW lf;
  memset(&lf, 0, sizeof lf);
  lf.lfHeight = -20;
  lf.lfWeight = FW_NORMAL;
  const std::basic_string<WCHAR> face = Wide(u"Liberation Sans");
  memcpy(lf.lfFaceName, face.c_str(), (face.size() + 1) * sizeof(WCHAR));
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(dc, font);
  const UINT vertical[] = {TA_TOP, TA_BASELINE, TA_BOTTOM};
  const UINT horizontal[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
  const std::basic_string<WCHAR> text = Wide(u"Ab");
  INT dx[] = {12, 10};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      SetTextAlign(dc, vertical[row] | horizontal[column]);
      ExtTextOutW(dc, 50 + 100 * column, 40 + 60 * row, 0, nullptr, text.c_str(), 2, dx);
    }
  }
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  if (!emf) return false;
  DeleteEnhMetaFile(emf);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: libemf_gen DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!Shapes(dir + "/shapes.emf") || !Text(dir + "/text.emf") || !Align(dir + "/align.emf")) {
    std::fprintf(stderr, "libEMF could not write the metafiles\n");
    return 1;
  }
  return 0;
}
