/*
 * Measures item text and draws parts of it. The extent functions ask the device layer for widths
 * and take out what the zero-width characters added, so these never use up room on a line. The
 * position, cell, range and drawing functions instead place the whole text once through Place,
 * then walk its visual cells from left to right, which is how right-to-left and reordered text
 * gets its coordinates. Item text arrives as raw bytes, and the item's flags decide whether they
 * are read as UTF-16 or as 8-bit characters.
 */
#include "foundation/graphics/text_measuring.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "foundation/graphics/scaled_canvas.h"
#include "foundation/text/item_text.h"
#include "foundation/text/special_chars.h"
#include "foundation/zt_settings.h"
#include "platform/gdi/gdi_types.h"
#include "platform/graphics/canvas.h"

namespace zt {
namespace {

bool IsZeroWidth(char16_t c) { return c == kZeroWidthSpace || c == kWordJoiner; }

// Raw UTF-16LE bytes as code units (an odd trailing byte is no character).
std::u16string Units(std::string_view raw, Integer count) {
  // The count is capped by the bytes really present and a negative one becomes 0, so the result
  // can be shorter than asked for; callers that need the true length take it from the returned
  // string.
  std::size_t n = std::min<std::size_t>(raw.size() / 2, count < 0 ? 0 : static_cast<std::size_t>(count));
  std::u16string units(n, u'\0');
  for (std::size_t i = 0; i < n; ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                     (static_cast<unsigned>(static_cast<unsigned char>(raw[2 * i + 1])) << 8));
  return units;
}

// Widths of the two zero-width characters, each measured at most once.
class ZeroWidths {
 public:
  ZeroWidths(TCanvas* canvas, TZTGraphicInterface* gi) : canvas_(canvas), gi_(gi) {}
  Integer Of(char16_t c) {
    // Any character other than the zero-width space is taken for the joiner, so callers test with
    // IsZeroWidth first. A width of -1 means not yet measured.
    Integer& w = c == kZeroWidthSpace ? space_ : joiner_;
    if (w < 0) {
      TSize size;
      gi_->GetTextExtentPoint32_W(canvas_, &c, 1, size);
      w = size.cx;
    }
    return w;
  }
  Integer Sum(const char16_t* str, Integer count) {
    Integer d = 0;
    for (Integer i = 0; i < count; ++i)
      if (IsZeroWidth(str[i])) d += Of(str[i]);
    return d;
  }

