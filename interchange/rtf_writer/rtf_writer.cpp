/*
 * Writes a document, a selection or a nested story as RTF. Write works out the range; a top call
 * then collects fonts, colours and list overrides into tables of its own, writes the header part
 * and passes the same tables to nested documents, so that the numbers agree. The body goes out
 * item by item: paragraph start, bookmark, hyperlink, then the text or the item's own code.
 * Between items the writer remembers the text style, paragraph style and list level in force; -1
 * or null in these makes a later item write its formatting again.
 */
#include "interchange/rtf_writer/rtf_writer.h"

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/text/rtf_text.h"
#include "foundation/zt_helpers.h"
#include "foundation/zt_lists.h"
#include "interchange/file_saving.h"
#include "interchange/rtf_writer/rtf_list_table.h"
#include "interchange/rtf_writer/rtf_tables.h"
#include "interchange/writer_line_end.h"
#include "model/doc_parameters.h"
#include "model/items/note_items.h"
#include "model/items/picture_writers.h"
#include "model/zt_checkpoints.h"
#include "model/zt_data.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_types.h"

namespace zt {

namespace {

// A4 portrait with 1.25-inch side margins and 1-inch top and bottom margins.
constexpr const char* kDefaultPage = "\\paperw11906\\paperh16838\\margl1800\\margr1800\\margt1440\\margb1440";

// Clears the document's skip-paragraph state when the call ends, however it ends.
class TSkipParScope {
 public:
  // RTF's \par ends a paragraph, so it is written before each paragraph but the first. This state
  // marks that first one: WriteParagraphStart leaves out \par while it is set, and WriteItem
  // clears it once an item is being written.
  explicit TSkipParScope(TCustomZTData& data) : data_(data) { data_.State.Include(ztstRTFSkipPar); }
  ~TSkipParScope() { data_.State.Exclude(ztstRTFSkipPar); }
  TSkipParScope(const TSkipParScope&) = delete;
  TSkipParScope& operator=(const TSkipParScope&) = delete;

