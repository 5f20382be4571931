// Property setters of tables and cells: in an editor each change is one undo group that one
// Undo takes back and one Redo makes again; outside an editor the value is stored at once; a
// name the class lacks is refused in both.
#include <functional>

#include "foundation/zt_error.h"
#include "platform/graphics/bitmap.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

// Checks what a setter leaves in the table, in the undo list and in the ownership of pictures. A
// case pairs a setter with a reader that turns the result into text, so that one loop can take
// numbers, colours, strings and borders through the same steps of set, undo and redo. Separate
// tests follow for pictures, for refused names and for copying properties between tables. The last
// one converts units in a document without an editor.
struct SetterCase {
  const char* name;
  std::function<void(TZTTableItemInfo&)> set;
  std::function<std::string(TZTTableItemInfo&)> read;
  std::string before, after;
};

// Gives one letter per visible side in the order left, top, right, bottom, with "-" for a hidden
// one: "-T-B" is top and bottom. The border setters take their four flags in the same order.
std::string Sides(const TZTBooleanRect& r) {
  return std::string(r.Left() ? "L" : "-") + (r.Top() ? "T" : "-") + (r.Right() ? "R" : "-") + (r.Bottom() ? "B" : "-");
}

class SetterUndoTest : public TableEditorFixture {};

TEST_F(SetterUndoTest, EverySetterIsOneUndoGroup) {
  // Enum values are read as their numbers, ztcBottom as "2", so reordering an enum changes the
  // texts expected here. All cases work on one table, so a new case should read a property or cell
  // that no other case changes.
  const std::vector<SetterCase> cases = {
      {"table border width", [](TZTTableItemInfo& t) { t.SetBorderWidth(3); },
       [](TZTTableItemInfo& t) { return std::to_string(t.BorderWidth()); }, "0", "3"},
      {"table colour", [](TZTTableItemInfo& t) { t.SetColor(platform::clRed); },
       [](TZTTableItemInfo& t) { return std::to_string(t.Color()); }, std::to_string(platform::clWindow),
       std::to_string(platform::clRed)},
      {"cell padding sets both", [](TZTTableItemInfo& t) { t.SetCellPadding(4); },
       [](TZTTableItemInfo& t) { return std::to_string(t.CellHPadding()) + "," + std::to_string(t.CellVPadding()); },
       "1,1", "4,4"},
      {"background style", [](TZTTableItemInfo& t) { t.SetBackgroundStyle(ztbsTiled); },
       [](TZTTableItemInfo& t) { return std::to_string(t.GetBackgroundStyle()); }, "0", "2"},
      {"table borders", [](TZTTableItemInfo& t) { t.SetTableVisibleBorders(false, true, false, true); },
       [](TZTTableItemInfo& t) { return Sides(*t.VisibleBorders()); }, "LTRB", "-T-B"},
      {"cell best width", [](TZTTableItemInfo& t) { t.SetCellBestWidth(40, 1, 1); },
       [](TZTTableItemInfo& t) { return std::to_string(t.GetCells(1, 1)->BestWidth()); }, "0", "40"},
      {"cell hint", [](TZTTableItemInfo& t) { t.SetCellHint(u"tip", 0, 2); },
       [](TZTTableItemInfo& t) { return edit_test::Utf8(t.GetCells(0, 2)->Hint()); }, "", "tip"},
      {"cell alignment", [](TZTTableItemInfo& t) { t.SetCellVAlign(ztcBottom, 2, 0); },
       [](TZTTableItemInfo& t) { return std::to_string(t.GetCells(2, 0)->VAlign()); }, "3", "2"},
      {"cell borders", [](TZTTableItemInfo& t) { t.SetCellVisibleBorders(true, false, true, false, 1, 2); },
       [](TZTTableItemInfo& t) { return Sides(*t.GetCells(1, 2)->VisibleBorders()); }, "LTRB", "L-R-"},
      {"row alignment", [](TZTTableItemInfo& t) { t.SetRowVAlign(ztcBottom, 1); },
       [](TZTTableItemInfo& t) { return std::to_string(t.Rows()[1]->VAlign()); }, "0", "2"},
      {"cell attributes", [](TZTTableItemInfo& t) {
         // The source cell is local and gone when the setter returns, so the table must have taken
         // over the values themselves. The last two arguments scale lengths as a fraction: a best
         // width of 60 times 1/2 is read back as 30.
         TZTTableCellData source(nullptr);
         source.SetColor(platform::clBlue);
         source.SetHint(u"copied");
         source.SetBestWidth(60);
         t.AssignCellAttributes(-1, 0, 0, source, true, 1, 2);
       },
       [](TZTTableItemInfo& t) {
         TZTTableCellData& c = *t.GetCells(0, 0);
         return std::to_string(c.Color()) + "/" + edit_test::Utf8(c.Hint()) + "/" + std::to_string(c.BestWidth());
       },
       std::to_string(platform::clNone) + "//0", std::to_string(platform::clBlue) + "/copied/30"},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied first, so that the count of 1 below belongs to this case alone.
    edit->ClearUndo();
    ASSERT_EQ(c.read(*table), c.before);
    c.set(*table);
    EXPECT_EQ(c.read(*table), c.after);
    // One group even where a setter changes several values, as the padding and the cell attributes
    // do.
    EXPECT_EQ(UndoCount(), 1);
    edit->Undo();
    EXPECT_EQ(c.read(*table), c.before);
    edit->Redo();
    EXPECT_EQ(c.read(*table), c.after);
    edit->Undo();
    // Setting what is already there records nothing.
    c.set(*table);
    // The value has just been set and the list emptied, so the next call finds its own value in
    // place and must add no record.
    edit->ClearUndo();
    c.set(*table);
    EXPECT_EQ(UndoCount(), 0);
    edit->ClearUndo();
    c.set(*table);
    edit->Undo();
  }
}

