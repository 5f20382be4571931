// Types of the native format: options and warnings held by the viewer, save scopes, style read
// modes and the reader's line modes and record states.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zt {

// A set of enumeration values, one bit each.
template <typename E, typename Bits = std::uint32_t>
struct TZTEnumSet {
  Bits bits = 0;
  constexpr TZTEnumSet() = default;
  constexpr TZTEnumSet(std::initializer_list<E> values) {
    for (E v : values) Include(v);
  }
  constexpr bool Contains(E v) const { return (bits >> v) & 1u; }
  constexpr void Include(E v) { bits |= Bits{1} << v; }
  constexpr void Exclude(E v) { bits &= ~(Bits{1} << v); }
  constexpr void Set(E v, bool on) { on ? Include(v) : Exclude(v); }
  constexpr bool Empty() const { return bits == 0; }
  constexpr TZTEnumSet& operator+=(TZTEnumSet other) {
    bits |= other.bits;
    return *this;
  }
  friend constexpr bool operator==(TZTEnumSet a, TZTEnumSet b) { return a.bits == b.bits; }
};

enum TZTFOption : std::uint8_t {
  ztfoSavePicturesBody,
  ztfoSaveControlsBody,
  ztfoIgnoreUnknownPicFmt,
  ztfoIgnoreUnknownCtrls,
  ztfoIgnoreUnknownCtrlProperties,
  ztfoConvUnknownStylesToZero,
  ztfoConvLargeImageIdxToZero,
  ztfoSaveBinary,
  ztfoUseStyleNames,
  ztfoSaveBack,
  ztfoLoadBack,
  ztfoSaveTextStyles,
  ztfoSaveParaStyles,
  ztfoSaveLayout,
  ztfoLoadLayout,
  ztfoSaveDocProperties,
  ztfoLoadDocProperties,
  ztfoCanChangeUnits,
};
using TZTFOptions = TZTEnumSet<TZTFOption>;

enum TZTFWarning : std::uint8_t {
  ztfwUnknownPicFmt,
  ztfwUnknownCtrls,
  ztfwConvUnknownStyles,
  ztfwConvLargeImageIdx,
  ztfwConvToUnicode,
  ztfwConvFromUnicode,
  ztfwInvalidPicture,
  ztfwUnknownStyleProperties,
  ztfwUnknownCtrlProperties,
  ztfwConvUnits,
};
using TZTFWarnings = TZTEnumSet<TZTFWarning>;

// What a save covers: the whole document, the selection, one page, the pages from one on, or the
// whole document as part of a page save.
enum TZTFSaveScope { ztfss_Full, ztfss_Selection, ztfss_Page, ztfss_FromPage, ztfss_FullInPage };

// How styles of loaded native-format data join the style sheet.
enum TZTFReaderStyleMode { ztf_sIgnore, ztf_sInsertMap, ztf_sInsertMerge };

// How the reader cuts the next line, and which part of a record it expects.
enum TZTFReadMode { rmText, rmBeforeBinary, rmBinary, rmBeforeUnicode, rmUnicode, rmAfterUnicode };
enum TZTFReadState { rstHeader, rstData, rstSkip };

// What an item is being loaded from (told to BeforeLoading/AfterLoading).
enum TZTLoadFormat { ztlfZTF, ztlfRTF, ztlfHTML, ztlfText, ztlfDocX };

}  // namespace zt
