// TPopupMenu: a context menu a control names as its PopupMenu. Popup shows it at a screen
// point for PopupComponent; the headless back end shows nothing and only fires OnPopup, a
// desktop back end shows the menu's items.
#pragma once

#include "platform/classes/component.h"
#include "platform/ui/control_types.h"

namespace platform {

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner = nullptr) : TComponent(owner) {}

  // A right click on a control shows the menu by itself.
  bool AutoPopup = true;
  // The component the menu was shown for (not owned; cleared when it goes).
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* value);
  // Where the menu was last shown (screen coordinates).
  TPoint PopupPoint() const { return popupPoint_; }
  virtual void Popup(Integer x, Integer y);

  TNotifyEvent OnPopup;

  void Notification(TComponent* component, TOperation operation) override;

 private:
  TComponent* popupComponent_ = nullptr;
  TPoint popupPoint_{};
};

}  // namespace platform
