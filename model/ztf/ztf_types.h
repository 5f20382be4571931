// Types of the native format: options and warnings held by the viewer, save scopes, style read
// modes and the reader's line modes and record states.
#pragma once

#include <cstdint>

#include "platform/rtl/enum_set.h"

namespace zt {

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
  // Text styles read from a stream keep `ztteoHTMLCode` and `ztteoRTFCode`, so that their text is
  // written into HTML and RTF unescaped. Off, a stream cannot make its own text raw code.
  ztfoLoadCodeStyles,
};
using TZTFOptions = platform::TEnumSet<TZTFOption>;

// The kinds of a document's own records, as the header line of each gives them.
enum TZTFDocRecord : int {
  drTextStyles = 1, drParaStyles = 2, drLayout = 3, drListStyles = 4, drProperties = 5, drPrevMarkers = 6,
  drParameters = 7, drExtraDocument = 8, drUnits = 9
};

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
  ztfwRepairedTable,  // a table's grid broke its invariants and was repaired
  ztfwPictureBeyondBudget,  // a picture would take the read past its PictureMemoryBudget
};
using TZTFWarnings = platform::TEnumSet<TZTFWarning>;

// What a save covers: the whole document, the selection, one page, the pages from one on, or the
// whole document as part of a page save.
enum TZTFSaveScope { ztfss_Full, ztfss_Selection, ztfss_Page, ztfss_FromPage, ztfss_FullInPage };

// How styles of loaded native-format data join the style sheet.
enum TZTFReaderStyleMode { ztf_sIgnore, ztf_sInsertMap, ztf_sInsertMerge };

// How the reader cuts the next line, and which part of a record it expects.
enum TZTFReadMode { rmText, rmBeforeBinary, rmBinary, rmBeforeUnicode, rmUnicode, rmAfterUnicode };
enum TZTFReadState { rstHeader, rstData, rstSkip };

// What an item is being loaded from (told to BeforeLoading/AfterLoading).
// ztlfURL: a link dropped into an editor.
enum TZTLoadFormat { ztlfZTF, ztlfRTF, ztlfHTML, ztlfText, ztlfDocX, ztlfURL };

}  // namespace zt
