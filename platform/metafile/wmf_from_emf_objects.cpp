// EMF to WMF: objects (pens, brushes, fonts, palettes and their WMF slots) and text.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_object.h"
#include "platform/metafile/wmf_from_emf_impl.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/unicode_props.h"

namespace platform::wmf_detail {

namespace {

// Variants looked up per object; older ones stay until the object is deleted.
constexpr std::size_t kMaxVariants = 8;

// Gives the definition a stock number stands for, without touching any WMF slot; Realise makes the
// slot later. Numbers that are neither brush nor pen are looked up as fonts, and one with no font
// object gives nothing, so StockObject returns null and Select leaves the selection alone.
std::optional<TEmfObject> StockDefinition(int stock) {
  TEmfObject o;
  auto brush = [&](std::uint32_t style, COLORREF color) {
    o.kind = TObjectKind::Brush;
    o.brush = LOGBRUSH{style, color, 0};
    return o;
  };
  auto pen = [&](std::uint32_t style, COLORREF color) {
    o.pen = LOGPEN{style, {0, 0}, color};
    // A cosmetic pen is written with width 0, so the transform does not thicken it.
    o.cosmetic = true;
    return o;
  };
  switch (stock) {
    case WHITE_BRUSH: case DC_BRUSH: return brush(BS_SOLID, 0xFFFFFF);
    case LTGRAY_BRUSH: return brush(BS_SOLID, 0xC0C0C0);
    case GRAY_BRUSH: return brush(BS_SOLID, 0x808080);
    case DKGRAY_BRUSH: return brush(BS_SOLID, 0x404040);
    case BLACK_BRUSH: return brush(BS_SOLID, 0);
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, 0xFFFFFF);
    case BLACK_PEN: case DC_PEN: return pen(PS_SOLID, 0);
    case NULL_PEN: return pen(PS_NULL, 0);
    default: break;
  }
  const std::shared_ptr<TFontObject> font = FindFontObject(GetStockObject(stock));
  if (!font) return std::nullopt;
  o.kind = TObjectKind::Font;
  o.font = font->LogFont();
  return o;
}

bool IsSymbol(Byte charset) { return charset == SYMBOL_CHARSET; }

// One character (one UTF-16 unit or a surrogate pair) in the font's code page.
std::string EncodeChar(std::u16string_view ch, Byte charset) {
  if (IsSymbol(charset)) {
    const char16_t c = ch[0];
    // Symbol codes kept in the private use area go back to their byte: 0xF0B7 becomes 0xB7. The
    // codes below 0x20 in that area are not taken.
    if (ch.size() == 1 && c >= 0xF020 && c <= 0xF0FF) return std::string(1, static_cast<char>(c - 0xF000));
    if (ch.size() == 1 && c < 0x100) return std::string(1, static_cast<char>(c));
    return "?";
  }
  // A character the code page lacks is one "?", a surrogate pair too; one that draws nothing
  // is left out rather than drawn as "?".
  std::string out;
  bool lost = false;
  // A conversion that fails, gives no bytes or reports a loss is replaced as a whole, so a
  // substitute chosen by the converter does not reach the text.
  if (!WideToMultiByte(TextCodePageOfCharset(charset), ch, out, &lost) || out.empty() || lost) {
    int units = 0;
    out = IsDefaultIgnorable(CodePointAt(ch.data(), static_cast<int>(ch.size()), 0, units)) ? "" : "?";
  }
  return out;
}

// The text's bytes in the font's code page with one advance per byte: a character's advance
// goes to its first byte, its other bytes get 0; a character left out adds its advance to the
// byte before it (at the start, to the first byte after it).
void EncodeText(std::u16string_view text, const std::vector<double>& advances, Byte charset, std::string& bytes,
                std::vector<double>& byteAdvances) {
  // With fewer advances than UTF-16 units none are used: byteAdvances stays empty and TextPiece
  // writes the record without an advance array.
  const bool withAdvances = advances.size() >= text.size();
  // A single-byte code page gives a byte per UTF-16 unit, but a surrogate pair is one character.
  const bool surrogates = std::any_of(text.begin(), text.end(), [](char16_t c) { return IsHighSurrogate(c) || IsLowSurrogate(c); });
  bool lost = false;
  // The whole text is converted at once where one unit gives one byte, so advances can be copied
  // one to one. A lost character or an unexpected length falls through to the loop, which starts
  // again from empty bytes.
  if (!IsSymbol(charset) && !surrogates && CodePageMaxCharSize(TextCodePageOfCharset(charset)) == 1 &&
      WideToMultiByte(TextCodePageOfCharset(charset), text, bytes, &lost) && !lost && bytes.size() == text.size()) {
    if (withAdvances) byteAdvances.assign(advances.begin(), advances.begin() + static_cast<std::ptrdiff_t>(text.size()));
    return;
  }
  bytes.clear();
  double advance = 0;  // of the characters since the last byte
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      n = 2;
    const std::string b = EncodeChar(text.substr(i, n), charset);
    bytes += b;
    if (withAdvances) {
      // Both halves of a surrogate pair may carry an advance, so they are summed. With advances 10
      // and 20 for a one-byte and a two-byte character, the result is 10, 20, 0.
      for (std::size_t k = 0; k < n; ++k) advance += advances[i + k];
      if (!b.empty()) {
        byteAdvances.push_back(advance);
        byteAdvances.insert(byteAdvances.end(), b.size() - 1, 0.0);
        advance = 0;
      } else if (!byteAdvances.empty()) {
        // For A, an undrawn character and B with advances 10, 3 and 12, the bytes get 13 and 12,
        // so B stays in its place. With no byte yet, the sum waits in advance for the first one.
        byteAdvances.back() += advance;
        advance = 0;
      }
    }
    i += n;
  }
}

