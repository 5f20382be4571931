// Line layout: places shown items into drawing items line by line, breaking text at break
// opportunities, dropping spaces at wraps and keeping words that run across items together.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/styles/tab_stops.h"
#include "layout/formatted_data.h"
#include "layout/lines/run_word_breaks.h"

namespace zt {

class TZTStyle;
class TParaInfo;

// Vertical metrics and special widths of a text style on the measuring canvas.
struct TZTStyleMetrics {
  Integer Ascent = 0, Descent = 0, VerticalOffset = 0;
  Integer EmptyLineHeight = 0, HyphenWidth = 0;
};

// Text measuring for the layout. One Advances call measures a whole text run.
class TZTLineMeasurer {
 public:
  virtual ~TZTLineMeasurer() = default;
  virtual TZTStyleMetrics SelectStyle(Integer styleNo) = 0;
  // pdx[i] = width of text[0..i] in the selected style; U+200B and U+2060 add nothing. The
  // widths of a run of millions of characters (or of a huge font) pass the 32-bit range.
  virtual void Advances(const char16_t* text, Integer count, std::int64_t* pdx) = 0;
};

// A width taken from a run's extents, where drawing items keep it.
inline Integer ExtentAsInteger(std::int64_t extent) {
  return static_cast<Integer>(
      std::clamp<std::int64_t>(extent, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()));
}

struct TZTLineLayoutState {
  Integer X = 0, Baseline = 0, Below = 0, Ascent = 0;
  bool ExplicitLineStart = true;
  Integer LineWidth = 0, LineLeft = 0, LineTop = 0;
  Integer Count = 0;
  Integer LineStart = 0;  // first drawing item of the current line
  Integer FontVerticalOffset = 0;
  Integer LeftIndent = 0, RightIndent = 0, FirstIndent = 0;
  // How far the document's edges moved the line's start in from where its indents put it
  // (device pixels): a list marker there has that much less room up to its text.
  Integer EdgeRaise = 0;
  Integer CurrentStyle = -1;
  Integer MinLeft = 0, MaxRight = 0;
  Integer ParaStartItemNo = -1;
  Integer ForcedAscent = 0, ForcedDescent = 0;
  bool ForcedExact = false;  // fixed line height (else at least ForcedAscent + ForcedDescent)
  Integer LineChars = 0, MaxLineChars = 0;
  bool NoCaching = false, Reformatting = false;
  bool SkipLineCompletion = true;
  bool HasAbsAlignedItems = false, HasFloatingItems = false;
  Integer PendingTab = -1;
  TZTTabAlign PendingTabAlign = zttaLeft;
  Integer PendingTabPos = 0;
  bool SpaceDropped = false;
  bool WordWrap = true;
  bool OnlyFloatsSoFar = true, MovedByFloats = false;
  TZTFloatingDrawItems Floats;       // boxes that may still narrow lines
  TZTFloatingDrawItems ClearIgnore;  // boxes placed since the last explicit line start
  TZTStyleMetrics Metrics;  // of CurrentStyle
  const TZTScreenAndDevice* SaD = nullptr;  // of the pass; nullptr: screen pixels
};

// What happens to a finished line (alignment, justification, spacing). The default leaves the
// line left-aligned.
class TZTLineCompleter {
 public:
  virtual ~TZTLineCompleter() = default;
  // Drawing items st.LineStart .. st.Count-1 form the line; returns the extra height the next
  // line starts below.
  virtual Integer CompleteLine(TCustomZTFormattedData& data, TZTLineLayoutState& st, bool lastLine) { return 0; }
  // Gives a pending right or centre tab its width.
  virtual void CompletePendingTab(TCustomZTFormattedData& data, TZTLineLayoutState& st) { st.PendingTab = -1; }
};

// Indents (device pixels) that leave a line of the given width no room are not applied: the
// line takes the whole width, so that a damaged or hostile file puts no text beside the page.
// True when they were dropped.
bool DropIndentsWithoutRoom(Integer width, Integer& left, Integer& right, Integer& first);

// Negative indents (device pixels) take a line into the margins (leftMargin and rightMargin
// wide) as far as the document's edges and no further: a hanging indent stays where it is, while
// an indent of minus billions from a damaged or hostile file puts no text beside the page. Each
// line keeps its own start: the first line's indent is bounded with the side it stands on, the
// right in a right-to-left paragraph.
void BoundIndentsByEdges(Integer leftMargin, Integer rightMargin, bool rightToLeft, Integer& left, Integer& right,
                         Integer& first);

// The indents (device pixels) a line of the given width is laid out with: bounded by the edges,
// and none when they then leave no room.
void FitIndentsToEdges(Integer width, Integer leftMargin, Integer rightMargin, bool rightToLeft, Integer& left,
                       Integer& right, Integer& first);

// The shown paragraph of an item met in the current pass. The walk back starts at the
// paragraph start the pass has seen, so paragraphs of many items stay linear.
Integer PassParaNo(TCustomZTFormattedData& data, const TZTLineLayoutState& st, Integer itemNo);

// Lays out the shown items of one pass.
class TZTLineLayout {
 public:
  TZTLineLayout(TCustomZTFormattedData& data, TZTLineLayoutState& st, TZTLineMeasurer& measurer,
                TZTLineCompleter& completer, const TZTScreenAndDevice* sad, platform::TCanvas* canvas);

