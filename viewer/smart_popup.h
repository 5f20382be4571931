// The smart popup: a small button the editor shows beside the item at the caret. Clicking it
// (or pressing its shortcut in the viewer) drops down its menu under it, or fires the root
// viewer's OnSmartPopupClick.
//
// - The settings belong to the viewer (TZTSmartPopupProperties); the button shows one
//   settings object and the two know each other while the button exists.
// - The root document owns the shown button: clearing the document, hiding the button, or
//   its item losing its drawing item frees it. Its owner component is the viewer that showed
//   it; when that viewer goes first, the root document lets go of the freed button.
// - Inside a page-layout editor the host's settings (IZTSmartPopupHost) and window are used.
// - A button is 20 x 20 pixels (an image list's image size + 4 with one), 10 pixels wider while
//   hovered unless it is of the simple type.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/persistent.h"
#include "platform/ui/win_control.h"
#include "viewer/viewer_options.h"

namespace platform {
class TCustomImageList;
class TPopupMenu;
}  // namespace platform

namespace zt {

using platform::Integer;
class TCustomZTData;
class TCustomZTItemInfo;
class TZTScroller;
class TZTSmartPopupButton;
class TZTSmartPopupProperties;
class TZentrovaZTData;

// A key with Shift (0x2000), Ctrl (0x4000) and Alt (0x8000) bits, as menus store shortcuts.
using TShortCut = std::uint16_t;
TShortCut ShortCutOf(platform::Word key, platform::TShiftState shift);

// Posted by the button to itself when clicked.
inline constexpr platform::UINT WM_ZTPOPUPCLICK = platform::WM_USER + 100;

// Answered beside IZTNimbaraInterface by a page-layout editor host: its settings are used for
// the button of every inner editor it hosts (nullptr: the viewer's own are used).
class IZTSmartPopupHost {
 public:
  virtual ~IZTSmartPopupHost() = default;
  virtual TZTSmartPopupProperties* GetSmartPopupProperties() = 0;
};

class TZTSmartPopupProperties : public platform::TPersistent {
 public:
  explicit TZTSmartPopupProperties(TZTScroller* zentrova) : Zentrova(zentrova) {}
  ~TZTSmartPopupProperties() override;
  // Image list, image index, colours, shortcut, type, hint, menu and position of another
  // settings object; anything else is refused.
  void Assign(const platform::TPersistent& Source) override;

  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer v);
  platform::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(platform::TCustomImageList* v);
  platform::TColor Color() const { return FColor; }
  void SetColor(platform::TColor v);
  platform::TColor HoverColor() const { return FHoverColor; }
  void SetHoverColor(platform::TColor v);
  platform::TColor LineColor() const { return FLineColor; }
  void SetLineColor(platform::TColor v);
  platform::TColor HoverLineColor() const { return FHoverLineColor; }
  void SetHoverLineColor(platform::TColor v);
  platform::TPopupMenu* Menu() const { return FMenu; }
  void SetMenu(platform::TPopupMenu* v) { FMenu = v; }
  const std::u16string& Hint() const { return FHint; }
  void SetHint(const std::u16string& v);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut v) { FShortCut = v; }
  TZTSmartPopupType ButtonType() const { return FButtonType; }
  void SetButtonType(TZTSmartPopupType v) { FButtonType = v; }
  TZTSmartPopupPosition Position() const { return FPosition; }
  void SetPosition(TZTSmartPopupPosition v) { FPosition = v; }
  TZTSmartPopupButton* Button() const { return FButton; }

  // Keeps a shown button highlighted (while its menu is open) or lets it go.
  void SetButtonState(bool Hot);

  TZTScroller* const Zentrova;  // the viewer that owns the settings

 private:
  friend class TZTSmartPopupButton;
  void InvalidateButton();

  Integer FImageIndex = 0;
  platform::TCustomImageList* FImageList = nullptr;
  platform::TColor FColor = platform::clWindow;
  platform::TColor FHoverLineColor = platform::clInfoText;
  platform::TColor FLineColor = platform::clHighlight;
  platform::TColor FHoverColor = platform::clInfoBk;
  platform::TPopupMenu* FMenu = nullptr;
  std::u16string FHint;
  TShortCut FShortCut = 0x6028;  // Ctrl+Shift+Down
  TZTSmartPopupType FButtonType = ztsptDropDown;
  TZTSmartPopupButton* FButton = nullptr;
  TZTSmartPopupPosition FPosition = ztsppBottomRight;
};

class TZTSmartPopupButton : public platform::TCustomControl {
 public:
  // The item the button belongs to, its document and its index when last placed (filled by
  // the editor).
  TCustomZTItemInfo* Item = nullptr;
  TCustomZTData* ZTData = nullptr;
  Integer ItemNo = -1;
  // The root document that holds the button. The owner component (the viewer that showed it)
  // may free the button first; the holder then lets go of it.
  TZentrovaZTData* FHolder = nullptr;

  explicit TZTSmartPopupButton(platform::TComponent* owner = nullptr);
  ~TZTSmartPopupButton() override;
  TZTSmartPopupProperties* SmartPopupProperties() const { return FSmartPopupProperties; }
  // Links both ways, takes the hint and sizes the button.
  void SetSmartPopupProperties(TZTSmartPopupProperties* Value);
  bool Hot() const { return FHot; }

  void Click() override;
  void WndProc(platform::TMessage& message) override;

 protected:
  void Paint() override;

 private:
  friend class TZTSmartPopupProperties;
  void MouseEntered();
  void MouseLeft();
  void PopupClicked();

  bool FHot = false;
  bool FAlwaysHot = false;
  TZTSmartPopupProperties* FSmartPopupProperties = nullptr;  // not owned
};

}  // namespace zt
