/*
 * Builds the table in two parts, exact entries for the popular colours first and then one averaged
 * entry for each median-cut group, and maps every pixel to an index. MedianCut counts the distinct
 * colours, sums the less common ones into cells, and lets Measure and Cut split the groups of
 * cells until the table is full. Groups hold cell numbers, not pixels, so the cutting cost depends
 * on the occupied cells and not on the picture's size.
 */
#include "platform/graphics/median_cut.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

constexpr int kCellBits = 5;
// A colour that covers at least one pixel in this many has an entry of its own; at most this
// many such colours.
constexpr std::size_t kPopularShare = 1000;
constexpr std::size_t kMostPopular = 64;
constexpr std::size_t kCells = std::size_t{1} << (3 * kCellBits);

// Keeps the top 5 bits of each channel, red highest: 0xFF8040 gives 31, 16 and 8, so cell 31 *
// 1024 + 16 * 32 + 8 = 32264.
int CellOf(std::uint32_t argb) {
  constexpr int drop = 8 - kCellBits;
  return static_cast<int>((((argb >> 16) & 0xFF) >> drop) << (2 * kCellBits) | (((argb >> 8) & 0xFF) >> drop) << kCellBits |
                          ((argb & 0xFF) >> drop));
}

// The pixels of one cell: their count and, per channel (red, green, blue), the sums of their
// values and of the values' squares.
struct TCell {
  std::uint64_t count = 0;
  std::array<std::uint64_t, 3> sum{}, squares{};
};

struct TGroup {
  std::vector<int> cells;
  double spread = 0;  // sum of squared distances from the mean, all channels
  int widest = 0;     // the channel whose spread is largest
};

// Gets the spread from the sums alone, as the squares' sum minus the squared sum over the count.
// For two pixels of 10 and 20 in a channel that is 500 - 900 / 2 = 50, the same as 25 + 25 around
// the mean 15.
void Measure(TGroup& group, const std::vector<TCell>& cells) {
  std::uint64_t n = 0;
  std::array<double, 3> sum{}, squares{};
  for (int c : group.cells) {
    const TCell& cell = cells[static_cast<std::size_t>(c)];
    n += cell.count;
    for (int k = 0; k < 3; ++k) {
      sum[k] += static_cast<double>(cell.sum[k]);
      squares[k] += static_cast<double>(cell.squares[k]);
    }
  }
  group.spread = 0;
  double widest = -1;
  for (int k = 0; k < 3; ++k) {
    const double spread = n ? squares[k] - sum[k] * sum[k] / static_cast<double>(n) : 0;
    group.spread += spread;
    if (spread > widest) {
      widest = spread;
      group.widest = k;
    }
  }
  // A single cell is not cut further.
  if (group.cells.size() < 2) group.spread = -1;
}

// Cuts `group` at its pixels' median along its widest channel; the upper part is returned.
TGroup Cut(TGroup& group, const std::vector<TCell>& cells) {
  const int k = group.widest;
  // A group lists occupied cells only, so the count is not zero here.
  const auto mean = [&](int c) {
    const TCell& cell = cells[static_cast<std::size_t>(c)];
    return static_cast<double>(cell.sum[static_cast<std::size_t>(k)]) / static_cast<double>(cell.count);
  };
  std::sort(group.cells.begin(), group.cells.end(), [&](int a, int b) { return mean(a) < mean(b); });
  std::uint64_t total = 0;
  for (int c : group.cells) total += cells[static_cast<std::size_t>(c)].count;
  std::uint64_t below = 0;
  std::size_t at = 0;
  // Walks up until the cells passed hold half the pixels. Counts 5, 2, 1 stop at the first cell
  // and split after it; counts 1, 2, 5 run to the last cell, and the limit below moves the split
  // back to 2.
  while (at + 1 < group.cells.size() && (below += cells[static_cast<std::size_t>(group.cells[at])].count) * 2 < total)
    ++at;
  // Both parts keep at least one cell.
  const std::size_t split = std::min(at + 1, group.cells.size() - 1);
  TGroup upper;
  upper.cells.assign(group.cells.begin() + static_cast<std::ptrdiff_t>(split), group.cells.end());
  group.cells.resize(split);
  Measure(group, cells);
  Measure(upper, cells);
  return upper;
}

}  // namespace

