// A document or its selection saved as plain text: 8-bit text in a code page or UTF-16.
#include <optional>
#include <string>
#include <vector>

#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/text/lost_characters.h"
#include "interchange/file_saving.h"
#include "interchange/text/plain_text.h"
#include "model/items/note_items.h"
#include "model/items/note_order.h"

namespace zt {

namespace {

// The characters the save in progress on this thread wrote as "?", the saves of the documents
// inside it (cells, endnotes) included: the outermost save holds the tally and reports it.
thread_local TZTLostCharacters* tLostInSave = nullptr;

// The first scope on a thread publishes its own tally through the thread-local pointer. A nested
// scope finds the pointer set, leaves its own_ unused and counts into the outer tally, so an
// endnote's save neither resets the counts nor reports them early.
class TLostCharactersScope {
 public:
  explicit TLostCharactersScope(TCustomZTData& data) : data_(data), outermost_(!tLostInSave) {
    if (outermost_) tLostInSave = &own_;
  }
  // Runs on the failure path too. The pointer is cleared before own_ is destroyed, so the next
  // save on this thread starts a fresh tally.
  ~TLostCharactersScope() {
    if (!outermost_) return;
    tLostInSave = nullptr;
    data_.SetTextSaveWarningMessages(own_.Warnings());
  }
  TLostCharactersScope(const TLostCharactersScope&) = delete;
  TLostCharactersScope& operator=(const TLostCharactersScope&) = delete;
  TZTLostCharacters& Lost() { return *tLostInSave; }

 private:
  TCustomZTData& data_;
  bool outermost_;
  TZTLostCharacters own_;
};

// One save: the output form and the conversions into it.
class TTextSaver {
 public:
  TTextSaver(TCustomZTData& data, platform::TStream& stream, bool unicode, platform::Cardinal codePage,
             TZTLostCharacters& lost)
      : data_(data), stream_(stream), unicode_(unicode), codePage_(codePage), lost_(lost) {}

  // 8-bit text of the default code page in the output form.
  void WriteDefault(const std::string& text) {
    // In UTF-16 output a separator has to be widened as well: "\r\n" becomes four bytes. 8-bit
    // output takes the bytes unchanged, and there the callers pass only ASCII separators.
    stream_.WriteString(unicode_ ? AnsiToRawUnicode(data_.GetDefaultCodePage(), text) : text);
  }
  void WriteRaw(const std::string& bytes) { stream_.WriteString(bytes); }

  // For a text item, from and to are 1-based character positions with to exclusive: in "abcde", 2
  // to 4 gives "bc", and 1 to 6 is the whole text. Any other item spans 0 to 1.
  void WriteItem(Integer i, Integer from, Integer to, const std::string& path, Integer lineWidth, bool textOnly) {
    TCustomZTItemInfo* item = data_.GetItem(i);
    TZTStyle* style = data_.GetZTStyle();
    if (item->StyleNo >= 0) {
      const Integer styleNo = data_.GetActualStyle(*item);
      const TFontInfo* font = style ? style->TextStyles()->Items(styleNo) : nullptr;
      std::string text;
      if (!(textOnly && font && font->Options().Contains(ztteoHidden))) {
        text = item->ItemText;
        const Integer length = ItemTextLength(text, item->ItemOptions);
        if (from > 1 || to < length + 1) text = ItemTextCopy(text, from, to - from, item->ItemOptions);
      }
      // Whatever SaveItemToFile leaves in text when it returns true is written without conversion,
      // so it must already be in the output form. Hidden text in a text-only save gets here as an
      // empty string.
      if (data_.SaveItemToFile(path, &data_, i, ztsfText, unicode_, text)) {
        WriteRaw(text);
        return;
      }
      const bool unicodeItem = item->ItemOptions.IsUnicode();
      // Text in a symbol font holds the font's codes: another program would show Latin letters
      // where the page shows Greek letters or dingbats.
      if (const std::optional<std::u16string> shown =
              font ? SymbolFontTextShown(text, unicodeItem, font->FontName()) : std::nullopt) {
        WriteRaw(unicode_ ? UnicodeToRaw(*shown) : ToCodePage(*shown));
      } else if (unicodeItem != unicode_) {
        // 8-bit item text is widened by the code page of its own style, not by the one requested
        // for the output. The opposite direction uses the requested code page and counts the
        // characters it cannot hold.
        WriteRaw(unicode_ ? AnsiToRawUnicode(data_.GetStyleCodePage(styleNo), text) : ToCodePage(RawToUnicode(text)));
      } else {
        WriteRaw(text);
      }
      return;
    }
    if (from >= to) return;  // the range covers none of it
    if (textOnly && (data_.IsHiddenItem(i) || !item->GetBoolValue(ztbpAlwaysInText))) return;
    std::string text;
    if (data_.SaveItemToFile(path, &data_, i, ztsfText, unicode_, text)) {
      WriteRaw(text);
      return;
    }
    // An item is asked for UTF-16 only if it declares that it can give it. Otherwise its 8-bit
    // answer is widened by WriteDefault, so the two forms never mix in one stream.
    const bool ownUnicode = unicode_ && item->GetBoolValue(ztbpCanSaveUnicode);
    text = item->AsText(lineWidth, &data_, item->ItemText, path, textOnly, ownUnicode, codePage_);
    if (unicode_ && !ownUnicode)
      WriteDefault(text);
    else
      WriteRaw(text);
  }

