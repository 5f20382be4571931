/*
 * Implements a tool bar whose buttons live in an owned collection and are laid out as a grid, plus
 * settings objects that mirror their values onto such a bar. Grid turns spacer, button size,
 * columns and alignment into cells; ButtonRect places a button for Paint, and ButtonAt is its
 * inverse for the mouse handlers. Those handlers share isMouseDown and FMouseIndexDown, from which
 * Paint picks face colours and pictures. Setters that can change the size end in ApplyAutoSize,
 * the others just repaint. A settings object works on a button collection of its own and copies it
 * whole into the bar whenever a button is added or modified.
 */
#include "pageeditor/nmb_tool_bar.h"

#include "foundation/device_units.h"
#include "platform/classes/class_builder.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"
#include "platform/ui/input_state.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_panels.h"

namespace nmb {

using namespace platform;

// ---- Buttons.

TNMBToolButton::TNMBToolButton(TCollection* collection) : TCollectionItem(collection) {}

const TClassInfo& TNMBToolButton::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TNMBToolButton>("TNMBToolButton", &TCollectionItem::StaticClassInfo()).Build();
  return info;
}

// Index counts from 0 and the shown number from 1, so the button at index 0 reads "Button1".
std::string TNMBToolButton::GetDisplayName() const { return "Button" + std::to_string(Index() + 1); }

void TNMBToolButton::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBToolButton*>(&source);
  if (!s) {
    TCollectionItem::Assign(source);
    return;
  }
  // The fields are copied directly, not through the setters, so no group rule is applied here:
  // FDown arrives exactly as the source had it.
  FImageIndexNormal = s->FImageIndexNormal;
  FImageIndexMove = s->FImageIndexMove;
  FImageIndexDown = s->FImageIndexDown;
  FImageIndexDisable = s->FImageIndexDisable;
  FCaption = s->FCaption;
  FHint = s->FHint;
  FEnabled = s->FEnabled;
  FVisible = s->FVisible;
  FTag = s->FTag;
  FAllowAllUp = s->FAllowAllUp;
  FShowHint = s->FShowHint;
  FDown = s->FDown;
  FGroupIndex = s->FGroupIndex;
}

// Gives nil for a button that is in no collection or in one of another class, so callers have to
// test the result.
TNMBButtonCollection* TNMBToolButton::Buttons() const { return dynamic_cast<TNMBButtonCollection*>(Collection()); }

void TNMBToolButton::Modified() {
  if (TNMBButtonCollection* buttons = Buttons(); buttons && buttons->OnModify) buttons->OnModify(buttons, this);
}

// Keeps a group (same positive GroupIndex, AllowAllUp off) at one pressed button. Pressing one
// releases its siblings by writing their FDown directly. Releasing the last pressed one is
// refused: v is turned back to true. Example: A and B are in group 1 and A is down;
// B.SetDown(true) raises A, and a following B.SetDown(false) leaves B down.
void TNMBToolButton::SetDown(bool v) {
  TNMBButtonCollection* buttons = Buttons();
  if (FGroupIndex > 0 && !FAllowAllUp && buttons) {
    if (v) {
      for (Integer i = 0; i < buttons->Count(); ++i)
        if (TNMBToolButton* other = buttons->Items(i); other != this && other->FGroupIndex == FGroupIndex)
          other->FDown = false;
    } else if (FDown) {
      bool otherDown = false;
      for (Integer i = 0; i < buttons->Count(); ++i)
        if (TNMBToolButton* other = buttons->Items(i); other != this && other->FGroupIndex == FGroupIndex)
          otherDown = otherDown || other->FDown;
      if (!otherDown) v = true;
    }
  }
  Store(FDown, v);
}

void TNMBToolButton::SetAllowAllUp(bool v) {
  Store(FAllowAllUp, v);
  // Applies the group rule to the present state: if this button is down, the others of its group
  // are released. If it is up, nothing gets pressed on its behalf.
  if (!v) SetDown(FDown);
}

