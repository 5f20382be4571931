// What the import makes of the reader's text runs, pictures, sequences, notes, headers and
// footers, and the document's parameters at the end.
#include <algorithm>
#include <cmath>

#include "foundation/device_units.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_helpers.h"
#include "interchange/rtf/rtf_field_code.h"
#include "interchange/rtf/rtf_import.h"
#include "interchange/rtf/rtf_import_tables.h"
#include "model/doc_parameters.h"
#include "model/items/note_items.h"
#include "model/items/picture_items.h"
#include "model/items/seq_items.h"
#include "model/items/tab_items.h"
#include "model/zt_item_registry.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/metafile.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// A picture whose own size, goal size or scale asks for more than kLargestShownPictureTw keeps
// the size it is shown at, so that the RTF it is written back to asks for no more either.
void CapShownPictureSize(const TZTStyle& style, const platform::TGraphic& image, TZTStyleLength& width,
                         TZTStyleLength& height) {
  // A width or height of zero or less means that no size is set, so the picture's pixel size
  // stands in for it while the cap is worked out.
  long double w = width > 0 ? width : style.PixelsToUnits(image.Width());
  long double h = height > 0 ? height : style.PixelsToUnits(image.Height());
  // When CapPictureSize returns false, both values stay as they came in, so a zero that stands for
  // the picture's own size is not turned into a fixed size.
  if (!CapPictureSize(w, h, style.TwipsToUnits(kLargestShownPictureTw))) return;
  // At least 1, because the short side of a very thin picture could round to 0, which this
  // function reads as no size set.
  width = std::max<TZTStyleLength>(1, static_cast<TZTStyleLength>(platform::Round(w)));
  height = std::max<TZTStyleLength>(1, static_cast<TZTStyleLength>(platform::Round(h)));
}

// Lowers ASCII letters by adding 32 ('A' is 65, 'a' is 97) and leaves other characters alone, so a
// comparison made with it ignores case for ASCII names.
std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return s;
}

// The value of a switch (`\o` or `\l`) in the extras of a HYPERLINK field: quoted (to a quote
// not preceded by a backslash; escaped quotes become quotes) or up to the next space.
bool SwitchValue(const std::u16string& extras, std::u16string_view name, std::u16string& value) {
  // The name counts as found when a space follows it. The value is then read from the first
  // character that is not a space; when the switch is not found, value keeps what it held.
  const std::size_t at = extras.find(std::u16string(name) + u" ");
  if (at == std::u16string::npos) return false;
  std::size_t i = at + name.size() + 1;
  while (i < extras.size() && extras[i] == u' ') ++i;
  value.clear();
  if (i < extras.size() && extras[i] == u'"') {
    for (++i; i < extras.size(); ++i) {
      if (extras[i] == u'"' && extras[i - 1] != u'\\') break;
      // The backslash of an escaped quote is dropped here. The quote itself is added in the next
      // round, as the test above sees the backslash before it. So "a \"b\"" gives a "b".
      if (extras[i] == u'\\' && i + 1 < extras.size() && extras[i + 1] == u'"') continue;
      value += extras[i];
    }
  } else {
    // An unquoted value at the end of the extras has no space after it; find then returns npos,
    // which min turns into the end of the string.
    const std::size_t end = std::min(extras.find(u' ', i), extras.size());
    value = extras.substr(i, end - i);
  }
  // True says that the switch is there; its value may still be empty.
  return true;
}

}  // namespace

// ---- Text.

void TZTRTFReaderProperties::NewText(TZTRTFReader*, const TZTAnsiString& text, TZTRTFPosition position) {
  // Hidden text is dropped before an item or a style is made for it, so it leaves nothing in the
  // document.
  if (FSkipHiddenText && HiddenNow()) return;
  AddText(text, false, position);
}