// The character sets tried, in order, for text the font's own cannot hold.
constexpr Byte kWmfTextCharsets[] = {ANSI_CHARSET,    EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET,
                                     TURKISH_CHARSET, HEBREW_CHARSET,     ARABIC_CHARSET,  BALTIC_CHARSET,
                                     VIETNAMESE_CHARSET, THAI_CHARSET,    SHIFTJIS_CHARSET, GB2312_CHARSET,
                                     HANGEUL_CHARSET, CHINESEBIG5_CHARSET};

// A symbol set holds no text here, because its codes are glyph positions rather than characters. A
// failed conversion counts as not held.
bool CharsetHolds(Byte charset, std::u16string_view text) {
  if (IsSymbol(charset)) return false;
  std::string bytes;
  bool lost = false;
  return WideToMultiByte(TextCodePageOfCharset(charset), text, bytes, &lost) && !lost;
}

// The text cut where its characters need another character set: the font's own wherever it
// holds them, else the one the piece before took, else the first that holds them. Characters
// no set holds stay with the piece they are in.
std::vector<std::pair<std::size_t, Byte>> CharsetPieces(std::u16string_view text, Byte own) {
  std::vector<std::pair<std::size_t, Byte>> pieces;
  if (IsSymbol(own)) return {{0, own}};  // a symbol font's codes are its own
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    // A surrogate pair is tested as one character, so a cut cannot fall between its halves.
    if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      n = 2;
    const std::u16string_view ch = text.substr(i, n);
    Byte charset = own;
    if (!CharsetHolds(own, ch)) {
      if (!pieces.empty() && CharsetHolds(pieces.back().second, ch)) {
        charset = pieces.back().second;
      } else {
        // This is the result when no candidate holds the character: the piece goes on, or the text
        // starts in the font's own set, and EncodeChar later settles what is written.
        charset = pieces.empty() ? own : pieces.back().second;
        for (Byte candidate : kWmfTextCharsets)
          if (CharsetHolds(candidate, ch)) {
            charset = candidate;
            break;
          }
      }
    }
    if (pieces.empty() || pieces.back().second != charset) pieces.emplace_back(i, charset);
    i += n;
  }
  return pieces;
}

// Reduces an EMF pen style to what a WMF pen record can hold: the type bits are dropped, the cap
// and join bits kept. A geometric user-style pen with flat caps becomes PS_SOLID with flat caps.
std::uint32_t WmfPenStyle(std::uint32_t style) {
  std::uint32_t base = style & PS_STYLE_MASK;
  // PS_ALTERNATE is numerically above PS_INSIDEFRAME, so it must be tested first or it would turn
  // solid.
  if (base == PS_ALTERNATE) base = PS_DOT;
  else if (base > PS_INSIDEFRAME) base = PS_SOLID;  // user styles
  return base | (style & (PS_ENDCAP_MASK | PS_JOIN_MASK));
}

}  // namespace

