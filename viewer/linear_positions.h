// A flat "linear" view of a viewer's document for the standard edit messages: every item in
// order, one break before each item that starts a line (but the first), a placeholder space for
// a non-text item ("\t" for a tab) and, for an item with nested documents (a table), a break
// before each nested document and one after the last. Positions count linear characters from 0.
// Text items count UTF-16 characters, also 8-bit items in a multi-byte code page, so item and
// linear positions agree both ways.
#pragma once

#include <string>

#include "model/zt_data.h"
#include "platform/ui/messages.h"

namespace zt {

class TCustomZentrova;

// Characters one line break takes ("\r").
inline constexpr Integer ZTLinearBreakLength = 1;
// The linear character of a non-text item other than a tab.
inline constexpr char16_t ZTLinearPlaceholder = u' ';

// One item with the break before it (counted also for the document's first item).
Integer MeasureLinearItem(TCustomZTData& doc, Integer itemNo);
Integer MeasureLinearDocument(TCustomZTData& doc);
// Position of (itemNo, offs) from the start of item itemNo of doc (its break included), for
// an item of doc itself.
Integer LinearOffsetInItem(TCustomZTData& doc, Integer itemNo, Integer offs);
// Position of (itemNo, offs) of doc from the start of doc itself (its first break included); a
// nested document's items count as a whole.
Integer LinearPositionInDocument(TCustomZTData& doc, Integer itemNo, Integer offs);
// The inverse within doc itself, never inside a nested document: a position inside an item with
// nested documents answers its end. False when pos lies beyond doc.
bool LinearPositionToItemInDocument(TCustomZTData& doc, Integer pos, Integer& itemNo, Integer& offs);
// Position of (doc, itemNo, offs) over the root document, the root's leading break included;
// False when doc is not below the root.
bool ItemToLinear(TCustomZentrova& viewer, TCustomZTData* doc, Integer itemNo, Integer offs, Integer& pos);
// The inverse; False when pos lies beyond the text. At the boundary of two items of one line
// the earlier item's end is answered.
bool LinearToItem(TCustomZentrova& viewer, Integer pos, TCustomZTData*& doc, Integer& itemNo, Integer& offs);
// The item offset (from 1) minus 1 that count characters of text item itemNo take.
Integer CharsToItemOffset(TCustomZTData& doc, Integer itemNo, Integer count);
void ReadLinearSelection(TCustomZentrova& viewer, Integer& selStart, Integer& selLength);
// Nothing when either end is not found or the ends lie in different documents.
void WriteLinearSelection(TCustomZentrova& viewer, Integer selStart, Integer selLength);
// rangeLength below 1 (but not 0): up to the end.
std::u16string ExtractLinearText(TCustomZentrova& viewer, Integer rangeStart, Integer rangeLength);

// The EM_GETTEXTRANGE record. BufferSize counts characters with the terminating null; 0 means
// the edit-control contract (cpMax - cpMin + 1, nothing for a negative cpMax).
struct TZTTextRange {
  Integer cpMin = 0, cpMax = 0;
  char16_t* lpstrText = nullptr;
  Integer BufferSize = 0;
};

// EM_GETSEL, EM_SETSEL and EM_GETTEXTRANGE; False for other messages. EM_GETSEL answers -1
// when a position does not fit its 16-bit halves (the pointers in wParam and lParam get the
// full 32-bit positions).
bool HandleLinearMessage(TCustomZentrova& viewer, platform::TMessage& message);

}  // namespace zt
