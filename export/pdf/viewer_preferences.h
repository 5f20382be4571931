// How a viewer opens the document (page mode, page layout, window options) and how it moves
// from page to page in a presentation; both are written as catalog and page dictionary text.
// Setting either object copies the given values into the owner's own.
#pragma once

#include <string>

#include "export/core/engine_types.h"

namespace ox {

enum ToxPageLayout { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };
enum ToxPageMode { pmUseNone, pmUseOutlines, pmUseThumbs, pmFullScreen };
enum ToxNonFullScreenPageMode { nfspmUseNone, nfspmUseOutlines, nfspmUseThumbs };
enum ToxTransitionEffect {
  teNone, teSplitHorizontalInward, teSplitHorizontalOutward, teSplitVerticalInward, teSplitVerticalOutward,
  teBlindsHorizontal, teBlindsVertical, teBoxInward, teBoxOutward, teWipeLeftToRight, teWipeBottomToTop,
  teWipeRightToLeft, teWipeTopToBottom, teDissolve, teGlitterLeftToRight, teGlitterTopToBottom,
  teGlitterTopLeftToBottomRight
};
enum ToxAnnotBrushStyle { absSolid, absDashed, absBeveled, absInset, absUnderline };

class ToxPresentationMode {
 public:
  void Assign(const ToxPresentationMode& source) { *this = source; }

  Integer Duration = 1;  // seconds
  ToxTransitionEffect TransitionEffect = teNone;
};

class ToxViewerPreferences {
 public:
  void Assign(const ToxViewerPreferences& source);

  ToxPresentationMode& PresentationMode() { return presentationMode_; }
  void SetPresentationMode(const ToxPresentationMode& value) { presentationMode_.Assign(value); }

  // "/PageMode..." "/PageLayout..." "/ViewerPreferences << ... >>" of the catalog.
  std::string GetViewerPreferences(ToxPageMode APageMode, ToxPageLayout APageLayout, bool ACenterWindow,
                                   bool AFitWindow, bool AHideWindowUI, bool AHideMenuBar, bool AHideToolBar,
                                   ToxNonFullScreenPageMode ANonFullScreenPageMode) const;
  // "/Dur d/Trans <</Type/Trans/D d/S... >>" of every page dictionary.
  std::string GetTransitionEffectAndDuration(Integer ADuration, ToxTransitionEffect ATransitionEffect) const;

  ToxPageLayout PageLayout = plOneColumn;
  ToxPageMode PageMode = pmUseNone;
  bool HideToolBar = false, HideMenuBar = false, HideWindowUI = false, FitWindow = false, CenterWindow = false;
  ToxNonFullScreenPageMode NonFullScreenPageMode = nfspmUseNone;

 private:
  ToxPresentationMode presentationMode_;
};

// "/BS << /W w/S /x >>": an annotation's border of Width in Style.
std::string GetBorderStyle(Integer Width, ToxAnnotBrushStyle Style);

}  // namespace ox