// ---- the object table ----

TEmfObject* TEmfToWmf::StockObject(std::uint32_t index) {
  auto found = objects_.find(index);
  if (found != objects_.end()) return &found->second;
  // Clearing the top bit leaves the stock number: 0x80000005 becomes 5, NULL_BRUSH.
  std::optional<TEmfObject> def = StockDefinition(static_cast<int>(index & ~ENHMETA_STOCK_OBJECT));
  if (!def) return nullptr;
  return &objects_.emplace(index, std::move(*def)).first->second;
}

// The pointer stays valid while other objects are added, since an unordered_map does not move its
// elements; erasing this entry ends it. An index that names nothing gives null.
TEmfObject* TEmfToWmf::Object(std::uint32_t index) {
  if (IsEmfStockObject(index)) return StockObject(index);
  auto found = objects_.find(index);
  return found == objects_.end() ? nullptr : &found->second;
}

void TEmfToWmf::Store(std::uint32_t index, TEmfObject object) {
  // Index 0 stands for the metafile itself in EMF records, and stock indices cannot be redefined.
  if (index == 0 || IsEmfStockObject(index)) return;
  // An index may be reused without a delete record. The old object has to go first: emplace would
  // keep it, and its WMF slots would stay taken.
  DeleteEmfObject(index);
  objects_.emplace(index, std::move(object));
}

// Frees the WMF slots made for the object, then forgets it. emf_ is not touched, so it may go on
// naming an index that Object no longer finds; WithObject has a fallback for that.
void TEmfToWmf::DeleteEmfObject(std::uint32_t index) {
  if (IsEmfStockObject(index)) return;
  auto found = objects_.find(index);
  if (found == objects_.end()) return;
  auto release = [&](const TWmfSelection& s) {
    const Word slot = static_cast<Word>(s.slot);
    // The generation tells whether the slot still holds this object's variant. A slot freed and
    // filled again has another generation and must not be deleted here.
    if (s.slot >= 0 && out_.SlotUsed(slot) && out_.Generation(slot) == s.generation) out_.Delete(slot);
  };
  for (const TEmfObject::TVariant& v : found->second.variants) release(v.selection);
  for (Word slot : found->second.retired) out_.Delete(slot);
  objects_.erase(found);
}

