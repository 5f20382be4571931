// Itemising and run order: ICU's bidi algorithm gives the levels, ICU's script property the
// scripts; characters of no script of their own (spaces, punctuation, marks) join their
// neighbours' runs.
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/rtl/unicode_props.h"
#include "platform/script/script_processor.h"

namespace platform {
namespace {

// A failed lookup counts as the common script, so the character joins its neighbours' run instead
// of failing the call.
UScriptCode ScriptOf(char32_t c) {
  UErrorCode error = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &error);
  return U_FAILURE(error) ? USCRIPT_COMMON : script;
}

// In ScriptIsComplex this is the last test, and it catches base letters such as Thai consonants,
// which are neither right-to-left nor combining marks.
bool IsComplexScript(UScriptCode script) {
  switch (script) {
    case USCRIPT_ARABIC: case USCRIPT_HEBREW: case USCRIPT_SYRIAC: case USCRIPT_THAANA: case USCRIPT_NKO:
    case USCRIPT_DEVANAGARI: case USCRIPT_BENGALI: case USCRIPT_GURMUKHI: case USCRIPT_GUJARATI:
    case USCRIPT_ORIYA: case USCRIPT_TAMIL: case USCRIPT_TELUGU: case USCRIPT_KANNADA: case USCRIPT_MALAYALAM:
    case USCRIPT_SINHALA: case USCRIPT_THAI: case USCRIPT_LAO: case USCRIPT_TIBETAN: case USCRIPT_MYANMAR:
    case USCRIPT_KHMER: case USCRIPT_MONGOLIAN: case USCRIPT_TAI_LE: case USCRIPT_NEW_TAI_LUE:
    case USCRIPT_BUGINESE: case USCRIPT_BALINESE: case USCRIPT_JAVANESE: return true;
    default: return false;
  }
}

struct TBidi {
  std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi{ubidi_open(), ubidi_close};
};

}  // namespace

HRESULT ScriptApplyDigitSubstitution(const void*, SCRIPT_CONTROL*, SCRIPT_STATE*) { return S_OK; }

HRESULT ScriptItemize(const char16_t* text, int length, int maxItems, const SCRIPT_CONTROL*, const SCRIPT_STATE* state,
                      SCRIPT_ITEM* items, int* itemCount) {
  // Two entries are the least that can hold one item and the terminating one.
  if (!text || length <= 0 || maxItems < 2 || !items || !itemCount) return E_INVALIDARG;
  // Only the low bit of the caller's level counts: 2 gives a left-to-right paragraph, 3 a
  // right-to-left one.
  const UBiDiLevel paragraph = state && (state->uBidiLevel & 1) ? 1 : 0;
  // A left-to-right paragraph of characters below the Hebrew block holds no right-to-left
  // character and no embedding control: every level is 0 without running the algorithm.
  const bool plain = paragraph == 0 && std::all_of(text, text + length, [](char16_t c) { return c < 0x0590; });
  const std::vector<UBiDiLevel> zeros(plain ? static_cast<std::size_t>(length) : 0, 0);
  const UBiDiLevel* levels = zeros.data();
  if (!plain) {
    // One bidi object per thread, reused by later calls. The levels array belongs to it and holds
    // only until the next ubidi_setPara on this thread, so the values are copied into the items
    // below.
    thread_local TBidi holder;
    UBiDi* bidi = holder.bidi.get();
    if (!bidi) return E_OUTOFMEMORY;
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text), length, paragraph, nullptr, &error);
    levels = U_SUCCESS(error) ? ubidi_getLevels(bidi, &error) : nullptr;
    if (U_FAILURE(error) || !levels) return E_OUTOFMEMORY;
  }

  // Scripts by unit: characters of the common and inherited scripts take the script before them,
  // leading ones the first real script of the text.
  std::vector<UScriptCode> scripts(static_cast<std::size_t>(length), USCRIPT_COMMON);
  // Stays common until the first real script, which is why leading characters need the second pass
  // below.
  UScriptCode current = USCRIPT_COMMON;
  for (int i = 0; i < length;) {
    int units = 1;
    UScriptCode script = ScriptOf(CodePointAt(text, length, i, units));
    if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED) script = current;
    for (int k = 0; k < units; ++k) scripts[static_cast<std::size_t>(i + k)] = script;
    current = script;
    i += units;
  }
  // For "12 abc" the digits and the space are still common here and take Latin from the letters,
  // which gives one item instead of two. A text with no real script at all keeps the common script
  // throughout.
  UScriptCode first = USCRIPT_COMMON;
  for (const UScriptCode script : scripts)
    if (script != USCRIPT_COMMON) {
      first = script;
      break;
    }
  for (UScriptCode& script : scripts) {
    if (script != USCRIPT_COMMON) break;
    script = first;
  }

  int count = 0;
  for (int i = 0; i < length; ++i) {
    const bool starts = i == 0 || levels[i] != levels[i - 1] || scripts[static_cast<std::size_t>(i)] != scripts[static_cast<std::size_t>(i - 1)];
    // An item never starts at the second half of a surrogate pair, which would split one character
    // between two runs.
    if (!starts || IsLowSurrogate(text[i])) continue;
    // Keeps one entry free for the terminator: with maxItems 2 the first item passes (1 < 2) and a
    // second one fails (2 >= 2).
    if (count + 1 >= maxItems) return E_OUTOFMEMORY;
    SCRIPT_ITEM& item = items[count++];
    item.iCharPos = i;
    // ScriptShape casts this number back to an ICU script code, so it must stay unmapped.
    item.a.eScript = static_cast<std::uint16_t>(scripts[static_cast<std::size_t>(i)]);
    item.a.s.uBidiLevel = levels[i];
    item.a.fRTL = (levels[i] & 1) != 0;
  }
  // The terminator is not counted in *itemCount; it lets a caller take every item's length, the
  // last included, as the next iCharPos minus its own.
  items[count] = SCRIPT_ITEM{};
  items[count].iCharPos = length;
  *itemCount = count;
  return S_OK;
}

