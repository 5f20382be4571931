// The page-layout editor's construction, destruction, window procedure, timers and gates.
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/nmb_win_control.h"

#include "pageeditor/nmb_drop_target.h"

#include "foundation/zt_settings.h"
#include "model/items/picture_writers.h"
#include "pageeditor/control_registry.h"
#include "pageeditor/nmb_drop_target.h"
#include "pageeditor/nmb_interface.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/screen_cursors.h"
#include "platform/ui/timers.h"
#include "platform/ui/window_registry.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The rich-text core converts twips and pixels at 96 pixels per inch under the page-layout
// editor, whatever the screen, so that pages look the same everywhere.
const bool PixelsPerInchFixed = [] {
  ZTPixelsPerInch = 96;
  return true;
}();

// An inner editor. The page editor paints its documents onto pages; the editor's own window
// sits on a 1 x 1 panel and is never seen, so it does not paint (its window is 32767 pixels
// tall, and painting it would cost a back buffer of that size on every repaint).
class TNMBInnerEdit : public TZentrovaEdit {
 public:
  using TZentrovaEdit::TZentrovaEdit;
  void Update() override {
    if (UpdatesHeld()) return;
    if (HandleAllocated()) ValidateRect(Handle());
    if (ZTData && ZTData->GetRootData())
      if (IZTNimbaraInterface* nmb = ZTData->GetNimbaraInterface()) nmb->DoOnRepaint(this, ztrrUpdate, nullptr);
  }
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_PAINT && m.WParam == 0) {
      if (HandleAllocated()) ValidateRect(Handle());
      return;
    }
    TZentrovaEdit::WndProc(m);
  }
};

// The page editor's own cursors beyond the standard ones: the preview's zoom and the table
// icon's hint (tables and style sheets install the row, column, line and vertical-text ones).
void RegisterPageCursors() {
  RegisterCursor(1981, "TABLE_HINT");
  RegisterCursor(102, "ZT_ZOOMIN_CURSOR");
  RegisterCursor(103, "ZT_ZOOMOUT_CURSOR");
}

void SetTimerOrFail(HWND wnd, WPARAM id, UINT elapse) {
  if (SetTimer(wnd, id, elapse) == 0) throw EOutOfResources("Out of resource for installing timer");
}

}  // namespace

