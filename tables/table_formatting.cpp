/*
 * Lays a table out in pixels: it chooses the table's width, shares it out over the columns, and
 * derives row heights and cell positions from the result. The constructor converts paddings,
 * spacings and borders once and sorts the cells into lists by how they span. FormatTable then runs
 * the steps in a fixed order, since horizontal text must be wrapped at the column widths before
 * row heights can be read, while vertical text needs the row heights first. DistributeColumns and
 * its helpers share the pool P_ and the column marks, which describe one distribution at a time.
 */
#include "tables/table_formatting.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_inplace_edit.h"
#include "viewer/cell_printable_data.h"

namespace zt {

using platform::MulDiv;

namespace {

Integer Sum(const std::vector<Integer>& v) { return std::accumulate(v.begin(), v.end(), Integer{0}); }

// The size of a cell spanning `span` columns (rows) from `first`: their sizes, its paddings and
// the spacing, paddings and borders between them.
Integer SpanExtent(const TZTIntegerList& sizes, Integer first, Integer span, Integer pad, Integer spacing,
                   Integer border) {
  // A span of n columns crosses n - 1 gaps, and a gap holds the spacing plus a padding and a
  // border from either side. With widths 50 and 30, pad 2, spacing 4 and border 1 the extent is 4
  // + 10 + 80 = 94.
  Integer extent = 2 * pad + (span - 1) * (spacing + 2 * pad + 2 * border);
  for (Integer k = first; k < first + span; ++k) extent += sizes[k];
  return extent;
}

// Whether the columns laid out are `widths`.
bool SameColumnWidths(const TZTIntegerList& laidOut, const std::vector<Integer>& widths) {
  // The counts are compared first so that the loop can index both lists; a cleared list therefore
  // differs from the widths of a table with columns.
  if (laidOut.Count() != static_cast<Integer>(widths.size())) return false;
  for (Integer c = 0; c < laidOut.Count(); ++c)
    if (laidOut[c] != widths[static_cast<std::size_t>(c)]) return false;
  return true;
}

}  // namespace

TZTTableFormatter::TZTTableFormatter(const TZTTableItemInfo& Table, const TZTScreenAndDevice* sad,
                                     platform::TCanvas* Canvas)
    : table_(Table),
      rows_(Table.Rows()),
      sad_(sad),
      canvas_(Canvas),
      style_(Table.GetZTStyle()),
      nRows_(Table.Rows().RowCount()),
      nCols_(Table.Rows().ColCount()),
      ignoreContentWidth_(Table.Options().Contains(zttoIgnoreContentWidth)) {
  pad_ = PixelsX(table_.CellHPadding());
  vpad_ = PixelsY(table_.CellVPadding());
  chs_ = PixelsX(table_.CellHSpacing());
  cvs_ = PixelsY(table_.CellVSpacing());
  cbw_ = PixelsX(table_.CellBorderWidth());
  cbwy_ = PixelsY(table_.CellBorderWidth());
  bw_ = PixelsX(table_.BorderWidth());
  bwy_ = PixelsY(table_.BorderWidth());
  bhs_ = PixelsX(table_.BorderHSpacing());
  bvs_ = PixelsY(table_.BorderVSpacing());
  // F_ is the width that no column can use: outer borders with their spacing, gaps between columns
  // and both borders of each cell. Paddings are not in it and are added separately as nCols_ * 2 *
  // pad_. Three columns with bw_ 1, bhs_ 2, chs_ 4 and cbw_ 1 give 2 + 4 + 8 + 6 = 20.
  F_ = 2 * bw_ + 2 * bhs_ + chs_ * (nCols_ - 1) + 2 * cbw_ * nCols_;
  const auto cols = static_cast<std::size_t>(std::max<Integer>(nCols_, 0));
  marks_.assign(cols, 0);
  colAbs_.assign(cols, 0);
  colPercentMin_.assign(cols, 0);
  colPercentMax_.assign(cols, 0);
  colHasPercent_.assign(cols, false);
  // All columns are absolute when every column has a cell starting in it and is the last column
  // of a cell with a positive best width, and no cell has a percent width.
  std::vector<bool> starts(cols, false), endsPositive(cols, false);
  bool anyPercent = false;
  // Spans are cut to the grid: a broken span never leads the walks outside it.
  ForEachCell([&](Integer r, Integer c, TZTTableCellData& cell) {
    const auto col = static_cast<std::size_t>(c);
    const TZTStyleLength best = cell.BestWidth();
    if (std::min(cell.ColSpan(), nCols_ - c) > 1) spanning_.push_back({&cell, r, c});
    if (std::min(cell.RowSpan(), nRows_ - r) > 1) rowSpanning_.push_back({&cell, r, c});
    starts[col] = true;
    if (best < 0) anyPercent = true;
    if (best > 0) endsPositive[static_cast<std::size_t>(std::min(c + cell.ColSpan(), nCols_) - 1)] = true;
    if (cell.ColSpan() != 1) return;
    singles_.push_back({&cell, r, c});
    if (best < 0) {
      // A negative best width is a percentage, so -25 means 25%. Widening before the sign changes
      // keeps the lowest 32-bit value from overflowing.
      const long long percent = -static_cast<long long>(best);
      colPercentMin_[col] = colHasPercent_[col] ? std::min(colPercentMin_[col], percent) : percent;
      colPercentMax_[col] = std::max(colPercentMax_[col], percent);
      colHasPercent_[col] = true;
    } else {
      colAbs_[col] = std::max(colAbs_[col], best);
    }
  });
  allAbsolute_ = !anyPercent;
  for (std::size_t c = 0; c < cols; ++c) {
    // A percentage outranks an absolute width in the same column: single cells of 120 and -25 make
    // it a 25% column.
    if (colHasPercent_[c]) colAbs_[c] = 0;
    allAbsolute_ = allAbsolute_ && starts[c] && endsPositive[c];
  }
  // This runs after the loop above, so the last column of a percent-wide span keeps its absolute
  // width and gains no percentage from the span. The flag matters when DistributeColumns shares
  // out the left-over width.
  for (const TSpan& s : spanning_)
    if (s.Cell->BestWidth() < 0) colHasPercent_[static_cast<std::size_t>(std::min(s.Col + s.Cell->ColSpan(), nCols_) - 1)] = true;
}

Integer TZTTableFormatter::PixelsX(TZTStyleLength v) const { return style_ ? style_->GetAsDevicePixelsX(v, sad_) : v; }
Integer TZTTableFormatter::PixelsY(TZTStyleLength v) const { return style_ ? style_->GetAsDevicePixelsY(v, sad_) : v; }

Integer TZTTableFormatter::CellMinWidth(const TSpan& s) {
  // A Min below 0 means not measured yet. Several distributions ask for the same cell, so the
  // measured width is kept in its entry.
  if (s.Min < 0) s.Min = s.Cell->GetMinWidth(sad_, canvas_);
  return s.Min;
}

Integer TZTTableFormatter::ColumnMinWidth(Integer col) {
  if (ignoreContentWidth_) return 0;
  // The minimums of all columns are filled in at the first request, from single-column cells only;
  // the distributions add what spanning cells need.
  if (colMin_.empty()) {
    colMin_.assign(static_cast<std::size_t>(nCols_), 0);
    for (const TSpan& s : singles_) {
      Integer& m = colMin_[static_cast<std::size_t>(s.Col)];
      m = std::max(m, CellMinWidth(s));
    }
  }
  return colMin_[static_cast<std::size_t>(col)];
}

TZTStyleLength TZTTableFormatter::ColumnAbsWidth(Integer col) const { return colAbs_[static_cast<std::size_t>(col)]; }

Integer TZTTableFormatter::ColumnPercentWidth(Integer col, Integer base) const {
  const auto c = static_cast<std::size_t>(col);
  // Recorded percentages are at least 1, so a maximum of 0 means that no single-column cell has
  // one.
  if (colPercentMax_[c] == 0) return 0;
  // Linear in the percentage: the largest over the column's cells is at its smallest or largest.
  auto of = [&](long long percent) { return static_cast<Integer>(static_cast<long long>(base) * percent / 100); };
  // A negative base, from a target narrower than F_, gives 0. With a base of 400 and cells of 10%
  // and 25% the column wants 100.
  return std::max<Integer>(0, std::max(of(colPercentMin_[c]), of(colPercentMax_[c])));
}

bool TZTTableFormatter::ColumnHasPercent(Integer col) const { return colHasPercent_[static_cast<std::size_t>(col)]; }

bool TZTTableFormatter::AllColumnsAbsolute() const { return allAbsolute_; }

// The room a cell spanning span columns from col already has, its own paddings included.
Integer TZTTableFormatter::Have(const std::vector<Integer>& widths, Integer col, Integer span) const {
  // The loop adds a gap after the last column too, so the sum starts one gap below zero. Widths 50
  // and 30 with pad_ 2, chs_ 4 and cbw_ 1 give -6 + 60 + 40 = 94, in step with SpanExtent.
  Integer have = -chs_ - 2 * cbw_;
  for (Integer c = col; c < col + span; ++c) have += widths[static_cast<std::size_t>(c)] + 2 * pad_ + chs_ + 2 * cbw_;
  return have;
}

// ---- Minimum width.

void TZTTableFormatter::SpanningDistribution(std::vector<Integer>& widths, const TSpan& s, Integer N) {
  // Evens the spanned columns out: those already at the average room keep it, and narrower ones
  // are raised to the average of what remains. With rooms 10 and 50, no gaps and a target of 100,
  // the average is 50, so the second column drops out and the first grows to 50.
  if (N <= 0) return;
  const Integer span = std::min(s.Cell->ColSpan(), nCols_ - s.Col);
  const Integer target = N + 2 * pad_;
  for (int pass = 0;; ++pass) {
    const Integer have = Have(widths, s.Col, span);
    if (have >= target) return;
    if (pass > MaxSpanningPasses) {
      // The last pass shares the missing width out in proportion to width + paddings (a column
      // at 0 counting 1): no column gets narrower and the cell fits.
      Integer D = 0;
      for (Integer c = s.Col; c < s.Col + span; ++c)
        D += std::max<Integer>(1, widths[static_cast<std::size_t>(c)] + 2 * pad_);
      Integer X = target - have + D;
      // Each part is taken from the remaining X over the remaining D, so rounding errors carry
      // over and the last column gets exactly what is left.
      for (Integer c = s.Col; c < s.Col + span; ++c) {
        Integer& w = widths[static_cast<std::size_t>(c)];
        const Integer part = std::max<Integer>(1, w + 2 * pad_);
        const Integer m = MulDiv(part, X, D);
        w = std::max(w, m - 2 * pad_);
        D -= part;
        X -= m;
      }
      return;
    }
    Integer weight = 0;
    for (Integer c = s.Col; c < s.Col + span; ++c) weight += widths[static_cast<std::size_t>(c)] + 2 * pad_;
    // T is the room, paddings included, that the columns must reach together; the gaps between
    // them are already taken out.
    Integer T = target - have + weight;
    Integer n = span;
    std::vector<bool> in(static_cast<std::size_t>(span), true);
    // T and n change during this walk, so an early column was judged against an older average. The
    // next pass judges it again, and the pass limit bounds the repeats.
    for (Integer i = 0; i < span && n > 0 && T > 0; ++i) {
      const Integer avg = static_cast<Integer>(platform::Round(static_cast<platform::Extended>(T) / n));
      const Integer room = widths[static_cast<std::size_t>(s.Col + i)] + 2 * pad_;
      if (room >= avg) {
        in[static_cast<std::size_t>(i)] = false;
        T -= room;
        --n;
      }
    }
    for (Integer i = 0; i < span && n > 0 && T > 0; ++i) {
      if (!in[static_cast<std::size_t>(i)]) continue;
      const Integer avg = static_cast<Integer>(platform::Round(static_cast<platform::Extended>(T) / n));
      Integer& w = widths[static_cast<std::size_t>(s.Col + i)];
      if (w + 2 * pad_ < avg) {
        w = avg - 2 * pad_;
        T -= avg;
        --n;
      }
    }
  }
}

// Widens the spanned columns until N fits, the absolute ones first and then the free ones. Without
// paddings or gaps, take two columns of 20 with absolute widths 100 and 50, and a free column of
// 10. A need of 130 leaves R = 120, which the absolute columns cover as 80 and 40. A need of 200
// leaves R = 190, so they stop at 100 and 50 and the free column grows to 50.
void TZTTableFormatter::NarrowDistribution(std::vector<Integer>& widths, const TSpan& s, Integer N) {
  if (N == 0) return;
  const Integer span = std::min(s.Cell->ColSpan(), nCols_ - s.Col);
  const Integer needed = N + 2 * pad_;
  if (Have(widths, s.Col, span) >= needed) return;
  if (absPx_.empty()) {
    absPx_.resize(static_cast<std::size_t>(nCols_));
    for (Integer c = 0; c < nCols_; ++c) absPx_[static_cast<std::size_t>(c)] = PixelsX(ColumnAbsWidth(c));
  }
  auto W = [&](Integer c) -> Integer& { return widths[static_cast<std::size_t>(c)]; };
  auto Abs = [&](Integer c) { return absPx_[static_cast<std::size_t>(c)]; };
  std::vector<Integer> absCols, freeCols;
  for (Integer c = s.Col; c < s.Col + span; ++c) (Abs(c) > 0 ? absCols : freeCols).push_back(c);
  if (!absCols.empty()) {
    // What width + paddings of the absolute columns must reach, the rest of the room set aside.
    Integer absRoom = 0, absWanted = 0;
    for (Integer c : absCols) {
      absRoom += W(c) + 2 * pad_;
      absWanted += Abs(c) + 2 * pad_;
    }
    const Integer R = needed - (Have(widths, s.Col, span) - absRoom);
    // When the absolute columns can cover R alone, or there is no free column, they take all of
    // it; otherwise each stops at its own absolute width.
    const bool whole = freeCols.empty() || absWanted >= R;
    std::vector<Integer> set = absCols, shares;
    // A column wider than its share would have to shrink, so it leaves with its room and the rest
    // is shared again over fewer columns. The loop ends because the set gets smaller each time;
    // when nobody leaves, shares and set match index by index.
    for (;;) {
      // The absolute columns that left the set keep their room.
      Integer rest = R - absRoom, total = 0;
      for (Integer c : set) {
        rest += W(c) + 2 * pad_;
        total += Abs(c) + 2 * pad_;
      }
      shares.clear();
      bool left = false;
      std::vector<Integer> keep;
      for (Integer c : set) {
        Integer share = total > 0 ? MulDiv(Abs(c) + 2 * pad_, rest, total) : 0;
        rest -= share;
        total -= Abs(c) + 2 * pad_;
        if (!whole) share = std::min(share, Abs(c) + 2 * pad_);
        if (W(c) + 2 * pad_ > share)
          left = true;
        else
          keep.push_back(c);
        shares.push_back(share);
      }
      if (!left) break;
      set = keep;
      if (set.empty()) break;
    }
    for (std::size_t i = 0; i < set.size() && i < shares.size(); ++i)
      W(set[i]) = std::max(W(set[i]), shares[i] - 2 * pad_);
    if (whole) return;
  }
  // What is still missing, in equal shares over the free columns (all when none is free).
  Integer missing = needed - Have(widths, s.Col, span);
  if (missing <= 0) return;
  std::vector<Integer> set = freeCols.empty() ? absCols : freeCols;
  Integer T = missing;
  for (Integer c : set) T += W(c) + 2 * pad_;
  // Columns wider than the share leave the set. The share only shrinks as they leave, so all
  // that are wider leave at once and the share is computed again.
  for (bool left = true; left && !set.empty();) {
    left = false;
    const Integer share = T / static_cast<Integer>(set.size());
    std::vector<Integer> keep;
    for (Integer c : set) {
      if (W(c) + 2 * pad_ > share) {
        T -= W(c) + 2 * pad_;
        left = true;
      } else {
        keep.push_back(c);
      }
    }
    set.swap(keep);
  }
  if (set.empty()) {
    // Every column is wider than its share: all take part, each getting an equal addition.
    set = freeCols.empty() ? absCols : freeCols;
    for (std::size_t i = 0; i < set.size(); ++i) {
      const Integer add = missing / static_cast<Integer>(set.size() - i);
      W(set[i]) += add;
      missing -= add;
    }
    return;
  }
  // Dividing by the number of columns still to serve hands out every pixel: a room of 10 over
  // three columns becomes 3, 3 and 4.
  for (std::size_t i = 0; i < set.size(); ++i) {
    const Integer share = T / static_cast<Integer>(set.size() - i);
    W(set[i]) = std::max(W(set[i]), share - 2 * pad_);
    T -= share;
  }
}

// Finds the least width that fits the contents. DistributeColumns asks without best widths to
// learn whether its target is too narrow; TargetWidth asks with them, as a floor for the automatic
// width.
Integer TZTTableFormatter::CalcMinWidth(bool IncludeBestWidth) {
  if (rows_.Empty()) return 2 * (bw_ + bhs_);
  // The best widths of columns and cells count only while the table sets none itself.
  const bool withBest = IncludeBestWidth && table_.BestWidth() == 0;
  std::vector<Integer> widths(static_cast<std::size_t>(nCols_));
  for (Integer c = 0; c < nCols_; ++c) {
    widths[static_cast<std::size_t>(c)] = ColumnMinWidth(c);
    if (withBest)
      widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], PixelsX(ColumnAbsWidth(c)));
  }
  // The spans build on one another in list order: width gained for one cell counts towards the
  // next.
  for (const TSpan& s : spanning_) {
    Integer needed = ignoreContentWidth_ ? 0 : CellMinWidth(s);
    if (withBest) {
      needed = std::max(needed, PixelsX(s.Cell->BestWidth()));
      SpanningDistribution(widths, s, needed);
    } else {
      NarrowDistribution(widths, s, needed);
    }
  }
  Integer result = F_ + nCols_ * 2 * pad_ + Sum(widths);
  if (IncludeBestWidth) result = std::max(result, PixelsX(table_.BestWidth()));
  return result;
}

