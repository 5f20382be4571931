// The recording context: what each call becomes, read back with the metafile reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/pen_brush.h"
#include "platform/metafile/emf_player.h"
#include "platform/metafile/emf_reader.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/enh_metafile.h"
#include "platform/metafile/left_out_picture.h"
#include "platform/metafile/metafile_dc.h"
#include "tests/platform/font_test_support.h"

namespace platform {
namespace {

// Each test draws into a recording context and then checks the records that came out. CloseAndRead
// turns the context into a TRecorded, in which types and records run in parallel, so index i names
// the same record in both. To look inside one record, a test wraps its copied bytes with RecordOf
// and passes them to an Emf view function, or reads a single field with ValueOf. Several tests
// first assert the whole list of types, because the fixed record numbers used after it only hold
// if no record is missing or extra.
struct TRecorded {
  std::vector<Byte> bytes;
  ENHMETAHEADER header{};
  std::vector<std::uint32_t> types;
  std::vector<std::vector<Byte>> records;
};

// Closes the recording and reads every record back (through the handle, as a caller would).
TRecorded CloseAndRead(HDC dc) {
  TRecorded out;
  const HENHMETAFILE handle = CloseEnhMetaFile(dc);
  EXPECT_NE(handle, 0u);
  // A function that returns a value cannot use ASSERT, so a failed close is reported above and an
  // empty result goes back. Comparisons of the record types then fail in the calling test.
  if (!handle) return out;
  // The call with a null buffer only asks for the size. The second call fills the vector, after
  // which the handle is no longer needed.
  out.bytes.resize(GetEnhMetaFileBits(handle, 0, nullptr));
  GetEnhMetaFileBits(handle, static_cast<std::uint32_t>(out.bytes.size()), out.bytes.data());
  DeleteEnhMetaFile(handle);
  TEmfReader reader(out.bytes);
  EXPECT_TRUE(reader.Ok()) << reader.Status().error;
  EXPECT_TRUE(reader.Validate().Ok()) << reader.Validate().error;
  out.header = reader.Header();
  reader.ForEachRecord([&](const TEmfRecord& r) {
    out.types.push_back(r.type);
    // The whole record is copied, with its type and size in the first eight bytes, so structure
    // offsets hold within the copy.
    out.records.emplace_back(r.data, r.data + r.size);
    return true;
  });
  return out;
}

// The result borrows the vector's bytes instead of copying them, so the vector must outlive it and
// anything that still points into it.
TEmfRecord RecordOf(const std::vector<Byte>& bytes) {
  TEmfRecord r;
  std::memcpy(&r.type, bytes.data(), 4);
  r.size = static_cast<std::uint32_t>(bytes.size());
  r.data = bytes.data();
  return r;
}

// Reads the four bytes after the type and size. In the object records this is the object's index,
// in EMR_RESTOREDC the saved level. The record must hold at least 12 bytes; nothing here checks
// that.
std::uint32_t ValueOf(const std::vector<Byte>& record) {
  std::uint32_t v = 0;
  std::memcpy(&v, record.data() + 8, 4);
  return v;
}

std::vector<int> Advances(HDC dc, const char16_t* text, int count) {
  std::vector<int> ext(static_cast<std::size_t>(count));
  EXPECT_TRUE(GetTextExtentExPointW(dc, text, count, 0, nullptr, ext.data(), nullptr));
  // The extents are running totals, so each advance is the difference from the one before: 10, 18,
  // 25 becomes 10, 8, 7. Going from the end keeps ext[i - 1] a total until it has been used.
  for (int i = count - 1; i > 0; --i) ext[i] -= ext[i - 1];
  return ext;
}

std::vector<int> DxOf(const std::vector<Byte>& record) {
  auto view = EmfExtTextOut(RecordOf(record));
  EXPECT_TRUE(view) << view.Error();
  // An unreadable record has already failed the expectation above; the empty result keeps the view
  // from being used without a value.
  if (!view) return {};
  const auto dx = view->text.dx.ToVector();
  return std::vector<int>(dx.begin(), dx.end());
}

// Returns a bare header, since 24-bit pixels need no colour table, and hands the pixel bytes back
// through bits, replacing what was there.
std::vector<Byte> TinyDib(int width, int height, std::vector<Byte>& bits) {
  BITMAPINFOHEADER h{};
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = 24;
  // Rows are padded to a multiple of four bytes. A width of 2 gives 6 bytes rounded up to 8, so
  // two rows take 16; a width of 3 gives 9 rounded up to 12, so three rows take 36.
  const int stride = (width * 3 + 3) & ~3;
  h.biSizeImage = static_cast<std::uint32_t>(stride * height);
  // The padding bytes get 0x40 too. A zero found in a recorded row's padding therefore cannot have
  // come from this source.
  bits.assign(h.biSizeImage, 0x40);
  std::vector<Byte> info(sizeof h);
  std::memcpy(info.data(), &h, sizeof h);
  return info;
}

TEST(EmfRecorder, RecordsAPage) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, u"zentrova\0page\0\0");
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(dc->ObjectType(), OBJ_ENHMETADC);
  SetMapMode(dc, MM_TEXT);
  const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -16));
  SelectObject(dc, font);
  SelectObject(dc, font);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  ExtTextOutW(dc, 10, 20, 0, nullptr, u"Hello", 5, nullptr);
  // Measuring must happen while the font is selected and before the extra is set. It leaves no
  // trace in the metafile: the expected list has no record for it.
  const std::vector<int> plain = Advances(dc, u"Abc", 3);
  const int given[] = {5, 6, 7};
  ExtTextOutW(dc, 10, 40, 0, nullptr, u"Abc", 3, given);
  // The extra gets no record of its own. It reaches the metafile only through the advances of the
  // text drawn after it.
  SetTextCharacterExtra(dc, 2);
  const std::vector<int> spaced = Advances(dc, u"Abc", 3);
  ExtTextOutW(dc, 10, 60, 0, nullptr, u"Abc", 3, nullptr);
  const HBRUSH hatch = CreateHatchBrush(HS_CROSS, 0x0000FF);
  SelectObject(dc, hatch);
  Rectangle(dc, 100, 100, 200, 150);
  const TPoint line[] = {{50, 50}, {90, 60}, {60, 90}};
  Polyline(dc, line, 3);
  std::vector<Byte> bits;
  const std::vector<Byte> info = TinyDib(2, 2, bits);
  StretchDIBits(dc, 300, 200, 20, 20, 0, 0, 2, 2, bits.data(), reinterpret_cast<const BITMAPINFO*>(info.data()),
                DIB_RGB_COLORS, SRCCOPY);
  // The hatch brush is already selected, so the fill adds just its blit, with no select records
  // around it.
  const TRect bar{100, 160, 180, 162};
  FillRect(dc, &bar, hatch);
  const std::vector<int> hello = Advances(dc, u"Hello", 5);  // with the extra
  const TRecorded m = CloseAndRead(dc);

  const std::vector<std::uint32_t> expected{
      EMR_HEADER,      EMR_SETMAPMODE,  EMR_EXTCREATEFONTINDIRECTW, EMR_SELECTOBJECT,     EMR_SELECTOBJECT,
      EMR_SELECTOBJECT, EMR_EXTTEXTOUTW, EMR_EXTTEXTOUTW,           EMR_EXTTEXTOUTW,      EMR_CREATEBRUSHINDIRECT,
      EMR_SELECTOBJECT, EMR_RECTANGLE,   EMR_POLYLINE16,            EMR_STRETCHDIBITS,    EMR_BITBLT,
      EMR_EOF};
  ASSERT_EQ(m.types, expected);
  // Objects: the font once at index 1, selected by index twice; the stock pen never created.
  auto fontView = EmfExtCreateFont(RecordOf(m.records[2]));
  ASSERT_TRUE(fontView) << fontView.Error();
  EXPECT_EQ(fontView->ihFont, 1u);
  EXPECT_EQ(fontView->logFont.lfHeight, -16);
  EXPECT_EQ(ValueOf(m.records[3]), 1u);
  EXPECT_EQ(ValueOf(m.records[4]), 1u);
  // A stock object is named by a reserved value instead of a table index, so it needs no creation
  // record and takes no index.
  EXPECT_EQ(ValueOf(m.records[5]), EmfStockObject(BLACK_PEN));
  EXPECT_EQ(ValueOf(m.records[9]), 2u);
  const auto* brush = reinterpret_cast<const EMRCREATEBRUSHINDIRECT*>(m.records[9].data());
  EXPECT_EQ(brush->lb.lbStyle, BS_HATCHED);
  EXPECT_EQ(ValueOf(m.records[10]), 2u);

  // Text: the characters and always the advances (the font's, plus the extra when set).
  auto first = EmfExtTextOut(RecordOf(m.records[6]));
  ASSERT_TRUE(first) << first.Error();
  EXPECT_EQ(first->text.Text(), u"Hello");
  EXPECT_EQ(first->text.reference, (POINTL{10, 20}));
  std::vector<int> helloPlain = hello;
  // The record was made before the extra was set and the measuring was done after it, so the 2 is
  // taken off each advance again.
  for (int& a : helloPlain) a -= 2;
  EXPECT_EQ(DxOf(m.records[6]), helloPlain);
  EXPECT_EQ(DxOf(m.records[7]), (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(DxOf(m.records[8]), spaced);
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(spaced[i], plain[i] + 2);

  auto poly = EmfPoly(RecordOf(m.records[12]));
  ASSERT_TRUE(poly) << poly.Error();
  EXPECT_EQ(poly->PointCount(), 3u);
  EXPECT_EQ(poly->Point(1), (TPoint{90, 60}));
  // Record bounds include their last pixel. For the points, the smallest and largest x are used as
  // they are, 50 and 90.
  EXPECT_EQ(poly->bounds.left, 50);
  EXPECT_EQ(poly->bounds.right, 90);

  auto dib = EmfBlit(RecordOf(m.records[13]));
  ASSERT_TRUE(dib) << dib.Error();
  // The header alone takes 40 bytes, and the two padded rows of 8 bytes make up the 16 bytes of
  // bits.
  EXPECT_EQ(dib->source.bmi.size(), 40u);
  EXPECT_EQ(dib->source.bits.size(), 16u);
  // The right and bottom edges are inclusive: 300 + 20 - 1 = 319 and 200 + 20 - 1 = 219.
  EXPECT_EQ(dib->bounds, (RECTL{300, 200, 319, 219}));

  // The fill: a source-less pattern blit.
  const auto* fill = reinterpret_cast<const EMRBITBLT*>(m.records[14].data());
  EXPECT_EQ(fill->dwRop, PATCOPY);
  EXPECT_EQ(fill->cbBmiSrc, 0u);
  // TRect only serves to compare four numbers at once here. The record holds a position and a
  // size, so the bar from 100 to 180 and 160 to 162 appears as 80 wide and 2 high.
  EXPECT_EQ((TRect{fill->xDest, fill->yDest, fill->cxDest, fill->cyDest}), (TRect{100, 160, 80, 2}));

  EXPECT_EQ(m.header.nRecords, expected.size());
  // Index 0 is reserved for the metafile itself and counts as a handle, so the font at 1 and the
  // brush at 2 make three.
  EXPECT_EQ(m.header.nHandles, 3);
  EXPECT_EQ(m.header.nBytes, m.bytes.size());
  // The union of all that was drawn: left and top come from the first text at 10, 20, right and
  // bottom from the bitmap's last pixel.
  EXPECT_EQ(m.header.rclBounds, (RECTL{10, 20, 319, 219}));
  DeleteObject(font);
  DeleteObject(hatch);
}

// The header bounds follow the text's box, turned with the font's escapement.
TEST(EmfRecorder, TextBoundsFollowEscapement) {
  // Escapement is given in tenths of a degree, so 900 is a quarter turn counter-clockwise.
  for (int escapement : {0, 900}) {
    SCOPED_TRACE(escapement);
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    LOGFONTW lf = font_test::MakeLogFont(u"Liberation Sans", -20);
    lf.lfEscapement = lf.lfOrientation = escapement;
    const HFONT font = CreateFontIndirectW(lf);
    SelectObject(dc, font);
    ExtTextOutW(dc, 100, 100, 0, nullptr, u"Sideways text", 13, nullptr);
    const TRecorded m = CloseAndRead(dc);
    DeleteObject(font);
    const RECTL& b = m.header.rclBounds;
    const int wide = b.right - b.left, tall = b.bottom - b.top;
    if (escapement == 0) {
      // Thirteen characters on one line are far wider than they are high. The factor of 3 leaves
      // room for differences in font metrics, and the turned case swaps the two sides.
      EXPECT_GT(wide, 3 * tall);
      EXPECT_EQ(b.left, 100);
      EXPECT_EQ(b.top, 100);
    } else {
      // Up the page from the reference point; the line's height (top-aligned) to its right.
      EXPECT_GT(tall, 3 * wide);
      EXPECT_EQ(b.bottom, 100);
      EXPECT_EQ(b.left, 100);
      // A height of 20 starting at x = 100 reaches 119 when the edge is inclusive; the check
      // allows one pixel less.
      EXPECT_GE(b.right, 118);
    }
  }
}

// A text drawn while the context reads right to left says so in its own record as well as in
// the alignment record, so that a player reading only the text records keeps the direction.
TEST(EmfRecorder, RightToLeftTextCarriesItsReadingOrder) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -16));
  SelectObject(dc, font);
  ExtTextOutW(dc, 10, 10, 0, nullptr, u"abc", 3, nullptr);
  SetTextAlign(dc, TA_RTLREADING);
  ExtTextOutW(dc, 10, 30, 0, nullptr, u"\u05D0\u05D1.", 3, nullptr);
  // Resetting the alignment means the last text can get its direction only from the option passed
  // with it.
  SetTextAlign(dc, 0);
  ExtTextOutW(dc, 10, 50, ETO_RTLREADING, nullptr, u"\u05D2.", 2, nullptr);
  const TRecorded m = CloseAndRead(dc);
  DeleteObject(font);
  std::vector<std::uint32_t> options;
  for (std::size_t i = 0; i < m.types.size(); ++i) {
    if (m.types[i] != EMR_EXTTEXTOUTW) continue;
    auto view = EmfExtTextOut(RecordOf(m.records[i]));
    ASSERT_TRUE(view) << view.Error();
    // Only the reading order bit is kept, so other options the recorder may set do not disturb the
    // comparison.
    options.push_back(view->text.options & ETO_RTLREADING);
  }
  EXPECT_EQ(options, (std::vector<std::uint32_t>{0, ETO_RTLREADING, ETO_RTLREADING}));
}

