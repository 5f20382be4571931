// Drag and drop between an editor and another program through the desktop's drag and drop
// (XDND). The other program is played by a plain GTK window of this process, which takes part
// only through GTK's drag and drop: a drag from it drops text and a link into the editor, and a
// drag of the editor's selection out of its form drops RTF and text on it.
#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/zentrova_edit.h"
#include "layout/drop_caret.h"
#include "layout/selection.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/input_state.h"
#include "platform/ui/timers.h"
#include "tests/peer/gtk/gtk_editor_fixture.h"

namespace platform {
namespace {

// A top-level GTK window at a fixed place standing in for another program.
struct OtherProgram {
  GtkWidget* window = nullptr;
  GtkWidget* area = nullptr;
  // As a drag source: the text and link it gives.
  std::string text, link;
  // As a drop site: what it was given, by target.
  std::vector<std::pair<std::string, std::string>> received;

  OtherProgram(int x, int y) {
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "other program");
    gtk_window_set_default_size(GTK_WINDOW(window), 200, 200);
    gtk_window_move(GTK_WINDOW(window), x, y);
    area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_widget_show_all(window);
  }
  ~OtherProgram() { gtk_widget_destroy(window); }

  void OfferTextAndLink() {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(list, gdk_atom_intern("text/x-moz-url", FALSE), 0, 1);
    gtk_target_list_add_text_targets(list, 0);
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_source_set_target_list(area, list);
    gtk_target_list_unref(list);
    g_signal_connect(area, "drag-data-get",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext*, GtkSelectionData* s, guint info, guint, gpointer p) {
                       auto* self = static_cast<OtherProgram*>(p);
                       if (info == 1) {
                         // UTF-16LE "URL\ntitle", as browsers give it.
                         std::string wide;
                         for (char16_t c : UTF8ToUTF16(self->link)) {
                           wide.push_back(static_cast<char>(c & 0xFF));
                           wide.push_back(static_cast<char>(c >> 8));
                         }
                         gtk_selection_data_set(s, gtk_selection_data_get_target(s), 8,
                                                reinterpret_cast<const guchar*>(wide.data()), static_cast<gint>(wide.size()));
                       } else {
                         gtk_selection_data_set_text(s, self->text.c_str(), static_cast<gint>(self->text.size()));
                       }
                     }),
                     this);
  }

  void TakeRtfAndText() {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    gtk_target_list_add(list, gdk_atom_intern("text/rtf", FALSE), 0, 1);
    gtk_target_list_add_text_targets(list, 0);
    gtk_drag_dest_set(area, GTK_DEST_DEFAULT_ALL, nullptr, 0, static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    gtk_drag_dest_set_target_list(area, list);
    gtk_target_list_unref(list);
    g_signal_connect(area, "drag-data-received",
                     G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* s, guint, guint, gpointer p) {
                       gchar* name = gdk_atom_name(gtk_selection_data_get_target(s));
                       gint length = gtk_selection_data_get_length(s);
                       std::string bytes;
                       if (length > 0) bytes.assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(s)),
                                                    static_cast<std::size_t>(length));
                       static_cast<OtherProgram*>(p)->received.emplace_back(name ? name : "", bytes);
                       g_free(name);
                     }),
                     this);
  }
};

