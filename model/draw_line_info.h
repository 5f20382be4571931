// The drawing item as items see it: a piece of an item placed on a formatted line. Items give
// their size to it while the layout runs. The subclasses by line spacing and the drawing item
// that printing splits over pages live here too, so that items can make their own printing
// drawing items; the choice among them and the list that holds a document's pieces belong to
// the layout.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/footnote_ref_list.h"
#include "model/zt_item.h"
#include "platform/rtl/types.h"

namespace zt {

// 0 false, 255 true; any non-zero value reads as true.
struct TZTByteBool {
  std::uint8_t value = 0;
  TZTByteBool() = default;
  TZTByteBool(bool b) : value(b ? 255 : 0) {}
  operator bool() const { return value != 0; }
};

class TCustomZTData;
class TZTDrawLineInfo;

// Class reference of drawing item classes; compare by address.
struct TZTDrawLineInfoClass {
  const char* name;
  std::unique_ptr<TZTDrawLineInfo> (*create)();
};

class TZTDrawLineInfo {
 public:
  Integer Left = 0, Top = 0;
  Integer Width = 0, Height = 0;
  Integer ItemNo = 0;
  Integer Offs = 0;    // text: 1-based first character; non-text: 0
  Integer Length = 0;  // text: characters; non-text: 0
  TZTByteBool FromNewLine;
  TZTByteBool FromNewPara;
  TZTByteBool FloatingAboveUsed;

  TZTDrawLineInfo() = default;
  virtual ~TZTDrawLineInfo() = default;
  // Whether this stands for a floating box: told without a call, for passes over every drawing
  // item of a document.
  bool IsFloatingBox() const { return floatingBox_; }
  TZTDrawLineInfo(const TZTDrawLineInfo&) = delete;
  TZTDrawLineInfo& operator=(const TZTDrawLineInfo&) = delete;

  virtual const TZTDrawLineInfoClass& DrawItemClass() const;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();

  virtual Integer GetSpaceAtLeft() const { return 0; }
  virtual void SetSpaceAtLeft(Integer) {}
  virtual Integer GetExtraSpaceAbove() const { return 0; }
  virtual void SetExtraSpaceAbove(Integer) {}
  virtual Integer GetExtraSpaceBelow() const { return 0; }
  virtual void SetExtraSpaceBelow(Integer) {}
  virtual Integer GetObjectHeight() const { return Height; }
  virtual Integer GetObjectLeft() const { return Left; }
  virtual Integer GetObjectTop() const { return Top; }
  virtual Integer GetObjectWidth() const { return Width; }
  virtual void SetData(Integer ALeft, Integer ATop, Integer AItemNo, bool AFromNewLine);
  virtual void SetSize(Integer AWidth, Integer AHeight);

  // Pagination of printing drawing items; the base cannot split.
  virtual bool InitSplit(const TZTScreenAndDevice& SaD) { return false; }
  // Whether the first part can begin in Y pixels; with FootnotesChangeHeight the footnotes it
  // would reference take their room too (PageHasFootnotes: the page's separator is taken already;
  // it becomes True when they took room).
  virtual bool CanSplitFirst(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, bool& PageHasFootnotes,
                             bool FootnotesChangeHeight) {
    return false;
  }
  // Y: the room left on the page (device pixels); True when a new part was split off. The
  // footnotes referenced by what the part prints join Footnotes (the page's); with
  // FootnotesChangeHeight they take their room from the part and from MaxHeight.
  virtual bool SplitAt(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, TZTFootnoteRefList& Footnotes,
                       Integer& MaxHeight, bool FootnotesChangeHeight) {
    return false;
  }

  // A drawing item of class cls through SetData and SetSize.
  static std::unique_ptr<TZTDrawLineInfo> CreateEx(const TZTDrawLineInfoClass& cls, Integer ALeft, Integer ATop,
                                                   Integer AWidth, Integer AHeight, Integer AItemNo,
                                                   bool AFromNewLine);

