// The parameters of one component-stream save or load of a table. The table points to one only
// while a stream of it is written or read; every operation makes its own and puts the previous
// pointer back at its end, also on failure.
#pragma once

#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

class TZTTablePrintPart;
class TCellPtblZTData;

struct TZTTableStreamSaveInfo {
  // The page part of a split table being saved as a page; nullptr otherwise.
  const TZTTablePrintPart* Part = nullptr;
  // A save from a page on: the part's rows and every row after them are written, each cell of
  // its printing document from the page the part shows on.
  bool PartToEnd = false;
  // In a page-part save, while a cell is written: its printing document (when it has pages)
  // and the page of it that the part shows (0: none, the cell finished on an earlier page).
  TCellPtblZTData* CellPtblZTData = nullptr;
  Integer CellPage = 0;
  // The first row written or filled, the first column written.
  Integer TopRow = 0, LeftCol = 0;
  // Rows written after the heading rows (when reading: the rows the stream held), columns
  // written.
  Integer RowCount = 0, ColCount = 0;
  // Rows 0 .. min(HeadingRowCount, RowCount) - 1 are written before the rows from TopRow.
  bool SaveHeadingRows = false;
  // Cells outside the selection keep their attributes but lose their content.
  bool SelectionOnly = false;
  // A cell could not be read.
  bool LoadResult = true;
  // Bytes of the stream being read, for the offsets in error messages.
  platform::Int64 StreamSize = 0;
};

}  // namespace zt