// Text that asks for vertical advances (ETO_PDY) but gives none, as a metafile's text record
// without advances does when it is played into a recording: the recorder measures horizontal
// advances only, and its record says so, so that it stays whole for every reader.
TEST(EmfRecorder, TextWithoutTheVerticalAdvancesItAsksForIsRecordedWhole) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -16));
  SelectObject(dc, font);
  ExtTextOutW(dc, 10, 10, ETO_PDY, nullptr, u"abc", 3, nullptr);
  // With ETO_PDY each character takes a horizontal and a vertical advance, here (9, 0), (9, 1) and
  // (9, 2), so three characters need six numbers.
  const int pairs[] = {9, 0, 9, 1, 9, 2};
  ExtTextOutW(dc, 10, 30, ETO_PDY, nullptr, u"abc", 3, pairs);
  const TRecorded m = CloseAndRead(dc);
  DeleteObject(font);
  std::vector<std::size_t> advances;
  std::vector<std::uint32_t> options;
  for (std::size_t i = 0; i < m.types.size(); ++i) {
    if (m.types[i] != EMR_EXTTEXTOUTW) continue;
    auto view = EmfExtTextOut(RecordOf(m.records[i]));
    ASSERT_TRUE(view) << view.Error();
    advances.push_back(view->text.dx.size());
    options.push_back(view->text.options & ETO_PDY);
  }
  // The count and the option must agree, because a reader expects two numbers per character when
  // ETO_PDY is set. The first text has three advances with the bit cleared, the second six with
  // the bit kept.
  EXPECT_EQ(advances, (std::vector<std::size_t>{3, 6}));
  EXPECT_EQ(options, (std::vector<std::uint32_t>{0, ETO_PDY}));
}

