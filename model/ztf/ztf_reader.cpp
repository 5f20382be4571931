// The loading members of the document container built on the native-format reader.
#include "model/ztf/ztf_reader.h"

#include <exception>

#include "foundation/styles/zt_style.h"
#include "foundation/ztf/ztf_blocks.h"
#include "model/ztf/ztf_layout_info.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"

namespace zt {
namespace {

// Documents read inside documents (notes, cells, extra documents) on this thread.
thread_local int ztfReadDepth = 0;

// The count includes the read that holds the guard, so MaxZTFNesting reads may be open at once and
// the next is refused. The destructor lowers it on each way out, early returns and exceptions
// included.
struct DepthGuard {
  DepthGuard() { ++ztfReadDepth; }
  ~DepthGuard() { --ztfReadDepth; }
  bool TooDeep() const { return ztfReadDepth > TCustomZTData::MaxZTFNesting; }
};

}  // namespace

// A file that cannot be opened gives False like a failed read; no exception reaches the caller.
bool TCustomZTData::LoadZTF(const std::string& fileName, platform::TColor& color, TZTBackground* background,
                            TZTLayoutInfo* layout) {
  try {
    platform::TFileStream stream(fileName, platform::fmOpenRead | platform::fmShareDenyWrite);
    return LoadZTFFromStream(stream, color, background, layout);
  } catch (...) {
    return false;
  }
}

// The old content goes before the first record is read, so a failed read does not bring it back.
bool TCustomZTData::LoadZTFFromStream(platform::TStream& stream, platform::TColor& color, TZTBackground* background,
                                      TZTLayoutInfo* layout) {
  try {
    Clear();
  } catch (...) {
    return false;
  }
  return InsertZTFFromStream(stream, 0, color, background, layout, true);
}

// The index is taken by value: the caller does not learn where the first item went, nor whether a
// failure came from an exception.
bool TCustomZTData::InsertZTFFromStream(platform::TStream& stream, Integer index, platform::TColor& color,
                                        TZTBackground* background, TZTLayoutInfo* layout, bool allowReplaceStyles) {
  bool fullReformat = false, exceptionRaised = false;
  Integer itemsAfterFirst = 0;
  return InsertZTFFromStreamEx(stream, index, false, fullReformat, exceptionRaised, itemsAfterFirst, layout,
                               background, color, false, false, allowReplaceStyles, -1);
}

// In append mode paraNo replaces the paragraph number of the first item inserted. With -1 that
// item continues the document's last paragraph, unless the document is empty or ends in a
// full-width item.
bool TCustomZTData::AppendZTFFromStream(platform::TStream& stream, Integer paraNo, platform::TColor& color,
                                        TZTBackground* background) {
  Integer index = ItemCount();
  bool fullReformat = false, exceptionRaised = false;
  Integer itemsAfterFirst = 0;
  return InsertZTFFromStreamEx(stream, index, false, fullReformat, exceptionRaised, itemsAfterFirst, nullptr,
                               background, color, false, true, false, paraNo);
}

bool TCustomZTData::InsertZTFFromStreamEx(platform::TStream& stream, Integer& index, bool asSubDoc,
                                          bool& fullReformat, bool& exceptionRaised, Integer& itemsAfterFirst,
                                          TZTLayoutInfo* layout, TZTBackground* background, platform::TColor& color,
                                          bool editFlag, bool appendMode, bool allowReplaceStyles, Integer paraNo) {
  itemsAfterFirst = 0;
  // Stays True until Read and Complete have both returned, so the early exits below report it as
  // well. False together with a False result means that Read itself rejected the data.
  exceptionRaised = true;
  DepthGuard depth;
  if (depth.TooDeep()) return false;
  if (index < 0) index = 0;
  if (index > ItemCount()) index = ItemCount();

  // The rest of the stream in one block: a memory stream's own bytes, else a copy.
  std::unique_ptr<char[]> copy;
  // Only a view: the bytes belong to the stream or to the copy declared above, which sits outside
  // the try block so that it outlives the parsing.
  std::string_view buffer;
  try {
    const platform::Int64 position = stream.Position();
    const platform::Int64 left = stream.Size() - position;
    if (left > 0) {
      if (auto* memory = dynamic_cast<platform::TCustomMemoryStream*>(&stream)) {
        buffer = std::string_view(static_cast<const char*>(memory->Memory()) + position,
                                  static_cast<std::size_t>(left));
        // The position moves to the end as a real read would leave it, so callers see the same
        // state whichever branch ran.
        stream.Seek(left, platform::soFromCurrent);
      } else if (auto* text = dynamic_cast<platform::TStringStream*>(&stream)) {
        buffer = std::string_view(text->DataString()).substr(static_cast<std::size_t>(position));
        stream.Seek(left, platform::soFromCurrent);
      } else {
        copy = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(left));
        stream.ReadBuffer(copy.get(), left);
        buffer = std::string_view(copy.get(), static_cast<std::size_t>(left));
      }
    }
  } catch (...) {
    return false;
  }

  TZTFReadArgs args;
  args.Index = index;
  args.AsSubDoc = asSubDoc;
  args.EditFlag = editFlag;
  args.AppendMode = appendMode;
  args.AllowReplaceStyles = allowReplaceStyles;
  args.ParaNo = paraNo;
  args.Layout = layout;
  args.Background = background;
  args.Color = &color;

