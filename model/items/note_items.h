// Footnotes and endnotes: numbered sequence items that own a document with the note text, and
// note references, labels inside a note's text that show the number of the note that owns it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/items/seq_items.h"
#include "model/sub_documents.h"

namespace zt {

inline constexpr Integer ztsnFootnote = -203;
inline constexpr Integer ztsnEndnote = -204;
inline constexpr Integer ztsnNoteReference = -205;
// The viewer option that shows hidden text.

inline constexpr const char16_t* ZTFootnoteSeqName = u"@footnote@";
inline constexpr const char16_t* ZTEndnoteSeqName = u"@endnote@";

class TCustomZTNoteItemInfo;

// The text of a note.
class TZTNoteData : public TZTSubData {
 public:
  TZTNoteData(TCustomZTNoteItemInfo* AOwner, TCustomZTData* AMainZTData);
  Integer NMBHeight = 0;  // measured by the page-layout editor
  Integer NMBWidth = 0;   // the text width it was measured for
  // The tops of its lines after the first, from its content's top, as the page-layout editor
  // laid it out: where a page may cut the text.
  std::vector<Integer> NMBLineTops;
  // The top of the line of the text holding its note's mark, when that text is a note's: where
  // the page-layout editor's parts of that note reference this one.
  Integer NMBMarkTop = 0;

  TCustomZTNoteItemInfo* Note() const;
  // The owner note's current number text.
  std::u16string GetNoteText() override;
  // The text set for printing, else GetNoteText.
  std::u16string GetNoteTextForPrinting();
  void SetNoteTextForPrinting(const std::u16string& value) { FNoteTextForPrinting = value; }

 private:
  std::u16string FNoteTextForPrinting;
};

// How many note texts enclose doc (0 for a document that is no note's text); counting stops
// past MaxZTFNesting.
Integer NoteNestingDepth(TCustomZTData* doc);

class TCustomZTNoteItemInfo : public TZTSeqItemInfo {
 public:
  explicit TCustomZTNoteItemInfo(platform::TPersistent* ZTData);
  ~TCustomZTNoteItemInfo() override;

  TZTNoteData* Document() const { return FDocument.get(); }
  // The sequence the note counts in.
  virtual std::u16string NoteSeqName() const = 0;
  // The number type comes from the style sheet; setting it has no effect.
  void DoSetNumberType(TZTSeqType) override {}
  // "footnote<n>" / "endnote<n>" with the note's index in the sequence list; empty here.
  virtual std::string GetHTMLAnchorName() const { return {}; }

  void DoSetParentZTData(platform::TPersistent* Value) override;
  bool GetBoolValue(TZTItemBoolProperty Prop) const override;
  void MovingToUndoList(Integer ItemNo, platform::TObject* ZTData, platform::TObject* AContainerUndoItem) override;
  void MovingFromUndoList(Integer ItemNo, platform::TObject* ZTData) override;
  void MarkStylesInUse(TZTDeleteUnusedStylesData& Data) const override;
  void UpdateStyles(const TZTDeleteUnusedStylesData& Data) override;
  // With Recursive, the note's text converts its items too (a whole document changing units).
  void ConvertToDifferentUnits(TZTStyleUnits NewUnits, TZTStyle* ZTStyle, bool Recursive) override;
  // From a note, the whole note text is copied; the sequence stays this kind's own.
  void Assign(const platform::TPersistent& Source) override;

  // The note text replaced by Stream's content (emptied without one); the load's result. An
  // editor document holding the note (ItemNo; -1: the note's own index) records the old text
  // for undo when its undo list records.
  bool ReplaceDocument(platform::TStream* Stream, Integer ItemNo);
  // The same as one editing step of the holding document: in an editor, one undo group that
  // sets Modified and is reported as a change.
  bool ReplaceDocumentEd(platform::TStream* Stream);

  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;
  bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode, TZTFReadState& ReadState,
                   bool UTF8Strings, bool& AssStyleNameUsed) override;

  void FillRTFTables(TCustomZTRTFTables* RTFTables, TZTIntegerList* ListOverrideCountList,
                     platform::TPersistent* ZTData) override;
  // An RTF footnote (\chftn{\footnote ...}) holding the note text, written by the document's RTF
  // writer with the enclosing tables (nothing past the nesting limit).
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;
  // The number as a link to the note's anchor.
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;

 protected:
  // Shared by the CreateEx of both kinds.
  void InitNote(Integer ATextStyleNo, Integer AStartFrom, bool AReset);
  // The note's index in its document's sequence list (-1 outside one).
  Integer IndexInDocumentList() const;
  // The RTF keyword after \footnote.
  virtual const char* RTFNoteKeyword() const = 0;

 private:
  // The note text in the native format, without the style records.
  void SaveTextWithoutStyles(platform::TStream& Stream) const;

  std::unique_ptr<TZTNoteData> FDocument;
};

// The printing drawing item of a footnote whose numbers restart on every page: it knows the
// printing document of its footnote's text, whose note text is the number on the page.
class TZTFootnoteDrawItem : public TZTComplexLineHeightDrawLineInfo {
 public:
  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  // Set by pagination; nullptr until the footnote is placed on a page.
  TCustomZTData* DocumentToPrint = nullptr;
};

class TZTFootnoteItemInfo : public TCustomZTNoteItemInfo {
 public:
  Integer NMBCounter = -1;  // the number the page-layout editor gave; -1 = none
  Integer NMBOldCounter = -1;  // the counter the laid-out height is for; -1: never laid out