// Text that arrives as Unicode is kept as Unicode, except in the mixed mode, where a run that fits
// the code page of its font is turned into 8-bit text first and goes through AddText as such.
void TZTRTFReaderProperties::NewUnicodeText(TZTRTFReader*, const TZTUnicodeString& text, TZTRTFPosition position) {
  if (FSkipHiddenText && HiddenNow()) return;
  TZTRawByteString raw = UnicodeToRaw(text);
  if (FUnicodeMode == ztruMixed) {
    const TZTRTFFont* font = Reader->FontTable().Items(Reader->RTFState().FCharProps->FFontIndex);
    if (font) {
      // The code page of the character set the run's style takes.
      Cardinal codePage = CharsetToCodePage(RTFDocumentCharset(font->Charset));
      // A code page of 0 means that the character set names none, so the reader's own code page is
      // tried instead.
      if (codePage == 0) codePage = Reader->CodePage();
      // The conversion is made when the code page can hold the run. Otherwise the code falls
      // through to the Unicode call below, so no character is lost to the 8-bit form.
      if (CanConvertToCodePage(raw, codePage)) {
        AddText(RawUnicodeToAnsi(codePage, raw), false, position);
        return;
      }
    }
  }
  AddText(raw, true, position);
}

// raw: UTF-16 bytes with sourceUnicode, else 8-bit text in the current font's code page.
void TZTRTFReaderProperties::AddText(const TZTRawByteString& raw, bool sourceUnicode, TZTRTFPosition position) {
  // The position is changed first, because both ParaNoFor and InsertItem below have to see the
  // same one.
  if (FLineBreaksAsParagraphs && position == rtf_ts_NewLine) position = rtf_ts_NewPara;
  const bool unicodeRequest = sourceUnicode || FUnicodeMode == ztruOnlyUnicode;
  Integer styleNo = TextStyleFor(unicodeRequest, false);
  // A run that is a single tab becomes a tab item when tabs are not to be spaces. In UTF-16 that
  // tab is the two bytes 9 and 0, so the string is built with its length, as a plain literal would
  // end at the zero.
  const bool isTab = ZTStyle->SpacesInTab() == 0 && (sourceUnicode ? raw == std::string("\t\0", 2) : raw == "\t");
  if (isTab) {
    auto tab = std::make_unique<TZTTabItemInfo>(CurrentZTData);
    tab->BeforeLoading(ztlfRTF);
    tab->TextStyleNo = styleNo;
    tab->ParaNo = ParaNoFor(position);
    InsertItem(std::move(tab), {}, position);
    return;
  }
  std::unique_ptr<TCustomZTItemInfo> item = TextItemClass().create(CurrentZTData);
  item->BeforeLoading(ztlfRTF);
  // The style that was found, not the one asked for, decides the form of the text. The item's
  // ztioUnicode flag and the bytes stored below must both agree with it.
  const bool styleUnicode = ZTStyle->TextStyles()->Items(styleNo)->Unicode();
  if (styleUnicode) item->ItemOptions.Include(ztioUnicode);
  TZTRawByteString text;
  if (sourceUnicode) {
    // UTF-16 bytes are stored as they are under a Unicode style and go through the reader's
    // conversion to 8-bit text under any other. The next two branches do the same for 8-bit input,
    // in the opposite direction.
    text = styleUnicode ? raw : Reader->UnicodeToAnsi(RawToUnicode(raw));
  } else if (styleUnicode) {
    text = AnsiToRawUnicode(Reader->GetCurrentCodePage(), raw);
  } else {
    text = raw;
  }
  // In UTF-16 text a byte of 9 may be half of another character, as in U+0915 with its bytes 15 09
  // in hex. This search therefore only decides whether the replacement is run at all.
  if (text.find('\t') != std::string::npos)
    text = styleUnicode ? ReplaceTabsRaw(text, ZTStyle->SpacesInTab()) : ReplaceTabsA(text, ZTStyle->SpacesInTab());
  std::u16string target, extras, tip;
  // The link is taken from the field the reader is in, so each run inside one HYPERLINK field gets
  // the same target and hint.
  if (ReadHyperlinkField(target, extras, tip)) {
    Integer newStyle = styleNo;
    std::u16string name;
    CurrentZTData->ReadHyperlink(target, extras, ztlfRTF, newStyle, item->Tag, name);
    // A negative number from ReadHyperlink leaves the run in the style it already had.
    if (newStyle >= 0) styleNo = newStyle;
    item->Hint = tip;
  }
  item->StyleNo = styleNo;
  item->ParaNo = ParaNoFor(position);
  InsertItem(std::move(item), std::move(text), position);
}

