// The printing drawing item of a table: what printing keeps of a table besides the table
// itself, namely the device resolutions it was formatted for, the rows repeated on every page,
// the print geometry with a slot for each cell's printing document, and the page parts that
// pagination cuts the table into. Its size is the table's printed size; SetSize leaves it.
#pragma once

#include <memory>
#include <vector>

#include "model/draw_line_info.h"
#include "tables/table_format_info.h"
#include "tables/table_print_part.h"

namespace zt {

class TZTTableItemInfo;

class TZTTablePrintInfo : public TZTDrawLineInfo {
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
  std::vector<std::unique_ptr<TZTTablePrintPart>> Parts;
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