TNimbaraEdit::TNimbaraEdit(TComponent* owner) : TCustomControl(owner) {
  (void)PixelsPerInchFixed;
  ControlStyle().Include(csOpaque);
  ControlStyle().Include(csReplicatable);
  ControlStyle().Include(csPannable);
  FZTNMBInterfaceObject = std::make_unique<TZTNMBInterface>(this);

  // Every inner editor formats on this canvas.
  FFormatDC = CreateCompatibleDC(nullptr);
  FFormatCanvas = std::make_unique<TCanvas>();
  FFormatCanvas->SetHandle(FFormatDC);
  RegisterPageCursors();
  SetCursor(crIBeam);

  Panel = new TPanel(this);
  Panel->SetBounds(0, 0, 1, 1);
  Panel->SetColor(0);
  Panel->SetCaption(u"");
  Panel->SetParent(this);

  const Integer ppi = GetScreenPixelsPerInch();
  FPanelBottom = new TPanel(this);
  FPanelBottom->SetBevelOuter(bvNone);
  FPanelBottom->SetAlign(alBottom);
  FPanelBottom->SetHeight(MulDiv(GetSystemMetrics(SM_CYHSCROLL), 96, ppi));
  FPanelBottom->SetParent(this);
  FScrollBarH = new TNMBScrollBar(this);
  FScrollBarH->SetKind(sbHorizontal);
  FScrollBarH->SetAlign(alClient);
  FScrollBarH->SetSmallChange(1);
  FScrollBarH->SetLargeChange(10);
  FScrollBarH->SetEnabled(false);
  FScrollBarH->SetParent(FPanelBottom);
  FScrollBarH->OnScroll = [this](TObject*, TScrollCode, Integer& pos) { ScrollBarHScroll(pos); };
  FPanelRight = new TPanel(this);
  FPanelRight->SetBevelOuter(bvNone);
  FPanelRight->SetAlign(alRight);
  FPanelRight->SetWidth(MulDiv(GetSystemMetrics(SM_CXVSCROLL), 96, ppi));
  FPanelRight->SetParent(this);
  FScrollBarV = new TNMBScrollBar(this);
  FScrollBarV->SetKind(sbVertical);
  FScrollBarV->SetAlign(alClient);
  FScrollBarV->SetSmallChange(1);
  FScrollBarV->SetLargeChange(10);
  FScrollBarV->SetEnabled(false);
  FScrollBarV->SetParent(FPanelRight);
  FScrollBarV->OnScroll = [this](TObject*, TScrollCode, Integer& pos) { ScrollBarVScroll(pos); };
  FPanelBottom->SetHeight(GetSystemMetrics(SM_CYHSCROLL));
  FPanelRight->SetWidth(GetSystemMetrics(SM_CXVSCROLL));

  FCaretBlinkTime = GetCaretBlinkTime();

  ztse = std::make_unique<TZTStyle>();
  ztseH = std::make_unique<TZTStyle>();
  ztseF = std::make_unique<TZTStyle>();
  FPageProperty = std::make_unique<TNMBPageProperty>(this);
  FViewProperty = std::make_unique<TNMBViewProperty>(this);
  FBackgroundProperty = std::make_unique<TNMBBackgroundProperty>(this);

  FMenuToolBarH = new TNMBToolBar(this);
  FMenuToolBarH->SetParent(FPanelBottom);
  FMenuToolBarV = new TNMBToolBar(this);
  FMenuToolBarV->SetParent(FPanelRight);
  FMenuHButtons = std::make_unique<TNMBButtonCollection>();
  FMenuVButtons = std::make_unique<TNMBButtonCollection>();
  FMenuHorizontal = std::make_unique<TNMBPropertyTBH>(FMenuToolBarH);
  FMenuVertical = std::make_unique<TNMBPropertyTBV>(FMenuToolBarV);
  FMenuHorizontal->SetButtons(FMenuHButtons.get());
  FMenuVertical->SetButtons(FMenuVButtons.get());
  const Integer buttonW = MulDiv(std::max(FScrollBarH->Height() - 2 * FMenuToolBarH->BorderWidth(), 0), 96, ppi);
  FMenuHorizontal->SetButtonWidth(buttonW);
  FMenuToolBarH->SetButtonWidth(buttonW);
  FMenuToolBarH->SetButtonHeight(buttonW);
  const Integer buttonH = MulDiv(std::max(FScrollBarV->Width() - 2 * FMenuToolBarV->BorderWidth(), 0), 96, ppi);
  FMenuVertical->SetButtonHeight(buttonH);
  FMenuToolBarV->SetButtonWidth(buttonH);
  FMenuToolBarV->SetButtonHeight(buttonH);
  FPanelBottom->SetAutoSize(true);
  FPanelRight->SetAutoSize(true);

  SetColor(10070188);
  SetBounds(Left(), Top(), 300, 300);

  ZT = CreateInnerEditor("ZTComponent", ztse.get());
  ZTH = CreateInnerEditor("ZTHeader", ztseH.get());
  ZTF = CreateInnerEditor("ZTFooter", ztseF.get());
  ZTNPaint = CreateInnerEditor("ZTNPaint", ztse.get());
  ZTNPaint->SetHeight(10000);
  ZTNPaint->OnGetNimbaraInterface = [this](IZTNimbaraInterface*& ifc) { ifc = FZTNMBInterfaceObject.get(); };
  HookLinkDrawing(ZTNPaint, FUseDrawHyperlinksEvent);
  ZTH->Clear();
  ZTF->Clear();
  ZTNPaint->Clear();

  SetZentrovaEdit(ZT);
  SetZTHeader(ZTH);
  SetZTFooter(ZTF);
  FActiveEditor = FZentrovaEdit;
  FPageNoEditor = 0;

  RefreshData();
  ztCanFocus = true;
  isLoaded = false;
  CanInsert = true;
  bClientRect = std::make_unique<TBitmap>();
  bClientRect->SetSize(std::max(GetClientWidth(), 1), std::max(GetClientHeight(), 1));
  UpdateRect(GetClientRect());
}

