#include "export/core/engine/word_runs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "export/core/support/font_services.h"
#include "platform/rtl/codepage.h"
#include "platform/script/symbol_layouts.h"

namespace ox {
namespace {

// Positions beyond any page, which no run of a word has; they stay out of the lookup's keys.
constexpr double kFarOff = 1e9;

bool IsBlank(char16_t c) {
  return c <= u' ' || c == u'\u00A0' || (c >= u'\u2000' && c <= u'\u200A') || c == u'\u3000';
}

// A text item as a possible run of a word, with where it lies on its line.
struct TRun {
  ToxTextItem* item;
  UnicodeString text;
  double start, end, baseline;
  platform::TCodeLayout layout;
  std::size_t listIndex;
  std::size_t bytes = 0;     // what its text takes of a bounded room
  std::ptrdiff_t next = -1;  // the run that continues it
  bool continues = false;    // it continues another run
  bool atBlank = false;      // a blank parts it from the run it continues
};

// The item when it is a plain one-line text item that reads left to right on a level line.
ToxTextItem* PlainLine(ToxDocumentItem* item) {
  if (!item || typeid(*item) != typeid(ToxTextItem)) return nullptr;
  auto* text = static_cast<ToxTextItem*>(item);
  if (text->Lines.Count() != 1 || text->RotationAngle != 0 || text->BiDiMode != bdLeftToRight) return nullptr;
  return text;
}

bool OnPage(double value) { return std::isfinite(value) && std::abs(value) < kFarOff; }

// The lookup key of a baseline and a horizontal position, both rounded to whole pixels.
std::uint64_t Key(double baseline, double x) {
  const auto row = static_cast<std::uint64_t>(std::llround(baseline));
  const auto column = static_cast<std::uint64_t>(std::llround(x));
  return row * 0x9E3779B97F4A7C15ULL ^ column;
}

// B begins where A ends, on A's baseline.
bool Touches(const TRun& a, const TRun& b) {
  return b.start > a.start && std::abs(b.start - a.end) <= kTouching && std::abs(b.baseline - a.baseline) <= kTouching;
}

// A blank ends A or begins B.
bool PartedByBlank(const TRun& a, const TRun& b) { return IsBlank(a.text.back()) || IsBlank(b.text.front()); }

// B may continue A's text: they touch, closer where a blank parts them, and are drawn alike.
bool MayContinue(const TRun& a, const TRun& b) {
  const ToxTextItem &first = *a.item, &second = *b.item;
  return Touches(a, b) && (!PartedByBlank(a, b) || std::abs(b.start - a.end) <= kTouchingAtBlank) &&
         first.IsFromMetafile == second.IsFromMetafile && first.Alignment == second.Alignment &&
         first.IsClipRect() == second.IsClipRect() && a.layout == b.layout;
}

// Parts the chains whose text would not fit the room: a part ends at the last blank between
// two of its runs when the rest fits with the run that overflows, otherwise before that run.
// Every part then overflows the room together with the whole next part, so joining the parts
// again leaves them as they are.
void FitChainsToRoom(std::vector<TRun>& runs, const TTextRoom& room) {
  if (room.Bytes == std::string::npos) return;
  std::vector<std::size_t> chain;
  for (std::size_t head = 0; head < runs.size(); ++head) {
    if (runs[head].continues || runs[head].next == -1) continue;
    chain.clear();
    for (auto r = static_cast<std::ptrdiff_t>(head); r != -1; r = runs[static_cast<std::size_t>(r)].next)
      chain.push_back(static_cast<std::size_t>(r));
    std::size_t start = 0, used = 0, blank = 0, sinceBlank = 0;  // blank 0: none in the part
    for (std::size_t i = 0; i < chain.size(); ++i) {
      TRun& run = runs[chain[i]];
      if (i > start && used + run.bytes > room.Bytes) {
        const bool atBlank = blank > start && sinceBlank + run.bytes <= room.Bytes;
        const std::size_t cut = atBlank ? blank : i;
        runs[chain[cut - 1]].next = -1;
        runs[chain[cut]].continues = false;
        start = cut;
        used = atBlank ? sinceBlank : 0;
        blank = sinceBlank = 0;
      }
      if (i > start && run.atBlank) blank = i, sinceBlank = 0;
      used += run.bytes;
      sinceBlank += run.bytes;
    }
  }
}

// Every plain item on the page whose text is longer than the room becomes its pieces, in its
// place in the list.
template <class List>
void PartItemsToRoom(List& list, const TTextRoom& room) {
  if (room.Bytes == std::string::npos) return;
  List parted;
  bool any = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ToxTextItem* item = PlainLine(list[i].get());
    std::vector<std::shared_ptr<ToxTextItem>> pieces;
    if (item && OnPage(item->X) && OnPage(item->Y)) pieces = PartToRoom(*item, room);
    if (pieces.empty() && !any) continue;
    if (!any) {
      const auto before = list.begin() + static_cast<std::ptrdiff_t>(i);
      parted.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(before));
      any = true;
    }
    parted.push_back(std::move(list[i]));
    for (auto& piece : pieces) parted.push_back(std::move(piece));
  }
  if (any) list = std::move(parted);
}

