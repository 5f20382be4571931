/*
 * Keeps menu items as a tree and carries a popup menu from opening to the chosen item's click. An
 * item owns its sub-items and each of those points back to it; Add and Remove keep both links in
 * step. Popup lets OnPopup adjust the tree, hands the menu to the back end and waits for the
 * chosen item or null, then calls OnClose and clicks the choice.
 */
#include "platform/ui/popup_menu.h"

#include <algorithm>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/ui/ui_backend.h"

namespace platform {

TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Items(Integer index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return items_[static_cast<std::size_t>(index)].get();
}

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  if (!item) throw EInvalidOperation("No menu item to add");
  item->parent_ = this;
  items_.push_back(std::move(item));
  return *items_.back();
}

TMenuItem& TMenuItem::Add(const std::u16string& caption, TNotifyEvent onClick, const std::u16string& shortCut) {
  auto item = std::make_unique<TMenuItem>();
  item->SetCaption(caption);
  item->SetShortCutText(shortCut);
  item->OnClick = std::move(onClick);
  return Add(std::move(item));
}

std::unique_ptr<TMenuItem> TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find_if(items_.begin(), items_.end(), [item](const auto& p) { return p.get() == item; });
  if (it == items_.end()) return nullptr;
  // Moved out before the erase, which would otherwise delete the item along with its slot. Only
  // direct sub-items are found; for others the answer is null.
  std::unique_ptr<TMenuItem> taken = std::move(*it);
  items_.erase(it);
  taken->parent_ = nullptr;
  return taken;
}

void TMenuItem::Clear() { items_.clear(); }

TMenuItem* TMenuItem::Find(const std::u16string& caption) const {
  for (const auto& item : items_) {
    // Only the item's side is stripped, so search for "Copy", not "&Copy".
    if (StripMnemonic(item->Caption()) == caption) return item.get();
    if (TMenuItem* inner = item->Find(caption)) return inner;
  }
  return nullptr;
}

void TMenuItem::Click() {
  if (!enabled_ || IsLine() || !items_.empty()) return;
  if (OnClick) OnClick(this);
}

std::u16string StripMnemonic(const std::u16string& caption) {
  std::u16string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Skips the mark and keeps what follows as it is, so "&&" leaves one '&'. A lone '&' at the
    // end is dropped.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    else if (caption[i] == u'&') continue;
    out.push_back(caption[i]);
  }
  return out;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>()) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::SetPopupComponent(TComponent* value) {
  if (popupComponent_ == value) return;
  // The old component is released first, so that its end no longer concerns this menu.
  if (popupComponent_) popupComponent_->RemoveFreeNotification(this);
  popupComponent_ = value;
  if (popupComponent_) popupComponent_->FreeNotification(this);
}

void TPopupMenu::Popup(Integer x, Integer y) {
  popupPoint_ = TPoint{x, y};
  if (OnPopup) OnPopup(this);
  if (showing_) return;  // shown already: a second menu does not open over it
  bool any = false;
  // Counted after OnPopup, which may have added, hidden or shown items.
  for (Integer i = 0; i < items_->Count(); ++i) any = any || items_->Items(i)->Visible();
  if (!any) return;
  showing_ = true;
  TMenuItem* chosen = nullptr;
  try {
    chosen = UiBackend().RunPopupMenu(*this, popupPoint_);
  } catch (...) {
    // Without this reset a back end that throws would leave the menu marked as showing, and each
    // later Popup would return early.
    showing_ = false;
    throw;
  }
  // Reset before the handlers run, so OnClose or the item's click can open this menu again.
  showing_ = false;
  if (OnClose) OnClose(this);
  if (chosen) chosen->Click();
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Keeps PopupComponent from handing out a pointer to a destroyed component.
  if (operation == opRemove && component == popupComponent_) popupComponent_ = nullptr;
}

}  // namespace platform
