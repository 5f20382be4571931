/*
 * Turns an RTF control word into a record that says what the word stands for: a character, a
 * destination, a special action, or a property with a value. Small constexpr factories fill the
 * records, one factory per kind, so that each table row shows just what its kind needs. The rows
 * are written grouped by subject, then copied and sorted while compiling, and static assertions
 * check the sorted copy before anything can be built from it. At run time FindRTFKeyword builds a
 * hash map over that copy on its first call and hands out pointers into it. The data is constant
 * throughout, so a lookup changes nothing after that first call.
 */
#include "interchange/rtf/rtf_keywords.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace zt {

namespace {

// The character code travels in the slot that holds a property or destination index in other
// kinds, so that slot can be read only after the kind is known. "par" and a backslash followed by
// a raw line feed or carriage return all give 10, while "line" gives 13, which keeps a line break
// apart from a paragraph end.
constexpr TZTRTFsymbol C(std::string_view kw, Integer ch) { return {kw, 0, false, rtf_kwd_Char, ch, rtf_af_None}; }
// Two codes are stored: the UTF-16 one in the slot where property words keep their default, and a
// single-byte substitute in the index slot. For "ldblquote" these are 0x201C and 147, the same
// quote in Windows-1252. Where that code page has no such character a plain one stands in:
// "emspace" falls back to 32, a space, and "_" to 45, an ordinary hyphen. The arguments are two
// bare integers, so swapping them would still compile.
constexpr TZTRTFsymbol W(std::string_view kw, Integer code, Integer alt) {
  return {kw, code, false, rtf_kwd_WideChar, alt, rtf_af_None};
}
// Several words may lead to one destination: "header" and "headerr" share idestHeader, and "shp"
// and "shpgrp" share idestShape. The record then differs only in its Keyword. Words whose group
// has no use here carry idestSkip, which is different from being absent from the table, because
// FindRTFKeyword still returns a record for them.
constexpr TZTRTFsymbol D(std::string_view kw, TZTRTFDestinationIdx idx) {
  return {kw, 0, false, rtf_kwd_Dest, idx, rtf_af_None};
}
// The index picks the action and the default stays 0. These words need handling of their own: what
// follows "bin" is raw data, and what follows "'" is a pair of hex digits, so neither fits the
// pattern of a word with a decimal parameter.
constexpr TZTRTFsymbol S(std::string_view kw, TZTRTFSpecialIdx idx) {
  return {kw, 0, false, rtf_kwd_Spec, idx, rtf_af_None};
}
// A property word that takes its parameter, `def` without one.
constexpr TZTRTFsymbol P(std::string_view kw, Integer def, TZTRTFPropertyIdx idx,
                         TZTRTFKeywordAffect affect = rtf_af_None) {
  // The `false` leaves the parameter in charge, so `def` matters only for a bare word. For "b" the
  // default is 1: a bare \b yields 1 and \b0 yields 0, which is how one row serves both switching
  // on and switching off. For "fs" a bare word yields 24, and \fs20 yields 20. Choose `def` as the
  // meaning of the bare word, not as a neutral zero.
  return {kw, def, false, rtf_kwd_Prop, idx, affect};
}
// A property word that always takes `def`.
constexpr TZTRTFsymbol F(std::string_view kw, Integer def, TZTRTFPropertyIdx idx,
                         TZTRTFKeywordAffect affect = rtf_af_None) {
  // The `true` pins the value, which lets a family of words share one property and differ only in
  // `def`: "ql", "qr", "qc" and "qj" all set ipropAlignment. The two factories can also meet on
  // one property. "ansicpg" passes its parameter to ipropAnsiCodePage, while "mac", "pc" and "pca"
  // give it 10000, 437 and 850. Using P for such a word would let a number written after it
  // replace the value that tells it from its siblings.
  return {kw, def, true, rtf_kwd_Prop, idx, affect};
}

// Short names keep the table rows narrow. This one marks a word as character formatting; a row
// that omits the last argument gets rtf_af_None.
constexpr TZTRTFKeywordAffect CH = rtf_af_CharProp;
// Marks a word as paragraph formatting. Border words show where the line is drawn: "brdrl" names a
// paragraph side and carries the mark, but "brdrs" and "brdrw" do not, since the same type and
// width words also follow the row sides ("trbrdrl") and the cell sides ("clbrdrl").
constexpr TZTRTFKeywordAffect PA = rtf_af_ParaProp;

// Row order is free here, because the sorted copy is what gets used, so a new word belongs with
// its subject. Keywords are written without the leading backslash and without a parameter, and
// their case counts: "trwWidth" and "clftsWidth" need their capital W. The entry "\\" is the
// one-character word for an escaped backslash, not a prefix. A new row must not repeat a Keyword
// from another group, and the asserted total below has to change with it, or the build stops.
// std::to_array takes the array's length from the rows, so no size is written here.
constexpr auto kUnsorted = std::to_array<TZTRTFsymbol>({
    // character words
    C("par", 10), C("\n", 10), C("\r", 10), C("line", 13), C("tab", 9), C("~", 160),
    C("bullet", 149), C("\\", 92), C("{", 123), C("}", 125),
    // wide characters
    W("ldblquote", 0x201C, 147), W("rdblquote", 0x201D, 148), W("lquote", 0x2018, 145),
    W("rquote", 0x2019, 146), W("endash", 0x2013, 150), W("emdash", 0x2014, 151),
    W("emspace", 0x2003, 32), W("enspace", 0x2002, 32), W("qmspace", 0x2005, 32), W("-", 0x00AD, 173),
    W("_", 0x2011, 45),
    // destinations
    D("upr", idestUpr), D("ud", idestUd), D("object", idestObject), D("objdata", idestObjData),
    D("result", idestResult), D("shppict", idestShpPict), D("nonshppict", idestNonShpPict),
    D("nesttableprops", idestNestTableProps), D("nonesttables", idestSkip), D("author", idestAuthor),
    D("buptim", idestSkip), D("colortbl", idestColorTable), D("comment", idestSkip),
    D("creatim", idestSkip), D("doccomm", idestDocComm), D("fonttbl", idestFontTable),
    D("footer", idestFooter), D("footerf", idestFooterF), D("footerl", idestFooterL),
    D("footerr", idestFooter), D("footnote", idestFootnote), D("ftncn", idestSkip),
    D("ftnsep", idestSkip), D("ftnsepc", idestSkip), D("header", idestHeader), D("headerf", idestHeaderF),
    D("headerl", idestHeaderL), D("headerr", idestHeader), D("info", idestInfo), D("keywords", idestSkip),
    D("operator", idestSkip), D("printim", idestSkip), D("private1", idestSkip), D("revtim", idestSkip),
    D("rxe", idestSkip), D("stylesheet", idestStyleSheet), D("subject", idestSkip), D("tc", idestSkip),
    D("title", idestTitle), D("pict", idestPict), D("bkmkstart", idestBkmkStart), D("field", idestField),
    D("fldinst", idestFldInst), D("fldrslt", idestFldRslt), D("pntext", idestSkip), D("pn", idestPN),
    D("pntxta", idestPNTextAfter), D("pntxtb", idestPNTextBefore), D("listtext", idestSkip),
    D("listtable", idestListTable), D("list", idestList), D("listname", idestListName),
    D("listlevel", idestListLevel), D("leveltext", idestLevelText), D("levelnumbers", idestLevelNumbers),
    D("listoverridetable", idestListOverrideTable), D("listoverride", idestListOverride),
    D("lfolevel", idestLfoLevel), D("shp", idestShape), D("shpgrp", idestShape), D("shpinst", idestShapeInst),
    D("sp", idestShapeProp), D("sn", idestShapePropName), D("sv", idestShapePropValue),
    D("shptxt", idestShapeText), D("shprslt", idestShapeResult),
    // special words
    S("bin", ispecBin), S("'", ispecHex), S("*", ispecSkipDest),
    // character formatting
    P("b", 1, ipropBold, CH), P("i", 1, ipropItalic, CH), P("strike", 1, ipropStrike, CH),
    P("ul", 1, ipropUnderline, CH), F("ulnone", 0, ipropUnderline, CH), P("ulth", 1, ipropUnderlineType, CH),
    P("uldb", 2, ipropUnderlineType, CH), P("uld", 3, ipropUnderlineType, CH),
    P("ulthd", 4, ipropUnderlineType, CH), P("uldash", 5, ipropUnderlineType, CH),
    P("ulthdash", 6, ipropUnderlineType, CH), P("ulldash", 7, ipropUnderlineType, CH),
    P("ulthldash", 8, ipropUnderlineType, CH), P("uldashd", 9, ipropUnderlineType, CH),
    P("ulthdashd", 10, ipropUnderlineType, CH), P("uldashdd", 11, ipropUnderlineType, CH),
    P("ulthdashdd", 12, ipropUnderlineType, CH), P("ulc", 0, ipropUnderlineColor, CH),
    F("ltrch", rtf_bidi_LTR, ipropCharBiDi, CH), F("rtlch", rtf_bidi_RTL, ipropCharBiDi, CH),
    P("charscalex", 100, ipropCharScaleX, CH), P("expndtw", 0, ipropCharSpacing, CH),
    F("nosupersub", rtf_ss_Normal, ipropSScript, CH), F("sub", rtf_ss_Subscript, ipropSScript, CH),
    F("super", rtf_ss_Superscript, ipropSScript, CH), P("up", 6, ipropUp, CH), P("dn", 6, ipropDown, CH),
    P("caps", 1, ipropAllCaps, CH), P("fs", 24, ipropFontSize, CH), P("cf", 0, ipropColor, CH),
    P("chcbpat", 0, ipropCharBackColor, CH), P("highlight", 0, ipropHighlight, CH),
    P("lang", 0, ipropLanguage, CH), P("deflang", 0, ipropDefLanguage), P("f", 0, ipropFont, CH),
    P("af", 0, ipropAssocFont), P("deff", 0, ipropDefFont), P("plain", 0, ipropPlain, CH),
    P("v", 1, ipropHidden),
    // paragraph formatting
    P("pard", 0, ipropParD, PA), P("sl", 240, ipropLineSpacing, PA), P("slmult", 1, ipropLineSpacingMulti, PA),
    P("li", 0, ipropLeftIndent, PA), P("ri", 0, ipropRightIndent, PA), P("fi", 0, ipropFirstIndent, PA),
    P("sb", 0, ipropSpaceBefore, PA), P("sa", 0, ipropSpaceAfter, PA), F("ql", rtf_al_Left, ipropAlignment, PA),
    F("qr", rtf_al_Right, ipropAlignment, PA), F("qc", rtf_al_Center, ipropAlignment, PA),
    F("qj", rtf_al_Justify, ipropAlignment, PA), F("ltrpar", rtf_bidi_LTR, ipropParaBiDi, PA),
    F("rtlpar", rtf_bidi_RTL, ipropParaBiDi, PA), P("outlinelevel", -1, ipropOutlineLevel, PA),
    F("keep", 1, ipropKeep, PA), F("keepn", 1, ipropKeepNext, PA),
    P("pagebb", 1, ipropPageBreakBefore, PA), P("cbpat", 0, ipropParaBackColor, PA),
    P("cfpat", 0, ipropParaPatternColor, PA), P("shading", 0, ipropParaShading, PA),
    F("tqr", rtf_tab_Right, ipropTabAlign, PA), F("tqc", rtf_tab_Center, ipropTabAlign, PA),
    F("tqdec", rtf_tab_Decimal, ipropTabAlign, PA), F("tldot", rtf_tl_Dot, ipropTabLeader, PA),
    F("tlmdot", rtf_tl_MiddleDot, ipropTabLeader, PA), F("tlhyph", rtf_tl_Hyphen, ipropTabLeader, PA),
    F("tlul", rtf_tl_Underline, ipropTabLeader, PA), F("tlth", rtf_tl_Underline, ipropTabLeader, PA),
    F("tleq", rtf_tl_EqualSign, ipropTabLeader, PA), P("jclisttab", 0, ipropListTab, PA),
    P("tx", 0, ipropTabPos, PA), P("intbl", 0, ipropInTable, PA), P("itap", 1, ipropNestingLevel, PA),
    P("absnoovrlp", 0, ipropNoTableEvents, PA), P("ls", 1, ipropListOverride, PA),
    P("ilvl", 1, ipropListLevel, PA), P("pnseclvl", 1, ipropPNSecLvl),
    // borders
    F("chbrdr", 0, ipropCharBorder), F("brdrl", rtf_side_Left, ipropParaBorderSide, PA),
    F("brdrt", rtf_side_Top, ipropParaBorderSide, PA), F("brdrr", rtf_side_Right, ipropParaBorderSide, PA),
    F("brdrb", rtf_side_Bottom, ipropParaBorderSide, PA), F("box", 0, ipropParaBox, PA),
    F("brdrbtw", rtf_side_Between, ipropParaBorderSide, PA), F("trbrdrl", rtf_side_Left, ipropRowBorderSide),
    F("trbrdrt", rtf_side_Top, ipropRowBorderSide), F("trbrdrr", rtf_side_Right, ipropRowBorderSide),
    F("trbrdrb", rtf_side_Bottom, ipropRowBorderSide), F("clbrdrl", rtf_side_Left, ipropCellBorderSide),
    F("clbrdrt", rtf_side_Top, ipropCellBorderSide), F("clbrdrr", rtf_side_Right, ipropCellBorderSide),
    F("clbrdrb", rtf_side_Bottom, ipropCellBorderSide), F("trbrdrh", 0, ipropInsideBorder),
    F("trbrdrv", 0, ipropInsideBorder), F("brdrnone", rtf_brdr_None, ipropBorderType),
    F("brdrs", rtf_brdr_SingleThickness, ipropBorderType), F("brdrth", rtf_brdr_DoubleThickness, ipropBorderType),
    F("brdrsh", rtf_brdr_Shadow, ipropBorderType), F("brdrdb", rtf_brdr_Double, ipropBorderType),
    F("brdrdot", rtf_brdr_Dot, ipropBorderType), F("brdrdash", rtf_brdr_Dash, ipropBorderType),
    F("brdrhair", rtf_brdr_Hairline, ipropBorderType), F("brdrdashsm", rtf_brdr_DashSmall, ipropBorderType),
    F("brdrdashd", rtf_brdr_DotDash, ipropBorderType), F("brdrdashdd", rtf_brdr_DotDotDash, ipropBorderType),
    F("brdrtriple", rtf_brdr_Triple, ipropBorderType), F("brdrtnthsg", rtf_brdr_ThickThinSmall, ipropBorderType),
    F("brdrthtnsg", rtf_brdr_ThinThickSmall, ipropBorderType),
    F("brdrtnthtnsg", rtf_brdr_ThinThickThinSmall, ipropBorderType),
    F("brdrtnthmg", rtf_brdr_ThickThinMed, ipropBorderType), F("brdrthtnmg", rtf_brdr_ThinThickMed, ipropBorderType),
    F("brdrtnthtnmg", rtf_brdr_ThinThickThinMed, ipropBorderType),
    F("brdrtnthlg", rtf_brdr_ThickThinLarge, ipropBorderType),
    F("brdrthtnlg", rtf_brdr_ThinThickLarge, ipropBorderType),
    F("brdrtnthtnlg", rtf_brdr_ThinThickThinLarge, ipropBorderType), F("brdrwavy", rtf_brdr_Wavy, ipropBorderType),
    F("brdrwavydb", rtf_brdr_DoubleWavy, ipropBorderType), F("brdrdashdotstr", rtf_brdr_Striped, ipropBorderType),
    F("brdremboss", rtf_brdr_Emboss, ipropBorderType), F("brdrengrave", rtf_brdr_Engrave, ipropBorderType),
    F("brdrinset", rtf_brdr_Inset, ipropBorderType), F("brdroutset", rtf_brdr_Outset, ipropBorderType),
    P("brdrw", 1, ipropBorderWidth), P("brdrcf", 0, ipropBorderColor), P("brsp", 0, ipropBorderSpace),
    // document and section
    P("ansicpg", 0, ipropAnsiCodePage), F("mac", 10000, ipropAnsiCodePage), F("pc", 437, ipropAnsiCodePage),
    F("pca", 850, ipropAnsiCodePage), P("u", 0, ipropUnicode), P("uc", 1, ipropUnicodeCount),
    P("page", 0, ipropPage), P("sect", 0, ipropSectionEnd), P("sectd", 0, ipropSectD), P("cols", 1, ipropColumns),
    P("pgnx", 0, ipropPageNumberX), P("pgny", 0, ipropPageNumberY), P("headery", 720, ipropHeaderY),
    P("footery", 720, ipropFooterY), P("titlepg", 1, ipropTitlePage),
    F("sbknone", rtf_sbk_None, ipropSectionBreak), F("sbkcol", rtf_sbk_Column, ipropSectionBreak),
    F("sbkeven", rtf_sbk_Even, ipropSectionBreak), F("sbkodd", rtf_sbk_Odd, ipropSectionBreak),
    F("sbkpage", rtf_sbk_Page, ipropSectionBreak), F("pgndec", rtf_pg_Decimal, ipropPageNumberFormat),
    F("pgnucrm", rtf_pg_UpperRoman, ipropPageNumberFormat), F("pgnlcrm", rtf_pg_LowerRoman, ipropPageNumberFormat),
    F("pgnucltr", rtf_pg_UpperLetter, ipropPageNumberFormat),
    F("pgnlcltr", rtf_pg_LowerLetter, ipropPageNumberFormat), P("paperw", 12240, ipropPaperWidth),
    P("paperh", 15840, ipropPaperHeight), P("margl", 1800, ipropMarginLeft), P("margr", 1800, ipropMarginRight),
    P("margt", 1440, ipropMarginTop), P("margb", 1440, ipropMarginBottom), P("pgwsxn", 12240, ipropSectPaperWidth),
    P("pghsxn", 15840, ipropSectPaperHeight), P("marglsxn", 1800, ipropSectMarginLeft),
    P("margrsxn", 1800, ipropSectMarginRight), P("margtsxn", 1440, ipropSectMarginTop),
    P("margbsxn", 1440, ipropSectMarginBottom), F("lndscpsxn", 1, ipropSectLandscape), P("pgnstart", 1, ipropPageNumberStart),
    F("facingp", 1, ipropFacingPages), F("margmirror", 1, ipropMirrorMargins), F("landscape", 1, ipropLandscape),
    P("viewscale", 100, ipropViewScale), P("viewzk", 0, ipropViewZoomKind), F("ftnrstcont", 0, ipropFootnoteRestart),
    F("ftnrestart", 0, ipropFootnoteRestart), F("ftnrstpg", 1, ipropFootnoteRestart),
    P("chftn", 0, ipropNoteCharacter), P("ftnalt", 0, ipropEndNote),
    // rows and cells
    P("trowd", 0, ipropRowDefaults), F("row", 0, ipropRowEnd), F("nestrow", 1, ipropRowEnd),
    F("cell", 0, ipropCellEnd), F("nestcell", 1, ipropCellEnd), F("lastrow", 0, ipropLastRow),
    F("trql", rtf_al_Left, ipropRowAlignment), F("trqr", rtf_al_Right, ipropRowAlignment),
    F("trqc", rtf_al_Center, ipropRowAlignment), P("trgaph", 0, ipropRowGap), P("trleft", 0, ipropRowLeft),
    P("trrh", 0, ipropRowHeight), P("trhdr", 1, ipropRowHeading), P("trpaddl", 0, ipropRowPaddingLeft),
    P("trpaddt", 0, ipropRowPaddingTop), P("trpaddr", 0, ipropRowPaddingRight),
    P("trpaddb", 0, ipropRowPaddingBottom), P("trpaddfl", 0, ipropRowPaddingUnitLeft),
    P("trpaddft", 0, ipropRowPaddingUnitTop), P("trpaddfr", 0, ipropRowPaddingUnitRight),
    P("trpaddfb", 0, ipropRowPaddingUnitBottom), P("trspdl", 0, ipropRowSpacingLeft),
    P("trspdt", 0, ipropRowSpacingTop), P("trspdr", 0, ipropRowSpacingRight), P("trspdb", 0, ipropRowSpacingBottom),
    P("trspdfl", 0, ipropRowSpacingUnitLeft), P("trspdft", 0, ipropRowSpacingUnitTop),
    P("trspdfr", 0, ipropRowSpacingUnitRight), P("trspdfb", 0, ipropRowSpacingUnitBottom),
    P("trwWidth", 0, ipropRowWidth), P("trftsWidth", 0, ipropRowWidthUnit),
    F("clvmgf", rtf_cm_First, ipropCellVMerge), F("clvmrg", rtf_cm_Merged, ipropCellVMerge),
    F("clmgf", rtf_cm_First, ipropCellHMerge), F("clmrg", rtf_cm_Merged, ipropCellHMerge),
    F("cltxtbrl", rtf_cf_TopDown, ipropCellTextFlow), F("cltxbtlr", rtf_cf_BottomUp, ipropCellTextFlow),
    P("clwWidth", 0, ipropCellWidth), P("clftsWidth", 0, ipropCellWidthUnit), P("clcbpat", 0, ipropCellBackColor),
    P("clcbpatraw", 0, ipropCellBackColor), P("clcfpat", 0, ipropCellPatternColor),
    P("clshdng", 0, ipropCellShading), F("clvertalt", rtf_val_Top, ipropCellVAlign),
    F("clvertalb", rtf_val_Bottom, ipropCellVAlign), F("clvertalc", rtf_val_Center, ipropCellVAlign),
    P("cellx", 0, ipropCellRight), P("zentrovacbw", 0, ipropZCellWidth), P("zentrovacbh", 0, ipropZCellHeight),
    P("zentrovatbw", 0, ipropZTableWidth), P("zentrovacbwtw", 0, ipropZCellWidthTw),
    P("zentrovacbhtw", 0, ipropZCellHeightTw), P("zentrovatbwtw", 0, ipropZTableWidthTw),
    // colour table, font table, style sheet
    P("red", 0, ipropRed), P("green", 0, ipropGreen), P("blue", 0, ipropBlue),
    F("fnil", rtf_ff_Default, ipropFontFamily), F("froman", rtf_ff_Roman, ipropFontFamily),
    F("fswiss", rtf_ff_Swiss, ipropFontFamily), F("fmodern", rtf_ff_Modern, ipropFontFamily),
    F("fscript", rtf_ff_Script, ipropFontFamily), F("fdecor", rtf_ff_Decorative, ipropFontFamily),
    F("ftech", rtf_ff_Symbol, ipropFontFamily), F("fbidi", rtf_ff_BiDi, ipropFontFamily),
    P("fcharset", 0, ipropFontCharset), P("cpg", 0, ipropFontCodePage), P("s", 0, ipropParaStyle), P("cs", 0, ipropCharStyle),
    P("ds", 0, ipropSectStyle), P("sbasedon", 0, ipropBasedOn), P("snext", 0, ipropNextStyle),
    P("additive", 0, ipropAdditive), P("shidden", 0, ipropStyleHidden),
    // old-style paragraph markers
    P("pnlvl", 1, ipropPNLevel), F("pnlvlbody", 10, ipropPNLevel), F("pnlvlblt", 11, ipropPNLevel),
    P("pnhang", 1, ipropPNHang), F("pndec", rtf_pn_Decimal, ipropPNType),
    F("pnlcltr", rtf_pn_LowerLetter, ipropPNType), F("pnucltr", rtf_pn_UpperLetter, ipropPNType),
    F("pnlcrm", rtf_pn_LowerRoman, ipropPNType), F("pnucrm", rtf_pn_UpperRoman, ipropPNType),
    P("pnb", 1, ipropPNBold), P("pni", 1, ipropPNItalic), P("pnstrike", 1, ipropPNStrike),
    P("pnul", 1, ipropPNUnderline), P("pnuld", 1, ipropPNUnderline), P("pnuldash", 1, ipropPNUnderline),
    P("pnuldashd", 1, ipropPNUnderline), P("pnuldashdd", 1, ipropPNUnderline), P("pnuldb", 1, ipropPNUnderline),
    P("pnulhair", 1, ipropPNUnderline), P("pnulth", 1, ipropPNUnderline), P("pnulw", 1, ipropPNUnderline),
    P("pnulwave", 1, ipropPNUnderline), F("pnulnone", 0, ipropPNUnderline), P("pncf", 0, ipropPNColor),
    P("pnf", 0, ipropPNFont), P("pnfs", 0, ipropPNFontSize), P("pnindent", 0, ipropPNIndent),
    P("pnsp", 0, ipropPNSpace), F("pnql", rtf_al_Left, ipropPNAlignment), F("pnqr", rtf_al_Right, ipropPNAlignment),
    F("pnqc", rtf_al_Center, ipropPNAlignment), P("pnstart", 1, ipropPNStart),
    // list table and list override table
    P("listid", 0, ipropListId), P("listsimple", 1, ipropListSimple), P("levelstartat", 1, ipropLevelStartAt),
    P("levelnfc", 0, ipropLevelNfc), P("leveljc", 0, ipropLevelJc), P("levelold", 1, ipropLevelOld),
    P("levellegal", 1, ipropLevelLegal), P("levelnorestart", 1, ipropLevelNoRestart),
    P("levelindent", 0, ipropLevelIndent), P("levelspace", 0, ipropLevelSpace), P("levelfollow", 0, ipropLevelFollow),
    P("listoverridecount", 0, ipropListOverrideCount), P("listoverridestartat", 1, ipropListOverrideStartAt),
    // pictures and objects
    P("picw", 0, ipropPicW), P("pich", 0, ipropPicH), P("picscalex", 100, ipropPicScaleX),
    P("picscaley", 100, ipropPicScaleY), P("picwgoal", 0, ipropPicWGoal), P("pichgoal", 0, ipropPicHGoal),
    P("wbmwidthbytes", 0, ipropWBMWidthBytes), P("wbmbitspixel", 1, ipropWBMBitsPixel),
    P("wbmplanes", 1, ipropWBMPlanes), F("emfblip", rtf_pict_EMF, ipropPictType),
    F("pngblip", rtf_pict_PNG, ipropPictType), F("jpegblip", rtf_pict_JPEG, ipropPictType),
    F("macpict", rtf_pict_MacPict, ipropPictType), F("pmmetafile", rtf_pict_PmMetafile, ipropPictType),
    F("dibitmap", rtf_pict_DIB, ipropPictType), F("wbitmap", rtf_pict_DDB, ipropPictType),
    P("wmetafile", 1, ipropWMetafile), P("picbmp", 0, ipropPicBmp), F("objemb", rtf_obj_Emb, ipropObjType),
    F("objlink", rtf_obj_Link, ipropObjType), F("objautlink", rtf_obj_AutLink, ipropObjType),
    F("objsub", rtf_obj_Sub, ipropObjType), F("objpub", rtf_obj_Pub, ipropObjType),
    F("objicemb", rtf_obj_ICEmb, ipropObjType), F("objhtml", rtf_obj_HTML, ipropObjType),
    F("objocx", rtf_obj_OCX, ipropObjType), P("objw", 0, ipropObjW), P("objh", 0, ipropObjH),
});

// Running the lambda in a constant expression means the sorted table is part of the program image,
// with no start-up work and no moment at which other code could see it half sorted. It also lets
// the static assertions below read it.
constexpr auto kKeywords = [] {
  // A copy is needed because kUnsorted is const and std::sort works in place.
  auto table = kUnsorted;
  // Sorting brings equal keywords next to each other, which the uniqueness check depends on; the
  // hash lookup does not use the order. Comparison is by character code, and a prefix comes before
  // the longer word, so "b" precedes "bin", which precedes "bkmkstart". std::sort is not stable,
  // but with unique keywords there are no ties whose order could vary.
  std::sort(table.begin(), table.end(),
            [](const TZTRTFsymbol& a, const TZTRTFsymbol& b) { return a.Keyword < b.Keyword; });
  // The array is returned by value and becomes kKeywords itself, so its elements have static
  // storage and their addresses stay valid for the whole run.
  return table;
}();

// Compares neighbours only, which is enough because kKeywords is sorted: two equal words cannot
// have a different one between them. On kUnsorted the same loop would miss duplicates in different
// groups.
constexpr bool KeywordsAreUnique() {
  // Starting at 1 and looking back keeps both indices in range without computing size() - 1, which
  // would wrap around for an empty table. With no rows or one row the loop does not run and the
  // result is true.
  for (std::size_t i = 1; i < kKeywords.size(); ++i) {
    // Only the words are compared. Two rows with the same Keyword but different properties still
    // count as duplicates, since a lookup by word could return just one of them.
    if (kKeywords[i - 1].Keyword == kKeywords[i].Keyword) return false;
  }
  // Getting here means every neighbouring pair differed, and in sorted order that covers all
  // pairs.
  return true;
}
// Without this check a repeated word would go unnoticed: emplace in FindRTFKeyword keeps the first
// entry for a key and ignores later ones, and which of two equal rows sorts first is not
// specified. Checking here turns that into a compile error.
static_assert(KeywordsAreUnique(), "every control word is in the table once");
// 10 character, 11 wide-character, 66 destination, 313 property and 3 special words.
static_assert(kKeywords.size() == 410);

}  // namespace