// Turns the object into a record type and its parameter bytes. Pens and fonts depend on the
// current transform, the other kinds do not, so Realise can compare the bytes to see whether a new
// WMF object is needed at all.
std::optional<std::pair<Word, TWmfParams>> TEmfToWmf::CreateParams(const TEmfObject& o) const {
  TWmfParams p;
  switch (o.kind) {
    case TObjectKind::Pen: {
      // A pen has one width for both directions, so it takes the geometric mean of the two scales:
      // scales of 2 and 8 have determinant 16 and give 4, so a logical width of 3 becomes 12.
      const double scale = std::sqrt(std::fabs(toUnits_.Determinant()));
      // A scaled width stays at least 1, because 0 is what marks a cosmetic pen.
      const int width = o.cosmetic ? 0 : std::max<int>(1, Length16(o.pen.lopnWidth.x, scale));
      p.Add(static_cast<int>(WmfPenStyle(o.pen.lopnStyle))).Add(width).Add(0).Add32(o.pen.lopnColor);
      return std::pair{META_CREATEPENINDIRECT, p};
    }
    case TObjectKind::Brush:
      p.Add(static_cast<int>(o.brush.lbStyle)).Add32(o.brush.lbColor).Add(static_cast<int>(o.brush.lbHatch));
      return std::pair{META_CREATEBRUSHINDIRECT, p};
    case TObjectKind::PatternBrush:
      // CreateRecord empties the bits of a pattern it cannot split, and here that makes the brush
      // unrealisable, so Select keeps the brush before it.
      if (o.dib.empty()) return std::nullopt;
      p.Add(o.mono ? BS_PATTERN : BS_DIBPATTERN).Add(static_cast<int>(o.mono ? DIB_RGB_COLORS : o.usage)).Bytes(o.dib);
      return std::pair{META_DIBCREATEPATTERNBRUSH, p};
    case TObjectKind::Palette:
      p.Add(0x300).Add(static_cast<int>(o.palette.size()));
      p.Bytes({reinterpret_cast<const Byte*>(o.palette.data()), o.palette.size() * sizeof(PALETTEENTRY)});
      return std::pair{META_CREATEPALETTE, p};
    case TObjectKind::Font: {
      const LOGFONTW& f = o.font;
      // Zero must stay zero, as it asks the font mapper for its default size. Other sizes keep
      // their sign, which tells character height from cell height, and a magnitude of at least 1,
      // so that a tiny font does not become a default one.
      auto size = [](std::int32_t v, double scale) {
        if (v == 0) return 0;
        const int s = std::max<int>(1, Length16(v, scale));
        return v < 0 ? -s : s;
      };
      // The font turns with the world transform.
      int turn = 0;
      // The angle is in tenths of a degree, counterclockwise, while y grows downwards, hence the
      // minus. With m11 = 0 and m12 = -1 it is atan2(1, 0), a quarter turn, or 900. A negative m11
      // counts as a turn even when the axes are aligned.
      if (!Aligned() || toUnits_.m11 < 0) turn = static_cast<int>(std::lround(std::atan2(-toUnits_.m12, toUnits_.m11) * 1800 / 3.14159265358979323846));
      // Brings the sum into 0 to 3599: 2900 turned by 900 gives 200, and -100 without a turn gives
      // 3500. The 64-bit sum keeps an extreme angle in the record from overflowing.
      auto angle = [&](std::int32_t v) { return static_cast<int>(((std::int64_t(v) + turn) % 3600 + 3600) % 3600); };
      p.Add(size(f.lfHeight, ScaleY())).Add(size(f.lfWidth, ScaleX()));
      p.Add(angle(f.lfEscapement)).Add(angle(f.lfOrientation)).Add(std::clamp(f.lfWeight, 0, 1000));
      const Byte flags[8] = {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                             f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily};
      p.Bytes(flags);
      // A face name may fill its array without a terminator, so the length is counted with a
      // bound.
      std::size_t n = 0;
      while (n < LF_FACESIZE && f.lfFaceName[n]) ++n;
      std::string face;
      // The symbol set says nothing about how the face name is written, so the name of such a font
      // goes through the system's ANSI code page. A failed conversion leaves the name empty, and
      // the other font fields then decide.
      if (!WideToMultiByte(IsSymbol(f.lfCharSet) ? GetACP() : TextCodePageOfCharset(f.lfCharSet), std::u16string_view(f.lfFaceName, n), face))
        face.clear();
      Byte name[kWmfFaceNameSize] = {};
      // Copying at most one byte less than the field holds leaves a zero at its end.
      std::memcpy(name, face.data(), std::min(face.size(), kWmfFaceNameSize - 1));
      p.Bytes(name);
      return std::pair{META_CREATEFONTINDIRECT, p};
    }
  }
  return std::nullopt;
}

// Looks for a variant whose parameters equal those needed now, and creates a WMF object only when
// there is none. Returning to an earlier scale therefore finds the earlier slot again. Nothing
// comes back when the object has no valid parameters or the writer gives no slot.
std::optional<TWmfSelection> TEmfToWmf::Realise(TEmfObject& o) {
  auto create = CreateParams(o);
  if (!create) return std::nullopt;
  const std::vector<Byte>& params = create->second.Data();
  for (const TEmfObject::TVariant& v : o.variants) {
    const Word slot = static_cast<Word>(v.selection.slot);
    // Equal parameters are not enough: the slot must still hold the object this variant was made
    // for.
    if (v.params == params && out_.SlotUsed(slot) && out_.Generation(slot) == v.selection.generation)
      return v.selection;
  }
  const std::optional<Word> slot = out_.Create(create->first, create->second);
  if (!slot) return std::nullopt;
  const TWmfSelection selection{*slot, out_.Generation(*slot)};
  o.variants.push_back({params, selection});
  if (o.variants.size() > kMaxVariants) {
    // The oldest variant is not deleted, because the player or a saved state may still have it
    // selected. Its slot is only remembered for DeleteEmfObject. The ninth variant thus retires
    // the first and leaves eight to search.
    o.retired.push_back(static_cast<Word>(o.variants.front().selection.slot));
    o.variants.erase(o.variants.begin());
  }
  return selection;
}

