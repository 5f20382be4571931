// Process-wide settings of the rich-text family. Each has a fixed initial value; an
// application may change them before it creates any control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/graphics/graphic.h"
#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

// When not 0 it replaces the screen resolution in unit conversions.
inline Integer ZTPixelsPerInch = 0;
// Text is measured on a canvas enlarged by this factor.
inline Integer CanvasScaleFactor = 100;
inline Integer CanvasScaledPixelsPerInch = 9600;

// Platform flags, set at start-up. This platform behaves as the NT family, version 6.
inline bool ZTIsNT = true;
inline bool ZTIsNT6 = true;

inline bool ZTCompareStyleNames = false;
inline bool ZTMergedStylesNotStandard = true;
inline bool ZTMergeNumberedListsAsNew = false;
inline bool ZTPrintWithCharacterPlacement = false;
inline bool ZTAlternativeBreakMarks = false;
inline bool ZTApostropheInWords = true;
inline bool ZTProportionalCornerResize = true;

enum TZTVisibleSpecialCharacter {
  ztvcSpace,
  ztvcNonBreakingSpace,
  ztvcTab,
  ztvcParagraphMark,
  ztvcSoftHyphen,
  ztvcParagraphAttributes,
  ztvcFloatingAnchor,
};

// A set of TZTVisibleSpecialCharacter, one bit each.
struct TZTVisibleSpecialCharacters {
  std::uint32_t bits = 0;
  bool Contains(TZTVisibleSpecialCharacter c) const { return (bits >> c) & 1u; }
  void Include(TZTVisibleSpecialCharacter c) { bits |= 1u << c; }
  void Exclude(TZTVisibleSpecialCharacter c) { bits &= ~(1u << c); }
  static TZTVisibleSpecialCharacters All() { return {0x7Fu}; }
};

inline TZTVisibleSpecialCharacters ZTVisibleSpecialCharacters = TZTVisibleSpecialCharacters::All();

// Every place that makes a picture of a class named in a document makes it through this hook;
// the default makes an empty instance of the class.
using TZTCreateGraphicHook = std::function<std::unique_ptr<platform::TGraphic>(const platform::TGraphicClass&)>;
// Called by the RTF reader with each picture it has just loaded; the default does nothing.
using TZTAfterImportGraphicHook = std::function<void(platform::TGraphic&)>;

inline std::unique_ptr<platform::TGraphic> DefaultCreateGraphic(const platform::TGraphicClass& cls) {
  return cls.create ? cls.create() : nullptr;
}

inline TZTCreateGraphicHook ZTCreateGraphicHook = DefaultCreateGraphic;
inline TZTAfterImportGraphicHook ZTAfterImportGraphicHook = [](platform::TGraphic&) {};

}  // namespace zt
