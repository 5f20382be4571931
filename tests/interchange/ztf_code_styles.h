// A native-format document from a stranger that tries to make its own text raw code: it saves its
// text styles, one of them marked as HTML and RTF code, and holds a paragraph of script markup and
// one of an RTF field in that style. Shared by the writer tests and the browser's check.
#pragma once

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "model/ztf/ztf_types.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "viewer/viewer.h"

namespace zt::code_styles {

inline constexpr const char* kHostileMarkup = "<img src=x onerror=\"document.title='PWN'\">";
inline constexpr const char* kHostileField = "{\\field{\\*\\fldinst INCLUDEPICTURE \"x.png\"}{\\fldrslt x}}";

// The native-format options the demo's editor reads and writes with.
inline constexpr TZTFOptions kDemoZTFOptions{
    ztfoSavePicturesBody, ztfoSaveControlsBody, ztfoIgnoreUnknownPicFmt, ztfoIgnoreUnknownCtrls,
    ztfoConvUnknownStylesToZero, ztfoConvLargeImageIdxToZero, ztfoSaveBinary, ztfoSaveBack, ztfoLoadBack,
    ztfoSaveTextStyles, ztfoSaveParaStyles, ztfoSaveLayout, ztfoLoadLayout, ztfoSaveDocProperties,
    ztfoLoadDocProperties};

// Writes the document into `out`, through a viewer of its own.
inline void WriteHostileZTF(platform::TStream& out) {
  TZTStyle sheet;
  TFontInfo* code = sheet.TextStyles()->Add();
  code->SetOptions({ztteoHTMLCode, ztteoRTFCode});
  const Integer codeStyle = code->Index();
  TZentrova viewer;
  viewer.SetStyle(&sheet);
  viewer.SetZTFOptions(kDemoZTFOptions);
  viewer.AddNL(u"Before", 0, 0);
  viewer.AddNL(platform::UTF8ToUTF16(kHostileMarkup), codeStyle, 0);
  viewer.AddNL(platform::UTF8ToUTF16(kHostileField), codeStyle, 0);
  viewer.AddNL(u"After", 0, 0);
  viewer.SaveZTFToStream(out, false);
}

}  // namespace zt::code_styles