std::optional<TWmfSelection> TEmfToWmf::RealiseIndex(std::uint32_t index) {
  TEmfObject* o = Object(index);
  return o ? Realise(*o) : std::nullopt;
}

// Solid and pattern brushes share one place, as a device context has a single brush. The result
// refers into dc_, so a caller that needs the old value later must copy it before SelectSlot.
TWmfSelection& TEmfToWmf::SelectionFor(TObjectKind kind) {
  switch (kind) {
    case TObjectKind::Pen: return dc_.pen;
    case TObjectKind::Brush:
    case TObjectKind::PatternBrush: return dc_.brush;
    case TObjectKind::Font: return dc_.font;
    default: return dc_.palette;
  }
}

// Writes the selection and notes it in dc_ but not in emf_. Temporary selections rely on this:
// emf_ still names the object to go back to.
void TEmfToWmf::SelectSlot(TObjectKind kind, const TWmfSelection& selection) {
  TWmfParams p;
  p.Add(selection.slot);
  out_.Record(kind == TObjectKind::Palette ? META_SELECTPALETTE : META_SELECTOBJECT, p);
  SelectionFor(kind) = selection;
}

// Follows an EMF selection. The emf_ index changes only after the object was realised and
// selected, so an unknown or unusable object leaves both the player's and the EMF's selection as
// they were.
void TEmfToWmf::Select(std::uint32_t index) {
  TEmfObject* o = Object(index);
  if (!o) return;
  const std::optional<TWmfSelection> selection = Realise(*o);
  if (!selection) return;
  SelectSlot(o->kind, *selection);
  switch (o->kind) {
    case TObjectKind::Pen: emf_.pen = index; break;
    case TObjectKind::Brush:
    case TObjectKind::PatternBrush: emf_.brush = index; break;
    case TObjectKind::Font: emf_.font = index; break;
    case TObjectKind::Palette: emf_.palette = index; break;
  }
}

// The drawing happens in each case: with the selection as it is when the temporary object cannot
// be made, and without extra records when it is already selected.
void TEmfToWmf::WithObject(std::uint32_t temporary, const std::function<void()>& draw) {
  TEmfObject* o = Object(temporary);
  const std::optional<TWmfSelection> selection = o ? Realise(*o) : std::nullopt;
  if (!selection) {
    draw();
    return;
  }
  const TObjectKind kind = o->kind;
  const TWmfSelection before = SelectionFor(kind);
  if (before == *selection) {
    draw();
    return;
  }
  SelectSlot(kind, *selection);
  draw();
  const std::uint32_t current = kind == TObjectKind::Pen ? emf_.pen : kind == TObjectKind::Font ? emf_.font : emf_.brush;
  // The EMF's current object is realised again rather than its old slot reselected, so it comes
  // back in the variant for the present scale.
  std::optional<TWmfSelection> back = RealiseIndex(current);
  const Word slot = static_cast<Word>(before.slot);
  // When the EMF's object can no longer be realised, for instance because its index was deleted,
  // the former slot serves if it still holds the same object.
  if (!back && before.slot >= 0 && out_.SlotUsed(slot) && out_.Generation(slot) == before.generation) back = before;
  if (back) SelectSlot(kind, *back);
}

// The set for text that is not recut by character: narrow text, or text without a usable font,
// which counts as ANSI.
Byte TEmfToWmf::FontCharset() {
  const TEmfObject* o = Object(emf_.font);
  return o && o->kind == TObjectKind::Font ? o->font.lfCharSet : ANSI_CHARSET;
}

