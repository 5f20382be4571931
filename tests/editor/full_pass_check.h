// The layout an editing operation left against what a full formatting pass makes of the same
// document: the incremental paths must end exactly where the full pass does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/edit_data.h"
#include "editor/zentrova_edit.h"
#include "model/zt_item.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/streams.h"
#include "tests/layout/partial_format_test_support.h"

namespace zt::edit_test {

// "" when they agree, else the first difference. The document is left fully formatted.
inline std::string DifferenceFromFullPass(TZTEditZTData& doc) {
  const fmt_test::TLayoutSnapshot partial = fmt_test::Snapshot(doc);
  const Integer width = doc.DocumentWidth;
  doc.Format_(false, true, false, 0, doc.GetFormatCanvas(), false, false, false, false, false);
  if (doc.DocumentWidth != width)
    return "document width " + std::to_string(width) + " != " + std::to_string(doc.DocumentWidth);
  return fmt_test::FirstDifference(partial, fmt_test::Snapshot(doc));
}

// The items of `doc` that hold documents (tables), in order.
inline std::vector<TCustomZTItemInfo*> HoldingItems(TCustomZTData& doc) {
  std::vector<TCustomZTItemInfo*> items;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (doc.GetItem(i)->GetBoolValue(ztbpHasSubZTData)) items.push_back(doc.GetItem(i));
  return items;
}

// Walks the documents that the items of `live` and of `fresh` (the same document, laid out anew)
// hold, side by side (table cells, at every depth), and compares their layouts. The holding items
// are paired in order (an item that saves nothing in the native format is not in `fresh`). A
// document that lives in an open editor of its own (a cell being edited) is laid out for that
// editor and is passed over with what it holds.
inline std::string HeldLayoutDifference(TCustomZTData& live, TCustomZTData& fresh, const std::string& where = "") {
  const std::vector<TCustomZTItemInfo*> a = HoldingItems(live), b = HoldingItems(fresh);
  if (a.size() != b.size())
    return where + std::to_string(a.size()) + " items holding documents != " + std::to_string(b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::unique_ptr<TZTStoreSubZTData> storeA, storeB;
    platform::TPersistent* pa = a[i]->GetSubZTData(storeA, ztdFirst);
    platform::TPersistent* pb = b[i]->GetSubZTData(storeB, ztdFirst);
    for (Integer n = 0; pa && pb; ++n, pa = a[i]->GetSubZTData(storeA, ztdNext), pb = b[i]->GetSubZTData(storeB, ztdNext)) {
      auto* da = dynamic_cast<TCustomZTFormattedData*>(pa);
      auto* db = dynamic_cast<TCustomZTFormattedData*>(pb);
      if (!da || !db || da->GetParentControl() != live.GetParentControl()) continue;
      const std::string here = where + "holding item " + std::to_string(i) + " (item " +
                               std::to_string(live.GetItemNo(a[i])) + ") document " + std::to_string(n) + ": ";
      std::string diff = fmt_test::FirstDifference(fmt_test::Snapshot(*da), fmt_test::Snapshot(*db));
      diff = diff.empty() ? HeldLayoutDifference(*da, *db, here) : here + diff;
      if (!diff.empty()) return diff;
    }
    if (pa || pb) return where + "holding item " + std::to_string(i) + " holds another number of documents";
  }
  return "";
}

// The paragraphs of `doc`, each as the text of its text items with "|" where a line breaks; other
// items add nothing (one that saves nothing in the native format is not in a fresh load). What
// follows a full-width item (a table) starts a paragraph, as the native format reads it.
inline std::vector<std::u16string> ParagraphTexts(TCustomZTData& doc) {
  std::vector<std::u16string> paras;
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    if (paras.empty() || doc.IsParaStart(i) || doc.GetItem(i - 1)->GetBoolValue(ztbpFullWidth))
      paras.emplace_back();
    else if (doc.IsFromNewLine(i))
      paras.back() += u"|";
    if (doc.GetItem(i)->StyleNo >= 0) paras.back() += doc.GetItemTextW(i);
  }
  return paras;
}

// "" when `fresh` holds the paragraphs and lines of `live` with their text, else the first that
// differs.
inline std::string ParagraphDifference(TCustomZTData& live, TCustomZTData& fresh) {
  const std::vector<std::u16string> a = ParagraphTexts(live), b = ParagraphTexts(fresh);
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    const auto text = [i](const std::vector<std::u16string>& paras) {
      return i < paras.size() ? "\"" + platform::UTF16ToUTF8(paras[i]) + "\"" : std::string("none");
    };
    return "paragraph " + std::to_string(i) + " of " + std::to_string(a.size()) + " is " + text(a) +
           ", loaded again " + text(b) + " (of " + std::to_string(b.size()) + ")";
  }
  return "";
}

// "" when the document's saved bytes, opened in a new editor of the same size, style sheet and
// options, give its paragraphs and lines with their text, and every document its items hold
// (cells at every depth) is laid out there as here: what a user sees against what the same file
// shows when it is opened.
inline std::string DifferenceFromFreshLoad(TCustomZentrovaEdit& edit) {
  platform::TMemoryStream bytes;
  if (!edit.SaveZTFToStream(bytes, false)) return "the document could not be saved";
  TZentrovaEdit fresh;
  fresh.SetStyle(edit.Style());
  fresh.SetOptions(edit.Options());
  fresh.SetEditorOptions(edit.EditorOptions());
  fresh.SetBiDiMode(edit.BiDiMode());
  fresh.SetParent(edit.Parent());
  fresh.SetBounds(edit.Left(), edit.Top(), edit.Width(), edit.Height());
  fresh.HandleNeeded();
  bytes.SetPosition(0);
  if (!fresh.LoadZTFFromStream(bytes)) return "the saved document could not be read";
  fresh.Format();
  const std::string diff = ParagraphDifference(*edit.ZTData, *fresh.ZTData);
  return diff.empty() ? HeldLayoutDifference(*edit.ZTData, *fresh.ZTData) : "saved and loaded again, " + diff;
}

}  // namespace zt::edit_test
