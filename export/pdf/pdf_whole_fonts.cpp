// Fonts kept whole for text that a reader may draw after the document was written (the values a
// user types into form fields), and the analysis of such text into the runs page text would
// have.
#include "export/pdf/map_font.h"
#include "export/pdf/pdf_engine.h"
#include "export/core/support/screen_values.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

Integer ToxCustomPDFEngine::FindWholeFont(const platform::TFont& Font, bool IsCID) {
  const ToxFontEncoding encoding = IsCID ? feCID : feWinAnsi;
  for (std::size_t i = 0; i < fontTable_.size(); ++i)
    if (fontTable_[i]->IsEqual(Font, encoding, true) && !fontTable_[i]->Subset()) return static_cast<Integer>(i);
  fontTable_.push_back(std::make_unique<ToxPDFFont>(Font, GetNextObjNo(), IsCID, false, true));
  return static_cast<Integer>(fontTable_.size()) - 1;
}

void ToxCustomPDFEngine::AnalyseText(const UnicodeString& Text, platform::TFont& Font,
                                     const ToxScriptRunCallback& Callback) {
  const UnicodeString name = platform::UTF8ToUTF16(Font.Name());
  if (const auto it = sysFonts_.find(platform::UpperCaseW(name)); it != sysFonts_.end())
    Font.SetName(platform::UTF16ToUTF8(it->second));
  mapFont_->GetTrueTypeFont(Text, Font);
  platform::TFont analysis;
  analysis.Assign(Font);
  analysis.SetPixelsPerInch(ScreenPixelsPerInch);
  analysis.SetSize(1000);
  ToxStringAnalyzer().StringAnalyze(Text, bdLeftToRight, MeasuringFont(analysis), Callback, *mapFont_);
}

}  // namespace ox
