// A formatted document with fixed margins and sizes, and stand-in items for layout tests.
#pragma once

#include <memory>

#include "foundation/styles/zt_style.h"
#include "layout/formatted_data.h"
#include "model/items/zt_text_items.h"

namespace zt::fmt_test {

// Supplies a document that can be laid out and queried without a window, plus builders for the
// items and drawing items put in it. Its overrides answer with constants or with public fields
// that a test sets directly, while scrolling and resizing do nothing. Selection and mouse events
// are only recorded, so a test can check that they happened. The builders return owning pointers,
// ready to be moved into the document.
class TFmtData : public TCustomZTFormattedData {
 public:
  TZTFlags GetFlags() const override { return flags; }
  void SetFlags(TZTFlags v) override { flags = v; }
  TZTStyle* GetZTStyle() override { return style; }
  TZTOptions GetOptions() override { return options; }
  void SetOptions(TZTOptions v) override { options = v; }
  // Both outputs are written even when the result is false, so a caller must test the result and
  // not the values.
  bool GetFirstParaListNoAndLevel(Integer& listNo, Integer& level) override {
    listNo = firstListNo;
    level = firstLevel;
    return firstListNo >= 0;
  }
  Integer GetAreaWidth() override { return 500; }
  Integer GetAreaHeight() override { return 400; }
  // The four margins differ, so mixing up two sides changes a result: an empty layout is 7 + 8 =
  // 15 high.
  Integer GetLeftMargin() override { return 5; }
  Integer GetRightMargin() override { return 6; }
  Integer GetTopMargin() override { return 7; }
  Integer GetBottomMargin() override { return 8; }
  Integer GetMinTextWidth() override { return 0; }
  Integer GetMaxTextWidth() override { return 0; }
  Integer GetWidth() override { return 500; }
  Integer GetHeight() override { return 400; }
  void SetDocumentAreaSize(Integer, Integer, bool) override {}
  void AdjustVScrollUnits() override {}
  void ScrollTo(Integer, bool) override {}
  void HScrollTo(Integer) override {}
  Integer GetVSmallStep() override { return 10; }
  TZTBackground* GetBackground() override { return nullptr; }
  void DoSelect() override { ++selectEvents; }
  void DoZTMouseMove(Integer id) override { lastMouseMoveId = id; }

  TZTFlags flags;
  // Not owned: a style sheet set here must outlive its use by the document.
  TZTStyle* style = nullptr;
  TZTOptions options = 0;
  Integer firstListNo = -1, firstLevel = -1;
  int selectEvents = 0;
  Integer lastMouseMoveId = 0;
};

// A non-text item that may be floating, full width or hidden.
class TFloatStub : public TZTNonTextItemInfo {
 public:
  explicit TFloatStub(platform::TPersistent* d) : TZTNonTextItemInfo(d) {}
  bool GetBoolValue(TZTItemBoolProperty p) const override {
    if (p == ztbpFloating) return floating;
    if (p == ztbpFullWidth) return fullWidth;
    return TZTNonTextItemInfo::GetBoolValue(p);
  }
  bool floating = false;
  bool fullWidth = false;
};

// Floating has no parameter; a test sets it on the returned item before handing the item over.
inline std::unique_ptr<TFloatStub> NonText(TCustomZTData& d, Integer styleNo, Integer paraNo, bool hidden = false,
                                           bool fullWidth = false) {
  auto item = std::make_unique<TFloatStub>(&d);
  item->StyleNo = styleNo;
  item->ParaNo = paraNo;
  item->Hidden = hidden;
  item->fullWidth = fullWidth;
  return item;
}

// A drawing item of class T for item itemNo, piece offs/length.
template <class T = TZTDrawLineInfo>
std::unique_ptr<TZTDrawLineInfo> DI(Integer itemNo, Integer offs = 0, Integer length = 0, bool newLine = false,
                                    Integer top = 0) {
  auto d = std::make_unique<T>();
  d->ItemNo = itemNo;
  // The defaults of 0 suit a non-text item; text pieces need an offset counted from 1.
  d->Offs = offs;
  d->Length = length;
  d->FromNewLine = newLine;
  d->Top = top;
  return d;
}

}  // namespace zt::fmt_test