TEST(EmfRecorder, EmptyMetafileIsValid) {
  const TRecorded m = CloseAndRead(CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(m.types, (std::vector<std::uint32_t>{EMR_HEADER, EMR_EOF}));
  // With inclusive edges, a right edge of -1 against a left edge of 0 means a width of zero, which
  // a rectangle of zeros would not: that would cover one pixel.
  EXPECT_EQ(m.header.rclBounds, (RECTL{0, 0, -1, -1}));
  // Only the reserved index 0 is counted, as no object was used.
  EXPECT_EQ(m.header.nHandles, 1);
  EXPECT_EQ(CloseEnhMetaFile(nullptr), 0u);
  HDC screen = GetDC(0);
  EXPECT_EQ(CloseEnhMetaFile(screen), 0u);  // no metafile context
  ReleaseDC(0, screen);
}

// A hollow brush paints nothing, so its fills are not recorded (readers would fill the area).
TEST(EmfRecorder, HollowBrushFillsRecordNothing) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const TRect box{10, 10, 50, 30};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  // A brush created as BS_NULL has its own handle, so the recorder must judge by the brush's style
  // and not just by the stock handle.
  LOGBRUSH hollow{BS_NULL, 0, 0};
  HBRUSH made = CreateBrushIndirect(&hollow);
  FillRect(dc, &box, made);
  FrameRect(dc, &box, made);
  DeleteObject(made);
  const TRecorded m = CloseAndRead(dc);
  // Fills are recorded as EMR_BITBLT, so none may appear. Records that create or select a brush
  // are not ruled out by this check.
  EXPECT_EQ(std::count(m.types.begin(), m.types.end(), EMR_BITBLT), 0);
}