  bool ok = false;
  try {
    TZTFReader reader(*this, args);
    // The inner try keeps an exception of Read or Complete from skipping Finish, which puts
    // detached items back into the list and releases the style mappings. Complete also runs when
    // Read returns False, but not when it throws.
    try {
      ok = reader.Read(buffer);
      reader.Complete();
      exceptionRaised = false;
    } catch (...) {
      ok = false;
    }
    try {
      reader.Finish(ok);
    } catch (...) {
      ok = false;
    }
    // Copied after a failure too, since items read before it may already be in the document. If
    // the constructor throws, index keeps its clamped value.
    index = reader.FirstIndex;
    itemsAfterFirst = reader.ItemsAfterFirst;
    fullReformat = reader.FullReformat;
  } catch (...) {
    ok = false;
  }
  return ok;
}

// Loads a length-prefixed block into this document, replacing its content. The block is taken from
// the outer stream whole before parsing, so a failure inside leaves that stream past the block.
void TCustomZTData::ReadZTFSubDocument(platform::TStream& stream) {
  const Integer size = ZTFReadBlockSize(stream);
  // A stream sized to the block: a cell or note is read this way, and a buffer in the large
  // steps of a document stream costs more than the reading for each of many small ones.
  platform::TMemoryStream data;
  if (size > 0) data.CopyFrom(stream, size);
  data.SetPosition(0);
  TCustomZTData* parent = GetParentData();
  // The flag may already be set by an enclosing load, and only the call that set it clears it.
  // While it is set, PlaceItem does not call AfterLoading on the items it inserts.
  const bool wasLoading = State.Contains(ztstLoadingAsPartOfItem);
  State.Include(ztstLoadingAsPartOfItem);
  platform::TColor color = platform::clNone;
  TZTLayoutInfo layout;
  const bool ok = LoadZTFFromStream(data, color, nullptr, &layout);
  if (!wasLoading) State.Exclude(ztstLoadingAsPartOfItem);
  // A document with a root of its own keeps its warnings apart: hand them up.
  if (parent && parent->GetRootData() != GetRootData()) {
    TZTFWarnings w = parent->GetZTFWarnings();
    w += GetZTFWarnings();
    parent->SetZTFWarnings(w);
  }
  // Thrown after the warnings are handed up, so the parent has them even for a failed block.
  if (!ok) throw platform::EReadError("Error in reading ZTF subdocument");
  // Loaded stays False when the block held no layout record; the cut-paragraph state is then left
  // alone.
  if (layout.Loaded) {
    if (layout.FirstParaAborted != 0) {
      State.Include(ztstFirstParaAborted);
      FirstParaListNo = layout.FirstMarkerListNo;
      FirstParaLevel = layout.FirstMarkerLevel;
    }
    if (layout.LastParaAborted != 0) State.Include(ztstLastParaAborted);
  }
}

// On return an empty item tells PlaceItem that the list has taken the object. An item still held,
// or a negative index, means it was not placed, and the next item is then treated as the first. A
// newListNo of 0 or more would redirect the marker's list mapping; -1 leaves it.
bool TCustomZTData::InsertFirstZTFItem(Integer& index, TZTRawByteString& s, std::unique_ptr<TCustomZTItemInfo>& item,
                                       bool /*editFlag*/, bool& fullReformat, Integer& newListNo) {
  item->Inserting(this, s, false);
  TCustomZTItemInfo* raw = item.get();
  items_->InsertObject(index, s, raw);
  // Released only after the list holds the pointer, so an exception from InsertObject still frees
  // the item.
  item.release();
  raw->Inserted(this, index);
  AddSeqInList(index);
  AddMarkerInList(index);
  fullReformat = false;
  newListNo = -1;
  return true;
}

// The state lives in the root document, so a cell or note under the same root shares the mappings
// of the read around it. Users counts the open reads: a document read makes it 1, a cell inside it
// 2. Units are taken from the style only at creation, and a nested read does not reset them.
TCustomZTData::TZTFStyleMappings* TCustomZTData::InitStyleMappings() {
  TCustomZTData* root = GetRootData();
  if (root && root != this) return root->InitStyleMappings();
  if (!ztfStyleMappings_) {
    ztfStyleMappings_ = std::make_unique<TZTFStyleMappings>();
    if (TZTStyle* style = GetZTStyle()) ztfStyleMappings_->Units = style->Units();
  }
  ++ztfStyleMappings_->Users;
  return ztfStyleMappings_.get();
}

// Must be called once for each InitStyleMappings and reach the same root. With a cell read inside
// a document read, Users goes from 2 to 1 and the mappings stay; the outer call brings it to 0 and
// frees them, so no pointer to them may be used afterwards.
void TCustomZTData::DoneStyleMappings(bool asSubDoc) {
  TCustomZTData* root = GetRootData();
  if (root && root != this) {
    root->DoneStyleMappings(asSubDoc);
    return;
  }
  // Reads nested in a read share the state: the outermost one releases it.
  if (ztfStyleMappings_ && --ztfStyleMappings_->Users <= 0) ztfStyleMappings_.reset();
}

}  // namespace zt
