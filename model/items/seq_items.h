// Numbered sequences: labels whose text is the item's number in its sequence (figures, tables),
// and the list of sequence items in document order that recounts them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/styles/zt_style.h"  // TZTSeqType
#include "model/items/label_items.h"

namespace zt {

inline constexpr Integer ztsnSequence = -202;


class TZTSeqList;

class TZTSeqItemInfo : public TZTLabelItemInfo {
 public:
  Integer Counter = 0;
  Integer StartFrom = 0;   // used when Reset
  bool Reset = false;      // counting restarts here
  std::u16string SeqName;  // compared case-insensitively
  // When not empty: the shown text is this format filled with the number text.
  std::u16string FormatString;

  explicit TZTSeqItemInfo(platform::TPersistent* ZTData);
  // An empty name gives the sequence "tzentrova".
  static std::unique_ptr<TZTSeqItemInfo> CreateEx(platform::TPersistent* ZTData, const std::u16string& ASeqName,
                                                  TZTSeqType ANumberType, Integer ATextStyleNo, Integer AStartFrom,
                                                  bool AReset);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  TZTSeqType NumberType() const { return GetNumberType(); }
  void SetNumberType(TZTSeqType Value) { DoSetNumberType(Value); }
  virtual TZTSeqType GetNumberType() const { return FNumberType; }
  virtual void DoSetNumberType(TZTSeqType Value) { FNumberType = Value; }

  // -1 for a null list; the cached index when it still holds, else a search.
  Integer GetIndexInList(const TZTSeqList* List) const;
  void SetCachedIndex(Integer Index) const { FCachedIndexInList = Index; }
  // The number text of ACounter, formatted with FormatString. A format that does not take one
  // string argument gives the number text alone.
  virtual std::u16string GetDisplayString(const TZTSeqList* List, Integer ACounter) const;
  virtual void CalcDisplayString(const TZTSeqList* List);

  void Assign(const platform::TPersistent& Source) override;
  void MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem) override;
  void MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) override;

  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;
  bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode, TZTFReadState& ReadState,
                   bool UTF8Strings, bool& AssStyleNameUsed) override;
  // A SEQ field with the number-type and restart switches and the text as its result.
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;

 private:
  TZTSeqType FNumberType = ztseqDecimal;
  mutable Integer FCachedIndexInList = -1;
};

// The number text of n: decimal, letters (1 = a, 27 = aa) or Roman numerals. Numbers too large
// for letters or Roman numerals to be readable, and numbers below 1, are written in decimal.
std::u16string SeqNumberText(Integer n, TZTSeqType numberType);
// FormatString filled with the number text; the number text alone when the format does not
// fit (bad directive, wrong argument type, huge width).
std::u16string FormatSeqText(const std::u16string& formatString, const std::u16string& numberText);
// Case-insensitive sequence name key.
std::u16string SeqNameKey(const std::u16string& name);

// Sequence items of every name in document order; does not own them.
class TZTSeqList {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  TZTSeqItemInfo* Items(Integer index) const { return items_.at(static_cast<std::size_t>(index)); }
  Integer IndexOf(const TZTSeqItemInfo* item) const;
  // Inserts after AfterMe (at 0 when nullptr or absent); caches and returns the index.
  Integer InsertAfter(TZTSeqItemInfo* InsertMe, const TZTSeqItemInfo* AfterMe);
  void Delete(Integer index);
  // Recounts, from StartFrom on, the items of the sequence of the item at StartFrom.
  void RecalcCounters(Integer StartFrom, TZTStyle* ZTStyle);
  void RecalcDisplayStrings(TZTStyle* ZTStyle);

 private:
  std::vector<TZTSeqItemInfo*> items_;
};

void EnsureSeqItemClass();

}  // namespace zt
