/*
 * Draws and lays out a self-sizing label, a bevelled panel, a captioned frame and a frame that
 * makes its own radio buttons. Setters that affect size or layout call AdjustBounds, Realign or
 * ArrangeButtons as well as repainting. The panel and the frame narrow the rectangle in
 * AlignControls before the base class places children in it, which keeps bevels and caption clear.
 * The radio group builds its buttons from its item list; clicks and SetItemIndex both end in
 * itemIndex_, and updating_ keeps changes made by the group itself from being taken for clicks.
 */
#include "platform/ui/std_panels.h"

#include <algorithm>

namespace platform {

// Goes down through the whole tree, because a child's text is drawn by the enabled state of its
// parents too, and a change at the top must repaint controls far below.
void InvalidateChildren(TWinControl& control) {
  for (Integer i = 0; i < control.ControlCount(); ++i) {
    TControl* child = control.Controls(i);
    child->Invalidate();
    if (auto* win = dynamic_cast<TWinControl*>(child)) {
      win->Invalidate();
      InvalidateChildren(*win);
    }
  }
}

// ---- TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

// Left and top have no flag, so plain text gives 0. Measuring and drawing use the same flags,
// which keeps the measured size true to what Paint draws.
unsigned TLabel::TextFlags() const {
  unsigned f = 0;
  if (alignment_ == taCenter) f |= kTextCenter;
  if (alignment_ == taRightJustify) f |= kTextRight;
  if (layout_ == tlCenter) f |= kTextVCenter;
  if (layout_ == tlBottom) f |= kTextBottom;
  if (wordWrap_) f |= kTextWordWrap;
  if (!showAccelChar_) f |= kTextNoPrefix;
  return f;
}

void TLabel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

// Switching it off keeps the present size, as AdjustBounds then returns at once.
void TLabel::SetAutoSize(bool v) {
  autoSize_ = v;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  // Paint fills the background only when not transparent, so csOpaque has to follow the property.
  if (v) ControlStyle().Exclude(csOpaque);
  else ControlStyle().Include(csOpaque);
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  if (v == showAccelChar_) return;
  showAccelChar_ = v;
  AdjustBounds();
  Invalidate();
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  // An empty caption is measured as a space, so the label keeps the height of a line. With word
  // wrap the width is given and only the height follows the text.
  TSize ext = MeasureCaption(Font(), Caption().empty() ? u" " : Caption(), TextFlags(), wordWrap_ ? Width() : 0);
  // A right-aligned label at 100, 50 wide, whose text now needs 30, moves to 120 and still ends at
  // 150.
  Integer w = wordWrap_ ? Width() : ext.cx;
  // The right edge stays put for right-aligned text.
  Integer left = alignment_ == taRightJustify && !wordWrap_ ? Left() + Width() - w : Left();
  SetBounds(left, Top(), w, ext.cy);
}

void TLabel::WndProc(TMessage& m) {
  // The base class handles the change before the label measures itself again.
  TGraphicControl::WndProc(m);
  if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) {
    AdjustBounds();
    Invalidate();
  }
}

void TLabel::Paint() {
  TCanvas& c = *Canvas();
  TRect r = ClientRect();
  if (!transparent_) {
    c.Brush().SetColor(Color());
    c.FillRect(r);
  }
  DrawCaption(c, r, Caption(), TextFlags(), EnabledChain());
}

// ---- TPanel

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  ControlStyle().Include(csAcceptsControls);
  SetBounds(0, 0, 185, 41);
}

// With a bevel width of 2, one bevel takes 2 pixels on each side and both take 4.
Integer TPanel::BevelSpace() const {
  return (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
}

void TPanel::SetBevelOuter(TPanelBevel b) {
  if (b == bevelOuter_) return;
  bevelOuter_ = b;
  // The children's area begins inside the bevels, so it has to be worked out again before the
  // repaint.
  Realign();
  Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel b) {
  if (b == bevelInner_) return;
  bevelInner_ = b;
  Realign();
  Invalidate();
}

void TPanel::SetBevelWidth(Integer w) {
  // Clamped before the comparison, so setting 0 on a panel of width 1 changes nothing.
  w = std::clamp(w, 1, 64);
  if (w == bevelWidth_) return;
  bevelWidth_ = w;
  Realign();
  Invalidate();
}

void TPanel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TPanel::WndProc(TMessage& m) {
  TCustomControl::WndProc(m);
  if (m.Msg == CM_ENABLEDCHANGED) InvalidateChildren(*this);
}

void TPanel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  if (v) Realign();
}

// The children are placed inside the bevels, and the maxima keep a tiny panel's area from turning
// inside out. Fitting comes after the placing, since it reads the children's new bounds; fitting_
// stops a resize made by FitToChildren from starting another one.
void TPanel::AlignControls(TControl* control, TRect& rect) {
  Integer b = BevelSpace();
  rect = TRect{rect.left + b, rect.top + b, std::max(rect.left + b, rect.right - b),
               std::max(rect.top + b, rect.bottom - b)};
  TCustomControl::AlignControls(control, rect);
  if (autoSize_ && !fitting_) FitToChildren();
}

