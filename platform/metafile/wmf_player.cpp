// The WMF player: record dispatch, mapping, saved states, shapes and text.
#include "platform/metafile/wmf_player.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/palette.h"
#include "platform/metafile/wmf_player_impl.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"

namespace platform {
namespace wmf_detail {

namespace {

// Each record from the reader goes to Record, which checks the parameter words before reading them
// and then makes the matching GDI call on dc_ or hands the record to a helper such as Mapping,
// Text, Polys, Create or Blit. False means the parameters do not fit and ends playback, while
// records without effect return true. Text decodes bytes by charset_, which follows the selected
// font, so the stack of saved charsets has to move in step with the context's saved states. The
// depth limit bounds that stack; saves past it are only counted, so that their restores can be
// matched.
constexpr std::size_t kMaxWmfSaveDepth = 4096;

// The bytes as UTF-16 in the font's code page; with `dx` (one advance per byte) the advances
// per UTF-16 unit: a character made of several bytes gets their sum.
void DecodeText(std::string_view bytes, const std::vector<int>& dx, Byte charset, std::u16string& text,
                std::vector<int>& advances) {
  // A dx of another length than the string leaves `advances` empty, and Text then passes no
  // spacing.
  const bool withDx = dx.size() == bytes.size();
  if (charset == SYMBOL_CHARSET) {  // the font maps the bytes itself
    // Going through Byte prevents sign extension where char is signed: 0xE0 becomes 0x00E0 and not
    // 0xFFE0.
    for (char c : bytes) text.push_back(static_cast<char16_t>(static_cast<Byte>(c)));
    if (withDx) advances = dx;
    return;
  }
  const Cardinal cp = TextCodePageOfCharset(charset);
  // In a single-byte code page one byte gives one unit, so the advances carry over unchanged. If
  // the conversion fails or the length differs, the loop below starts over from an empty text.
  if (CodePageMaxCharSize(cp) == 1 && MultiByteToWide(cp, bytes, text) && text.size() == bytes.size()) {
    if (withDx) advances = dx;
    return;
  }
  text.clear();
  for (std::size_t i = 0; i < bytes.size();) {
    std::u16string one;
    std::size_t used = 1;
    MultiByteToWide(cp, bytes.substr(i, 1), one);
    // A lead byte on its own converts to nothing or to the default '?', which tells it from a '?'
    // really present in the string. Only then is the pair tried.
    const bool undefined = one.empty() || (one == u"?" && bytes[i] != '?');
    if (undefined && i + 1 < bytes.size()) {
      std::u16string two;
      if (MultiByteToWide(cp, bytes.substr(i, 2), two) && two.size() == 1) {
        one = two;
        used = 2;
      }
    }
    // A byte that cannot be decoded still yields a unit, so its advance is not lost and the
    // following text keeps its place.
    if (one.empty()) one.assign(1, u'?');
    text += one;
    if (withDx) {
      int sum = 0;
      // A two-byte character with advances 7 and 5 gets 12.
      for (std::size_t k = 0; k < used; ++k) sum += dx[i + k];
      advances.push_back(sum);
      // If one character becomes several units, the first carries the advance and the others get
      // 0, which keeps `advances` as long as `text`.
      advances.insert(advances.end(), one.size() - 1, 0);
    }
    i += used;
  }
}

}  // namespace

bool TWmfPlayer::Play(const TWmfReader& reader) {
  // The table grows as objects come (the header's object count is not trusted).
  bool ok = true;
  // Returning false stops the walk, so `ok` keeps the result of the record that failed. A metafile
  // without records counts as played.
  reader.ForEachRecord([&](const TWmfRecord& r) {
    ok = Record(r);
    return ok;
  });
  return ok;
}

TWmfPlayer::~TWmfPlayer() {
  // Placeholders and regions have no handle, and Delete resets its slot, so a handle deleted
  // during playback is not deleted again here.
  for (TWmfSlot& s : slots_)
    if (s.handle) DeleteObject(s.handle);
}

// ---- mapping and saved states ----

bool TWmfPlayer::Mapping(const TWmfRecord& r) {
  const bool viewport = r.function == META_SETVIEWPORTORG || r.function == META_SETVIEWPORTEXT ||
                        r.function == META_OFFSETVIEWPORTORG || r.function == META_SCALEVIEWPORTEXT;
  // Scaling takes a numerator and a denominator for each axis, four words; the other mapping
  // records take two.
  if (r.function == META_SCALEWINDOWEXT || r.function == META_SCALEVIEWPORTEXT) {
    if (!r.Has(4)) return false;
  } else if (!r.Has(2)) {
    return false;
  }
  // This comes after the size check, so a viewport record that is too short ends playback even
  // when its effect is passed over.
  if (viewport && fixedMapping_) return true;
  // Parameters are stored in reverse order of the GDI call's arguments: y comes first, then x.
  const int y = r.S(0), x = r.S(1);
  switch (r.function) {
    case META_SETWINDOWORG: SetWindowOrgEx(dc_, x, y, nullptr); break;
    case META_SETWINDOWEXT: SetWindowExtEx(dc_, x, y, nullptr); break;
    case META_SETVIEWPORTORG: SetViewportOrgEx(dc_, x, y, nullptr); break;
    case META_SETVIEWPORTEXT: SetViewportExtEx(dc_, x, y, nullptr); break;
    case META_OFFSETWINDOWORG: OffsetWindowOrgEx(dc_, x, y, nullptr); break;
    case META_OFFSETVIEWPORTORG: OffsetViewportOrgEx(dc_, x, y, nullptr); break;
    // Words 2, 1, 4, 3 scale x by 3/4 and y by 1/2.
    case META_SCALEWINDOWEXT: ScaleWindowExtEx(dc_, r.S(3), r.S(2), r.S(1), r.S(0), nullptr); break;
    default: ScaleViewportExtEx(dc_, r.S(3), r.S(2), r.S(1), r.S(0), nullptr); break;
  }
  return true;
}

void TWmfPlayer::SaveDC() {
  if (savedCharsets_.size() >= kMaxWmfSaveDepth) {
    ++skippedSaves_;
    return;
  }
  // The charset is pushed only when the context really saved its state; otherwise a later restore
  // would pick the wrong entry.
  if (platform::SaveDC(dc_) > 0) savedCharsets_.push_back(charset_);
}

void TWmfPlayer::RestoreDC(int which) {
  std::size_t depth = savedCharsets_.size();
  if (which < 0) {
    // Widening before the negation keeps even the smallest int from overflowing.
    std::size_t count = static_cast<std::size_t>(-static_cast<long long>(which));
    // The skipped saves are the newest, so a relative restore uses them up first. With 2 skipped
    // and 4096 real saves, -3 consumes both and becomes -1 on the context, leaving a depth of
    // 4095.
    const std::size_t skipped = std::min(count, skippedSaves_);
    skippedSaves_ -= skipped;
    count -= skipped;
    // A count beyond the saves made here is ignored, so a relative restore cannot reach states
    // saved before playback.
    if (count == 0 || count > depth) return;
    which = -static_cast<int>(count);
    depth -= count;
  } else {
    if (which == 0 || static_cast<std::size_t>(which) > depth) return;
    // A positive number names a real level, which is older than all skipped saves, so those are
    // dropped with it.
    skippedSaves_ = 0;
    depth = static_cast<std::size_t>(which) - 1;
  }
  if (!platform::RestoreDC(dc_, which)) return;
  // The entry at the new depth was pushed by the very save being restored. It must be read before
  // the resize removes it.
  charset_ = savedCharsets_[depth];
  savedCharsets_.resize(depth);
}

// ---- text ----

bool TWmfPlayer::Text(const TWmfRecord& r) {
  int x, y, count;
  std::uint32_t options = 0;
  std::optional<TRect> rect;
  std::size_t stringAt;
  if (r.function == META_TEXTOUT) {
    if (!r.Has(1) || r.S(0) < 0) return false;
    count = r.S(0);
    stringAt = 1;
    // The string is padded to whole words: 5 bytes take words 1 to 3, so y is word 4 and x is word
    // 5.
    const std::size_t after = stringAt + (static_cast<std::size_t>(count) + 1) / 2;
    if (!r.Has(after + 2)) return false;
    y = r.S(after);
    x = r.S(after + 1);
  } else {
    if (!r.Has(4) || r.S(2) < 0) return false;
    y = r.S(0);
    x = r.S(1);
    count = r.S(2);
    options = r.W(3);
    stringAt = 4;
    // The rectangle is in the record only with one of these flags, and it moves the string from
    // word 4 to word 8.
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
      if (!r.Has(8)) return false;
      rect = TRect{r.S(4), r.S(5), r.S(6), r.S(7)};
      stringAt = 8;
    }
    if (!r.Has(stringAt + (static_cast<std::size_t>(count) + 1) / 2)) return false;
  }
  if (options & ETO_GLYPH_INDEX) return true;  // glyph numbers of a font we may not have
  const std::span<const Byte> string = r.From(stringAt).first(static_cast<std::size_t>(count));
  std::vector<int> dx;
  const std::size_t dxAt = stringAt + (static_cast<std::size_t>(count) + 1) / 2;
  // The advances are optional and are used only if there is one for each byte. For 3 bytes without
  // a rectangle the string takes words 4 and 5, and the advances words 6 to 8.
  if (r.function == META_EXTTEXTOUT && count > 0 && r.Has(dxAt + static_cast<std::size_t>(count))) {
    for (int i = 0; i < count; ++i) dx.push_back(r.S(dxAt + static_cast<std::size_t>(i)));
  }
  std::u16string text;
  std::vector<int> advances;
  DecodeText(std::string_view(reinterpret_cast<const char*>(string.data()), string.size()), dx, charset_, text,
             advances);
  options &= ETO_OPAQUE | ETO_CLIPPED | ETO_RTLREADING;
  ExtTextOutW(dc_, x, y, options, rect ? &*rect : nullptr, text.data(), static_cast<int>(text.size()),
              advances.size() == text.size() && !text.empty() ? advances.data() : nullptr);
  return true;
}

// ---- polygons ----

bool TWmfPlayer::Polys(const TWmfRecord& r) {
  if (!r.Has(1)) return false;
  if (r.function == META_POLYPOLYGON) {
    const std::size_t polys = r.W(0);
    if (!r.Has(1 + polys)) return false;
    std::vector<int> counts;
    std::size_t total = 0;
    for (std::size_t i = 0; i < polys; ++i) {
      counts.push_back(r.W(1 + i));
      total += counts.back();
    }
    // Checked before the points are allocated, so the counts cannot ask for more than the record
    // holds. Two polygons of 3 and 4 points need 1 + 2 + 14 = 17 words.
    if (!r.Has(1 + polys + 2 * total)) return false;
    std::vector<TPoint> points(total);
    // Points are stored x before y, unlike the coordinates of most other records here.
    for (std::size_t i = 0; i < total; ++i) points[i] = {r.S(1 + polys + 2 * i), r.S(2 + polys + 2 * i)};
    if (polys > 0) PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(polys));
    return true;
  }
  if (r.S(0) < 0) return false;
  const std::size_t n = static_cast<std::size_t>(r.S(0));
  if (!r.Has(1 + 2 * n)) return false;
  std::vector<TPoint> points(n);
  for (std::size_t i = 0; i < n; ++i) points[i] = {r.S(1 + 2 * i), r.S(2 + 2 * i)};
  if (r.function == META_POLYGON) Polygon(dc_, points.data(), static_cast<int>(n));
  else Polyline(dc_, points.data(), static_cast<int>(n));
  return true;
}

