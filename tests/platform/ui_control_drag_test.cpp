// Dragging controls within the program (TControl::BeginDrag) through the headless back end's
// mouse: the threshold, the events in their order with their points, refusals, cancelling,
// and clicks that stay clicks.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/std_panels.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using Lines = std::vector<std::string>;

// Builds one form with two panels and turns each drag event into a line in `log`, so a test
// compares the order and the points of a whole drag at once. The handlers read the flags below
// when they run, so a test sets `immediate`, `carried` or `refuse` before the Press or MoveTo that
// should see them.
class ControlDragTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Form client at screen (100, 100); the source at its (10, 10), the target at (100, 10).
    form = MakeForm(100, 100, 300, 200);
    source = Panel("source", TRect{10, 10, 60, 60});
    target = Panel("target", TRect{100, 10, 200, 110});
    source->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, Integer, Integer) {
      if (button == mbLeft && beginOnPress) source->BeginDrag(immediate, threshold);
    };
    source->OnClick = [this](TObject*) { log.push_back("click"); };
    // With `carried` null the object parameter stays as it came, and the later events then name
    // the source panel itself as the dragged object.
    source->OnStartDrag = [this](TObject* sender, TObject*& object) {
      log.push_back(std::string("start ") + Name(sender));
      if (carried) object = carried;
    };
    source->OnEndDrag = [this](TObject* sender, TObject* to, Integer x, Integer y) {
      log.push_back(std::string("end ") + Name(sender) + " " + Name(to) + "@" + std::to_string(x) + "," +
                    std::to_string(y));
    };
    // The null entry stands for the form, which is no TPanel, so all three controls share the same
    // handlers.
    for (TPanel* p : {source, target, static_cast<TPanel*>(nullptr)}) {
      TControl* c = p ? static_cast<TControl*>(p) : form.get();
      c->OnDragOver = [this](TObject* sender, TObject* object, Integer x, Integer y, TDragState state, bool& accept) {
        const char* what = state == dsDragEnter ? "enter" : state == dsDragLeave ? "leave" : "over";
        log.push_back(std::string(what) + " " + Name(sender) + " " + Name(object) + "@" + std::to_string(x) + "," +
                      std::to_string(y));
        // Only the target accepts, and only while `refuse` is off; the source and the form always
        // turn the drag down.
        accept = sender == target && !refuse;
      };
      c->OnDragDrop = [this](TObject* sender, TObject* object, Integer x, Integer y) {
        log.push_back(std::string("drop ") + Name(sender) + " " + Name(object) + "@" + std::to_string(x) + "," +
                      std::to_string(y));
      };
    }
  }
  TPanel* Panel(const std::string& name, TRect bounds) {
    auto* p = new TPanel(form.get());
    p->SetName(name);
    p->SetParent(form.get());
    p->SetBoundsRect(bounds);
    return p;
  }
  // `object` is a bare TObject without a name, so it is recognised by its address before the cast.
  // Anything else without a component name reads as "form".
  std::string Name(TObject* o) const {
    if (!o) return "none";
    if (o == &object) return "object";
    auto* c = dynamic_cast<TComponent*>(o);
    return c && !c->Name().empty() ? c->Name() : "form";
  }
  // Turns form client points into screen points: (20, 20) becomes (120, 120), which is (10, 10)
  // inside the source.
  static TPoint At(Integer x, Integer y) { return TPoint{100 + x, 100 + y}; }
  void Press(Integer x, Integer y) {
    InputMouseMove(At(x, y));
    InputMouseButton(mbLeft, true, At(x, y));
    H().Pump();
  }
  void MoveTo(Integer x, Integer y) {
    InputMouseMove(At(x, y));
    H().Pump();
  }
  void Release(Integer x, Integer y) {
    InputMouseButton(mbLeft, false, At(x, y));
    H().Pump();
  }

  // The form owns both panels, hence the raw pointers; a test that deletes a panel itself also
  // clears its pointer.
  std::unique_ptr<TForm> form;
  TPanel* source = nullptr;
  TPanel* target = nullptr;
  TObject object;
  TObject* carried = nullptr;
  bool beginOnPress = true;
  bool immediate = false;
  Integer threshold = 5;
  bool refuse = false;
  Lines log;
};