TEST(EmfRecorder, ObjectIndicesAreReusedAndPensRecordedOnce) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const HPEN a = CreatePen(PS_SOLID, 3, 0x00FF00);
  const HPEN b = CreatePen(PS_DASH, 1, 0x0000FF);
  // Objects are recorded when first selected, not when created: both pens exist by now, yet the
  // second one's creation record comes after the first one's select.
  SelectObject(dc, a);
  SelectObject(dc, b);
  // The pen already has index 1, so this adds a select record and no second creation.
  SelectObject(dc, a);
  // A system-colour brush (COLOR_WINDOW + 1) lives only for its fill: created, used, deleted, index freed.
  const TRect box{0, 0, 10, 10};
  FillRect(dc, &box, static_cast<HBRUSH>(5 + 1));
  const HBRUSH solid = CreateSolidBrush(0x123456);
  SelectObject(dc, solid);
  const TRecorded m = CloseAndRead(dc);
  const std::vector<std::uint32_t> expected{EMR_HEADER,       EMR_CREATEPEN,    EMR_SELECTOBJECT,
                                            EMR_CREATEPEN,    EMR_SELECTOBJECT, EMR_SELECTOBJECT,
                                            EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_BITBLT,
                                            EMR_SELECTOBJECT, EMR_DELETEOBJECT, EMR_CREATEBRUSHINDIRECT,
                                            EMR_SELECTOBJECT, EMR_EOF};
  ASSERT_EQ(m.types, expected);
  EXPECT_EQ(ValueOf(m.records[1]), 1u);
  const auto* pen = reinterpret_cast<const EMRCREATEPEN*>(m.records[1].data());
  EXPECT_EQ(pen->lopn.lopnWidth.x, 3);
  EXPECT_EQ(ValueOf(m.records[3]), 2u);
  EXPECT_EQ(ValueOf(m.records[5]), 1u);
  EXPECT_EQ(ValueOf(m.records[6]), 3u);
  // The temporary brush is deselected before its delete record, so a player does not delete an
  // object that is still in use.
  EXPECT_EQ(ValueOf(m.records[9]), EmfStockObject(WHITE_BRUSH));  // back to the default brush
  EXPECT_EQ(ValueOf(m.records[10]), 3u);
  EXPECT_EQ(ValueOf(m.records[11]), 3u);  // the freed index again
  // Index 0, the two pens at 1 and 2, and index 3, which the two brushes share one after the
  // other.
  EXPECT_EQ(m.header.nHandles, 4);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(solid);
}