void TNMBToolButton::SetGroupIndex(Integer v) {
  // Checked before anything is stored, so a refused value leaves the button in its old group. 0
  // means no group.
  if (v < 0) throw EInvalidOperation("GroupIndex must not be negative");
  Store(FGroupIndex, v);
  // Must follow the store, because SetDown looks for siblings by the new index. A pressed button
  // that joins a group thereby releases the one pressed there.
  SetDown(FDown);
}

const TClassInfo& TNMBButtonCollection::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TNMBButtonCollection>("TNMBButtonCollection", &TCollection::StaticClassInfo()).NoFactory().Build();
  return info;
}

TNMBButtonCollection::TNMBButtonCollection(TPersistent* owner)
    : TCollection(TNMBToolButton::StaticClassInfo(), owner) {}

// Reacts to additions only. The owner sees each new button through OnAppend, which is how the tool
// bar learns that its grid has grown.
void TNMBButtonCollection::Notify(TCollectionItem* item, TCollectionNotification action) {
  if (action == cnAdded && OnAppend) OnAppend(this, static_cast<TNMBToolButton*>(item));
}

// Each entry pairs the caption as UTF-8 with a pointer to the button itself, so the objects in the
// list are valid only as long as the buttons are.
void TNMBButtonCollection::AssignTo(TStringList& dest) const {
  dest.Clear();
  for (Integer i = 0; i < Count(); ++i) dest.Add(UTF16ToUTF8(Items(i)->Caption()), Items(i));
}

// ---- The tool bar.

TNMBToolBar::TNMBToolBar(TComponent* owner)
    : TCustomControl(owner),
      FColorSelect(RGB(152, 180, 226)),
      FColorDown(RGB(193, 210, 238)),
      FColorDisable(RGB(192, 192, 192)),
      FButtons(std::make_unique<TNMBButtonCollection>(this)) {
  // Paint covers the whole client area from a buffer, so what lies behind the control need not be
  // drawn first.
  ControlStyle().Include(csOpaque);
  FPenFrame.SetColor(RGB(49, 107, 197));
  SetBounds(0, 0, 30, 30);
  FButtons->OnAppend = [this](TObject*, TNMBToolButton*) { Changed(); };
}

TNMBToolBar::~TNMBToolBar() = default;

// Scales a length given for 96 pixels per inch to the screen, rounding to the nearest pixel: 24
// becomes 30 at 120 per inch. Layout sums are scaled in one call, as in Px(FSpacer +
// FButtonWidth), and every place must group them alike or rounding can make cells and faces drift
// apart. FIndent is used unscaled.
Integer TNMBToolBar::Px(Integer v) const { return MulDiv(v, zt::GetScreenPixelsPerInch(), 96); }

void TNMBToolBar::Changed() {
  if (FAutoSize)
    ApplyAutoSize();
  else
    Invalidate();
}

void TNMBToolBar::SetPenFrame(const TPen& v) {
  FPenFrame.Assign(v);
  Changed();
}
void TNMBToolBar::SetBorderWidth(Integer v) {
  FBorderWidth = v;
  Changed();
}
void TNMBToolBar::SetAlignText(TNMBAlignText v) {
  FAlignText = v;
  Changed();
}
void TNMBToolBar::SetHintHeight(Integer v) {
  FHintHeight = v;
  Changed();
}
void TNMBToolBar::SetAlignButton(TNMBAlignButton v) {
  FAlignButton = v;
  Invalidate();
}
void TNMBToolBar::SetIndent(Integer v) {
  FIndent = v;
  Invalidate();
}
void TNMBToolBar::SetHintFont(const TFont& v) {
  FHintFont.Assign(v);
  Invalidate();
}
void TNMBToolBar::SetHintCancel(const std::u16string& v) {
  FHintCancel = v;
  Invalidate();
}
void TNMBToolBar::SetBarColor(TColor v) {
  FColor = v;
  Invalidate();
}
void TNMBToolBar::SetColorSelect(TColor v) {
  FColorSelect = v;
  Invalidate();
}
void TNMBToolBar::SetColorDown(TColor v) {
  FColorDown = v;
  Invalidate();
}
void TNMBToolBar::SetColorDisable(TColor v) {
  FColorDisable = v;
  Invalidate();
}
void TNMBToolBar::SetAutoSize(bool v) {
  FAutoSize = v;
  ApplyAutoSize();
}
void TNMBToolBar::SetSpacer(Integer v) {
  if (FSpacer == v) return;
  FSpacer = v;
  ApplyAutoSize();
}
void TNMBToolBar::SetButtonWidth(Integer v) {
  if (FButtonWidth == v) return;
  FButtonWidth = v;
  ApplyAutoSize();
}
void TNMBToolBar::SetButtonHeight(Integer v) {
  if (FButtonHeight == v) return;
  FButtonHeight = v;
  ApplyAutoSize();
}
void TNMBToolBar::SetButtonCol(Integer v) {
  if (FButtonCol == v) return;
  FButtonCol = v;
  ApplyAutoSize();
}