// ---- Hyperlinks.

bool TZTRTFReaderProperties::ReadHyperlinkField(std::u16string& target, std::u16string& extras,
                                                std::u16string& screenTip) const {
  // False means that the run is not in a HYPERLINK field; target, extras and screenTip are then
  // left untouched.
  const std::u16string code = FieldInstruction(Reader->RTFState().FieldCode());
  if (!FieldCodeStartsWith(code, u"HYPERLINK")) return false;
  Integer start = 0, len = 0;
  target = TZTRTFReader::GetFieldCommandValueEx(code, start, len, false);
  std::u16string rest = code;
  // The start is counted from 1 and in the whole code, keyword included. The value is therefore
  // cut out first, and the nine letters of HYPERLINK after it; the other order would shift the
  // range.
  if (start > 0) rest.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len));
  rest.erase(0, 9);
  extras = TrimFieldCode(rest);
  // Backslashes are doubled in a field code, so C:\\docs\\a.rtf becomes C:\docs\a.rtf.
  ReplaceAllForwardW(target, u"\\\\", u"\\");
  screenTip.clear();
  SwitchValue(extras, u"\\o", screenTip);
  std::u16string location;
  if (SwitchValue(extras, u"\\l", location)) {
    // The location is joined with exactly one added "#" if it does not begin with one: a.htm with
    // \l "p2" gives a.htm#p2, and an empty target gives #p2, a link within the document.
    if (location.empty() || location[0] != u'#') location.insert(0, 1, u'#');
    target += location;
  }
  // Decoding follows the joining, so that escapes in the location are decoded too, and precedes
  // the base path, which is added as it stands.
  target = DecodePercentEscapes(target, false);
  if (FBasePathLinks && !BasePath.empty()) {
    // These targets do not take the base path: an empty one, a place in the document, one that
    // begins with a doubled slash or backslash, a URL, and a path with a drive letter such as
    // C:\a.rtf.
    const bool keep = target.empty() || target[0] == u'#' ||
                      (target.size() >= 2 && (target[0] == u'/' || target[0] == u'\\') && target[1] == target[0]) ||
                      (target.find(u':') != std::u16string::npos && (IsURL(target) || (target.size() > 1 && target[1] == u':')));
    if (!keep) {
      const std::u16string base = platform::UTF8ToUTF16(BasePath);
      // A target with a leading slash is counted from the server of the base, others from the base
      // path itself. No separator is put between the two parts here.
      target = (target[0] == u'/' || target[0] == u'\\' ? ExtractURLServer(base) : base) + target;
    }
  }
  return true;
}

// ---- Pictures.

