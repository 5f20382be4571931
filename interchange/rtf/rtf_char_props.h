// Character properties of the RTF reader: what the character-formatting words set, copied at
// every `{` and restored at `}` with the rest of the group state.
//
// Every instance is made by the process-wide `RTFCharPropertiesClass` (the base class unless an
// application installs a subclass that takes over control words the reader does not know).
// `Assign` copies every field but `FFontName`.
#pragma once

#include <memory>
#include <string>

#include "interchange/rtf/rtf_types.h"
#include "platform/graphics/graphics_objects.h"

namespace zt {

class TZTRTFCharProperties {
 public:
  TZTRTFCharProperties() { Reset(0, 0); }
  virtual ~TZTRTFCharProperties() = default;
  TZTRTFCharProperties(const TZTRTFCharProperties&) = delete;
  TZTRTFCharProperties& operator=(const TZTRTFCharProperties&) = delete;

  virtual void Reset(Cardinal defLanguage, Integer defFontIndex);
  virtual void Assign(const TZTRTFCharProperties& source);
  // True when ParseKeyword takes a control word the reader's table does not know; the base
  // class takes none.
  virtual bool CanParseKeyword(const TZTAnsiString& keyword) const { return false; }
  virtual void ParseKeyword(const TZTAnsiString& keyword, Integer param, bool fParam) {}

  bool FHidden = false;
  TZTRTFBiDiMode FBiDiMode = rtf_bidi_Unspecified;
  Integer FSize = 12;  // points
  TColor FColor = kRTFAutoColor;
  TColor FBackColor = kRTFNoColor;
  TColor FUnderlineColor = kRTFNoColor;
  Integer FFontIndex = 0;
  platform::TFontStyles FStyle;
  TZTRTFFontStylesEx FStyleEx;
  Integer FCharScaleX = 100;  // percent
  TZTRTFSScriptType FSScriptType = rtf_ss_Normal;
  Integer FVShiftPt = 0;  // half-points, up positive
  Integer FCharSpacingTw = 0;
  Cardinal FLanguage = 0;
  std::u16string FFontName;  // only while a SYMBOL field's character is reported
  TZTRTFUnderlineType FUnderlineType = rtf_ul_Normal;
  Integer FHighlight = -1;  // none
  Integer FSkipAnsiCount = 1;  // the `uc` count
};

// Makes a character-properties object of the installed class (reset with language 0, font 0).
using TZTRTFCharPropertiesFactory = std::unique_ptr<TZTRTFCharProperties> (*)();
extern TZTRTFCharPropertiesFactory RTFCharPropertiesClass;
std::unique_ptr<TZTRTFCharProperties> NewRTFCharProperties();

}  // namespace zt