TNimbaraEdit::~TNimbaraEdit() {
  if (FDropTarget) {
    FDropTarget->UnRegisterDragDropWindow();
    FDropTarget.reset();
  }
  if (HandleAllocated()) KillTimer(Handle(), NMBCaretTimerID);
  UnhookCurrentControl();
  FCurControl = nullptr;
  RControls.clear();
  bClientRect.reset();
  fBusy = fBusyCaret = fBusyScroll = true;
  FCanUpdate = FCanUpdateMargin = FCanCalculatePage = ztCanFocus = false;
  LinkBandDocument(true, nullptr);
  LinkBandDocument(false, nullptr);
  ReturnEditorEvents(FZentrovaEdit, true);
  for (TZentrovaEdit* e : {FZTHeader, FZTFooter, FZTNote}) UnhookBandEditor(e);
  for (TZentrovaEdit* e : {ZTH, ZTF, ZTNPaint, FZTNote})
    if (e) e->OnGetNimbaraInterface = nullptr;
  FExternalZT = nullptr;
  FExternalZTStyle = FExternalZTStyleHeader = FExternalZTStyleFooter = nullptr;
  FZentrovaEdit = nullptr;
  FActiveEditor = nullptr;
  ChangeActiveEditor(false, nullptr);
  ForgetHostedControls(this);
  FMenuHorizontal.reset();
  FMenuVertical.reset();
  // The owned controls go before the style sheets they point to.
  DestroyComponents();
  ZT = ZTH = ZTF = ZTNPaint = nullptr;
  FMenuHButtons.reset();
  FMenuVButtons.reset();
  FFormatCanvas->SetHandle(nullptr);
  FFormatCanvas.reset();
  DeleteDC(FFormatDC);
}

bool TNimbaraEdit::IsNotReady() const {
  return ComponentState().Contains(csDesigning) || !FZentrovaEdit || !Parent() || !ztCanFocus;
}

zt::IZTNimbaraInterface* TNimbaraEdit::NimbaraInterface() const { return FZTNMBInterfaceObject.get(); }

std::string TNimbaraEdit::Version() const { return "Nimbara 1.0"; }

TZentrovaEdit* TNimbaraEdit::CreateMainEditor() { return new TNMBInnerEdit(Panel); }

TZentrovaEdit* TNimbaraEdit::CreateInnerEditor(const std::string& name, TZTStyle* style) {
  TZentrovaEdit* e = name == "ZTComponent" ? CreateMainEditor() : new TNMBInnerEdit(Panel);
  e->SetName(name);
  e->SetReadOnly(false);
  e->SetWheelStep(5);
  e->SetParent(Panel);
  e->SetStyle(style);
  e->SetColor(0xFFFFFF);
  e->SetOptions(ztoAllowSelection | ztoScrollToEnd | ztoTagsArePChars | ztoAutoCopyText | ztoAutoCopyZTF |
                ztoAutoCopyImage | ztoAutoCopyRTF | ztoFormatInvalidate | ztoDblClickSelectsWord |
                ztoRClickDeselects | ztoFastFormatting);
  e->SetZTFOptions(TZTFOptions{ztfoSavePicturesBody, ztfoSaveControlsBody, ztfoIgnoreUnknownPicFmt,
                               ztfoIgnoreUnknownCtrls, ztfoConvUnknownStylesToZero, ztfoConvLargeImageIdxToZero,
                               ztfoSaveBinary, ztfoSaveBack, ztfoLoadBack, ztfoSaveTextStyles, ztfoSaveParaStyles,
                               ztfoSaveLayout, ztfoLoadLayout, ztfoSaveDocProperties, ztfoLoadDocProperties});
  e->SetRTFOptions(e->RTFOptions() | ZTRTFOptionBit(ztrtfSaveDocParameters) | ZTRTFOptionBit(ztrtfSaveHeaderFooter));
  e->SetVisible(true);
  return e;
}

// ---- Life cycle.

