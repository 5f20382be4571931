// The layout of a page's text items into cells: columns from the horizontal positions (texts
// starting near each other share a column), rows from the vertical ones (texts on one line
// share a row), right-aligned numbers join the column of their heading, and texts that would
// land in one cell are pushed apart.
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "export/formats/sheets/spreadsheet_engine.h"
#include "platform/rtl/sysutils.h"

namespace ox {

// Lays out one page in a single Run. list_ owns the items, while columns_ and shifted_ hold plain
// pointers to them, so no entry may be replaced after Convert. What later pages need leaves
// through the engine's prevColumnsInfo_ and prevRowNo_.
class ToxSheetLayout {
 public:
  ToxSheetLayout(ToxCustomSpreadSheetEngine& engine, ToxTextItemList& list)
      : engine_(engine), list_(list), prefs_(engine.Preferences()), format_(engine.Formatting()),
        xFactor_(engine.xFactor_), yFactor_(engine.yFactor_),
        laterPage_(prefs_.ContinuousMode && engine.CurrentPage() > 1) {}

  // The order matters: AssignColumns needs ascending X, AssignRows the order of the base class
  // sort, and the two optional passes need rows and columns already set.
  void Run() {
    Convert();
    std::stable_sort(list_.begin(), list_.end(), [](const auto& a, const auto& b) { return a->X < b->X; });
    AssignColumns();
    // The qualified name calls the base version directly; a virtual call would come back to this
    // override and recurse.
    engine_.ToxCustomDocumentEngine::SortTextItems(list_);
    AssignRows();
    if (prefs_.ApplyAlignment) AlignColumns();
    if (prefs_.MultiPass) SecondPass();
    // A later page may hold column numbers taken from the memory, which were final when stored, so
    // the column spacing must not number them again.
    if (!laterPage_) Finish();
    RecordColumns();
    // row_ alone is not enough: SecondPass moves texts down without updating it, and cells placed
    // by the caller do not touch it.
    Integer highest = row_;
    for (const auto& item : list_)
      if (auto* cell = dynamic_cast<ToxFmTextItem*>(item.get()); cell && cell->ColumnNo != -1 && HasText(*cell))
        highest = std::max(highest, cell->RowNo);
    engine_.prevRowNo_ = std::max(engine_.prevRowNo_, highest);
  }

 private:
  using Column = std::vector<ToxFmTextItem*>;

  // An item the layout places (a cell given by the caller keeps its place).
  static ToxFmTextItem* Placeable(const std::shared_ptr<ToxTextItem>& item) {
    if (dynamic_cast<ToxSheetTextItem*>(item.get())) return nullptr;
    return dynamic_cast<ToxFmTextItem*>(item.get());
  }
  static bool HasText(const ToxTextItem& item) { return !TrimCellText(item.Lines.Get(0)).empty(); }

  platform::TSize Extent(ToxTextItem& item, bool trimmed) {
    platform::TSize size;
    const UnicodeString line = item.Lines.Get(0);
    engine_.TextExtent(trimmed ? TrimCellText(line) : line, item.Font, size);
    return size;
  }
  double Width(ToxTextItem& item) { return Extent(item, false).cx; }
  double TrimmedWidth(ToxTextItem& item) { return Extent(item, true).cx; }

  // Phase 1: every ordinary text item becomes a cell item in its place.
  void Convert() {
    for (auto& item : list_) {
      if (dynamic_cast<ToxFmTextItem*>(item.get())) continue;
      auto cell = std::make_shared<ToxFmTextItem>();
      cell->X = item->X;
      cell->Y = item->Y;
      cell->Lines = item->Lines;
      cell->Font.Assign(item->Font);
      cell->Brush.Assign(item->Brush);
      cell->TextEffects.Assign(item->TextEffects);
      cell->RotationAngle = item->RotationAngle;
      cell->SetIsClipRect(item->IsClipRect());
      cell->ClipRect = item->ClipRect;
      cell->Alignment = item->Alignment;
      cell->IsWideString = item->IsWideString;
      cell->BiDiMode = item->BiDiMode;
      // A right-aligned text is laid out by its right edge.
      if (cell->Alignment == haRight && prefs_.ApplyAlignment) {
        // Done before the sort, so that these texts are ordered by right edge: X 100 with width 40
        // becomes 140. Finish takes the width off again.
        cell->X += Width(*cell);
        shifted_.insert(cell.get());
      }
      item = cell;
    }
  }

