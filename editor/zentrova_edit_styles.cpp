// Style commands of the editor control: each installs the conversion that matches it on the
// document of the innermost open editor and lets the document apply it to the selection.
#include "editor/zentrova_edit.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/selection.h"

namespace zt {

// Applies text, paragraph and list formatting to the document of the innermost open editor. The
// text style commands and the paragraph conversion work through FCurStyleConversion, a callback
// that maps an old style number to a new one and is installed only around the apply call. The
// paragraph commands also open an undo group before the work and drop it if nothing was recorded.
// The list commands share one document call and differ in its operation code.
void TCustomZentrovaEdit::ApplyTextStyle(Integer TextStyleNo) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->ApplyTextStyle(TextStyleNo);
    return;
  }
  if (!BeforeChange(false)) return;
  TZTStyle* sheet = Style();
  TZTEditZTData& data = EditData();
  data.FCurStyleConversion = [sheet](Integer StyleNo, Integer, Integer UserData, bool AppliedToText,
                                     Integer& NewStyleNo, bool) {
    // The range is checked before the lookup; a number outside the sheet counts as unprotected.
    const bool styleProtected = StyleNo >= 0 && StyleNo < sheet->TextStyles()->Count() &&
                                sheet->TextStyles()->Items(StyleNo)->Protection().Contains(ztprStyleProtect);
    // With UserData 7, text in a protected style 3 keeps 3, and text in an unprotected style gets
    // 7.
    NewStyleNo = AppliedToText && styleProtected ? StyleNo : UserData;
  };
  data.ApplyStyleConversion_(TextStyleNo, ztscTextStyle, false, true);
  data.FCurStyleConversion = nullptr;
}

void TCustomZentrovaEdit::ApplyStyleConversion(Integer UserData, bool Recursive) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->ApplyStyleConversion(UserData, Recursive);
    return;
  }
  if (!OnStyleConversion) return;
  TZTEditZTData& data = EditData();
  // Permission is asked only when there is a selection; without one the conversion runs directly.
  if (zt::SelectionExists(data, false, false) && !BeforeChange(false)) return;
  data.FCurStyleConversion = [this](Integer StyleNo, Integer, Integer UserData, bool AppliedToText,
                                    Integer& NewStyleNo, bool) {
    OnStyleConversion(this, StyleNo, UserData, AppliedToText, NewStyleNo);
  };
  data.ApplyStyleConversion_(UserData, ztscTextStyleConversion, false, Recursive);
  data.FCurStyleConversion = nullptr;
}

void TCustomZentrovaEdit::ApplyParaStyle(Integer ParaStyleNo) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->ApplyParaStyle(ParaStyleNo);
    return;
  }
  if (!BeforeChange(false)) return;
  TZTEditZTData& data = EditData();
  data.BeginUndoSequence(ztutPara, true);
  try {
    data.ApplyParaStyle(ParaStyleNo, ztscParaStyle, true);
  } catch (...) {
    // An empty group left on the list would be an undo step that does nothing, so it is removed on
    // failure as well as on success.
    data.UndoList->PopIfEmpty();
    throw;
  }
  data.UndoList->PopIfEmpty();
}

void TCustomZentrovaEdit::ApplyParaStyleConversion(Integer UserData, bool Recursive) {
  TCustomZentrovaEdit* top = TopLevelEditor();
  if (top != this) {
    top->ApplyParaStyleConversion(UserData, Recursive);
    return;
  }
  // A missing handler is tested first, so BeforeChange is not called for a command that cannot
  // run.
  if (!OnParaStyleConversion || !BeforeChange(false)) return;
  TZTEditZTData& data = EditData();
  data.BeginUndoSequence(ztutPara, true);
  data.FCurStyleConversion = [this](Integer StyleNo, Integer, Integer UserData, bool AppliedToText,
                                    Integer& NewStyleNo, bool) {
    OnParaStyleConversion(this, StyleNo, UserData, AppliedToText, NewStyleNo);
  };
  try {
    data.ApplyParaStyle(UserData, ztscParaStyleConversion, Recursive);
  } catch (...) {
    // The callback refers to this editor and must not stay in the document after a failure.
    data.FCurStyleConversion = nullptr;
    data.UndoList->PopIfEmpty();
    throw;
  }
  data.FCurStyleConversion = nullptr;
  data.UndoList->PopIfEmpty();
}

// ---- Lists

void TCustomZentrovaEdit::ApplyListStyle(Integer AListNo, Integer AListLevel, Integer AStartFrom, bool AUseStartFrom,
                                         bool ARecursive) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (!e->BeforeChange(false)) return;
  e->EditData().ApplyListStyle(AListNo, AListLevel, AStartFrom, AUseStartFrom, ARecursive, ztplopChange);
}

void TCustomZentrovaEdit::RemoveLists(bool ARecursive) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (!e->BeforeChange(false)) return;
  e->EditData().ApplyListStyle(-1, -1, 1, false, ARecursive, ztplopRemove);
}

void TCustomZentrovaEdit::ChangeListLevels(Integer LevelDelta) {
  TCustomZentrovaEdit* e = TopLevelEditor();
  if (!e->BeforeChange(false)) return;
  // The level argument carries a difference here: with ztplopLevel, a LevelDelta of -1 is passed
  // on as -1.
  e->EditData().ApplyListStyle(-1, LevelDelta, 1, false, true, ztplopLevel);
}

}  // namespace zt