void TNimbaraEdit::Loaded() {
  TCustomControl::Loaded();
  isLoaded = false;
  FMenuToolBarH->OnClickButton = [this](TObject* s, TNMBToolButton* b) {
    if (OnHMenuClickButton) OnHMenuClickButton(s, b);
  };
  FMenuToolBarH->OnEnterButton = [this](TObject* s, TNMBToolButton* b) {
    if (OnHMenuEnterButton) OnHMenuEnterButton(s, b);
  };
  FMenuToolBarV->OnClickButton = [this](TObject* s, TNMBToolButton* b) {
    if (OnVMenuClickButton) OnVMenuClickButton(s, b);
  };
  FMenuToolBarV->OnEnterButton = [this](TObject* s, TNMBToolButton* b) {
    if (OnVMenuEnterButton) OnVMenuEnterButton(s, b);
  };
  RefreshData();
  FPageCount = -1;
  FPageCountEndNote = 0;
  CalculatePageCount();
  FCurrentPage = -1;
  CalculateCaretPos();
  FScrolledPage = -1;
  FVScrollPos = 0;
  FOffsetDocY = 0;
  if (FZentrovaEdit && MainEditorCaretMoveAllowed(FZentrovaEdit)) MainEditorCaretMove(FZentrovaEdit);
  FPageProperty->SetPageViewMode(FPageProperty->PageViewMode());
  FPageProperty->SetShowPageBreaks(FPageProperty->ShowPageBreaks());
  if (FViewProperty->ViewMode() == nmbvmEditMode)
    FViewProperty->SetZoomMode(FViewProperty->ZoomModeEdit());
  else
    FViewProperty->SetZoomMode(CursorZOOM == 102 ? FViewProperty->ZoomModeIN() : FViewProperty->ZoomModeOUT());
  isLoaded = true;
}

void TNimbaraEdit::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND: message.Result = 1; return;
    case WM_IME_STARTCOMPOSITION:
      DefaultHandler(message);
      StartComposition(message);
      return;
    case WM_NMBIMEPOSITION: PlaceCompositionWindow(); return;
    case WM_VSCROLL:
    case WM_HSCROLL:
      ScrollMessage(message.Msg == WM_VSCROLL, static_cast<int>(message.WParam & 0xFFFF));
      return;
    case WM_LBUTTONDBLCLK:
      DoubleClickAt(GetXLParam(message.LParam), GetYLParam(message.LParam), message.WParam);
      return;
    case WM_CONTEXTMENU:
      // Mouse-invoked menus come with the mouse-up handling; the keyboard's pass on.
      if (!ComponentState().Contains(csDesigning) && !(GetXLParam(message.LParam) == -1 &&
                                                       GetYLParam(message.LParam) == -1))
        return;
      break;
    default: break;
  }
  TCustomControl::WndProc(message);
  if (IsNotReady()) return;
  if (!TimerCaret && HandleAllocated()) {
    TimerCaret = true;
    FPageProperty->SetPageWidth(FPageProperty->PageWidth());
    FPageProperty->SetPageHeight(FPageProperty->PageHeight());
    ApplyZoomMode();
    StartCaretTimer();
    OldPageCount = 0;
    CalculatePageCount();
  }
  switch (message.Msg) {
    case WM_TIMER:
      if (message.WParam == NMBCaretTimerID)
        CaretBlinkTick();
      else if (message.WParam == NMBScrollTimerID)
        AutoScrollTick();
      break;
    case WM_SETFOCUS:
      if (Enabled() && Visible()) {
        fBusyCaret = false;
        SetCurrentControl(nullptr);
        if (FActiveEditor && FActiveEditor->CanFocus()) FActiveEditor->SetFocus();
      }
      break;
    case WM_NMBREDRAW:
      if (isRefresh) {
        const bool caretShown = FShowCaret;
        UpdateRect(FRefreshRect);
        // The repaint took a showing caret off the pages: it shows again at once rather than
        // at the next blink, so that it stays in sight while the text changes under it.
        if (caretShown && !FShowCaret && !fBusyCaret) {
          FShowCaret = true;
          DrawCaret(false, GetClientRect());
        }
        if (isFullRedraw) {
          if (PSFullRedraw) PSFullRedraw(this);
          if (OnFullRedraw) OnFullRedraw(this);
        }
      }
      // A request that a direct repaint took care of ends here too: the next partial repaint is
      // not reported as a full redraw.
      isFullRedraw = false;
      break;
    case WM_NMBREPAINTCONTROL:
      RedrawControlArea(reinterpret_cast<TControl*>(message.LParam));
      break;
    case WM_NMBPAGEUPDOWN: PageUpDownMessage(message.WParam, message.LParam); break;
    case WM_NMBPRIORNEXTPAGE: PriorNextPageMessage(message.WParam, message.LParam); break;
    default: break;
  }
}