void TNMBToolBar::SetButtons(const TNMBButtonCollection* v) {
  if (!v) return;
  FButtons->Assign(*v);
  // Bound again after the assignment, so that later additions reach this bar's Changed.
  FButtons->OnAppend = [this](TObject*, TNMBToolButton*) { Changed(); };
  Changed();
}

void TNMBToolBar::Loaded() {
  TCustomControl::Loaded();
  ApplyAutoSize();
}

void TNMBToolBar::SetImageList(TCustomImageList* v) {
  if (FImageList == v) return;
  // The bar holds the list without owning it. It signs off from the old list and on to the new
  // one, so that Notification can drop the pointer when the list goes away.
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = v;
  if (v) v->FreeNotification(this);
  Invalidate();
}

void TNMBToolBar::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // Paint tests FImageList before use, so from here on the buttons are drawn as plain faces.
  if (operation == opRemove && component == FImageList) FImageList = nullptr;
}

void TNMBToolBar::ChangeScale(Integer m, Integer d) {
  // Only a negative height, which gives the character height in pixels, is scaled here: -12 with m
  // = 144 and d = 96 becomes -18. The test of d avoids a division by zero.
  if (FHintFont.Height() < 0 && d != 0) FHintFont.SetHeight(MulDiv(FHintFont.Height(), m, d));
}

// ---- Mouse.

void TNMBToolBar::MouseMove(TShiftState shift, Integer x, Integer y) {
  const Integer index = ButtonAt(x, y);
  const Integer count = FButtons->Count();
  // While the mouse button is held, any move releases the button last recorded under the pointer,
  // even if the pointer is still on it; Paint then shows its ImageIndexMove picture. The index is
  // checked because the collection may have been replaced since the last event.
  if (isMouseDown && FMouseIndexDown >= 0 && FMouseIndexDown < count) FButtons->Items(FMouseIndexDown)->SetDown(false);
  if (index >= 0) {
    TNMBToolButton* button = FButtons->Items(index);
    // Has to run before FMouseIndexDown is updated, since the comparison is what limits
    // OnEnterButton to a change of button.
    if (index != FMouseIndexDown && OnEnterButton) OnEnterButton(this, button);
    // Holds the button under the pointer whether or not the mouse is pressed; Paint uses it for
    // the highlight and for the caption strip.
    FMouseIndexDown = index;
    SetHint(button->Hint());
    if (!button->ShowHint() || button->Hint().empty()) {
      Application().CancelHint();
    } else if (button->Hint() != OldHint) {
      Application().ActivateHint(GetCursorPos());
    }
    OldHint = button->Hint();
  } else {
    // A cell of the last row that holds no button counts as no button.
    Application().CancelHint();
    FMouseIndexDown = -1;
  }
  Invalidate();
  TCustomControl::MouseMove(shift, x, y);
}