// The widths 2 and 3 tell the pictures apart. Each assignment is a step of its own: the first Undo
// brings back the earlier picture, the second the state without one, and two Redos lead to the
// later picture again.
TEST_F(SetterUndoTest, ABackgroundPictureComesBackWithUndo) {
  platform::TBitmap first, second;
  first.SetSize(2, 2);
  second.SetSize(3, 3);
  table->SetBackgroundImage(&first);
  table->SetBackgroundImage(&second);
  ASSERT_NE(table->GetBackgroundImage(), nullptr);
  EXPECT_EQ(table->GetBackgroundImage()->Width(), 3);
  edit->Undo();
  EXPECT_EQ(table->GetBackgroundImage()->Width(), 2);
  edit->Undo();
  EXPECT_EQ(table->GetBackgroundImage(), nullptr);
  edit->Redo();
  edit->Redo();
  EXPECT_EQ(table->GetBackgroundImage()->Width(), 3);
}

TEST_F(SetterUndoTest, AReplacedPictureIsFreedWhenNothingRecords) {
  // (The leak checker of the test run reports a picture that nobody frees.)
  edit->SetUndoLimit(0);
  // With a limit of 0 there is no undo record to hold a replaced picture, so the setter itself has
  // to free it. Table and cell have separate setters, and each is given a second picture to cover
  // this.
  platform::TBitmap first, second;
  first.SetSize(2, 2);
  second.SetSize(3, 3);
  table->SetBackgroundImage(&first);
  table->SetBackgroundImage(&second);
  table->SetCellBackgroundImage(&first, 1, 1);
  table->SetCellBackgroundImage(&second, 1, 1);
  EXPECT_EQ(table->GetBackgroundImage()->Width(), 3);
  EXPECT_EQ(table->GetCells(1, 1)->GetBackgroundImage()->Width(), 3);
  EXPECT_EQ(UndoCount(), 0);
}

// The setter writes the horizontal and the vertical padding, and both have to land in one group,
// or one Undo would bring back just one of them.
TEST_F(SetterUndoTest, OneUndoTakesBackBothPaddings) {
  table->SetCellPadding(4);
  ASSERT_EQ(UndoCount(), 1);
  edit->Undo();
  EXPECT_EQ(table->CellHPadding(), 1);
  EXPECT_EQ(table->CellVPadding(), 1);
}