class GtkDragDropPeer : public GtkEditorFormTest {
 protected:
  void SetUp() override {
    GtkEditorFormTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    edit->Format();
    form->Show();
    other = std::make_unique<OtherProgram>(600, 40);
    Pump(300);
  }
  void TearDown() override {
    other.reset();
    GtkEditorFormTest::TearDown();
  }
  void Mouse(const std::vector<std::string>& args) {
    std::vector<std::string> all{peer::FindTool("xdotool")};
    all.insert(all.end(), args.begin(), args.end());
    RunsWell(all);
  }
  void MoveTo(TPoint p) { Mouse({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}); }
  // A drag of the editor's selection, pressed at `start`: a timer presses there and moves the
  // pointer past the drag distance in its first three ticks, then hands each later tick (from 4)
  // to `then`; it keeps ticking in the loops the drag runs. The timer.
  WPARAM DragFrom(TPoint start, std::function<void(int)> then) {
    // The timer runs copies of its callback: the count lives apart.
    auto tick = std::make_shared<int>(0);
    return SetTimer(0, 0, 150, [this, start, then, tick](HWND, UINT, WPARAM, Cardinal) {
      switch (++*tick) {
        case 1: MoveTo(start); Mouse({"mousedown", "1"}); break;
        case 2: MoveTo({start.x + 10, start.y}); break;
        case 3: MoveTo({start.x + 20, start.y}); break;
        default: then(*tick);
      }
    });
  }
  std::string Text() {
    std::string out;
    for (Integer i = 0; i < edit->ItemCount(); ++i)
      if (edit->GetItemStyle(i) >= 0) out += UTF16ToUTF8(edit->GetItemTextW(i));
    return out;
  }

  std::unique_ptr<OtherProgram> other;
};

TEST_F(GtkDragDropPeer, TextAndLinksFromAnotherProgramDropIntoTheEditor) {
  other->OfferTextAndLink();
  other->text = "from elsewhere";
  other->link = "https://example.org/page\nExample page";
  auto dragInto = [&](TPoint into) {
    MoveTo({700, 140});
    Mouse({"mousedown", "1"});
    Pump(100);
    for (int step = 1; step <= 3; ++step) {
      MoveTo({700 + 10 * step, 140});
      Pump(100);
    }
    MoveTo(into);
    Pump(200);
    MoveTo({into.x + 5, into.y});
    Pump(200);
    Mouse({"mouseup", "1"});
  };
  dragInto(edit->ClientToScreen({100, 10}));
  ASSERT_TRUE(PumpUntil([&] { return Text() == "from elsewhere"; })) << Text();

  // With links accepted, the link wins over the text and shows the title the page gave.
  zt::TZTDragDropFormats formats = edit->AcceptDragDropFormats();
  formats.Include(zt::ztddURL);
  edit->SetAcceptDragDropFormats(formats);
  std::u16string url;
  edit->OnReadHyperlink = [&](zt::TCustomZentrova*, const std::u16string& target, const std::u16string&,
                              zt::TZTLoadFormat, Integer&, zt::TZTTag&, std::u16string& text) {
    url = target;
    text += u"!";
  };
  edit->Clear();
  edit->Format();
  dragInto(edit->ClientToScreen({100, 10}));
  ASSERT_TRUE(PumpUntil([&] { return !Text().empty(); }));
  EXPECT_EQ(Text(), "Example page!");
  EXPECT_EQ(url, u"https://example.org/page");
}

TEST_F(GtkDragDropPeer, TheSelectionDraggedOutOfTheFormDropsOnAnotherProgram) {
  other->TakeRtfAndText();
  edit->InsertText(u"Dragged out");
  zt::SetSelectionBounds(*edit->ZTData, 0, 1, 0, 12);
  edit->Invalidate();
  Pump(200);
  int ticks = 0;
  const WPARAM timer = DragFrom(edit->ClientToScreen({20, 8}), [&](int tick) {
    switch (ticks = tick) {
      case 5: MoveTo({700, 140}); break;
      case 7: MoveTo({710, 140}); break;
      case 9: MoveTo({715, 145}); break;
      case 11: Mouse({"mouseup", "1"}); break;
      default: break;
    }
  });
  const bool got = PumpUntil([&] { return !other->received.empty() && ticks > 12; });
  KillTimer(0, timer);
  ASSERT_TRUE(got);
  ASSERT_EQ(other->received.size(), 1u);
  EXPECT_EQ(other->received[0].first, "text/rtf");
  const std::string& rtf = other->received[0].second;
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("Dragged out"), std::string::npos) << rtf;
  // A copy: the editor keeps its text.
  EXPECT_EQ(Text(), "Dragged out");
}

