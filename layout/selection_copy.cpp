/*
 * Turns the selection of a formatted document into clipboard blocks. A copy first passes itself on
 * to the chosen sub-document, then checks that there is a selection, opens and empties the
 * clipboard through a scoped holder, and lets the Put writers add their blocks under one owner.
 * The check has to precede the opening, because opening already discards what the clipboard held.
 * The native and RTF blocks are built by payload functions that do not touch the clipboard. The
 * closing method gives a save of the selection its item range.
 */
#include "layout/selection_copy.h"

#include <exception>

#include "foundation/clipboard_formats.h"
#include "foundation/zt_settings.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/streams.h"
#include "platform/ui/ui_clipboard.h"

namespace zt {

namespace {

platform::TClipboardModel& Board() { return platform::TClipboardModel::Instance(); }

// Null both when no sub-document is chosen and when the chosen one is not a formatted document;
// callers then work on data itself.
TCustomZTFormattedData* ChosenData(TCustomZTFormattedData& data) {
  return dynamic_cast<TCustomZTFormattedData*>(data.GetChosenZTData());
}

// Copies by explicit size, so the zero bytes inside UTF-16 text or native data do not cut the
// string short.
std::string StreamBytes(platform::TMemoryStream& stream) {
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

// The clipboard open for one copy: closed again whatever happens in between.
class TOpenClipboard {
 public:
  // retrying: the retrying open of the copies of several formats.
  TOpenClipboard(const void* owner, bool retrying) : owner_(owner) {
    if (retrying)
      OpenClipboardWithRetry(owner);
    else
      platform::OpenClipboardOrRaise(owner);
    // From here the former contents are gone, even if no writer adds a block afterwards.
    Board().Empty(owner);
  }
  ~TOpenClipboard() { Board().Close(owner_); }
  // A copy would close the clipboard a second time for a single opening.
  TOpenClipboard(const TOpenClipboard&) = delete;
  TOpenClipboard& operator=(const TOpenClipboard&) = delete;

 private:
  const void* owner_;
};

void PutText(TCustomZTFormattedData& data, const void* owner, bool unicode) {
  if (!SelectionExists(data, true, true)) return;
  TZTRawByteString text = GetSelTextR(data, unicode);
  // The terminator is part of the block's length: "ab" gives 3 bytes as 8-bit text and 6 as
  // UTF-16. An empty text still goes out as a block holding just the terminator.
  text.append(unicode ? 2 : 1, '\0');
  Board().SetData(owner, unicode ? platform::CF_UNICODETEXT : platform::CF_TEXT, std::move(text));
}

}  // namespace

TZTRawByteString GetSelTextR(TCustomZTFormattedData& data, bool unicode) {
  // Recursion follows the chain of chosen cells down to the innermost document.
  if (TCustomZTFormattedData* sub = ChosenData(data)) return GetSelTextR(*sub, unicode);
  // Reading the text passes allowReset as false, so an empty selection is not dropped here,
  // whereas the copy operations allow that.
  if (!SelectionExists(data, false, true)) return {};
  platform::TMemoryStream stream;
  if (!data.SaveTextToStream("", stream, 80, true, true, unicode, false, 0)) return {};
  return StreamBytes(stream);
}

std::string ZTFClipboardPayload(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background) {
  platform::TMemoryStream stream;
  const std::int32_t zero = 0;
  // Reserves the length field, since the length is known only after the save; the native data
  // therefore starts at offset 4.
  stream.WriteBuffer(&zero, 4);
  data.SaveZTFToStream(stream, true, color, background, nullptr, true);
  std::string bytes = StreamBytes(stream);
  // The field counts the native data alone, without its own 4 bytes.
  const auto length = static_cast<std::uint32_t>(bytes.size() - 4);
  // Shifting writes the lowest byte first whatever the machine's byte order: 300 bytes (0x12C)
  // become 2C 01 00 00.
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return bytes;
}

// ---- Writers.

void PutZTFToClipboard(TCustomZTFormattedData& data, const void* owner, platform::TColor color,
                       TZTBackground* background) {
  Board().SetData(owner, ClipboardFormatZTF(), ZTFClipboardPayload(data, color, background));
}

void PutTextAToClipboard(TCustomZTFormattedData& data, const void* owner) { PutText(data, owner, false); }
void PutTextWToClipboard(TCustomZTFormattedData& data, const void* owner) { PutText(data, owner, true); }

void PutImageToClipboard(TCustomZTFormattedData& data, const void* owner) {
  const platform::TGraphic* graphic = GetSelectedImage(data);
  // Null covers text and selections of several items, not just a missing picture.
  if (!graphic) return;
  // A picture the clipboard cannot take is left out; the other formats stay.
  try {
    // The try block spans both the conversion and SetData, so a standard exception from either one
    // ends this format alone.
    platform::TClipboardFormat format = 0;
    std::string bytes;
    if (platform::GraphicClipboardForm(*graphic, format, bytes)) Board().SetData(owner, format, std::move(bytes));
  } catch (const std::exception&) {
  }
}

std::optional<std::string> RTFClipboardPayload(TCustomZTFormattedData& data, platform::TColor color,
                                               TZTBackground* background) {
  platform::TMemoryStream stream;
  // On failure, whatever was already written to the stream is discarded with it, so no partial RTF
  // reaches a caller.
  if (!data.SaveRTFToStream(stream, "", true, 0, color, background, nullptr, nullptr, nullptr, nullptr, true, false,
                            TZTRTFHeaderFooters{}))
    return std::nullopt;
  return StreamBytes(stream);
}

void PutRTFToClipboard(TCustomZTFormattedData& data, const void* owner, platform::TColor color,
                       TZTBackground* background) {
  // Without an RTF writer, or when it fails, the other formats stay.
  if (std::optional<std::string> rtf = RTFClipboardPayload(data, color, background))
    Board().SetData(owner, ClipboardFormatRTF(), std::move(*rtf));
}

// ---- Copies.

void Copy(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background) {
  if (TCustomZTFormattedData* sub = ChosenData(data)) return Copy(*sub, platform::clNone, nullptr);
  if (!SelectionExists(data, true, true)) return;
  TOpenClipboard open(&data, true);
  // Comes after the emptying and before the writers, so the emptying cannot wipe anything a
  // handler places.
  data.DoCopy();
  PutZTFToClipboard(data, &data, color, background);
  PutTextAToClipboard(data, &data);
  PutImageToClipboard(data, &data);
  PutTextWToClipboard(data, &data);
  PutRTFToClipboard(data, &data, color, background);
}

bool CopyDef(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background) {
  if (TCustomZTFormattedData* sub = ChosenData(data)) return CopyDef(*sub, platform::clNone, nullptr);
  const TZTOptions o = data.GetOptions();
  // Taken before the options are weighed, because a selected picture switches off both text
  // formats.
  const bool picture = GetSelectedImage(data) != nullptr;
  // With only ztoAutoCopyText set, a picture selected and no copy handler, this is false and the
  // clipboard stays untouched.
  const bool any = (HasOption(o, ztoAutoCopyText) && !picture) || HasOption(o, ztoAutoCopyZTF) ||
                   (HasOption(o, ztoAutoCopyUnicodeText) && !picture) || HasOption(o, ztoAutoCopyRTF) ||
                   HasOption(o, ztoAutoCopyImage) || data.IsAssignedCopy();
  // Returns true without a selection when some format or handler was asked for, so true does not
  // prove that anything was copied.
  if (!any || !SelectionExists(data, true, true)) return any;
  TOpenClipboard open(&data, true);
  data.DoCopy();
  if (HasOption(o, ztoAutoCopyZTF)) PutZTFToClipboard(data, &data, color, background);
  if (!picture) {
    // The system derives the 8-bit text from the UTF-16 text.
    if (HasOption(o, ztoAutoCopyText) && !(HasOption(o, ztoAutoCopyUnicodeText) && ZTIsNT))
      PutTextAToClipboard(data, &data);
    if (HasOption(o, ztoAutoCopyUnicodeText)) PutTextWToClipboard(data, &data);
  } else if (HasOption(o, ztoAutoCopyImage)) {
    PutImageToClipboard(data, &data);
  }
  if (HasOption(o, ztoAutoCopyRTF)) PutRTFToClipboard(data, &data, color, background);
  return true;
}

void CopyTextA(TCustomZTFormattedData& data) {
  if (TCustomZTFormattedData* sub = ChosenData(data)) return CopyTextA(*sub);
  if (!SelectionExists(data, true, true)) return;
  TOpenClipboard open(&data, false);
  PutTextAToClipboard(data, &data);
}

void CopyTextW(TCustomZTFormattedData& data) {
  if (TCustomZTFormattedData* sub = ChosenData(data)) return CopyTextW(*sub);
  if (!SelectionExists(data, true, true)) return;
  TOpenClipboard open(&data, false);
  PutTextWToClipboard(data, &data);
}

void CopyImage(TCustomZTFormattedData& data) {
  if (TCustomZTFormattedData* sub = ChosenData(data)) return CopyImage(*sub);
  // Only a selected picture replaces what the clipboard holds.
  if (!SelectionExists(data, true, true) || !GetSelectedImage(data)) return;
  TOpenClipboard open(&data, false);
  PutImageToClipboard(data, &data);
}

void CopyRTF(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background) {
  if (TCustomZTFormattedData* sub = ChosenData(data)) return CopyRTF(*sub, platform::clNone, nullptr);
  if (!SelectionExists(data, true, true)) return;
  TOpenClipboard open(&data, false);
  PutRTFToClipboard(data, &data, color, background);
}

void CopyZTF(TCustomZTFormattedData& data, platform::TColor color, TZTBackground* background) {
  if (TCustomZTFormattedData* sub = ChosenData(data)) return CopyZTF(*sub, platform::clNone, nullptr);
  if (!SelectionExists(data, true, true)) return;
  TOpenClipboard open(&data, false);
  PutZTFToClipboard(data, &data, color, background);
}

// ---- The native-format writer's range.

void TCustomZTFormattedData::GetSaveRange(TZTFSaveScope saveScope, Integer& startItemNo, Integer& endItemNo,
                                          Integer& startOffs, Integer& endOffs, TZTMultiDrawItemPart*& firstPart,
                                          TZTMultiDrawItemPart*& lastPart, TCustomZTItemInfo*& selectedItem) {
  // Other scopes do not depend on the selection, and the base class works out their range.
  if (saveScope != ztfss_Selection) {
    TCustomZTData::GetSaveRange(saveScope, startItemNo, endItemNo, startOffs, endOffs, firstPart, lastPart,
                                selectedItem);
    return;
  }
  firstPart = lastPart = nullptr;
  selectedItem = nullptr;
  // On this path the item numbers and offsets are left unwritten, so a caller must look at
  // selectedItem before using them.
  if (FPartialSelectedItem) {
    selectedItem = FPartialSelectedItem;  // it saves its inner selection itself
    return;
  }
  // Both item numbers come before both offsets here, unlike the parameter order of
  // GetSelectionBounds.
  StoreSelBounds(*this, startItemNo, endItemNo, startOffs, endOffs, true);
}

}  // namespace zt