  // Phase 3.
  void AssignColumns() {
    // limit is the X from which a text opens the next column, 0 before the first text. With
    // xFactor_ 50, X 10 opens column 0 and sets limit to 60, X 55 joins it, and X 70 opens column
    // 1 (70 / 50 = 1.4, rounded).
    double limit = 0;
    Integer col = -1, lastCol = -1, inCol = 0;
    ToxFmTextItem* anchor = nullptr;
    for (const auto& entry : list_) {
      ToxFmTextItem* item = Placeable(entry);
      if (!item) continue;
      Integer remembered = -1;
      if (laterPage_)
        remembered = engine_.prevColumnsInfo_.FindColumn(std::max(item->IsClipRect() ? item->ClipRect.Left : item->X, item->X), limit);
      if (limit == 0 || item->X >= limit || remembered != -1) {
        limit = item->X + xFactor_;
        if (remembered != -1) {
          col = remembered;
        } else {
          col = static_cast<Integer>(platform::Round(item->X / xFactor_));
          if (col <= lastCol) col = lastCol + 1;
        }
        lastCol = col;
        inCol = 0;
        if (columns_.size() < static_cast<std::size_t>(col) + 1) columns_.resize(static_cast<std::size_t>(col) + 1);
      } else {
        // inCol counts the texts after the one that opened the column. The first of them is the
        // anchor; once a later one agrees with it on an edge or centre, the count goes on to 3 and
        // limit stays until the next column opens.
        if (inCol < 3) ++inCol;
        if (inCol == 1) {
          anchor = item;
        } else if (inCol == 2) {
          if (HasText(*item)) {
            // An anchor at X 20 with width 60 and a text at X 50 with width 30 both end at 80, so
            // limit becomes 80.
            const double w = TrimmedWidth(*item), w0 = TrimmedWidth(*anchor);
            // Texts right-aligned or centred on each other pull the limit to that edge.
            if (item->X + w == anchor->X + w0)
              limit = item->X + w;
            else if (item->X + w / 2 == anchor->X + w0 / 2)
              limit = item->X + w / 2;
            else
              inCol = 1, anchor = item;
          } else {
            inCol = 1;
          }
        }
      }
      item->ColumnNo = col;
      columns_[static_cast<std::size_t>(col)].push_back(item);
    }
  }

  Integer NextRow(Integer row) const {
    return format_.RowSpacing() == -1 ? row + 1 : row + format_.RowSpacing() + 1;
  }

  // Phase 5.
  void AssignRows() {
    ToxFmTextItem* prev = nullptr;
    // Since Y is raised to at least 0, this start value makes the first text open a row, which
    // sets prev before it is used.
    double prevY = -yFactor_;
    std::vector<ToxFmTextItem*> placed;
    ToxFmTextItem* before = nullptr;  // the item before this one in the list
    for (const auto& entry : list_) {
      ToxFmTextItem* item = Placeable(entry);
      if (!item) continue;
      ToxFmTextItem* previousInList = before;
      before = item;
      if (!HasText(*item)) continue;
      if (item->Y < 0) item->Y = 0;
      if (item->Y >= prevY + yFactor_) {
        prevY = item->Y;
        if (format_.RowSpacing() == -1) {
          const auto r = static_cast<Integer>(platform::Round(item->Y / yFactor_));
          // At yFactor_ 20 a text at Y 100 goes to row 5, leaving the gap above it as empty rows;
          // if row 5 is already reached, the next row is taken.
          row_ = row_ < r ? r : row_ + 1;
        } else {
          row_ = NextRow(row_);
        }
        item->RowNo = row_;
        prev = item;
        placed.push_back(item);
        continue;
      }
      // Within a row height of the row's start the previous text decides: at Y 100 with height 16
      // its middle is 108, so a text at 110 gets a new row and one at 105 shares the row.
      const double middle = prev->Y + Extent(*prev, false).cy / 2.0;
      if (item->Y >= middle) {
        row_ = NextRow(row_);
        item->RowNo = row_;
        prevY = item->Y;
      } else {
        item->RowNo = row_;
        // prev may stand in another column, so the texts placed earlier are searched for one in
        // the same cell. A text starting in that one's lower half goes a row down and is then
        // compared with the new row; otherwise prev becomes the occupant for the test below.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
          ToxFmTextItem* q = *it;
          if (q->RowNo != item->RowNo || q->ColumnNo != item->ColumnNo) continue;
          if (item->Y >= q->Y + Extent(*q, true).cy / 2.0) {
            ++row_;
            item->RowNo = row_;
          } else {
            prev = q;
          }
        }
      }
      // Texts of equal X but different Y stay in one cell here; SecondPass, when enabled, moves
      // the lower one down.
      if (item->ColumnNo == prev->ColumnNo && item->RowNo == prev->RowNo) {
        if (item->X == prev->X && item->Y == prev->Y) {
          if (previousInList) previousInList->ColumnNo = -1;  // the same position: one text is kept
        } else if (item->X != prev->X) {
          // The text further right moves on: a run set higher on the line (a taller font)
          // can come before the words to its left, and neither may keep the other's cell.
          SplitColumn(item->ColumnNo, std::max(item->X, prev->X));
        }
      }
      prev = item;
      placed.push_back(item);
    }
  }