TEST(EmfRecorder, DeletedHandlesFreeTheirIndices) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < 40; ++i) {
    const HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(i));
    SelectObject(dc, pen);
    // The pen must be replaced in the context before it is deleted, or it would still be selected
    // at that moment.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  const TRecorded m = CloseAndRead(dc);
  EXPECT_EQ(std::count(m.types.begin(), m.types.end(), EMR_CREATEPEN), 40);
  // The check allows some of the 40 pens to end without a delete record. The handle count below
  // still proves reuse, since 40 pens without it would need 41 handles.
  EXPECT_GE(std::count(m.types.begin(), m.types.end(), EMR_DELETEOBJECT), 30);
  EXPECT_LE(m.header.nHandles, 10);
  // Every DELETEOBJECT names an index created before and not deleted since.
  std::vector<bool> live(64, false);
  for (std::size_t i = 0; i < m.types.size(); ++i) {
    // Zero stands for a record of another type, which the loop skips. It cannot be mistaken for an
    // object, because index 0 is reserved.
    const std::uint32_t ih = m.types[i] == EMR_CREATEPEN || m.types[i] == EMR_DELETEOBJECT ? ValueOf(m.records[i]) : 0;
    if (!ih) continue;
    ASSERT_LT(ih, live.size());
    // A creation needs an index that is free and a deletion one that is in use. Creating index 1
    // expects false and sets it to true; deleting it expects true and frees it again.
    EXPECT_EQ(live[ih], m.types[i] == EMR_DELETEOBJECT) << "record " << i;
    live[ih] = m.types[i] == EMR_CREATEPEN;
  }
}