void TNMBToolBar::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  const Integer index = ButtonAt(x, y);
  if (index >= 0) {
    isMouseDown = true;
    TNMBToolButton* b = FButtons->Items(index);
    // A button of a group with AllowAllUp toggles, so a second press raises it. Any other button
    // goes down; an ungrouped one comes up again in MouseUp, while a grouped one stays.
    b->SetDown(b->GroupIndex() > 0 && b->AllowAllUp() ? !b->Down() : true);
  }
  Invalidate();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TNMBToolBar::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  const Integer index = ButtonAt(x, y);
  TNMBToolButton* b = index >= 0 ? FButtons->Items(index) : nullptr;
  // The handler receives the button under the pointer at release, or nil when there is none, so it
  // must test its argument.
  if (button == mbLeft && OnClickButton) OnClickButton(this, b);
  // The click handler may have changed the buttons.
  if (index >= 0 && index < FButtons->Count()) {
    // Fetched again by index, because the pointer taken before the handler ran may belong to a
    // button that no longer exists.
    b = FButtons->Items(index);
    if (b->GroupIndex() == 0) b->SetDown(false);
    FMouseIndexDown = -1;
    isMouseDown = false;
  }
  Invalidate();
  TCustomControl::MouseUp(button, shift, x, y);
}

void TNMBToolBar::WndProc(TMessage& m) {
  if (m.Msg == CM_MOUSELEAVE) {
    // The pointer can leave with the mouse button still held, so the hovered button is released
    // here and the shared mouse state is reset. SetDown still keeps the last pressed button of a
    // group down.
    if (isMouseDown && FMouseIndexDown >= 0 && FMouseIndexDown < FButtons->Count())
      FButtons->Items(FMouseIndexDown)->SetDown(false);
    isMouseDown = false;
    FMouseIndexDown = -1;
    Invalidate();
    if (OnLeave) OnLeave(this);
    return;
  }
  if (m.Msg == CM_MOUSEENTER) {
    if (OnEnter) OnEnter(this);
    return;
  }
  TCustomControl::WndProc(m);
}

// Computes cell size, column and row counts and the origin of the grid. FButtonCol below 1 means a
// single row of all buttons; otherwise the rows are rounded up, so 5 buttons in 2 columns take 3
// rows.
TNMBToolBar::TGrid TNMBToolBar::Grid() const {
  TGrid g{};
  const Integer count = FButtons->Count();
  g.cw = Px(FSpacer + FButtonWidth);
  g.ch = Px(FSpacer + FButtonHeight);
  const bool oneRow = FButtonCol < 1;
  g.columns = oneRow ? count : FButtonCol;
  g.rows = oneRow ? 1 : count / FButtonCol + (count % FButtonCol ? 1 : 0);
  switch (FAlignButton) {
    case nmbabLeft: g.x0 = FIndent; break;
    case nmbabRight: g.x0 = Width() - FIndent - g.columns * g.cw; break;
    // The leading gap is subtracted because ButtonRect adds it again. With width 200, spacer 2,
    // border 1, indent 0 and 5 buttons of 24 at 96 per inch, x0 is (200 - 3 - 130) / 2 = 33, so
    // the faces run from 36 to 164 with 36 left on both sides.
    case nmbabCenter: g.x0 = (Width() - Px(FSpacer + FBorderWidth) - g.columns * g.cw - FIndent) / 2; break;
  }
  // The rows are centred vertically only without a caption strip. With one they start at the top,
  // or below the strip for nmbatTop, and Paint counts on this when it places the strip.
  g.y0 = FHintHeight == 0 ? (Height() - Px(FSpacer + FBorderWidth) - g.rows * g.ch) / 2 : 0;
  if (FAlignText == nmbatTop) g.y0 += Px(FHintHeight);
  return g;
}

void TNMBToolBar::ApplyAutoSize() {
  const Integer count = FButtons->Count();
  // An empty bar keeps its size instead of shrinking to its borders.
  if (!FAutoSize || count == 0) {
    Invalidate();
    return;
  }
  const Integer cw = Px(FSpacer + FButtonWidth), ch = Px(FSpacer + FButtonHeight);
  const Integer columns = FButtonCol < 1 ? count : FButtonCol;
  const Integer rows = FButtonCol < 1 ? 1 : count / FButtonCol + (count % FButtonCol ? 1 : 0);
  // Every cell already contains the gap before its button, so one more spacer closes the far side.
  // With 5 buttons of 24, spacer 2 and border 1 at 96 per inch the width is 5 * 26 + 4 = 134.
  const Integer border = Px(2 * FBorderWidth + FSpacer);
  SetBounds(Left(), Top(), columns * cw + border, rows * ch + border + Px(FHintHeight));
}

