// TPageControl: pages (TTabSheet) stacked in one place, chosen by tabs along the top.
#pragma once

#include <vector>

#include "platform/ui/win_control.h"

namespace platform {

class TPageControl;

// One page. Its caption is the tab's text. A sheet joins a page control by SetPageControl
// (or by being parented to one) and leaves it when parented elsewhere or destroyed.
class TTabSheet : public TCustomControl {
 public:
  explicit TTabSheet(TComponent* owner = nullptr);
  ~TTabSheet() override;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TPageControl* PageControl() const { return pageControl_; }
  void SetPageControl(TPageControl* pageControl);
  void SetParent(TWinControl* parent) override;
  // Position among the page control's pages (setting moves it).
  Integer PageIndex() const;
  void SetPageIndex(Integer index);
  // A hidden tab cannot be clicked or switched to with the keys; hiding the active page's
  // tab makes the next page with a visible tab active.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);
  // Position among the visible tabs; -1 when the tab is hidden or the sheet has no control.
  Integer TabIndex() const;

  TNotifyEvent OnShow, OnHide;

  void WndProc(TMessage& message) override;

 private:
  friend class TPageControl;
  TPageControl* pageControl_ = nullptr;
  bool tabVisible_ = true;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// The user switches pages by clicking a tab, with Left/Right while the control has the
// focus, and with Ctrl+Tab / Ctrl+Shift+Tab from anywhere inside it (hidden tabs are
// skipped, the ends wrap around). Each switch asks OnChanging first and fires OnChange
// after; setting ActivePage in code fires neither.
class TPageControl : public TCustomControl {
 public:
  explicit TPageControl(TComponent* owner = nullptr);
  ~TPageControl() override;
  // A stream holds the pages as the children, whoever owns them, and the active page by its
  // index.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void Loaded() override;

  Integer PageCount() const { return static_cast<Integer>(pages_.size()); }
  TTabSheet* Pages(Integer index) const;
  TTabSheet* ActivePage() const { return active_; }
  // A page of another control (or null) leaves no page active.
  void SetActivePage(TTabSheet* page);
  Integer ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }
  // While the control is read from a stream its pages come later: the index waits for Loaded.
  void SetActivePageIndex(Integer index);
  // The active page's position among the visible tabs (-1: none).
  Integer TabIndex() const { return active_ ? active_->TabIndex() : -1; }
  // The page after (or before) `current` in page order, wrapping round, skipping hidden tabs
  // when asked (`current` itself when it is the only one; null when there is none).
  TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
  // Moves to the next page as the user would (OnChanging may refuse; OnChange follows).
  void SelectNextPage(bool goForward, bool checkTabVisible = true);

  // 0: from the captions.
  Integer TabHeight() const { return tabHeight_; }
  void SetTabHeight(Integer h);
  Integer TabWidth() const { return tabWidth_; }
  void SetTabWidth(Integer w);
  // Rectangle of the visible tab `tabIndex` (client coordinates; the active one is drawn 2
  // pixels larger); empty when out of range.
  TRect TabRect(Integer tabIndex) const;
  // The visible tab at a client point; -1 when none.
  Integer IndexOfTabAt(Integer x, Integer y) const;
  // Where the pages go: inside the frame, below the row of tabs (the whole frame when no tab
  // is visible, so pages chosen in code fill it).
  TRect DisplayRect() const;

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

  void WndProc(TMessage& message) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

 protected:
  void Paint() override;
  // The user moves to `page`: OnChanging, the switch, OnChange.
  void ChangeActivePage(TTabSheet* page);
  virtual bool CanChange();
  virtual void Change();

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void MovePage(TTabSheet* page, Integer index);
  void TabVisibilityChanged(TTabSheet* page);
  std::vector<TTabSheet*> VisibleTabs() const;
  Integer RowHeight() const;
  Integer TabTextWidth(const std::u16string& text) const;
  void LayoutPages();
  void DrawTab(TCanvas& c, const TRect& r, TTabSheet* page, bool active);

  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
  Integer readActivePage_ = -1;  // the active page index a stream gave
  bool hasReadActivePage_ = false;
  Integer tabHeight_ = 0;
  Integer tabWidth_ = 0;
};

}  // namespace platform