// Unaligned children count by their far edges, left and right ones by the sum of their widths, top
// and bottom ones by the sum of their heights. Hidden children and other alignments are left out.
// Two top-aligned children of 20 and 30 in a bevel space of 1 give 1 + 50, and 1 more for the
// lower bevel: 52.
void TPanel::FitToChildren() {
  // -1: no child gives that side a size.
  Integer width = -1, height = -1, sideBySide = 0, stacked = 0;
  bool anySide = false, anyStacked = false;
  for (Integer i = 0; i < ControlCount(); ++i) {
    const TControl* c = Controls(i);
    if (!c->Visible()) continue;
    switch (c->Align()) {
      case alNone:
        width = std::max(width, c->Left() + c->Width());
        height = std::max(height, c->Top() + c->Height());
        break;
      case alLeft:
      case alRight:
        sideBySide += c->Width();
        anySide = true;
        break;
      case alTop:
      case alBottom:
        stacked += c->Height();
        anyStacked = true;
        break;
      default: break;
    }
  }
  const Integer b = BevelSpace();
  if (anySide) width = std::max(width, b + sideBySide);
  if (anyStacked) height = std::max(height, b + stacked);
  Integer newWidth = Width(), newHeight = Height();
  // A side is fitted only where the panel's own alignment leaves it free: a panel aligned to the
  // top changes its height, while its width is left alone.
  if (width >= 0 && (Align() == alNone || Align() == alLeft || Align() == alRight)) newWidth = width + b;
  if (height >= 0 && (Align() == alNone || Align() == alTop || Align() == alBottom)) newHeight = height + b;
  if (newWidth == Width() && newHeight == Height()) return;
  // Reset on both ways out; if it stayed set after an exception, the panel would stop fitting
  // itself.
  fitting_ = true;
  try {
    SetBounds(Left(), Top(), newWidth, newHeight);
  } catch (...) {
    fitting_ = false;
    throw;
  }
  fitting_ = false;
}

void TPanel::Paint() {
  TCanvas& c = *Canvas();
  TRect r = ClientRect();
  auto bevel = [&](TPanelBevel kind) {
    if (kind == bvNone) return;
    for (Integer i = 0; i < bevelWidth_; ++i)
      DrawEdge3D(c, r, kind == bvRaised ? TEdge3D::RaisedInner : TEdge3D::LoweredOuter);
  };
  bevel(bevelOuter_);
  bevel(bevelInner_);
  c.Brush().SetColor(Color());
  c.FillRect(r);
  // Left alignment needs no flag.
  unsigned flags = kTextVCenter;
  if (alignment_ == taCenter) flags |= kTextCenter;
  if (alignment_ == taRightJustify) flags |= kTextRight;
  c.Font().Assign(Font());
  DrawCaption(c, r, Caption(), flags, EnabledChain());
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  ControlStyle().Include(csAcceptsControls);
  SetBounds(0, 0, 185, 105);
}

// Measured on fixed sample letters, so the height depends on the font alone and an empty caption
// still reserves the line.
Integer TGroupBox::CaptionHeight() {
  return MeasureCaption(Font(), u"Wg").cy;
}

void TGroupBox::WndProc(TMessage& m) {
  TCustomControl::WndProc(m);
  if (m.Msg == CM_ENABLEDCHANGED) InvalidateChildren(*this);
  if (m.Msg == CM_TEXTCHANGED) Invalidate();
}

void TGroupBox::AlignControls(TControl* control, TRect& rect) {
  Integer top = CaptionHeight();
  // Children start below the caption line and 2 pixels inside the frame on the other sides.
  rect = TRect{rect.left + 2, rect.top + top, std::max(rect.left + 2, rect.right - 2),
               std::max(rect.top + top, rect.bottom - 2)};
  TCustomControl::AlignControls(control, rect);
}

void TGroupBox::Paint() {
  TCanvas& c = *Canvas();
  TRect client = ClientRect();
  c.Brush().SetColor(Color());
  c.FillRect(client);
  Integer h = c.TextHeight(u"Wg");
  // The top edge runs through the middle of the caption line: with a text height of 16 it lies at
  // y 8.
  TRect frame{client.left, client.top + h / 2, client.right, client.bottom};
  DrawEdge3D(c, frame, TEdge3D::Etched);
  if (Caption().empty()) return;
  // The caption interrupts the top edge.
  TSize ext = CaptionExtent(c, Caption());
  // The strip cleared for the caption starts 8 pixels in and is 4 wider than the text, 2 on each
  // side; a long caption is cut 2 pixels short of the right edge.
  TRect text{client.left + 8, client.top, std::min(client.right - 2, client.left + 8 + ext.cx + 4), client.top + h};
  c.Brush().SetColor(Color());
  c.FillRect(text);
  DrawCaption(c, TRect{text.left + 2, text.top, text.right, text.bottom}, Caption(), 0, EnabledChain());
}

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {
  // OnClick here reports a new choice, so clicks on the frame itself are not to raise it.
  ControlStyle().Exclude(csClickEvents);
  ControlStyle().Exclude(csAcceptsControls);
  items_.OnChange = [this](TControlItems::TChange change, Integer index) { ItemsChanged(change, index); };
}

