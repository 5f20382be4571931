// Alignment of children: top, bottom, left, right, then client, each group in the order of
// its members' positions (among equals, a child of no size first, then the child that moved);
// a control read from a stream aligns, and orders its children for the tab key, once read whole.
#include <algorithm>

#include "platform/ui/win_control.h"

namespace platform {

void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
  if (alignLevel_ > 0 && --alignLevel_ == 0 && alignPending_) Realign();
}

void TWinControl::ReadState(TReader& reader) {
  DisableAlign();
  try {
    TControl::ReadState(reader);
  } catch (...) {
    PlaceChildrenInTabOrderAsked();
    EnableAlign();
    throw;
  }
  PlaceChildrenInTabOrderAsked();
  EnableAlign();
}

void TWinControl::RequestAlign(TControl* moved) {
  if (aligning_) return;
  alignMoved_ = moved;
  Realign();
  alignMoved_ = nullptr;
}

void TWinControl::Realign() {
  if (alignLevel_ > 0 || aligning_) {
    alignPending_ = true;
    return;
  }
  alignPending_ = false;
  aligning_ = true;
  try {
    TRect r = ClientRect();
    AlignControls(alignMoved_, r);
  } catch (...) {
    aligning_ = false;
    throw;
  }
  aligning_ = false;
}

void TWinControl::AlignControls(TControl* moved, TRect& rect) {
  static constexpr TAlign kOrder[] = {alTop, alBottom, alLeft, alRight, alClient};
  for (TAlign align : kOrder) {
    std::vector<TControl*> group;
    for (TControl* c : controls_)
      if (c->Align() == align && c->Visible()) group.push_back(c);
    auto key = [align](const TControl* c) {
      switch (align) {
        case alTop: return c->Top();
        case alBottom: return -(c->Top() + c->Height());
        case alLeft: return c->Left();
        case alRight: return -(c->Left() + c->Width());
        default: return 0;
      }
    };
    // A child of no size in the direction it stacks, level with another, comes first: it takes
    // no room, so it sits there only if placed before the other (placed after, it would move
    // past it), and a parent read back from its stream keeps every child where it was.
    auto empty = [align](const TControl* c) {
      return (align == alTop || align == alBottom ? c->Height() : c->Width()) == 0;
    };
    std::stable_sort(group.begin(), group.end(), [&](const TControl* a, const TControl* b) {
      if (key(a) != key(b)) return key(a) < key(b);
      if (empty(a) != empty(b)) return empty(a);
      return a == moved && b != moved;
    });
    for (TControl* c : group) {
      Integer w = std::max(rect.right - rect.left, 0), h = std::max(rect.bottom - rect.top, 0);
      switch (align) {
        case alTop:
          c->SetBounds(rect.left, rect.top, w, c->Height());
          rect.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(rect.left, rect.bottom - c->Height(), w, c->Height());
          rect.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(rect.left, rect.top, c->Width(), h);
          rect.left += c->Width();
          break;
        case alRight:
          c->SetBounds(rect.right - c->Width(), rect.top, c->Width(), h);
          rect.right -= c->Width();
          break;
        default:
          c->SetBounds(rect.left, rect.top, w, h);
          break;
      }
    }
  }
}

}  // namespace platform
