/*
 * Ties a scrolling window to the one formatted document it owns. Nearly every public call ends in
 * the document object ZTData or in a free function that takes it. Formatting requests meet in
 * DoFormat, which picks a canvas and runs the document's formatter. Window messages enter through
 * WndProc and either end there or go on to the base scroller. Painting needs a style sheet, and
 * without one a plain text panel is drawn instead. Several overrides test ZTData because it is
 * null early in construction and late in destruction.
 */
#include "viewer/viewer.h"

#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "viewer/linear_positions.h"

#include <vector>

#include "foundation/styles/zt_style.h"
#include "layout/doc_transforms.h"
#include "layout/draw_item_lookup.h"
#include "layout/hyperlink_ids.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "model/standalone_document.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "viewer/animators.h"
#include "viewer/smart_popup.h"

namespace zt {

// Delegates to the protected constructor. The lambda captures nothing, so it converts to the plain
// function pointer TZTDataFactory, and a derived control can pass its own factory in the same
// place.
TCustomZentrova::TCustomZentrova(platform::TComponent* owner)
    : TCustomZentrova(owner, [](TCustomZentrova* zentrova) { return new TZentrovaZTData(zentrova); }) {}

TCustomZentrova::TCustomZentrova(platform::TComponent* owner, TZTDataFactory makeData) : TZTScroller(owner) {
  InstallBitmapAnimatorFactory();
  // The factory receives this control half built: Background is still null and the flags below are
  // not yet included, so the document's constructor must not depend on them.
  ZTData = makeData(this);
  SetColor(platform::clNone);
  Background = std::make_unique<TZTBackground>(true);
  SetBounds(Left(), Top(), 100, 40);
  for (TZTFlag f : {ztflUseJumps, ztflTrim, ztflRoot, ztflCanUseCustomPPI, ztflCanProcessGetText}) Flags.Include(f);
  FZTFOptions = ZTViewerDefaultZTFOptions;
  SetBorderStyle(platform::bsSingle);
}

TCustomZentrova::~TCustomZentrova() {
  // A drag from this document may still be over a target that outlives it.
  if (auto* data = dynamic_cast<TZentrovaZTData*>(ZTData)) data->ReleaseDropSource(true);
  // Teardown starts with whatever could still call back, the animation and the style sheet's
  // notification, and then empties the document while Background still exists.
  Destroying();
  StopAnimation();
  if (FStyle) FStyle->RemoveFreeNotification(this);
  ClearTemporal();
  ZTData->Clear();
  delete ZTData;
  // Nulled at once, so that methods of this class that test ZTData see no document during the
  // remaining steps.
  ZTData = nullptr;
  Background.reset();
  FDocParameters.reset();
  if (FMeasureCanvas) {
    // The canvas object outlives this block, as it is a member, so it lets go of the DC before the
    // DC returns to the system. This release pairs with the GetDC in DocumentCanvas.
    FMeasureCanvas->SetHandle(nullptr);
    platform::ReleaseDC(0, FMeasureDC);
  }
}

// ---- Formatting.

void TCustomZentrova::DoFormat(bool onlyResized, bool forceFormat, bool onlyTail, bool noCaching, bool reformatting,
                               bool callOnFormat) {
  // Formatting is silently skipped with a zero vertical step, in the designer or without a
  // document, so callers need not check for these themselves.
  if (VSmallStep() == 0 || ComponentState().Contains(platform::csDesigning) || !ZTData) return;
  // A hosting page-layout editor may replace the measuring canvas. Otherwise DocumentCanvas
  // supplies the paint canvas or the screen-compatible one.
  ZTData->Format_(onlyResized, forceFormat, false, 0, GetFormatCanvas(DocumentCanvas()), onlyTail, noCaching,
                  reformatting, callOnFormat, false);
}

void TCustomZentrova::Format() {
  DoFormat(false, true, false, true, false, true);
  if (HasOption(FOptions, ztoFormatInvalidate)) Invalidate();
  // Only a full Format starts the animation in this mode; Reformat and FormatTail leave it as it
  // is.
  if (FAnimationMode == ztaniOnFormat) StartAnimation();
}

void TCustomZentrova::Reformat() {
  // Differs from Format by passing true for onlyResized and reformatting; the work is still forced
  // and uncached.
  DoFormat(true, true, false, true, true, true);
  if (HasOption(FOptions, ztoFormatInvalidate)) Invalidate();
}

void TCustomZentrova::FormatTail() {
  DoFormat(false, true, true, true, false, true);
  if (HasOption(FOptions, ztoFormatInvalidate)) Invalidate();
}

void TCustomZentrova::Clear() {
  // The scroll timer stops and the temporary state goes while the items still exist, before the
  // document is emptied.
  ClearTemporal();
  ZTData->Clear();
}

void TCustomZentrova::ClearTemporal() {
  DeactivateScrollTimer();
  if (ZTData) ZTData->ClearTemporal();
}

platform::TCanvas* TCustomZentrova::GetFormatCanvas(platform::TCanvas* defCanvas) {
  if (ZTData)
    if (IZTNimbaraInterface* nmb = ZTData->GetNimbaraInterface()) return nmb->GetFormatCanvas();
  return defCanvas;
}

platform::TCanvas* TCustomZentrova::DocumentCanvas() {
  if (Canvas()->HandleAllocated()) return Canvas();
  // Made on first need and then kept, so repeated formatting outside painting reuses one screen DC
  // until the destructor releases it.
  if (!FMeasureCanvas) {
    FMeasureCanvas = std::make_unique<platform::TCanvas>();
    FMeasureDC = platform::GetDC(0);
    FMeasureCanvas->SetHandle(FMeasureDC);
  }
  return FMeasureCanvas.get();
}

// ---- Properties.

void TCustomZentrova::SetStyle(TZTStyle* value) {
  if (FStyle == value) return;
  // The control stays registered with exactly the sheet in FStyle: it leaves the old one before
  // joining the new one. Nothing is reformatted here, so after a change of sheet the caller has to
  // call Format.
  if (FStyle) FStyle->RemoveFreeNotification(this);
  FStyle = value;
  if (FStyle) FStyle->FreeNotification(this);
  if (ComponentState().Contains(platform::csDesigning) || HasOption(FOptions, ztoFormatInvalidate)) Invalidate();
}

TZTTabNavigationType TCustomZentrova::TabNavigation() const { return ZTData->TabNavigation; }
void TCustomZentrova::SetTabNavigation(TZTTabNavigationType v) { ZTData->TabNavigation = v; }

void TCustomZentrova::SetDocProperties(const platform::TStringList& value) {
  // DocProperties hands out this very list, so a caller may pass it back; copying it onto itself
  // is skipped.
  if (&value != &FDocProperties) FDocProperties.Assign(value);
}

TZTDocParameters& TCustomZentrova::DocParameters() {
  if (!FDocParameters) FDocParameters = std::make_unique<TZTDocParameters>();
  return *FDocParameters;
}

void TCustomZentrova::SetDocParameters(const TZTDocParameters* value) {
  if (!value) {
    // A reference obtained earlier from DocParameters is dead after this. The next call to
    // DocParameters makes a new object.
    FDocParameters.reset();
    return;
  }
  if (value != FDocParameters.get()) DocParameters().Assign(*value);
}

platform::TColor TCustomZentrova::GetEffectiveColor() const {
  if (Color() != platform::clNone) return Color();
  return FStyle ? FStyle->Color() : platform::clWindow;
}

void TCustomZentrova::SetBackgroundBitmap(const platform::TBitmap* value) {
  if (value)
    Background->AssignImage(value, ZTData);
  else
    Background->FreeImage();
  DoOnBackBitmapChange();
}

void TCustomZentrova::SetBackgroundStyle(TBackgroundStyle value) {
  Background->Style = value;
  DoOnBackBitmapChange();
}

void TCustomZentrova::DoOnBackBitmapChange() {
  // A call that arrives while the background's palette is being updated ends here, so it cannot
  // begin a second update inside the first.
  if (UpdatingBackgroundPalette(*ZTData)) return;
  // Either the background or the control itself can demand that scrolling repaints the whole
  // window; one of them is enough.
  SetFullRedraw(Background->ScrollRequiresFullRedraw() || NeedsFullRedraw());
  UpdateBackgroundPaletteInfo(*ZTData, Background.get());
  if (HasOption(FOptions, ztoFormatInvalidate)) Invalidate();
  ZTData->ResetAniBackground();
}

Integer TCustomZentrova::FirstItemVisible() const { return ZTData->GetFirstItemVisible(); }
Integer TCustomZentrova::LastItemVisible() const { return ZTData->GetLastItemVisible(); }

// ---- Layout record.

std::unique_ptr<TZTLayoutInfo> TCustomZentrova::CreateLayoutInfo() const {
  auto layout = std::make_unique<TZTLayoutInfo>();
  layout->LeftMargin = FLeftMargin;
  layout->RightMargin = FRightMargin;
  layout->TopMargin = FTopMargin;
  layout->BottomMargin = FBottomMargin;
  layout->MinTextWidth = FMinTextWidth;
  layout->MaxTextWidth = FMaxTextWidth;
  layout->BiDiMode = BiDiMode();
  return layout;
}

void TCustomZentrova::ApplyLayoutInfo(const TZTLayoutInfo& layout) {
  // The margins and widths are only stored. They take effect at the next formatting, which is left
  // to the caller.
  FLeftMargin = layout.LeftMargin;
  FRightMargin = layout.RightMargin;
  FTopMargin = layout.TopMargin;
  FBottomMargin = layout.BottomMargin;
  FMinTextWidth = layout.MinTextWidth;
  FMaxTextWidth = layout.MaxTextWidth;
  // SetBiDiMode would normally call Format, so the skip flag is raised around it. Its earlier
  // state is remembered because a caller may have raised it already, and then it must stay raised
  // afterwards.
  const bool skipping = ZTData->State.Contains(ztstSkipFormatting);
  ZTData->State.Include(ztstSkipFormatting);
  try {
    SetBiDiMode(layout.BiDiMode);
  } catch (...) {
    // The flag is put back on failure too, since a flag left behind would stop later direction
    // changes from formatting.
    if (!skipping) ZTData->State.Exclude(ztstSkipFormatting);
    throw;
  }
  if (!skipping) ZTData->State.Exclude(ztstSkipFormatting);
}

// ---- Items.

void TCustomZentrova::DeleteParas(Integer firstItemNo, Integer lastItemNo) {
  zt::DeleteParas(*ZTData, firstItemNo, lastItemNo);
}

void TCustomZentrova::GetCheckpointXY(TCheckpointData cp, Integer& x, Integer& y) {
  zt::GetCheckpointXY(*ZTData, cp, x, y);
}

Integer TCustomZentrova::GetCheckpointYEx(TCheckpointData cp) { return zt::GetCheckpointYEx(*ZTData, cp); }

Integer TCustomZentrova::GetJumpPointY(Integer id) { return zt::GetJumpPointY(*ZTData, id); }

Integer TCustomZentrova::GetJumpPointItemNo(Integer id) { return zt::GetJumpPointItemNo(*ZTData, id); }

void TCustomZentrova::GetJumpPointLocation(Integer id, TCustomZTFormattedData*& data, Integer& itemNo) {
  zt::GetJumpPointLocation(*ZTData, id, data, itemNo);
}

bool TCustomZentrova::GetItemCoords(Integer itemNo, Integer& left, Integer& top) {
  return zt::GetItemCoords(*ZTData, itemNo, left, top);
}

bool TCustomZentrova::GetItemClientCoords(Integer itemNo, Integer& left, Integer& top) {
  return zt::GetItemClientCoords(*ZTData, itemNo, left, top);
}

// A null data means the root document of this viewer.
bool TCustomZentrova::GetItemCoordsEx(TCustomZTFormattedData* data, Integer itemNo, Integer part, bool allowFloating,
                                      platform::TRect& r) {
  return GetItemCoordsAbsRoot(data ? *data : *ZTData, itemNo, part, allowFloating, r);
}

// ---- Coordinates.

platform::TPoint TCustomZentrova::ClientToDocument(platform::TPoint p) {
  Integer left = 0, top = 0;
  ZTData->GetOriginEx(left, top);
  // Adds the scroll offset and takes off the document's origin. With p.x 30, a horizontal offset
  // of 20 and an origin of 5 the result is 45, and DocumentToClient turns it back: 45 + 5 - 20 =
  // 30.
  return {p.x + ZTData->GetHOffs() - left, p.y + ZTData->GetVOffs() - top};
}

platform::TPoint TCustomZentrova::DocumentToClient(platform::TPoint p) {
  Integer left = 0, top = 0;
  ZTData->GetOriginEx(left, top);
  return {p.x + left - ZTData->GetHOffs(), p.y + top - ZTData->GetVOffs()};
}

// ---- Scrolling.

void TCustomZentrova::RedrawAfterScroll(bool redraw) {
  if (redraw) Invalidate();
  // With full redraw on, an editor open inside the document is refreshed as well, whatever redraw
  // says here. The call repeats down the nested editors until one has no full redraw or no inner
  // editor.
  if (FullRedraw())
    if (auto* inner = dynamic_cast<TCustomZentrova*>(InplaceEditor())) inner->RedrawAfterScroll(true);
}

void TCustomZentrova::SetVSmallStep(Integer value) {
  // A step that does not fit the document's height is refused without an error and the old step
  // stays. Before the document exists its height counts as 0.
  if (!ZTVSmallStepFits(ZTData ? ZTData->DocumentHeight : 0, value, VScrollVisible())) return;
  TZTScroller::SetVSmallStep(value);
}

void TCustomZentrova::SetBiDiMode(TZTBiDiMode value) {
  if (value == BiDiMode()) return;
  TZTScroller::SetBiDiMode(value);
  // The selection is dropped before the layout changes with the new direction. The hosting editor
  // is then told, for a root document only, and formatting comes last.
  ZTData->Deselect(nullptr, true);
  if (ZTData->GetFlags().Contains(ztflRoot))
    if (IZTNimbaraInterface* nmb = ZTData->GetNimbaraInterface()) nmb->DoOnBiDiModeChange(this);
  if (!ZTData->State.Contains(ztstSkipFormatting)) Format();
}

void TCustomZentrova::UpdateScrollBarsToClient() {
  // An empty document has nothing to lay out again, so the base class sets the scroll bars.
  // Otherwise an unforced resize formatting does it.
  if (ZTData && ZTData->ItemCount() > 0)
    DoFormat(true, false, false, false, false, true);
  else
    TZTScroller::UpdateScrollBarsToClient();
}

// ---- Messages and painting.

void TCustomZentrova::WndProc(platform::TMessage& message) {
  // A case that ends in break still reaches the base class below, while one that returns has
  // consumed the message.
  switch (message.Msg) {
    case platform::WM_SIZE:
      if (!Flags.Contains(ztflPrinting)) DoFormat(true, false, false, false, false, true);
      break;
    case platform::WM_ERASEBKGND:
      // A nonzero result tells Windows that the background is already erased. Paint covers the
      // area itself, which avoids a flash of blank window.
      message.Result = 1;
      return;
    case WM_ZTDEFERREDEVENT:
      HandleDeferredEvent(message);
      return;
    case platform::EM_GETSEL:
    case platform::EM_SETSEL:
    case platform::EM_GETTEXTRANGE:
      if (ZTData && HandleLinearMessage(*this, message)) return;
      break;
    case WM_ZTSTARTDRAG:
      if (ZTData) ZTData->DoDrag();
      return;
    case platform::WM_LBUTTONDBLCLK:
      // The time is kept so that LeftButtonDown can recognise a third click soon after this one.
      FDblClickTime = platform::GetMessageTime();
      break;
    case platform::WM_LBUTTONDOWN:
      if (!LeftButtonDown()) return;
      break;
    case platform::WM_TIMER:
      if (message.WParam == ZTScrollTimerID) {
        TimerScroll();
        return;
      }
      if (message.WParam == ZTAnimationTimerID) {
        TimerAnimate();
        return;
      }
      break;
    case platform::WM_COPY:
      // While an item is edited in place, the copy belongs to that editor and this viewer's own
      // selection is not copied. The message is posted, so the copying happens after this handler
      // returns, and a control without a window gets nothing.
      if (platform::TControl* inplace = InplaceEditor()) {
        if (auto* window = dynamic_cast<platform::TWinControl*>(inplace); window && window->HandleAllocated())
          platform::PostMessage(window->Handle(), platform::WM_COPY, 0, 0);
      } else if (ZTData) {
        CopyDef();
      }
      return;
    case platform::WM_GETDLGCODE:
      message.Result = DialogCode();
      return;
    case platform::WM_SETFOCUS:
    case platform::WM_KILLFOCUS:
      FocusMessage(message);
      return;
    case platform::WM_CONTEXTMENU:
      ContextMenuMessage(message);
      return;
    case platform::CM_MOUSELEAVE:
      if (ZTData && FStyle) {
        auto* root = dynamic_cast<TZentrovaZTData*>(ZTData->GetAbsoluteRootData());
        // The flag is read from the viewer of the outermost document, so setting it there silences
        // the mouse-leave handling of every viewer nested in it.
        if (!(root && root->Zentrova()->Flags.Contains(ztflIgnoreMouseLeave))) ZTData->MouseLeave();
      }
      break;
    case platform::CM_COLORCHANGED:
      if (ZTData) ZTData->ResetAniBackground();
      break;
    default:
      break;
  }
  TZTScroller::WndProc(message);
}

void TCustomZentrova::Invalidate() {
  TZTScroller::Invalidate();
  if (ZTData && ZTData->GetRootData())
    if (IZTNimbaraInterface* nmb = ZTData->GetNimbaraInterface()) nmb->DoOnRepaint(this, ztrrInvalidate, nullptr);
}

bool TCustomZentrova::UpdatesHeld() const {
  return ZTData && ZTData->GetAbsoluteRootData()->State.Contains(ztstUpdatesHeld);
}

void TCustomZentrova::Update() {
  // While a command holds the updates, neither this window nor the hosting editor is repainted at
  // once; Invalidate still works and marks what has to be painted.
  if (UpdatesHeld()) return;
  TZTScroller::Update();
  if (ZTData && ZTData->GetRootData())
    if (IZTNimbaraInterface* nmb = ZTData->GetNimbaraInterface()) nmb->DoOnRepaint(this, ztrrUpdate, nullptr);
}

void TCustomZentrova::Loaded() {
  TZTScroller::Loaded();
  UpdatePaletteInfo();
  Format();
}

void TCustomZentrova::UpdatePaletteInfo() {
  TZTScroller::UpdatePaletteInfo();
  if (ZTData) UpdateBackgroundPaletteInfo(*ZTData, Background.get());
  Invalidate();
}

void TCustomZentrova::ResetScrollPositions() {
  // With items present the call does nothing, so the reader's place survives.
  if (!ZTData || ZTData->ItemCount() == 0) TZTScroller::ResetScrollPositions();
}

void TCustomZentrova::Notification(platform::TComponent* component, platform::TOperation operation) {
  TZTScroller::Notification(component, operation);
  if (operation == platform::opRemove) ForgetDragObject(component);
  // This answers the FreeNotification made in SetStyle. Without it FStyle would point to a freed
  // sheet at the next paint; with it Paint falls back to the text panel.
  if (operation == platform::opRemove && component == FStyle) {
    FStyle = nullptr;  // the sheet is going: no notification to undo
    Invalidate();
  }
}

void TCustomZentrova::Paint() {
  if (!FStyle) {
    PaintNoStylePanel();
    return;
  }
  // An XOR image is removed by drawing it a second time. It is taken off before the content is
  // repainted and drawn again afterwards; otherwise later XOR drawing would leave remnants. The
  // state is read once so that both calls are made or neither.
  const bool xorShown = ZTData->XorImageDrawn;
  if (xorShown) ZTData->XorDrawing();
  ZTData->PaintBuffered();
  // The handler runs after the document is drawn, so what it draws lies on top.
  if (OnPaint) OnPaint(this, Canvas(), false);
  if (xorShown) ZTData->XorDrawing();
}

// Lines of text broken at '\r' and between words to fit width.
static std::vector<std::u16string> WrapText(platform::TCanvas& c, const std::u16string& text, Integer width) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  // The comparison includes the end of the text, so an empty text gives one empty line and a final
  // '\r' adds an empty last line.
  while (start <= text.size()) {
    std::size_t end = text.find(u'\r', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line;
    std::size_t pos = start;
    while (pos < end) {
      std::size_t next = text.find(u' ', pos);
      // The search may find a space beyond the current '\r'; the word then ends at the break
      // instead.
      if (next == std::u16string::npos || next > end) next = end;
      const std::u16string word = text.substr(pos, next - pos);
      const std::u16string joined = line.empty() ? word : line + u' ' + word;
      // If "ab" fits but "ab cd" does not, "ab" is stored and "cd" begins the next line. A single
      // word wider than width is never cut, because an empty line accepts any word.
      if (!line.empty() && c.TextWidth(joined) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = joined;
      }
      pos = next + 1;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void TCustomZentrova::PaintDocumentTo(platform::TCanvas* canvas, const platform::TRect& clip) {
  if (!FStyle) return;
  // The background goes first, since the items are drawn over it. Unlike Paint, this runs no
  // OnPaint handler and leaves the XOR image alone.
  ZTData->DrawBackground(canvas, clip, FStyle->GraphicInterface());
  ZTData->PaintTo(canvas, clip, false, false, false, false, 0, 0, 0, ZTData->ItemCount() - 1);
}

void TCustomZentrova::PaintNoStylePanel() {
  platform::TCanvas& c = *Canvas();
  c.Brush().SetStyle(platform::bsSolid);
  c.Brush().SetColor(GetEffectiveColor());
  c.FillRect(c.ClipRect());
  c.Font().SetName("MS Sans Serif");
  c.Font().SetSize(8);
  c.Font().SetStyle({});
  c.Font().SetColor(platform::clWindowText);
  std::u16string text = ZTNoStyleText;
  // The text must contain %s: without it find returns npos and replace throws out_of_range.
  text.replace(text.find(u"%s"), 2, std::u16string(Name().begin(), Name().end()));
  const platform::TRect client = ClientRect();
  Integer y = client.top;
  for (const std::u16string& line : WrapText(c, text, client.Width())) {
    c.TextRect(client, client.left, y, line);
    // The step is measured on a fixed sample with a tall and a descending letter, so the lines are
    // evenly spaced whatever they contain. With a height of 13 and a top of 0 they start at 0, 13
    // and 26.
    y += c.TextHeight(u"Wg");
  }
  if (!Ctl3D()) {
    // FrameRect draws with the brush, not the pen, so the brush takes the text colour first.
    c.Brush().SetColor(platform::clWindowText);
    c.FrameRect(client);
  }
}

}  // namespace zt