// Buttons fill the grid row by row: with 3 columns, index 4 is in column 1 of row 1. The result is
// the face alone, without the gap before it.
TRect TNMBToolBar::ButtonRect(Integer index) const {
  const TGrid g = Grid();
  const bool oneRow = FButtonCol < 1;
  const Integer column = oneRow ? index : index % FButtonCol;
  const Integer row = oneRow ? 0 : index / FButtonCol;
  const Integer x = column * g.cw + Px(FSpacer + FBorderWidth) + g.x0;
  const Integer y = Px(FSpacer + FBorderWidth) + g.y0 + row * g.ch;
  return {x, y, x + Px(FButtonWidth), y + Px(FButtonHeight)};
}

// Inverts ButtonRect, but only the border is taken off, so the gap left of and above a face
// belongs to that button. With spacer 2, border 1, width 24 and x0 = 0, x = 27 gives 26 / 26 =
// column 1, although that face starts at 29.
Integer TNMBToolBar::ButtonAt(Integer x, Integer y) const {
  const TGrid g = Grid();
  const Integer px = x - Px(FBorderWidth) - g.x0;
  const Integer py = y - Px(FBorderWidth) - g.y0;
  if (px < 0 || py < 0 || g.cw <= 0 || g.ch <= 0) return -1;
  const Integer column = px / g.cw, row = py / g.ch;
  const Integer count = FButtons->Count();
  if (FButtonCol < 1) return py <= g.ch && column < count ? column : -1;
  if (py > g.rows * g.ch || column >= FButtonCol) return -1;
  const Integer index = row * FButtonCol + column;
  // Also rejects a y exactly on the lower edge, which passes the test above: with 4 buttons in 2
  // columns it gives row 2 and so an index of at least 4.
  return index < count ? index : -1;
}

// Everything is drawn into a bitmap and copied to the screen in one step at the end, so the
// intermediate stages never show.
void TNMBToolBar::Paint() {
  TBitmap buffer;
  buffer.SetSize(Width(), Height());
  TCanvas& c = *buffer.Canvas();
  c.Pen().Assign(FPenFrame);
  c.Brush().SetColor(FColor);
  c.Rectangle(0, 0, Width(), Height());
  bool stretched = false;
  for (Integer i = 0; i < FButtons->Count(); ++i) {
    const TNMBToolButton* b = FButtons->Items(i);
    // The order decides: disabled wins over pressed, and pressed over hovered.
    const TColor face = !b->Enabled() ? FColorDisable
                        : b->Down()   ? FColorDown
                        : i == FMouseIndexDown ? FColorSelect
                                               : FColor;
    const TRect r = ButtonRect(i);
    FillSolid(c, r, face);
    if (!FImageList) continue;
    const Integer image = !b->Enabled()                               ? b->ImageIndexDisable()
                          : b->Down()                                 ? b->ImageIndexDown()
                          : isMouseDown && i == FMouseIndexDown ? b->ImageIndexMove()
                                                                      : b->ImageIndexNormal();
    // An index of -1 or past the end of the list leaves the button as a coloured face.
    if (image < 0 || image >= FImageList->Count()) continue;
    const Integer iw = FImageList->Width(), ih = FImageList->Height();
    // From 144 pixels per inch the picture is scaled with Px, so 16 pixels become 24. Below that
    // it is drawn in its own size, even where the buttons are already enlarged.
    if (zt::GetScreenPixelsPerInch() > 143) {
      // On dense screens the image grows with the buttons.
      TBitmap picture;
      if (!FImageList->GetBitmap(image, &picture)) continue;
      const Integer w = Px(iw), h = Px(ih);
      const Integer x = r.left + (r.Width() - w) / 2, y = r.top + (r.Height() - h) / 2;
      c.StretchDraw(TRect{x, y, x + w, y + h}, &picture);
      stretched = true;
    } else {
      FImageList->Draw(&c, r.left + (r.Width() - iw) / 2, r.top + (r.Height() - ih) / 2, image, b->Enabled());
    }
  }
  if (FHintHeight > 0) {
    const TGrid g = Grid();
    // Below the buttons the strip starts after all rows, which works because Grid leaves y0 at 0
    // whenever there is a strip height.
    const Integer top = FAlignText == nmbatTop ? Px(FSpacer) : g.rows * g.ch + Px(FSpacer);
    const std::u16string text =
        FMouseIndexDown >= 0 && FMouseIndexDown < FButtons->Count() ? FButtons->Items(FMouseIndexDown)->Caption()
                                                                    : FHintCancel;
    c.Font().Assign(FHintFont);
    c.Brush().SetColor(FColor);
    const TRect strip{0, top + Px(FBorderWidth), Width(), top + Px(FBorderWidth + FHintHeight) + Px(FBorderWidth)};
    DrawCaption(c, strip, text, kTextCenter | kTextVCenter | kTextNoPrefix, true);
  }
  if (stretched) {
    c.Pen().Assign(FPenFrame);
    // The frame is drawn once more over the stretched pictures. The brush must be clear, as a
    // filled rectangle would wipe out the buttons.
    c.Brush().SetStyle(bsClear);
    c.Rectangle(0, 0, Width(), Height());
  }
  Canvas()->Draw(0, 0, &buffer);
}

