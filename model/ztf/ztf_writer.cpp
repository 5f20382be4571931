// The native-format writer: the document-level records and the entry points.
#include "model/ztf/ztf_item_writer.h"

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_error.h"
#include "foundation/ztf/ztf_blocks.h"
#include "foundation/ztf/ztf_hex.h"
#include "foundation/ztf/ztf_lines.h"
#include "model/doc_parameters.h"
#include "model/ztf/ztf_graphics.h"
#include "model/ztf/ztf_layout_info.h"
#include "model/ztf/ztf_types.h"
#include "platform/classes/collection.h"
#include "platform/classes/writer.h"
#include "platform/rtl/string_list.h"

namespace zt {

namespace {

// Writes a document, selection or page in the native format. The save entry points end in
// SaveZTFToStreamEx, which lets TZTFDocWriter::WriteHead write the version, units, background,
// styles, properties, extra documents and layout, and then hands the same output to
// TZTFItemWriter. The record order serves the reader: version first, as it decides how later
// headers are parsed, units before styles, and styles before layout. The public save calls answer
// trouble with false, apart from SaveZTFSubDocument, which throws.
class TZTFDocWriter {
 public:
  TZTFDocWriter(TCustomZTData& data, platform::TStream& stream, TZTFSaveScope scope, bool root)
      : data_(data), stream_(stream), scope_(scope), root_(root) {
    options_ = data.GetZTFOptions();
    binary_ = options_.Contains(ztfoSaveBinary);
  }

  // Everything before the items; False when the chosen sub-document wrote the rest.
  bool WriteHead(platform::TColor color, TZTBackground* background, TZTLayoutInfo* layout, bool& subResult);

 private:
  int BinaryReadType() const { return binary_ ? 2 : 0; }
  void DocHeader(int count, int subKind, int readType) {
    // Fields: record number, data lines, paragraph, options, read type, tag, kind. A text-style
    // record in hex form reads -9 2 0 0 0 0 1.
    ZTFWriteLine(stream_, "-9 " + std::to_string(count) + " 0 0 " + std::to_string(readType) + " 0 " +
                              std::to_string(subKind));
  }
  // A data line of bytes: hex in the text form, a size-prefixed block in the binary form.
  void BytesLine(platform::TCustomMemoryStream& bytes) {
    if (binary_)
      ZTFSaveStreamBinary(stream_, bytes);
    else
      ZTFWriteLine(stream_, ZTFSaveStreamToHex(bytes));
  }
  void WriteStyles(int subKind, const std::string& sheetName, platform::TCollection& styles) {
    platform::TMemoryStream bytes;
    {
      platform::TWriter writer(bytes);
      writer.WriteCollection(styles);
      writer.FlushBuffer();
    }
    DocHeader(2, subKind, BinaryReadType());
    ZTFWriteLine(stream_, sheetName);
    BytesLine(bytes);
  }
  void WriteBackground(platform::TColor color, const TZTBackground& background);
  void WriteStyleRecords();
  void WriteProperties();
  void MarkAbortedParas(TZTLayoutInfo& layout);
  void WriteExtraDocuments();

