// The formatted document that lives inside an item (the base of table cells and rows): it
// belongs to a TZTDataList, which owns it and holds its flags, and reaches everything else
// through the document that holds the list's owner. It has no window of its own: it does not
// scroll, has no margins or background, fires no control events, and counts every item as
// visible. Its width and height are answered by the concrete document from its item.
#pragma once

#include <string>

#include "layout/formatted_data.h"

namespace zt {

class TZTDataList;

inline constexpr const char* errItemFormattedDataFlags = "This method is not supported for TZTItemFormattedData";

class TZTItemFormattedData : public TCustomZTFormattedData {
 public:
  explicit TZTItemFormattedData(TZTDataList* AList);
  // Clears here: the base destructor no longer reaches the overrides that clearing calls.
  ~TZTItemFormattedData() override;

  TZTDataList* List() const { return FList; }

  // Parent and absolute parent: the list's parent document; root and absolute root: theirs
  // (this document without a parent).
  TCustomZTData* GetParentData() override;
  TCustomZTData* GetRootData() override;
  TCustomZTData* GetAbsoluteParentData() override;
  TCustomZTData* GetAbsoluteRootData() override;
  // The list's flags; they are set on the list only (SetFlags raises EZentrovaError).
  TZTFlags GetFlags() const override;
  void SetFlags(TZTFlags value) override;
  // The root document's answer.
  std::u16string GetURL(Integer id) override;
  // The rectangle (document coordinates) rotated up to the absolute root, which scrolls.
  void ShowRectangle(Integer left, Integer top, Integer width, Integer height) override;
  // The laying I-beam for really vertical text, else the absolute root's cursor.
  TCursor GetNormalCursor() override;
  Integer GetFirstItemVisible() override { return 0; }
  Integer GetLastItemVisible() override { return ItemCount() - 1; }

  Integer GetAreaWidth() override { return 0; }
  Integer GetAreaHeight() override { return 0; }
  Integer GetLeftMargin() override { return 0; }
  Integer GetRightMargin() override { return 0; }
  Integer GetTopMargin() override { return 0; }
  Integer GetBottomMargin() override { return 0; }
  Integer GetMinTextWidth() override { return 0; }
  Integer GetMaxTextWidth() override { return 0; }
  Integer GetVSmallStep() override { return 0; }
  TZTBackground* GetBackground() override { return nullptr; }
  void ScrollTo(Integer y, bool redraw) override {}
  void HScrollTo(Integer x) override {}
  void SetDocumentAreaSize(Integer width, Integer height, bool updateH) override {}
  void AdjustVScrollUnits() override {}
  // The control's hyperlink, item-level mouse, checkpoint-visible and control events keep the
  // base answers (nothing, False): they are not passed on from inside an item.

 protected:
  // A document that moves to another list (a table cell put into another row) or leaves every
  // list (kept by an undo item: nullptr).
  void SetList(TZTDataList* AList) { FList = AList; }

 private:
  TZTDataList* FList;
};

}  // namespace zt