void TNimbaraEdit::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FZentrovaEdit && FZentrovaEdit != ZT) {
    // An editor of the user's goes away while installed: the made one takes its place.
    if (FActiveEditor == FZentrovaEdit) FActiveEditor = nullptr;
    if (FExternalZT == FZentrovaEdit) FExternalZT = nullptr;
    FZentrovaEdit = nullptr;
    SetZentrovaEdit(nullptr);
  } else if (component == FScrollBarH)
    FScrollBarH = nullptr;
  else if (component == FScrollBarV)
    FScrollBarV = nullptr;
  else if (component == FExternalZT)
    SetExternalZT(nullptr);
  else if (component == FExternalZTStyle)
    SetExternalZTStyle(nullptr);
  else if (component == FExternalZTH || component == FExternalZTF || component == FExternalZTN)
    ForgetExternalEditor(component);
  else if (component == FCurControl)
    ForgetCurrentControl();
  else if (component == FViewProperty->TableIconPopupMenu())
    FViewProperty->SetTableIconPopupMenu(nullptr);
  // A render control may be met by painting without being the current control.
  std::erase_if(RControls, [component](const TNMBRenderControl* c) {
    return static_cast<const TComponent*>(static_cast<const TControl*>(c)) == component;
  });
}

// ---- Timers.

void TNimbaraEdit::SetScrollTimer(bool value) {
  if (IsNotReady()) return;
  IsScrollTimer = value;
  if (!value)
    KillTimer(Handle(), NMBScrollTimerID);
  else
    SetTimerOrFail(Handle(), NMBScrollTimerID, NMBScrollTimerInterval);
}

void TNimbaraEdit::StartCaretTimer() {
  if (IsNotReady() || !HandleAllocated()) return;
  KillTimer(Handle(), NMBCaretTimerID);
  if (FCaretBlinkTime != 0 && FZentrovaEdit) SetTimerOrFail(Handle(), NMBCaretTimerID, FCaretBlinkTime);
}

void TNimbaraEdit::SetCaretBlinkTime(Cardinal value) {
  if (FCaretBlinkTime == value) return;
  FCaretBlinkTime = value;
  StartCaretTimer();
  if (ComponentState().Contains(csDesigning)) UpdateBuffer();
}

void TNimbaraEdit::CaretBlinkTick() {
  TableIconDelayTick();
  if (ScrollHintTick() || fBusyCaret) return;
  FShowCaret = !FShowCaret;
  DrawCaret(false, GetClientRect());
}

void TNimbaraEdit::AutoScrollTick() {
  if (IsNotReady()) return;
  // Only while the user works in this form: with another program in front, or another form of
  // this one active, the drag is over for the control.
  TCustomForm* form = GetParentForm(this);
  const HWND foreground = GetForegroundWindow();
  if (!foreground || !IsWindow(foreground) || !form || !form->Active()) {
    SetScrollTimer(false);
    return;
  }
  const TPoint p = ScreenToClient(GetCursorPos());
  // The page area (without the scroll bars) decides: in a maximised window the pointer cannot
  // get below the control, but it can reach the bar under the pages.
  const TRect client = GetClientRect();
  if (p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom) return;
  const bool hint = fHintScroll;
  FCanUpdate = false;
  IsScrollTimer = false;
  Integer h = FHScrollPos, v = FVScrollPos;
  if (p.x < client.left)
    h -= p.x < client.left - 100 ? FScrollBarH->LargeChange() : FScrollBarH->SmallChange();
  if (p.x >= client.right)
    h += p.x - client.right < 101 ? FScrollBarH->SmallChange() : FScrollBarH->LargeChange();
  if (p.y < client.top) v -= p.y < client.top - 100 ? FScrollBarV->LargeChange() : FScrollBarV->SmallChange();
  if (p.y >= client.bottom)
    v += p.y - client.bottom < 101 ? FScrollBarV->SmallChange() : FScrollBarV->LargeChange();
  FScrollBarH->SetPosition(h);
  FScrollBarV->SetPosition(v);
  ApplyScrollPositions();
  MouseMove(TShiftState{ssLeft}, std::clamp(p.x, client.left, std::max(client.left, client.right - 1)),
            std::clamp(p.y, client.top, std::max(client.top, client.bottom - 1)));
  fHintScroll = hint;
  IsScrollTimer = true;
  FCanUpdate = true;
  UpdateBuffer();
}