 private:
  std::string ToCodePage(std::u16string_view text) { return ToCodePageCountingLost(text, codePage_, lost_); }

  TCustomZTData& data_;
  platform::TStream& stream_;
  bool unicode_;
  platform::Cardinal codePage_;
  TZTLostCharacters& lost_;
};

}  // namespace

bool SaveTextToStream(TCustomZTData& Data, const std::string& Path, platform::TStream& Stream, Integer LineWidth,
                      bool SelectionOnly, bool TextOnly, bool Unicode, bool UnicodeWriteSignature,
                      platform::Cardinal CodePage) {
  TLostCharactersScope lost(Data);
  try {
    // Resolved once here, so that the owning item and the endnotes below receive the same actual
    // code page instead of 0.
    if (CodePage == 0) CodePage = Data.GetDefaultCodePage();
    // Comes before the range is taken, so the item numbers below describe the document as this
    // call leaves it.
    if (!SelectionOnly) Data.DoBeforeSaving();
    Integer startItemNo = 0, endItemNo = -1, startOffs = 0, endOffs = 0;
    TZTMultiDrawItemPart *firstPart = nullptr, *lastPart = nullptr;
    TCustomZTItemInfo* owningItem = nullptr;
    Data.GetSaveRange(Data.GetZTFSaveScope(SelectionOnly), startItemNo, endItemNo, startOffs, endOffs, firstPart,
                      lastPart, owningItem);
    // The selection lies inside this item, which writes all of the output; no signature is added
    // here.
    if (owningItem) {
      owningItem->SaveTextSelection(Stream, &Data, LineWidth, Path, TextOnly, Unicode, CodePage);
      return true;
    }
    // An empty range is a success that writes nothing, not even the signature.
    if (startItemNo < 0 || startItemNo > endItemNo) return true;
    TTextSaver saver(Data, Stream, Unicode, CodePage, lost.Lost());
    // The UTF-16 little-endian byte-order mark goes out raw, because WriteDefault would convert
    // its two bytes as if they were text.
    if (Unicode && UnicodeWriteSignature) saver.WriteRaw("\xFF\xFE");
    // A selection that starts in the middle of a list paragraph does not include the marker, so
    // the marker is written first. If the selection starts at the marker itself, the loop writes
    // it.
    if (SelectionOnly) {
      const Integer first = Data.GetFirstParaSectionItem(startItemNo);
      if (first != startItemNo && Data.GetItemStyle(first) == ztsnListMarker)
        saver.WriteItem(first, 0, 1, Path, LineWidth, TextOnly);
    }
    for (Integer i = startItemNo; i <= endItemNo; ++i) {
      // Separators go before an item and never before the first, so the text gets no line end
      // after its last paragraph. A form feed replaces the line end rather than adding to it.
      if (i > startItemNo && (!TextOnly || !Data.IsHiddenItem(i))) {
        if (Data.GetItemPageBreakBefore(i) && ZTSaveTextPageBreaks)
          saver.WriteDefault("\f");
        else if (!Data.GetItem(i)->SameAsPrev())
          saver.WriteDefault("\r\n");
      }
      // Only the two end items are cut. With items 2 to 4 selected, item 2 runs from startOffs to
      // its end, item 3 is whole and item 4 stops at endOffs.
      const Integer from = i == startItemNo ? startOffs : Data.GetOffsBeforeItem(i);
      const Integer to = i == endItemNo ? endOffs : Data.GetOffsAfterItem(i);
      saver.WriteItem(i, from, to, Path, LineWidth, TextOnly);
    }
    if (!SelectionOnly && !TextOnly && Data.GetFlags().Contains(ztflRoot)) {
      // The endnotes in the texts of notes too: a note's text shows only their numbers.
      const std::vector<TZTEndnoteItemInfo*> endnotes = EndnotesInMarkOrder(&Data, true);
      if (!endnotes.empty()) {
        saver.WriteDefault("\r\n");
        // A width of 80 gives 26 dashes. The test also keeps a zero or negative width from
        // reaching the cast to an unsigned size.
        if (LineWidth > 2) saver.WriteDefault(std::string(static_cast<std::size_t>(LineWidth / 3), '-'));
        saver.WriteDefault("\r\n");
      }
      for (std::size_t e = 0; e < endnotes.size(); ++e) {
        if (e > 0) saver.WriteDefault("\r\n");
        // The signature is off because this text lands in the middle of the stream, and width 0 is
        // passed instead of LineWidth.
        endnotes[e]->Document()->SaveTextToStream(Path, Stream, 0, false, false, Unicode, false, CodePage);
      }
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool SaveText(TCustomZTData& Data, const std::string& FileName, Integer LineWidth, bool Unicode,
              platform::Cardinal CodePage) {
  return SaveFileInOneStep(FileName, [&](platform::TStream& stream, const std::string& path) {
    // Unicode is passed twice: it selects the output form and also asks for the signature, so a
    // UTF-16 file starts with one and an 8-bit file does not.
    return SaveTextToStream(Data, path, stream, LineWidth, false, false, Unicode, Unicode, CodePage);
  });
}

}  // namespace zt