// ---- The settings mirrors.

TNMBCustomPropertyTB::TNMBCustomPropertyTB(TNMBToolBar* toolBar)
    : FToolBar(toolBar),
      FBorderWidth(toolBar->BorderWidth()),
      FColor(toolBar->BarColor()),
      FColorSelect(toolBar->ColorSelect()),
      FColorDown(toolBar->ColorDown()),
      FColorDisable(toolBar->ColorDisable()),
      FSpacer(toolBar->Spacer()),
      FButtonWidth(toolBar->ButtonWidth()),
      FButtonHeight(toolBar->ButtonHeight()),
      FButtonCol(toolBar->ButtonCol()),
      FHintHeight(toolBar->HintHeight()) {
  FPenFrame.Assign(toolBar->PenFrame());
  toolBar->SetAutoSize(true);
}

void TNMBCustomPropertyTB::SetPenFrame(const TPen& v) {
  FPenFrame.Assign(v);
  FToolBar->SetPenFrame(v);
}
void TNMBCustomPropertyTB::SetBorderWidth(Integer v) {
  FBorderWidth = v;
  FToolBar->SetBorderWidth(v);
}
void TNMBCustomPropertyTB::SetBarColor(TColor v) {
  FColor = v;
  FToolBar->SetBarColor(v);
}
void TNMBCustomPropertyTB::SetColorSelect(TColor v) {
  FColorSelect = v;
  FToolBar->SetColorSelect(v);
}
void TNMBCustomPropertyTB::SetColorDown(TColor v) {
  FColorDown = v;
  FToolBar->SetColorDown(v);
}
void TNMBCustomPropertyTB::SetColorDisable(TColor v) {
  FColorDisable = v;
  FToolBar->SetColorDisable(v);
}
void TNMBCustomPropertyTB::SetSpacer(Integer v) {
  FSpacer = v;
  FToolBar->SetSpacer(v);
}
void TNMBCustomPropertyTB::SetButtonWidth(Integer v) {
  FButtonWidth = v;
  FToolBar->SetButtonWidth(v);
}
void TNMBCustomPropertyTB::SetButtonHeight(Integer v) {
  FButtonHeight = v;
  FToolBar->SetButtonHeight(v);
}
void TNMBCustomPropertyTB::SetButtonCol(Integer v) {
  FButtonCol = v;
  FToolBar->SetButtonCol(v);
}
void TNMBCustomPropertyTB::SetHintHeight(Integer v) {
  FHintHeight = v;
  FToolBar->SetHintHeight(v);
}
void TNMBCustomPropertyTB::SetImageList(TCustomImageList* v) {
  FImageList = v;
  FToolBar->SetImageList(v);
}

// The bar gets copies, so a press on the bar changes its own buttons and not those in FButtons.
// The whole collection is copied for every single change.
void TNMBCustomPropertyTB::CopyButtons() {
  if (!FButtons) return;
  FToolBar->Buttons().Assign(*FButtons);
  FToolBar->ApplyAutoSize();
  FToolBar->Invalidate();
}