 private:
  TCanvas* canvas_;
  TZTGraphicInterface* gi_;
  Integer space_ = -1, joiner_ = -1;
};

}  // namespace

void GetTextExtentNoZeroWidth(TCanvas* canvas, const char16_t* str, Integer count, TZTGraphicInterface* gi,
                              TSize& size) {
  gi->GetTextExtentPoint32_W(canvas, str, count, size);
  // The common case ends here after one measurement. The upper bound guards against a negative
  // count, which would put the end of the range before its start.
  if (std::none_of(str, str + std::max<Integer>(count, 0), IsZeroWidth)) return;
  ZeroWidths widths(canvas, gi);
  size.cx -= widths.Sum(str, count);
}

Integer GetItemTextWidth(std::string_view text, TCanvas* canvas, TZTItemOptions flags, TZTGraphicInterface* gi) {
  TSize size;
  if (flags.IsUnicode()) {
    std::u16string units = Units(text, static_cast<Integer>(text.size() / 2));
    GetTextExtentNoZeroWidth(canvas, units.data(), static_cast<Integer>(units.size()), gi, size);
  } else {
    gi->GetTextExtentPoint32_A(canvas, text.data(), static_cast<Integer>(text.size()), size);
  }
  return size.cx;
}

void GetTextExtentExRaw(TCanvas* canvas, std::string_view raw, Integer count, TZTItemOptions flags, Integer maxExtent,
                        Integer* pdx, Integer& fit, TSize& size, TZTGraphicInterface* gi) {
  // For an empty count pdx is left as it was; only fit and size are set.
  if (count <= 0) {
    fit = 0;
    size = TSize{};
    return;
  }
  if (!flags.IsUnicode()) {
    count = std::min<Integer>(count, static_cast<Integer>(raw.size()));
    gi->GetTextExtentExPoint_A(canvas, raw.data(), count, maxExtent, &fit, pdx, size);
    // The extent call reports the size of the whole text, so when only a part fits, that part is
    // measured again to make size agree with fit.
    if (fit < count) gi->GetTextExtentPoint32_A(canvas, raw.data(), fit, size);
    return;
  }
  const std::u16string units = Units(raw, count);
  GetTextExtentExUnits(canvas, units.data(), static_cast<Integer>(units.size()), maxExtent, pdx, fit, size, gi);
}

void GetTextExtentExUnits(TCanvas* canvas, const char16_t* str, Integer count, Integer maxExtent, Integer* pdx,
                          Integer& fit, TSize& size, TZTGraphicInterface* gi) {
  const bool hasZeroWidth = std::any_of(str, str + std::max<Integer>(count, 0), IsZeroWidth);
  std::vector<Integer> temp;
  Integer* dx = pdx;
  // Taking out zero-width characters needs the cumulative extents, so a buffer stands in when the
  // caller did not ask for them.
  if (!dx && hasZeroWidth) {
    temp.assign(static_cast<std::size_t>(count) + 1, 0);
    dx = temp.data();
  }
  ZeroWidths widths(canvas, gi);
  Integer d = dx && hasZeroWidth ? widths.Sum(str, count) : 0;
  // The limit is widened by the width of all zero-width characters, or they would push visible
  // ones out. With extents 10, 14, 24, the middle character zero-width and a limit of 20, the
  // limit becomes 24 and all three characters are kept. INT_MAX stays as it is, and the sum is
  // made in 64 bits so that it cannot overflow.
  Integer extent = maxExtent == INT_MAX ? maxExtent : static_cast<Integer>(std::min<long long>(
                                                          static_cast<long long>(maxExtent) + d, INT_MAX));
  gi->GetTextExtentExPoint_W(canvas, str, count, extent, &fit, dx, size);
  fit = std::clamp<Integer>(fit, 0, count);
  if (d != 0) {
    for (Integer i = 0; i < fit; ++i) {
      if (!IsZeroWidth(str[i])) continue;
      // The character's own advance is the step between neighbouring extents; it is taken from its
      // entry and all later fitting ones. Extents 10, 14, 24 become 10, 10, 20. Entries from fit
      // onwards are not corrected.
      d = dx[i] - (i > 0 ? dx[i - 1] : 0);
      if (d != 0)
        for (Integer j = i; j < fit; ++j) dx[j] -= d;
    }
    while (fit > 0 && dx[fit - 1] > maxExtent) --fit;
  }
  if (fit < count) gi->GetTextExtentPoint32_W(canvas, str, fit, size);
  if (d != 0) {
    size.cx -= widths.Sum(str, fit);
    // The limit is checked again on the corrected width of the prefix measured as a whole. Each
    // dropped character brings a new measurement, so size and fit still belong together at the
    // end.
    while (fit >= 1 && size.cx > maxExtent) {
      --fit;
      gi->GetTextExtentPoint32_W(canvas, str, fit, size);
      size.cx -= widths.Sum(str, fit);
    }
  }
}

void GetItemTextExtentEx(TCanvas* canvas, std::string_view text, TZTItemOptions flags, Integer maxExtent, Integer* pdx,
                         Integer& fit, TSize& size, TZTGraphicInterface* gi) {
  GetTextExtentExRaw(canvas, text, ItemTextLength(text, flags), flags, maxExtent, pdx, fit, size, gi);
}

namespace {

// Places the whole item text (ligated for Unicode text or when the font has ligatures); the
// placed height, the signed high word of the result.
Integer PlacedHeight(TCanvas* canvas, std::string_view text, Integer length, TZTItemOptions flags,
                     platform::GCP_RESULTSW& results, TZTGraphicInterface* gi) {
  Cardinal r;
  if (flags.IsUnicode()) {
    std::u16string units = Units(text, length);
    r = gi->GetCharacterPlacement_W(canvas, units.data(), length, results, true);
  } else {
    r = gi->GetCharacterPlacement_A(canvas, text.data(), length, results, gi->FontHasLigationGlyphs(canvas));
  }
  // A result of 0x0012003C gives height 18. Failure gives 0, and a high word from 0x8000 up turns
  // negative; callers take anything below 1 as failure.
  return static_cast<std::int16_t>(r >> 16);
}

// Character placement of the whole item text.
struct Placement {
  // Character -> visual cell. Together with classes this is indexed by character, while dx is
  // indexed by visual cell; inverse leads from one to the other.
  std::vector<std::uint32_t> order;
  std::vector<Integer> dx;
  std::vector<char> classes;
  std::vector<Integer> inverse;  // visual cell -> character, -1 for none
  Integer height = 0;
};

bool Place(TCanvas* canvas, std::string_view text, Integer length, TZTItemOptions flags, TZTGraphicInterface* gi,
           Placement& p) {
  if (length <= 0) return false;
  p.order.assign(static_cast<std::size_t>(length), 0);
  p.dx.assign(static_cast<std::size_t>(length), 0);
  p.classes.assign(static_cast<std::size_t>(length), 0);
  platform::GCP_RESULTSW results;
  results.lStructSize = 36;
  // The results point into the vectors of p, so these must keep their size until the placement
  // call is done.
  results.lpOrder = p.order.data();
  results.lpDx = p.dx.data();
  results.lpClass = p.classes.data();
  results.nGlyphs = static_cast<std::uint32_t>(length);
  p.height = PlacedHeight(canvas, text, length, flags, results, gi);
  if (p.height < 1) return false;
  p.inverse.assign(static_cast<std::size_t>(length), -1);
  // Several characters can share a cell, as in a ligature; the last one then owns it. Order 0, 0,
  // 1 gives inverse 1, 2, -1: the first character has no cell and the last cell has no character.
  // Cells outside the text are skipped.
  for (Integer i = 0; i < length; ++i)
    if (p.order[static_cast<std::size_t>(i)] < static_cast<std::uint32_t>(length))
      p.inverse[p.order[static_cast<std::size_t>(i)]] = i;
  return true;
}

// The advance of visual cell j; zero-width characters of Unicode text take none.
Integer CellAdvance(const Placement& p, const std::u16string& units, Integer j) {
  // For 8-bit text units is empty, so the size test fails and the placed advance is used.
  Integer character = p.inverse[static_cast<std::size_t>(j)];
  if (character >= 0 && static_cast<std::size_t>(character) < units.size() &&
      IsZeroWidth(units[static_cast<std::size_t>(character)]))
    return 0;
  return p.dx[static_cast<std::size_t>(j)];
}

}  // namespace

// Fills length + 1 boundaries, where entry c + 1 is the trailing edge of character c and entry 0
// the leading edge of the first. All of them stay -1 when false is returned.
bool GetCharacterPositions(TCanvas* canvas, std::string_view text, Integer* positions, TZTItemOptions flags,
                           TZTGraphicInterface* gi) {
  const Integer length = ItemTextLength(text, flags);
  std::fill(positions, positions + length + 1, -1);
  Placement p;
  if (!Place(canvas, text, length, flags, gi, p)) return false;
  const std::u16string units = flags.IsUnicode() ? Units(text, length) : std::u16string();
  bool gaps = false;
  Integer s = 0;
  for (Integer j = 0; j < length; ++j) {
    Integer c = p.inverse[static_cast<std::size_t>(j)];
    if (c < 0) {
      gaps = true;
      continue;
    }
    Integer a = CellAdvance(p, units, j);
    // A right-to-left character ends at its left edge, others one past their right edge. Advances
    // 10 and 8 give 0, 11, 19 from left to right; the same two characters from right to left give
    // 18, 8, 0.
    if (p.classes[static_cast<std::size_t>(c)] == platform::GCPCLASS_HEBREW) {
      positions[c + 1] = s;
      if (c == 0) positions[0] = s + a;
    } else {
      positions[c + 1] = s + a + 1;
      if (c == 0) positions[0] = s;
    }
    s += a;
  }
  // A character without a cell takes the boundary before it, which the rising loop has already
  // filled. Inverse 1, 2, -1 with advances 12 and 6 gives 0, 0, 13, 19.
  if (gaps)
    for (Integer k = 0; k <= length; ++k)
      if (positions[k] == -1) positions[k] = k == 0 ? 0 : positions[k - 1];
  return true;
}

// Same walk as GetCharacterPositions, but keeps left edge, width and direction for each character,
// without the extra 1. On failure each Left stays -1.
bool GetCharacterCells(TCanvas* canvas, std::string_view text, TZTCharCell* cells, TZTItemOptions flags,
                       TZTGraphicInterface* gi) {
  const Integer length = ItemTextLength(text, flags);
  std::fill(cells, cells + length, TZTCharCell{-1, 0, false});
  Placement p;
  if (!Place(canvas, text, length, flags, gi, p)) return false;
  const std::u16string units = flags.IsUnicode() ? Units(text, length) : std::u16string();
  bool gaps = false;
  Integer s = 0;
  for (Integer j = 0; j < length; ++j) {
    const Integer c = p.inverse[static_cast<std::size_t>(j)];
    if (c < 0) {
      gaps = true;
      continue;
    }
    const Integer a = CellAdvance(p, units, j);
    cells[c] = TZTCharCell{s, a, p.classes[static_cast<std::size_t>(c)] == platform::GCPCLASS_HEBREW};
    s += a;
  }
  // A character that shares another's cell becomes an empty cell at the left edge of the character
  // before it, with the same direction.
  if (gaps)
    for (Integer k = 0; k < length; ++k)
      if (cells[k].Left < 0)
        cells[k] = k == 0 ? TZTCharCell{0, 0, false} : TZTCharCell{cells[k - 1].Left, 0, cells[k - 1].RightToLeft};
  return true;
}

bool GetTextRangeCoords(TCanvas* canvas, std::string_view text, Integer start, Integer count, TZTItemOptions flags,
                        Integer& left, Integer& right, TZTGraphicInterface* gi) {
  const Integer length = ItemTextLength(text, flags);
  // start counts from 1, and a count of 0 is allowed and gives equal edges. left and right are not
  // touched when false is returned.
  if (start < 1 || count < 0 || start - 1 + count > length) return false;
  std::vector<Integer> positions(static_cast<std::size_t>(length) + 1);
  if (!GetCharacterPositions(canvas, text, positions.data(), flags, gi)) return false;
  left = positions[static_cast<std::size_t>(start - 1)];
  right = positions[static_cast<std::size_t>(start - 1 + count)];
  // In right-to-left text the start lies to the right: with boundaries 18, 8, 0 the first
  // character gives 18 and 8, returned as left 8 and right 18.
  if (right < left) std::swap(left, right);
  return true;
}

bool GetItemTextGlyphs(TCanvas* canvas, std::string_view text, Integer* advances, char16_t* glyphs,
                       TZTItemOptions flags, Integer& glyphCount, TZTGraphicInterface* gi) {
  const Integer length = ItemTextLength(text, flags);
  std::fill(advances, advances + length, 0);
  std::fill(glyphs, glyphs + 2 * length, u'\0');
  if (length <= 0) return false;
  platform::GCP_RESULTSW results;
  results.lStructSize = 36;
  results.lpDx = advances;
  results.lpGlyphs = glyphs;
  results.nGlyphs = 2 * static_cast<std::uint32_t>(length);
  Integer height = PlacedHeight(canvas, text, length, flags, results, gi);
  // Set even when the placement fails, but left as it was for empty text, which returns earlier.
  glyphCount = static_cast<Integer>(results.nGlyphs);
  return height > 0;
}

namespace {


}  // namespace

// Draws characters firstChar to lastChar, counted from 1 and both included. False means that
// nothing was drawn: placement is not wanted, the part is empty or the placing failed.
bool TryDrawTextPart(TCanvas* measureCanvas, TCanvas* drawCanvas, std::string_view text, TZTItemOptions flags,
                     Integer firstChar, Integer lastChar, Integer x, Integer y, bool scaled, bool usePlacement,
                     TZTGraphicInterface* gi) {
  if (!usePlacement) return false;
  const Integer length = ItemTextLength(text, flags);
  firstChar = std::max<Integer>(firstChar, 1);
  lastChar = std::min<Integer>(lastChar, length);
  if (firstChar > lastChar) return false;
  // Must live until the last output call, since its destructor puts the mapping back, also on the
  // early return below. Only x and y are multiplied; cell widths and height are used just as
  // measureCanvas gives them.
  TZTScaledCanvas scale(drawCanvas, gi, scaled);
  x = scale.Scale(x);
  y = scale.Scale(y);
  // The characters themselves are drawn, also on another canvas: the device layer shapes them
  // as the measuring did, and recorded pages keep text (glyph numbers would reach exports as
  // wrong characters).
  Placement p;
  if (!Place(measureCanvas, text, length, flags, gi, p)) return false;
  const std::u16string units = flags.IsUnicode() ? Units(text, length) : std::u16string();
  std::vector<Integer> cell(static_cast<std::size_t>(length));
  for (Integer j = 0; j < length; ++j) cell[static_cast<std::size_t>(j)] = CellAdvance(p, units, j);

  auto inPart = [&](Integer c) { return c >= firstChar - 1 && c <= lastChar - 1; };
  std::vector<bool> pending(static_cast<std::size_t>(length), false);
  for (Integer c = firstChar - 1; c <= lastChar - 1; ++c) pending[static_cast<std::size_t>(c)] = true;
  // A cell counts only if it has a character, that character is in the part and it is not drawn
  // yet. Characters without a cell stay pending but are never asked for, so they cannot keep the
  // loop going.
  auto pendingAt = [&](Integer j) {
    Integer c = p.inverse[static_cast<std::size_t>(j)];
    return c >= 0 && inPart(c) && pending[static_cast<std::size_t>(c)];
  };

  // Each pass draws the leftmost run of visual cells still pending, clipped to the run.
  for (bool drew = true; drew;) {
    drew = false;
    Integer offset = 0;
    for (Integer j = 0; j < length; ++j) {
      if (!pendingAt(j)) {
        offset += cell[static_cast<std::size_t>(j)];
        continue;
      }
      Integer width = 0;
      // Neighbouring cells are joined into one run. If the cells hold characters 0, 2, 1 and the
      // part is 0 and 1, two passes are needed, for the first and the last cell.
      for (Integer k = j; k < length && pendingAt(k); ++k) {
        pending[static_cast<std::size_t>(p.inverse[static_cast<std::size_t>(k)])] = false;
        width += cell[static_cast<std::size_t>(k)];
      }
      // With x 100, cells of 10, 8 and 6 and only the middle one wanted, the clip runs from 110 to
      // 118.
      TRect clip{x + offset, y, x + offset + width, y + p.height};
      const Integer options = platform::ETO_CLIPPED | platform::ETO_OPAQUE;
      // The whole text is put out from x each time and the clip shows just the run, so letters
      // keep the shapes and order their neighbours give them. The opaque option also fills the
      // clip with the background colour.
      if (flags.IsUnicode()) gi->ExtTextOut_W(drawCanvas, x, y, options, &clip, units.data(), length, nullptr);
      else gi->ExtTextOut_A(drawCanvas, x, y, options, &clip, text.data(), length, nullptr);
      drew = true;
      break;
    }
  }
  return true;
}

}  // namespace zt