// The editor's selection dragged with the mouse over the editor: the screen shows the drop caret
// where the pointer is, a dotted line that moves with it.
TEST_F(GtkDragDropPeer, TheDropCaretShowsOnTheScreenWhereTheDragIs) {
  edit->InsertText(u"Dragged words\r\nsecond line\r\nthird line");
  zt::SetSelectionBounds(*edit->ZTData, 0, 1, 0, 8);  // "Dragged"
  edit->Invalidate();
  Pump(200);
  // The caret's column on the screen, widened by a pixel on each side.
  auto caretColumn = [&]() -> TRect {
    const zt::TZTDragDropCaretInfo* info = edit->ZTData->GetDragDropCaretInfo();
    if (!info || info->ZTData != edit->ZTData) return {};
    const TPoint top = edit->ClientToScreen({info->X - edit->ZTData->GetHOffs(), info->Y - edit->ZTData->GetVOffs()});
    return {top.x - 1, top.y - 1, top.x + 2, top.y + info->Height + 1};
  };
  const TPoint first = edit->ClientToScreen({60, 24}), second = edit->ClientToScreen({40, 40});
  Shot atFirst, atSecond;
  TRect firstColumn{}, secondColumn{}, textCaret{};
  int ticks = 0;
  // Pictures taken and the pointer moved while the drag is held; Escape cancels it.
  const WPARAM timer = DragFrom(edit->ClientToScreen({20, 8}), [&](int tick) {
    switch (ticks = tick) {
      case 5: MoveTo(first); break;
      case 7:
        atFirst = TakeShot();
        firstColumn = caretColumn();
        if (const TCaretState& caret = CaretState(); caret.owner == edit->Handle()) {
          const TPoint at = edit->ClientToScreen(caret.pos);
          textCaret = {at.x - 1, at.y - 1, at.x + caret.width + 1, at.y + caret.height + 1};
        }
        MoveTo(second);
        break;
      case 9:
        atSecond = TakeShot();
        secondColumn = caretColumn();
        Mouse({"key", "Escape"});
        break;
      case 11: Mouse({"mouseup", "1"}); break;
      default: break;
    }
  });
  const bool done = PumpUntil([&] { return ticks > 12 && !edit->ZTData->IsDragging(); });
  KillTimer(0, timer);
  ASSERT_TRUE(done);
  ASSERT_TRUE(atFirst.valid && atSecond.valid);
  ASSERT_GT(firstColumn.Height(), 0) << "no caret placed at the first point";
  ASSERT_GT(secondColumn.Height(), 0) << "no caret placed at the second point";
  ASSERT_GT(std::abs(firstColumn.left - secondColumn.left) + std::abs(firstColumn.top - secondColumn.top), 2);
  // The two pictures differ on the two columns (dotted lines: about every other pixel) and
  // nowhere else in the editor but at the text caret, which blinks on.
  auto inside = [](const TRect& r, TPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
  const TRect area{edit->ClientToScreen({0, 0}).x, edit->ClientToScreen({0, 0}).y,
                   edit->ClientToScreen({edit->ClientWidth(), 0}).x, edit->ClientToScreen({0, edit->ClientHeight()}).y};
  Integer onFirst = 0, onSecond = 0, elsewhere = 0;
  for (Integer y = area.top; y < area.bottom; ++y)
    for (Integer x = area.left; x < area.right; ++x) {
      if (atFirst.At({x, y}) == atSecond.At({x, y})) continue;
      if (inside(firstColumn, {x, y})) ++onFirst;
      else if (inside(secondColumn, {x, y})) ++onSecond;
      else if (!inside(textCaret, {x, y})) ++elsewhere;
    }
  EXPECT_GE(onFirst, firstColumn.Height() / 3) << "no drop caret on the screen at the first point";
  EXPECT_GE(onSecond, secondColumn.Height() / 3) << "no drop caret on the screen at the second point";
  EXPECT_EQ(elsewhere, 0);
  // Escape cancelled the drag: the text stays.
  EXPECT_EQ(Text(), "Dragged wordssecond linethird line");
}

}  // namespace
}  // namespace platform
