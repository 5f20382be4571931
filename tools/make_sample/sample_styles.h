// The style sheet of the sample document: the text, paragraph and list styles it uses, by name.
#pragma once

#include "foundation/styles/zt_style.h"

namespace zt::sample {

// Text styles.
enum TextStyle : Integer {
  tsNormal,
  tsTitle,
  tsSubtitle,
  tsHeading1,
  tsHeading2,
  tsBold,
  tsItalic,
  tsUnderline,
  tsBoldItalic,
  tsRed,
  tsGreen,
  tsBlue,
  tsHighlight,
  tsCode,
  tsSerif,
  tsSmall,
  tsLarge,
  tsStrikeOut,
  tsSuperscript,
  tsSubscript,
  tsCaption,
  tsCaptionBold,
  tsLabelNew,
  tsLabelInfo,
  tsLeader,
  tsTextStyleCount
};

// Paragraph styles.
enum ParaStyle : Integer {
  psNormal,
  psTitle,
  psSubtitle,
  psHeading1,
  psHeading2,
  psBody,
  psCentered,
  psRight,
  psFigure,
  psCaption,
  psCode,
  psNote,
  psContents,
  psTabTable,
  psParaStyleCount
};

// List styles.
enum ListStyle : Integer { lsBullets, lsNumbers, lsListStyleCount };

// Replaces every style of the sheet with the sample's ones.
void DefineSampleStyles(TZTStyle& sheet);

}  // namespace zt::sample