  TCustomZTData& data_;
  platform::TStream& stream_;
  TZTFSaveScope scope_;
  bool root_;
  TZTFOptions options_;
  bool binary_;
};

void TZTFDocWriter::WriteBackground(platform::TColor color, const TZTBackground& background) {
  const std::string tail = " " + std::to_string(static_cast<int>(background.Style)) + " " + std::to_string(color);
  const platform::TGraphic* image = background.Image();
  // With no picture to show, the record has no data lines but still carries style and colour; a
  // replacing read then drops its old picture.
  if (!image || image->Empty() || background.Style == bsNoBitmap) {
    ZTFWriteLine(stream_, "-7 0 -1 0 0 0" + tail);
    return;
  }
  ZTFWriteLine(stream_, "-7 2 0 0 " + std::to_string(BinaryReadType()) + " 0" + tail);
  ZTFWriteLine(stream_, image->ClassName());
  if (binary_)
    ZTFSaveGraphicBinary(stream_, *image);
  else
    ZTFWriteLine(stream_, ZTFSaveGraphicToHex(*image));
}

void TZTFDocWriter::WriteStyleRecords() {
  TZTStyle* style = data_.GetZTStyle();
  if (!style) return;
  if (options_.Contains(ztfoSaveTextStyles)) WriteStyles(drTextStyles, style->Name(), *style->TextStyles());
  // Paragraph and list styles belong to the root only; a nested document saved as root writes its
  // text styles alone.
  if (options_.Contains(ztfoSaveParaStyles) && data_.GetRootData() == &data_) {
    WriteStyles(drParaStyles, style->Name(), *style->ParaStyles());
    TZTListInfos& lists = *style->ListStyles();
    platform::TPersistent* saved = lists.ZTData();
    // The lists refer to this document while they are written, and the former reference returns on
    // both ways out.
    lists.SetZTData(&data_);
    try {
      WriteStyles(drListStyles, style->Name(), lists);
    } catch (...) {
      lists.SetZTData(saved);
      throw;
    }
    lists.SetZTData(saved);
  }
}

void TZTFDocWriter::WriteProperties() {
  const platform::TStringList* props = data_.GetAbsoluteRootData()->GetDocProperties();
  if (props && props->Count() > 0) {
    DocHeader(props->Count(), drProperties, 0);
    for (Integer i = 0; i < props->Count(); ++i) ZTFWriteLine(stream_, EncodeZTFLineBreaks(props->Get(i)));
  }
  const TZTDocParameters* params = data_.GetDocParameters(false);
  // Written even with no parameters, as the header alone makes a replacing reader reset its own.
  // GetZTFLineCount must match the lines SaveToZTF writes, or the reader would take a parameter
  // for a header.
  DocHeader(params ? params->GetZTFLineCount() : 0, drParameters, 0);
  if (params) params->SaveToZTF(stream_);
}

void TZTFDocWriter::MarkAbortedParas(TZTLayoutInfo& layout) {
  Integer startItemNo = -1, endItemNo = -1, startOffs = 0, endOffs = 0;
  TZTMultiDrawItemPart* firstPart = nullptr;
  TZTMultiDrawItemPart* lastPart = nullptr;
  TCustomZTItemInfo* selectedItem = nullptr;
  data_.GetSaveRange(scope_, startItemNo, endItemNo, startOffs, endOffs, firstPart, lastPart, selectedItem);
  if (startItemNo < 0 || startItemNo > endItemNo || endItemNo >= data_.ItemCount()) return;
  layout.FirstParaAborted = 0;
  layout.LastParaAborted = 0;
  // The first paragraph is cut if the range starts inside an item or at one that does not begin a
  // paragraph. An item with offset 1 before it and a start at 5 gives 1 < 5, so the flag is set.
  if (data_.GetOffsBeforeItem(startItemNo) < startOffs || !data_.IsParaStart(startItemNo)) {
    layout.FirstParaAborted = 1;
    const Integer first = data_.GetFirstParaItem(startItemNo);
    Integer listNo = -1, level = 0;
    // The marker stands before the range and would not be saved with it, so its list and level
    // travel in the layout.
    if (first != startItemNo && data_.GetItem(first)->StyleNo == ztsnListMarker &&
        data_.GetZTFListMarkerInfo(first, listNo, level)) {
      layout.FirstMarkerListNo = listNo;
      layout.FirstMarkerLevel = level;
    }
  }
  if (data_.GetOffsAfterItem(endItemNo) > endOffs ||
      (endItemNo + 1 < data_.ItemCount() && !data_.IsParaStart(endItemNo + 1)))
    layout.LastParaAborted = 1;
  if (data_.GetRootData() == &data_) data_.SaveZTFPrevMarkers(stream_, startItemNo, binary_);
}

void TZTFDocWriter::WriteExtraDocuments() {
  const platform::TStringList* docs = data_.GetExtraDocuments();
  if (!docs) return;
  for (Integer i = 0; i < docs->Count(); ++i) {
    auto* doc = dynamic_cast<TCustomZTData*>(docs->Objects(i));
    platform::TMemoryStream bytes;
    // An entry without a document keeps its name with an empty payload. A failed save throws, so
    // the whole outer save fails too.
    if (doc && !doc->SaveZTFToStreamEx(bytes, ztfss_Full, platform::clNone, nullptr, nullptr, true))
      throw EZentrovaError("Error in writing ZTF subdocument");
    DocHeader(2, drExtraDocument, BinaryReadType());
    ZTFWriteLine(stream_, EncodeZTFLineBreaks(docs->Get(i)));
    BytesLine(bytes);
  }
}

bool TZTFDocWriter::WriteHead(platform::TColor color, TZTBackground* background, TZTLayoutInfo* layout,
                              bool& subResult) {
  ZTFWriteLine(stream_, "-8 1 3 1");
  TZTStyle* style = data_.GetZTStyle();
  // Pixels are named too: a reader in twips takes a stream without this record as twips.
  if (root_ && style) {
    DocHeader(1, drUnits, 0);
    ZTFWriteLine(stream_, std::to_string(static_cast<int>(style->Units())));
  }
  const bool selection = scope_ == ztfss_Selection;
  const bool page = scope_ == ztfss_Page || scope_ == ztfss_FromPage;
  if (!selection && options_.Contains(ztfoSaveBack) && background) WriteBackground(color, *background);
  if (root_) WriteStyleRecords();
  if (root_ && options_.Contains(ztfoSaveDocProperties) && !page) WriteProperties();
  // Must precede the layout record below, which stores the flags set here.
  if (page && layout) MarkAbortedParas(*layout);
  if (!selection) WriteExtraDocuments();
  if (!selection && options_.Contains(ztfoSaveLayout) && layout) {
    DocHeader(2, drLayout, BinaryReadType());
    ZTFWriteLine(stream_, "");
    const bool onlyPageInfo = data_.GetRootData() != &data_;
    if (binary_)
      layout->SaveToStream(stream_, true, onlyPageInfo);
    else
      layout->SaveTextToStream(stream_, onlyPageInfo);
  }
  if (selection) {
    // A selection inside a nested document is saved by that document as a stream of its own, with
    // a second version record, and the items of this one are then left out.
    if (TCustomZTData* sub = data_.GetChosenZTData(); sub && sub != &data_) {
      subResult = sub->SaveZTFToStreamEx(stream_, ztfss_Selection, platform::clNone, nullptr, nullptr, true);
      return false;
    }
  }
  return true;
}

}  // namespace

bool TCustomZTData::SaveZTF(const std::string& fileName, bool selectionOnly, platform::TColor color,
                            TZTBackground* background, TZTLayoutInfo* layout, bool root) {
  try {
    // The data is complete in memory before the file is touched, so a failed save leaves the old
    // file as it was.
    platform::TMemoryStream bytes;
    if (!SaveZTFToStream(bytes, selectionOnly, color, background, layout, root)) return false;
    platform::WriteFileReplacing(
        fileName, std::string_view(static_cast<const char*>(bytes.Memory()), static_cast<std::size_t>(bytes.Size())));
    return true;
  } catch (...) {
    return false;
  }
}

bool TCustomZTData::SaveZTFToStream(platform::TStream& stream, bool selectionOnly, platform::TColor color,
                                    TZTBackground* background, TZTLayoutInfo* layout, bool root) {
  return SaveZTFToStreamEx(stream, GetZTFSaveScope(selectionOnly), color, background, layout, root);
}

TZTFSaveScope TCustomZTData::GetZTFSaveScope(bool selectionOnly) {
  if (selectionOnly) return ztfss_Selection;
  TCustomZTData* absRoot = GetAbsoluteRootData();
  if (absRoot && absRoot->State.Contains(ztstSavingPage)) return ztfss_FullInPage;
  return ztfss_Full;
}

bool TCustomZTData::SaveZTFToStreamEx(platform::TStream& stream, TZTFSaveScope saveScope, platform::TColor color,
                                      TZTBackground* background, TZTLayoutInfo* layout, bool root) {
  // An empty document writes not even a version record and counts as saved.
  if (ItemCount() == 0) return true;
  try {
    if (saveScope != ztfss_Selection) DoBeforeSaving();
    // Many small writes: a growing memory stream takes them directly, any other stream gets the
    // whole record set in one write.
    auto* direct = dynamic_cast<platform::TMemoryStream*>(&stream);
    // Writing directly needs the position at the end, because a failure cuts the stream back to
    // startPos: at position 100 of 300 the cut would take 200 older bytes.
    if (direct && direct->Position() != direct->Size()) direct = nullptr;
    platform::TMemoryStream buffer;
    platform::TStream& out = direct ? static_cast<platform::TStream&>(*direct) : buffer;
    const platform::Int64 startPos = direct ? direct->Position() : 0;
    bool result = true;
    try {
      TZTFDocWriter doc(*this, out, saveScope, root);
      if (doc.WriteHead(color, background, layout, result)) TZTFItemWriter(*this, out, saveScope).WriteItems();
    } catch (...) {
      if (direct) direct->SetSize(startPos);
      throw;
    }
    // Reached only if nothing threw, so an exception halfway leaves another kind of stream without
    // a partial record set.
    if (!direct && buffer.Size() > 0) stream.WriteBuffer(buffer.Memory(), buffer.Size());
    return result;
  } catch (...) {
    return false;
  }
}

void TCustomZTData::SaveZTFSubDocument(platform::TStream& stream) {
  TCustomZTData* doc = GetZTData();
  ZTFWriteSizePrefixed(stream, [&](platform::TStream& out) {
    const TZTFOptions saved = doc->GetZTFOptions();
    TZTFOptions options = saved;
    // The background is left out by changing the document's own options, as the save reads them
    // from there; the old set returns whether the save succeeds, fails or throws.
    options.Exclude(ztfoSaveBack);
    doc->SetZTFOptions(options);
    bool ok = false;
    try {
      // With root false the nested data has no units, styles or properties of its own.
      ok = doc->SaveZTFToStream(out, false, platform::clNone, nullptr, nullptr, false);
    } catch (...) {
      doc->SetZTFOptions(saved);
      throw;
    }
    doc->SetZTFOptions(saved);
    // Thrown after the options are back, because a false result would be lost inside the callback.
    if (!ok) throw EZentrovaError("Error in writing ZTF subdocument");
  });
}

}  // namespace zt