// ---- Formatting.

Integer TZTTableFormatter::PoolDistribution(std::vector<Integer>& widths, const TSpan& s, Integer N, int levelLimit) {
  // Only the spanned columns with the lowest mark grow, and none if that mark exceeds levelLimit.
  // In a span with marks 4 and 0 the percent column keeps its width and the unmarked one takes the
  // whole growth.
  if (N == 0) return 0;
  const Integer span = std::min(s.Cell->ColSpan(), nCols_ - s.Col);
  const Integer needed = N + 2 * pad_;
  int level = -1;
  for (int L = 0; L <= levelLimit && level < 0; ++L)
    for (Integer c = s.Col; c < s.Col + span; ++c)
      if (marks_[static_cast<std::size_t>(c)] <= L) level = L;
  if (level < 0) return 0;
  const Integer have = Have(widths, s.Col, span);
  Integer D = 0, Z = 0;
  for (Integer c = s.Col; c < s.Col + span; ++c) {
    if (marks_[static_cast<std::size_t>(c)] > level) continue;
    const Integer room = widths[static_cast<std::size_t>(c)] + 2 * pad_;
    // A column with no room counts as 1, so that it can grow in proportion at all. That 1 is not
    // part of have, so Z charges it to the pool separately.
    if (room == 0) ++Z;
    D += std::max<Integer>(room, 1);
  }
  if (have >= needed) return 0;
  Integer X = needed - have;
  if (!absoluteMode_) {
    // No room left in the pool: the columns keep their widths.
    if (P_ <= 0) return 0;
    // The pool may cover only part of the need, which leaves the cell short; for minimum widths
    // WidenShortSpans makes up the difference.
    X = std::min(X, P_);
    P_ -= X + Z;
  }
  X += D;
  Integer added = 0;
  // Rooms of 30 and 10 that lack 20 share X = 60 over D = 40, which gives 45 and 15. Both totals
  // shrink along the way, so the last column takes the remainder exactly.
  for (Integer c = s.Col; c < s.Col + span; ++c) {
    if (marks_[static_cast<std::size_t>(c)] > level) continue;
    Integer& w = widths[static_cast<std::size_t>(c)];
    const Integer room = std::max<Integer>(w + 2 * pad_, 1);
    const Integer m = MulDiv(room, X, D);
    added += m - room;
    w = m - 2 * pad_;
    D -= room;
    X -= m;
  }
  return added;
}

