// The value types shared by the RTF reader and its property records: result codes, text
// placement, destinations, input states, event kinds and the enumerations of the properties.
#pragma once

#include <string>

#include "model/rtf_read_properties.h"  // TZTRTFErrorCode
#include "platform/rtl/types.h"

namespace zt {

using platform::Byte;
using platform::Cardinal;
using platform::Integer;
using platform::TColor;

using TZTAnsiString = std::string;
using TZTUnicodeString = std::u16string;

// Where reported text goes: on in the current paragraph, after a line break, in a new paragraph.
enum TZTRTFPosition { rtf_ts_ContinuePara, rtf_ts_NewLine, rtf_ts_NewPara };

// Destinations: what plain characters of a group are for.
enum TRTFrds {
  rdsNorm,
  rdsSkip,
  rdsFontTable,
  rdsStyleSheet,
  rdsColorTable,
  rdsStyleSheetEntry,
  rdsPict,
  rdsShpPict,
  rdsObject,
  rdsObjData,
  rdsBmkStart,
  rdsInfo,
  rdsAuthor,
  rdsTitle,
  rdsDocComm,
  rdsField,
  rdsFldInst,
  rdsPN,
  rdsPNTextAfter,
  rdsPNTextBefore,
  rdsPNSecLvl,
  rdsListTable,
  rdsList,
  rdsListLevel,
  rdsListName,
  rdsListLevelText,
  rdsListLevelNumbers,
  rdsLOTable,
  rdsLO,
  rdsLOLevel,
  rdsUpr,
  rdsShape,          // inside a shape: only its picture, text and result are content
  rdsShapePropName,  // the name of a shape property
  rdsShapePicture,   // the value of the shape's picture property
};

// Input states: plain characters, binary bytes (after `bin`), a hex pair (after `\'`).
enum TRTFris { risNorm, risBin, risHex };

enum TZTRTFTableEventKind {
  ztf_tbl_TableStart,
  ztf_tbl_TableEnd,
  ztf_tbl_TableForcedEnd,
  ztf_tbl_RowEnd,
  ztf_tbl_CellEnd,
};

enum TZTRTFNoteEventType { rtf_ne_Character, rtf_ne_Start, rtf_ne_EndNote, rtf_ne_End };

// Kinds 1 to 6 are the header and footer groups; 0 is the main text.
enum TZTRTFHeaderFooterType {
  rtf_hf_MainText,
  rtf_hf_Header,
  rtf_hf_Footer,
  rtf_hf_HeaderL,
  rtf_hf_FooterL,
  rtf_hf_HeaderF,
  rtf_hf_FooterF,
};

enum TZTRTFProgressStage { ztprtfprStarting, ztprtfprRunning, ztprtfprEnding };

enum TZTRTFSeqType { rtf_seqDecimal, rtf_seqLowerAlpha, rtf_seqUpperAlpha, rtf_seqLowerRoman, rtf_seqUpperRoman };

enum TZTRTFHighlightConvert { rtf_hl_Ignore, rtf_hl_FixedColors, rtf_hl_ColorTable };

enum TZTRTFPictureType {
  rtf_pict_EMF,
  rtf_pict_PNG,
  rtf_pict_JPEG,
  rtf_pict_MacPict,
  rtf_pict_PmMetafile,
  rtf_pict_WMF,
  rtf_pict_DIB,
  rtf_pict_DDB,
};

enum TZTRTFObjectType {
  rtf_obj_Emb,
  rtf_obj_Link,
  rtf_obj_AutLink,
  rtf_obj_Sub,
  rtf_obj_Pub,
  rtf_obj_ICEmb,
  rtf_obj_HTML,
  rtf_obj_OCX,
};

// ---- Property enumerations ----

enum TZTRTFBiDiMode { rtf_bidi_Unspecified, rtf_bidi_LTR, rtf_bidi_RTL };
enum TZTRTFSScriptType { rtf_ss_Normal, rtf_ss_Subscript, rtf_ss_Superscript };

// Normal first, then the types in the order of the underline words `ulth` ... `ulthdashdd`.
enum TZTRTFUnderlineType {
  rtf_ul_Normal,
  rtf_ul_Thick,
  rtf_ul_Double,
  rtf_ul_Dotted,
  rtf_ul_ThickDotted,
  rtf_ul_Dashed,
  rtf_ul_ThickDashed,
  rtf_ul_LongDashed,
  rtf_ul_ThickLongDashed,
  rtf_ul_DashDotted,
  rtf_ul_ThickDashDotted,
  rtf_ul_DashDotDotted,
  rtf_ul_ThickDashDotDotted,
};

enum TZTRTFFontStyleEx { rtf_fs_AllCaps };
// A set of TZTRTFFontStyleEx.
struct TZTRTFFontStylesEx {
  Byte bits = 0;
  bool Contains(TZTRTFFontStyleEx s) const { return (bits >> s) & 1u; }
  void Include(TZTRTFFontStyleEx s) { bits |= static_cast<Byte>(1u << s); }
  void Exclude(TZTRTFFontStyleEx s) { bits &= static_cast<Byte>(~(1u << s)); }
};

enum TZTRTFAlignment { rtf_al_Left, rtf_al_Right, rtf_al_Center, rtf_al_Justify };
// The four sides of a box, and for paragraphs the line between two of one bordered group.
enum TZTRTFSide { rtf_side_Left, rtf_side_Top, rtf_side_Right, rtf_side_Bottom, rtf_side_Between };
constexpr int kRTFSideCount = 5;
enum TZTRTFTabAlign { rtf_tab_Left, rtf_tab_Right, rtf_tab_Center, rtf_tab_Decimal };
enum TZTRTFTabLeader { rtf_tl_None, rtf_tl_Dot, rtf_tl_MiddleDot, rtf_tl_Hyphen, rtf_tl_Underline, rtf_tl_EqualSign };

// In the order of the border words `brdrnone` ... `brdroutset`.
enum TZTRTFBorderType {
  rtf_brdr_None,
  rtf_brdr_SingleThickness,
  rtf_brdr_DoubleThickness,
  rtf_brdr_Shadow,
  rtf_brdr_Double,
  rtf_brdr_Dot,
  rtf_brdr_Dash,
  rtf_brdr_Hairline,
  rtf_brdr_DashSmall,
  rtf_brdr_DotDash,
  rtf_brdr_DotDotDash,
  rtf_brdr_Triple,
  rtf_brdr_ThickThinSmall,
  rtf_brdr_ThinThickSmall,
  rtf_brdr_ThinThickThinSmall,
  rtf_brdr_ThickThinMed,
  rtf_brdr_ThinThickMed,
  rtf_brdr_ThinThickThinMed,
  rtf_brdr_ThickThinLarge,
  rtf_brdr_ThinThickLarge,
  rtf_brdr_ThinThickThinLarge,
  rtf_brdr_Wavy,
  rtf_brdr_DoubleWavy,
  rtf_brdr_Striped,
  rtf_brdr_Emboss,
  rtf_brdr_Engrave,
  rtf_brdr_Inset,
  rtf_brdr_Outset,
};

enum TZTRTFSectionBreakType { rtf_sbk_None, rtf_sbk_Column, rtf_sbk_Even, rtf_sbk_Odd, rtf_sbk_Page };
enum TZTRTFPageNumberFormat { rtf_pg_Decimal, rtf_pg_UpperRoman, rtf_pg_LowerRoman, rtf_pg_UpperLetter, rtf_pg_LowerLetter };
enum TZTRTFZoomKind { rtf_zk_None, rtf_zk_FullPage, rtf_zk_BestFit };

enum TZTRTFCellMerge { rtf_cm_None, rtf_cm_First, rtf_cm_Merged };
enum TZTRTFVAlign { rtf_val_Top, rtf_val_Bottom, rtf_val_Center };
enum TZTRTFCellTextFlow { rtf_cf_Normal, rtf_cf_TopDown, rtf_cf_BottomUp };

enum TZTRTFParaListType {
  rtf_pn_Default,
  rtf_pn_Decimal,
  rtf_pn_LowerLetter,
  rtf_pn_UpperLetter,
  rtf_pn_LowerRoman,
  rtf_pn_UpperRoman,
  rtf_pn_Bullet,
};

// Marker properties stated for the marker itself (not taken over from the text).
enum TZTRTFMarkerProp {
  rtfmp_FontIndex,
  rtfmp_Size,
  rtfmp_Color,
  rtfmp_Bold,
  rtfmp_Italic,
  rtfmp_Underline,
  rtfmp_StrikeOut,
};
struct TZTRTFMarkerProps {
  Byte bits = 0;
  bool Contains(TZTRTFMarkerProp p) const { return (bits >> p) & 1u; }
  void Include(TZTRTFMarkerProp p) { bits |= static_cast<Byte>(1u << p); }
  friend bool operator==(TZTRTFMarkerProps, TZTRTFMarkerProps) = default;
};

enum TZTRTFLevelFollow97 { rtf_lf_Tab, rtf_lf_Space, rtf_lf_None };
enum TZTRTFStyleSheetType { rtf_sst_Char, rtf_sst_Par, rtf_sst_Sect };
enum TZTRTFFontFamily {
  rtf_ff_Default,
  rtf_ff_Roman,
  rtf_ff_Swiss,
  rtf_ff_Modern,
  rtf_ff_Script,
  rtf_ff_Decorative,
  rtf_ff_Symbol,
  rtf_ff_BiDi,
};
// Where border words go.
enum TZTRTFCurrentBorderType { rtf_bt_Char, rtf_bt_Para, rtf_bt_Row, rtf_bt_Cell, rtf_bt_Other };

// The value of a hexadecimal digit (either case), -1 for any other byte.
constexpr int RTFHexDigit(Byte c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colours the family uses for "automatic" and "no colour".
constexpr TColor kRTFAutoColor = platform::clWindowText;
constexpr TColor kRTFNoColor = platform::clNone;

}  // namespace zt