 protected:
  bool floatingBox_ = false;  // set by the floating box's class only
};

// One page's piece of an item printed across pages.
class TZTMultiDrawItemInfo;

class TZTMultiDrawItemPart {
 public:
  Integer Height = 0;  // device pixels
  virtual ~TZTMultiDrawItemPart() = default;
  virtual Integer GetSoftPageBreakInfo() const { return -1; }
  // The page this part opens breaks inside documents the item holds (a table cell cut across
  // the page), and records those breaks in the documents of Item, the item DrawItem prints.
  virtual bool IsComplexSoftPageBreak(const TZTMultiDrawItemInfo& DrawItem) const { return false; }
  virtual void AssignSoftPageBreaksToItem(TZTMultiDrawItemInfo& DrawItem, TCustomZTItemInfo& Item) {}
  virtual Integer GetImageHeight() const { return 0; }
};

class TZTJustifyDrawLineInfo : public TZTDrawLineInfo {
 public:
  Integer FSpaceAtLeft = 0;  // included in Width
  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  Integer GetSpaceAtLeft() const override { return FSpaceAtLeft; }
  void SetSpaceAtLeft(Integer v) override { FSpaceAtLeft = v; }
};

class TZTSimpleLineHeightDrawLineInfo : public TZTJustifyDrawLineInfo {
 public:
  Integer FExtraSpaceBelow = 0;
  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  Integer GetExtraSpaceBelow() const override { return FExtraSpaceBelow; }
  void SetExtraSpaceBelow(Integer v) override { FExtraSpaceBelow = v; }
};

class TZTComplexLineHeightDrawLineInfo : public TZTSimpleLineHeightDrawLineInfo {
 public:
  Integer FExtraSpaceAbove = 0;
  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  Integer GetExtraSpaceAbove() const override { return FExtraSpaceAbove; }
  void SetExtraSpaceAbove(Integer v) override { FExtraSpaceAbove = v; }
};

// A drawing item that printing may split over pages: one part per page it occupies, in page
// order. InitSplit, CanSplitFirst and SplitAt (declared by every drawing item) build the parts.
class TZTMultiDrawItemInfo : public TZTComplexLineHeightDrawLineInfo {
 public:
  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  const std::vector<std::unique_ptr<TZTMultiDrawItemPart>>& PartsList() const { return FPartsList; }
  Integer PartCount() const { return static_cast<Integer>(FPartsList.size()); }
  // nullptr for a part number it does not have.
  TZTMultiDrawItemPart* Part(Integer index) const {
    return index >= 0 && index < PartCount() ? FPartsList[static_cast<std::size_t>(index)].get() : nullptr;
  }
  // Forgets every part (the item is paginated again from its start).
  virtual void ResetPages() { FPartsList.clear(); }
  // Takes the last part back (its page is paginated again).
  virtual void UnformatLastPage() {
    if (!FPartsList.empty()) FPartsList.pop_back();
  }
  // The 0-based part that prints a position of a document the item holds (a table cell); -1
  // when the item does not hold it or is not split.
  virtual Integer GetPartNo(TCustomZTData* Data, Integer ItemNo, Integer OffsetInItem) { return -1; }

  // Footnotes referenced from inside the item (a table's cells) while PrintData, the printing
  // document that holds the item, is paginated. Add puts every such footnote's printing
  // document that List lacks into it, Remove takes them out again; with FootnotesChangeHeight
  // Height loses (gives back) each document's height, and the note separator's height when the
  // list's first footnote comes (its last goes). DecHeightByFootnotes only counts: Height loses
  // the heights of the footnotes List lacks, and the separator once unless ThisPageHasFootnotes,
  // which it then sets. Nothing here: the item references no footnotes.
  virtual void AddAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                               bool FootnotesChangeHeight) {}
  virtual void RemoveAllFootnotes(TCustomZTData* PrintData, TZTFootnoteRefList& List, Integer& Height,
                                  bool FootnotesChangeHeight) {}
  virtual void DecHeightByFootnotes(TCustomZTData* PrintData, const TZTFootnoteRefList& List, Integer& Height,
                                    bool& ThisPageHasFootnotes) {}

 protected:
  std::vector<std::unique_ptr<TZTMultiDrawItemPart>> FPartsList;
};

// Class references of drawing item classes: DEFINE_DRAW_ITEM_CLASS(T) defines T's
// StaticDrawItemClass and DrawItemClass.
template <class T>
const TZTDrawLineInfoClass& DrawItemClassOf(const char* name) {
  static const TZTDrawLineInfoClass cls{name, []() -> std::unique_ptr<TZTDrawLineInfo> {
                                          return std::make_unique<T>();
                                        }};
  return cls;
}

#define DEFINE_DRAW_ITEM_CLASS(T)                                                             \
  const TZTDrawLineInfoClass& T::StaticDrawItemClass() { return DrawItemClassOf<T>(#T); }     \
  const TZTDrawLineInfoClass& T::DrawItemClass() const { return StaticDrawItemClass(); }

}  // namespace zt