// Positive when the cell lacks room for its minimum width, negative by the room it has to spare.
Integer TZTTableFormatter::SpanShortage(const std::vector<Integer>& widths, const TSpan& s) {
  const Integer span = std::min(s.Cell->ColSpan(), nCols_ - s.Col);
  return CellMinWidth(s) + 2 * pad_ - Have(widths, s.Col, span);
}

// What a column can give away is the smallest surplus among its own minimum and the spanning cells
// that cross it, so taking that much leaves no further cell short.
Integer TZTTableFormatter::ColumnSlack(const std::vector<Integer>& widths, Integer col) {
  Integer slack = widths[static_cast<std::size_t>(col)] - ColumnMinWidth(col);
  for (const TSpan& s : spanning_)
    if (col >= s.Col && col < s.Col + s.Cell->ColSpan()) slack = std::min(slack, -SpanShortage(widths, s));
  return std::max<Integer>(slack, 0);
}

// Gives spanning cells the minimum width that the pool could not pay for. Columns outside the span
// give up their slack first, even where it came from a percentage or an absolute width, and the
// table widens by what is still missing. A shortage of 30 with 20 of slack outside makes the table
// 10 wider.
void TZTTableFormatter::WidenShortSpans(std::vector<Integer>& widths, Integer& TableWidth) {
  for (const TSpan& s : spanning_) {
    const Integer shortage = SpanShortage(widths, s);
    if (shortage <= 0) continue;
    const Integer first = s.Col, last = std::min(s.Col + s.Cell->ColSpan(), nCols_);
    Integer missing = shortage;
    for (Integer c = 0; c < nCols_ && missing > 0; ++c) {
      if (c >= first && c < last) continue;
      // Slack is computed anew for each column, since narrowing one lowers the spare room of spans
      // it shares with the next.
      const Integer given = std::min(missing, ColumnSlack(widths, c));
      widths[static_cast<std::size_t>(c)] -= given;
      missing -= given;
    }
    TableWidth += missing;
    // The spanned columns grow in proportion to their room, as the pool widens them.
    Integer weight = 0;
    for (Integer c = first; c < last; ++c)
      weight += std::max<Integer>(widths[static_cast<std::size_t>(c)] + 2 * pad_, 1);
    Integer rest = shortage;
    for (Integer c = first; c < last; ++c) {
      Integer& w = widths[static_cast<std::size_t>(c)];
      const Integer room = std::max<Integer>(w + 2 * pad_, 1);
      const Integer share = MulDiv(rest, room, weight);
      w += share;
      rest -= share;
      weight -= room;
    }
  }
}