Byte TEmfToWmf::TextCharsetOf(const TEmfObject& font) {
  const Byte charset = font.font.lfCharSet;
  if (!IsSymbol(charset)) return charset;
  std::size_t n = 0;
  while (n < LF_FACESIZE && font.font.lfFaceName[n]) ++n;
  const std::u16string face(font.font.lfFaceName, n);
  // The family lookup runs once per face name; try_emplace puts in a placeholder that the next
  // line fills with the answer.
  auto [known, added] = symbolOnlyFamilies_.try_emplace(face, false);
  if (added) known->second = IsSymbolOnlyFamily(face);
  return known->second ? charset : SystemAnsiCharset();
}

// ---- creation records ----

bool TEmfToWmf::CreateRecord(const TEmfRecord& r) {
  switch (r.type) {
    case EMR_CREATEPEN: {
      const auto* p = r.As<EMRCREATEPEN>();
      TEmfObject o;
      o.pen = p->lopn;
      o.cosmetic = p->lopn.lopnWidth.x == 0;
      Store(p->ihPen, std::move(o));
      return true;
    }
    case EMR_EXTCREATEPEN: {
      auto v = EmfExtCreatePen(r);
      if (!v) return false;
      const EXTLOGPEN32& e = v->record->elp;
      TEmfObject o;
      o.pen.lopnStyle = e.elpPenStyle;
      // The record's width is unsigned and the pen's is signed: without the limit, 0xFFFFFFFF
      // would turn into -1.
      o.pen.lopnWidth = {static_cast<std::int32_t>(std::min<std::uint32_t>(e.elpWidth, 0x7FFFFFFF)), 0};
      o.pen.lopnColor = e.elpColor;
      o.cosmetic = (e.elpPenStyle & PS_TYPE_MASK) != PS_GEOMETRIC || e.elpWidth == 0;
      // A pen whose brush is null draws nothing, and a WMF pen can say so only through its style.
      if (e.elpBrushStyle == BS_NULL) o.pen.lopnStyle = PS_NULL;
      Store(v->record->ihPen, std::move(o));
      return true;
    }
    case EMR_CREATEBRUSHINDIRECT: {
      const auto* b = r.As<EMRCREATEBRUSHINDIRECT>();
      TEmfObject o;
      o.kind = TObjectKind::Brush;
      o.brush = b->lb;
      // The record carries no pattern bits, so a style other than null or hatched is reduced to a
      // solid brush of its colour.
      if (o.brush.lbStyle != BS_NULL && o.brush.lbStyle != BS_HATCHED) o.brush.lbStyle = BS_SOLID;
      Store(b->ihBrush, std::move(o));
      return true;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: {
      auto v = EmfPatternBrush(r);
      if (!v) return false;
      TEmfObject o;
      o.kind = TObjectKind::PatternBrush;
      // Header and colours followed directly by the bits make a packed DIB, the form the WMF
      // pattern brush record takes.
      o.dib.assign(v->pattern.bmi.begin(), v->pattern.bmi.end());
      o.dib.insert(o.dib.end(), v->pattern.bits.begin(), v->pattern.bits.end());
      o.usage = v->pattern.usage;
      o.mono = r.type == EMR_CREATEMONOBRUSH;
      // A pattern a WMF reader cannot take apart is never selected (as in EMF playback).
      if (!SplitPackedDib(o.dib, o.mono ? DIB_RGB_COLORS : o.usage)) o.dib.clear();
      Store(v->record->ihBrush, std::move(o));
      return true;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      auto v = EmfExtCreateFont(r);
      if (!v) return false;
      TEmfObject o;
      o.kind = TObjectKind::Font;
      o.font = v->logFont;
      Store(v->ihFont, std::move(o));
      return true;
    }
    case EMR_CREATEPALETTE: {
      auto v = EmfPalette(r);
      if (!v) return false;
      TEmfObject o;
      o.kind = TObjectKind::Palette;
      o.palette = v->entries.ToVector();
      // The entry count is written as a 16-bit word.
      if (o.palette.size() > 0xFFFF) o.palette.resize(0xFFFF);
      Store(v->ihPal, std::move(o));
      return true;
    }
    case EMR_SETPALETTEENTRIES: {
      auto v = EmfPalette(r);
      if (!v) return false;
      // META_SETPALENTRIES names no palette and acts on the selected one, so it is written only
      // when the record is about that palette. The start index has to fit in 16 bits.
      if (v->ihPal != emf_.palette || v->entries.empty() || v->start > 0xFFFF) return true;
      TWmfParams p;
      const std::size_t n = std::min<std::size_t>(v->entries.size(), 0xFFFF);
      p.Add(static_cast<int>(v->start)).Add(static_cast<int>(n));
      p.Bytes(v->entries.Bytes().first(n * sizeof(PALETTEENTRY)));
      out_.Record(META_SETPALENTRIES, p);
      return true;
    }
    default: return true;
  }
}

// ---- text ----

void TEmfToWmf::Text(const TEmfText& t) {
  if (pathOpen_ || (t.options & ETO_GLYPH_INDEX)) return;  // glyph numbers mean nothing as bytes
  const std::size_t count = t.CharCount();
  // With ETO_PDY the array holds x and y in turn: for two characters, 10, 0, 12, 0 gives the
  // advances 10 and 12. The y parts are not used.
  const std::size_t step = (t.options & ETO_PDY) ? 2 : 1;
  std::vector<double> advances;
  if (!t.dx.empty() && t.dx.size() >= count * step) {
    advances.reserve(count);
    for (std::size_t i = 0; i < count; ++i) advances.push_back(t.dx[i * step]);
  }
  TEmfObject* font = Object(emf_.font);
  // Narrow text is already in bytes of some character set and cannot be cut by character, so it
  // goes out as one piece.
  if (!t.wide || !font || font->kind != TObjectKind::Font)
    return TextPiece(t, t.Text(), advances, FontCharset(), t.reference.x, true);
  const std::u16string text = t.Text();
  const Byte own = TextCharsetOf(*font);
  const auto pieces = CharsetPieces(text, own);
  // Pieces go side by side by their advances: only for left-aligned text along x that reads
  // left to right (a right-to-left text's pieces stand in the other order on the page).
  const bool rtl = (t.options & ETO_RTLREADING) || (dc_.textAlign & TA_RTLREADING);
  // Without an advance for each unit the start of the next piece is unknown. Centred,
  // right-aligned or position-updating text is anchored to the width of the whole, which separate
  // records would not keep.
  const bool sideBySide = !rtl && advances.size() == text.size() && font->font.lfEscapement == 0 &&
                          (dc_.textAlign & (TA_UPDATECP | TA_CENTER | TA_RIGHT)) == 0;
  if (pieces.size() <= 1 || !sideBySide) {
    // This stands when no piece's set holds the whole text, and also for empty text, which has no
    // pieces. For a centred "aЖb" in an ANSI font the Russian set holds all three characters and
    // is taken instead.
    Byte charset = pieces.size() == 1 ? pieces.front().second : own;
    // A whole text goes in the first set of its pieces that holds all of it.
    for (std::size_t p = 0; p < pieces.size() && pieces.size() > 1; ++p)
      if (CharsetHolds(pieces[p].second, text)) {
        charset = pieces[p].second;
        break;
      }
    return WithCharset(*font, charset, [&] { TextPiece(t, text, advances, charset, t.reference.x, true); });
  }
  double x = t.reference.x;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const std::size_t from = pieces[p].first, to = p + 1 < pieces.size() ? pieces[p + 1].first : text.size();
    const std::vector<double> part(advances.begin() + static_cast<std::ptrdiff_t>(from),
                                   advances.begin() + static_cast<std::ptrdiff_t>(to));
    const Byte charset = pieces[p].second;
    WithCharset(*font, charset, [&] { TextPiece(t, text.substr(from, to - from), part, charset, x, p == 0); });
    // From reference x 100, advances 10, 12 and 9 in three pieces start them at 100, 110 and 122.
    // The sum stays in logical units and is rounded only when a piece is written, so errors do not
    // add up.
    for (double a : part) x += a;
  }
}

