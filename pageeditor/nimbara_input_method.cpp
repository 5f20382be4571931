// The input method's composition window follows the caret the page editor paints, not the
// hidden inner editor's own caret: its position and area are the page editor's caret and client
// area carried over into the innermost editor's client coordinates, and its font is the current
// text style at the zoom of the page.
#include <algorithm>

#include "editor/edit_data.h"
#include "foundation/styles/text_styles.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/input_method.h"

namespace nmb {

using namespace platform;
using namespace zt;

COMPOSITIONFORM TNimbaraEdit::CompositionForm() {
  COMPOSITIONFORM form;
  form.dwStyle = CFS_RECT;
  TCustomZentrovaEdit* inner = FActiveEditor->TopLevelEditor();
  // From this control's client origin to the active editor's, then into a cell editor's.
  auto carry = [&](TPoint p) {
    p = FActiveEditor->ScreenToClient(ClientToScreen(p));
    for (TControl* c = inner; c && c != FActiveEditor; c = c->Parent()) {
      p.x -= c->Left();
      p.y -= c->Top();
    }
    return p;
  };
  form.ptCurrentPos = carry(CaretPos());
  const TRect client = GetClientRect();
  const TPoint tl = carry(TPoint{client.left, client.top}), br = carry(TPoint{client.right, client.bottom});
  form.rcArea = TRect{tl.x, tl.y, br.x, br.y};
  if (GetKeyboardLayoutLanguage() == LANG_KOREAN_LAYOUT) {
    // The Korean input method composes from the caret on: the area starts there, a pixel lower.
    form.rcArea.left = form.ptCurrentPos.x;
    form.rcArea.top = form.ptCurrentPos.y;
    OffsetRect(form.rcArea, 0, 1);
  }
  return form;
}

void TNimbaraEdit::PlaceCompositionWindow() {
  if (IsNotReady() || !FActiveEditor) return;
  TCustomZentrovaEdit* inner = FActiveEditor->TopLevelEditor();
  if (inner->HandleAllocated()) ImmSetCompositionWindow(inner->Handle(), CompositionForm());
}

void TNimbaraEdit::StartComposition(TMessage& message) {
  message.Result = 1;
  if (IsNotReady() || !FActiveEditor) return;
  TCustomZentrovaEdit* inner = FActiveEditor->TopLevelEditor();
  FActiveEditor->BeforeUnicode();
  if (inner->HandleAllocated()) {
    TZTStyle* style = inner->Style();
    LOGFONTW font;
    style->TextStyles()->Items(inner->EditData().GetActualCurStyleNo())->AssignToLogFont(font, Canvas(), false, false,
                                                                                         false);
    const bool pageZoom = FViewProperty->FreePosPage() && FCurrentPage >= 1 && FCurrentPage <= FPageCount;
    const Extended zoom =
        std::max<Extended>((pageZoom ? GetZoomPercent(FCurrentPage) : FViewProperty->ZoomPercent()) / 100.0, 0.5);
    font.lfHeight = RoundInt(font.lfHeight * zoom);
    font.lfWidth = RoundInt(font.lfWidth * zoom);
    ImmSetCompositionFont(inner->Handle(), font);
    ImmSetCompositionWindow(inner->Handle(), CompositionForm());
  }
  const Integer w = FPageProperty->CaretPen().Width() + 10;
  UpdateRect(TRect{FCaretRect.left - w, FCaretRect.top - w, FCaretRect.right + w, FCaretRect.bottom + w});
}

}  // namespace nmb