// Picks the width to aim for and sets absoluteMode_, so it must run before DistributeColumns. A
// result of 0 in that mode means that the columns decide the width. A best width of -50 in a
// document 600 wide gives 300.
Integer TZTTableFormatter::TargetWidth(Integer DocWidth) {
  absoluteMode_ = false;
  if (table_.BestWidth() > 0) return PixelsX(table_.BestWidth());
  if (table_.BestWidth() < 0) return static_cast<Integer>(static_cast<long long>(DocWidth) * -table_.BestWidth() / 100);
  if (AllColumnsAbsolute()) {
    absoluteMode_ = true;
    return 0;
  }
  return std::max(CalcMinWidth(true), DocWidth);
}

void TZTTableFormatter::FormatTable(Integer DocWidth, TZTTableItemFormattingInfo& Fmt, bool NoCaching,
                                    bool Reformatting, bool Place, bool OthersStand) {
  if (rows_.Empty()) {
    Fmt.QuickClear();
    Fmt.FWidth = 2 * (bw_ + bhs_);
    Fmt.FHeight = 2 * (bwy_ + bvs_);
    return;
  }
  const bool keepWithin = withinDocWidth_ && DocWidth > 0;
  Integer W = TargetWidth(DocWidth);
  if (keepWithin) W = std::min(W, DocWidth);
  std::vector<Integer> widths;
  Integer width = DistributeColumns(W, widths);
  // Capping the target is not enough: columns held at their minimum widths can still add up to
  // more than DocWidth.
  if (keepWithin && width > DocWidth) width = FitColumnsToWidth(DocWidth, widths);
  // The columns come out unchanged, so ColStarts and the cell widths still hold. This path relies
  // on horizontal text being formatted already, because PlaceDown formats only vertical cells.
  if (OthersStand && Place && width == Fmt.FWidth && SameColumnWidths(Fmt.ColWidths, widths)) {
    PlaceRowsAgain(Fmt, NoCaching, Reformatting);
    return;
  }
  // The last layout holds while the table keeps its width and its columns: the least widths of
  // its cells may change under the same table width (a list in a cell renumbered from outside).
  if (W != 0 && W == Fmt.FWidth && !NoCaching && SameColumnWidths(Fmt.ColWidths, widths)) return;
  // The lists are emptied because the steps below append to them. A target of 0 always gets here,
  // as the width then comes from the columns.
  Fmt.QuickClear();
  Fmt.FWidth = width;
  for (Integer w : widths) Fmt.ColWidths.Add(w);
  // The order matters: contents are formatted at their column widths first, PlaceDown turns their
  // heights into row heights, and turned documents then take their height from the rows.
  PlaceAcross(Fmt, NoCaching, Reformatting, Place);
  if (!Place) FormatPrintingDocuments(Fmt);
  PlaceDown(Fmt, Place, NoCaching, Reformatting);
  if (!Place) FormatTurnedPrintingDocuments(Fmt);
}

