/*
 * Answers what a document nested in an item cannot know by itself by asking up the chain of
 * parents. The parent is looked up through FList on each call, so a move to another list takes
 * effect at once. Without a parent the document is its own root, and the forwarding methods test
 * for this, as they would otherwise call themselves without end.
 */
#include "layout/item_formatted_data.h"

#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "layout/rotated_coords.h"
#include "model/sub_documents.h"

namespace zt {

TZTItemFormattedData::TZTItemFormattedData(TZTDataList* AList) : FList(AList) {}

TZTItemFormattedData::~TZTItemFormattedData() { Clear(); }

TCustomZTData* TZTItemFormattedData::GetParentData() { return FList ? FList->GetParentData() : nullptr; }

TCustomZTData* TZTItemFormattedData::GetAbsoluteParentData() { return GetParentData(); }

TCustomZTData* TZTItemFormattedData::GetRootData() {
  TCustomZTData* parent = GetParentData();
  return parent ? parent->GetRootData() : this;
}

TCustomZTData* TZTItemFormattedData::GetAbsoluteRootData() {
  TCustomZTData* parent = GetAbsoluteParentData();
  return parent ? parent->GetAbsoluteRootData() : this;
}

// A document that has left its list still answers here, with the default flags.
TZTFlags TZTItemFormattedData::GetFlags() const { return FList ? FList->Flags : DefaultSubDataFlags(); }

void TZTItemFormattedData::SetFlags(TZTFlags) { throw EZentrovaError(errItemFormattedDataFlags); }

std::u16string TZTItemFormattedData::GetURL(Integer id) {
  TCustomZTData* root = GetRootData();
  return root && root != this ? root->GetURL(id) : std::u16string();
}

void TZTItemFormattedData::ShowRectangle(Integer left, Integer top, Integer width, Integer height) {
  auto* absRoot = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
  if (!absRoot || absRoot == this) return;
  TRect r{left, top, left + width, top + height};
  // Width and height are taken from the turned sides afterwards, since a quarter turn swaps them.
  RotateRectFromDocToScreen(*this, r, zttrbAbsRoot);
  absRoot->ShowRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

TCursor TZTItemFormattedData::GetNormalCursor() {
  if (IsReallyVerticalText()) return crLayingIBeam;
  auto* absRoot = dynamic_cast<TCustomZTFormattedData*>(GetAbsoluteRootData());
  return absRoot && absRoot != this ? absRoot->GetNormalCursor() : platform::crDefault;
}

}  // namespace zt
