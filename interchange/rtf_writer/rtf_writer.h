// The RTF writer: a document (or its selection, or the body of a document inside an item) as
// RTF text. One TZTRTFWriter serves one call; it writes paragraph and character formatting
// whenever they change, text with RTF escapes and Unicode, and lets every other item write
// itself (Level tells items how deep in tables the text is). A top call (Level 0, a complete
// document) makes the font, colour and list tables and writes the header and the closing brace;
// it always gives a complete RTF document, also for an empty one.
#pragma once

#include <memory>
#include <string>

#include "model/document_interchange.h"
#include "platform/rtl/streams.h"

namespace zt {

class TCustomZTData;
class TZTStyle;
class TZTListLevel;
class TParaInfo;
class TZTRTFTables;
class TZTIntegerList;

class TZTRTFWriter {
 public:
  TZTRTFWriter(TCustomZTData& Data, platform::TStream& Stream, const TZTRTFSaveArgs& Args);
  ~TZTRTFWriter();
  TZTRTFWriter(const TZTRTFWriter&) = delete;
  TZTRTFWriter& operator=(const TZTRTFWriter&) = delete;

  // False when writing failed; what was written stays in the stream.
  bool Write();

 private:
  bool TopCall() const { return args_.Level == 0 && args_.CompleteDocument; }
  // The text of a note, a header or a footer: a destination group of its own, which readers
  // such as LibreOffice parse afresh, forgetting the Unicode count the document's header set.
  bool StoryCall() const { return args_.Level == 0 && !args_.CompleteDocument; }
  // The header's \ucN again, so that no character after a \uN is skipped.
  void WriteStoryUnicodeCount();
  void WriteBody(Integer startItemNo, Integer endItemNo, Integer startOffs, Integer endOffs);
  void WriteDocumentHeader();
  void WriteHeaderFooterGroup(const char* name, TCustomZTData* doc);
  void WriteSelectionListStart(Integer startItemNo);
  void WriteItem(Integer i, Integer startItemNo, Integer endItemNo, Integer startOffs, Integer endOffs);
  void WriteParagraphStart(Integer i, Integer startItemNo);
  void WriteBookmark(const std::u16string& checkpointName, bool countIt);
  // Opens a hyperlink field for item i; false when the item is no link (or its target empty).
  bool OpenHyperlink(Integer i);
  void WriteText(Integer i, Integer styleNo, const std::string& text);

  // ---- Formatting (rtf_formatting.cpp).
  // The paragraph formatting of paragraph style paraNo (with the list marker at markerItemNo, or
  // -1), in style-sheet form or for the body.
  void WriteParaFormatting(Integer paraNo, Integer markerItemNo, bool inStyleSheet);
  void WriteBorder(const TParaInfo& para, Integer& spaceBefore, Integer& spaceAfter);
  void WriteTextFormatting(Integer styleNo, bool inStyleSheet);
  void WriteStyleSheet();
  // "\s%d" when the style sheet is written and paragraph style paraNo is a standard style.
  void WriteParaStyleReference(Integer paraNo);
  void WriteRTFCode(const std::string& code) { stream_.WriteString(code); }
  std::string EscapeName(const std::u16string& name) const;
  // A style name for the style sheet group: escaped, without ";".
  std::string StyleSheetName(const std::string& name) const;
  const TZTListLevel* MarkerLevel(Integer markerItemNo) const;
  bool SavesStyleSheet() const;
  bool DuplicateUnicode() const;
  Integer Twips(Integer length) const;

  TCustomZTData& data_;
  platform::TStream& stream_;
  TZTRTFSaveArgs args_;
  TZTStyle* style_;
  std::uint32_t options_;
  // The tables and lists a top call makes.
  std::unique_ptr<TZTRTFTables> ownTables_;
  std::unique_ptr<TZTIntegerList> ownStyleToFont_, ownList1_, ownList2_;

  Integer curParaNo_ = -1;
  Integer curStyleNo_ = -1;
  const TZTListLevel* curListLevel_ = nullptr;
  Integer bookmarkNo_ = 0;
};

// TCustomZTData::SaveRTF: the document written through a memory stream, then the file replaced
// in one step; False on any failure, the target untouched.
bool SaveDocumentRTF(TCustomZTData& Data, const std::string& FileName, bool SelectionOnly, platform::TColor Color,
                     TZTBackground* Background);

}  // namespace zt