// The column lists stay as they are. FHeight needs no reset, since PlaceDown assigns it before
// adding to it.
void TZTTableFormatter::PlaceRowsAgain(TZTTableItemFormattingInfo& Fmt, bool NoCaching, bool Reformatting) {
  Fmt.RowHeights.Clear();
  Fmt.RowStarts.Clear();
  PlaceDown(Fmt, true, NoCaching, Reformatting);
}

// Starts the columns at their minimum and spends the pool P_ on further claims in order of rank.
// The marks record each column's claim: 4 for a percentage, 3 for lying under a percent span, 2
// for an absolute width, 1 for lying under an absolute span, 0 for none. The returned table width
// can exceed W when minimum widths demand it.
Integer TZTTableFormatter::DistributeColumns(Integer W, std::vector<Integer>& widths) {
  Integer tableWidth = W;
  // A is the width the columns have with their paddings, C without them. For W 320, F_ 20, three
  // columns and pad_ 2, A is 300 and C is 288.
  const Integer A = absoluteMode_ ? 0 : W - F_;
  const Integer C = absoluteMode_ ? 0 : A - nCols_ * 2 * pad_;
  P_ = 0;
  widths.assign(static_cast<std::size_t>(nCols_), 0);
  for (Integer c = 0; c < nCols_; ++c) widths[static_cast<std::size_t>(c)] = ColumnMinWidth(c);
  Integer Smin = Sum(widths);
  auto Wd = [&](Integer c) -> Integer& { return widths[static_cast<std::size_t>(c)]; };
  auto Mark = [&](Integer c) -> int& { return marks_[static_cast<std::size_t>(c)]; };
  bool narrow = false;
  if (!absoluteMode_) {
    const Integer M = CalcMinWidth(false);
    if (M >= tableWidth) {
      // CalcMinWidth(false) started from the same minimums and took the spans in the same order,
      // so repeating its steps here gives columns that add up to M.
      if (!ignoreContentWidth_)
        for (const TSpan& s : spanning_) NarrowDistribution(widths, s, CellMinWidth(s));
      tableWidth = M;
      narrow = true;
    }
  }
  if (!narrow) {
    std::fill(marks_.begin(), marks_.end(), 0);
    // a. Percent columns.
    if (!absoluteMode_) {
      P_ = C - Smin;
      std::vector<Integer> p(static_cast<std::size_t>(nCols_));
      std::vector<Integer> set;
      Integer D = 0, G = 0;
      for (Integer c = 0; c < nCols_; ++c) {
        p[static_cast<std::size_t>(c)] = std::max<Integer>(0, ColumnPercentWidth(c, A) - 2 * pad_);
        if (p[static_cast<std::size_t>(c)] > Wd(c)) {
          set.push_back(c);
          D += p[static_cast<std::size_t>(c)];
          // The minimum goes back into the pool because the column's whole new width is paid from
          // there; G holds the minimums of the columns not yet served.
          P_ += Wd(c);
          G += Wd(c);
        } else if (p[static_cast<std::size_t>(c)] > 0) {
          Mark(c) = 4;
        }
      }
      if (D > 0) {
        // Raising D to at least P_ gives each column just its percentage when the pool is rich. A
        // short pool scales them down: wishes of 200 and 100 with minimums of 40, a pool of 240
        // and D = 300 become 160 and 80.
        D = std::max(D, P_);
        for (Integer c : set) {
          G -= Wd(c);
          const Integer pc = p[static_cast<std::size_t>(c)];
          Integer s = MulDiv(pc, P_, D);
          D -= pc;
          if (s > 0) Mark(c) = 4;
          // Without the cap at P_ - G an early column could use up the minimums of later ones.
          s = std::min(s, P_ - G);
          Wd(c) = std::max(Wd(c), s);
          P_ -= Wd(c);
          if (P_ == 0 && G == 0) break;
        }
      }
    }
    // b. Percent spanning cells.
    if (!absoluteMode_ && P_ > 0) {
      for (const TSpan& s : spanning_) {
        if (s.Cell->BestWidth() >= 0) continue;
        // Limit 4 lets even percent columns grow, but only when no column in the span has a lower
        // mark.
        PoolDistribution(widths, s, MulDiv(-s.Cell->BestWidth(), A, 100) - 2 * pad_, 4);
        for (Integer c = s.Col; c < std::min(s.Col + s.Cell->ColSpan(), nCols_); ++c)
          if (Mark(c) == 0) Mark(c) = 3;
      }
    }
    // c, d. Absolute columns.
    if (absoluteMode_) {
      // No pool limits this mode: an absolute column gets its full width, or its minimum if that
      // is larger.
      for (Integer c = 0; c < nCols_; ++c) {
        const Integer v = PixelsX(ColumnAbsWidth(c));
        if (Mark(c) != 0 || v <= 0) continue;
        Mark(c) = 2;
        Wd(c) = std::max(Wd(c), v);
      }
    } else if (P_ > 0) {
      std::vector<Integer> set;
      Integer D = 0;
      for (Integer c = 0; c < nCols_; ++c) {
        const Integer v = PixelsX(ColumnAbsWidth(c));
        if (Mark(c) != 0 || v <= 0) continue;
        Mark(c) = 2;
        if (Wd(c) < v) {
          set.push_back(c);
          P_ += Wd(c);
          D += v;
        }
      }
      // K is what these columns may get together. Wishes of 100 and 50 with a K of 90 become 60
      // and 30, unless a minimum is larger.
      Integer K = std::min(P_, D);
      for (Integer c : set) {
        const Integer v = PixelsX(ColumnAbsWidth(c));
        const Integer s = std::max(Wd(c), std::min(MulDiv(v, K, D), P_));
        P_ -= s;
        Wd(c) = s;
        D -= v;
        K -= s;
      }
    }
    // e. Minimum widths of spanning cells.
    if (!ignoreContentWidth_) {
      // Limit 5 lies above the highest mark, so no column is barred by its claim. Growth is
      // unlimited in absolute mode; otherwise the pool can run dry, hence the call that follows.
      for (const TSpan& s : spanning_) Smin += PoolDistribution(widths, s, CellMinWidth(s), 5);
      if (!absoluteMode_) WidenShortSpans(widths, tableWidth);
    }
    // f. Absolute spanning cells.
    if (absoluteMode_ || P_ > 0) {
      for (const TSpan& s : spanning_) {
        if (s.Cell->BestWidth() <= 0) continue;
        // Limit 2 protects percentage claims: a span made up of marks 3 and 4 alone is not
        // widened.
        PoolDistribution(widths, s, PixelsX(s.Cell->BestWidth()), 2);
        for (Integer c = s.Col; c < std::min(s.Col + s.Cell->ColSpan(), nCols_); ++c)
          if (Mark(c) == 0) Mark(c) = 1;
      }
    }
    // The rest.
    if (absoluteMode_) {
      tableWidth = F_ + nCols_ * 2 * pad_ + Sum(widths);
    } else if (P_ > 0) {
      Integer unmarked = 0;
      bool anyAbsolute = false;
      for (Integer c = 0; c < nCols_; ++c) {
        if (Mark(c) == 0) ++unmarked;
        if (Mark(c) == 1 || Mark(c) == 2) anyAbsolute = true;
      }
      // Unmarked columns take the whole rest in equal parts: 100 over three becomes 33, 33 and 34.
      if (unmarked > 0) {
        for (Integer c = 0; c < nCols_ && P_ > 0; ++c) {
          if (Mark(c) != 0) continue;
          const Integer s = P_ / unmarked--;
          Wd(c) += s;
          P_ -= s;
        }
      } else if (!anyAbsolute) {
        // With only percentage claims the rest follows the percentages, so 20% and 30% share it at
        // about 2 to 3. The last column of a percent span counts at least 1, and columns without
        // the flag get nothing.
        std::vector<Integer> weight(static_cast<std::size_t>(nCols_), 0);
        Integer total = 0;
        for (Integer c = 0; c < nCols_; ++c)
          if (ColumnHasPercent(c))
            total += weight[static_cast<std::size_t>(c)] = std::max<Integer>(1, ColumnPercentWidth(c, A) - 2 * pad_);
        for (Integer c = 0; c < nCols_ && P_ > 0 && total > 0; ++c) {
          const Integer wgt = weight[static_cast<std::size_t>(c)];
          if (wgt == 0) continue;
          const Integer s = std::min(MulDiv(P_, wgt, total), P_);
          Wd(c) += s;
          P_ -= s;
          total -= wgt;
        }
      } else {
        // Flagged percent columns stay out here. The weights remain in style units, as only their
        // ratio counts.
        std::vector<Integer> weight(static_cast<std::size_t>(nCols_), 0);
        Integer total = 0;
        for (Integer c = 0; c < nCols_; ++c)
          if (!ColumnHasPercent(c))
            total += weight[static_cast<std::size_t>(c)] = std::max<Integer>(1, ColumnAbsWidth(c));
        for (Integer c = 0; c < nCols_ && P_ > 0 && total > 0; ++c) {
          const Integer wgt = weight[static_cast<std::size_t>(c)];
          if (wgt == 0) continue;
          const Integer s = MulDiv(P_, wgt, total);
          Wd(c) += s;
          P_ -= s;
          total -= wgt;
        }
      }
    }
  }
  return tableWidth;
}