// ---- Gates.

void TNimbaraEdit::SetCanUpdate(bool value) {
  FCanUpdate = value;
  if (value) UpdateBuffer();
}

void TNimbaraEdit::SetCanUpdateMargin(bool value) {
  FCanUpdateMargin = value;
  if (value) RefreshData();
}

void TNimbaraEdit::SetCanCalculatePage(bool value) {
  FCanCalculatePage = value;
  if (value) CalculatePageCount();
}

void TNimbaraEdit::SetCaretVisible(bool value) {
  FCaretVisible = value;
  DrawCaret(false, GetClientRect());
}

void TNimbaraEdit::SetFixMarginsMode(TNMBFixMarginsMode value) {
  FFixMarginsMode = value;
  if (FZentrovaEdit) UpdateBuffer();
}

void TNimbaraEdit::StartCursor() {
  if (!fBusyCaret) return;
  // A selection ends by a caret move, which changes no page, or inside an edit (the selection
  // deleted) that laid the document out again: that edit paginates and repaints once, when it
  // reports its formatting at its end.
  if (!FZentrovaEdit || !FZentrovaEdit->ZTData->DrawItems.HasChanges()) {
    Paginate(true);
    UpdateBuffer();
  }
  FShowCaret = true;
  fBusyCaret = false;
  FPaintedCaretRect = TRect{};
  DrawCaret(false, GetClientRect());
}

// The notes are the main document's: the note painter draws their links as it does.
void TNimbaraEdit::SetUseDrawHyperlinksEvent(bool value) {
  if (value == FUseDrawHyperlinksEvent) return;
  if (FZentrovaEdit) HookLinkDrawing(FZentrovaEdit, value);
  if (ZTNPaint) HookLinkDrawing(ZTNPaint, value);
  FUseDrawHyperlinksEvent = value;
  UpdateBuffer();
}

void TNimbaraEdit::HookLinkDrawing(TZentrovaEdit* editor, bool on) {
  auto& data = static_cast<TZentrovaZTData&>(*editor->ZTData);
  if (on)
    data.FOnDrawHyperlink = [this](TCustomZTData* d, Integer itemNo, const TRect& r) { DrawHyperlink(d, itemNo, r); };
  else
    data.FOnDrawHyperlink = nullptr;
}

void TNimbaraEdit::ChangeActiveEditor(bool notify, TZentrovaEdit* editor) {
  if (NMBRHChangeActiveEditor) NMBRHChangeActiveEditor(this, FActiveEditor);
  if (NMBVTChangeActiveEditor) NMBVTChangeActiveEditor(this, FActiveEditor);
  if (notify && OnChangeActiveEditor) OnChangeActiveEditor(this, FActiveEditor);
  // Only the active editor animates; no smart popup button outlives the change (every inner
  // editor's button shows the same settings, which know one button at a time).
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter, FZTNote}) {
    if (!e) continue;
    if (e == editor)
      e->SetAnimationMode(FAnimationMode);
    else
      e->SetAnimationMode(ztaniDisabled);
    e->HideSmartPopup();
  }
}

void TNimbaraEdit::ResetEventRulerH() {
  NMBRHZoomChanged = NMBRHCaretMove = NMBRHHScrolled = NMBRHVScrolled = nullptr;
  NMBRHResizeTable = nullptr;
  NMBRHResizeCell = nullptr;
  NMBRHBiDiModeChanged = nullptr;
  NMBRHChangeActiveEditor = nullptr;
}

void TNimbaraEdit::ResetEventRulerV() {
  NMBVTZoomChanged = NMBVTCaretMove = NMBVTHScrolled = NMBVTVScrolled = nullptr;
  NMBVTResizeTable = nullptr;
  NMBVTResizeCell = nullptr;
  NMBVTBiDiModeChanged = nullptr;
  NMBVTChangeActiveEditor = nullptr;
}

void TNimbaraEdit::ChangeScale(Integer m, Integer d) {
  for (TFont* f : {&FViewProperty->HintFont(), &FViewProperty->HeaderTitleFont(), &FViewProperty->FooterTitleFont(),
                   &FViewProperty->MainTitleFont()})
    if (f->Height() < 0) f->SetHeight(MulDiv(f->Height(), m, d));
}

}  // namespace nmb