// Only the character set differs, so Realise sees other parameters and makes or finds a separate
// variant. When that fails, the text is still drawn, in the font already selected.
void TEmfToWmf::WithCharset(TEmfObject& font, Byte charset, const std::function<void()>& draw) {
  const Byte own = font.font.lfCharSet;
  if (charset == own) return draw();
  // The font in another character set is one more of its variants, deleted with it.
  font.font.lfCharSet = charset;
  const std::optional<TWmfSelection> selection = Realise(font);
  // The font's own set is put back before draw runs, so code that looks at the object sees it
  // unchanged, and the Realise after drawing finds the original variant.
  font.font.lfCharSet = own;
  if (!selection) return draw();
  SelectSlot(TObjectKind::Font, *selection);
  draw();
  if (const std::optional<TWmfSelection> back = Realise(font)) SelectSlot(TObjectKind::Font, *back);
}

void TEmfToWmf::TextPiece(const TEmfText& t, std::u16string_view text, const std::vector<double>& advances,
                          Byte charset, double x, bool first) {
  std::string bytes;
  std::vector<double> byteAdvances;
  if (t.wide) {
    EncodeText(text, advances, charset, bytes, byteAdvances);
  } else {
    // Narrow text is written whole from the record; the text argument is not used for it.
    bytes.assign(t.ansiText.begin(), t.ansiText.end());
    byteAdvances = advances;
  }
  // The record's count is a signed 16-bit word. The advances are cut with the bytes, because the
  // array is written only when both have the same length.
  if (bytes.size() > 32767) {
    bytes.resize(32767);
    if (byteAdvances.size() > bytes.size()) byteAdvances.resize(bytes.size());
  }
  std::uint32_t options = t.options & (ETO_OPAQUE | ETO_CLIPPED);
  // Both options announce a rectangle in the record, so they cannot stand without one.
  if (!t.rect) options &= ~(ETO_OPAQUE | ETO_CLIPPED);
  if (!first) options &= ~ETO_OPAQUE;  // the first piece filled the box; a second fill would hide it
  // A text that reads right to left says so in its record. Readers of WMF (libwmf) take that
  // option as announcing a rectangle too: such a record holds one, clipping nothing.
  const bool rtl = (t.options & ETO_RTLREADING) || (dc_.textAlign & TA_RTLREADING);
  const bool openClip = rtl && !(options & (ETO_OPAQUE | ETO_CLIPPED));
  if (rtl) options |= ETO_RTLREADING | (openClip ? ETO_CLIPPED : 0);
  const POINTS at = Pt(x, t.reference.y);
  // With TA_UPDATECP the player draws at its own current position and ignores the reference point,
  // so that position must first match the EMF's.
  if (dc_.textAlign & TA_UPDATECP) SyncPosition(Pt(emf_.position.x, emf_.position.y));
  TWmfParams p;
  // WMF parameters go y before x.
  p.Add(at.y).Add(at.x).Add(static_cast<int>(bytes.size())).Add(static_cast<int>(options));
  if (openClip) {
    // The widest box 16 bits can express.
    p.Add(-32768).Add(-32768).Add(32767).Add(32767);
  } else if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
    const TRect r = UnitBox(t.rect->left, t.rect->top, t.rect->right, t.rect->bottom);
    p.Add(r.left).Add(r.top).Add(r.right).Add(r.bottom);
  }
  p.Bytes({reinterpret_cast<const Byte*>(bytes.data()), bytes.size()});
  double logicalWidth = 0;
  if (byteAdvances.size() == bytes.size()) {
    // Rounded positions, so that the advances add up to the rounded width.
    const double scale = ScaleX();
    double position = 0;
    for (double a : byteAdvances) {
      const double next = position + a * scale;
      // Advances 3, 3, 3 at scale 0.5 end at 1.5, 3 and 4.5, which round to 2, 3 and 5, so 2, 1
      // and 2 are written, 5 in all. Rounding each advance alone would give 6.
      p.Add(static_cast<int>(std::clamp(std::round(next) - std::round(position), -32768.0, 32767.0)));
      position = next;
      logicalWidth += a;
    }
  }
  out_.Record(META_EXTTEXTOUT, p);
  if (dc_.textAlign & TA_UPDATECP) {
    // The player moves its position by its own measure of the text, which is not known here.
    // Forgetting it makes the next SyncPosition write a move, while emf_ goes on by the record's
    // advances.
    dc_.position.reset();
    emf_.position.x += logicalWidth;
  }
}

}  // namespace platform::wmf_detail
