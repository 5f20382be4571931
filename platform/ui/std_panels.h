// Label, panel, group box and radio group.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/std_buttons.h"
#include "platform/ui/std_lists.h"

namespace platform {

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TPanelBevel { bvNone, bvLowered, bvRaised };

// Marks every windowed control below `control` for repainting (their look follows the
// enabled state of their parents).
void InvalidateChildren(TWinControl& control);

// Static text, drawn on the parent (no window, no focus). With AutoSize (default) it sizes
// itself to its caption; '&' underlines the next character unless ShowAccelChar is off.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner = nullptr);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  // Wraps at spaces to the width; AutoSize then keeps the width and fits the height.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // Draws no background.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  // Fits the bounds to the caption when AutoSize is on.
  void AdjustBounds();
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  unsigned TextFlags() const;

  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  bool showAccelChar_ = true;
};

// A container with 3D bevels and a centred caption. With AutoSize it fits itself around what
// it holds once its children are aligned: the width to the widest of the free children's right
// edges and the left- and right-aligned children side by side, the height likewise from the
// free children's bottoms and the top- and bottom-aligned ones stacked, both inside the bevels.
// Client-aligned children follow the panel and do not size it; a side no child gives a size
// to keeps its size, and so does the side the panel's own alignment sets.
class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner = nullptr);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel b);
  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel b);
  Integer BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(Integer w);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  // Aligned children stay inside the bevels; then AutoSize fits the panel around them.
  void AlignControls(TControl* control, TRect& rect) override;

 private:
  Integer BevelSpace() const;
  void FitToChildren();

  TPanelBevel bevelOuter_ = bvRaised;
  TPanelBevel bevelInner_ = bvNone;
  Integer bevelWidth_ = 1;
  TAlignment alignment_ = taCenter;
  bool autoSize_ = false;
  bool fitting_ = false;
};

// An etched frame with the caption in its top edge. Disabling it disables what it holds:
// the children keep their own Enabled but cannot be focused or clicked and paint greyed.
class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner = nullptr);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;
  void AlignControls(TControl* control, TRect& rect) override;
  // Height of the caption band (the frame's top is in its middle).
  Integer CaptionHeight();
};

// A group box holding one radio button per item, laid out in Columns top to bottom. The
// buttons follow every change of Items; the checked item follows its item through
// insertions and deletions, and replacing the list keeps it when it is still in range.
class TRadioGroup : public TGroupBox {
 public:
  explicit TRadioGroup(TComponent* owner = nullptr);
  ~TRadioGroup() override;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TControlItems& Items() { return items_; }
  const TControlItems& Items() const { return items_; }
  void SetItems(const std::vector<std::u16string>& items) { items_.SetStrings(items); }
  void AddItem(const std::u16string& item) { items_.Add(item); }
  void ClearItems() { items_.Clear(); }
  // -1: none checked. Out-of-range values count as -1.
  Integer ItemIndex() const { return itemIndex_; }
  void SetItemIndex(Integer index);
  Integer Columns() const { return columns_; }
  // Clamped to 1..16.
  void SetColumns(Integer columns);
  // The radio button of an item (null out of range).
  TRadioButton* Buttons(Integer index) const;
  // Fires when a user (or SetItemIndex) checks another item.
  void Click() override;

 protected:
  void Resize() override;

 private:
  void ItemsChanged(TControlItems::TChange change, Integer index);
  void RebuildButtons();
  void ArrangeButtons();
  void ButtonClicked(TRadioButton* button);

  TControlItems items_;
  std::vector<std::unique_ptr<TRadioButton>> buttons_;
  Integer itemIndex_ = -1;
  Integer columns_ = 1;
  bool updating_ = false;
};

}  // namespace platform