  explicit TZTFootnoteItemInfo(platform::TPersistent* ZTData);
  static std::unique_ptr<TZTFootnoteItemInfo> CreateEx(platform::TPersistent* ZTData, Integer ATextStyleNo,
                                                       Integer AStartFrom, bool AReset);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  std::u16string NoteSeqName() const override { return ZTFootnoteSeqName; }
  TZTSeqType GetNumberType() const override;
  std::string GetHTMLAnchorName() const override;
  void CalcDisplayString(const TZTSeqList* List) override;
  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;
  std::u16string GetTextForPrintMeasuring(platform::TPersistent* ZTData) const override;
  // A footnote placed on a printed page: its printing document's note text (the number on the
  // page when numbers restart on every page); else the label's.
  std::u16string GetTextForPrinting(platform::TPersistent* ZTData, const TZTDrawLineInfo* dli) const override;
  // With numbers restarting on every page, a TZTFootnoteDrawItem.
  std::unique_ptr<TZTDrawLineInfo> CreatePrintingDrawItem(platform::TPersistent* ZTData, const TParaInfo& ParaStyle,
                                                          const TZTScreenAndDevice& sad) override;
  // The number, " [", the note text, "]"; empty when only text is wanted.
  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;

 protected:
  const char* RTFNoteKeyword() const override { return " "; }
};

class TZTEndnoteItemInfo : public TCustomZTNoteItemInfo {
 public:
  explicit TZTEndnoteItemInfo(platform::TPersistent* ZTData);
  static std::unique_ptr<TZTEndnoteItemInfo> CreateEx(platform::TPersistent* ZTData, Integer ATextStyleNo,
                                                      Integer AStartFrom, bool AReset);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  std::u16string NoteSeqName() const override { return ZTEndnoteSeqName; }
  TZTSeqType GetNumberType() const override;
  std::string GetHTMLAnchorName() const override;
  // "[", the number, "]"; empty when only text is wanted.
  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;

 protected:
  const char* RTFNoteKeyword() const override { return "\\ftnalt "; }
};

// Shows the number of the note whose text holds it (its document's GetNoteText).
class TZTNoteReferenceItemInfo : public TZTLabelItemInfo {
 public:
  explicit TZTNoteReferenceItemInfo(platform::TPersistent* ZTData);
  static std::unique_ptr<TZTNoteReferenceItemInfo> CreateEx(platform::TPersistent* ZTData, Integer TextStyleNo);
  const TZTItemClass& ItemClass() const override;
  static const TZTItemClass& StaticItemClass();

  // The parent document's note text now.
  std::u16string CurrentNoteText() const;

  void OnDocWidthChange(Integer DocWidth, TZTDrawLineInfo* dli, bool Printing, platform::TCanvas* Canvas,
                        platform::TPersistent* ZTData, const TZTScreenAndDevice* sad, Integer& HShift, Integer& Desc,
                        bool NoCaching, bool Reformatting, bool UseFormatCanvas) override;
  std::u16string GetTextForPrinting(platform::TPersistent* ZTData, const TZTDrawLineInfo* dli) const override;
  void SaveZTF(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo, Integer ParaNo,
               const TZTRawByteString& Name, TZTMultiDrawItemPart* Part, bool ForceSameAsPrev) const override;
  bool ReadZTFLine(std::string_view s, platform::TPersistent* ZTData, Integer ReadType, Integer LineNo,
                   Integer LineCount, TZTRawByteString& Name, TZTFReadMode& ReadMode, TZTFReadState& ReadState,
                   bool UTF8Strings, bool& AssStyleNameUsed) override;
  TZTRawByteString AsText(Integer LineWidth, platform::TPersistent* ZTData, const TZTRawByteString& Text,
                          const std::string& Path, bool TextOnly, bool Unicode,
                          platform::Cardinal CodePage) const override;
  void SaveRTF(platform::TStream& Stream, const std::string& Path, platform::TPersistent* ZTData, Integer ItemNo,
               Integer Level, TCustomZTRTFTables* RTFTables, TZTIntegerList* StyleToFont,
               TZTIntegerList* ListOverrideOffsetsList1, TZTIntegerList* ListOverrideOffsetsList2,
               bool HiddenParent) override;
  void SaveToHTML(platform::TStream& Stream, platform::TPersistent* ZTData, Integer ItemNo,
                  const TZTRawByteString& Text, const std::string& Path, const std::string& imgSavePrefix,
                  Integer& imgSaveNo, platform::TColor CurrentFileColor, std::uint32_t SaveOptions, bool UseCSS,
                  TZTList* Bullets) override;
};

// ---- Notes of a document, in order (its sequence list).
// The next note of noteClass after `after` (from the start when nullptr); hidden notes count
// with allowHidden or ztoShowHiddenText. nullptr at the end, without a list, or when `after`
// is not in the list.
TCustomZTNoteItemInfo* GetNextNote(TCustomZTData* data, const TCustomZTNoteItemInfo* after,
                                   const TZTItemClass& noteClass, bool allowHidden);
TZTFootnoteItemInfo* GetFirstFootnote(TCustomZTData* data, bool allowHidden);
TZTFootnoteItemInfo* GetNextFootnote(TCustomZTData* data, const TZTFootnoteItemInfo* footnote, bool allowHidden);
TZTEndnoteItemInfo* GetFirstEndnote(TCustomZTData* data, bool allowHidden);
TZTEndnoteItemInfo* GetNextEndnote(TCustomZTData* data, const TZTEndnoteItemInfo* endnote, bool allowHidden);

// ---- The note text in other formats (note_text_output.cpp).
// The document as plain text, written by its plain-text writer (SaveTextToStream, which the
// interchange library installs; without it, nothing): UTF-16 raw with unicode, else 8-bit in
// codePage. Empty past the nesting limit.
TZTRawByteString NoteDocumentAsText(TCustomZTData& doc, const std::string& path, bool unicode,
                                    platform::Cardinal codePage);

void EnsureNoteItemClasses();

}  // namespace zt