TEST_F(ControlDragTest, ADragStartsPastTheThresholdAndDropsWhereTheTargetAccepts) {
  Press(20, 20);
  EXPECT_TRUE(source->Dragging());
  EXPECT_TRUE(source->MouseCapture());
  // Within the threshold nothing starts.
  MoveTo(25, 15);
  EXPECT_TRUE(log.empty());
  // Six pixels from the press is past the threshold of 5, while the move before, 5 each way, was
  // not. The start comes first, then the enter at (26, 20) less the source's corner (10, 10), so
  // (16, 10).
  MoveTo(26, 20);
  // The leave is told in the coordinates of the control being left, even outside it: (110, 30) is
  // (100, 20) for the source and (10, 20) for the target. An enter is not followed by an extra
  // "over" for the same move.
  MoveTo(110, 30);
  EXPECT_EQ(Screen().Cursor(), crDrag);
  MoveTo(120, 40);
  Release(120, 40);
  EXPECT_EQ(log, (Lines{"start source", "enter source source@16,10", "leave source source@100,20",
                        "enter target source@10,20", "over target source@20,30", "drop target source@20,30",
                        "end source target@20,30"}));
  EXPECT_FALSE(source->Dragging());
  EXPECT_FALSE(source->MouseCapture());
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

// Each case drags to the same point over the target and then ends the drag another way.
// EndDrag(true) is the contrast: it drops as a release would.
TEST_F(ControlDragTest, ARefusedOrCancelledDragDropsNothingAndEndsWithoutATarget) {
  struct Case {
    const char* name;
    bool refuse;
    std::function<void()> end;
    Lines tail;
  };
  const std::vector<Case> cases = {
      {"refused", true, [this] { Release(120, 40); },
       {"leave target source@20,30", "end source none@0,0"}},
      {"right button", false,
       [this] {
         InputMouseButton(mbRight, true, At(120, 40));
         H().Pump();
       },
       {"leave target source@20,30", "end source none@0,0"}},
      {"EndDrag(false)", false, [this] { source->EndDrag(false); },
       {"leave target source@20,30", "end source none@0,0"}},
      {"EndDrag(true)", false, [this] { source->EndDrag(true); },
       {"drop target source@20,30", "end source target@20,30"}},
      {"capture taken", false, [this] { SetCapture(target->Handle()); },
       {"leave target source@20,30", "end source none@0,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    refuse = c.refuse;
    Press(20, 20);
    MoveTo(120, 40);
    // Removes the start and move lines, so the comparison covers only what the ending itself adds.
    log.clear();
    c.end();
    Lines tail(log.begin(), log.end());
    EXPECT_EQ(tail, c.tail);
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(Screen().Cursor(), crDefault);
    // Some endings leave a button down or the capture with the target; this puts both back before
    // the next case presses again.
    ReleaseCapture();
    InputMouseButton(mbLeft, false, At(120, 40));
    InputMouseButton(mbRight, false, At(120, 40));
    H().Pump();
    // Covers the late releases too: a press that became a drag must not also count as a click.
    EXPECT_FALSE(std::find(log.begin(), log.end(), "click") != log.end());
  }
}

TEST_F(ControlDragTest, AReleaseWithinTheThresholdIsAClickAndStartsNothing) {
  Press(20, 20);
  MoveTo(23, 22);
  Release(23, 22);
  EXPECT_EQ(log, (Lines{"click"}));
  EXPECT_FALSE(source->Dragging());
  EXPECT_FALSE(source->MouseCapture());
}

TEST_F(ControlDragTest, AnImmediateDragCarriesTheObjectTheStartGives) {
  immediate = true;
  carried = &object;
  // The start and the enter at (10, 10) already come with the press, so the one-pixel move that
  // follows is an "over" at (11, 10).
  Press(20, 20);
  MoveTo(21, 20);
  MoveTo(130, 50);
  Release(130, 50);
  EXPECT_EQ(log, (Lines{"start source", "enter source object@10,10", "over source object@11,10",
                        "leave source object@120,40", "enter target object@30,40", "drop target object@30,40",
                        "end source target@30,40"}));
}

TEST_F(ControlDragTest, ATargetThatGoesIsForgottenAndOneDragRunsAtATime) {
  Press(20, 20);
  MoveTo(120, 40);
  target->BeginDrag(true);  // another drag does not start meanwhile
  EXPECT_FALSE(target->Dragging());
  // The drag is hovering over the target here, so it has to drop its pointer, or the release would
  // send a drop to a deleted panel.
  delete target;
  target = nullptr;
  log.clear();
  Release(125, 40);
  EXPECT_EQ(log, (Lines{"end source none@0,0"}));
  // A source that goes ends its drag without a word.
  beginOnPress = false;
  source->BeginDrag(true);
  EXPECT_TRUE(source->Dragging());
  delete source;
  source = nullptr;
  auto* next = Panel("next", TRect{10, 120, 40, 150});
  // Would be refused, as the target's BeginDrag was above, if the deleted source's drag still
  // counted as running.
  next->BeginDrag(false, 0);
  EXPECT_TRUE(next->Dragging());
  next->EndDrag(false);
}

}  // namespace
}  // namespace platform::uitest
