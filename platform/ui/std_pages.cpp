/*
 * Keeps an ordered list of sheets and a row of tabs in step, with at most one sheet active. A
 * sheet and its control point at each other; joining and leaving run through SetParent, InsertPage
 * and RemovePage, which update both sides together. Clicks, arrow keys and Ctrl+Tab end in
 * ChangeActivePage, which asks, switches and notifies, while code calls SetActivePage directly.
 * Tab positions are not stored: hit testing and painting work them out from captions, font and
 * visibility when needed. Whatever can change the height of the tab row must therefore also call
 * LayoutPages.
 */
#include "platform/ui/std_pages.h"

#include <algorithm>

#include "platform/graphics/bitmap.h"
#include "platform/ui/input_state.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/window_registry.h"

namespace platform {
namespace {

constexpr Integer kTabPadding = 12;  // text width + padding = tab width
constexpr Integer kTabTop = 2;       // inactive tabs start this far down
constexpr Integer kPageInset = 4;    // from the frame to the pages

// Text sizes outside a paint pass.
TCanvas& MeasureCanvas(TFont& font) {
  // Only the canvas is wanted, so one tiny bitmap is made on first use and kept. Its callers share
  // it: the font is assigned on every call, and a returned canvas measures with that font only
  // until the next call.
  static TBitmap* bitmap = [] {
    auto* b = new TBitmap();
    b->SetSize(1, 1);
    return b;
  }();
  bitmap->Canvas()->Font().Assign(font);
  return *bitmap->Canvas();
}

// A focus held by a window that maps to no control counts as outside.
bool FocusInside(const TWinControl* control) {
  TWinControl* focused = FindControl(GetFocus());
  return focused && control->ContainsControl(focused);
}

}  // namespace

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner) {
  ControlStyle().Include(csAcceptsControls);
  // A sheet starts hidden; SetActivePage shows it once it becomes the active page.
  SetVisible(false);
}

// Leaving here keeps a dead pointer out of the control's list. If the control went first, it has
// already cleared pageControl_ and nothing is left to do.
TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

// The order matters: the sheet leaves its old control before the parent changes and joins the new
// one afterwards, so InsertPage sizes and shows it with its parent in place. A parent that is no
// page control gives a null pc, so the sheet only leaves. Setting the same control again keeps the
// page order.
void TTabSheet::SetParent(TWinControl* parent) {
  auto* pc = dynamic_cast<TPageControl*>(parent);
  if (pageControl_ && pageControl_ != pc) pageControl_->RemovePage(this);
  TCustomControl::SetParent(parent);
  if (pc && pageControl_ != pc) pc->InsertPage(this);
}

Integer TTabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  const auto& pages = pageControl_->pages_;
  return static_cast<Integer>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(Integer index) {
  if (pageControl_) pageControl_->MovePage(this, index);
}

void TTabSheet::SetTabVisible(bool visible) {
  if (visible == tabVisible_) return;
  tabVisible_ = visible;
  if (pageControl_) pageControl_->TabVisibilityChanged(this);
}

void TTabSheet::WndProc(TMessage& m) {
  // The tab shows the caption.
  if ((m.Msg == CM_TEXTCHANGED || m.Msg == CM_ENABLEDCHANGED) && pageControl_) pageControl_->Invalidate();
  TCustomControl::WndProc(m);
}

// Counts the visible tabs ahead of this one: with pages A, B (hidden) and C, C has page index 2
// but tab index 1.
Integer TTabSheet::TabIndex() const {
  if (!pageControl_ || !tabVisible_) return -1;
  Integer n = 0;
  for (TTabSheet* p : pageControl_->pages_) {
    if (p == this) return n;
    if (p->tabVisible_) ++n;
  }
  return -1;
}

// ---- TPageControl

TPageControl::TPageControl(TComponent* owner) : TCustomControl(owner) {
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
  ControlStyle().Include(csAcceptsControls);
}

// Sheets may be destroyed after the control, so their back pointers are cleared first; their
// destructors then make no call to RemovePage.
TPageControl::~TPageControl() {
  for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
  pages_.clear();
  active_ = nullptr;
}

