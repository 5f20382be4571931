// Searching a document that holds a table, as a user does it in the viewer and in the editor:
// every match is found once, in document order, downwards and upwards, the cells of a nested
// table included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/selection.h"
#include "tests/editor/edit_control_test_support.h"
#include "tests/tables/table_test_support.h"
#include "viewer/viewer.h"

namespace zt::table_test {
namespace {

// One match before the table, five in its cells (two in one cell, two in a table nested in a
// cell) and one after it.
void AddSearchedDocument(TCustomZTData& doc) {
  doc.AddNL(u"a key before", 0, 0);
  auto owned = std::make_unique<TZTTableItemInfo>(2, 2, &doc);
  TZTTableItemInfo& t = *owned;
  t.ParaNo = 0;
  doc.AddItem(u"", std::move(owned));
  SetText(*t.GetCells(0, 0), u"key and key");
  SetText(*t.GetCells(0, 1), u"nothing");
  SetText(*t.GetCells(1, 0), u"one key");
  TZTTableCellData& holder = *t.GetCells(1, 1);
  holder.Clear();
  auto inner = std::make_unique<TZTTableItemInfo>(1, 2, &holder);
  inner->ParaNo = 0;
  SetText(*inner->GetCells(0, 0), u"key");
  SetText(*inner->GetCells(0, 1), u"no, key");
  holder.AddItem(u"", std::move(inner));
  doc.AddNL(u"a key after", 0, 0);
}

// Where the selection is: the chosen cells from the top ("(row,col)/"), then the selection's
// normalised bounds in the innermost document.
std::string Where(TCustomZTFormattedData& doc) {
  if (auto* table = dynamic_cast<TZTTableItemInfo*>(doc.GetChosenItem()))
    if (auto* cell = dynamic_cast<TCustomZTFormattedData*>(doc.GetChosenZTData()))
      return "(" + std::to_string(table->ChosenCellRow) + "," + std::to_string(table->ChosenCellCol) + ")/" +
             Where(*cell);
  Integer s = -1, so = -1, e = -1, eo = -1;
  GetSelectionBounds(doc, s, so, e, eo, true);
  return std::to_string(s) + ":" + std::to_string(so) + "-" + std::to_string(e) + ":" + std::to_string(eo);
}

const std::vector<std::string> kAllMatches = {
    "0:3-0:6", "(0,0)/0:1-0:4", "(0,0)/0:9-0:12", "(1,0)/0:5-0:8", "(1,1)/(0,0)/0:1-0:4", "(1,1)/(0,1)/0:5-0:8",
    "2:3-2:6"};

std::vector<std::string> Reversed(std::vector<std::string> v) { return {v.rbegin(), v.rend()}; }

// Every match a repeated search finds until it finds none (at most twice the matches).
template <class SearchFn>
std::vector<std::string> FindAll(TCustomZTFormattedData& doc, SearchFn search) {
  std::vector<std::string> found;
  while (found.size() < 2 * kAllMatches.size() && search()) found.push_back(Where(doc));
  return found;
}

class TableSearch : public edit_test::EditControlFixture {};

TEST_F(TableSearch, TheViewerFindsEveryMatchInOrderBothWays) {
  TZentrova viewer;
  viewer.SetStyle(&style);
  viewer.SetParent(form.get());
  viewer.SetBounds(10, 10, 400, 300);
  viewer.HandleNeeded();
  AddSearchedDocument(*viewer.ZTData);
  viewer.Format();
  TCustomZTFormattedData& doc = *viewer.ZTData;
  EXPECT_EQ(FindAll(doc, [&] { return viewer.SearchText(u"key", {ztsroDown}); }), kAllMatches);
  viewer.ZTData->Deselect(nullptr, false);
  bool fromEnd = true;
  auto up = [&] {
    TZTSearchOptions options;
    if (fromEnd) options = {ztsroFromStart};
    fromEnd = false;
    return viewer.SearchText(u"key", options);
  };
  EXPECT_EQ(FindAll(doc, up), Reversed(kAllMatches));
}

TEST_F(TableSearch, TheEditorFindsEveryMatchInOrderBothWays) {
  AddSearchedDocument(Doc());
  Ready();
  PutCaret(0, 1);
  EXPECT_EQ(FindAll(Doc(), [&] { return edit->SearchText(u"key", {ztseoDown}); }), kAllMatches);
  const Integer last = Doc().ItemCount() - 1;
  PutCaret(last, Doc().GetOffsAfterItem(last));
  EXPECT_EQ(FindAll(Doc(), [&] { return edit->SearchText(u"key", {}); }), Reversed(kAllMatches));
}

}  // namespace
}  // namespace zt::table_test
