// The reader's insertion of items: paragraphs, text forms, style references, checkpoints, and
// what is settled when the read ends.
#include "foundation/styles/list_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_hex.h"
#include "model/items/list_marker_items.h"
#include "model/items/note_items.h"
#include "model/zt_item_registry.h"
#include "model/ztf/ztf_reader.h"

namespace zt {
namespace {

bool IsNote(const TCustomZTItemInfo& item) { return item.StyleNo == ztsnFootnote || item.StyleNo == ztsnEndnote; }

}  // namespace

// A new text item per line, from the record's prototype.
bool TZTFReader::InsertTextLine(std::string_view line) {
  const TCustomZTItemInfo& proto = *h_.Item;
  if (args_.EditFlag && style_) {
    const Integer actual = doc_.GetActualStyle2(proto.StyleNo, proto.ParaNo < 0 ? 0 : proto.ParaNo);
    if (actual >= 0 && actual < style_->TextStyles()->Count() &&
        style_->TextStyles()->Items(actual)->Protection().Contains(ztprZTFInsertProtect))
      return true;
  }
  std::unique_ptr<TCustomZTItemInfo> item = proto.ItemClass().create(&doc_);
  item->StyleNo = proto.StyleNo;
  item->BeforeLoading(ztlfZTF);
  item->Assign(proto);
  item->Tag = proto.Tag;
  TZTRawByteString text;
  if (h_.ReadType == 3) {
    if (line.size() % 2 != 0) return false;
    text = ZTFHexToString(line);
    if (text.size() * 2 != line.size()) return false;
  } else {
    text.assign(line);
  }
  if (item->ItemOptions.IsUnicode() && text.size() % 2 != 0) return false;
  // Only the first line of a record may continue a paragraph; the others start one.
  Integer paraNo = proto.ParaNo;
  if (h_.DataRead > 0 && paraNo < 0) paraNo = 0;
  return PlaceItem(std::move(item), std::move(text), paraNo);
}

// The record's own item (non-text), after its lines or at once for a record without lines.
bool TZTFReader::InsertHeaderItem() {
  const Integer kind = h_.StyleNo;
  if (kind == ztfrkVersion || kind == ztfrkBackground) return true;
  if (!h_.Item) {
    DropStreamCheckpoint();
    return true;
  }
  std::unique_ptr<TCustomZTItemInfo> item = std::move(h_.Item);
  if (kind >= 0) {  // a text record without lines: nothing to insert
    DropStreamCheckpoint();
    return true;
  }
  if (style_ && style_->Units() != mappings_->Units) {
    // Without a sheet the item's lengths count as being in the other unit: the stream's.
    item->ConvertToDifferentUnits(style_->Units(), nullptr, false);
    Warn(ztfwConvUnits);
  }
  Integer assoc = item->GetAssociatedTextStyleNo();
  if (assoc >= 0 && !h_.AssociatedTextStyleNameUsed) {
    const Integer before = assoc;
    if (!CheckTextStyle(assoc, false)) return true;  // dropped
    if (assoc != before) item->SetAssociatedTextStyleNo(assoc);
  }
  if (!item->GetBoolValue(ztbpValid)) return true;
  if (auto* marker = dynamic_cast<TZTMarkerItemInfo*>(item.get())) MapListNo(*marker);
  TZTRawByteString name = std::move(h_.Name);
  const Integer paraNo = item->ParaNo;
  return PlaceItem(std::move(item), std::move(name), paraNo);
}

// A list marker's list number through the list mapping and into the list styles.
void TZTFReader::MapListNo(TZTMarkerItemInfo& marker) {
  streamListNo_ = marker.ListNo;
  if (marker.ListNo < 0 || h_.AssociatedTextStyleNameUsed) return;
  if (mappings_->ListStyles) {
    if (marker.ListNo < mappings_->ListStyles->Count()) {
      marker.ListNo = mappings_->ListStyles->Items(marker.ListNo);
    } else {
      Warn(ztfwConvUnknownStyles);
      marker.ListNo = 0;
    }
  }
  const Integer count = style_ ? style_->ListStyles()->Count() : 0;
  if (marker.ListNo >= count) {
    Warn(ztfwConvUnknownStyles);
    marker.ListNo = count > 0 ? 0 : -1;
  }
}

void TZTFReader::ApplyParagraphRule(TCustomZTItemInfo& item, Integer paraNo) {
  const Integer at = firstPhase_ ? FirstIndex : doc_.ItemCount();
  TCustomZTItemInfo* prev = at > 0 ? doc_.GetItem(at - 1) : nullptr;
  if (paraNo == -1 && prev && !prev->GetBoolValue(ztbpFullWidth)) {
    item.ParaNo = prev->ParaNo;
    if (!item.BR() || item.GetBoolValue(ztbpFullWidth)) item.SetSameAsPrev(true);
    return;
  }
  item.ItemOptions.Exclude(ztioSameAsPrev);
  if (!prev || item.GetBoolValue(ztbpFullWidth)) item.ItemOptions.Exclude(ztioBR);
  item.ParaNo = paraNo < 0 ? 0 : paraNo;
  // A line of a paragraph has the paragraph's style, also when the item that started it was
  // skipped.
  if (item.BR() && !prev->GetBoolValue(ztbpFullWidth)) item.ParaNo = prev->ParaNo;
}

// Text in the form its style asks for.
bool TZTFReader::ConvertText(TCustomZTItemInfo& item, TZTRawByteString& text) {
  const Integer actual = doc_.GetActualStyle(item);
  const bool styleUnicode = doc_.IsUnicodeStyle(actual);
  if (item.ItemOptions.IsUnicode() == styleUnicode) return true;
  const platform::Cardinal cp = doc_.GetStyleCodePage(actual);
  if (styleUnicode) {
    text = AnsiToRawUnicode(cp, text);
    item.ItemOptions.Include(ztioUnicode);
    Warn(ztfwConvToUnicode);
  } else {
    text = RawUnicodeToAnsi(cp, text);
    item.ItemOptions.Exclude(ztioUnicode);
    Warn(ztfwConvFromUnicode);
  }
  return true;
}

bool TZTFReader::PlaceItem(std::unique_ptr<TCustomZTItemInfo> item, TZTRawByteString text, Integer paraNo) {
  const bool first = firstPhase_;
  if (!first) DetachTail();
  if (first && args_.AppendMode) paraNo = args_.ParaNo;
  ApplyParagraphRule(*item, paraNo);
  if (item->StyleNo >= 0 && !ConvertText(*item, text)) return false;
  doc_.UpdateItemPaletteInfo(*item);
  TCustomZTItemInfo* raw = item.get();
  // An editor's insertion takes the checkpoint in with its item (see LinkPending).
  if (args_.EditFlag) LinkPending(*raw);
  Integer at;
  if (first) {
    Integer index = FirstIndex;
    Integer newListNo = -1;
    if (!doc_.InsertFirstZTFItem(index, text, item, args_.EditFlag, FullReformat, newListNo)) return false;
    // Merged into what is at index (freed here), or left out there: the next item is the first.
    if (item || index < 0) return true;
    if (newListNo >= 0 && dynamic_cast<TZTMarkerItemInfo*>(raw) && streamListNo_ >= 0 && mappings_->ListStyles &&
        streamListNo_ < mappings_->ListStyles->Count())
      mappings_->ListStyles->SetItems(streamListNo_, newListNo);
    FirstIndex = index;
    firstPhase_ = false;
    at = index;
  } else {
    if (lastInserted_ == doc_.ItemCount() - 1 && item->ParaStart(false)) InsertTextAfterMarker(lastInserted_);
    item->Inserting(&doc_, text, false);
    raw->ItemText = std::move(text);
    at = doc_.items_->AddObject(raw->ItemText, raw);  // assigns the text to itself
    item.release();
    ++ItemsAfterFirst;
  }
  lastInserted_ = at;
  if (!args_.EditFlag) LinkPending(*raw);
  if (!first) {  // InsertFirstZTFItem did this for the first one
    raw->Inserted(&doc_, at);
    doc_.AddSeqInList(at);
  }
  if (IsNote(*raw)) doc_.AfterReadNote(&doc_, at);
  if (!first) doc_.AddMarkerInList(at);
  doc_.ControlAction(&doc_, ztcaAfterZTFLoad, at, raw);
  if (!doc_.State.Contains(ztstLoadingAsPartOfItem)) raw->AfterLoading(ztlfZTF);
  return true;
}

void TZTFReader::LinkPending(TCustomZTItemInfo& item) {
  if ((!pending_ && !pendingIsEnd_) || item.Checkpoint) return;
  std::unique_ptr<TZTCPInfo> cp;
  if (pendingIsEnd_) {
    cp = std::move(doc_.notAddedCP_);
    pendingIsEnd_ = false;
    if (!cp) return;
    --doc_.cpCount_;
  } else {
    cp = std::move(pending_);
  }
  if (args_.EditFlag) {
    // Only attached: the editor counts and chains it as it records the item's insertion, so that
    // undo takes it out and redo puts it back; chaining it here as well would link it twice.
    cp->ItemInfo = &item;
    item.Checkpoint = std::move(cp);
    return;
  }
  ++doc_.cpCount_;
  doc_.SetCP(item, chainPos_, cp);
}

void TZTFReader::DropStreamCheckpoint() { pending_.reset(); }

// Items after the insertion point leave the list while the read appends, so each insertion
// costs the same wherever it happens.
void TZTFReader::DetachTail() {
  TZTItemList& items = *doc_.items_;
  const Integer keep = FirstIndex + 1 + ItemsAfterFirst;
  while (items.Count() > keep) {
    tail_.push_back(items.GetObject(items.Count() - 1));
    items.Delete(items.Count() - 1);
  }
}

void TZTFReader::ReattachTail() {
  TZTItemList& items = *doc_.items_;
  while (!tail_.empty()) {
    TCustomZTItemInfo* item = tail_.back();
    tail_.pop_back();
    items.AddObject(item->ItemText, item);
  }
}

void TZTFReader::InsertAfterTrailingMarker() {
  if (lastInserted_ < 0 || lastInserted_ >= doc_.ItemCount()) return;
  const Integer next = lastInserted_ + 1;
  if (next < doc_.ItemCount() && !doc_.GetItem(next)->ParaStart(false)) return;
  InsertTextAfterMarker(lastInserted_);
}

// A list marker is never alone in its paragraph: an item of the stream that saves nothing leaves
// its marker followed by the next paragraph, and an empty text item goes between them.
void TZTFReader::InsertTextAfterMarker(Integer markerNo) {
  TCustomZTItemInfo* marker = doc_.GetItem(markerNo);
  if (marker->StyleNo != ztsnListMarker) return;
  std::unique_ptr<TCustomZTItemInfo> item = CreateItemByStyleNo(0, &doc_);
  if (!item) return;
  item->StyleNo = 0;
  item->ParaNo = marker->ParaNo;
  item->SetSameAsPrev(true);
  if (doc_.IsUnicodeStyle(0)) item->ItemOptions.Include(ztioUnicode);
  TZTRawByteString text;
  item->Inserting(&doc_, text, false);
  TCustomZTItemInfo* raw = item.get();
  const Integer next = markerNo + 1;
  doc_.items_->InsertObject(next, text, raw);
  item.release();
  raw->Inserted(&doc_, next);
  // It joins the items read after the first, which an editor records as inserted.
  ++ItemsAfterFirst;
  if (lastInserted_ >= next) ++lastInserted_;
}

// The items of the paragraph at itemNo take the paragraph style of its first item.
void TZTFReader::AdjustParaNoOfPara(Integer itemNo) {
  if (itemNo < 0 || itemNo >= doc_.ItemCount()) return;
  const Integer first = doc_.GetFirstParaItem(itemNo);
  const Integer paraNo = doc_.GetItem(first)->ParaNo;
  for (Integer i = first + 1; i < doc_.ItemCount() && !doc_.IsParaStart(i); ++i) doc_.GetItem(i)->ParaNo = paraNo;
}

void TZTFReader::Complete() {
  ReattachTail();
  InsertAfterTrailingMarker();
  if (args_.EditFlag) return;
  AdjustParaNoOfPara(args_.Index);
  if (!firstPhase_) AdjustParaNoOfPara(FirstIndex + ItemsAfterFirst + 1);
}

void TZTFReader::Finish(bool success) {
  ReattachTail();
  if (mappings_) {
    mappings_ = nullptr;
    doc_.DoneStyleMappings(args_.AsSubDoc);
  }
  if (markerUpdate_) {
    markerUpdate_ = false;
    doc_.EndMarkerUpdate();
  }
  if (pending_) {
    if (success && startAtEnd_ && !doc_.notAddedCP_) {
      doc_.notAddedCP_ = std::move(pending_);
      ++doc_.cpCount_;
    } else {
      pending_.reset();
    }
  }
  h_.Item.reset();
}

}  // namespace zt