 private:
  TCustomZTData& data_;
};

// "\\ansicpg" takes a real code page: the pseudo ones (the system's, the thread's) and unknown
// ones stand for the system's, and 1252 when even that is none.
platform::Cardinal DocumentCodePage(const TZTStyle* style) {
  platform::Cardinal codePage = style ? static_cast<platform::Cardinal>(style->DefCodePage()) : 0;
  // Windows reserves 0 to 3 for CP_ACP, CP_OEMCP, CP_MACCP and CP_THREAD_ACP. Without a style
  // sheet the value is 0 and takes the same way to the system's code page.
  constexpr platform::Cardinal kLastPseudoCodePage = 3;
  if (codePage <= kLastPseudoCodePage || !platform::IsValidCodePage(codePage)) codePage = platform::GetACP();
  if (codePage <= kLastPseudoCodePage || !platform::IsValidCodePage(codePage)) codePage = 1252;
  return codePage;
}

// No items, or one empty text item: what a header or footer that was never filled holds.
bool HoldsNoContent(TCustomZTData& doc) {
  if (doc.ItemCount() == 0) return true;
  // A negative style marks a non-text item, so a lone picture or table counts as content.
  return doc.ItemCount() == 1 && doc.GetItemStyle(0) >= 0 && doc.GetItem(0)->ItemText.empty();
}

}  // namespace

TZTRTFWriter::TZTRTFWriter(TCustomZTData& Data, platform::TStream& Stream, const TZTRTFSaveArgs& Args)
    : data_(Data), stream_(Stream), args_(Args), style_(Data.GetZTStyle()), options_(Data.GetRTFOptions()) {}

TZTRTFWriter::~TZTRTFWriter() = default;

bool TZTRTFWriter::SavesStyleSheet() const { return HasRTFOption(options_, ztrtfSaveStyleSheet) && style_; }
bool TZTRTFWriter::DuplicateUnicode() const { return HasRTFOption(options_, ztrtfDuplicateUnicode); }
Integer TZTRTFWriter::Twips(Integer length) const {
  return style_ ? style_->GetAsTwips(length) : TZTStyle::GetAsTwipsEx(length, ztstuPixels);
}

// Bookmarks and the links to them both pass through here, so that their names come out alike.
std::string TZTRTFWriter::EscapeName(const std::u16string& name) const {
  const platform::Cardinal codePage = DocumentCodePage(style_);
  return MakeRTFString(name, codePage, DuplicateUnicode(), false, false, DuplicateUnicode());
}

bool TZTRTFWriter::Write() {
  // A failure below ends as false, not as an exception; what was written up to then stays in the
  // stream.
  try {
    if (!args_.SelectionOnly) data_.DoBeforeSaving();
    if (args_.SelectionOnly) {
      // A selection inside a nested document is saved by that document, with the same tables but
      // no headers and footers.
      if (TCustomZTData* inner = data_.GetChosenZTData())
        return inner->SaveRTFToStream(stream_, args_.Path, true, args_.Level, args_.Color, args_.Background,
                                      args_.RTFTables, args_.StyleToFont, args_.ListOverrideOffsetsList1,
                                      args_.ListOverrideOffsetsList2, true, args_.HiddenParent, {});
    }
    Integer startItemNo = 0, endItemNo = -1, startOffs = 0, endOffs = 0;
    TZTMultiDrawItemPart *firstPart = nullptr, *lastPart = nullptr;
    TCustomZTItemInfo* owningItem = nullptr;
    data_.GetSaveRange(data_.GetZTFSaveScope(args_.SelectionOnly), startItemNo, endItemNo, startOffs, endOffs,
                       firstPart, lastPart, owningItem);
    const bool nothing = owningItem || startItemNo < 0 || startItemNo > endItemNo;
    // A nested part with nothing in range writes nothing; a top call still gives a complete
    // (empty) RTF document, which readers accept where zero bytes are no RTF at all.
    if (nothing && !TopCall()) return true;
    // A nested call keeps the tables of its caller, whose numbers are already in the file; new
    // ones would number fonts, colours and overrides differently.
    if (TopCall()) {
      ownTables_ = std::make_unique<TZTRTFTables>();
      ownStyleToFont_ = std::make_unique<TZTIntegerList>();
      ownList1_ = std::make_unique<TZTIntegerList>();
      ownList2_ = std::make_unique<TZTIntegerList>();
      args_.RTFTables = ownTables_.get();
      args_.StyleToFont = ownStyleToFont_.get();
      args_.ListOverrideOffsetsList1 = ownList1_.get();
      args_.ListOverrideOffsetsList2 = ownList2_.get();
    }
    TSkipParScope skipPar(data_);
    if (TopCall()) {
      // Collecting must be complete before WriteDocumentHeader, which writes the tables and
      // converts the override counts. The body's pass comes first because it clears the colours
      // and counts; the headers and footers then add theirs.
      if (style_) BuildRTFFontTable(*style_, *args_.RTFTables, *args_.StyleToFont);
      data_.MakeRTFTables(args_.RTFTables, args_.ListOverrideOffsetsList1, true, true);
      const TZTRTFHeaderFooters& hf = args_.HeadersFooters;
      for (TCustomZTData* doc : {hf.Header, hf.Footer, hf.FirstPageHeader, hf.FirstPageFooter, hf.EvenPagesHeader,
                                 hf.EvenPagesFooter})
        if (doc) doc->MakeRTFTables(args_.RTFTables, args_.ListOverrideOffsetsList1, false, false);
      if (args_.Color != platform::clWindow) args_.RTFTables->AddColor(args_.Color);
      WriteDocumentHeader();
      if (!nothing && args_.SelectionOnly) WriteSelectionListStart(startItemNo);
    }
    if (!nothing) {
      if (StoryCall()) WriteStoryUnicodeCount();
      WriteBody(startItemNo, endItemNo, startOffs, endOffs);
      if (TZTCPInfo* end = data_.NotAddedCP()) WriteBookmark(end->Name, false);
    }
    if (TopCall()) {
      // A whole document ends with \par. A selection does so only if it takes in the end of a
      // paragraph: its last item must close the paragraph and endOffs must reach the end of that
      // item. A selection that stops in mid-word gets no \par.
      bool par = !args_.SelectionOnly;
      if (!nothing && args_.SelectionOnly)
        par = (endItemNo == data_.ItemCount() - 1 || data_.IsParaStart(endItemNo + 1)) &&
              data_.GetOffsAfterItem(endItemNo) <= endOffs;
      if (par) WriteRTFCode("\\par");
      WriteRTFCode("}");
    }
    return true;
  } catch (...) {
    return false;
  }
}

void TZTRTFWriter::WriteDocumentHeader() {
  const platform::Cardinal codePage = DocumentCodePage(style_);
  const platform::Byte charset0 =
      style_ && style_->TextStyles()->Count() > 0 ? style_->TextStyles()->Items(0)->Charset() : 1;
  const std::string lang = RTFNum(CharsetToLanguage(charset0));
  std::string s = "{\\rtf1\\ansi\\ansicpg" + RTFNum(codePage) + "\\uc" + (DuplicateUnicode() ? "1" : "0") +
                  "\\deff0\\deflang" + lang + "\\deflangfe" + lang;
  switch (data_.GetBiDiMode()) {
    case ztbdLeftToRight: s += "\\ltrdoc"; break;
    case ztbdRightToLeft: s += "\\rtldoc"; break;
    case ztbdUnspecified: break;
  }
  if (GetFirstEndnote(&data_, true))
    s += "\\fet2{\\*\\aftnsep\\pard\\plain\\chftnsep }{\\*\\aftnsepc\\pard\\plain\\chftnsepc}";
  if (GetFirstFootnote(&data_, true))
    s += "\\fet2{\\*\\ftnsep\\pard\\plain\\chftnsep }{\\*\\ftnsepc\\pard\\plain\\chftnsepc}";
  WriteRTFCode(s);
  if (HasRTFOption(options_, ztrtfSaveDocParameters)) {
    if (TZTDocParameters* params = data_.GetDocParameters(false))
      params->SaveToRTF(stream_, DuplicateUnicode());
    else
      WriteRTFCode(std::string(kDefaultPage) + kWriterLineEnd);
  }
  if (auto* tables = dynamic_cast<TZTRTFTables*>(args_.RTFTables)) {
    WriteRTFFontTable(stream_, *tables, DuplicateUnicode());
    WriteRTFColorTable(stream_, *tables);
  }
  if (SavesStyleSheet()) WriteStyleSheet();
  SaveRTFListTable97(data_, stream_, args_.RTFTables, args_.ListOverrideOffsetsList1, args_.HeadersFooters);
  // SaveRTFListTable97 has just turned the counts into first override numbers. A copy taken before
  // that call would hold counts.
  args_.ListOverrideOffsetsList2->Assign(*args_.ListOverrideOffsetsList1);
  const TZTRTFHeaderFooters& hf = args_.HeadersFooters;
  // This order must stay that of the documents array in SaveRTFListTable97, which numbers the
  // restarting markers as they are met here.
  WriteHeaderFooterGroup("header", hf.Header);
  WriteHeaderFooterGroup("footer", hf.Footer);
  WriteHeaderFooterGroup("headerf", hf.FirstPageHeader);
  WriteHeaderFooterGroup("footerf", hf.FirstPageFooter);
  WriteHeaderFooterGroup("headerl", hf.EvenPagesHeader);
  WriteHeaderFooterGroup("footerl", hf.EvenPagesFooter);
  WriteRTFCode(ExtraRTFCode(data_, zt_rtfs_Doc, nullptr, -1, -1, false) + kWriterLineEnd);
}

void TZTRTFWriter::WriteHeaderFooterGroup(const char* name, TCustomZTData* doc) {
  if (!doc || HoldsNoContent(*doc)) return;
  WriteRTFCode(std::string("{\\") + name + " ");
  // A header with 8-bit alternatives under a document without them; the other way round, the
  // header's own writer says its count.
  if (HasRTFOption(doc->GetRTFOptions(), ztrtfDuplicateUnicode) && !DuplicateUnicode()) WriteRTFCode("\\uc1 ");
  doc->SaveRTFToStream(stream_, args_.Path, false, args_.Level, platform::clNone, nullptr, args_.RTFTables,
                       args_.StyleToFont, args_.ListOverrideOffsetsList1, args_.ListOverrideOffsetsList2, false, false,
                       {});
  WriteRTFCode("\\par}");
}

void TZTRTFWriter::WriteStoryUnicodeCount() {
  // RTF's default count is 1, so only another count needs saying again.
  if (!DuplicateUnicode()) WriteRTFCode("\\uc0 ");
}

void TZTRTFWriter::WriteSelectionListStart(Integer startItemNo) {
  const Integer first = data_.GetFirstParaItem(startItemNo);
  // Serves a selection that starts in a list paragraph after its marker: the marker lies outside
  // the range, so it is written here with the paragraph's formatting. If the selection starts with
  // the paragraph's first item, WriteBody does that.
  if (first == startItemNo || data_.GetItemStyle(first) != ztsnListMarker) return;
  const Integer paraNo = data_.GetItemPara(first);
  WriteParaStyleReference(paraNo);
  WriteParaFormatting(paraNo, first, false);
  data_.GetItem(first)->SaveRTF(stream_, args_.Path, &data_, first, args_.Level, args_.RTFTables, args_.StyleToFont,
                                args_.ListOverrideOffsetsList1, args_.ListOverrideOffsetsList2, args_.HiddenParent);
  // The marker has opened a paragraph. Were the first item then dropped as outside the selection,
  // a state still set would let the next paragraph go without its \par and run into this one.
  data_.State.Exclude(ztstRTFSkipPar);
}

void TZTRTFWriter::WriteBody(Integer startItemNo, Integer endItemNo, Integer startOffs, Integer endOffs) {
  for (Integer i = startItemNo; i <= endItemNo; ++i) WriteItem(i, startItemNo, endItemNo, startOffs, endOffs);
}

void TZTRTFWriter::WriteBookmark(const std::u16string& checkpointName, bool countIt) {
  std::string name = EscapeName(ReplaceNonAlphaNumeric(checkpointName));
  // A name that comes out empty is replaced by a numbered one. bookmarkNo_ rises for named
  // checkpoints too, and generated names do not repeat within a writer.
  if (name.empty()) name = "ZentrovaCheckpoint" + RTFNum(bookmarkNo_);
  WriteRTFCode("{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + "}");
  if (countIt) ++bookmarkNo_;
}

void TZTRTFWriter::WriteParagraphStart(Integer i, Integer startItemNo) {
  TCustomZTItemInfo* item = data_.GetItem(i);
  WriteRTFCode(kWriterLineEnd);
  const bool fullWidth = item->GetBoolValue(ztbpFullWidth);
  const bool pageBreak = data_.GetItemPageBreakBefore(i);
  if (fullWidth && pageBreak) {
    WriteRTFCode("\\page ");
    // Two tables in a row need a paragraph between them, or a reader could join their rows into
    // one table.
    if (i > startItemNo && item->StyleNo == ztsnTable && data_.GetItem(i - 1)->StyleNo == ztsnTable)
      WriteRTFCode("\\par ");
  }
  if (item->BR()) {
    WriteRTFCode("\\line ");
    return;
  }
  if (!data_.State.Contains(ztstRTFSkipPar)) {
    WriteRTFCode("\\par ");
    // \plain drops the character formatting left from the list paragraph, and curStyleNo_ = -1 has
    // WriteText set it anew.
    if (i > 0 && data_.GetItemStyle(data_.GetFirstParaItem(i - 1)) == ztsnListMarker) {
      WriteRTFCode("\\plain");
      curStyleNo_ = -1;
    }
  }
  if (!fullWidth && pageBreak) WriteRTFCode("\\page ");
  const bool marker = item->StyleNo == ztsnListMarker;
  // Level pointers are compared, null meaning no list. So entering a list, leaving it or changing
  // its level counts as a change even if the paragraph style stays the same.
  const bool listChanges = marker ? MarkerLevel(i) != curListLevel_ : curListLevel_ != nullptr;
  if (item->ParaNo != curParaNo_ || listChanges) {
    WriteRTFCode("\\pard");
    WriteParaStyleReference(item->ParaNo);
    WriteParaFormatting(item->ParaNo, marker ? i : -1, false);
  }
}

// Opens a field group and returns true, or writes nothing and returns false. On true the caller
// must write the item and then close with "}}".
bool TZTRTFWriter::OpenHyperlink(Integer i) {
  TCustomZTItemInfo* item = data_.GetItem(i);
  if (!item->GetBoolValueEx(ztbpJump, style_)) return false;
  std::u16string target, extras;
  data_.WriteHyperlink(item->JumpID + data_.FirstJumpNo, &data_, i, ztsfRTF, target, extras);
  if (target.empty()) return false;
  const platform::Cardinal codePage =
      style_ ? static_cast<platform::Cardinal>(style_->DefCodePage()) : platform::GetACP();
  std::string quoted;
  // A target starting with # names a bookmark. Text in extras before a NUL goes in front of the
  // quoted target, the rest behind it; the \l switch belongs in front. With target "#top" and no
  // extras, extras becomes \l and a NUL, and the field reads HYPERLINK \l "top".
  if (target[0] == u'#') {
    quoted = EscapeName(ReplaceNonAlphaNumeric(target.substr(1)));
    const std::size_t nul = extras.find(u'\0');
    extras = nul == std::u16string::npos ? u"\\l" + std::u16string(1, u'\0') + extras : u"\\l " + extras;
  } else {
    quoted = MakeRTFString(target, codePage, DuplicateUnicode(), false, false, true);
  }
  if (quoted.empty()) return false;
  const std::size_t nul = extras.find(u'\0');
  std::u16string front = nul == std::u16string::npos ? std::u16string() : extras.substr(0, nul);
  std::u16string back = nul == std::u16string::npos ? extras : extras.substr(nul + 1);
  if (!front.empty() && front.back() != u' ') front += u' ';
  if (!back.empty() && back.front() != u' ') back.insert(back.begin(), u' ');
  auto escape = [&](const std::u16string& s) {
    return MakeRTFString(s, codePage, DuplicateUnicode(), false, false, false);
  };
  WriteRTFCode("{\\field{\\*\\fldinst HYPERLINK " + escape(front) + "\"" + quoted + "\"" + escape(back) +
               "}{\\fldrslt ");
  curStyleNo_ = -1;
  return true;
}

void TZTRTFWriter::WriteText(Integer i, Integer styleNo, const std::string& text) {
  TCustomZTItemInfo* item = data_.GetItem(i);
  if (styleNo != curStyleNo_) {
    // \plain clears the previous run's formatting, so just the new style's has to be written.
    WriteRTFCode("\\plain ");
    // Character style numbers follow those of the paragraph styles: with 5 paragraph styles, text
    // style 2 is \cs7.
    if (SavesStyleSheet() && styleNo < style_->TextStyles()->Count() &&
        style_->TextStyles()->Items(styleNo)->Standard())
      WriteRTFCode("\\cs" + RTFNum(styleNo + style_->ParaStyles()->Count()));
    WriteTextFormatting(styleNo, false);
    if (style_ && style_->TextStyles()->Items(styleNo)->BiDiMode() == ztbdUnspecified)
      WriteRTFCode(data_.GetParaBiDiMode(item->ParaNo) == ztbdRightToLeft ? "\\rtlch " : "\\ltrch ");
  }
  TZTRawByteString own = text;
  if (data_.SaveItemToFile(args_.Path, &data_, i, ztsfRTF, false, own)) {
    WriteRTFCode(own);
  } else if (item->StyleNo < 0) {
    item->SaveRTF(stream_, args_.Path, &data_, i, args_.Level, args_.RTFTables, args_.StyleToFont,
                  args_.ListOverrideOffsetsList1, args_.ListOverrideOffsetsList2, args_.HiddenParent);
  } else {
    const bool rtfCode = style_ && style_->TextStyles()->Items(styleNo)->Options().Contains(ztteoRTFCode);
    if (item->ItemOptions.IsUnicode())
      WriteRTFUnicodeString(stream_, text, data_.GetStyleCodePage(styleNo), false, false, rtfCode,
                            DuplicateUnicode(), DuplicateUnicode());
    else
      WriteRTFCode(MakeRTFStringA(text, rtfCode, true, false));
  }
  // A sub- or superscript run is ended where it ends: LibreOffice holds back what follows a
  // \super until a \nosupersub or the group's end (a \plain does not end it), and so misplaces
  // or loses the rest of the paragraph. The next run writes its formatting again.
  if (style_ && style_->TextStyles()->Items(styleNo)->SubSuperScriptType() != ztsssNormal) {
    WriteRTFCode("\\nosupersub ");
    curStyleNo_ = -1;
  }
}

void TZTRTFWriter::WriteItem(Integer i, Integer startItemNo, Integer endItemNo, Integer startOffs, Integer endOffs) {
  TCustomZTItemInfo* item = data_.GetItem(i);
  const bool isText = item->StyleNo >= 0;
  // Only the range's first and last items can lie outside the selection; an empty text item on
  // the edge (an empty paragraph) is kept.
  auto outside = [&]() {
    // For text, offsets run from 1 to length + 1, as the cutting below shows. A range that starts
    // at offset 4 of "abc" takes nothing of it.
    const bool first = i == startItemNo && startOffs >= data_.GetOffsAfterItem(i);
    const bool last = i == endItemNo && endOffs <= data_.GetOffsBeforeItem(i);
    if (!first && !last) return false;
    return !isText || (!item->ItemText.empty() && startItemNo != endItemNo);
  };
  if (outside()) return;
  if (!item->SameAsPrev()) WriteParagraphStart(i, startItemNo);
  // Cleared after the paragraph start and not for dropped items, so that the first paragraph
  // really written is the one without \par.
  data_.State.Exclude(ztstRTFSkipPar);
  if (item->Checkpoint) WriteBookmark(item->Checkpoint->Name, true);
  const bool link = OpenHyperlink(i);

  // A text style marked as HTML code only is no RTF text; the test of a non-text item sees the
  // style sheet's stand-in for an invalid index, a copy of text style 0.
  const Integer styleNo = isText ? data_.GetActualStyle(*item) : item->GetAssociatedTextStyleNo();
  const Integer testStyle = isText ? styleNo : item->StyleNo;
  const bool htmlOnly = style_ && style_->TextStyles()->Items(testStyle)->Options().Contains(ztteoHTMLCode) &&
                        !style_->TextStyles()->Items(testStyle)->Options().Contains(ztteoRTFCode);
  // Text, and items with an associated text style, go through WriteText to get character
  // formatting. HTML-only text, other items and whatever has no style sheet are written without
  // it.
  if ((isText || styleNo >= 0) && !htmlOnly && style_) {
    std::string text;
    if (isText) {
      text = item->ItemText;
      const TZTItemOptions options = item->ItemOptions;
      const Integer length = ItemTextLength(text, options);
      // endOffs is exclusive: for "Hello" with offsets 3 and 5, to - from = 2 characters from
      // position 3 are copied, "ll". Between the range's ends an item is taken whole.
      const Integer from = i == startItemNo ? startOffs : 1;
      const Integer to = i == endItemNo ? endOffs : length + 1;
      if (from > 1 || to < length + 1) text = ItemTextCopy(text, from, to - from, options);
    }
    WriteText(i, styleNo, text);
    if (!isText) curStyleNo_ = -1;
  } else {
    const bool rtl = style_ && curParaNo_ >= 0 && style_->ParaStyles()->Items(curParaNo_)->BiDiMode() == ztbdRightToLeft;
    // In a right-to-left paragraph the item is written under left-to-right direction, and \rtlpar
    // restores the paragraph's own afterwards.
    if (rtl) WriteRTFCode("\\ltrpar");
    TZTRawByteString own;
    if (data_.SaveItemToFile(args_.Path, &data_, i, ztsfRTF, false, own))
      WriteRTFCode(own);
    else
      item->SaveRTF(stream_, args_.Path, &data_, i, args_.Level, args_.RTFTables, args_.StyleToFont,
                    args_.ListOverrideOffsetsList1, args_.ListOverrideOffsetsList2, args_.HiddenParent);
    curStyleNo_ = -1;
    if (rtl) WriteRTFCode("\\rtlpar");
    // A break closes its own paragraph and resets the paragraph formatting ("\\pard"), so the
    // next paragraph must write its formatting again even in the same style.
    if (item->GetBoolValue(ztbpFullWidth) && item->StyleNo != ztsnTable) {
      curParaNo_ = -1;
      curListLevel_ = nullptr;
    }
  }
  // Formatting set inside the group ends with it, so the next item cannot rely on curStyleNo_.
  if (link) {
    WriteRTFCode("}}");
    curStyleNo_ = -1;
  }
}

bool SaveDocumentRTF(TCustomZTData& Data, const std::string& FileName, bool SelectionOnly, platform::TColor Color,
                     TZTBackground* Background) {
  // The tables are passed as null because a top call builds its own. Items get the path that
  // SaveFileInOneStep hands over, which need not be FileName.
  return SaveFileInOneStep(FileName, [&](platform::TStream& stream, const std::string& path) {
    return Data.SaveRTFToStream(stream, path, SelectionOnly, 0, Color, Background, nullptr, nullptr, nullptr, nullptr,
                                true, false, {});
  });
}

}  // namespace zt
