// The stream classes of the standard controls: what a component stream keeps of a control (a
// control embedded in a document is saved this way) and sets again when it reads one back.
// Visibility, parent and Tag belong to whoever places the control and are not kept; the
// colour is kept only when the control does not take its parent's.
#include "platform/classes/class_builder.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_panels.h"

namespace platform {
namespace {

const std::vector<std::string> kAlignmentNames = {"taLeftJustify", "taRightJustify", "taCenter"};

template <class T>
TClassBuilder<T>& WithCaption(TClassBuilder<T>& b) {
  return b.WideString("Caption", &T::Caption, &T::SetCaption);
}

template <class T>
TClassBuilder<T>& WithOwnColor(TClassBuilder<T>& b) {
  return b.Int("Color", &T::Color, &T::SetColor).Stored([](T& c) { return !c.ParentColor(); });
}

}  // namespace

const TClassInfo& TControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TControl>("TControl", &TComponent::StaticClassInfo())
                                     .Int("Left", &TControl::Left, &TControl::SetLeft)
                                     .Int("Top", &TControl::Top, &TControl::SetTop)
                                     .Int("Width", &TControl::Width, &TControl::SetWidth)
                                     .Int("Height", &TControl::Height, &TControl::SetHeight)
                                     .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
                                     .Default(1)
                                     .WideString("Hint", &TControl::Hint, &TControl::SetHint)
                                     .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
                                     .Stored([](TControl& c) { return !c.ParentShowHint(); })
                                     .Build();
  return info;
}

const TClassInfo& TWinControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClassInfo())
                                     .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
                                     .Build();
  return info;
}

const TClassInfo& TButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TButton> b("TButton", &TWinControl::StaticClassInfo());
    WithCaption(b)
        .Bool("Default", &TButton::Default, &TButton::SetDefault)
        .Default(0)
        .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel)
        .Default(0)
        .Int("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
        .Default(0);
    return b.Build();
  }();
  return info;
}

const TClassInfo& TCheckBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TCheckBox> b("TCheckBox", &TWinControl::StaticClassInfo());
    WithCaption(b)
        .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
        .Default(0)
        .Enum("State", &TCheckBox::State, &TCheckBox::SetState, {"cbUnchecked", "cbChecked", "cbGrayed"})
        .Default(cbUnchecked);
    return b.Build();
  }();
  return info;
}

const TClassInfo& TRadioButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TRadioButton> b("TRadioButton", &TWinControl::StaticClassInfo());
    WithCaption(b).Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(0);
    return b.Build();
  }();
  return info;
}

const TClassInfo& TEdit::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TEdit> b("TEdit", &TWinControl::StaticClassInfo());
    WithOwnColor(b)
        .WideString("Text", &TEdit::Text, &TEdit::SetText)
        .Int("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength)
        .Default(0)
        .Bool("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly)
        .Default(0)
        .WideChar("PasswordChar", &TEdit::PasswordChar, &TEdit::SetPasswordChar)
        .Default(0)
        .Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect)
        .Default(1)
        .Bool("HideSelection", &TEdit::HideSelection, &TEdit::SetHideSelection)
        .Default(1)
        .Enum("BorderStyle", &TEdit::BorderStyle, &TEdit::SetBorderStyle,
              {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})
        .Default(bsSingle);
    return b.Build();
  }();
  return info;
}

const TClassInfo& TLabel::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TLabel> b("TLabel", &TControl::StaticClassInfo());
    WithOwnColor(WithCaption(b))
        .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, kAlignmentNames)
        .Default(taLeftJustify)
        .Enum("Layout", &TLabel::Layout, &TLabel::SetLayout, {"tlTop", "tlCenter", "tlBottom"})
        .Default(tlTop)
        .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap)
        .Default(0)
        .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent)
        .Default(0)
        .Bool("ShowAccelChar", &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar)
        .Default(1)
        // Last: a label that sizes itself does so for the caption and layout read before.
        .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize)
        .Default(1);
    return b.Build();
  }();
  return info;
}

const TClassInfo& TPanel::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TPanel> b("TPanel", &TWinControl::StaticClassInfo());
    WithOwnColor(WithCaption(b))
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, {"bvNone", "bvLowered", "bvRaised"})
        .Default(bvRaised)
        .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, {"bvNone", "bvLowered", "bvRaised"})
        .Default(bvNone)
        .Int("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth)
        .Default(1)
        .Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, kAlignmentNames)
        .Default(taCenter);
    return b.Build();
  }();
  return info;
}

const TClassInfo& TGroupBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TGroupBox> b("TGroupBox", &TWinControl::StaticClassInfo());
    WithOwnColor(WithCaption(b));
    return b.Build();
  }();
  return info;
}

}  // namespace platform
