// Hyperlink numbering and lookups, checkpoint positions.
#include "layout/hyperlink_ids.h"

#include "foundation/zt_error.h"
#include "layout/draw_item_lookup.h"

namespace zt {

namespace {

bool IsJump(const TCustomZTItemInfo& item, TZTStyle* style) { return item.GetBoolValueEx(ztbpJump, style); }

// The item's own first drawing item; -1 when it has none.
Integer FirstDrawItemOf(TCustomZTFormattedData& data, Integer itemNo) {
  Integer drawItemNo = -1, offs = 0;
  if (itemNo >= 0 && itemNo < data.ItemCount())
    Item2DrawItem(data, itemNo, data.GetOffsBeforeItem(itemNo), drawItemNo, offs, ztdpStrict);
  return drawItemNo;
}

// Item of a checkpoint of data (its cached index when still right); -1 when not in data.
Integer CheckpointItemNo(const TCustomZTFormattedData& data, const TZTCPInfo& cp) {
  if (!cp.ItemInfo) return -1;
  // The cached index is trusted only if the item at that place is the very same object; otherwise,
  // for example after items were inserted before it, the item is searched for.
  if (cp.ItemNo >= 0 && cp.ItemNo < data.ItemCount() && data.GetItem(cp.ItemNo) == cp.ItemInfo) return cp.ItemNo;
  return data.GetItemNo(cp.ItemInfo);
}

}  // namespace

// Numbers hyperlinks in drawing order and moves startJumpNo past the last number used, so the next
// document can continue from it. Without a style nothing is changed, not even nJmps.
void BuildJumps(TCustomZTFormattedData& data, Integer& startJumpNo) {
  TZTStyle* style = data.GetZTStyle();
  if (!style) return;
  data.nJmps = 0;
  const TCustomZTItemInfo* lastNumbered = nullptr;
  for (Integer i = 0; i < data.DrawItems.Count(); ++i) {
    const TZTDrawLineInfo* d = data.DrawItems[i];
    if (!d) continue;
    TCustomZTItemInfo* item = data.GetItem(d->ItemNo);
    if (IsJump(*item, style)) {
      // A hyperlink wrapped over several lines has several drawing items but must keep one number.
      // Starting at 5, a link on two lines gets 5 both times, the next link gets 6, and
      // startJumpNo ends at 7.
      if (item == lastNumbered) {
        item->JumpID = startJumpNo + data.nJmps - 1;
      } else {
        item->JumpID = startJumpNo + data.nJmps;
        ++data.nJmps;
        lastNumbered = item;
      }
    } else if (item->StyleNo < 0) {
      // Items that are not hyperlinks themselves may number links inside them; however far they
      // advance n is added to this document's count.
      Integer n = startJumpNo + data.nJmps;
      item->BuildJumps(n);
      data.nJmps = n - startJumpNo;
    }
  }
  startJumpNo += data.nJmps;
}

// The id is made relative to FirstJumpNo before comparing: with FirstJumpNo 100, id 103 looks for
// JumpID 3. IsJump is checked too, because BuildJumps does not reset JumpID on items that are no
// hyperlinks.
Integer GetJumpPointItemNo(TCustomZTFormattedData& data, Integer id) {
  TZTStyle* style = data.GetZTStyle();
  const Integer jumpId = id - data.FirstJumpNo;
  for (Integer i = 0; i < data.ItemCount(); ++i) {
    const TCustomZTItemInfo* item = data.GetItem(i);
    if (item->JumpID == jumpId && IsJump(*item, style)) return i;
  }
  return -1;
}

// Looks only at this document's own items, so a hyperlink in a nested document gives -1, as does
// an item without a drawing item.
Integer GetJumpPointY(TCustomZTFormattedData& data, Integer id) {
  const Integer d = FirstDrawItemOf(data, GetJumpPointItemNo(data, id));
  return d < 0 ? -1 : data.DrawItems[d]->Top;
}

// Depth-first search: this document's own items come first, then each item's nested documents.
// ztData doubles as the found flag that ends both the loop and the callback.
void GetJumpPointLocation(TCustomZTFormattedData& data, Integer id, TCustomZTFormattedData*& ztData,
                          Integer& itemNo) {
  ztData = nullptr;
  itemNo = GetJumpPointItemNo(data, id);
  if (itemNo >= 0) {
    ztData = &data;
    return;
  }
  for (Integer i = 0; i < data.ItemCount() && !ztData; ++i) {
    TCustomZTData::ForEachSubDocument(*data.GetItem(i), [&](TCustomZTData& sub) {
      if (auto* formatted = dynamic_cast<TCustomZTFormattedData*>(&sub))
        GetJumpPointLocation(*formatted, id, ztData, itemNo);
      return ztData == nullptr;
    });
  }
  if (!ztData) itemNo = -1;
}

void GetCheckpointXY(TCustomZTFormattedData& data, TCheckpointData checkpoint, Integer& X, Integer& Y) {
  if (!checkpoint) throw EZentrovaError(errParameterNil);
  // The checkpoint not yet attached to an item stands at the end of the document, so it needs no
  // drawing item.
  if (checkpoint == data.NotAddedCP()) {
    X = 0;
    Y = data.DocumentHeight;
    return;
  }
  const Integer itemNo = CheckpointItemNo(data, *checkpoint);
  Integer d = FirstDrawItemOf(data, itemNo);
  // An item hidden in a formatted document: where the text continues.
  if (d < 0 && itemNo >= 0 && itemNo <= data.LastItemFormatted && data.IsItemHiddenInView(itemNo))
    Item2FirstDrawItem(data, itemNo, d);
  // Reached when the item is not in this document or has no position yet, so callers must format
  // first.
  if (d < 0) throw EZentrovaError(errMustBeFormatted);
  X = data.DrawItems[d]->Left;
  Y = data.DrawItems[d]->Top;
}

Integer GetCheckpointYEx(TCustomZTFormattedData& data, TCheckpointData checkpoint) {
  Integer X = 0, Y = 0;
  GetCheckpointXY(data, checkpoint, X, Y);
  return Y;
}

// Walks back through Prev and may return the starting checkpoint itself; null comes back for a
// null argument or when none raises an event.
TZTCPInfo* FindRaisingCheckpoint(TZTCPInfo* checkpoint) {
  while (checkpoint && !checkpoint->RaiseEvent) checkpoint = checkpoint->Prev;
  return checkpoint;
}

}  // namespace zt