// The records of a drawing do not depend on the handle values given out around it: objects
// found deleted together are deleted in the order of their indices.
TEST(EmfRecorder, DeletionsDoNotDependOnTheHandleValues) {
  auto record = [](int spread) {
    // These pens stay alive until the recording has been read, so the handle values they hold
    // cannot be given to the drawing's own pens. They are never selected, so they add no records
    // themselves.
    std::vector<HPEN> others;  // handles given out between the drawing's own
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 40; ++i) {
      // The remainder makes the gaps uneven. A spread of 5 gives 5 extra pens at i = 1 but 25 % 23
      // = 2 at i = 5, while a spread of 0 gives none at all.
      for (int k = 0; k < (i * spread) % 23; ++k) others.push_back(CreatePen(PS_SOLID, 1, 0));
      const HPEN pen = CreatePen(PS_SOLID, 1, static_cast<COLORREF>(i));
      SelectObject(dc, pen);
      SelectObject(dc, GetStockObject(BLACK_PEN));
      DeleteObject(pen);
    }
    const TRecorded m = CloseAndRead(dc);
    for (const HPEN other : others) DeleteObject(other);
    return m.bytes;
  };
  const std::vector<Byte> alone = record(0);
  for (const int spread : {1, 5, 7, 11}) EXPECT_EQ(record(spread), alone) << spread;
}

TEST(EmfRecorder, PatternBrushesAndExtendedPens) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const std::uint8_t rows[8] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
  const HBRUSH mono = CreateMonoPatternBrush(rows);
  SelectObject(dc, mono);
  const LOGBRUSH solid{BS_SOLID, 0x00FF00, 0};
  const std::uint32_t dashes[] = {6, 2};
  const HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, &solid, 2, dashes);
  ASSERT_NE(pen, 0u);
  SelectObject(dc, pen);
  const TRecorded m = CloseAndRead(dc);
  ASSERT_EQ(m.types, (std::vector<std::uint32_t>{EMR_HEADER, EMR_CREATEMONOBRUSH, EMR_SELECTOBJECT,
                                                 EMR_EXTCREATEPEN, EMR_SELECTOBJECT, EMR_EOF}));
  auto brush = EmfPatternBrush(RecordOf(m.records[1]));
  ASSERT_TRUE(brush) << brush.Error();
  const BITMAPINFOHEADER h = brush->pattern.InfoHeader();
  EXPECT_EQ(h.biBitCount, 1);
  EXPECT_EQ(h.biWidth, 8);
  // Each of the eight rows needs only one byte but is padded to four, which makes 32.
  ASSERT_EQ(brush->pattern.bits.size(), 32u);
  auto ext = EmfExtCreatePen(RecordOf(m.records[3]));
  ASSERT_TRUE(ext) << ext.Error();
  EXPECT_EQ(ext->record->elp.elpWidth, 4u);
  EXPECT_EQ(ext->styleEntries.ToVector(), (std::vector<std::uint32_t>{6, 2}));
  DeleteObject(mono);
  DeleteObject(pen);
}

TEST(EmfRecorder, PointFormsStatesAndClip) {
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // 40000 does not fit a signed 16-bit coordinate, whose largest value is 32767, so this line
  // needs the 32-bit record. The small polygon below fits the shorter form.
  const TPoint wide[] = {{0, 0}, {40000, 10}};
  Polyline(dc, wide, 2);
  const TPoint small[] = {{0, 0}, {10, 0}, {0, 10}};
  Polygon(dc, small, 3);
  SaveDC(dc);
  IntersectClipRect(dc, 1, 2, 30, 40);
  // The two mode changes have no record type of their own in the expected list. Together they
  // leave one EMR_MODIFYWORLDTRANSFORM that sets the identity.
  SetGraphicsMode(dc, GM_ADVANCED);
  SetGraphicsMode(dc, GM_COMPATIBLE);
  RestoreDC(dc, 1);
  HRGN region = CreateRectRgn(5, 5, 15, 25);
  SelectClipRgn(dc, region);
  MoveToEx(dc, 3, 4, nullptr);
  LineTo(dc, 8, 9);
  const TRecorded m = CloseAndRead(dc);
  const std::vector<std::uint32_t> expected{EMR_HEADER,      EMR_POLYLINE,  EMR_POLYGON16,
                                            EMR_SAVEDC,      EMR_INTERSECTCLIPRECT, EMR_MODIFYWORLDTRANSFORM,
                                            EMR_RESTOREDC,   EMR_EXTSELECTCLIPRGN, EMR_MOVETOEX,
                                            EMR_LINETO,      EMR_EOF};
  ASSERT_EQ(m.types, expected);
  EXPECT_EQ(reinterpret_cast<const EMRMODIFYWORLDTRANSFORM*>(m.records[5].data())->iMode,
            static_cast<std::uint32_t>(MWT_IDENTITY));
  // The call named the absolute level 1, but the record holds the relative -1. A player's context
  // may already have saved states of its own, where an absolute level would mean another one.
  EXPECT_EQ(static_cast<std::int32_t>(ValueOf(m.records[6])), -1);
  auto clip = EmfRegion(RecordOf(m.records[7]));
  ASSERT_TRUE(clip) << clip.Error();
  ASSERT_EQ(clip->rects.size(), 1u);
  EXPECT_EQ(clip->rects[0], (RECTL{5, 5, 15, 25}));
  EXPECT_EQ(m.header.rclBounds.right, 40000);
  DeleteObject(region);
}