// ICU fills the map from visual to logical position, and the inverse is derived from it. Levels
// {0, 1, 1, 0} give {0, 2, 1, 3}: the two right-to-left runs swap places between their neighbours.
HRESULT ScriptLayout(int runs, const std::uint8_t* levels, int* visualToLogical, int* logicalToVisual) {
  if (runs <= 0 || !levels) return E_INVALIDARG;
  std::vector<int32_t> map(static_cast<std::size_t>(runs));
  ubidi_reorderVisual(levels, runs, map.data());
  for (int v = 0; v < runs; ++v) {
    const int logical = map[static_cast<std::size_t>(v)];
    if (visualToLogical) visualToLogical[v] = logical;
    if (logicalToVisual && logical >= 0 && logical < runs) logicalToVisual[logical] = v;
  }
  return S_OK;
}

// The tests run from the cheapest to the script lookup, and the first hit ends the scan. Without
// SIC_COMPLEX in the flags nothing is examined and the answer is S_FALSE.
HRESULT ScriptIsComplex(const char16_t* text, int length, std::uint32_t flags) {
  if (!text || length <= 0) return E_INVALIDARG;
  if (!(flags & SIC_COMPLEX)) return S_FALSE;
  for (int i = 0; i < length;) {
    int units = 1;
    const char32_t c = CodePointAt(text, length, i, units);
    i += units;
    if (c < 0x0300) continue;     // Latin, its extensions and the spacing modifiers
    if (units == 2) return S_OK;  // beyond the Basic Multilingual Plane
    const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
    if (direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC) return S_OK;
    const std::int32_t category = U_GET_GC_MASK(static_cast<UChar32>(c));
    // Nonspacing, enclosing and spacing marks all count, whatever their script, since each has to
    // be placed against a base character.
    if (category & (U_GC_MN_MASK | U_GC_ME_MASK | U_GC_MC_MASK)) return S_OK;
    if (c == 0x200C || c == 0x200D) return S_OK;  // joiners
    if (IsComplexScript(ScriptOf(c))) return S_OK;
  }
  return S_FALSE;
}

}  // namespace platform