TRadioGroup::~TRadioGroup() {
  // The handler captures this, so it is taken off before the group comes apart.
  items_.OnChange = nullptr;
  // The buttons go first, while this is still a whole window.
  buttons_.clear();
}

// The index first follows its item through the change and is dropped to -1 if it falls past the
// end. The rebuild comes last because it checks the button at itemIndex_. OnClick is not fired on
// this path.
void TRadioGroup::ItemsChanged(TControlItems::TChange change, Integer index) {
  itemIndex_ = FollowItemIndex(itemIndex_, change, index);
  if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
  RebuildButtons();
}

TRadioButton* TRadioGroup::Buttons(Integer index) const {
  if (index < 0 || index >= static_cast<Integer>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(index)].get();
}

// An index out of range means no choice. updating_ makes ButtonClicked ignore clicks raised by
// SetChecked, so OnClick fires once, at the end, with the new index in place. Setting the index in
// code therefore fires it as well.
void TRadioGroup::SetItemIndex(Integer index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  updating_ = true;
  if (index >= 0) {
    buttons_[static_cast<std::size_t>(index)]->SetChecked(true);
  } else {
    for (auto& b : buttons_) b->SetChecked(false);
  }
  updating_ = false;
  Click();
}

void TRadioGroup::SetColumns(Integer columns) {
  columns = std::clamp(columns, 1, 16);
  if (columns == columns_) return;
  columns_ = columns;
  ArrangeButtons();
  Invalidate();
}

void TRadioGroup::Click() {
  if (OnClick) OnClick(this);
}

void TRadioGroup::Resize() {
  ArrangeButtons();
  TGroupBox::Resize();
}

// Buttons stand in item order, so the position of the clicked one is the item index. A button
// being unchecked, or one already chosen, does not reach Click.
void TRadioGroup::ButtonClicked(TRadioButton* button) {
  if (updating_ || !button->Checked()) return;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (buttons_[i].get() != button) continue;
    if (itemIndex_ == static_cast<Integer>(i)) return;
    itemIndex_ = static_cast<Integer>(i);
    Click();
    return;
  }
}

void TRadioGroup::RebuildButtons() {
  bool hadFocus = false;
  // Noted before the buttons are destroyed; the focus then goes to the chosen button, or to the
  // first when there is no choice.
  for (auto& b : buttons_) hadFocus = hadFocus || b->Focused();
  buttons_.clear();
  updating_ = true;
  for (Integer i = 0; i < items_.Count(); ++i) {
    auto b = std::make_unique<TRadioButton>();
    b->SetCaption(items_[i]);
    b->SetParent(this);
    b->OnClick = [this](TObject* sender) { ButtonClicked(static_cast<TRadioButton*>(sender)); };
    if (i == itemIndex_) b->SetChecked(true);
    buttons_.push_back(std::move(b));
  }
  updating_ = false;
  ArrangeButtons();
  if (hadFocus && CanFocus()) {
    TRadioButton* target = Buttons(itemIndex_ >= 0 ? itemIndex_ : 0);
    if (target) target->SetFocus();
  }
  Invalidate();
}

void TRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  TRect area = ClientRect();
  Integer top = CaptionHeight();
  area = TRect{area.left + 8, area.top + top, area.right - 8, area.bottom - 4};
  Integer n = static_cast<Integer>(buttons_.size());
  // Rounded up: 5 buttons in 2 columns take (5 + 2 - 1) / 2 = 3 rows.
  Integer rows = (n + columns_ - 1) / columns_;
  Integer colWidth = std::max(area.Width() / columns_, 0);
  Integer rowHeight = std::max(area.Height() / std::max(rows, 1), 0);
  // Tall enough for the text or the radio mark, but no taller than the row; what is left over
  // centres the button.
  Integer buttonHeight = std::min(rowHeight, std::max(MeasureCaption(Font(), u"Wg").cy + 2, kRadioSize + 2));
  for (Integer i = 0; i < n; ++i) {
    // Columns are filled from top to bottom: with 3 rows, button 4 goes to column 1, row 1.
    Integer col = i / rows, row = i % rows;
    Integer y = area.top + row * rowHeight + (rowHeight - buttonHeight) / 2;
    buttons_[static_cast<std::size_t>(i)]->SetBounds(area.left + col * colWidth, y, colWidth, buttonHeight);
  }
}

}  // namespace platform
