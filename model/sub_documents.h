// Documents owned by items (a note's text): they have no control of their own and take their
// style sheet, options and services from the top-level document that holds the owning item.
#pragma once

#include <memory>
#include <string>

#include "foundation/zt_lists.h"
#include "model/zt_data.h"

namespace zt {

class TZTSeqList;
class TZTMarkerList;

// An unformatted document with an owner item and its own sequence and marker lists.
class TZTSubData : public TCustomZTData {
 public:
  TZTSubData(TCustomZTItemInfo* AOwner, TCustomZTData* AMainZTData);
  // Clears here: the base destructor no longer reaches this class's lists.
  ~TZTSubData() override;

  TCustomZTItemInfo* Owner() const { return FOwner; }
  // The document that holds the owner item.
  TCustomZTData* MainZTData = nullptr;

  TZTFlags GetFlags() const override { return FFlags; }
  void SetFlags(TZTFlags value) override { FFlags = value; }
  // All four answer the main document's absolute root (nullptr / this without one).
  TCustomZTData* GetParentData() override;
  TCustomZTData* GetRootData() override;
  TCustomZTData* GetAbsoluteParentData() override;
  TCustomZTData* GetAbsoluteRootData() override;
  // A note has no hyperlink addresses of its own; hyperlinks inside an item's text are not
  // resolved through the top-level document.
  std::u16string GetURL(Integer) override { return {}; }

  TZTSeqList* GetSeqList(bool allowCreate) override;
  void DestroySeqList() override;
  TZTMarkerList* GetMarkers(bool allowCreate) override;
  void DestroyMarkers() override;

  void MovingToUndoList(platform::TObject* AContainerUndoItem);
  void MovingFromUndoList();
  // The undo item that keeps the owner item (nullptr while the owner is in a document).
  platform::TObject* ContainerUndoItem = nullptr;
  // While an undo item keeps the owner, a control freed here is destroyed in the undo list
  // (ztcaDestroy becomes ztcaDestroyInUndoList, item -1), as for a kept table cell.
  void ControlAction(TCustomZTData* Data, TZTControlAction Action, Integer ItemNo, TCustomZTItemInfo* Item) override;

  using TCustomZTData::AppendZTFFromStream;
  using TCustomZTData::LoadZTF;
  using TCustomZTData::LoadZTFFromStream;
  using TCustomZTData::SaveZTF;
  using TCustomZTData::SaveZTFToStream;
  // Loading never replaces the shared style sheet: style records are mapped into it.
  bool LoadZTFFromStream(platform::TStream& stream, platform::TColor& color, TZTBackground* background,
                         TZTLayoutInfo* layout) override;
  bool LoadZTFFromStream(platform::TStream& stream);
  bool LoadZTF(const std::string& fileName);
  bool AppendZTFFromStream(platform::TStream& stream, Integer paraNo);
  // Without units, style or document records.
  bool SaveZTF(const std::string& fileName);
  // A stream of its own: units, text styles (as the options ask) and document records.
  bool SaveZTFToStream(platform::TStream& stream);
  // RTF appended through the top-level document's import settings; True on success.
  bool LoadRTF(const std::string& fileName);
  bool LoadRTFFromStream(platform::TStream& stream);

 private:
  struct TSeqListDeleter {
    void operator()(TZTSeqList* list) const;
  };
  struct TMarkerListDeleter {
    void operator()(TZTMarkerList* list) const;
  };
  TZTFlags FFlags;
  TCustomZTItemInfo* FOwner;
  std::unique_ptr<TZTSeqList, TSeqListDeleter> FSeqList;
  std::unique_ptr<TZTMarkerList, TMarkerListDeleter> FMarkers;
};

// The flags a document owned by an item starts with.
TZTFlags DefaultSubDataFlags();

// A list of documents owned by an item (owns its entries) and the flags its documents answer.
// A subclass that answers GetParentData keeps its own link to that document (the argument of
// the constructor is not stored) and frees its documents in its own destructor (Clear), so
// that they still reach the documents around them while they go.
class TZTDataList : public TZTList {
 public:
  explicit TZTDataList(TCustomZTData* AParentZTData);
  ~TZTDataList() override { Clear(); }
  TZTFlags Flags;
  // The document that holds the list's owner; none here.
  virtual TCustomZTData* GetParentData() { return nullptr; }
};

}  // namespace zt