// Looked up for every control word of a document: hashing the word beats comparing it with a
// tenth of the table.
const TZTRTFsymbol* FindRTFKeyword(std::string_view keyword) {
  // Built on the first call and once only, even if several threads make that call together; later
  // calls just read it. Because kKeywords is initialised at compile time, a call made during
  // another file's static initialisation also finds a complete table. The keys are views of string
  // literals and the values point into kKeywords, so the map owns no text and no records.
  static const std::unordered_map<std::string_view, const TZTRTFsymbol*> kByWord = [] {
    // Asking for twice as many buckets as words, 820 for 410, avoids rehashing while the map fills
    // and leaves it at most about half loaded, which keeps collision chains short.
    std::unordered_map<std::string_view, const TZTRTFsymbol*> byWord(kKeywords.size() * 2);
    // The loop variable has to be a reference. With a copy, &symbol would be the address of a
    // temporary loop object and every stored pointer would dangle.
    for (const TZTRTFsymbol& symbol : kKeywords) byWord.emplace(symbol.Keyword, &symbol);
    // Moving or eliding the map on return does not affect the stored pointers, as they refer to
    // the array and not to the map's own nodes.
    return byWord;
  }();
  // The match is exact and covers the whole word, so the caller must already have split off the
  // backslash and the number: "fs" is found, "fs24" is not. The argument is only read during the
  // call, so it may be a view of a temporary buffer.
  const auto found = kByWord.find(keyword);
  // An unknown word gives nullptr, which a caller has to test before reading the record. A
  // non-null result points into kKeywords: it must not be freed, it stays valid until the program
  // ends, and repeated lookups of one word return the same address.
  return found == kByWord.end() ? nullptr : found->second;
}

// Taken from the array, so it follows the table without a second number to maintain. It counts
// spellings and not distinct meanings: "par" and its two raw line-end forms add three. The cast
// cannot lose anything, because the asserted size is far below the limit of int.
int RTFKeywordCount() { return static_cast<int>(kKeywords.size()); }

}  // namespace zt