TEST(EmfRecorder, BlitFromMemoryContextCarriesThePixels) {
  HDC memory = CreateSurfaceDC(4, 3);
  ASSERT_NE(memory, nullptr);
  SetPixel(memory, 2, 1, 0x0000FF);  // red
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  BitBlt(dc, 10, 10, 4, 3, memory, 0, 0, SRCCOPY);
  PatBlt(dc, 0, 0, 5, 5, PATCOPY);
  // The highest bit is the leftmost pixel, so the rows mark columns 0, 1 and 2 in turn.
  const std::uint8_t rows[3] = {0x80, 0x40, 0x20};  // a diagonal
  const HBITMAP mask = CreateMonoBitmap(4, 3, rows, 1);
  MaskBlt(dc, 20, 20, 4, 3, memory, 0, 0, mask, 0, 0, SRCCOPY);
  const TRecorded m = CloseAndRead(dc);
  DeleteDC(memory);
  DeleteObject(mask);
  ASSERT_EQ(m.types, (std::vector<std::uint32_t>{EMR_HEADER, EMR_BITBLT, EMR_BITBLT, EMR_MASKBLT, EMR_EOF}));
  auto masked = EmfBlit(RecordOf(m.records[3]));
  ASSERT_TRUE(masked) << masked.Error();
  EXPECT_EQ(masked->source.InfoHeader().biBitCount, 32);
  EXPECT_EQ(masked->mask.InfoHeader().biBitCount, 1);
  ASSERT_EQ(masked->mask.bits.size(), 12u);  // 3 rows of 4 bytes, bottom-up
  // The top row is stored last, at byte 8, and the bottom row first, at byte 0.
  EXPECT_EQ(masked->mask.bits[8], 0x80);
  EXPECT_EQ(masked->mask.bits[4], 0x40);
  EXPECT_EQ(masked->mask.bits[0], 0x20);
  auto blit = EmfBlit(RecordOf(m.records[1]));
  ASSERT_TRUE(blit) << blit.Error();
  const BITMAPINFOHEADER h = blit->source.InfoHeader();
  EXPECT_EQ(h.biWidth, 4);
  EXPECT_EQ(h.biHeight, 3);
  ASSERT_EQ(blit->source.bits.size(), 48u);
  const std::size_t at = ((3 - 1 - 1) * 4 + 2) * 4;  // row 1 from the top, bottom-up
  // A 32-bit pixel is stored as blue, green, red and a fourth byte. The offset is (1 * 4 + 2) * 4
  // = 24, so red is byte 26 and blue byte 24.
  EXPECT_EQ(blit->source.bits[at + 2], 255);
  EXPECT_EQ(blit->source.bits[at], 0);
  EXPECT_EQ(blit->bounds, (RECTL{10, 10, 13, 12}));
  EXPECT_FALSE(EmfBlit(RecordOf(m.records[2]))->source.Present());
  // The pattern fill starts at 0, 0, and the masked blit ends at 20 + 4 - 1 = 23 and 20 + 3 - 1 =
  // 22.
  EXPECT_EQ(m.header.rclBounds, (RECTL{0, 0, 23, 22}));
}