void TZTRTFReaderProperties::NewPicture(TZTRTFReader*, TZTRTFPicture* picture,
                                        std::unique_ptr<platform::TGraphic>& graphic, TZTRTFPosition position,
                                        const std::string& fileName, bool& inserted) {
  // The early returns leave inserted as the caller set it; it becomes true on the last line, once
  // the item is in the document.
  if (FSkipHiddenText && HiddenNow()) return;
  if (FLineBreaksAsParagraphs && position == rtf_ts_NewLine) position = rtf_ts_NewPara;
  std::u16string target, extras, tip;
  const bool hypertext = ReadHyperlinkField(target, extras, tip);
  std::unique_ptr<TCustomZTItemInfo> item;
  std::u16string name;
  if (OnCustomImageItem) {
    OnCustomImageItem(CurrentZTData, graphic, hypertext, item, picture, fileName, name);
    // A handler that gives no item drops the picture; the default item below is not tried in its
    // place.
    if (!item) return;
    if (hypertext) {
      Integer styleNo = item->StyleNo;
      // This name is not used further: the item goes in under the name the handler gave.
      std::u16string itemName;
      CurrentZTData->ReadHyperlink(target, extras, ztlfRTF, styleNo, item->Tag, itemName);
      item->StyleNo = styleNo;
    }
  } else {
    if (!graphic) {
      // A shppict picture that cannot be shown lets its nonshppict alternative be read.
      if (picture && picture->ShpPict()) return;
      // A picture that could not be read is shown as the style's invalid picture. It is cloned
      // because the new item takes ownership of its graphic, while the style keeps its own.
      if (const platform::TGraphic* invalid = ZTStyle->InvalidPicture()->Graphic()) graphic = invalid->Clone();
      if (!graphic) return;
    }
    if (hypertext) {
      // ReadHyperlink starts from the plain picture style and may change it, and the item's type
      // follows from the result. If that type cannot hold a graphic, a plain graphic item is used.
      Integer styleNo = ztsnPicture;
      TZTTag tag;
      CurrentZTData->ReadHyperlink(target, extras, ztlfRTF, styleNo, tag, name);
      item = CreateItemByStyleNo(styleNo, CurrentZTData);
      auto* pictureItem = dynamic_cast<TZTGraphicItemInfo*>(item.get());
      if (!pictureItem) {
        item = std::make_unique<TZTGraphicItemInfo>(CurrentZTData);
        pictureItem = static_cast<TZTGraphicItemInfo*>(item.get());
      }
      pictureItem->SetImage(std::move(graphic));
      pictureItem->VAlign = ztvaBaseline;
      item->Tag = tag;
    } else {
      item = std::make_unique<TZTGraphicItemInfo>(CurrentZTData, std::move(graphic), ztvaBaseline);
    }
  }
  // This comes before the sizes are set: those are worked out in the style's units already and
  // must not be converted a second time.
  if (ZTStyle->Units() == ztstuTwips) item->ConvertToDifferentUnits(ztstuTwips, nullptr, false);
  if (auto* gi = dynamic_cast<TZTGraphicItemInfo*>(item.get()); gi && gi->Image() && picture) {
    const platform::TGraphic& image = *gi->Image();
    // For a metafile, or with a scale other than 100, the size is always written out. For other
    // pictures it is written when the goal size differs from the picture's own.
    const bool scaled = dynamic_cast<const platform::TMetafile*>(&image) != nullptr || picture->PicScaleX() != 100 ||
                        picture->PicScaleY() != 100;
    if (scaled || picture->SuggestedWidthTw > 0 || picture->SuggestedHeightTw > 0) {
      // Works out one dimension: the goal size if there is one, else the pixel size, times the
      // scale in percent. With a style in twips, a goal of 2880 at 50 percent gives 2880 / 100 *
      // 50 = 1440.
      auto size = [&](Integer suggestedTw, Integer ownPixels, Integer scale, TZTStyleLength& out) {
        const TZTStyleLength own = ZTStyle->PixelsToUnits(ownPixels);
        const TZTStyleLength w = suggestedTw > 0 ? ZTStyle->TwipsToUnits(suggestedTw) : own;
        if (scaled) {
          out = static_cast<TZTStyleLength>(platform::Round(static_cast<long double>(w) / 100 * scale));
        } else if (w != own) {
          out = w;
        }
      };
      size(picture->SuggestedWidthTw, image.Width(), picture->PicScaleX(), gi->ImageWidth);
      size(picture->SuggestedHeightTw, image.Height(), picture->PicScaleY(), gi->ImageHeight);
    }
    // A picture without a goal size is shown at its own size, which its header may make miles.
    CapShownPictureSize(*ZTStyle, image, gi->ImageWidth, gi->ImageHeight);
  }
  item->ParaNo = ParaNoFor(position);
  item->Hint = tip;
  if (FStoreImagesFileNames && !fileName.empty())
    item->SetExtraStrProperty(ztespImageFileName, platform::UTF8ToUTF16(fileName));
  item->BeforeLoading(ztlfRTF);
  InsertItem(std::move(item), platform::UTF16ToUTF8(name), position);
  inserted = true;
}

void TZTRTFReaderProperties::ImportPicture(TZTRTFReader*, const std::string& location,
                                           std::unique_ptr<platform::TGraphic>& graphic, bool& invalid) {
  graphic = CurrentZTData->ImportPicture(platform::UTF8ToUTF16(location), 0, 0, invalid);
}

