// Interactive form fields an application places on the page being drawn: signature fields, push
// buttons, check boxes, radio-button groups, text fields, combo boxes and list boxes. The
// extended engine (ex_pdf_engine.h) places and numbers each field when it is added, lists its
// widgets in the page's /Annots, and when the document ends writes the appearance streams of
// every widget, the field objects (for all kinds but radio groups the field and its widget are
// one object) and the interactive form dictionary.
//
// What holds:
// - Every name, caption, value and item goes into the file as an encrypted hexadecimal string
//   or, inside an appearance stream, as an escaped literal string: no text can end a string or
//   add operators.
// - Check boxes and radio buttons draw their mark in ZapfDingbats (the style character is a
//   ZapfDingbats code: "4" is the check mark); text-bearing fields draw in fonts of the writer's
//   font table kept whole (never the page text's subsets), so that a reader can draw text typed
//   later. A field's /DA and the form's /DR name a font that encodes every character of its
//   texts: a simple WinAnsi font for text of U+0020 to U+00FF when fonts are not subsetted, a
//   composite font otherwise, whose appearance text is shaped as page text is.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "export/core/engine_types.h"
#include "platform/graphics/graphics_objects.h"
#include "platform/rtl/enum_set.h"

namespace ox {

enum ToxAcroFieldPreferencesType { afpReadOnly, afpRequired, afpNoExport };
using ToxAcroFieldPreferences = platform::TEnumSet<ToxAcroFieldPreferencesType, std::uint8_t>;
enum ToxCheckStyle { csCheck, csCircle, csCross, csDiamond, csSquare, csStar };
enum ToxButtonAction { baNone, baSubmitForm, baResetForm, baJavaScript };
enum ToxSubmitFormat { sfHTML, sfFDF, sfXFDF };

// The ZapfDingbats character each style draws.
char CheckStyleCharacter(ToxCheckStyle Style);

class ToxPDFFormField {
 public:
  virtual ~ToxPDFFormField() = default;

  UnicodeString FieldName;  // /T; empty: a name is made up from the kind and the field's place
  UnicodeString DefaultValue;  // not written
  ToxAcroFieldPreferences Preferences;
  TColor BorderColor = platform::clBlack;
  TColor BackgroundColor = platform::clWhite;
  // In the measurement unit from the band origin when handed over; screen pixels of the page
  // once the engine has taken the field.
  ToxRect Rect;
  UnicodeString Value;  // for a radio-group kid: the name of its on state
  platform::TFont Font;
  UnicodeString AltFeildName;  // /TU of push buttons
  bool Visible = true;         // push buttons: whether border, captions and appearances are referenced
  Integer PageNo = 0;          // set by the engine
  Integer FontIndex = -1;      // set by the engine: the field's font in the writer's font table
};

class ToxPDFSignatureField : public ToxPDFFormField {};

class ToxPDFPushButton : public ToxPDFFormField {
 public:
  UnicodeString Caption, RolloverCaption, DownCaption;
  UnicodeString Script;
  UnicodeString SubmitURL;
  ToxButtonAction ButtonAction = baNone;
  ToxSubmitFormat SubmitFormat = sfHTML;
};

class ToxPDFCheckBox : public ToxPDFFormField {
 public:
  ToxCheckStyle CheckStyle = csCheck;
  bool Checked = false;
};

// A kid uses its own Rect, BorderColor, BackgroundColor and Value (its on state, a PDF name:
// characters that cannot stand in a name are written escaped); the rest comes from the group.
struct ToxRadioItem {
  std::unique_ptr<ToxPDFFormField> Kid;  // none once dropped (outside the band)
  Integer ObjNo = 0;                     // drawn at the end of the group's page
};

class ToxPDFRadioGroup : public ToxPDFFormField {
 public:
  std::vector<ToxRadioItem> Items;
  Integer ItemIndex = -1;
  bool NoToggleToOff = false;
  ToxCheckStyle CheckStyle = csCircle;

  // Appends a kid.
  void AddItem(std::unique_ptr<ToxPDFFormField> Kid) { Items.push_back({std::move(Kid), 0}); }
};

class ToxPDFTextField : public ToxPDFFormField {
 public:
  bool Multiline = false, Password = false, FileSelect = false, DoNotSpellCheck = false, DoNotScroll = false;
  Integer MaxLength = -1;
  bool Border = true;
  platform::TAlignment Alignment = platform::taLeftJustify;
};

class ToxPDFComboBox : public ToxPDFFormField {
 public:
  bool Editable = false;
  Integer ItemIndex = -1;
  std::vector<UnicodeString> Items;
};

class ToxPDFListBox : public ToxPDFFormField {
 public:
  bool MultiSelect = false;
  std::vector<UnicodeString> Items;
};

// Text for a PDF literal string in a content stream shown in a simple font: the characters in
// WinAnsi, the encoding such a font declares, with ( ) and \ escaped.
std::string LiteralStringText(const UnicodeString& Text);

}  // namespace ox
