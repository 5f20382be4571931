// The standard controls' look: each control on a small form is compared with its golden
// image in tests/platform/golden/ui_std_a_*.png (small tolerance for font smoothing), and key
// pixels (bevels, check mark, radio dot, greyed states) are checked directly. To (re)make the
// golden images after a deliberate change of look, run the tests with ZT_UPDATE_GOLDEN=1:
//   ZT_UPDATE_GOLDEN=1 ctest --test-dir build/<dir> -R UiStdRender
// and look at the PNGs before keeping them.
#include "platform/ui/std_memo.h"
#include "tests/platform/ui_std_a_support.h"

namespace platform::uitest {
namespace {

class UiStdRenderTest : public StdControlTest {
 protected:
  // A shown 140 x 70 form whose client area is the screenshot.
  void SetUp() override {
    StdControlTest::SetUp();
    form = MakeForm(10, 10, 140, 70);
  }
  void Snap() { RenderControl(*form, shot); }
  template <typename C>
  C* Add(TRect bounds, const std::u16string& caption = u"") {
    auto* c = new C(form.get());
    c->SetParent(form.get());
    c->SetBoundsRect(bounds);
    if (!caption.empty()) c->SetCaption(caption);
    return c;
  }
  // Pixel of a control's client point in the shot.
  static TColor PixelOf(const TBitmap& shot, TControl& c, Integer x, Integer y) {
    TPoint o = c.ClientOrigin();
    TPoint f = c.Parent() ? GetParentForm(&c)->ClientOrigin() : TPoint{};
    return shot.GetPixel(o.x - f.x + x, o.y - f.y + y);
  }
  std::unique_ptr<TForm> form;
  TBitmap shot;
};

TEST_F(UiStdRenderTest, ButtonLooksRaisedWithFocusFrame) {
  auto* b = Add<TButton>({10, 10, 90, 35}, u"&OK");
  b->SetFocus();
  Snap();
  ExpectMatchesGolden(shot, "ui_std_a_button");
  // Focused: dark outer frame, then the raised bevel, face inside.
  EXPECT_EQ(PixelOf(shot, *b, 0, 0), StdColor(cl3DDkShadow));
  EXPECT_EQ(PixelOf(shot, *b, 1, 1), StdColor(clBtnHighlight));
  EXPECT_EQ(PixelOf(shot, *b, 79, 24), StdColor(cl3DDkShadow));
  EXPECT_EQ(PixelOf(shot, *b, 78, 23), StdColor(cl3DDkShadow));
  EXPECT_EQ(PixelOf(shot, *b, 77, 22), StdColor(clBtnShadow));
  EXPECT_EQ(PixelOf(shot, *b, 6, 12), StdColor(clBtnFace));
  // Some dark caption pixels in the middle.
  Integer dark = 0;
  for (Integer y = 5; y < 20; ++y)
    for (Integer x = 25; x < 55; ++x) dark += PixelOf(shot, *b, x, y) == StdColor(clBtnText);
  EXPECT_GT(dark, 5);
}

TEST_F(UiStdRenderTest, CheckBoxStatesShowMarkAndFace) {
  auto* on = Add<TCheckBox>({10, 5, 130, 22}, u"Checked");
  auto* off = Add<TCheckBox>({10, 25, 130, 42}, u"Off");
  auto* grey = Add<TCheckBox>({10, 45, 130, 62}, u"Grayed");
  on->SetChecked(true);
  grey->SetState(cbGrayed);
  form->SetActiveControl(nullptr);
  ::platform::SetFocus(form->Handle());
  Snap();
  ExpectMatchesGolden(shot, "ui_std_a_checkbox");
  Integer top = (17 - kCheckSize) / 2;
  struct Probe {
    TCheckBox* box;
    Integer x, y;
    TColor color;
  };
  const Probe probes[] = {
      {on, 0, top, StdColor(clBtnShadow)},        {on, 1, top + 1, StdColor(cl3DDkShadow)},
      {on, 12, top + 12, StdColor(clBtnHighlight)}, {on, 6, top + 7, StdColor(clWindowText)},
      {on, 3, top + 3, StdColor(clWindow)},        {off, 6, top + 7, StdColor(clWindow)},
      {grey, 6, top + 7, StdColor(clBtnShadow)},   {grey, 3, top + 3, StdColor(clBtnFace)},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(PixelOf(shot, *p.box, p.x, p.y), p.color) << p.box->Caption().size() << " " << p.x << "," << p.y;
}

TEST_F(UiStdRenderTest, RadioButtonShowsDotWhenChecked) {
  auto* a = Add<TRadioButton>({10, 10, 130, 27}, u"First");
  auto* b = Add<TRadioButton>({10, 35, 130, 52}, u"Second");
  b->SetChecked(true);
  a->SetFocus();
  Snap();
  ExpectMatchesGolden(shot, "ui_std_a_radio");
  Integer top = (17 - kRadioSize) / 2;
  EXPECT_EQ(PixelOf(shot, *b, 5, top + 5), StdColor(clWindowText));
  EXPECT_EQ(PixelOf(shot, *a, 5, top + 5), StdColor(clWindow));
  EXPECT_EQ(PixelOf(shot, *a, 5, top + 0), StdColor(clBtnShadow));    // upper-left ring
  EXPECT_EQ(PixelOf(shot, *a, 6, top + 11), StdColor(clBtnHighlight));  // lower-right ring
  EXPECT_EQ(PixelOf(shot, *a, 0, top + 0), StdColor(clBtnFace));      // outside the circle
}

TEST_F(UiStdRenderTest, LabelPanelAndGroupBox) {
  form->SetBounds(10, 10, 200, 120);
  auto* label = Add<TLabel>({5, 5, 10, 10}, u"&Name:");
  auto* panel = Add<TPanel>({5, 25, 95, 60}, u"Panel");
  auto* box = Add<TGroupBox>({100, 5, 195, 60}, u"Group");
  panel->SetBevelInner(bvLowered);
  Snap();
  ExpectMatchesGolden(shot, "ui_std_a_label_panel_group");
  // The label sized itself to its text.
  EXPECT_GT(label->Width(), 20);
  EXPECT_GT(label->Height(), 8);
  // Panel: raised outside, lowered inside.
  EXPECT_EQ(PixelOf(shot, *panel, 0, 0), StdColor(clBtnHighlight));
  EXPECT_EQ(PixelOf(shot, *panel, 89, 34), StdColor(clBtnShadow));
  EXPECT_EQ(PixelOf(shot, *panel, 1, 1), StdColor(clBtnShadow));
  EXPECT_EQ(PixelOf(shot, *panel, 88, 33), StdColor(clBtnHighlight));
  // Group box: etched frame below the caption's middle, interrupted by the caption.
  TBitmap probe;
  probe.Canvas()->Font().Assign(box->Font());
  Integer mid = probe.Canvas()->TextHeight(u"Wg") / 2;
  EXPECT_EQ(PixelOf(shot, *box, 0, mid + 10), StdColor(clBtnShadow));
  EXPECT_EQ(PixelOf(shot, *box, 1, mid + 10), StdColor(clBtnHighlight));
  EXPECT_EQ(PixelOf(shot, *box, 3, mid), StdColor(clBtnShadow));
  EXPECT_EQ(PixelOf(shot, *box, 90, mid), StdColor(clBtnShadow));
  EXPECT_NE(PixelOf(shot, *box, 9, mid), StdColor(clBtnShadow));  // under the caption
}

TEST_F(UiStdRenderTest, EditShowsSunkenBorderTextAndSelection) {
  auto* e = Add<TEdit>({10, 10, 130, 31});
  e->SetText(u"Hello world");
  e->SetFocus();
  e->Select(6, 11);
  Snap();
  ExpectMatchesGolden(shot, "ui_std_a_edit");
  EXPECT_EQ(PixelOf(shot, *e, 0, 0), StdColor(clBtnShadow));
  EXPECT_EQ(PixelOf(shot, *e, 1, 1), StdColor(cl3DDkShadow));
  EXPECT_EQ(PixelOf(shot, *e, 119, 20), StdColor(clBtnHighlight));
  EXPECT_EQ(PixelOf(shot, *e, 100, 10), StdColor(clWindow));
  Integer selX = e->XOfChar(7);
  EXPECT_EQ(PixelOf(shot, *e, selX, 3), StdColor(clHighlight));
  // Without the focus the selection is hidden.
  ::platform::SetFocus(form->Handle());
  Snap();
  EXPECT_EQ(PixelOf(shot, *e, selX, 3), StdColor(clWindow));
}

// Without 3-D an edit (and a memo) has a one-pixel frame with its text two pixels in; a control
// that takes its parent's look follows the parent until it is given its own.
TEST_F(UiStdRenderTest, AFlatEditHasAOnePixelFrame) {
  auto* e = Add<TEdit>({10, 10, 130, 31});
  auto* m = Add<TMemo>({10, 36, 130, 62});
  e->SetText(u"Hello");
  EXPECT_TRUE(e->Ctl3D());
  EXPECT_EQ(e->XOfChar(0), 3);
  form->SetCtl3D(false);
  EXPECT_FALSE(e->Ctl3D());
  EXPECT_TRUE(e->ParentCtl3D());
  Snap();
  for (TCustomEdit* c : std::initializer_list<TCustomEdit*>{e, m}) {
    SCOPED_TRACE(c->ClassName());
    const Integer right = c->Width() - 1, bottom = c->Height() - 1;
    for (const TPoint p : {TPoint{0, 0}, TPoint{0, 12}, TPoint{60, 0}, TPoint{right, bottom}, TPoint{right, 5},
                           TPoint{60, bottom}})
      EXPECT_EQ(PixelOf(shot, *c, p.x, p.y), StdColor(clWindowFrame)) << p.x << "," << p.y;
    for (const TPoint p : {TPoint{1, 1}, TPoint{1, 12}, TPoint{right - 1, bottom - 1}})
      EXPECT_EQ(PixelOf(shot, *c, p.x, p.y), StdColor(clWindow)) << p.x << "," << p.y;
  }
  EXPECT_EQ(e->XOfChar(0), 2);
  // Its own look again: the sunken edge, whatever the parent says.
  e->SetCtl3D(true);
  EXPECT_FALSE(e->ParentCtl3D());
  form->SetCtl3D(true);
  form->SetCtl3D(false);
  EXPECT_TRUE(e->Ctl3D());
  EXPECT_FALSE(m->Ctl3D());
  Snap();
  EXPECT_EQ(PixelOf(shot, *e, 0, 0), StdColor(clBtnShadow));
  EXPECT_EQ(PixelOf(shot, *e, 1, 1), StdColor(cl3DDkShadow));
  EXPECT_EQ(e->XOfChar(0), 3);
  e->SetParentCtl3D(true);
  EXPECT_FALSE(e->Ctl3D());
}

TEST_F(UiStdRenderTest, RadioGroupLaysOutItemsInColumns) {
  form->SetBounds(10, 10, 200, 100);
  auto* g = Add<TRadioGroup>({5, 5, 195, 95}, u"Size");
  g->SetItems({u"Small", u"Medium", u"Large"});
  g->SetColumns(2);
  g->SetItemIndex(1);
  form->SetActiveControl(nullptr);
  ::platform::SetFocus(form->Handle());
  Snap();
  ExpectMatchesGolden(shot, "ui_std_a_radiogroup");
  // Two rows in the first column, the third item at the top of the second.
  EXPECT_EQ(g->Buttons(0)->Left(), g->Buttons(1)->Left());
  EXPECT_GT(g->Buttons(1)->Top(), g->Buttons(0)->Top());
  EXPECT_GT(g->Buttons(2)->Left(), g->Buttons(0)->Left());
  EXPECT_EQ(g->Buttons(2)->Top(), g->Buttons(0)->Top());
  EXPECT_TRUE(g->Buttons(1)->Checked());
  Integer top = (g->Buttons(1)->Height() - kRadioSize) / 2;
  EXPECT_EQ(PixelOf(shot, *g->Buttons(1), 5, top + 5), StdColor(clWindowText));
}

TEST_F(UiStdRenderTest, DisabledGroupBoxGreysItsChildren) {
  form->SetBounds(10, 10, 160, 80);
  auto* box = Add<TGroupBox>({5, 5, 155, 75}, u"Options");
  auto* check = new TCheckBox(form.get());
  check->SetParent(box);
  check->SetBounds(10, 20, 130, 17);
  check->SetCaption(u"Inside");
  check->SetChecked(true);
  form->SetActiveControl(nullptr);
  ::platform::SetFocus(form->Handle());
  Integer top = (17 - kCheckSize) / 2;
  Snap();
  EXPECT_EQ(PixelOf(shot, *check, 3, top + 3), StdColor(clWindow));
  EXPECT_EQ(PixelOf(shot, *check, 6, top + 7), StdColor(clWindowText));
  box->SetEnabled(false);
  Snap();
  ExpectMatchesGolden(shot, "ui_std_a_groupbox_disabled");
  EXPECT_EQ(PixelOf(shot, *check, 3, top + 3), StdColor(clBtnFace));
  EXPECT_EQ(PixelOf(shot, *check, 6, top + 7), StdColor(clBtnShadow));
  box->SetEnabled(true);
  Snap();
  EXPECT_EQ(PixelOf(shot, *check, 6, top + 7), StdColor(clWindowText));
}

TEST(UiStdDraw, HotkeysAndWrapping) {
  Integer hot = -2;
  EXPECT_EQ(StripHotkey(u"&Save && exit", &hot), u"Save & exit");
  EXPECT_EQ(hot, 0);
  EXPECT_EQ(StripHotkey(u"a&&b", &hot), u"a&b");
  EXPECT_EQ(hot, -1);
  EXPECT_EQ(StripHotkey(u"end&", &hot), u"end&");
  EXPECT_EQ(HotkeyOf(u"Fi&le"), u'L');
  EXPECT_EQ(HotkeyOf(u"none"), 0);
  TFont font;
  TSize one = MeasureCaption(font, u"alpha beta gamma");
  TSize wrapped = MeasureCaption(font, u"alpha beta gamma", kTextWordWrap, one.cx / 2);
  EXPECT_EQ(wrapped.cy, one.cy * 3);  // "alpha" / "beta" / "gamma"
  EXPECT_LE(wrapped.cx, one.cx);
  EXPECT_EQ(MeasureCaption(font, u"a\nb").cy, one.cy * 2);
}

}  // namespace
}  // namespace platform::uitest