void TNMBCustomPropertyTB::SetButtons(TNMBButtonCollection* v) {
  // The collection is referenced, not owned. With nil the bar keeps the buttons it last received.
  FButtons = v;
  if (!v) return;
  // The handlers capture this object, so it has to outlive any change made to the collection.
  const auto copy = [this](TObject*, TNMBToolButton*) { CopyButtons(); };
  v->OnAppend = copy;
  v->OnModify = copy;
  v->OnRemove = [this](TObject*, TNMBToolButton* button) {
    // The handler frees the button it is given; whoever raises OnRemove must not use the pointer
    // afterwards.
    delete button;
    FToolBar->ApplyAutoSize();
  };
  CopyButtons();
}

void TNMBCustomPropertyTB::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBCustomPropertyTB*>(&source);
  if (!s) {
    TPersistent::Assign(source);
    return;
  }
  // Goes through the setters so that the bar follows each value. The image list is shared with the
  // source, whereas buttons are copied, and only when both sides have a collection.
  SetPenFrame(s->FPenFrame);
  SetBorderWidth(s->FBorderWidth);
  SetBarColor(s->FColor);
  SetColorSelect(s->FColorSelect);
  SetColorDown(s->FColorDown);
  SetColorDisable(s->FColorDisable);
  SetSpacer(s->FSpacer);
  SetButtonWidth(s->FButtonWidth);
  SetButtonHeight(s->FButtonHeight);
  SetButtonCol(s->FButtonCol);
  SetHintHeight(s->FHintHeight);
  SetImageList(s->FImageList);
  if (FButtons && s->FButtons) {
    FButtons->Assign(*s->FButtons);
    CopyButtons();
  }
}

TNMBPropertyTB::TNMBPropertyTB(TNMBToolBar* toolBar, bool horizontal)
    : TNMBCustomPropertyTB(toolBar), FHorizontal(horizontal), FAlign(horizontal ? nmbtbaLeft : nmbtbaTop) {
  // -1 puts all buttons in one row, 1 puts one button in each row.
  SetButtonCol(horizontal ? -1 : 1);
  SetHintHeight(0);
  SetVisible(false);
  SetAlign(FAlign);
}

void TNMBPropertyTB::SetVisible(bool v) {
  FVisible = v;
  TNMBToolBar* bar = ToolBar();
  // Automatic sizing is switched off before the bar is collapsed, or the next change of a setting
  // would give it its size back. Switching it on restores the size from the buttons; a bar without
  // buttons stays collapsed until one is added.
  bar->SetAutoSize(v);
  if (!v) {
    if (FHorizontal)
      bar->SetWidth(0);
    else
      bar->SetHeight(0);
  }
  bar->SetVisible(v);
  // The panel holding it shows while the tool bar or its scroll bar does.
  if (auto* panel = dynamic_cast<TPanel*>(bar->Parent())) {
    bool barShown = false;
    for (Integer i = 0; i < panel->ControlCount(); ++i)
      if (TControl* child = panel->Controls(i); child != bar && child->Visible()) barShown = true;
    panel->SetVisible(v || barShown);
  }
}

// A value of the other orientation falls back to the default side: a horizontal bar given
// nmbtbaBottom goes left.
void TNMBPropertyTB::SetAlign(TNMBToolBarAlign v) {
  FAlign = v;
  if (FHorizontal)
    ToolBar()->SetAlign(v == nmbtbaRight ? alRight : alLeft);
  else
    ToolBar()->SetAlign(v == nmbtbaBottom ? alBottom : alTop);
}

void TNMBPropertyTB::Assign(const TPersistent& source) {
  TNMBCustomPropertyTB::Assign(source);
  // Settings of the base type carry no visibility or side, so those two then stay as they are. The
  // orientation is not copied in either case.
  if (const auto* s = dynamic_cast<const TNMBPropertyTB*>(&source)) {
    SetVisible(s->FVisible);
    SetAlign(s->FAlign);
  }
}

}  // namespace nmb