TTabSheet* TPageControl::Pages(Integer index) const {
  if (index < 0 || index >= PageCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return pages_[static_cast<std::size_t>(index)];
}

void TPageControl::InsertPage(TTabSheet* page) {
  // Set before the switch below, because SetActivePage turns a page of another control into null.
  page->pageControl_ = this;
  pages_.push_back(page);
  // Measured once the page is in the list: the first visible tab brings the row of tabs, which
  // moves the top of DisplayRect down.
  page->SetBoundsRect(DisplayRect());
  if (!active_ && page->tabVisible_) {
    SetActivePage(page);
  } else {
    page->Hide();
    Invalidate();
  }
}

// The successor is looked up while the page is still in the list, since FindNextPage starts from
// its position; getting the page itself back means no other tab is visible. active_ is cleared
// before the switch, so SetActivePage sees no old page and the leaving sheet gets neither Hide nor
// OnHide.
void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  TTabSheet* next = nullptr;
  if (page == active_) {
    next = FindNextPage(page, true, true);
    if (next == page) next = nullptr;
    active_ = nullptr;
  }
  pages_.erase(std::find(pages_.begin(), pages_.end(), page));
  page->pageControl_ = nullptr;
  if (next) SetActivePage(next);
  Invalidate();
}

// The index counts positions after the page is taken out. With A, B, C, moving A to 1 gives B, A,
// C; moving it to 9 is clamped to 2 and gives B, C, A. The active page is held by pointer, so it
// stays active.
void TPageControl::MovePage(TTabSheet* page, Integer index) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  index = std::clamp(index, 0, PageCount());
  pages_.insert(pages_.begin() + index, page);
  Invalidate();
}

// The flag has already changed here, so the search skips a page just hidden; with no visible tab
// left, no page stays active. A tab shown while nothing is active activates its page.
void TPageControl::TabVisibilityChanged(TTabSheet* page) {
  if (page == active_ && !page->tabVisible_) {
    TTabSheet* next = FindNextPage(page, true, true);
    SetActivePage(next == page ? nullptr : next);
  } else if (!active_ && page->tabVisible_) {
    SetActivePage(page);
  }
  LayoutPages();  // the row of tabs may have come or gone
  Invalidate();
}

std::vector<TTabSheet*> TPageControl::VisibleTabs() const {
  std::vector<TTabSheet*> tabs;
  for (TTabSheet* p : pages_)
    if (p->tabVisible_) tabs.push_back(p);
  return tabs;
}

// The new page is shown before the old one is hidden, so the frame does not stand empty in
// between. The sheets' OnShow and OnHide fire here, but not the control's OnChanging or OnChange.
void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->pageControl_ != this) page = nullptr;
  if (page == active_) return;
  TTabSheet* old = active_;
  bool hadFocus = old && FocusInside(old);
  // Set before the events, so an OnShow handler that reads ActivePage already gets the new page.
  active_ = page;
  if (page) {
    page->SetBoundsRect(DisplayRect());
    page->BringToFront();
    page->Show();
    if (page->OnShow) page->OnShow(page);
  }
  // The focus leaves with the old page: the page control takes it.
  if (hadFocus && CanFocus()) SetFocus();
  if (old) {
    old->Hide();
    if (old->OnHide) old->OnHide(old);
  }
  Invalidate();
}

void TPageControl::SetActivePageIndex(Integer index) {
  if (ComponentState().Contains(csReading)) {
    readActivePage_ = index;
    // A separate flag is needed because -1 is itself an index that can be set, meaning no active
    // page.
    hasReadActivePage_ = true;
    return;
  }
  SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr);
}

// Walks pages_, so the sheets come out in tab order whatever BringToFront has done to their
// stacking.
void TPageControl::GetChildren(const TGetChildProc& proc, TComponent*) {
  for (TTabSheet* page : pages_) proc(page);
}

