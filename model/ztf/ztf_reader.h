// The native-format reader: one read of a stream into a document. The whole rest of the stream
// is parsed in place, line by line, with the line modes the records ask for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/zt_data.h"

namespace zt {

class TZTMarkerItemInfo;

// The record header being read.
struct TZTFHeader {
  Integer StyleNo = 0;
  Integer ParaNo = 0;
  Integer ReadType = 0;
  Integer ExtraValue = 0;  // the document record's sub-kind
  Integer DataCount = 0;
  Integer DataRead = 0;    // data lines consumed so far
  std::unique_ptr<TCustomZTItemInfo> Item;  // owned until inserted
  TZTRawByteString Name;
  Integer Version = 1;
  Integer SubVersion = 0;
  bool UTF8Strings = false;
  Integer RaiseEvent = 0;
  Integer PersistentCheckpoint = 0;
  TZTTag CheckPointTag;
  bool AssociatedTextStyleNameUsed = false;
};

// Record kinds (negative style numbers) of the native format.
inline constexpr Integer ztfrkVersion = -8;
inline constexpr Integer ztfrkDocument = -9;
inline constexpr Integer ztfrkBackground = -7;
inline constexpr Integer ztfrkCheckpoint = -2;

struct TZTFReadArgs {
  Integer Index = 0;
  bool AsSubDoc = false;
  bool EditFlag = false;
  bool AppendMode = false;
  bool AllowReplaceStyles = false;
  Integer ParaNo = -1;
  TZTLayoutInfo* Layout = nullptr;
  TZTBackground* Background = nullptr;
  platform::TColor* Color = nullptr;
};

class TZTFReader {
 public:
  TZTFReader(TCustomZTData& doc, const TZTFReadArgs& args);
  ~TZTFReader();
  TZTFReader(const TZTFReader&) = delete;
  TZTFReader& operator=(const TZTFReader&) = delete;

  // Reads every record of `data`; True when it ended at a record boundary. Exceptions of items
  // and style readers propagate.
  bool Read(std::string_view data);
  // After a read that raised nothing: the empty text after a trailing list marker and the
  // paragraph styles of the paragraphs the read touched.
  void Complete();
  // Always, last: mappings released, the pending checkpoint settled, the header freed.
  void Finish(bool success);

  Integer FirstIndex;  // the first inserted item (the clamped request when none)
  Integer ItemsAfterFirst = 0;
  bool FullReformat = false;

 private:
  // Lines.
  bool CutLine(std::string_view& line);
  bool EndLine();
  bool ProcessLine(std::string_view line);
  // Records.
  bool ReadHeader(std::string_view line);
  bool StartRecord();
  bool ReadDataLine(std::string_view line);
  bool SkipLine();
  void EndRecord();
  bool ReadDocumentLine(std::string_view line);
  bool ReadBackgroundLine(std::string_view line);
  bool ReadStyles(std::string_view line, Integer kind);
  bool LoadExtraDocument(std::string_view line);
  bool LoadPrevMarkers(std::string_view line);
  // The bytes of a hex or binary line: a view of the line, or of `decoded`.
  bool DecodePayload(std::string_view line, std::string& decoded, std::string_view& bytes) const;
  bool CheckTextStyle(Integer& styleNo, bool byName);
  bool CheckParaStyle(Integer& paraNo, bool byName);
  void Warn(TZTFWarning w);
  // Items.
  bool InsertTextLine(std::string_view line);
  bool InsertHeaderItem();
  bool PlaceItem(std::unique_ptr<TCustomZTItemInfo> item, TZTRawByteString text, Integer paraNo);
  void MapListNo(TZTMarkerItemInfo& marker);
  void ApplyParagraphRule(TCustomZTItemInfo& item, Integer paraNo);
  bool ConvertText(TCustomZTItemInfo& item, TZTRawByteString& text);
  void LinkPending(TCustomZTItemInfo& item);
  void DropStreamCheckpoint();
  void DetachTail();
  void ReattachTail();
  void InsertAfterTrailingMarker();
  void InsertTextAfterMarker(Integer markerNo);
  void AdjustParaNoOfPara(Integer itemNo);

  TCustomZTData& doc_;
  TCustomZTData::TPictureReadScope pictures_;  // the budget of the read's pictures
  TZTFReadArgs args_;
  TZTStyle* style_;
  TZTFOptions options_;
  TCustomZTData::TZTFStyleMappings* mappings_ = nullptr;
  bool markerUpdate_ = false;  // marker counting held back until the read ends
  TZTFHeader h_;
  TZTFReadMode mode_ = rmText;
  TZTFReadState state_ = rstHeader;
  std::string_view data_;
  std::size_t pos_ = 0;
  // Pending checkpoint: the document's end checkpoint, or one read from the stream.
  bool pendingIsEnd_ = false;
  std::unique_ptr<TZTCPInfo> pending_;
  TZTCPInfo* chainPos_ = nullptr;
  bool startAtEnd_ = false;
  bool firstPhase_ = true;
  Integer lastInserted_ = -1;
  std::vector<TCustomZTItemInfo*> tail_;  // items after the insertion point, last first
  std::u16string extraName_;
  Integer streamListNo_ = -1;  // the last marker's list number as the stream gave it
};

}  // namespace zt