  // Places item itemNo; text items pass their display text and raw text (UTF-16, same length).
  void LayOutItem(Integer itemNo, const std::u16string& display, const std::u16string& raw);
  // Completes a pending tab and the last line; returns the extra height.
  Integer Finish(bool lastParaAborted);

  // False when the item continues a word begun in the previous shown item.
  bool CanWrapBeforeItem(Integer itemNo);
  // Called with each following item the word goes on into and the part of its text that belongs
  // to the word; false stops the walk there.
  using TWordPartVisitor = std::function<bool(Integer itemNo, std::u16string_view part)>;
  // From the end of itemNo, follows the word into the next shown text items on the same line.
  // Returns false when no word continues after itemNo; otherwise itemNo/offs (0-based count of
  // characters of that item belonging to the word) where it ends, or where `visit` stopped it.
  bool FindWordEndAfterItem(Integer& itemNo, Integer& offs, const TWordPartVisitor& visit = {});
  // The next shown item is text on the same line that does not start with a space.
  bool TextFollowsOnLine(Integer itemNo);

 private:
  void LayOutText(Integer itemNo, const std::u16string& display, const std::u16string& raw);
  void LayOutEmptyText(Integer itemNo);
  void PlaceNonTextItem(Integer itemNo);
  void PlaceFullLineItem(Integer itemNo);
  // The drawing item of a non-text item: the item's printing drawing item when the document
  // allows them, else the standard class.
  std::unique_ptr<TZTDrawLineInfo> NewNonTextDrawItem(TCustomZTItemInfo& item, const TParaInfo& para);
  void StartNewLine(Integer itemNo, bool wrapped);
  // Fits the line starting at y beside the floating boxes; returns how far y moved down.
  Integer FitBesideFloats(Integer itemNo, Integer y, Integer& left, Integer& width, Integer minLeft, Integer maxRight);
  // Places the box of a floating item met while its line holds only floats, then fits the line again.
  void PlaceBoxAtLineTop();
  Integer CompleteLine(bool lastLine);
  void SelectFont(Integer styleNo);
  void RaiseLine(Integer a);
  // The top of a piece of ascent a and descent desc that starts a new line, or continues the
  // current one; the line's baseline and depth follow.
  Integer PlaceOnNewLine(Integer a, Integer desc);
  Integer PlaceOnCurrentLine(Integer a, Integer desc);
  void ApplyForcedDescent();
  void AddTextDrawItem(Integer itemNo, Integer offs, Integer length, Integer width, bool newLine);
  // A piece of a justified paragraph as word pieces, each starting with the space before it.
  void AddJustifiedWords(Integer itemNo, Integer offs, Integer length, bool newLine);
  void Insert(std::unique_ptr<TZTDrawLineInfo> d, TCustomZTItemInfo* item, Integer itemNo);
  Integer FitChars(Integer start, Integer remaining, Integer available) const;
  Integer PieceWidth(Integer start, Integer length) const;
  // The width of the text after item itemNo that the word at its end goes on with, in the
  // following shown text items up to the word's end, and its characters. The walk stops once
  // the width passes enoughWidth or the characters enoughChars.
  Integer ContinuationWidth(Integer itemNo, Integer& chars, std::int64_t enoughWidth, Integer enoughChars);
  Integer MeasureString(Integer styleNo, const std::u16string& s);
  TParaInfo* Para(Integer itemNo);
  Integer DevX(Integer v) const;
  Integer DevY(Integer v) const;
  bool Wraps(const TParaInfo* p) const;
  // The document's margins in the pass's pixels, and whether item itemNo's paragraph runs right
  // to left.
  Integer LeftMargin() const;
  Integer RightMargin() const;
  bool RightToLeft(Integer itemNo);

  TCustomZTFormattedData& data_;
  TZTLineLayoutState& st_;
  TZTLineMeasurer& measurer_;
  TZTLineCompleter& completer_;
  const TZTScreenAndDevice* sad_;
  platform::TCanvas* canvas_;
  TZTStyle* style_;
  bool trim_;
  // Current text run.
  const std::u16string* text_ = nullptr;
  const std::u16string* raw_ = nullptr;
  std::vector<std::int64_t> pdx_;
  Integer runItem_ = -1;
  std::vector<std::int32_t> wordBreaks_;  // the dictionary's breaks in the raw text of the run
  TZTRunWordBreaks runWords_;  // over letters that run on across items
};

}  // namespace zt
