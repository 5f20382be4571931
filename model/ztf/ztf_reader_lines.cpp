// The reader's line cutting and record headers.
#include <cstring>

#include "foundation/graphics/zt_background.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/ztf/ztf_lines.h"
#include "foundation/ztf/ztf_style_refs.h"
#include "model/doc_parameters.h"
#include "model/zt_item_registry.h"
#include "model/ztf/ztf_reader.h"

namespace zt {
namespace {

// Cuts native-format data into lines and builds items, checkpoints and background settings from
// them. Read repeats CutLine, ProcessLine and EndLine until the data ends: mode_ says how the next
// line is cut, state_ says whether it is a header, data or skipped, and h_ holds the record in
// progress. ProcessLine may change mode_, and EndLine then steps over the terminator by the new
// mode, so the three calls must keep this order. Style numbers pass through mappings that the
// constructor takes from the document and the destructor gives back.
constexpr char kCR = 13;
constexpr char kLF = 10;

// Ends a UTF-16 line at the bytes 29 20, which are U+2029 in little-endian order, or at a zero
// code unit. The bounds test comes first, so a lone last byte is never a terminator.
bool IsUnicodeEnd(std::string_view d, std::size_t pos) {
  return pos + 1 < d.size() && ((d[pos] == 0x29 && d[pos + 1] == 0x20) || (d[pos] == 0 && d[pos + 1] == 0));
}

}  // namespace

TZTFReader::TZTFReader(TCustomZTData& doc, const TZTFReadArgs& args)
    : FirstIndex(args.Index), doc_(doc), pictures_(doc), args_(args), style_(doc.GetZTStyle()), options_(doc.GetZTFOptions()) {
  startAtEnd_ = args.Index == doc.ItemCount();
  if (startAtEnd_) {
    chainPos_ = doc.lastCP_;
    pendingIsEnd_ = !args.EditFlag && doc.notAddedCP_ != nullptr;
  } else {
    chainPos_ = doc.GetCheckpointBefore(args.Index);
  }
  // Replacing starts from empty properties and extra documents, whatever the stream brings. The
  // test against &doc keeps the document being loaded from clearing itself.
  if (args.AllowReplaceStyles) {
    if (platform::TStringList* props = doc.GetDocProperties()) props->Clear();
    if (platform::TStringList* extra = doc.GetExtraDocuments()) {
      for (Integer i = 0; i < extra->Count(); ++i)
        if (auto* d = dynamic_cast<TCustomZTData*>(extra->Objects(i)); d && d != &doc) d->Clear();
    }
  }
  mappings_ = doc.InitStyleMappings();
  // A copy names styles by number only: pasted on another style sheet, a number may be missing.
  if (mappings_->Users == 1) mappings_->UnknownStylesToZero = args.EditFlag;
  if (mappings_->UnknownStylesToZero) options_.Include(ztfoConvUnknownStylesToZero);
  // A read nested in a read of the same root (a note's text, a cell) adds to its warnings.
  try {
    if (mappings_->Users == 1) doc.SetZTFWarnings({});
    doc.BeginMarkerUpdate();
  } catch (...) {
    // A constructor that throws gets no destructor call, so the mappings taken above have to be
    // given back here.
    doc.DoneStyleMappings(args.AsSubDoc);
    throw;
  }
  markerUpdate_ = true;
}

TZTFReader::~TZTFReader() {
  // The tail goes back before the mappings are released and the marker update ends. An exception
  // must not leave a destructor, so one from EndMarkerUpdate is swallowed.
  ReattachTail();
  if (mappings_) doc_.DoneStyleMappings(args_.AsSubDoc);
  if (markerUpdate_) {
    try {
      doc_.EndMarkerUpdate();
    } catch (...) {
    }
  }
}

void TZTFReader::Warn(TZTFWarning w) {
  TZTFWarnings all = doc_.GetZTFWarnings();
  if (all.Contains(w)) return;
  all.Include(w);
  doc_.SetZTFWarnings(all);
}

// Succeeds only when the data ends between records: a header that promises 3 data lines and is
// followed by 2 leaves state_ at rstData or rstSkip and gives false. Lines are views into data, so
// its bytes must stay in place until the call returns.
bool TZTFReader::Read(std::string_view data) {
  data_ = data;
  pos_ = 0;
  while (pos_ < data_.size()) {
    const std::size_t start = pos_;
    std::string_view line;
    if (!CutLine(line)) return false;
    if (!ProcessLine(line)) return false;
    if (!EndLine()) return false;
    if (pos_ == start) return false;  // nothing consumed: the data cannot be cut further
  }
  return state_ == rstHeader;
}

// Cuts the line at pos_ by the current mode; its terminator is left for EndLine.
bool TZTFReader::CutLine(std::string_view& line) {
  const std::size_t size = data_.size();
  if (mode_ == rmBinary) {
    if (size - pos_ < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
    // The length is little-endian: 05 01 00 00 gives 261, so the line is the next 261 bytes and
    // pos_ moves by 265. The test above guarantees that size - pos_ is at least 4, so the
    // subtraction below cannot wrap round.
    const std::uint32_t len = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
    if (len > 0x7FFFFFFFu || len > size - pos_ - 4) return false;
    line = data_.substr(pos_ + 4, len);
    pos_ += 4 + len;
    return true;
  }
  const std::size_t start = pos_;
  // Stepping by two keeps the search on code unit boundaries: in 41 29 20 42 the pair 29 20 lies
  // across two units and does not end the line.
  if (mode_ == rmUnicode) {
    std::size_t p = pos_;
    while (p + 1 < size && !IsUnicodeEnd(data_, p)) p += 2;
    if (p + 1 == size) return false;  // half a code unit at the end
    line = data_.substr(start, p - start);
    pos_ = p;
    return true;
  }
  const char* d = data_.data();
  std::size_t p = pos_;
  while (p < size) {
    const char c = d[p];
    if (static_cast<unsigned char>(c) <= kCR && (c == kCR || c == kLF || c == 0)) break;
    ++p;
  }
  line = data_.substr(start, p - start);
  pos_ = p;
  return true;
}

// Steps over the terminator of the line just processed, by the mode it left.
bool TZTFReader::EndLine() {
  const std::size_t size = data_.size();
  switch (mode_) {
    case rmBinary:
      mode_ = rmText;
      return true;
    case rmUnicode:
    case rmAfterUnicode:
      if (IsUnicodeEnd(data_, pos_)) pos_ += 2;
      if (mode_ == rmAfterUnicode) mode_ = rmText;
      return true;
    case rmBeforeBinary:
    case rmBeforeUnicode:
      // CR LF is compulsory here because payload follows directly. If LF were optional, a block of
      // length 10, whose first byte is 0A, could lose that byte.
      if (size - pos_ < 2 || data_[pos_] != kCR || data_[pos_ + 1] != kLF) return false;
      pos_ += 2;
      mode_ = mode_ == rmBeforeBinary ? rmBinary : rmUnicode;
      return true;
    case rmText:
      if (pos_ < size && data_[pos_] == 0) {
        ++pos_;  // a zero byte ends the line on its own
        return true;
      }
      // CR, LF and CR LF each end one line, while CR CR ends two, so empty lines survive and keep
      // their place in a record's line count.
      if (pos_ < size && data_[pos_] == kCR) ++pos_;
      if (pos_ < size && data_[pos_] == kLF) ++pos_;
      return true;
  }
  return false;
}

bool TZTFReader::ProcessLine(std::string_view line) {
  switch (state_) {
    case rstHeader:
      return ReadHeader(line) && StartRecord();
    case rstData:
      return ReadDataLine(line);
    case rstSkip:
      return SkipLine();
  }
  return false;
}

// Turns a stream style number into one of the sheet. With the mapping 4, 0, 7 the number 2 becomes
// 7, while 3 warns and then becomes 0 or fails the read, as the option says. A number found by
// name already belongs to the sheet and skips the mapping. Numbers must be 0 or more, which
// ReadHeader checks before the call.
bool TZTFReader::CheckTextStyle(Integer& styleNo, bool byName) {
  const bool toZero = options_.Contains(ztfoConvUnknownStylesToZero);
  if (mappings_->TextStyles && !byName) {
    if (styleNo >= mappings_->TextStyles->Count()) {
      Warn(ztfwConvUnknownStyles);
      if (!toZero) return false;
      styleNo = 0;
    } else {
      styleNo = mappings_->TextStyles->Items(styleNo);
    }
  }
  if (style_ && styleNo >= style_->TextStyles()->Count()) {
    Warn(ztfwConvUnknownStyles);
    if (!toZero) return false;
    styleNo = 0;
  }
  return true;
}

bool TZTFReader::CheckParaStyle(Integer& paraNo, bool byName) {
  if (mappings_->ParaStyles && !byName) {
    if (paraNo >= mappings_->ParaStyles->Count()) {
      Warn(ztfwConvUnknownStyles);
      return false;
    }
    paraNo = mappings_->ParaStyles->Items(paraNo);
  }
  if (style_ && paraNo >= style_->ParaStyles()->Count()) {
    Warn(ztfwConvUnknownStyles);
    if (!options_.Contains(ztfoConvUnknownStylesToZero)) return false;
    paraNo = 0;
  }
  return true;
}

// Reads the fields in stream order: style, line count, paragraph, options, read type, tag, then
// what the kind adds. The writer's -9 2 0 0 0 0 1 is thus a document record with two data lines,
// read type 0 and ExtraValue 1, text styles.
bool TZTFReader::ReadHeader(std::string_view line) {
  static const TZTFNoStyleNames noNames;
  const IZTFStyleNames& names = style_ ? static_cast<const IZTFStyleNames&>(*style_) : noNames;
  TZTFCursor p(line);
  h_.DataRead = 0;
  h_.AssociatedTextStyleNameUsed = false;
  h_.Item.reset();
  h_.Name.clear();
  bool styleByName = false, paraByName = false;
  ZTFReadTextStyle(names, p, h_.StyleNo, styleByName, h_.UTF8Strings);
  if (h_.StyleNo == ztfrkVersion) {
    h_.DataCount = 0;
    Integer version = 0, subVersion = 0, utf8 = 0;
    if (!ZTFReadInteger(p, version) || !ZTFReadInteger(p, subVersion)) return false;
    h_.Version = version;
    h_.SubVersion = subVersion;
    h_.UTF8Strings = ZTFReadInteger(p, utf8) && utf8 >= 1;
    return true;
  }
  if (!ZTFReadInteger(p, h_.DataCount) || h_.DataCount < 0) return false;
  if (!ZTFReadParaStyle(names, p, h_.ParaNo, paraByName, h_.UTF8Strings)) return false;
  const Integer kind = h_.StyleNo;
  if (kind != ztfrkDocument && kind != ztfrkBackground && kind != ztfrkCheckpoint) {
    h_.Item = CreateItemByStyleNo(kind, &doc_);
    if (h_.Item) h_.Item->BeforeLoading(ztlfZTF);
  }
  // A 1.1 stream has no options field; taking one from it would shift the read type and tag by one
  // field.
  if (h_.Version >= 1 && h_.SubVersion >= 2) {
    Integer options = 0;
    if (!ZTFReadInteger(p, options)) return false;
    if (h_.Item) h_.Item->ItemOptions.bits = static_cast<std::uint8_t>(options & ZTFItemOptionsMask);
  }
  if (!ZTFReadInteger(p, h_.ReadType) || h_.ReadType < 0 || h_.ReadType > 3) return false;
  std::u16string tag;
  if (!ZTFReadString(p, h_.Version > 1 || h_.SubVersion > 2, h_.UTF8Strings, tag)) return false;

  if (kind == ztfrkDocument) {
    if (!ZTFReadInteger(p, h_.ExtraValue)) return false;
    // 7 is drParameters. The reset happens at the header because the record may have no data
    // lines, and the parameters must still lose their old values then.
    if (h_.ExtraValue == 7 && args_.AllowReplaceStyles && options_.Contains(ztfoLoadDocProperties)) {
      if (TZTDocParameters* params = doc_.GetDocParameters(false)) params->Reset();
    }
  } else if (kind == ztfrkCheckpoint) {
    h_.CheckPointTag = std::move(tag);
  } else if (h_.Item) {
    h_.Item->Tag = std::move(tag);
  }

  if (kind >= 0 && kind != ZTParaDefaultStyleNo) {
    if (!CheckTextStyle(h_.StyleNo, styleByName)) return false;
    if (h_.Item) h_.Item->StyleNo = h_.StyleNo;
  }
  if (h_.Item && h_.ParaNo >= 0 && !CheckParaStyle(h_.ParaNo, paraByName)) return false;
  if (h_.Item) h_.Item->ParaNo = h_.ParaNo;

  if (kind == ztfrkBackground) {
    Integer backStyle = 0, color = 0;
    if (!ZTFReadInteger(p, backStyle) || !ZTFReadInteger(p, color)) return false;
    if (backStyle < bsNoBitmap || backStyle > bsBottomRight) return false;
    if (options_.Contains(ztfoLoadBack) && args_.AllowReplaceStyles) {
      if (args_.Color) *args_.Color = color;
      if (args_.Background) {
        args_.Background->Style = static_cast<TBackgroundStyle>(backStyle);
        args_.Background->FreeImage();
      }
    }
  } else if (kind == ztfrkCheckpoint) {
    h_.RaiseEvent = 0;
    h_.PersistentCheckpoint = 0;
    if (!p.AtEnd() && !ZTFReadInteger(p, h_.RaiseEvent)) return false;
    if (!p.AtEnd() && !ZTFReadInteger(p, h_.PersistentCheckpoint)) return false;
  } else if (h_.Item) {
    std::size_t pos = p.pos;
    if (!h_.Item->ReadZTFHeaderTail(line, pos, &doc_, h_.UTF8Strings, h_.AssociatedTextStyleNameUsed)) return false;
  }
  return true;
}

bool TZTFReader::StartRecord() {
  const Integer kind = h_.StyleNo;
  if (kind == ztfrkVersion) return true;
  if (h_.DataCount == 0) return InsertHeaderItem();
  const bool ownLines = kind == ztfrkCheckpoint || kind == ztfrkBackground || kind == ztfrkDocument;
  if (ownLines || (h_.Item && h_.Item->GetBoolValue(ztbpRequiresZTFLines))) {
    state_ = rstData;
    if (kind >= 0 && h_.Item && h_.Item->ItemOptions.IsUnicode() && h_.ReadType != 3) mode_ = rmBeforeUnicode;
  } else {
    state_ = rstSkip;
  }
  if (state_ == rstSkip && h_.ReadType == 2 && h_.DataCount == 1) mode_ = rmBeforeBinary;
  return true;
}

bool TZTFReader::SkipLine() {
  ++h_.DataRead;
  // With a DataCount of 3 the switch comes after the second line, so the third is cut by its
  // length and bytes in it that look like line ends are not taken for them.
  if (h_.ReadType == 2 && h_.DataRead == h_.DataCount - 1) mode_ = rmBeforeBinary;
  if (h_.DataRead < h_.DataCount) return true;
  state_ = rstHeader;
  return InsertHeaderItem();  // nothing for a record of an unknown type
}

void TZTFReader::EndRecord() {
  state_ = rstHeader;
  // The last text line still has its two-byte terminator ahead; this mode lets EndLine skip it and
  // then return to text for the next header.
  if (mode_ == rmUnicode) mode_ = rmAfterUnicode;
}

bool TZTFReader::ReadDataLine(std::string_view line) {
  const Integer kind = h_.StyleNo;
  const Integer lineNo = h_.DataRead;
  bool ok = true;
  if (kind == ztfrkDocument) {
    ok = ReadDocumentLine(line);
  } else if (kind == ztfrkBackground) {
    ok = ReadBackgroundLine(line);
  } else if (kind == ztfrkCheckpoint) {
    if (lineNo == 0 && !pending_ && !pendingIsEnd_) {
      pending_ = std::make_unique<TZTCPInfo>();
      pending_->Name = ZTFToString(line, h_.UTF8Strings);
      pending_->Tag = h_.CheckPointTag;
      pending_->RaiseEvent = h_.RaiseEvent != 0;
      pending_->Persistent = h_.PersistentCheckpoint != 0;
    }
  } else if (kind >= 0) {
    ok = InsertTextLine(line);
  } else if (h_.Item) {
    ok = h_.Item->ReadZTFLine(line, &doc_, h_.ReadType, lineNo, h_.DataCount, h_.Name, mode_, state_,
                              h_.UTF8Strings, h_.AssociatedTextStyleNameUsed);
  }
  if (!ok) return false;
  ++h_.DataRead;
  if (h_.DataRead < h_.DataCount) return true;
  EndRecord();
  if (kind >= 0) {
    h_.Item.reset();  // the prototype of the text lines
    return true;
  }
  if (kind < 0 && kind != ztfrkDocument && kind != ztfrkBackground && kind != ztfrkCheckpoint)
    return InsertHeaderItem();
  return true;
}

}  // namespace zt
