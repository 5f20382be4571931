// The component stream of a saved table read with the Free Pascal run-time library's TReader
// (table_stream_dump.pas declares the table's, the cells' and the carriers' properties): it
// reads to the end and finds the values we wrote, cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "model/standalone_document.h"
#include "platform/rtl/streams.h"
#include "tests/peer/pascal_stream_converter.h"
#include "tests/tables/table_samples.h"

namespace zt {
namespace {

struct TableStreamDumpProgram {
  static constexpr const char* kSource = "table_stream_dump.pas";
};

class TableStreamFreePascal : public peer::PascalProgramTest<TableStreamDumpProgram> {
 protected:
  void SetUp() override { RequireConverter(); }
};

// The stream line of the table's binary record (after the line "1" and the 4-byte length).
std::string SavedStream(TZTTableItemInfo& table, TCustomZTData& doc) {
  platform::TMemoryStream out;
  table.SaveZTF(out, &doc, 0, 0, "", nullptr, false);
  const std::string record(static_cast<const char*>(out.Memory()), static_cast<std::size_t>(out.Size()));
  const std::size_t at = record.find("\r\n1\r\n");
  EXPECT_NE(at, std::string::npos);
  return record.substr(at + 5 + 4);
}

TEST_F(TableStreamFreePascal, ReadsTheTableOfTables) {
  TZTStandaloneDocument doc;
  doc.Style().TextStyles()->Add();
  TZTTableItemInfo& table = table_test::AddTableOfTables(doc);
  const std::string stream = SavedStream(table, doc);
  const std::string dump = RunOnFile({}, stream);
  for (const std::string& line : {
           "end=" + std::to_string(stream.size()) + " of " + std::to_string(stream.size()),
           std::string("T.Options=[zttoEditing,zttoRowSizing,zttoColSizing,zttoRowSelect,zttoColSelect,"
                       "zttoNoCellSelect,zttoRTFSaveCellPixelBestWidth,zttoRTFAllowAutofit,zttoHideGridLines,"
                       "zttoOverlappingCorners,zttoCellBelowBorders,zttoIgnoreContentWidth,"
                       "zttoIgnoreContentHeight]"),
           std::string("T.PrintOptions=[zttoHalftoneBorders,zttoRowsSplit,zttoWhiteBackground]"),
           std::string("T.BestWidth=-90"),
           std::string("T.BorderStyle=zttbRaisedColor"),
           std::string("T.BorderColor=8388608"),  // clNavy, written as its name
           std::string("T.VisibleBorders.Right=False"),
           std::string("T.CellHPadding=3"),
           std::string("T.CellVPadding=2"),
           std::string("T.CellBorderStyle=zttbColor"),
           std::string("T.TextColSeparator=\t"),
           std::string("T.HOutermostRule=True"),
           std::string("T.BackgroundImg=TBitmap 246 bytes"),
           // 4 x 3 slots, two merged cells: 10 entries.
           std::string("C.rows=4"),
           std::string("C.cols=3"),
           std::string("C[0].span=2x1"),
           std::string("C[0].Hint=the heading"),
           std::string("C[0].VAlign=ztcBottom"),
           std::string("C[4].span=1x2"),
           std::string("C[4].BackgroundImageFileName=tall.bmp"),
           std::string("C[4].VisibleBorders.Top=False"),
           std::string("C[4].BackgroundImg=TBitmap 246 bytes"),
           std::string("C[6].Rotation=ztrot90"),
           std::string("C[7].BestWidth=-20"),
           std::string("C[9].span=1x1"),
           std::string("RowVAlign=ztcTop ztcMiddle ztcBottom ztcVDefault"),
           std::string("RowPageBreakBefore=False False True True"),
       }) {
    EXPECT_NE(dump.find(line + "\n"), std::string::npos) << line << "\n" << dump.substr(0, 2000);
  }
  EXPECT_EQ(dump.find("C[10]."), std::string::npos);
  // The cells' documents are nested native-format streams of the sizes their blocks give.
  const std::size_t data = dump.find("C[3].Data=");
  ASSERT_NE(data, std::string::npos);
  const std::string line = dump.substr(data, dump.find('\n', data) - data);
  const std::size_t bytes = std::stoul(line.substr(10));
  EXPECT_NE(line.find(" bytes of " + std::to_string(bytes) + ","), std::string::npos) << line;
}

}  // namespace
}  // namespace zt