void TZTTableFormatter::FormatCell(TZTTableCellData& cell, bool NoCaching, bool Reformatting) {
  // The cell's own pass must not move embedded controls, and the root knows only a part of it is
  // being formatted; both flags go back on every path.
  TCustomZTData* root = cell.GetAbsoluteRootData();
  // An outer pass may have set the root's flag already; it must then survive this cell.
  const bool rootHad = root->State.Contains(ztstFormattingPart);
  cell.State.Include(ztstDoNotMoveChildren);
  root->State.Include(ztstFormattingPart);
  struct Restore {
    TZTTableCellData& cell;
    TCustomZTData* root;
    bool rootHad;
    ~Restore() {
      cell.State.Exclude(ztstDoNotMoveChildren);
      if (!rootHad) root->State.Exclude(ztstFormattingPart);
    }
  } restore{cell, root, rootHad};
  cell.Format_(false, true, true, 0, canvas_, false, NoCaching, Reformatting, false, false);
}

void TZTTableFormatter::PlaceAcross(TZTTableItemFormattingInfo& Fmt, bool NoCaching, bool Reformatting, bool Place) {
  // ColStarts points inside the left cell border, where the padding begins. With bw_ 1, bhs_ 2 and
  // cbw_ 1 the first column starts at 4; if it is 50 wide, chs_ 4 and pad_ 2 put the next one at
  // 64.
  Integer x = bw_ + bhs_ + cbw_;
  for (Integer c = 0; c < nCols_; ++c) {
    Fmt.ColStarts.Add(x);
    x += Fmt.ColWidths[c] + chs_ + 2 * pad_ + 2 * cbw_;
  }
  // When printing, only Fmt is filled, and the cells keep their own positions and sizes.
  if (!Place) return;
  ForEachCell([&](Integer, Integer c, TZTTableCellData& cell) {
    cell.FLeft = Fmt.ColStarts[c];
    cell.FWidth = SpanExtent(Fmt.ColWidths, c, std::min(cell.ColSpan(), nCols_ - c), pad_, chs_, cbw_);
    // Vertical text runs along the cell's height, which PlaceDown finds, so it is formatted there.
    if (cell.IsVerticalText()) return;
    FormatCell(cell, NoCaching, Reformatting);
    // An open editor holds the cell's items: its layout at the new width gives the height.
    if (auto* open = dynamic_cast<TZTTableInplaceZTData*>(cell.GetZTData()); open && open->FEditor)
      open->FEditor->FitToCellWidth(cell.FWidth);
  });
}

