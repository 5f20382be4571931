// Paragraph, section and document properties of the RTF reader.
//
// A paragraph record makes its border, marker and tab records on demand and copies them deeply;
// `Finalize` runs before every reported run of text, picture, object or sequence and turns the
// shading and the pending tab stops into their final form. A paragraph keeps at most
// kRTFMaxTabStops tab stops.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "interchange/rtf/rtf_borders.h"
#include "interchange/rtf/rtf_list_props.h"
#include "interchange/rtf/rtf_types.h"

namespace zt {

constexpr int kRTFMaxTabStops = 256;
// "No list tab" in FMarkerTabTw and FTabPosTw.
constexpr Integer kRTFNoTab = -1000;

// The background mixed with the pattern colour by `shading` hundredths of a percent, per channel;
// no colour counts as white.
TColor RTFShadedColor(TColor background, TColor pattern, Integer shading);

class TZTRTFParaProperties {
 public:
  TZTRTFParaProperties() = default;
  TZTRTFParaProperties(const TZTRTFParaProperties& source) { Assign(source); }
  TZTRTFParaProperties& operator=(const TZTRTFParaProperties& source) {
    Assign(source);
    return *this;
  }

  // The table level and in-table flag survive when NoResetLev is set.
  void Reset();
  void Assign(const TZTRTFParaProperties& source);
  void Finalize();

  bool HasBorder() const { return FBorder && FBorder->HasAnyType(); }
  bool HasMarker() const { return FMarkerProps != nullptr; }
  bool HasTabs() const { return FTabs && !FTabs->empty(); }
  TZTRTFParaBorder& Border();
  TZTRTFMarkerProperties& MarkerProps();
  // The pending tab stop (the last one), made when there is none.
  TZTRTFTab& PendingTab();
  // The alignment the paragraph takes: a right-to-left paragraph that gives none starts where
  // its text does, at the right.
  TZTRTFAlignment Alignment() const {
    return !FAlignmentGiven && FBiDiMode == rtf_bidi_RTL ? rtf_al_Right : FAlignment;
  }
  // Starts a new pending tab stop; false when the paragraph has as many as it may keep.
  bool AddPendingTab();

  Integer FLeftIndentTw = 0;
  Integer FRightIndentTw = 0;
  Integer FFirstIndentTw = 0;
  Integer FMarkerTabTw = kRTFNoTab;
  Integer FOutlineLevel = 0;
  Integer FSpaceBeforeTw = 0;
  Integer FSpaceAfterTw = 0;
  TZTRTFAlignment FAlignment = rtf_al_Left;
  bool FAlignmentGiven = false;  // an alignment word since the last `pard`
  TZTRTFBiDiMode FBiDiMode = rtf_bidi_Unspecified;
  std::unique_ptr<TZTRTFParaBorder> FBorder;
  std::unique_ptr<TZTRTFMarkerProperties> FMarkerProps;
  TZTRTFSide FCurBorderSide = rtf_side_Left;
  bool FCurBorderBox = false;  // `box`: border words go to all four sides
  Integer FLineSpacing = 240;
  bool FLineSpacingMulti = true;
  TColor FColor = kRTFNoColor;
  Integer FNestingLevel = 1;
  bool FInTable = false;
  Integer Shading = 0;
  TColor ForeColor = 0;
  Integer FListOverrideIndex = -1;
  Integer FListLevel = 0;
  bool FKeepLinesTogether = false;
  bool FKeepWithNext = false;
  bool FPageBreakBefore = false;  // the paragraph starts on a new page
  bool NoTableEv = false;
  bool NoResetLev = false;
  std::unique_ptr<TZTRTFTabList> FTabs;
  bool FTabsReady = false;
};

// A section's page set-up: its own paper and margins (`pgwsxn`, `pghsxn`, `marglsxn`,
// `margrsxn`, `margtsxn`, `margbsxn`; none where it gives none, and the document's apply),
// whether it is landscape (`lndscpsxn`), its header and footer distances and its title page.
struct TZTRTFSectionPageSetup {
  std::optional<Integer> FPaperWidthTw, FPaperHeightTw;
  std::optional<Integer> FLeftMarginTw, FRightMarginTw, FTopMarginTw, FBottomMarginTw;
  bool FLandscape = false;
  Integer FHeaderYTw = 720;
  Integer FFooterYTw = 720;
  bool FHasTitlePage = false;
};

class TZTRTFSectionProperties {
 public:
  TZTRTFSectionProperties() = default;
  TZTRTFSectionProperties(const TZTRTFSectionProperties& source) { Assign(source); }
  TZTRTFSectionProperties& operator=(const TZTRTFSectionProperties& source) {
    Assign(source);
    return *this;
  }

  void Reset();
  void Assign(const TZTRTFSectionProperties& source);
  // The section starts on a new page (a page, odd or even break).
  bool StartsPage() const {
    return FSectionBreakType == rtf_sbk_Page || FSectionBreakType == rtf_sbk_Odd || FSectionBreakType == rtf_sbk_Even;
  }
  bool HasDefMarkers() const { return FDefMarkerPropsList != nullptr; }
  // The default marker of section level `level` (1 to kRTFSectionMarkerLevels), the list made
  // on first use; nullptr for a level outside that range.
  TZTRTFMarkerProperties* DefMarker(Integer level);
  // The same without making the list.
  const TZTRTFMarkerProperties* FindDefMarker(Integer level) const;

  Integer FColumnCount = 1;
  TZTRTFSectionBreakType FSectionBreakType = rtf_sbk_Page;
  Integer FPageNumberXTw = 720;
  Integer FPageNumberYTw = 720;
  TZTRTFPageNumberFormat FPageNumberFormat = rtf_pg_Decimal;
  TZTRTFSectionPageSetup FPageSetup;
  std::unique_ptr<std::array<TZTRTFMarkerProperties, kRTFSectionMarkerLevels>> FDefMarkerPropsList;
};

struct TZTRTFDocProperties {
  void Reset() { *this = TZTRTFDocProperties(); }

  Integer FPaperWidthTw = 12240;
  Integer FPaperHeightTw = 15840;
  Integer FLeftMarginTw = 1800;
  Integer FRightMarginTw = 1800;
  Integer FTopMarginTw = 1440;
  Integer FBottomMarginTw = 1440;
  Integer FPageNumberStart = 1;
  bool FFacingPages = false;
  bool FMirrorMargins = false;
  bool FLandscape = false;
  Integer FViewScale = 100;
  TZTRTFZoomKind FZoomKind = rtf_zk_None;
  bool FFootnotePageRestart = false;
  std::u16string FAuthor;
  std::u16string FComments;
  std::u16string FTitle;
};

// A document's page set-up as word processors lay its pages out.
struct TZTRTFPageSetup {
  Integer FPaperWidthTw = 0, FPaperHeightTw = 0;
  Integer FLeftMarginTw = 0, FRightMarginTw = 0, FTopMarginTw = 0, FBottomMarginTw = 0;
  bool FLandscape = false;
  Integer FHeaderYTw = 0, FFooterYTw = 0;
  bool FHasTitlePage = false;
};

// The document's paper and margins with what the section gives of its own over them, and the
// section's header and footer distances and title page. A section that gives its own paper is
// landscape only with `lndscpsxn`; otherwise either's landscape word turns the page.
TZTRTFPageSetup RTFPageSetup(const TZTRTFDocProperties& doc, const TZTRTFSectionPageSetup& section);

}  // namespace zt
