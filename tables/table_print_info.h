// The printing drawing item of a table: what printing keeps of a table besides the table
// itself, namely the device resolutions it was formatted for, the rows repeated on every page,
// the print geometry with a slot for each cell's printing document, and the page parts that
// pagination cuts the table into. Its size is the table's printed size; SetSize leaves it.
//
// Splitting goes between rows: every part shows the heading rows again, then the body rows that
// fit; a row with the page-break-before flag opens a new part, and a row taller than a page goes
// alone on its part (running past the page's bottom), so every part holds at least one row.
#pragma once

#include <memory>
#include <vector>

#include "layout/draw_items.h"
#include "tables/table_format_info.h"
#include "tables/table_print_part.h"

namespace zt {

class TZTTableItemInfo;

class TZTTablePrintInfo : public TZTMultiDrawItemInfo {
 public:
  explicit TZTTablePrintInfo(TZTTableItemInfo* Table = nullptr) : FTable(Table) {}

  const TZTDrawLineInfoClass& DrawItemClass() const override;
  static const TZTDrawLineInfoClass& StaticDrawItemClass();
  void SetSize(Integer AWidth, Integer AHeight) override {}

  TZTScreenAndDevice sad;
  TZTTableItemInfo* FTable;
  // Rows 0 .. FHeadingRowCount - 1 open every part (0 when the table cannot repeat them).
  Integer FHeadingRowCount = 0;
  // Device geometry; Fmt.Rows holds one printing document per slot, row-major (nullptr for a
  // covered slot and for a cell that prints its screen layout).
  TZTTableItemFormattingInfo Fmt{true};

  // The part printed on the index-th page of the table; nullptr for one it does not have (and for
  // the placeholder while the table is paginated).
  TZTTablePrintPart* TablePart(Integer index) const { return static_cast<TZTTablePrintPart*>(Part(index)); }
  void AddPart(std::unique_ptr<TZTTablePrintPart> part) { FPartsList.push_back(std::move(part)); }

  // Splitting over pages (Y: the room left on the page for the table, device pixels).
  bool InitSplit(const TZTScreenAndDevice& SaD) override;
  bool CanSplitFirst(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, bool PageHasFootnotes,
                     bool FootnotesChangeHeight) override;
  // Builds the part for the current page in place of the trailing placeholder (an empty slot
  // that InitSplit adds); while the table goes on, a new placeholder follows it.
  bool SplitAt(Integer Y, const TZTScreenAndDevice& SaD, bool FirstOnPage, Integer& MaxHeight,
               bool FootnotesChangeHeight) override;

 private:
  // Where row r's share ends, measured like RowStarts: the next row's start, or for the last
  // row the table's height plus the painter's closing step.
  Integer RowEnd(Integer r) const;
  // What a part's box loses against the row end after its last row (cell spacing and borders).
  Integer ClosingStep() const;
};

// Sets the table's device resolutions for a scope (nullptr: the screen); the previous ones
// come back after it, also on an exception.
class TZTCurSadScope {
 public:
  TZTCurSadScope(TZTTableItemInfo& table, const TZTScreenAndDevice* sad);
  ~TZTCurSadScope();
  TZTCurSadScope(const TZTCurSadScope&) = delete;
  TZTCurSadScope& operator=(const TZTCurSadScope&) = delete;

 private:
  TZTTableItemInfo& table_;
  const TZTScreenAndDevice* old_;
};

}  // namespace zt