// ---- Sequences.

void TZTRTFReaderProperties::NewSeq(TZTRTFReader*, TZTRTFPosition position, const std::u16string& seqName,
                                    TZTRTFSeqType type, bool reset, Integer startFrom) {
  if (FSkipHiddenText && HiddenNow()) return;
  if (FLineBreaksAsParagraphs && position == rtf_ts_NewLine) position = rtf_ts_NewPara;
  std::u16string name = seqName;
  // An imported sequence never joins the notes' own numbering.
  const std::u16string key = Lower(name);
  if (key == u"@footnote@" || key == u"@endnote@") name.insert(0, 1, u'_');
  // The type is cast by its number, so TZTRTFSeqType and TZTSeqType must list their values in the
  // same order.
  std::unique_ptr<TZTSeqItemInfo> item = TZTSeqItemInfo::CreateEx(
      CurrentZTData, name, static_cast<TZTSeqType>(type), TextStyleFor(false, false), startFrom, reset);
  item->ParaNo = ParaNoFor(position);
  item->BeforeLoading(ztlfRTF);
  InsertItem(std::move(item), {}, position);
}

// ---- Notes.

void TZTRTFReaderProperties::InsertNoteReference(TZTRTFPosition position) {
  if (FLineBreaksAsParagraphs && position == rtf_ts_NewLine) position = rtf_ts_NewPara;
  // The reference is a placeholder that holds the place and text style of the note; the start of
  // the note replaces it with a real footnote item.
  std::unique_ptr<TZTNoteReferenceItemInfo> ref =
      TZTNoteReferenceItemInfo::CreateEx(CurrentZTData, TextStyleFor(FUnicodeMode == ztruOnlyUnicode, true));
  ref->ParaNo = ParaNoFor(position);
  ref->BeforeLoading(ztlfRTF);
  InsertItem(std::move(ref), {}, position);
}

namespace {

// Puts `replacement` in the place of the item at itemNo of doc, with its text and checkpoint;
// the old item leaves the sequence list and is freed.
void ReplaceItem(TCustomZTData& doc, Integer itemNo, std::unique_ptr<TCustomZTItemInfo> replacement) {
  TCustomZTItemInfo* old = doc.GetItem(itemNo);
  // Tag and ItemText are copied by hand after Assign, so that the replacement has both whatever
  // Assign itself covers.
  replacement->Assign(*old);
  replacement->Tag = old->Tag;
  replacement->ItemText = old->ItemText;
  if (old->Checkpoint) {
    replacement->Checkpoint = std::move(old->Checkpoint);
    // The checkpoint points back to its item and would otherwise still point to the old one, which
    // is deleted below.
    replacement->Checkpoint->ItemInfo = replacement.get();
  }
  // The old item leaves the sequence list while it still exists and has its place. The new one can
  // join that list, by its index, only after PutObject has put it there.
  doc.DeleteSeqFromList(old, false);
  TCustomZTItemInfo* raw = replacement.release();
  doc.Items().PutObject(itemNo, raw);
  delete old;
  doc.AddSeqInList(itemNo);
  raw->Inserted(&doc, itemNo);
}

}  // namespace

