// The native-format writer's item part: text runs (consecutive one-item paragraphs of equal
// attributes share one header), partial text, checkpoints and item records.
// An item that writes no record (an embedding program's own class may write none) leaves the
// paragraph or line it opens to the next record of that paragraph, so the paragraph neither
// joins the one before nor loses its page break; a paragraph or line with no record of its own
// is kept as an empty text item, as the other formats keep it, where the range writes a record
// at all (a selection of such items alone gives no items).
#pragma once

#include <string>
#include <vector>

#include "foundation/ztf/ztf_style_refs.h"
#include "model/zt_data.h"
#include "platform/rtl/streams.h"

namespace zt {

// The encoding chosen for one line of item text.
struct TZTFTextLine {
  std::string bytes;     // 8-bit text, or raw UTF-16LE when unicode
  bool unicode = false;  // the record carries the Unicode option
  bool hex = false;      // ReadType 3
};

// How `raw` (item text with `itemUnicode` and code page `codePage`) is written so that it reads
// back unchanged: 8-bit text holding CR or LF goes as UTF-16 in hex; UTF-16 goes as hex in the
// text form and, in the binary form, when it holds U+2029 (the binary line end).
TZTFTextLine ZTFEncodeTextLine(std::string_view raw, bool itemUnicode, platform::Cardinal codePage, bool binary);

// A checkpoint record ("-2 1 0 0 0 tag raiseEvent persistent" and the name).
void ZTFWriteCheckpoint(platform::TStream& stream, const TZTCPInfo& cp);

class TZTFItemWriter {
 public:
  TZTFItemWriter(TCustomZTData& data, platform::TStream& stream, TZTFSaveScope scope);
  // Steps 13 on: the items of the save range and the end checkpoint.
  void WriteItems();

 private:
  bool PageScope() const { return scope_ == ztfss_Page || scope_ == ztfss_FromPage; }
  std::string TextRef(Integer styleNo) const;
  std::string ParaRef(Integer paraNo) const;
  bool UnicodeTextStyle(Integer styleNo) const;
  TZTFTextLine LineOf(Integer itemNo) const;
  std::uint8_t RecordOptions(const TCustomZTItemInfo& item, const TZTFTextLine& line) const;
  void WriteTextHeader(Integer styleNo, Integer count, Integer paraRef, std::uint8_t options, bool hex,
                       const TCustomZTItemInfo* attrs);
  void WriteLine(const TZTFTextLine& line);
  bool IsStartAfterAssocItem(Integer itemNo, Integer startOffs) const;
  bool IsEndBeforeAssocItem(Integer itemNo, Integer endOffs) const;
  bool CanJoinTextRun(Integer itemNo) const;
  void StartTextRun(Integer itemNo, Integer startItemNo);
  // Items endItemNo - count .. endItemNo - 1.
  void WriteTextRun(Integer endItemNo, Integer count);
  void WritePartialText(Integer itemNo, Integer startOffs, Integer endOffs, bool keepPara);
  void WriteItem(Integer itemNo, TZTMultiDrawItemPart* part);
  void WriteCheckpointOf(const TCustomZTItemInfo& item);
  void WriteCheckpointOf(const TCustomZTItemInfo& item, platform::TStream& stream);
  // Before a record of an item is written: a record that continues its line (paraRef -1) opens
  // instead the last paragraph or line that items before it opened without writing a record,
  // and the others left go before it (WriteStartsLeft).
  void TakeLineStart(Integer& paraRef, std::uint8_t& options);
  // Each start left as an empty text item: a paragraph or line that has no record of its own.
  void WriteStartsLeft();

  TCustomZTData& data_;
  platform::TStream& stream_;
  TZTFSaveScope scope_;
  bool binary_;
  bool useNames_;
  const IZTFStyleNames* names_;
  Integer runHead_ = -1;
  Integer runParaRef_ = 0;
  std::uint8_t runOptions_ = 0;
  bool runHex_ = false;
  bool forceSameAsPrev_ = false;
  // The paragraph reference and options of a paragraph or line that an item opened without
  // writing a record, in order.
  struct TLineStart {
    Integer paraRef;
    TZTItemOptions options;
  };
  std::vector<TLineStart> startsLeft_;
  bool wroteRecord_ = false;  // an item's record went into the stream
};

}  // namespace zt