// The runs of the chain starting at `head` become its first item.
void JoinChain(std::vector<TRun>& runs, std::size_t head) {
  std::vector<const TRun*> chain;
  for (auto r = static_cast<std::ptrdiff_t>(head); r != -1; r = runs[static_cast<std::size_t>(r)].next)
    chain.push_back(&runs[static_cast<std::size_t>(r)]);
  const TRun* widest = chain.front();
  UnicodeString text;
  bool everyAdvance = true, wide = false;
  for (const TRun* run : chain) {
    if (run->text.size() > widest->text.size()) widest = run;
    text += run->text;
    everyAdvance = everyAdvance && run->item->CharSpaceArray.size() == run->text.size();
    wide = wide || run->item->IsWideString;
  }
  ToxAdvances advances;
  if (everyAdvance) {
    advances.reserve(text.size());
    for (const TRun* run : chain)
      for (const double advance : run->item->CharSpaceArray) advances.push_back(advance);
  }
  std::unique_ptr<ToxWordCut> cut;
  const ToxWordCut* before = chain.front()->item->WordCut.get();
  const ToxWordCut* after = chain.back()->item->WordCut.get();
  if (before || after) {
    cut = std::make_unique<ToxWordCut>();
    if (before) cut->Before = before->Before, cut->BeforeWhole = before->BeforeWhole;
    if (after) cut->After = after->After, cut->AfterWhole = after->AfterWhole;
  }
  ToxTextItem& target = *chain.front()->item;
  if (target.IsClipRect()) {
    for (const TRun* run : chain) {
      const ToxRect& clip = run->item->ClipRect;
      target.ClipRect = ToxRect{std::min(target.ClipRect.Left, clip.Left), std::min(target.ClipRect.Top, clip.Top),
                                std::max(target.ClipRect.Right, clip.Right), std::max(target.ClipRect.Bottom, clip.Bottom)};
    }
  }
  const ToxTextItem& model = *widest->item;
  if (&model != &target) {
    target.Y = model.Y;
    target.HorizontalScale = model.HorizontalScale;
    target.Font.Assign(model.Font);
    target.Brush.Assign(model.Brush);
    target.TextEffects.Assign(model.TextEffects);
  }
  target.IsWideString = wide;
  target.Lines.Put(0, text);
  target.CharSpaceArray = std::move(advances);
  target.WordCut = std::move(cut);
}

template <class List>
void JoinRunsOf(List& list, const TTextRoom& Room) {
  PartItemsToRoom(list, Room);
  std::vector<TRun> runs;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ToxTextItem* item = PlainLine(list[i].get());
    if (!item) continue;
    UnicodeString text = item->Lines.Get(0);
    if (text.empty() || !OnPage(item->X) || !OnPage(item->Y)) continue;
    const double width = DrawnWidth(*item, text, 0, text.size());
    const double baseline = item->Y + FontAscent(item->Font);
    const platform::TCodeLayout layout = platform::CodeLayoutOfFace(platform::UTF8ToUTF16(item->Font.Name()));
    if (!OnPage(item->X + width) || !OnPage(baseline)) continue;
    const std::size_t bytes = Room.Bytes == std::string::npos ? 0 : RoomBytes(text, Room);
    runs.push_back(TRun{item, std::move(text), item->X, item->X + width, baseline, layout, i, bytes});
  }
  if (runs.size() < 2) return;

  std::unordered_multimap<std::uint64_t, std::size_t> byStart;
  byStart.reserve(runs.size());
  for (std::size_t r = 0; r < runs.size(); ++r) byStart.emplace(Key(runs[r].baseline, runs[r].start), r);
  for (TRun& run : runs) {
    std::ptrdiff_t best = -1;
    double bestGap = 0;
    bool bestAtBlank = false, blankFollows = false;
    // Touching lies within a pixel and a half of the rounded keys around the run's end.
    for (const double dy : {-1.0, 0.0, 1.0})
      for (const double dx : {-1.0, 0.0, 1.0}) {
        const auto [first, last] = byStart.equal_range(Key(run.baseline + dy, run.end + dx));
        for (auto found = first; found != last; ++found) {
          const TRun& other = runs[found->second];
          if (&other == &run || !Touches(run, other)) continue;
          if (IsBlank(other.text.front())) blankFollows = true;
          if (other.continues || !MayContinue(run, other)) continue;
          const double gap = std::abs(other.start - run.end);
          if (best == -1 || gap < bestGap)
            best = static_cast<std::ptrdiff_t>(found->second), bestGap = gap, bestAtBlank = PartedByBlank(run, other);
        }
      }
    // A blank drawn on its own (narrower than the next run's, in a justified line) ends the word
    // even where the next run starts within a pixel of it: only a run across a blank goes on.
    if (best == -1 || (blankFollows && !bestAtBlank)) continue;
    run.next = best;
    runs[static_cast<std::size_t>(best)].continues = true;
    runs[static_cast<std::size_t>(best)].atBlank = bestAtBlank;
  }
  FitChainsToRoom(runs, Room);

  std::vector<bool> joined(list.size(), false);
  bool any = false;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (runs[r].continues || runs[r].next == -1) continue;
    JoinChain(runs, r);
    for (auto n = runs[r].next; n != -1; n = runs[static_cast<std::size_t>(n)].next)
      joined[runs[static_cast<std::size_t>(n)].listIndex] = true;
    any = true;
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!joined[i]) list[kept++] = std::move(list[i]);
  list.resize(kept);
}

}  // namespace

void JoinWordRuns(ToxItemList& List, const TTextRoom& Room) { JoinRunsOf(List, Room); }
void JoinWordRuns(ToxTextItemList& List, const TTextRoom& Room) { JoinRunsOf(List, Room); }

}  // namespace ox
