/*
 * Implements documents that live inside an item and borrow their surroundings from the main
 * document. Parent and root questions go to the main document's absolute root, while the sequence
 * and marker lists belong to the sub-document and are made on first request. The load and save
 * overloads fill in neutral color, background and layout arguments and hand the work to the base
 * class. Moving to or from an undo item switches how control actions are reported.
 */
#include "model/sub_documents.h"

#include "model/items/marker_list.h"
#include "model/items/seq_items.h"

namespace zt {

TZTFlags DefaultSubDataFlags() {
  TZTFlags flags;
  flags.Include(ztflTrim);
  flags.Include(ztflMouseXYAlwaysCorrect);
  flags.Include(ztflCanUseCustomPPI);
  return flags;
}

// The deleters are defined here because the header only forward-declares both list types, and
// deleting needs the complete types.
void TZTSubData::TSeqListDeleter::operator()(TZTSeqList* list) const { delete list; }
void TZTSubData::TMarkerListDeleter::operator()(TZTMarkerList* list) const { delete list; }

TZTSubData::TZTSubData(TCustomZTItemInfo* AOwner, TCustomZTData* AMainZTData)
    : MainZTData(AMainZTData), FFlags(DefaultSubDataFlags()), FOwner(AOwner) {}

TZTSubData::~TZTSubData() { Clear(); }

TCustomZTData* TZTSubData::GetParentData() { return MainZTData ? MainZTData->GetAbsoluteRootData() : nullptr; }
TCustomZTData* TZTSubData::GetRootData() { return MainZTData ? MainZTData->GetAbsoluteRootData() : this; }
TCustomZTData* TZTSubData::GetAbsoluteParentData() { return GetParentData(); }
TCustomZTData* TZTSubData::GetAbsoluteRootData() { return GetRootData(); }

TZTSeqList* TZTSubData::GetSeqList(bool allowCreate) {
  if (!FSeqList && allowCreate) FSeqList.reset(new TZTSeqList);
  return FSeqList.get();
}

void TZTSubData::DestroySeqList() { FSeqList.reset(); }

TZTMarkerList* TZTSubData::GetMarkers(bool allowCreate) {
  if (!FMarkers && allowCreate) {
    FMarkers.reset(new TZTMarkerList);
    // The link to the preceding marker list is set once, at creation; later calls return the
    // existing list without renewing it.
    FMarkers->SetPrevMarkerList(GetPrevMarkers());
  }
  return FMarkers.get();
}

void TZTSubData::DestroyMarkers() { FMarkers.reset(); }

void TZTSubData::MovingToUndoList(platform::TObject* AContainerUndoItem) {
  // The items are told before ContainerUndoItem is set, and MovingFromUndoList clears it before
  // telling them. Control actions raised during either loop therefore still pass through
  // ControlAction unchanged.
  for (Integer i = 0; i < ItemCount(); ++i)
    if (TCustomZTItemInfo* item = GetItem(i)) item->MovingToUndoList(i, this, AContainerUndoItem);
  ContainerUndoItem = AContainerUndoItem;
}

void TZTSubData::MovingFromUndoList() {
  ContainerUndoItem = nullptr;
  for (Integer i = 0; i < ItemCount(); ++i)
    if (TCustomZTItemInfo* item = GetItem(i)) item->MovingFromUndoList(i, this);
}

void TZTSubData::ControlAction(TCustomZTData* Data, TZTControlAction Action, Integer ItemNo,
                               TCustomZTItemInfo* Item) {
  if (ContainerUndoItem) {
    if (Action == ztcaDestroy) Action = ztcaDestroyInUndoList;
    // The item number is dropped for every action while the owner is kept, but only ztcaDestroy is
    // replaced.
    ItemNo = -1;
  }
  TCustomZTData::ControlAction(Data, Action, ItemNo, Item);
}

bool TZTSubData::LoadZTFFromStream(platform::TStream& stream, platform::TColor& color, TZTBackground* background,
                                   TZTLayoutInfo* layout) {
  // Only a failure in Clear is turned into false here. Once the document is empty, inserting at
  // index 0 amounts to a load.
  try {
    Clear();
  } catch (...) {
    return false;
  }
  return InsertZTFFromStream(stream, 0, color, background, layout, false);
}

bool TZTSubData::LoadZTFFromStream(platform::TStream& stream) {
  // The base call needs a color variable to refer to; its value after the read is discarded.
  platform::TColor color = platform::clNone;
  return LoadZTFFromStream(stream, color, nullptr, nullptr);
}

bool TZTSubData::LoadZTF(const std::string& fileName) {
  platform::TColor color = platform::clNone;
  return TCustomZTData::LoadZTF(fileName, color, nullptr, nullptr);
}

bool TZTSubData::AppendZTFFromStream(platform::TStream& stream, Integer paraNo) {
  platform::TColor color = platform::clNone;
  return TCustomZTData::AppendZTFFromStream(stream, paraNo, color, nullptr);
}

bool TZTSubData::SaveZTF(const std::string& fileName) {
  return TCustomZTData::SaveZTF(fileName, false, platform::clNone, nullptr, nullptr, false);
}

bool TZTSubData::SaveZTFToStream(platform::TStream& stream) {
  return TCustomZTData::SaveZTFToStream(stream, false, platform::clNone, nullptr, nullptr, true);
}

bool TZTSubData::LoadRTF(const std::string& fileName) {
  // An exception and any result other than rtf_ec_OK both become false, so the caller cannot tell
  // them apart.
  try {
    return TCustomZTData::LoadRTF(fileName) == rtf_ec_OK;
  } catch (...) {
    return false;
  }
}

bool TZTSubData::LoadRTFFromStream(platform::TStream& stream) {
  try {
    return TCustomZTData::LoadRTFFromStream(stream) == rtf_ec_OK;
  } catch (...) {
    return false;
  }
}

TZTDataList::TZTDataList(TCustomZTData*) : Flags(DefaultSubDataFlags()) {}

}  // namespace zt