// A name must exist with the type the setter works on: "BestWidth" is a number, so the string
// setter refuses it too. The refusal has to come before anything is recorded.
TEST_F(SetterUndoTest, UnknownPropertyNamesAreRefused) {
  EXPECT_THROW(table->ChangeIntProperty("NoSuchWidth", 3, true, true), EZentrovaError);
  EXPECT_THROW(table->SetCellIntProperty(-1, "NoSuchWidth", true, true, 0, 0, 3), EZentrovaError);
  EXPECT_THROW(table->SetCellStrProperty(-1, "BestWidth", 0, 0, u"x"), EZentrovaError);
  EXPECT_EQ(UndoCount(), 0);
  // Outside an editor too.
  THostDoc doc;
  TZTTableItemInfo& loose = doc.AddTable(1, 1);
  EXPECT_THROW(loose.ChangeIntProperty("NoSuchWidth", 3, true, true), EZentrovaError);
  EXPECT_THROW(loose.SetCellIntProperty(-1, "NoSuchWidth", true, true, 0, 0, 3), EZentrovaError);
  EXPECT_THROW(loose.SetCellStrProperty(-1, "Nothing", 0, 0, u"x"), EZentrovaError);
  // After the refusals the same table still takes valid values.
  loose.SetBorderWidth(2);
  loose.SetCellHint(u"plain", 0, 0);
  EXPECT_EQ(loose.BorderWidth(), 2);
  EXPECT_EQ(loose.GetCells(0, 0)->Hint(), u"plain");
}

TEST_F(SetterUndoTest, AssignPropertiesCopiesThePicture) {
  auto source = std::make_unique<TZTTableItemInfo>(1, 1, nullptr);
  platform::TBitmap picture;
  picture.SetSize(4, 4);
  source->SetBackgroundImage(&picture);
  source->SetBorderWidth(5);
  source->SetCellHPadding(7);
  table->AssignProperties(*source);
  // Checked first, because a null pointer would also differ from the source's picture and pass the
  // next line. The pointers must differ since each table has its own picture; a shared one would
  // be lost to this table when the source is destroyed.
  ASSERT_NE(table->GetBackgroundImage(), nullptr);
  EXPECT_NE(table->GetBackgroundImage(), source->GetBackgroundImage());
  EXPECT_EQ(table->BorderWidth(), 5);
  EXPECT_EQ(table->CellHPadding(), 7);
}

// The sign decides for each value, not for each cell: the positive 40 and 20 are converted as
// lengths, while -30 and -50 are percentages and stay. Cell (0,1) has one of each kind.
TEST(TableUnitsTest, LengthsAreConvertedAndPercentagesKept) {
  THostDoc doc;
  TZTTableItemInfo& t = doc.AddTable(1, 2);
  t.SetBorderWidth(2);
  t.SetBestWidth(-30);
  t.GetCells(0, 0)->SetBestWidth(40);
  t.GetCells(0, 1)->SetBestWidth(-50);
  t.GetCells(0, 1)->SetBestHeight(20);
  const TZTStyleLength twips2 = doc.sheet.GetAsDifferentUnits(2, ztstuTwips);
  // Makes sure that the conversion changes the number at all; otherwise a table left unconverted
  // would pass too.
  ASSERT_GT(twips2, 2);
  t.ConvertToDifferentUnits(ztstuTwips, &doc.sheet, true);
  EXPECT_EQ(t.BorderWidth(), twips2);
  // The spacing is not set in this test; its default is 2 like the border width, so the same
  // converted value is expected.
  EXPECT_EQ(t.CellHSpacing(), twips2);
  EXPECT_EQ(t.BestWidth(), -30);
  EXPECT_EQ(t.GetCells(0, 0)->BestWidth(), doc.sheet.GetAsDifferentUnits(40, ztstuTwips));
  EXPECT_EQ(t.GetCells(0, 1)->BestWidth(), -50);
  EXPECT_EQ(t.GetCells(0, 1)->BestHeight(), doc.sheet.GetAsDifferentUnits(20, ztstuTwips));
}

}  // namespace
}  // namespace zt::table_test