TReducedColours MedianCut(const std::vector<std::uint32_t>& pixels, int most) {
  most = std::clamp(most, 1, 256);
  TReducedColours reduced;
  // The colours that cover a large part of the picture keep entries of their own.
  std::unordered_map<std::uint32_t, std::uint32_t> counts;
  for (std::uint32_t argb : pixels) ++counts[argb & 0xFFFFFF];
  std::vector<std::pair<std::uint32_t, std::uint32_t>> popular;  // count, colour
  for (const auto& [colour, count] : counts)
    if (static_cast<std::uint64_t>(count) * kPopularShare >= pixels.size()) popular.emplace_back(count, colour);
  // Largest count first, ties by colour value, so the choice does not depend on the hash map's
  // order.
  std::sort(popular.begin(), popular.end(), std::greater<>());
  // Stopping at most - 1 leaves at least one entry for the remaining colours; with most = 1 no
  // colour gets an exact entry.
  popular.resize(std::min<std::size_t>(popular.size(), std::min(kMostPopular, static_cast<std::size_t>(most - 1))));
  std::unordered_map<std::uint32_t, Byte> popularIndex;
  for (const auto& [count, colour] : popular) {
    popularIndex.emplace(colour, static_cast<Byte>(reduced.colours.size()));
    reduced.colours.push_back(RGBQUAD{static_cast<Byte>(colour), static_cast<Byte>(colour >> 8),
                                      static_cast<Byte>(colour >> 16), 0});
  }

  std::vector<TCell> cells(kCells);
  for (const auto& [colour, count] : counts) {
    // Popular colours stay out of the cells, so they do not pull the group means towards
    // themselves.
    if (popularIndex.count(colour)) continue;
    TCell& cell = cells[static_cast<std::size_t>(CellOf(colour))];
    cell.count += count;
    const std::array<std::uint64_t, 3> value = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
    for (std::size_t k = 0; k < 3; ++k) {
      cell.sum[k] += value[k] * count;
      cell.squares[k] += value[k] * value[k] * count;
    }
  }
  std::vector<TGroup> groups(1);
  for (std::size_t c = 0; c < kCells; ++c)
    if (cells[c].count) groups[0].cells.push_back(static_cast<int>(c));
  // No group is needed when the popular entries cover every colour, or when there are no pixels.
  if (groups[0].cells.empty()) groups.clear();
  else Measure(groups[0], cells);
  const int room = most - static_cast<int>(popular.size());
  while (!groups.empty() && static_cast<int>(groups.size()) < room) {
    const auto widest = std::max_element(groups.begin(), groups.end(),
                                         [](const TGroup& a, const TGroup& b) { return a.spread < b.spread; });
    // Single-cell groups carry -1, so the loop ends once nothing can be cut and the table may come
    // out shorter than asked.
    if (widest->spread <= 0) break;
    // The cut must finish before push_back, which may reallocate groups and invalidate widest.
    TGroup upper = Cut(*widest, cells);
    groups.push_back(std::move(upper));
  }

  std::vector<Byte> groupOfCell(kCells, 0);
  for (const TGroup& group : groups) {
    std::uint64_t n = 0;
    std::array<std::uint64_t, 3> sum{};
    for (int c : group.cells) {
      groupOfCell[static_cast<std::size_t>(c)] = static_cast<Byte>(reduced.colours.size());
      const TCell& cell = cells[static_cast<std::size_t>(c)];
      n += cell.count;
      for (std::size_t k = 0; k < 3; ++k) sum[k] += cell.sum[k];
    }
    // Adding n / 2 rounds to nearest: a sum of 5 over 2 pixels gives 3, not 2.
    const auto channel = [&](std::size_t k) { return n ? static_cast<Byte>((sum[k] + n / 2) / n) : Byte{0}; };
    reduced.colours.push_back(RGBQUAD{channel(2), channel(1), channel(0), 0});
  }
  reduced.indices.reserve(pixels.size());
  std::uint32_t last = 0;
  Byte lastIndex = 0;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint32_t colour = pixels[i] & 0xFFFFFF;
    // The test for the first pixel matters because last starts as 0: a leading black pixel would
    // otherwise take index 0 without a lookup.
    if (i == 0 || colour != last) {
      const auto it = popularIndex.find(colour);
      // The exact entries are asked first, since a popular colour can share its cell with colours
      // that belong to a group.
      lastIndex = it != popularIndex.end() ? it->second : groupOfCell[static_cast<std::size_t>(CellOf(colour))];
      last = colour;
    }
    reduced.indices.push_back(lastIndex);
  }
  return reduced;
}

}  // namespace platform