TCellPtblZTData* TZTTableFormatter::PrintingDocument(Integer r, Integer c) const {
  // Slots run row by row: with 4 columns, row 2 and column 1 is slot 9. The cast relies on the
  // list holding nothing but cell documents and nullptr.
  const Integer slot = r * nCols_ + c;
  return printDocs_ && slot < printDocs_->Count() ? static_cast<TCellPtblZTData*>(printDocs_->Items(slot)) : nullptr;
}

void TZTTableFormatter::FormatPrintingDocuments(TZTTableItemFormattingInfo& Fmt) {
  // This must be set before PlaceDown, because DeviceContentHeight and the turned pass look
  // documents up through it.
  printDocs_ = Fmt.Rows.get();
  ForEachCell([&](Integer r, Integer c, TZTTableCellData& cell) {
    TCellPtblZTData* doc = PrintingDocument(r, c);
    if (!doc) return;
    // A document gets the content width, while a cell's FWidth includes both paddings.
    doc->Width = SpanExtent(Fmt.ColWidths, c, std::min(cell.ColSpan(), nCols_ - c), pad_, chs_, cbw_) - 2 * pad_;
    if (!cell.IsVerticalText()) doc->Format_(false, true, false, 0, canvas_, false, true, false, false, false);
  });
}

void TZTTableFormatter::FormatTurnedPrintingDocuments(TZTTableItemFormattingInfo& Fmt) {
  ForEachCell([&](Integer r, Integer c, TZTTableCellData& cell) {
    TCellPtblZTData* doc = PrintingDocument(r, c);
    if (!doc || !doc->Turned()) return;
    doc->Height = SpanExtent(Fmt.RowHeights, r, std::min(cell.RowSpan(), nRows_ - r), vpad_, cvs_, cbwy_) - 2 * vpad_;
    if (cell.IsVerticalText()) doc->Format_(false, true, false, 0, canvas_, false, true, false, false, false);
  });
}

