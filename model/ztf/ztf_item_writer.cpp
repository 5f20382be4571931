/*
 * Writes a document, or the part of it that a save scope selects, as native-format records.
 * WriteItems walks the range, gathers neighbouring text items with equal attributes into a run
 * under one header, and sends other items through WriteItem and cut ends through WritePartialText.
 * The run members describe the run being gathered, so it must be flushed before StartTextRun
 * overwrites them. Two more pieces of state cross records: forceSameAsPrev_ makes the next record
 * continue the current line, and startsLeft_ keeps the line starts of items that wrote nothing
 * until a later record takes them or they become empty lines.
 */
#include <algorithm>
#include <utility>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_style_refs.h"
#include "model/ztf/ztf_item_writer.h"

namespace zt {

namespace {

const TZTFNoStyleNames kNoStyleNames;

// Looks for U+2029 in little-endian UTF-16. Stepping by two keeps to character boundaries: the
// bytes 00 29 20 00 hold 29 20 across two characters and do not match.
bool HasParaSeparator(std::string_view raw) {
  for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
    if (raw[i] == '\x29' && raw[i + 1] == '\x20') return true;
  return false;
}

bool IsText(const TCustomZTItemInfo& item) { return item.StyleNo >= 0; }

// The record form of a line without its bytes.
TZTFTextLine LineForm(std::string_view raw, bool itemUnicode, bool binary) {
  // Unicode text is hex, except in binary mode when it has no paragraph separator. Other text
  // stays plain unless it contains a CR or LF, which would break the line-based record; it is then
  // marked as Unicode and hex in either mode.
  TZTFTextLine line;
  if (itemUnicode) {
    line.unicode = true;
    line.hex = !binary || HasParaSeparator(raw);
  } else if (raw.find_first_of("\r\n") != std::string_view::npos) {
    line.unicode = true;
    line.hex = true;
  }
  return line;
}

}  // namespace

TZTFTextLine ZTFEncodeTextLine(std::string_view raw, bool itemUnicode, platform::Cardinal codePage, bool binary) {
  TZTFTextLine line = LineForm(raw, itemUnicode, binary);
  // Only text that LineForm promoted to Unicode needs converting, so codePage matters in this
  // branch alone.
  if (line.unicode && !itemUnicode) {
    line.bytes = AnsiToRawUnicode(codePage, raw);
  } else {
    line.bytes.assign(raw);
  }
  return line;
}

// Takes two lines, the second holding the name. The flags end the first: RaiseEvent on and
// Persistent off give "1 0".
void ZTFWriteCheckpoint(platform::TStream& stream, const TZTCPInfo& cp) {
  ZTFWriteLine(stream, "-2 1 0 0 0 " + MakeZTFQuotedString(cp.Tag) + " " + (cp.RaiseEvent ? "1" : "0") + " " +
                           (cp.Persistent ? "1" : "0"));
  ZTFWriteLine(stream, StringToZTF(cp.Name));
}

TZTFItemWriter::TZTFItemWriter(TCustomZTData& data, platform::TStream& stream, TZTFSaveScope scope)
    : data_(data), stream_(stream), scope_(scope) {
  const TZTFOptions options = data.GetZTFOptions();
  binary_ = options.Contains(ztfoSaveBinary);
  useNames_ = options.Contains(ztfoUseStyleNames);
  const TZTStyle* style = data.GetZTStyle();
  // names_ is never null, so the reference methods need no check for a document without a style.
  names_ = style ? static_cast<const IZTFStyleNames*>(style) : &kNoStyleNames;
}

std::string TZTFItemWriter::TextRef(Integer styleNo) const { return ZTFSaveTextStyleRef(*names_, useNames_, styleNo); }

std::string TZTFItemWriter::ParaRef(Integer paraNo) const { return ZTFSaveParaStyleRef(*names_, useNames_, paraNo); }

// A number outside the style list, such as -1, or a document without a style counts as not
// Unicode.
bool TZTFItemWriter::UnicodeTextStyle(Integer styleNo) const {
  const TZTStyle* style = data_.GetZTStyle();
  return style && styleNo >= 0 && styleNo < style->TextStyles()->Count() &&
         style->TextStyles()->Items(styleNo)->Unicode();
}

TZTFTextLine TZTFItemWriter::LineOf(Integer itemNo) const {
  const TCustomZTItemInfo& item = *data_.GetItem(itemNo);
  return ZTFEncodeTextLine(item.ItemText, item.ItemOptions.IsUnicode(), data_.GetItemCodePage(itemNo), binary_);
}

// The Unicode bit follows the line as written, not the item: a non-Unicode item containing a line
// break is recorded as Unicode.
std::uint8_t TZTFItemWriter::RecordOptions(const TCustomZTItemInfo& item, const TZTFTextLine& line) const {
  TZTItemOptions options(static_cast<std::uint8_t>(item.ItemOptions.bits & ZTFItemOptionsMask));
  if (line.unicode)
    options.Include(ztioUnicode);
  else
    options.Exclude(ztioUnicode);
  return options.bits;
}

// count must equal the number of WriteLine calls that follow. With attrs null the tag is a default
// one and no hint is written.
void TZTFItemWriter::WriteTextHeader(Integer styleNo, Integer count, Integer paraRef, std::uint8_t options, bool hex,
                                     const TCustomZTItemInfo* attrs) {
  std::string head = TextRef(styleNo) + " " + std::to_string(count) + " " + ParaRef(paraRef) + " " +
                     std::to_string(options) + " " + (hex ? "3" : "0") + " " +
                     MakeZTFQuotedString(attrs ? attrs->Tag : TZTTag());
  if (attrs && !attrs->Hint.empty()) head += " " + MakeZTFQuotedString(attrs->Hint);
  ZTFWriteLine(stream_, head);
}

void TZTFItemWriter::WriteLine(const TZTFTextLine& line) { ZTFWriteLineX(stream_, line.bytes, line.unicode, line.hex); }

void TZTFItemWriter::WriteCheckpointOf(const TCustomZTItemInfo& item) { WriteCheckpointOf(item, stream_); }

void TZTFItemWriter::WriteCheckpointOf(const TCustomZTItemInfo& item, platform::TStream& stream) {
  if (item.Checkpoint) ZTFWriteCheckpoint(stream, *item.Checkpoint);
}

// True when a selection starts behind a non-text item that has an associated text style and
// nothing follows on its line. WriteItems then writes an empty text in that style instead of the
// item.
bool TZTFItemWriter::IsStartAfterAssocItem(Integer itemNo, Integer startOffs) const {
  const TCustomZTItemInfo& item = *data_.GetItem(itemNo);
  if (scope_ != ztfss_Selection || IsText(item) || item.GetAssociatedTextStyleNo() < 0 ||
      !item.GetBoolValue(ztbpSwitchToAssStyleNo) || startOffs <= data_.GetOffsBeforeItem(itemNo))
    return false;
  return itemNo == data_.ItemCount() - 1 || data_.IsFromNewLine(itemNo + 1);
}

// The counterpart at the other end: the selection stops in front of such an item and the item
// opens a paragraph, so an empty text stands for the new line.
bool TZTFItemWriter::IsEndBeforeAssocItem(Integer itemNo, Integer endOffs) const {
  const TCustomZTItemInfo& item = *data_.GetItem(itemNo);
  return scope_ == ztfss_Selection && !IsText(item) && item.GetAssociatedTextStyleNo() >= 0 &&
         item.GetBoolValue(ztbpSwitchToAssStyleNo) && item.ParaStart(true) &&
         data_.GetOffsBeforeItem(itemNo) >= endOffs;
}

// Call only while a text run is open, since runHead_ and the other run members must describe one.
// One header serves the whole run, so whatever it states has to match. Each joined item also
// starts its own line: two items of style 2 in paragraph style 0 share a header with count 2. A
// run whose head continues a line has runParaRef_ -1, which a ParaNo of 0 or more does not match.
bool TZTFItemWriter::CanJoinTextRun(Integer itemNo) const {
  const TCustomZTItemInfo& item = *data_.GetItem(itemNo);
  const TCustomZTItemInfo& head = *data_.GetItem(runHead_);
  if (!IsText(item) || item.SameAsPrev() || item.Checkpoint || item.StyleNo != head.StyleNo ||
      item.ParaNo != runParaRef_ || item.Tag != head.Tag || item.Hint != head.Hint)
    return false;
  const TZTFTextLine line = LineForm(item.ItemText, item.ItemOptions.IsUnicode(), binary_);
  return RecordOptions(item, line) == runOptions_ && line.hex == runHex_;
}

void TZTFItemWriter::StartTextRun(Integer itemNo, Integer startItemNo) {
  const TCustomZTItemInfo& item = *data_.GetItem(itemNo);
  runHead_ = itemNo;
  // In page scope the first item keeps its paragraph number even when it continues a line, because
  // the item it continues is not in the output.
  const bool keepPara = PageScope() && itemNo == startItemNo;
  runParaRef_ = item.SameAsPrev() && !keepPara ? -1 : item.ParaNo;
  if (IsText(item)) {
    const TZTFTextLine line = LineForm(item.ItemText, item.ItemOptions.IsUnicode(), binary_);
    runOptions_ = RecordOptions(item, line);
    runHex_ = line.hex;
  }
}

// Writes the count items that end just before endItemNo: 7 and 3 mean items 4, 5 and 6. A count of
// 0 leaves the pending state alone.
void TZTFItemWriter::WriteTextRun(Integer endItemNo, Integer count) {
  if (count <= 0) return;
  Integer first = endItemNo - count;
  const TCustomZTItemInfo& head = *data_.GetItem(first);
  Integer paraRef = runParaRef_;
  std::uint8_t options = runOptions_;
  // Comes before the checkpoint because it may write empty lines, which would otherwise separate
  // the checkpoint from its text.
  TakeLineStart(paraRef, options);
  WriteCheckpointOf(head);
  // The header's paragraph reference holds for each of its lines, so the item that must continue
  // the line gets a header of its own with -1. A run of 3 becomes records of 1 and 2.
  if (forceSameAsPrev_) {
    forceSameAsPrev_ = false;
    WriteTextHeader(head.StyleNo, 1, -1, ZTContinuingOptions(TZTItemOptions(runOptions_)).bits, runHex_, &head);
    WriteLine(LineOf(first));
    ++first;
    --count;
    if (count == 0) return;
  }
  WriteTextHeader(head.StyleNo, count, paraRef, options, runHex_, &head);
  for (Integer i = first; i < endItemNo; ++i) WriteLine(LineOf(i));
}

void TZTFItemWriter::TakeLineStart(Integer& paraRef, std::uint8_t& options) {
  wroteRecord_ = true;
  if (startsLeft_.empty()) return;
  // A record that continues a line takes over the newest start left, and older ones become empty
  // lines. With starts for paragraph styles 1 and 2 left, a record with -1 is written with 2 after
  // an empty line with 1. The pop must precede WriteStartsLeft, or that start would be written
  // twice.
  if (paraRef < 0) {
    paraRef = startsLeft_.back().paraRef;
    options = ZTStartingOptions(TZTItemOptions(options), startsLeft_.back().options).bits;
    startsLeft_.pop_back();
  }
  WriteStartsLeft();
}

void TZTFItemWriter::WriteStartsLeft() {
  // Empty lines use text style 0, and one encoded line serves them all.
  const TZTFTextLine line = ZTFEncodeTextLine({}, UnicodeTextStyle(0), data_.GetStyleCodePage(0), binary_);
  for (const TLineStart& start : startsLeft_) {
    TZTItemOptions options = ZTStartingOptions(TZTItemOptions(), start.options);
    if (line.unicode) options.Include(ztioUnicode);
    WriteTextHeader(0, 1, start.paraRef, options.bits, line.hex, nullptr);
    WriteLine(line);
  }
  startsLeft_.clear();
}

// Offsets count from 1 in text: for "hello", startOffs 2 and endOffs 4 give characters 1 to 3,
// that is "el". A non-text item is written as an empty line in its associated text style. keepPara
// records the paragraph number even when the start is cut off.
void TZTFItemWriter::WritePartialText(Integer itemNo, Integer startOffs, Integer endOffs, bool keepPara) {
  const TCustomZTItemInfo& item = *data_.GetItem(itemNo);
  const bool startIncluded = data_.GetOffsBeforeItem(itemNo) >= startOffs;
  const bool text = IsText(item);
  const Integer styleNo = text ? item.StyleNo : item.GetAssociatedTextStyleNo();
  Integer paraRef = -1;
  if ((startIncluded && !item.SameAsPrev()) || keepPara) paraRef = item.ParaNo;
  const bool force = forceSameAsPrev_;
  forceSameAsPrev_ = false;
  if (force) paraRef = -1;
  TZTFTextLine line;
  if (text) {
    const bool unicode = item.ItemOptions.IsUnicode();
    const std::size_t width = unicode ? 2 : 1;
    const std::size_t len = item.ItemText.size() / width;
    const std::size_t from = static_cast<std::size_t>(std::clamp<Integer>(startOffs - 1, 0, static_cast<Integer>(len)));
    const std::size_t to = static_cast<std::size_t>(std::clamp<Integer>(endOffs - 1, 0, static_cast<Integer>(len)));
    // Offsets are in characters and substr works in bytes, hence the width. A range that is empty
    // or reversed after clamping gives an empty line.
    const std::string_view part = to > from ? std::string_view(item.ItemText).substr(from * width, (to - from) * width)
                                            : std::string_view();
    line = ZTFEncodeTextLine(part, unicode, data_.GetItemCodePage(itemNo), binary_);
  } else {
    line.unicode = UnicodeTextStyle(styleNo);
    line.hex = line.unicode && !binary_;
  }
  TZTItemOptions options(RecordOptions(item, line));
  if (force) options = ZTContinuingOptions(options);
  TakeLineStart(paraRef, options.bits);
  // The checkpoint belongs to the item's start, so a fragment that begins later leaves it out.
  if (startIncluded) WriteCheckpointOf(item);
  WriteTextHeader(styleNo, 1, paraRef, options.bits, line.hex, text ? &item : nullptr);
  WriteLine(line);
}

void TZTFItemWriter::WriteItem(Integer itemNo, TZTMultiDrawItemPart* part) {
  TCustomZTItemInfo& item = *data_.GetItem(itemNo);
  const bool force = std::exchange(forceSameAsPrev_, false);
  const TZTItemOptions own = item.ItemOptions;
  // An item that would continue a line opens the newest line left by an item that wrote nothing,
  // unless it was forced to continue.
  const bool takesStart = !force && runParaRef_ < 0 && !startsLeft_.empty();
  const Integer paraRef = takesStart ? startsLeft_.back().paraRef : runParaRef_;
  const TZTItemOptions options = takesStart ? ZTStartingOptions(own, startsLeft_.back().options) : own;
  // Whether the item writes a record is known once it has: the starts left go before it.
  platform::TMemoryStream record;
  WriteCheckpointOf(item, record);
  const platform::Int64 checkpointEnd = record.Position();
  {
    // The item writes its header from its own options: for its record they open what it took.
    struct TOwnOptions {
      TCustomZTItemInfo& item;
      TZTItemOptions options;
      // Runs on an exception too, so a failed save does not leave the document's item with
      // borrowed options.
      ~TOwnOptions() { item.ItemOptions = options; }
    } restore{item, own};
    item.ItemOptions = options;
    auto save = [&] { item.SaveZTF(record, &data_, itemNo, paraRef, item.ItemText, part, force); };
    if (item.StyleNo == ztsnListMarker && scope_ != ztfss_Full && scope_ != ztfss_Selection)
      data_.SaveZTFPageMarker(itemNo, save);
    else
      save();
  }
  // A checkpoint alone does not count as a record. If the item wrote nothing, a start it was to
  // take stays in the list, and a start of its own is added.
  if (record.Size() > checkpointEnd) {
    if (takesStart) startsLeft_.pop_back();
    wroteRecord_ = true;
    WriteStartsLeft();
  } else if (!takesStart && !force && paraRef >= 0) {
    startsLeft_.push_back(TLineStart{paraRef, options});
  }
  // Copied last, so that the empty lines from WriteStartsLeft stand before the item and its
  // checkpoint.
  if (record.Size() > 0) stream_.WriteBuffer(record.Memory(), record.Size());
}

void TZTFItemWriter::WriteItems() {
  Integer startItemNo = -1, endItemNo = -1, startOffs = 0, endOffs = 0;
  TZTMultiDrawItemPart* firstPart = nullptr;
  TZTMultiDrawItemPart* lastPart = nullptr;
  TCustomZTItemInfo* selectedItem = nullptr;
  data_.GetSaveRange(scope_, startItemNo, endItemNo, startOffs, endOffs, firstPart, lastPart, selectedItem);
  if (selectedItem) {
    selectedItem->SaveZTFSelection(stream_, &data_, -1, selectedItem->ParaNo);
    return;
  }
  if (startItemNo < 0 || startItemNo > endItemNo || endItemNo >= data_.ItemCount()) return;
  const Integer lastItemNo = endItemNo;
  // The document's trailing checkpoint is written only when the range reaches the very end. This
  // is settled now because endItemNo changes below.
  const bool coversDocEnd =
      lastItemNo == data_.ItemCount() - 1 && endOffs >= data_.GetOffsAfterItem(lastItemNo) && !lastPart;
  auto writeEndCheckpoint = [&] {
    if (coversDocEnd && data_.NotAddedCP()) ZTFWriteCheckpoint(stream_, *data_.NotAddedCP());
  };

  if (startItemNo == endItemNo && (data_.GetOffsBeforeItem(startItemNo) < startOffs ||
                                   data_.GetOffsAfterItem(startItemNo) > endOffs)) {
    WritePartialText(startItemNo, startOffs, endOffs, PageScope());
    writeEndCheckpoint();
    return;
  }

  if (firstPart) {
    runParaRef_ = data_.GetItem(startItemNo)->ParaNo;
    WriteItem(startItemNo, firstPart);
    ++startItemNo;
  } else if (scope_ == ztfss_Selection) {
    // A selection that begins inside a list paragraph is preceded by the paragraph's marker. With
    // the marker at item 4 and the selection starting at item 6, item 4 is written first and item
    // 6 is forced onto its line.
    const Integer paraFirst = data_.GetFirstParaItem(startItemNo);
    if (paraFirst < startItemNo && data_.GetItem(paraFirst)->StyleNo == ztsnListMarker) {
      runParaRef_ = data_.GetItem(paraFirst)->ParaNo;
      WriteItem(paraFirst, nullptr);
      forceSameAsPrev_ = true;
    }
  }
  if (lastPart) --endItemNo;

  // n counts the text items gathered but not yet written; they are the ones directly before i.
  Integer n = 0;
  bool lastNonText = false;
  for (Integer i = startItemNo; i <= endItemNo; ++i) {
    const TCustomZTItemInfo& item = *data_.GetItem(i);
    if (i == startItemNo) {
      const bool cut = data_.GetOffsBeforeItem(i) < startOffs;
      if ((IsText(item) || IsStartAfterAssocItem(i, startOffs)) && (cut || PageScope())) {
        WritePartialText(i, startOffs, data_.GetOffsAfterItem(i), PageScope());
        continue;
      }
      // A non-text item cannot be split, so one whose start is cut off is skipped.
      if (cut) continue;
    }
    if (n > 0 && CanJoinTextRun(i)) {
      ++n;
      continue;
    }
    WriteTextRun(i, n);
    n = 0;
    StartTextRun(i, startItemNo);
    if (IsText(item)) {
      n = 1;
      lastNonText = false;
    } else {
      // With endOffs 0 the range ends in front of the last item, so it is not written. lastNonText
      // is still set, which lets the check after the loop write an empty line for it.
      if (!(i == lastItemNo && endOffs == 0)) WriteItem(i, nullptr);
      lastNonText = true;
    }
  }

  if (endItemNo >= startItemNo) {
    const TCustomZTItemInfo& last = *data_.GetItem(endItemNo);
    if (lastNonText && n == 0 && IsEndBeforeAssocItem(endItemNo, endOffs)) {
      WritePartialText(endItemNo, data_.GetOffsBeforeItem(endItemNo), endOffs, false);
    } else if (n > 0 && IsText(last) && !lastPart && data_.GetOffsAfterItem(endItemNo) > endOffs) {
      // The cut item is already counted in n. For a run of items 3 to 5 that ends inside 5, items
      // 3 and 4 are written whole and then part of 5.
      WriteTextRun(endItemNo, n - 1);
      WritePartialText(endItemNo, data_.GetOffsBeforeItem(endItemNo), endOffs, PageScope());
    } else {
      WriteTextRun(endItemNo + 1, n);
    }
  }
  if (lastPart) {
    // Undoes the decrement made before the loop, which kept this partly covered item out of the
    // runs.
    ++endItemNo;
    runParaRef_ = data_.GetItem(endItemNo)->ParaNo;
    WriteItem(endItemNo, lastPart);
  }
  // Starts with nothing written after them are kept where something was written before them; a
  // range of items that write nothing gives nothing.
  if (wroteRecord_) WriteStartsLeft();
  writeEndCheckpoint();
}

}  // namespace zt
