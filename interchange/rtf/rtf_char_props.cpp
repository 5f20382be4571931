/*
 * Creates, resets and copies the character formatting state. NewRTFCharProperties calls through a
 * replaceable factory pointer, so code that uses it gets the installed subclass without knowing
 * its type.
 */
#include "interchange/rtf/rtf_char_props.h"

namespace zt {

namespace {

std::unique_ptr<TZTRTFCharProperties> NewBaseCharProperties() { return std::make_unique<TZTRTFCharProperties>(); }

}  // namespace

// Must never be null, as it is called unchecked. Replacing it affects only objects made
// afterwards.
TZTRTFCharPropertiesFactory RTFCharPropertiesClass = NewBaseCharProperties;

std::unique_ptr<TZTRTFCharProperties> NewRTFCharProperties() { return RTFCharPropertiesClass(); }

// The base constructor calls this too, and at that point virtual dispatch reaches only this
// version. A subclass has to initialise its own fields itself. A new field needs a line both here
// and in Assign.
void TZTRTFCharProperties::Reset(Cardinal defLanguage, Integer defFontIndex) {
  FHidden = false;
  FBiDiMode = rtf_bidi_Unspecified;
  FSize = 12;
  FColor = kRTFAutoColor;
  FBackColor = kRTFNoColor;
  FUnderlineColor = kRTFNoColor;
  FFontIndex = defFontIndex;
  FStyle = {};
  FStyleEx = {};
  FCharScaleX = 100;
  FSScriptType = rtf_ss_Normal;
  FVShiftPt = 0;
  FCharSpacingTw = 0;
  FLanguage = defLanguage;
  FFontName.clear();
  FUnderlineType = rtf_ul_Normal;
  FHighlight = -1;
  FSkipAnsiCount = 1;
}

void TZTRTFCharProperties::Assign(const TZTRTFCharProperties& source) {
  FHidden = source.FHidden;
  FBiDiMode = source.FBiDiMode;
  FSize = source.FSize;
  FColor = source.FColor;
  FBackColor = source.FBackColor;
  FUnderlineColor = source.FUnderlineColor;
  FFontIndex = source.FFontIndex;
  FStyle = source.FStyle;
  FStyleEx = source.FStyleEx;
  FCharScaleX = source.FCharScaleX;
  FSScriptType = source.FSScriptType;
  FVShiftPt = source.FVShiftPt;
  FCharSpacingTw = source.FCharSpacingTw;
  FLanguage = source.FLanguage;
  FUnderlineType = source.FUnderlineType;
  FHighlight = source.FHighlight;
  FSkipAnsiCount = source.FSkipAnsiCount;
}

}  // namespace zt