// A note is read in steps: its character puts a reference in the text, its start turns that into a
// footnote and makes the note's document current, an endnote event swaps the footnote for an
// endnote, and its end goes back to the parent document.
void TZTRTFReaderProperties::Note(TZTRTFReader*, TZTRTFNoteEventType what, TZTRTFPosition position) {
  auto* top = SubDataList.empty() ? nullptr : SubDataList.back().get();
  const bool inNote = top && dynamic_cast<TTableSubDataInfo*>(top) == nullptr;
  switch (what) {
    case rtf_ne_Character:
      InsertNoteReference(position);
      break;
    case rtf_ne_Start: {
      // A note that starts without a reference character gets its reference here. If there is
      // still no valid index after that, the note is not opened.
      if (LastNoteRefIndex < 0) InsertNoteReference(position);
      if (LastNoteRefIndex < 0 || LastNoteRefIndex >= CurrentZTData->ItemCount()) return;
      TCustomZTItemInfo* ref = CurrentZTData->GetItem(LastNoteRefIndex);
      auto* label = dynamic_cast<TZTLabelItemInfo*>(ref);
      std::unique_ptr<TZTFootnoteItemInfo> note =
          TZTFootnoteItemInfo::CreateEx(CurrentZTData, label ? label->TextStyleNo() : 0, 0, false);
      TZTFootnoteItemInfo* raw = note.get();
      ReplaceItem(*CurrentZTData, LastNoteRefIndex, std::move(note));
      auto info = std::make_unique<TSubDataInfo>();
      // What the end of the note needs to go back is saved: the parent document, the table cell
      // being filled and the note's place in the parent.
      info->PrevZTData = CurrentZTData;
      info->ParentRow = CurrentRow;
      info->ParentCol = CurrentCol;
      info->NoteItemNo = LastNoteRefIndex;
      SubDataList.push_back(std::move(info));
      // The note's document starts outside any table, so the parent's cell must not stay current.
      CurrentRow = CurrentCol = -1;
      SetCurrent(raw->Document());
      // The index counts in the parent document and would point to the wrong item in the note's
      // own.
      LastNoteRefIndex = -1;
      break;
    }
    case rtf_ne_EndNote: {
      if (!inNote) return;
      TCustomZTData& parent = *top->PrevZTData;
      if (top->NoteItemNo < 0 || top->NoteItemNo >= parent.ItemCount()) return;
      auto* footnote = dynamic_cast<TZTFootnoteItemInfo*>(parent.GetItem(top->NoteItemNo));
      if (!footnote) return;
      std::unique_ptr<TZTEndnoteItemInfo> endnote =
          TZTEndnoteItemInfo::CreateEx(&parent, footnote->TextStyleNo(), 0, false);
      TZTEndnoteItemInfo* raw = endnote.get();
      ReplaceItem(parent, top->NoteItemNo, std::move(endnote));
      // The footnote was deleted by ReplaceItem, so reading has to move on to the endnote's
      // document at once.
      SetCurrent(raw->Document());
      LastNoteRefIndex = -1;
      break;
    }
    case rtf_ne_End: {
      if (!inNote && top) {
        // Tables the note left open end with it, as the reader forgets them.
        while (!SubDataList.empty() && dynamic_cast<TTableSubDataInfo*>(SubDataList.back().get())) EndTable(true);
        top = SubDataList.empty() ? nullptr : SubDataList.back().get();
      }
      if (!top) return;
      // This has to run while the note's document is still the current one.
      CurrentZTData->MassSimpleConcateAll();
      std::unique_ptr<TSubDataInfo> info = std::move(SubDataList.back());
      SubDataList.pop_back();
      SetCurrent(info->PrevZTData);
      CurrentRow = info->ParentRow;
      CurrentCol = info->ParentCol;
      LastNoteRefIndex = -1;
      // The note is the item just before the insertion point when reading into the target, so 7
      // for an InsertPoint of 8; in another document it is the last item.
      const Integer itemNo = CurrentIsTarget() ? InsertPoint - 1 : CurrentZTData->ItemCount() - 1;
      CurrentZTData->AfterReadNote(CurrentZTData, itemNo);
      break;
    }
  }
}

// ---- Headers and footers.

