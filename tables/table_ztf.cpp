// The table's record in the native format: the item header, its name line, the extra-property
// lines (with "filename"), the line "1", then the component stream of the table (binary: a
// sized block; text: one hex line).
#include "foundation/zt_error.h"
#include "foundation/zt_memory_stream.h"
#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/items/inline_items_common.h"
#include "tables/table_item.h"
#include "tables/table_print_part.h"
#include "viewer/printable_data.h"

namespace zt {

Integer TZTTableItemInfo::GetZTFExtraPropertyCount() const {
  return TZTFullLineItemInfo::GetZTFExtraPropertyCount() + (BackgroundImageFileName().empty() ? 0 : 1);
}

void TZTTableItemInfo::SaveZTFExtraProperties(platform::TStream& Stream) const {
  TZTFullLineItemInfo::SaveZTFExtraProperties(Stream);
  if (!BackgroundImageFileName().empty())
    WriteZTFExtraStrProperty(Stream, ztespImageFileName, BackgroundImageFileName());
}

bool TZTTableItemInfo::SetExtraStrProperty(TZTExtraItemStrProperty Prop, const std::u16string& Value) {
  if (Prop != ztespImageFileName) return TZTFullLineItemInfo::SetExtraStrProperty(Prop, Value);
  SetBackgroundImageFileName(Value);
  return true;
}

bool TZTTableItemInfo::GetExtraStrProperty(TZTExtraItemStrProperty Prop, std::u16string& Value) const {
  if (Prop != ztespImageFileName) return TZTFullLineItemInfo::GetExtraStrProperty(Prop, Value);
  Value = BackgroundImageFileName();
  return true;
}

void TZTTableItemInfo::WriteRecord(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ParaRef,
                                   TZTTableStreamSaveInfo& Info) {
  const bool binary = ItemSavesBinary(ZTData);
  TZTMemoryStream carrier;
  {
    TZTFNestedWrite nested("Tables are nested too deeply");
    WriteCarrier(carrier, Info);
  }
  if (!binary && carrier.Size() > kMaxHexNestedBytes) throw EZentrovaError("Table too large for the text form");
  ZTFWriteLine(Stream, ZTFHeaderLine(&ItemStyleNames(ZTData), ItemUsesStyleNames(ZTData), ParaRef, 3, binary ? 2 : 0,
                                     false, ZTData));
  // The name goes on one line; its line breaks are written as the format's stand-ins.
  ZTFWriteLine(Stream, EncodeZTFLineBreaks(ItemText));
  SaveZTFExtraProperties(Stream);
  ZTFWriteLine(Stream, "1");
  if (binary)
    ZTFSaveStreamBinary(Stream, carrier);
  else
    ZTFWriteLine(Stream, ZTFSaveStreamToHex(carrier));
}

// The writer's protocol is const; writing a table still marks it busy and points it at the
// stream parameters for the time of the write.
void TZTTableItemInfo::SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer, Integer ParaNo,
                               const TZTRawByteString&, TZTMultiDrawItemPart* Part, bool) const {
  auto& self = const_cast<TZTTableItemInfo&>(*this);
  TZTTableStreamSaveInfo info;
  info.RowCount = RowCount();
  info.ColCount = ColCount();
  if (const auto* part = dynamic_cast<const TZTTablePrintPart*>(Part); part && part->FRowIndices.Count() > 0) {
    info.Part = part;
    info.SaveHeadingRows = true;
    info.TopRow = std::clamp<Integer>(part->FRowIndices[0], 0, RowCount());
    // A printed document saved from the page the part opens on keeps the rest of the table.
    auto* pages = dynamic_cast<TCustomMultiPagePtblZTData*>(ZTData);
    info.PartToEnd = pages && pages->State.Contains(ztstSavingPage) && pages->StreamSaveScope == ztfss_FromPage;
    info.RowCount = info.PartToEnd ? RowCount() - info.TopRow
                                   : std::clamp<Integer>(part->FRowIndices.Count() - 1, 0, RowCount() - info.TopRow);
  }
  self.WriteRecord(Stream, ZTData, ParaNo, info);
}

void TZTTableItemInfo::SaveZTFSelection(platform::TStream& Stream, platform::TPersistent* ZTData, Integer,
                                        Integer ParaNo) const {
  auto& self = const_cast<TZTTableItemInfo&>(*this);
  TZTTableStreamSaveInfo info;
  info.SelectionOnly = true;
  Integer colSpan = 0, rowSpan = 0;
  if (!self.GetEdgeSelectionBounds(true, info.TopRow, info.LeftCol, colSpan, rowSpan)) return;
  info.RowCount = rowSpan;
  info.ColCount = colSpan;
  self.WriteRecord(Stream, ZTData, ParaNo, info);
}

bool TZTTableItemInfo::ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode,
                                   TZTFReadState& ReadState, bool UTF8Strings, bool&) {
  if (LineCount < 3 || (ReadType != 0 && ReadType != 2)) return false;
  if (LineNo == 0) {
    Name = DecodeZTFLineBreaks(s);
    return true;
  }
  if (LineNo == LineCount - 2) {
    if (s != "1") return false;
    if (ReadType == 2) ReadMode = rmBeforeBinary;
    return true;
  }
  if (LineNo != LineCount - 1) {
    ReadZTFExtraProperty(s, UTF8Strings);
    return true;
  }
  ReadState = rstSkip;
  std::string decoded;
  std::string_view bytes;
  if (!NestedStreamBytes(s, ReadType, decoded, bytes)) return false;
  platform::TPointerStream stream(bytes);
  TZTTableStreamSaveInfo info;
  try {
    ReadCarrier(stream, info);
  } catch (...) {
    return false;
  }
  return info.LoadResult;
}

// Every format this system loads counts: a loaded table was not just created.
void TZTTableItemInfo::BeforeLoading(TZTLoadFormat) { State.Exclude(zttsJustCreated); }

void TZTTableItemInfo::AfterLoading(TZTLoadFormat FileFormat) {
  JoinCellItemsToLists([FileFormat](TCustomZTData& live, Integer i) { live.GetItem(i)->AfterLoading(FileFormat); });
}

}  // namespace zt