// Why the recording left a picture out, for each comment that says so; "-" for other records.
std::vector<std::string> LeftOutNotes(const TRecorded& m) {
  std::vector<std::string> notes;
  // The header and the end record are skipped, so note k belongs to record k + 1. Writing the test
  // as i + 1 < size also keeps it correct when there are no records.
  for (std::size_t i = 1; i + 1 < m.records.size(); ++i) {
    std::optional<std::string> why;
    if (m.types[i] == EMR_GDICOMMENT)
      if (const auto data = EmfCommentData(RecordOf(m.records[i]))) why = LeftOutPictureReason(*data);
    notes.push_back(why ? *why : "-");
  }
  return notes;
}

// A bitmap whose bits the recorder cannot keep is not drawn, and the metafile says so where it
// would have stood, in a comment other readers pass over; a bitmap whose last row only lacks its
// padding (which decoders accept) is kept whole. The note stays said when the metafile is played
// into another recording; other comments are not copied.
TEST(EmfRecorder, ABitmapThatCannotBeKeptLeavesANoteOfWhy) {
  std::vector<Byte> bits;
  const std::vector<Byte> info = TinyDib(3, 3, bits);  // 36 bytes of bits
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  // These calls go to the context's own methods, which take the sizes of the bits and the header.
  // Two full rows of 12 bytes and a last one of 9 make 33 the least that will do, so 6 is too few
  // and 33 is enough.
  EXPECT_EQ(dc->StretchDIBits(0, 0, 30, 30, 0, 0, 3, 3, bits.data(), 6, info.data(), info.size(), DIB_RGB_COLORS,
                              SRCCOPY),
            0);
  EXPECT_EQ(dc->StretchDIBits(0, 0, 30, 30, 0, 0, 3, 3, bits.data(), 33, info.data(), info.size(), DIB_RGB_COLORS,
                              SRCCOPY),
            3);
  EXPECT_EQ(dc->SetDIBitsToDevice(0, 0, 3, 3, 0, 0, 0, 3, bits.data(), 20, info.data(), info.size(), DIB_RGB_COLORS), 0);
  // In two bands of scan lines, said once.
  EXPECT_EQ(dc->SetDIBitsToDevice(0, 0, 3, 3, 0, 0, 0, 2, bits.data(), 24, info.data(), info.size(), DIB_RGB_COLORS), 0);
  EXPECT_EQ(dc->SetDIBitsToDevice(0, 0, 3, 3, 0, 0, 2, 1, bits.data(), 12, info.data(), info.size(), DIB_RGB_COLORS), 0);
  // An ordinary comment with a different identifier. It is kept in the recording it is made in,
  // where LeftOutNotes shows it as "-".
  const std::vector<Byte> other{'G', 'D', 'I', 'C', 1, 0, 0, 0};
  EXPECT_TRUE(dc->GdiComment(other));
  const TRecorded m = CloseAndRead(dc);
  EXPECT_EQ(LeftOutNotes(m), (std::vector<std::string>{"Bitmap image of 3 x 3 pixels needs 33 bytes of data and has 6", "-",
                                                       "Bitmap image of 3 x 3 pixels needs 33 bytes of data and has 20",
                                                       "Bitmap image of 3 x 3 pixels sent in bands of scan lines cannot "
                                                       "be kept",
                                                       "-"}));
  ASSERT_EQ(m.types[2], EMR_STRETCHDIBITS);
  auto kept = EmfBlit(RecordOf(m.records[2]));
  ASSERT_TRUE(kept) << kept.Error();
  ASSERT_EQ(kept->source.bits.size(), 36u);
  EXPECT_EQ(kept->source.bits[32], 0x40);
  EXPECT_EQ(kept->source.bits[33], 0);  // the padding added

  HDC copy = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  const TRect rect{0, 0, 100, 100};
  EXPECT_TRUE(PlayEnhMetaFileBytes(copy, m.bytes, rect));
  const TRecorded played = CloseAndRead(copy);
  std::vector<std::string> notes = LeftOutNotes(played);
  // Playing adds records of its own, which show as "-" and are dropped here so that just the
  // reasons are compared.
  notes.erase(std::remove(notes.begin(), notes.end(), "-"), notes.end());
  EXPECT_EQ(notes, (std::vector<std::string>{"Bitmap image of 3 x 3 pixels needs 33 bytes of data and has 6",
                                             "Bitmap image of 3 x 3 pixels needs 33 bytes of data and has 20",
                                             "Bitmap image of 3 x 3 pixels sent in bands of scan lines cannot be kept"}));
  // The ordinary comment would have been dropped as "-" above, so the count by type is what shows
  // it was not copied.
  EXPECT_EQ(std::count(played.types.begin(), played.types.end(), EMR_GDICOMMENT), 3);
}

}  // namespace
}  // namespace platform