void TZTRTFReaderProperties::HeaderFooter(TZTRTFReader* sender, TZTRTFHeaderFooterType kind, bool starting,
                                          bool& supported) {
  if (starting) {
    TCustomZTData* doc = nullptr;
    switch (kind) {
      case rtf_hf_Header: doc = HeaderZTData; break;
      case rtf_hf_Footer: doc = FooterZTData; break;
      case rtf_hf_HeaderL: doc = EvenPagesHeaderZTData; break;
      case rtf_hf_FooterL: doc = EvenPagesFooterZTData; break;
      case rtf_hf_HeaderF: doc = FirstPageHeaderZTData; break;
      case rtf_hf_FooterF: doc = FirstPageFooterZTData; break;
      default: break;
    }
    // Tells the reader whether there is a document for this kind; without one the current document
    // is not changed.
    supported = doc != nullptr;
    if (!doc) return;
    // A later header or footer of the same kind, such as one from a following section, replaces
    // the earlier one.
    doc->Clear();
    SetCurrent(doc);
    HFType = kind;
    const TZTRTFSectionPageSetup& section = sender->RTFState().FSectProps.FPageSetup;
    auto toMM = [](Integer twips) {
      // A twip is 1/1440 inch and an inch 25.4 mm, which makes 127/7200 mm to the twip: 720 twips
      // are 12.7 mm, rounded to 13.
      return static_cast<Integer>(platform::Round(static_cast<long double>(twips) * 127 / 7200));
    };
    if (kind == rtf_hf_Header) HeaderYMM = toMM(section.FHeaderYTw);
    if (kind == rtf_hf_Footer) FooterYMM = toMM(section.FFooterYTw);
    return;
  }
  // At the end the header's own document is joined up first, then reading goes back to the main
  // document.
  CurrentZTData->MassSimpleConcateAll();
  SetCurrent(ZTData);
  HFType = rtf_hf_MainText;
}

// ---- The end of the input.

void TZTRTFReaderProperties::EndParsing(TZTRTFReader* sender) {
  // With EditFlag set, the document's parameters and the footnote setting of the style stay as
  // they were.
  if (EditFlag) return;
  const TZTRTFDocProperties& doc = sender->DocProps();
  if (FReadDocParameters) {
    TCustomZTData* root = ZTData->GetRootData();
    // The parameters belong to the root document when there is one, otherwise to ZTData itself.
    if (TZTDocParameters* params = (root ? root : ZTData)->GetDocParameters(true)) {
      const TZTUnits units = params->Units();
      const TZTRTFPageSetup page = sender->PageSetup();
      params->SetPageWidth(ConvertTwipsToUnits(page.FPaperWidthTw, units));
      params->SetPageHeight(ConvertTwipsToUnits(page.FPaperHeightTw, units));
      params->SetLeftMargin(ConvertTwipsToUnits(page.FLeftMarginTw, units));
      params->SetRightMargin(ConvertTwipsToUnits(page.FRightMarginTw, units));
      params->SetTopMargin(ConvertTwipsToUnits(page.FTopMarginTw, units));
      params->SetBottomMargin(ConvertTwipsToUnits(page.FBottomMarginTw, units));
      params->SetZoomPercent(doc.FViewScale);
      params->SetFacingPages(doc.FFacingPages);
      params->SetMirrorMargins(doc.FMirrorMargins);
      params->SetAuthor(doc.FAuthor);
      params->SetTitle(doc.FTitle);
      params->SetComments(doc.FComments);
      params->SetOrientation(page.FLandscape ? poLandscape : poPortrait);
      // Any other zoom kind means a custom zoom, for which the percentage set above counts.
      params->SetZoomMode(doc.FZoomKind == rtf_zk_FullPage ? ztzmFullPage
                          : doc.FZoomKind == rtf_zk_BestFit ? ztzmPageWidth
                                                            : ztzmCustom);
      // A distance of zero or less counts as not given and leaves the value the parameters already
      // have.
      if (page.FFooterYTw > 0) params->SetFooterY(ConvertTwipsToUnits(page.FFooterYTw, units));
      if (page.FHeaderYTw > 0) params->SetHeaderY(ConvertTwipsToUnits(page.FHeaderYTw, units));
      params->SetTitlePage(page.FHasTitlePage);
    }
  }
  // This setting belongs to the style, so it is taken over even when the document parameters are
  // not read.
  if (!FIgnoreNotes) ZTStyle->SetFootnotePageReset(doc.FFootnotePageRestart);
}

// Progress goes to the main document, also while a note or a header is being read into another
// one.
void TZTRTFReaderProperties::Progress(TZTRTFReader*, TZTRTFProgressStage stage, platform::Byte percentDone) {
  const TZTProgressStage s = stage == ztprtfprStarting ? ztpsStarting
                             : stage == ztprtfprRunning ? ztpsRunning
                                                        : ztpsEnding;
  ZTData->DoProgress(ztloLoading, s, percentDone);
}

}  // namespace zt