// ---- dispatch ----

bool TWmfPlayer::Record(const TWmfRecord& r) {
  // One value records: the first word (some producers write two).
  auto value = [&](auto apply) {
    if (!r.Has(1)) return false;
    apply(r.W(0));
    return true;
  };
  auto color = [&](auto apply) {
    if (!r.Has(2)) return false;
    apply(r.L(0));
    return true;
  };
  // Boxes, listed bottom, right, top, left after `skip` words.
  auto box = [&](std::size_t skip, auto draw) {
    if (!r.Has(skip + 4)) return false;
    draw(r.S(skip + 3), r.S(skip + 2), r.S(skip + 1), r.S(skip));
    return true;
  };
  switch (r.function) {
    case META_SETBKMODE: return value([&](Word v) { SetBkMode(dc_, v); });
    case META_SETMAPMODE: return value([&](Word v) {
        if (!fixedMapping_) SetMapMode(dc_, v);
      });
    case META_SETROP2: return value([&](Word v) { SetROP2(dc_, v); });
    case META_SETPOLYFILLMODE: return value([&](Word v) { SetPolyFillMode(dc_, v); });
    case META_SETSTRETCHBLTMODE: return value([&](Word v) { SetStretchBltMode(dc_, v); });
    // The word is signed: 0xFFFF means -1 and draws the characters closer together.
    case META_SETTEXTCHAREXTRA: return value([&](Word v) { SetTextCharacterExtra(dc_, static_cast<std::int16_t>(v)); });
    case META_SETTEXTALIGN: return value([&](Word v) { SetTextAlign(dc_, v); });
    case META_SETBKCOLOR: return color([&](std::uint32_t c) { SetBkColor(dc_, c); });
    case META_SETTEXTCOLOR: return color([&](std::uint32_t c) { SetTextColor(dc_, c); });
    case META_SETWINDOWORG:
    case META_SETWINDOWEXT:
    case META_SETVIEWPORTORG:
    case META_SETVIEWPORTEXT:
    case META_OFFSETWINDOWORG:
    case META_OFFSETVIEWPORTORG:
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT: return Mapping(r);
    case META_SAVEDC: SaveDC(); return true;
    case META_RESTOREDC: return value([&](Word v) { RestoreDC(static_cast<std::int16_t>(v)); });
    case META_MOVETO:
    case META_LINETO:
      if (!r.Has(2)) return false;
      if (r.function == META_MOVETO) MoveToEx(dc_, r.S(1), r.S(0), nullptr);
      else LineTo(dc_, r.S(1), r.S(0));
      return true;
    case META_EXCLUDECLIPRECT: return box(0, [&](int l, int t, int rr, int b) { ExcludeClipRect(dc_, l, t, rr, b); });
    case META_INTERSECTCLIPRECT:
      return box(0, [&](int l, int t, int rr, int b) { IntersectClipRect(dc_, l, t, rr, b); });
    case META_OFFSETCLIPRGN:
      if (!r.Has(2)) return false;
      OffsetClipRgn(dc_, r.S(1), r.S(0));
      return true;
    case META_RECTANGLE: return box(0, [&](int l, int t, int rr, int b) { Rectangle(dc_, l, t, rr, b); });
    case META_ELLIPSE: return box(0, [&](int l, int t, int rr, int b) { Ellipse(dc_, l, t, rr, b); });
    case META_ROUNDRECT:
      // The two words in front of the box are the corner ellipse's height and width, in that
      // order.
      return box(2, [&](int l, int t, int rr, int b) { RoundRect(dc_, l, t, rr, b, r.S(1), r.S(0)); });
    case META_ARC:
    case META_PIE:
    case META_CHORD:
      return box(4, [&](int l, int t, int rr, int b) {
        // The three calls share one signature. Words 3 and 2 are the start point, words 1 and 0
        // the end point.
        auto* draw = r.function == META_ARC ? &Arc : r.function == META_PIE ? &Pie : &Chord;
        draw(dc_, l, t, rr, b, r.S(3), r.S(2), r.S(1), r.S(0));
      });
    case META_SETPIXEL:
      if (!r.Has(4)) return false;
      SetPixelV(dc_, r.S(3), r.S(2), r.L(0));
      return true;
    case META_POLYGON:
    case META_POLYLINE:
    case META_POLYPOLYGON: return Polys(r);
    case META_TEXTOUT:
    case META_EXTTEXTOUT: return Text(r);
    case META_SELECTOBJECT:
    case META_SELECTPALETTE: return value([&](Word v) { Select(v); });
    case META_DELETEOBJECT: return value([&](Word v) { Delete(v); });
    case META_REALIZEPALETTE: RealizePalette(dc_); return true;
    case META_SETPALENTRIES: {
      if (!r.Has(2)) return false;
      const std::size_t start = r.W(0), count = r.W(1);
      // A palette entry is four bytes, hence two words each after the start index and the count.
      if (!r.Has(2 + 2 * count)) return false;
      std::vector<PALETTEENTRY> entries(count);
      if (count) std::memcpy(entries.data(), r.From(2).data(), count * sizeof(PALETTEENTRY));
      // The entries go to the palette last selected; with none selected, or after its deletion,
      // the record is only checked.
      if (palette_ && count) SetPaletteEntries(palette_, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(count), entries.data());
      return true;
    }
    case META_SELECTCLIPREGION:
    case META_FILLREGION:
    case META_FRAMEREGION:
    case META_INVERTREGION:
    case META_PAINTREGION: return RegionRecord(r);
    case META_PATBLT:
    case META_BITBLT:
    case META_STRETCHBLT:
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
    case META_SETDIBTODEV: return Blit(r);
    default:
      // Creation records must reach Create even if their object is not supported, because each
      // takes up an index that later records count on.
      if (IsWmfCreateRecord(r.function)) return Create(r);
      return true;  // records without effect on the picture here
  }
}

}  // namespace wmf_detail

bool PlayWmfRecords(HDC dc, const TWmfReader& reader, bool fixedMapping) {
  if (!dc || !reader.Ok()) return false;
  // The temporary player lives until Play has returned; its destructor then deletes the remaining
  // objects.
  return wmf_detail::TWmfPlayer(dc, fixedMapping).Play(reader);
}

}  // namespace platform
