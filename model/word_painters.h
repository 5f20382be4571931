// Decorations of word ranges inside a text item: the live-spelling underline of a misspelled
// word. An item keeps its painters in a list that exists only while it is not empty; edits
// move the painters after them and drop the ones they touch, so that those words are checked
// again.
//
// Painter lists are read and changed on the user-interface thread only: the live-spelling
// thread hands its results over through synchronised calls (spell_thread.h), so painting,
// editing and marking never meet a half-changed list.
#pragma once

#include "foundation/zt_lists.h"
#include "platform/rtl/types.h"

namespace platform {
class TCanvas;
class TPersistent;
}  // namespace platform

namespace zt {

using platform::Integer;
class TZTDrawLineInfo;

class TZTWordPainter : public platform::TObject {
 public:
  Integer StartOffs = 0;  // 1-based character offset in the item's text
  Integer Length = 0;     // characters
  TZTWordPainter(Integer AStartOffs, Integer ALength) : StartOffs(AStartOffs), Length(ALength) {}
  // Draws the decoration of the word whose box is r on Canvas. ZTData: the document holding
  // the item (its style sheet gives colours and the graphics interface).
  virtual void Draw(platform::TCanvas* Canvas, TZTDrawLineInfo* ditem, platform::TPersistent* ZTData,
                    const platform::TRect& r, Integer Index) = 0;
  Integer EndOffs() const { return StartOffs + Length; }
};

// The misspelling mark: a zig-zag line under the word in the style sheet's LiveSpellingColor.
class TZTWordMisspellPainter : public TZTWordPainter {
 public:
  using TZTWordPainter::TZTWordPainter;
  void Draw(platform::TCanvas* Canvas, TZTDrawLineInfo* ditem, platform::TPersistent* ZTData,
            const platform::TRect& r, Integer Index) override;
};

// Owns its painters.
class TZTWordPainterList : public TZTList {
 public:
  TZTWordPainter* GetItems(Integer Index) const { return ItemAs<TZTWordPainter>(Index); }
};

// The points of the zig-zag under r: x from r.left in steps of 2 while x < r.right (at most
// 1024), y alternating r.bottom - 2 and r.bottom; the last point moved to r.right. Fewer than
// 2 points: nothing is drawn.
std::vector<platform::TPoint> MisspellingZigZag(const platform::TRect& r);

}  // namespace zt
