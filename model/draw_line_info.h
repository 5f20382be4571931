// The drawing item as items see it: a piece of an item placed on a formatted line. Items give
// their size to it while the layout runs; its subclasses and the list that holds the pieces of a
// document belong to the layout.
#pragma once

#include <cstdint>
#include <memory>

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
  virtual bool CanSplitFirst(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, bool PageHasFootnotes,
                             bool FootnotesChangeHeight) {
    return false;
  }
  // Builds the piece for the current page, Y pixels being left for it; True when the item goes
  // on on another page.
  virtual bool SplitAt(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, Integer& MaxHeight) {
    return false;
  }

  // A drawing item of class cls through SetData and SetSize.
  static std::unique_ptr<TZTDrawLineInfo> CreateEx(const TZTDrawLineInfoClass& cls, Integer ALeft, Integer ATop,
                                                   Integer AWidth, Integer AHeight, Integer AItemNo,
                                                   bool AFromNewLine);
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