void TPageControl::Loaded() {
  TCustomControl::Loaded();
  if (!hasReadActivePage_) return;
  hasReadActivePage_ = false;
  // csReading must be gone by now, or SetActivePageIndex would only store the index again.
  SetActivePageIndex(readActivePage_);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const {
  Integer n = PageCount();
  if (n == 0) return nullptr;
  auto it = std::find(pages_.begin(), pages_.end(), current);
  // A page not in the list, or null, starts just outside the ends: -1 going forward, so the first
  // step reaches 0, and n going back, so it reaches n - 1.
  Integer start = it != pages_.end() ? static_cast<Integer>(it - pages_.begin()) : (goForward ? -1 : n);
  for (Integer k = 1; k <= n; ++k) {
    // The second modulo keeps the index from going negative: with 3 pages, one step back from 0
    // gives (-1 % 3 + 3) % 3 = 2. The step k = n comes back to the start, which is how a lone page
    // is returned.
    Integer i = ((start + (goForward ? k : -k)) % n + n) % n;
    TTabSheet* p = pages_[static_cast<std::size_t>(i)];
    if (!checkTabVisible || p->tabVisible_) return p;
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible) {
  ChangeActivePage(FindNextPage(active_, goForward, checkTabVisible));
}

bool TPageControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

// Choosing the page that is already active stops before OnChanging is asked. OnChanging runs with
// the old page active, OnChange with the new one.
void TPageControl::ChangeActivePage(TTabSheet* page) {
  if (!page || page == active_ || !CanChange()) return;
  SetActivePage(page);
  Change();
}

void TPageControl::SetTabHeight(Integer h) {
  tabHeight_ = std::max(h, 0);
  LayoutPages();
  Invalidate();
}

void TPageControl::SetTabWidth(Integer w) {
  // The width moves tabs sideways only, so the pages keep their bounds and a repaint is enough.
  tabWidth_ = std::max(w, 0);
  Invalidate();
}

// Without a set height the row follows the font, so a font change has to lay out the pages again.
Integer TPageControl::RowHeight() const {
  if (tabHeight_ > 0) return tabHeight_;
  TCanvas& c = MeasureCanvas(const_cast<TPageControl*>(this)->Font());
  return c.TextHeight(u"Wg") + 6;
}

Integer TPageControl::TabTextWidth(const std::u16string& text) const {
  if (tabWidth_ > 0) return tabWidth_;
  TCanvas& c = MeasureCanvas(const_cast<TPageControl*>(this)->Font());
  // A caption 40 pixels wide gives a tab of 52.
  return CaptionExtent(c, text).cx + kTabPadding;
}

// Adds up the visible widths from x = 2: with tabs 50 and 60 wide, tab 1 spans 52 to 112. The 2
// pixels on the left leave room for the active tab, which is drawn wider.
TRect TPageControl::TabRect(Integer tabIndex) const {
  if (tabIndex < 0) return TRect{};
  Integer x = 2, n = 0;
  Integer rh = RowHeight();
  for (TTabSheet* p : pages_) {
    if (!p->tabVisible_) continue;
    Integer w = TabTextWidth(p->Caption());
    if (n == tabIndex) return TRect{x, kTabTop, x + w, kTabTop + rh};
    x += w;
    ++n;
  }
  return TRect{};
}

// The active tab is tested first because its enlarged rectangle overlaps its neighbours and is
// painted over them. Right and bottom edges are exclusive, so a point where two inactive tabs meet
// belongs to the right-hand one.
Integer TPageControl::IndexOfTabAt(Integer x, Integer y) const {
  auto inside = [&](const TRect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  Integer active = TabIndex();
  if (active >= 0) {
    TRect r = TabRect(active);
    if (inside(TRect{r.left - 2, 0, r.right + 2, r.bottom + 1})) return active;
  }
  Integer count = static_cast<Integer>(VisibleTabs().size());
  for (Integer i = 0; i < count; ++i)
    if (inside(TabRect(i))) return i;
  return -1;
}

TRect TPageControl::DisplayRect() const {
  TRect c = ClientRect();
  // Without a tab to show there is no row of tabs: the pages take the whole frame.
  Integer top = VisibleTabs().empty() ? c.top : kTabTop + RowHeight();
  // The maxima keep a small control from giving an inverted rectangle: a client width of 6 gives
  // left 4 and right max(2, 4) = 4, which is empty.
  return TRect{c.left + kPageInset, top + kPageInset, std::max(c.right - kPageInset, c.left + kPageInset),
               std::max(c.bottom - kPageInset, top + kPageInset)};
}

void TPageControl::LayoutPages() {
  TRect r = DisplayRect();
  for (TTabSheet* p : pages_) p->SetBoundsRect(r);
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) {
    Integer i = IndexOfTabAt(x, y);
    if (i >= 0) {
      // The focus is taken before the switch is asked for, so it stays here even if OnChanging
      // refuses.
      if (!Focused() && CanFocus()) SetFocus();
      ChangeActivePage(VisibleTabs()[static_cast<std::size_t>(i)]);
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TPageControl::KeyDown(Word& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  std::vector<TTabSheet*> tabs = VisibleTabs();
  // The base class ran first; a key it set to 0 counts as used up.
  if (key == 0 || tabs.empty()) return;
  Integer cur = TabIndex(), last = static_cast<Integer>(tabs.size()) - 1;
  Integer target;
  switch (key) {
    // Without an active tab cur is -1, and both directions lead to the first one. The clamp below
    // stops arrows at the ends, unlike Ctrl+Tab: Left on tab 0 gives -1, clamped to 0, the page
    // already active.
    case VK_LEFT: case VK_UP: target = cur < 0 ? 0 : cur - 1; break;
    case VK_RIGHT: case VK_DOWN: target = cur + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = last; break;
    default: return;
  }
  // The key counts as handled even when the page does not change.
  key = 0;
  ChangeActivePage(tabs[static_cast<std::size_t>(std::clamp(target, 0, last))]);
}

void TPageControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Asks for the arrow keys, which dialog navigation would otherwise use to move the focus.
      m.Result = DLGC_WANTARROWS;
      return;
    case CM_DIALOGKEY: {
      Word key = static_cast<Word>(m.WParam);
      bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
      if (ctrl && (key == VK_TAB || key == VK_NEXT || key == VK_PRIOR) && !pages_.empty()) {
        // Shift reverses Tab only; Page Down goes forward and Page Up back regardless of it.
        SelectNextPage(key == VK_TAB ? !shift : key == VK_NEXT, true);
        m.Result = 1;
        return;
      }
      break;
    }
    case WM_SIZE:
      LayoutPages();
      break;
    case CM_FONTCHANGED:
      LayoutPages();
      Invalidate();
      break;
    // The focus rectangle and the greyed captions depend on these states.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

void TPageControl::DrawTab(TCanvas& c, const TRect& r, TTabSheet* page, bool active) {
  if (active) {
    // The active tab joins the page frame below it.
    FillSolid(c, TRect{r.left, r.top, r.right, r.bottom + 2}, Color());
  }
  // The left edge starts 2 pixels down and the top edge 2 pixels in; the single pixel between them
  // rounds the corner. On the active tab the side edges run on below r.bottom, over the frame's
  // top line.
  FillSolid(c, TRect{r.left, r.top + 2, r.left + 1, r.bottom + (active ? 2 : 0)}, clBtnHighlight);
  FillSolid(c, TRect{r.left + 1, r.top + 1, r.left + 2, r.top + 2}, clBtnHighlight);
  FillSolid(c, TRect{r.left + 2, r.top, r.right - 2, r.top + 1}, clBtnHighlight);
  FillSolid(c, TRect{r.right - 2, r.top + 1, r.right - 1, r.bottom + (active ? 1 : 0)}, clBtnShadow);
  FillSolid(c, TRect{r.right - 1, r.top + 2, r.right, r.bottom + (active ? 1 : 0)}, cl3DDkShadow);
  TRect text{r.left + 2, r.top + 1, r.right - 2, r.bottom};
  c.Font().Assign(Font());
  c.Font().SetColor(clBtnText);
  DrawCaption(c, text, page->Caption(), kTextCenter | kTextVCenter, EnabledChain() && page->Enabled());
  if (active && Focused()) DrawFocusRectangle(c, TRect{text.left + 1, text.top + 1, text.right - 1, text.bottom - 1});
}

// The order is frame, inactive tabs, active tab: the last overlaps both its neighbours and the
// frame, so drawing it earlier would let them cut into it.
void TPageControl::Paint() {
  TCanvas& c = *Canvas();
  TRect client = ClientRect();
  FillSolid(c, client, Color());
  std::vector<TTabSheet*> tabs = VisibleTabs();
  TRect frame{client.left, tabs.empty() ? client.top : kTabTop + RowHeight(), client.right, client.bottom};
  DrawEdge3D(c, frame, TEdge3D::Raised);
  Integer active = TabIndex();
  for (Integer i = 0; i < static_cast<Integer>(tabs.size()); ++i)
    if (i != active) DrawTab(c, TabRect(i), tabs[static_cast<std::size_t>(i)], false);
  if (active >= 0) {
    TRect r = TabRect(active);
    // A tab from 2 to 52 is drawn from 0 to 54 when active, and starts at y 0.
    DrawTab(c, TRect{r.left - 2, 0, r.right + 2, r.bottom}, tabs[static_cast<std::size_t>(active)], true);
  }
}

}  // namespace platform