Integer TZTTableFormatter::DeviceContentHeight(TZTTableCellData& cell, Integer r, Integer c) {
  // A cell with a printing document of its own is as tall as that document.
  if (TCellPtblZTData* doc = PrintingDocument(r, c)) return doc->DocumentHeight;
  if (!sad_ || sad_->ppiyScreen == 0) return cell.DocumentHeight;
  // The screen height is scaled by the ratio of the resolutions: 40 pixels at 96 per inch become
  // 250 at 600.
  Integer h = MulDiv(cell.DocumentHeight, sad_->ppiyDevice, sad_->ppiyScreen);
  if (h == 0 && style_ && cell.ItemCount() > 0 && cell.GetItemStyle(0) >= 0) {
    // An unformatted empty cell: one space of its text style (the font's size without a
    // canvas to measure on) and its paragraph's spacing.
    TFontInfo* font = style_->TextStyles()->Items(cell.GetActualStyle(*cell.GetItem(0)));
    // Font sizes count 72 points to the inch, so size 12 at 600 pixels per inch gives 100.
    h = MulDiv(font->Size(), sad_->ppiyDevice, 72);
    if (canvas_) {
      TZTGraphicInterface* gi = style_->GraphicInterface();
      font->Apply(canvas_, ztbdUnspecified, false, nullptr, true, false, gi);
      platform::TSize size{};
      gi->GetTextExtentPoint32_W(canvas_, u" ", 1, size);
      h = size.cy;
    }
    TParaInfo* para = style_->ParaStyles()->Items(std::max<Integer>(0, cell.GetItemPara(0)));
    h += PixelsY(para->SpaceBefore()) + PixelsY(para->SpaceAfter());
  }
  return h;
}

void TZTTableFormatter::PlaceDown(TZTTableItemFormattingInfo& Fmt, bool Place, bool NoCaching, bool Reformatting) {
  // FHeight starts with everything except the row contents, which the two loops below add.
  Fmt.FHeight = (nRows_ * vpad_ + bwy_ + bvs_) * 2 + (nRows_ - 1) * cvs_ + nRows_ * 2 * cbwy_;
  std::vector<Integer> heights(static_cast<std::size_t>(nRows_));
  for (Integer r = 0; r < nRows_; ++r) {
    Integer h;
    if (Place) {
      h = rows_[r]->GetHeight();
    } else {
      h = PixelsY(rows_[r]->GetBestHeight());
      // A positive best height stands alone when content height is ignored; otherwise the tallest
      // single-row cell can raise it. Cells over several rows wait for the next loop.
      if (!(h > 0 && table_.Options().Contains(zttoIgnoreContentHeight))) {
        for (Integer c = 0; c < rows_[r]->SlotCount(); ++c) {
          TZTTableCellData* cell = rows_[r]->Cells(c);
          if (cell && cell->RowSpan() <= 1 && cell->IsContentHeightUsed()) h = std::max(h, DeviceContentHeight(*cell, r, c));
        }
      }
      if (h == 0) h = 10;
    }
    heights[static_cast<std::size_t>(r)] = h;
    Fmt.FHeight += h;
  }
  // Cells spanning rows widen their rows when they need more room.
  for (const TSpan& s : rowSpanning_) {
    const Integer span = std::min(s.Cell->RowSpan(), nRows_ - s.Row);
    const Integer last = s.Row + span - 1;
    Integer needed;
    if (Place) {
      needed = s.Cell->GetCellHeight() + 2 * (style_ ? style_->GetAsPixels(table_.CellVPadding()) : 0);
    } else {
      needed = PixelsY(s.Cell->BestHeight());
      if (s.Cell->IsContentHeightUsed()) needed = std::max(needed, DeviceContentHeight(*s.Cell, s.Row, s.Col));
      needed += 2 * vpad_;
    }
    // As in Have, the negative start removes the gap that the loop counts once too often.
    Integer have = -cvs_ - 2 * cbwy_;
    for (Integer r = s.Row; r <= last; ++r) have += heights[static_cast<std::size_t>(r)] + cvs_ + 2 * vpad_ + 2 * cbwy_;
    if (have >= needed) continue;
    Integer remaining = needed - have;
    // The shares handed out below add up to exactly this amount, so the total can be raised at
    // once.
    Fmt.FHeight += remaining;
    // Rows whose own cells all reach below the span take the growth when there are such rows.
    std::vector<Integer> takers;
    // A row where another cell ends would only gain blank space. If a span covers three rows and
    // just the last holds no other cell, a shortage of 30 goes to that row alone.
    for (Integer r = s.Row; r <= last; ++r) {
      bool endsInside = false;
      const TZTTableRow* row = rows_[r];
      for (Integer c = 0; c < row->SlotCount() && !endsInside; ++c) {
        TZTTableCellData* cell = row->Cells(c);
        if (cell && cell != s.Cell && r + cell->RowSpan() - 1 <= last) endsInside = true;
      }
      if (!endsInside) takers.push_back(r);
    }
    if (takers.empty())
      for (Integer r = s.Row; r <= last; ++r) takers.push_back(r);
    Integer total = 0;
    for (Integer r : takers) total += heights[static_cast<std::size_t>(r)];
    for (std::size_t i = 0; i < takers.size(); ++i) {
      Integer& h = heights[static_cast<std::size_t>(takers[i])];
      // Heights of 20 and 40 share 30 as 10 and 20. Rows that are all 0 offer no proportion and
      // split it equally.
      const Integer share =
          total > 0 ? MulDiv(h, remaining, total) : remaining / static_cast<Integer>(takers.size() - i);
      total -= h;
      h += share;
      remaining -= share;
    }
  }
  Integer y = cbwy_ + bwy_ + bvs_;
  for (Integer r = 0; r < nRows_; ++r) {
    Fmt.RowHeights.Add(heights[static_cast<std::size_t>(r)]);
    Fmt.RowStarts.Add(y);
    y += heights[static_cast<std::size_t>(r)] + cvs_ + 2 * vpad_ + 2 * cbwy_;
  }
  if (!Place) return;
  // Cells are placed only after the span loop, since a later span can still raise an earlier row.
  // Vertical text comes last because it needs the height just set.
  ForEachCell([&](Integer r, Integer, TZTTableCellData& cell) {
    cell.FTop = Fmt.RowStarts[r];
    cell.FHeight = SpanExtent(Fmt.RowHeights, r, std::min(cell.RowSpan(), nRows_ - r), vpad_, cvs_, cbwy_);
    if (cell.IsVerticalText()) FormatCell(cell, NoCaching, Reformatting);
  });
}

}  // namespace zt
