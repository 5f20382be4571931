// Keyboard focus and tab order of windowed controls.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"

namespace platform {

// The order is computed from the place in the parent's list, not stored, so moving one control
// also changes the numbers of its siblings. Without a parent, or when not in the list, it is -1.
Integer TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TWinControl::SetTabOrder(Integer order) {
  // Without a parent, or while the parent is being read, the list is not complete enough to place
  // anything. The wish is kept for PlaceChildrenInTabOrderAsked.
  if (!Parent() || Parent()->ComponentState().Contains(csReading)) {
    wantedTabOrder_ = order;
    return;
  }
  auto& list = Parent()->tabList_;
  // Taken out before the range check, so the order counts among the others: of three controls,
  // order 2 finds two left and appends, which gives index 2.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (order < 0 || order >= static_cast<Integer>(list.size()))
    list.push_back(this);
  else
    list.insert(list.begin() + order, this);
  Perform(CM_TABSTOPCHANGED);
}

void TWinControl::PlaceChildrenInTabOrderAsked() {
  // Ordered by the place each child asked for (past the end or negative: last), a child that
  // asked for none keeping its own; among equal places the earlier child stays first. A stream
  // written from a parent asks for every place once, so its children come back as written.
  std::vector<std::pair<Integer, TWinControl*>> placed;
  placed.reserve(tabList_.size());
  bool asked = false;
  for (std::size_t i = 0; i < tabList_.size(); ++i) {
    TWinControl* child = tabList_[i];
    // The wish is used up here, so a later call does not move the child again.
    const std::optional<Integer> wanted = std::exchange(child->wantedTabOrder_, std::nullopt);
    Integer place = static_cast<Integer>(i);
    if (wanted) {
      asked = true;
      place = *wanted >= 0 && *wanted < static_cast<Integer>(tabList_.size()) ? *wanted
                                                                                 : static_cast<Integer>(tabList_.size());
    }
    placed.emplace_back(place, child);
  }
  if (!asked) return;
  // With A, B and C where only C asked, for 0, the places are 0, 1, 0 and the result is A, C, B: A
  // keeps its lead over C because it came first.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (tabList_[i] == placed[i].second) continue;
    tabList_[i] = placed[i].second;
    tabList_[i]->Perform(CM_TABSTOPCHANGED);
  }
}

bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // One hidden or disabled ancestor is enough to rule out the focus.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

// The handle is tested first, since a control without a window would otherwise match a focus of
// zero.
bool TWinControl::Focused() const { return handle_ != 0 && GetFocus() == handle_; }

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  TCustomForm* form = GetParentForm(this);
  // The form is activated before the focus moves to the control's window.
  if (form && !form->Active()) Screen().SetActiveForm(form);
  ::platform::SetFocus(Handle());
}

// Depth first: a child comes before its own children, and they come before its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  for (TWinControl* child : tabList_) {
    list.push_back(child);
    child->GetTabOrderList(list);
  }
}

// Walks the flattened tab list in a circle from current and returns the first control that passes
// the tests, or null when none does.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  Integer n = static_cast<Integer>(list.size());
  if (n == 0) return nullptr;
  auto it = std::find(list.begin(), list.end(), current);
  // An unknown or null current starts one step outside: with four controls, forward begins at 3 so
  // the first step gives 0, and backward begins at 0 so it gives 3.
  Integer i = it != list.end() ? static_cast<Integer>(it - list.begin()) : (goForward ? n - 1 : 0);
  for (Integer step = 0; step < n; ++step) {
    i = goForward ? (i + 1) % n : (i - 1 + n) % n;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    // Back at the start after a full circle: there is no other control to offer.
    if (c == current) return nullptr;
    if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this)) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // A search by tab stops goes through the whole tree; one without them stays among the direct
  // children.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::SelectFirst() {
  if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
}

}  // namespace platform
