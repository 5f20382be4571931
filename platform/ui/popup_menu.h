// Popup menus: TMenuItem, an entry an application fills (caption, shortcut text, enabled,
// checked, separators, sub-menus, OnClick), and TPopupMenu, a context menu a control names as
// its PopupMenu. Popup shows the menu at a screen point for PopupComponent and returns once it
// closes; the item the user chose runs its OnClick then. The back end shows it (the GTK one as
// a real menu; the headless one hands it to OnPopupMenu, which may pick an item).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/ui/control_types.h"

namespace platform {

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner = nullptr) : TComponent(owner) {}
  ~TMenuItem() override;

  // "-" makes the item a separator line. An '&' marks the next character as the item's
  // mnemonic ("&&" is an ampersand).
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& caption) { caption_ = caption; }
  bool IsLine() const { return caption_ == u"-"; }
  // Shown right of the caption (e.g. "Ctrl+C"); the menu does not act on it.
  const std::u16string& ShortCutText() const { return shortCutText_; }
  void SetShortCutText(const std::u16string& text) { shortCutText_ = text; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v) { checked_ = v; }
  // A hidden item is not shown at all.
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  // The sub-menu's items, owned by this item (an item with any is a sub-menu).
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TMenuItem* Items(Integer index) const;
  TMenuItem* Parent() const { return parent_; }
  // Takes `item` (a new one or one taken out of another menu) as the last sub-item.
  TMenuItem& Add(std::unique_ptr<TMenuItem> item);
  // A new item with this caption (and shortcut text and OnClick) appended.
  TMenuItem& Add(const std::u16string& caption, TNotifyEvent onClick = {}, const std::u16string& shortCut = {});
  TMenuItem& AddSeparator() { return Add(u"-"); }
  // Takes the item out of this menu and gives it to the caller.
  std::unique_ptr<TMenuItem> Remove(TMenuItem* item);
  void Clear();
  // The first sub-item (depth first) whose caption without '&' marks is `caption`; null when none.
  TMenuItem* Find(const std::u16string& caption) const;

  // Runs OnClick when the item is enabled and no separator or sub-menu.
  virtual void Click();
  TNotifyEvent OnClick;

 private:
  std::u16string caption_, shortCutText_;
  bool enabled_ = true, checked_ = false, visible_ = true;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

// A caption as shown, without its mnemonic marks ("&Copy" -> "Copy", "A && B" -> "A & B").
std::u16string StripMnemonic(const std::u16string& caption);

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner = nullptr);
  ~TPopupMenu() override;

  // The menu's entries (the root item's sub-items).
  TMenuItem& Items() { return *items_; }
  const TMenuItem& Items() const { return *items_; }

  // A right click on a control shows the menu by itself.
  bool AutoPopup = true;
  // The component the menu was shown for (not owned; cleared when it goes).
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* value);
  // Where the menu was last shown (screen coordinates).
  TPoint PopupPoint() const { return popupPoint_; }
  // OnPopup (which may change the items), then the menu at (x, y) until it closes; the chosen
  // item's Click follows. Nothing is shown while the menu has no visible item.
  virtual void Popup(Integer x, Integer y);
  // Whether the menu is on the screen (from Popup until it closes).
  bool Showing() const { return showing_; }

  TNotifyEvent OnPopup;
  // The menu closed (chosen or not), before the chosen item's Click.
  TNotifyEvent OnClose;

  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::unique_ptr<TMenuItem> items_;
  TComponent* popupComponent_ = nullptr;
  TPoint popupPoint_{};
  bool showing_ = false;
};

}  // namespace platform