  // The items of column `column` from `x` on move one column right, the later columns with
  // them when the next one is taken.
  void SplitColumn(Integer column, double x) {
    // With columns 3, 4 and 5 in use, splitting 3 turns 4 and 5 into 5 and 6 and fills a new 4. If
    // 4 exists but is empty, it is used without a shift.
    const auto c = static_cast<std::size_t>(column);
    bool shifted = false;
    if (c + 1 < columns_.size() && !columns_[c + 1].empty()) {
      std::unordered_set<ToxFmTextItem*> moved;
      for (std::size_t j = c + 1; j < columns_.size(); ++j)
        for (ToxFmTextItem* other : columns_[j])
          if (moved.insert(other).second) ++other->ColumnNo;
      shifted = true;
    }
    if (shifted || c + 1 == columns_.size()) columns_.insert(columns_.begin() + static_cast<long>(c) + 1, Column());
    Column keep;
    for (ToxFmTextItem* other : columns_[c]) {
      if (other->X >= x) {
        ++other->ColumnNo;
        columns_[c + 1].push_back(other);
      } else {
        keep.push_back(other);
      }
    }
    columns_[c] = std::move(keep);
  }

  // Phase 6: a block of right-aligned items joins the column of the heading above it.
  void AlignColumns() {
    double minL = 0, maxL = 0, wMin = 0, wMax = 0;
    Integer minRow = 0;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      bool first = true;
      for (ToxFmTextItem* z : columns_[i]) {
        if (z->Alignment != haRight) continue;
        // For the texts in shifted_ X is the right edge, so subtracting the width gives the left
        // one. The outermost left edges and the top row stand for the whole right-aligned block.
        const double w = Width(*z), l = z->X - w;
        if (first || l < minL) minL = l, wMin = w;
        if (first || l > maxL) maxL = l, wMax = w;
        minRow = first ? z->RowNo : std::min(minRow, z->RowNo);
        first = false;
      }
      bool found = false;
      Integer target = 0;
      const auto test = [&](const Column& column) {
        for (ToxFmTextItem* z : column) {
          const double s = z->X, e = z->X + Width(*z);
          const auto within = [&](double v) { return v >= s && v <= e; };
          // A heading must lie above the block and cover one of its left edges or centres: a
          // heading from 100 to 160 covers a number of width 30 ending at 150, whose left edge is
          // 120. The last match wins.
          if (z->RowNo < minRow && (within(minL) || within(maxL) || within(minL + wMin / 2) || within(maxL + wMax / 2))) {
            target = z->ColumnNo;
            found = true;
          }
        }
      };
      test(columns_[i]);
      if (i > 0 && minRow > 0) {
        const Column* neighbour = nullptr;
        for (std::size_t back = 1; back <= 3 && back <= i && !neighbour; ++back)
          if (!columns_[i - back].empty()) neighbour = &columns_[i - back];
        if (!neighbour) return;
        if (!found) test(*neighbour);
      }
      if (i + 1 < columns_.size() && minRow > 0 && !found) test(columns_[i + 1]);
      if (!found || target < 0) continue;
      bool moved = false;
      const auto t = static_cast<std::size_t>(target);
      if (columns_.size() <= t) columns_.resize(t + 1);
      for (std::size_t k = 0; k < columns_[i].size(); ++k) {
        ToxFmTextItem* z = columns_[i][k];
        if (z->Alignment != haRight || z->ColumnNo == target) continue;
        z->ColumnNo = target;
        columns_[t].push_back(z);
        moved = true;
      }
      if (moved && t != i)
        std::erase_if(columns_[i], [&](ToxFmTextItem* z) { return z->Alignment == haRight && z->ColumnNo == target; });
    }
  }

  // Phase 7: texts of one column that share a row are pushed apart.
  void SecondPass() {
    // The loops run by index because MoveRight may insert into columns_, which would invalidate
    // iterators.
    for (std::size_t ci = 0; ci < columns_.size(); ++ci) {
      for (std::size_t ai = 0; ai < columns_[ci].size(); ++ai) {
        ToxFmTextItem* a = columns_[ci][ai];
        if (!HasText(*a)) continue;
        const Integer r = a->RowNo, k = a->ColumnNo;
        for (std::size_t bi = 0; bi < columns_[ci].size(); ++bi) {
          ToxFmTextItem* b = columns_[ci][bi];
          if (b == a || !HasText(*b) || b->RowNo != r) continue;
          if (b->X == a->X && b->Y < a->Y) {
            // With two texts in row 4 and row 5 taken in this column, every placeable item below
            // row 4 goes down by one, whatever its column, and the lower text gets row 5.
            const bool nextRowTaken =
                std::any_of(columns_[ci].begin(), columns_[ci].end(), [&](ToxFmTextItem* z) { return z->RowNo == r + 1; });
            if (nextRowTaken)
              for (const auto& entry : list_)
                if (ToxFmTextItem* z = Placeable(entry); z && z->RowNo > r) ++z->RowNo;
            a->RowNo = r + 1;
          } else if (b->X < a->X) {
            MoveRight(*a, k, r);
          }
        }
      }
    }
  }

  void MoveRight(ToxFmTextItem& a, Integer k, Integer r) {
    const auto next = static_cast<std::size_t>(k) + 1;
    const bool taken = next < columns_.size() &&
                       std::any_of(columns_[next].begin(), columns_[next].end(),
                                   [&](ToxFmTextItem* z) { return z->RowNo == r && HasText(*z); });
    if (taken) {
      bool shifted = false;
      std::unordered_set<ToxFmTextItem*> moved;
      // The renumbering ends at the first empty column, which absorbs it: with 5, 6 and 8 in use,
      // 5 and 6 become 6 and 7 while 8 keeps its number.
      for (std::size_t j = next; j < columns_.size() && !columns_[j].empty(); ++j) {
        for (ToxFmTextItem* z : columns_[j])
          if (moved.insert(z).second) ++z->ColumnNo;
        shifted = true;
      }
      if (shifted || next == columns_.size()) columns_.insert(columns_.begin() + static_cast<long>(next), Column());
    } else if (next >= columns_.size()) {
      columns_.resize(next + 1);
    }
    ++a.ColumnNo;
    // The item stays listed in its old column too, which is why the shift above uses a set to
    // raise each item only once.
    columns_[next].push_back(&a);
  }

  // Phase 8.
  void Finish() {
    // The left edges return only now, because AlignColumns and SecondPass work with the right
    // edges.
    if (prefs_.ApplyAlignment)
      for (ToxFmTextItem* item : shifted_) item->X -= Width(*item);
    const Integer n = format_.ColumnSpacing();
    if (n < 0) return;
    Integer number = n;
    // Empty columns use up no number: with spacing 1 the occupied ones become 1, 3, 5. An item
    // listed twice ends with the number of the column further right, which is visited later.
    for (Column& column : columns_) {
      if (column.empty()) continue;
      for (ToxFmTextItem* item : column)
        if (item->ColumnNo != -1) item->ColumnNo = number;
      number += n + 1;
    }
  }

  // Phase 9: the columns of this page join the column memory.
  void RecordColumns() {
    ToxColumnInfoList& memory = engine_.prevColumnsInfo_;
    std::size_t start = 0;
    if (memory.Count() > 0) start = static_cast<std::size_t>(std::max<Integer>(memory.GetColumnInfo(memory.Count() - 1).ColumnNum, 0));
    for (std::size_t i = start; i < columns_.size(); ++i) {
      if (columns_[i].empty()) continue;
      double minX = std::numeric_limits<std::int32_t>::max();
      for (ToxFmTextItem* item : columns_[i]) minX = std::min(minX, item->X);
      // The number is read from an item because Finish may have renumbered the columns, so the
      // index need not match it.
      memory.AddColumn(columns_[i].back()->ColumnNo, minX);
    }
  }

  ToxCustomSpreadSheetEngine& engine_;
  ToxTextItemList& list_;
  ToxSpreadSheetPreferences& prefs_;
  const ToxSheetFormatting& format_;
  const double xFactor_, yFactor_;
  const bool laterPage_;
  std::vector<Column> columns_;
  std::unordered_set<ToxFmTextItem*> shifted_;  // right-aligned items laid out by their right edge
  Integer row_ = -1;
};

void ToxCustomSpreadSheetEngine::SortTextItems(ToxTextItemList& List) { ToxSheetLayout(*this, List).Run(); }

}  // namespace ox
