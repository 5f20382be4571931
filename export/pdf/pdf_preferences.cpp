/*
 * Copies preferences; a source that is not a ToxPDFPreferences leaves this object's two PDF-only
 * settings as they were.
 */
#include "export/pdf/pdf_preferences.h"

namespace ox {

void ToxPDFPreferences::Assign(const ToxPreferences& source) {
  ToxPlainSheetPreferences::Assign(source);
  if (const auto* pdf = dynamic_cast<const ToxPDFPreferences*>(&source)) {
    EmbedTrueTypeFonts = pdf->EmbedTrueTypeFonts;
    ApplyEmfCharSpacing = pdf->ApplyEmfCharSpacing;
  }
}

}  // namespace ox
