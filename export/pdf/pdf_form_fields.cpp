// Form fields: taking them from the application, numbering radio kids at the end of their page,
// and writing the field objects and the interactive form dictionary at document end.
#include "export/pdf/pdf_form_fields.h"

#include <set>
#include <tuple>

#include "export/core/support/export_utils.h"
#include "export/core/support/screen_values.h"
#include "export/pdf/ex_pdf_engine.h"
#include "platform/rtl/codepage.h"

namespace ox {

// The characters are ZapfDingbats codes: check mark, circle, cross, diamond, square and star. The
// style's value is the index, so a new style needs its character at the matching place.
char CheckStyleCharacter(ToxCheckStyle Style) {
  static const char marks[] = {'4', 'l', '8', 'u', 'n', 'H'};
  return marks[Style];
}

std::string LiteralStringText(const UnicodeString& Text) {
  std::string text;
  // The bytes of a simple font's text are WinAnsi, the encoding the font declares.
  for (const char c : platform::WideToAnsi(Text, 1252)) {
    // Parentheses delimit a literal string and the backslash escapes, so each gets a backslash
    // before it: a(b) becomes a\(b\). This works on the converted bytes, which are what the reader
    // parses.
    if (c == '(' || c == ')' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

namespace {

// These kinds draw their mark with ZapfDingbats and get no font from the font table, so their
// FontIndex must not be used to look one up.
bool IsCheckKind(const ToxPDFFormField& Field) {
  return dynamic_cast<const ToxPDFCheckBox*>(&Field) || dynamic_cast<const ToxPDFRadioGroup*>(&Field);
}

// Only the top left corner is tested, edges included. A field that starts inside the band and runs
// past its right or bottom edge is kept.
bool Inside(const ToxRect& Rect, const ToxRect& Band) {
  return Rect.Left >= Band.Left && Rect.Left <= Band.Right && Rect.Top >= Band.Top && Rect.Top <= Band.Bottom;
}

// Turns coordinates relative to the band into page coordinates: with a band starting at 50, a
// field from 10 to 30 moves to 60 to 80.
void Shift(ToxRect& Rect, const ToxRect& Band) {
  Rect.Left += Band.Left;
  Rect.Right += Band.Left;
  Rect.Top += Band.Top;
  Rect.Bottom += Band.Top;
}

// A PDF name of the text's UTF-8 bytes (a radio kid's on state); "Off" is taken by the off state.
std::string StateName(const UnicodeString& Value) {
  const std::string name = EscapeName(platform::UTF16ToUTF8(Value));
  // An empty value would leave a bare slash, so it becomes On as well. The group's value, the
  // kid's state and its appearance keys all take their name from here, which keeps them equal.
  return name.empty() || name == "Off" ? "On" : name;
}

}  // namespace

// Takes ownership of the field. One that is refused, because no document is started or it lies
// outside the band, is destroyed on return and uses up no object number.
void ToxExPDFEngine::AddFormItem(std::unique_ptr<ToxPDFFormField> AField) {
  if (!IsDocumentStarted() || !AField) return;
  auto* group = dynamic_cast<ToxPDFRadioGroup*>(AField.get());
  if (group && group->Items.empty()) return;
  AField->Rect = UnitRectToPixels(AField->Rect);
  const ToxRect band = ContentBandRect();
  if (group) {
    // A kid outside the band is dropped but its item stays, so ItemIndex still points to the same
    // choice. The group's own rectangle is neither shifted nor tested, since only the kids are
    // placed on the page.
    for (ToxRadioItem& item : group->Items) {
      if (!item.Kid) continue;
      item.Kid->Rect = UnitRectToPixels(item.Kid->Rect);
      Shift(item.Kid->Rect, band);
      if (!Inside(item.Kid->Rect, band)) item.Kid.reset();
    }
  } else {
    Shift(AField->Rect, band);
    if (!Inside(AField->Rect, band)) return;
  }
  const Integer n = GetNextObjNo();
  AField->PageNo = CurrentPage();
  // The list's size is the index the field is about to get, so this must come before the field is
  // appended.
  pageFields_[AField->PageNo].push_back(formFields_.size());
  formFields_.emplace_back(n, std::move(AField));
}

std::string ToxExPDFEngine::FieldFontKey(const ToxPDFFormField& Field) const {
  return IsCheckKind(Field) ? "/ZaDb" : "/F" + std::to_string(Field.FontIndex);
}

// Needs ZapfDingbats to have its number already, or the field's font to be chosen. WriteFormFields
// ensures both by creating the one up front and building the field's text before it asks for the
// reference.
std::string ToxExPDFEngine::FieldFontRef(const ToxPDFFormField& Field) const {
  if (IsCheckKind(Field)) return GetObjRef(zapfDingbats_);
  return GetObjRef(FontTable()[static_cast<std::size_t>(Field.FontIndex)]->FontInfo().FfiFontObjRef);
}

Integer ToxExPDFEngine::ZapfDingbatsObjNo() {
  // Zero means not written yet, so the object is created once however many fields ask for it.
  // ZapfDingbats is one of the standard PDF fonts, which is why it has no descriptor, widths or
  // program.
  if (zapfDingbats_ == 0) {
    zapfDingbats_ = GetNextObjNo();
    WriteObject("/Type /Font/Subtype /Type1/BaseFont /ZapfDingbats\r\n", zapfDingbats_, true);
  }
  return zapfDingbats_;
}

double ToxExPDFEngine::FieldWidth(const ToxRect& Rect) const { return (Rect.Right - Rect.Left) * PixelToPointMultiplier(); }
double ToxExPDFEngine::FieldHeight(const ToxRect& Rect) const {
  return (Rect.Bottom - Rect.Top) * PixelToPointMultiplier();
}

namespace {

// The texts a field's appearances draw and its value, which its font must encode.
std::vector<UnicodeString> FieldTexts(const ToxPDFFormField& Field) {
  if (auto* button = dynamic_cast<const ToxPDFPushButton*>(&Field))
    return {button->Caption, button->DownCaption, button->RolloverCaption};
  // Value is added to the items because it is what the box shows when no item is selected.
  if (auto* combo = dynamic_cast<const ToxPDFComboBox*>(&Field)) {
    std::vector<UnicodeString> texts = combo->Items;
    texts.push_back(Field.Value);
    return texts;
  }
  if (auto* list = dynamic_cast<const ToxPDFListBox*>(&Field)) return list->Items;
  return {Field.Value};
}

}  // namespace

// Sets only FontIndex; Field.Font keeps its name. It has to run before anything calls FieldFontKey
// for a text field, because that key is built from the index.
void ToxExPDFEngine::ChooseFieldFont(ToxPDFFormField& Field, const std::vector<UnicodeString>& Texts) {
  // Under subsets a field's font is composite whatever its texts, so that any character its font
  // has can be encoded in it when a user types it later.
  bool composite = Preferences().EmbedTrueTypeFonts == etfSubset;
  platform::TFont font;
  font.Assign(Field.Font);
  UnicodeString all;  // one analysis for every text: the installed name is found for them all
  for (const UnicodeString& text : Texts) all += (all.empty() ? u"" : u" ") + text;
  std::string lacking;  // the font the analysis takes for characters the field's font lacks
  AnalyseText(all, font,
              [&](const UnicodeString&, Integer, Integer, std::unique_ptr<ToxGlyphInfoList>& Glyphs,
                  const ToxRunInfo& Info, const ToxWordArray&) {
                // Only a run that needs script processing and has glyphs forces a composite font.
                // Plain runs leave the choice to the setting above.
                if (!Info.ScriptProcessingRequired || !Glyphs || Glyphs->empty()) return;
                composite = true;
                // The first substitute wins. One index has to serve the whole field, so later runs
                // mapped to other fonts don't change it.
                if (lacking.empty() && Info.MappedFontName != font.Name()) lacking = Info.MappedFontName;
              });
  if (!lacking.empty()) font.SetName(lacking);
  Field.FontIndex = FindWholeFont(font, composite);
}

// Returns the operators that show the text and notes each font they use in appearanceFonts_, for
// AppearanceFontResource to collect. It expects the field's own font to be selected in the content
// already.
std::string ToxExPDFEngine::FieldShowing(const ToxPDFFormField& Field, const UnicodeString& Text) {
  appearanceFonts_.insert(Field.FontIndex);
  if (TableFont(Field.FontIndex).FontEncoding() != feCID) return "(" + LiteralStringText(Text) + ") Tj";
  const std::string size = " " + std::to_string(Field.Font.Size()) + " Tf ";
  std::string shown;
  Integer current = Field.FontIndex;
  platform::TFont font;
  font.Assign(Field.Font);
  AnalyseText(Text, font,
              [&](const UnicodeString& AText, Integer, Integer, std::unique_ptr<ToxGlyphInfoList>& Glyphs,
                  const ToxRunInfo& Info, const ToxWordArray& LogClust) {
                const bool shaped = Info.ScriptProcessingRequired;
                // A run that needs shaping but got no glyphs is left out of the appearance.
                if (shaped && (!Glyphs || Glyphs->empty())) return;
                platform::TFont runFont;
                runFont.Assign(font);
                runFont.SetName(Info.MappedFontName);
                const Integer index = FindWholeFont(runFont, true);
                ToxPDFFont& pdfFont = TableFont(index);
                // The font is switched only when a run needs another one than the last. With field
                // font 2 and a middle run in font 5, the output has /F5 before that run and /F2
                // after it.
                if (index != current) shown += "/F" + std::to_string(index) + size;
                current = index;
                appearanceFonts_.insert(index);
                if (shaped) {
                  // The glyphs are recorded together with the text they stand for, so that the
                  // font written later can include them and map them back to characters.
                  // Right-to-left runs are flagged, as their glyph order differs from the text's.
                  pdfFont.AddUsedGlyphs(*Glyphs,
                                        GlyphTexts(AText, LogClust, Glyphs->size(), Info.GlyphType.Contains(gdRTL)));
                  shown += pdfFont.PlacedGlyphsShowing(*Glyphs, 0, Glyphs->size()) + " ";
                } else {
                  shown += pdfFont.CharactersShowing(AText) + " ";
                }
              });
  // Puts the field's font back, so that whatever the caller shows next starts from the font it
  // selected.
  if (current != Field.FontIndex) shown += "/F" + std::to_string(Field.FontIndex) + size;
  return shown;
}

std::string ToxExPDFEngine::AppearanceFontResource() {
  std::string resource;
  for (const Integer index : appearanceFonts_)
    resource += (resource.empty() ? "/F" : " /F") + std::to_string(index) + " " +
                GetObjRef(FontTable()[static_cast<std::size_t>(index)]->FontInfo().FfiFontObjRef);
  // Emptying the set limits each appearance's resources to its own fonts. It also means a second
  // call for the same content would return nothing.
  appearanceFonts_.clear();
  return resource;
}

void ToxExPDFEngine::WriteFormFields() {
  // The mark font must exist before the fields are written: the field loop refers to its object
  // number and would otherwise write a reference to 0.
  for (const auto& [n, field] : formFields_)
    if (IsCheckKind(*field)) ZapfDingbatsObjNo();
  acroForms_ = GetNextObjNo();
  std::string fields;
  std::string firstKey;
  std::set<std::string> written;
  std::string resources;
  for (std::size_t index = 0; index < formFields_.size(); ++index) {
    auto& [n, field] = formFields_[index];
    std::string text;
    if (auto* group = dynamic_cast<ToxPDFRadioGroup*>(field.get())) {
      // RadioGroupText dereferences the page without a test, so a group whose page has no entry is
      // skipped here and does not appear in /Fields.
      if (!PageInfo(group->PageNo)) continue;
      text = RadioGroupText(*group, n, index);
    } else {
      text = FieldText(*field, n, index);
    }
    WriteObject(text + "\r\n", n, true);
    fields += std::to_string(n) + " 0 R ";
    const std::string key = FieldFontKey(*field);
    if (firstKey.empty()) firstKey = key;
    // Each font enters the form's resources once, at the first field that uses it. The very first
    // key also becomes the form's default appearance font.
    if (written.insert(key).second) resources += " " + key + " " + FieldFontRef(*field);
  }
  // A reader draws and measures text typed later with the form's fonts: every glyph of theirs
  // gets its width and its character.
  for (const auto& [n, field] : formFields_)
    if (field->FontIndex >= 0 && TableFont(field->FontIndex).FontEncoding() == feCID)
      TableFont(field->FontIndex).AddEveryMappedGlyph();
  if (firstKey.empty()) firstKey = "/ZaDb";
  // The form's own default appearance string is tied to acroForms_, the object it stands in, just
  // as each field's strings are tied to that field's number.
  WriteObject("/Fields [" + fields + "]/NeedAppearances true/DA <" + FieldHex(AsciiToWide(firstKey + " 12 Tf 0 g"), acroForms_) +
                  ">/DR << /Font <<" + resources + ">> >>\r\n",
              acroForms_, true);
}

std::string ToxExPDFEngine::FieldText(ToxPDFFormField& Field, Integer N, std::size_t Index) {
  // Corrects for an input resolution other than the screen's: at twice ScreenPixelsPerInch the
  // factor is 0.5. The cast matters, as an integer division could drop the fraction.
  const double s = static_cast<double>(ScreenPixelsPerInch) / InputXRes();
  const double t = static_cast<double>(ScreenPixelsPerInch) / InputYRes();
  const ToxRect& r = Field.Rect;
  // The top edge is written before the bottom one. PDF accepts any two opposite corners for a
  // rectangle, so the order does no harm.
  const std::string rect = FormatNumber(PixelToPointX(r.Left) * s) + " " + FormatNumber(PixelToPointY(Field.PageNo, r.Top) * t) +
                           " " + FormatNumber(PixelToPointX(r.Right) * s) + " " +
                           FormatNumber(PixelToPointY(Field.PageNo, r.Bottom) * t);
  // Strings made with this belong to object N. Text that goes into another object needs that
  // object's number, as the radio kids do with K.
  const auto H = [&](const UnicodeString& text) { return "<" + FieldHex(text, N) + ">"; };
  const auto C = [](TColor colour) { return ColorToRGBText(colour); };
  // Must precede the default appearance string below, which names the font by the index chosen
  // here. Check boxes skip it because they use the mark font.
  if (!IsCheckKind(Field)) ChooseFieldFont(Field, FieldTexts(Field));
  const std::string size = std::to_string(Field.Font.Size());
  const UnicodeString da =
      AsciiToWide(FieldFontKey(Field) + " " + size + " Tf " + ColorToRGBText(Field.Font.Color()) + " rg ");
  const auto name = [&](const char* prefix) {
    // A nameless field is named after its kind and its place in the whole field list, for example
    // Text3. The index is not counted per kind, so generated names don't repeat.
    return H(Field.FieldName.empty() ? AsciiToWide(prefix + std::to_string(Index)) : Field.FieldName);
  };
  // Field flags follow PDF's bit positions, where position n has the value 2 to the power n - 1. A
  // read-only, required field starts with 1 + 2 = 3, and each kind adds its own bits.
  Integer flags = 0;
  if (Field.Preferences.Contains(afpReadOnly)) flags |= 1;
  if (Field.Preferences.Contains(afpRequired)) flags |= 2;
  if (Field.Preferences.Contains(afpNoExport)) flags |= 4;
  const std::string mk = "/MK << /BC [ " + C(Field.BorderColor) + " ] /BG [ " + C(Field.BackgroundColor) + " ] >> ";

  std::string text;
  if (dynamic_cast<const ToxPDFSignatureField*>(&Field)) {
    const ToxPageInfo* page = PageInfo(Field.PageNo);
    text = "/Type /Annot /Subtype /Widget /Rect [ " + rect + " ] " + (page ? "/P " + GetObjRef(page->ObjNo) + " " : "") +
           "/FT /Sig /MK <<>> /T " + name("Signature") + " /F 4";
    return text;  // the one kind without flags of its own: no /Ff
  }
  if (auto* button = dynamic_cast<ToxPDFPushButton*>(&Field)) {
    // Bit 17 makes a /Btn field a push button; without it and the radio bit a reader takes it for
    // a check box.
    flags |= 65536;
    const Integer an = GetNextObjNo(), ad = GetNextObjNo(), ar = GetNextObjNo();
    // The order is normal, down, rollover, matching /N, /D and /R below. Only the down appearance
    // is drawn pressed.
    for (const auto& [number, caption, down] : {std::tuple{an, &button->Caption, false},
                                                {ad, &button->DownCaption, true},
                                                {ar, &button->RolloverCaption, false}}) {
      // The content is built in a statement of its own because this fills the font set that
      // AppearanceFontResource reads and clears. Inside one call, the arguments might be evaluated
      // in the other order.
      const std::string content = PushButtonAppearance(Field, *caption, down);
      WriteAppearance(number, content, Field.Rect, AppearanceFontResource());
    }
    text = "/Type /Annot /Subtype /Widget /Rect [ " + rect + " ] " + GetBorderStyle(2, absBeveled) + "/TU " +
           H(button->AltFeildName) + " /DA " + H(da) + " /FT /Btn ";
    // A hidden button keeps its name and action but gets no /MK captions and no /AP entry.
    if (Field.Visible)
      text += "/MK << /BG [ " + C(Field.BackgroundColor) + " ] /BC [ " + C(Field.BorderColor) + " ] /AC " +
              H(button->DownCaption) + " /RC " + H(button->RolloverCaption) + " /CA " + H(button->Caption) +
              ">> /H /P /AP << /N " + GetObjRef(an) + " /D " + GetObjRef(ad) + " /R " + GetObjRef(ar) + " >>";
    else
      text += "/H /N ";
    text += "/T " + name("Btn") + " ";
    switch (button->ButtonAction) {
      case baResetForm: text += "/A << /S /ResetForm >>"; break;
      case baSubmitForm:
        // Flag 4 asks for HTML form format and 32 for XFDF. Without /Flags a reader submits FDF,
        // which is what other formats get here.
        text += std::string("/A << /S /SubmitForm ") +
                (button->SubmitFormat == sfHTML ? "/Flags 4 " : button->SubmitFormat == sfXFDF ? "/Flags 32 " : "") +
                "/F <" + HexOfURI(button->SubmitURL, N) + "> >>";
        break;
      case baJavaScript: text += "/A << /S /JavaScript /JS " + H(button->Script) + " >>"; break;
      case baNone: break;
    }
  } else if (auto* box = dynamic_cast<ToxPDFCheckBox*>(&Field)) {
    const char mark = CheckStyleCharacter(box->CheckStyle);
    // The order is fixed: normal on, normal off, down on, down off. The /AP dictionary below picks
    // the numbers by these positions, so WriteCheckAppearances must fill them the same way.
    Integer numbers[4];
    for (Integer& number : numbers) number = GetNextObjNo();
    WriteCheckAppearances(Field, Field, mark, numbers);
    // The one name serves as value, default and current state. It has to equal a key of the /AP
    // dictionaries, or the reader finds no appearance to draw.
    const std::string state = box->Checked ? "/Yes" : "/Off";
    text = "/Type /Annot /Rect [ " + rect + " ] " + GetBorderStyle(1, absSolid) + " /H /N /FT /Btn /Subtype /Widget /DA " +
           H(da) + " /MK << /BC [ " + C(Field.BorderColor) + " ] /BG [ " + C(Field.BackgroundColor) + " ] /CA " +
           H(UnicodeString(1, static_cast<char16_t>(mark))) + ">> /AP << /N << /Yes " + GetObjRef(numbers[0]) +
           " /Off " + GetObjRef(numbers[1]) + " >> /D << /Yes " + GetObjRef(numbers[2]) + " /Off " +
           GetObjRef(numbers[3]) + " >> >> /T " + name("ChBtn") + " /V " + state + " /DV " + state + " /AS " + state +
           " ";
  } else if (auto* edit = dynamic_cast<ToxPDFTextField*>(&Field)) {
    // These are bits 13, 14, 21, 23 and 24 of the field flags. A multi-line field that must not
    // scroll gets 4096 + 8388608 = 8392704.
    if (edit->Multiline) flags |= 4096;
    if (edit->Password) flags |= 8192;
    if (edit->FileSelect) flags |= 1048576;
    if (edit->DoNotSpellCheck) flags |= 4194304;
    if (edit->DoNotScroll) flags |= 8388608;
    const Integer an = GetNextObjNo();
    // This may change the field's font size, so the default appearance string is built anew after
    // it instead of reusing the earlier one.
    const std::string content = TextFieldAppearance(*edit);
    WriteAppearance(an, content, Field.Rect, AppearanceFontResource());
    const char* quadding = edit->Alignment == platform::taRightJustify ? "/Q 2" : edit->Alignment == platform::taCenter ? "/Q 1" : "/Q 0";
    // The size may have changed for a multi-line field.
    const UnicodeString shownDA = AsciiToWide(FieldFontKey(Field) + " " + std::to_string(Field.Font.Size()) + " Tf " +
                                              ColorToRGBText(Field.Font.Color()) + " rg ");
    // The value is also the default, so a form reset brings back the text written here. A
    // MaxLength of -1 means no limit and leaves /MaxLen out.
    text = "/Type /Annot /Subtype /Widget " + GetBorderStyle(1, absSolid) + " /MK << " +
           (edit->Border ? "/BC [ " + C(Field.BorderColor) + " ] " : std::string()) + "/BG [ " + C(Field.BackgroundColor) +
           " ] >> /Rect [ " + rect + " ] /DA " + H(shownDA) + " /FT /Tx " + quadding + " /V " + H(Field.Value) +
           " /DV " + H(Field.Value) + " /AP << /N " + GetObjRef(an) + " >> /T " + name("Text") + " " +
           (edit->MaxLength != -1 ? "/MaxLen " + std::to_string(edit->MaxLength) + " " : std::string());
  } else if (auto* combo = dynamic_cast<ToxPDFComboBox*>(&Field)) {
    // Bit 18 turns a choice field into a combo box, without it the field is a list box. Bit 19
    // lets the user type a value of their own.
    flags |= 131072;
    if (combo->Editable) flags |= 262144;
    std::string options;
    for (const UnicodeString& item : combo->Items) options += " " + H(item);
    // The selected item wins, then Value, then the word Choice. With 3 items an ItemIndex of 3 or
    // -1 counts as no selection. The result is drawn and also written as value and default, so
    // they agree.
    const bool listed = combo->ItemIndex >= 0 && combo->ItemIndex < static_cast<Integer>(combo->Items.size());
    const UnicodeString shown =
        listed ? combo->Items[static_cast<std::size_t>(combo->ItemIndex)] : Field.Value.empty() ? UnicodeString(u"Choice") : Field.Value;
    const Integer an = GetNextObjNo();
    const std::string content = ComboBoxAppearance(Field, shown);
    WriteAppearance(an, content, Field.Rect, AppearanceFontResource());
    text = "/Type /Annot /Subtype /Widget /Rect [ " + rect + " ]" + GetBorderStyle(1, absSolid) + " /Opt [ " + options +
           " ] /DA " + H(u"3 14.5 Td " + da) + " /FT /Ch " + mk + "/AP << /N " + GetObjRef(an) + " >> /T " +
           name("Combo") + " /V " + H(shown) + " /DV " + H(shown) + " ";
  } else if (auto* list = dynamic_cast<ToxPDFListBox*>(&Field)) {
    if (list->MultiSelect) flags |= 2097152;
    std::string options;
    for (const UnicodeString& item : list->Items) options += " " + H(item);
    const Integer an = GetNextObjNo();
    const std::string content = ListBoxAppearance(*list);
    WriteAppearance(an, content, Field.Rect, AppearanceFontResource());
    // The first item becomes value and default. An empty list has none, so both entries are left
    // out.
    text = "/Type /Annot /Subtype /Widget /Rect [ " + rect + " ]" + GetBorderStyle(1, absInset) + " /Opt [ " + options +
           " ] /DA " + H(da) + " /FT /Ch " + mk +
           (list->Items.empty() ? std::string() : "/V " + H(list->Items[0]) + " /DV " + H(list->Items[0]) + " ") +
           "/AP << /N " + GetObjRef(an) + " >> /T " + name("List") + " ";
  }
  // Annotation flag 4 makes the field print with the page. The signature field returned earlier
  // with its own /F 4.
  return text + "/F 4/Ff " + std::to_string(flags);
}

std::string ToxExPDFEngine::RadioGroupText(ToxPDFRadioGroup& Group, Integer N, std::size_t Index) {
  // Bit 16 marks the field as radio buttons, and bit 15 keeps a click on the selected button from
  // clearing it.
  Integer flags = 32768;
  if (Group.NoToggleToOff) flags |= 16384;
  if (Group.Preferences.Contains(afpReadOnly)) flags |= 1;
  if (Group.Preferences.Contains(afpRequired)) flags |= 2;
  if (Group.Preferences.Contains(afpNoExport)) flags |= 4;
  const double s = static_cast<double>(ScreenPixelsPerInch) / InputXRes();
  const double t = static_cast<double>(ScreenPixelsPerInch) / InputYRes();
  const char mark = CheckStyleCharacter(Group.CheckStyle);
  const ToxPageInfo& page = *PageInfo(Group.PageNo);
  std::string text;
  // The selected item must still have its kid, which AddFormItem may have dropped for lying
  // outside the band. Otherwise the group gets no value.
  const bool selected = Group.ItemIndex >= 0 && Group.ItemIndex < static_cast<Integer>(Group.Items.size()) &&
                        Group.Items[static_cast<std::size_t>(Group.ItemIndex)].Kid;
  if (selected) {
    const std::string value = StateName(Group.Items[static_cast<std::size_t>(Group.ItemIndex)].Kid->Value);
    text = "/DV /" + value + " /V /" + value + " ";
  }
  // Type, default appearance and field flags stand on the group alone; the kids inherit them
  // through /Parent.
  const UnicodeString da = AsciiToWide("/ZaDb " + std::to_string(Group.Font.Size()) + " Tf " +
                                       ColorToRGBText(Group.Font.Color()) + " rg ");
  text += "/T <" + FieldHex(Group.FieldName.empty() ? AsciiToWide("RBtn" + std::to_string(Index)) : Group.FieldName, N) +
          "> /DA <" + FieldHex(da, N) + "> /FT /Btn/Kids [";
  for (std::size_t k = 0; k < Group.Items.size(); ++k) {
    ToxRadioItem& item = Group.Items[k];
    // Kids that were dropped or never numbered are passed over, while k goes on counting every
    // item, so the comparison with ItemIndex further down stays right.
    if (!item.Kid || item.ObjNo == 0) continue;
    const ToxPDFFormField& kid = *item.Kid;
    // The kid's strings and appearances belong to its own object, so its number is used for them,
    // and the group's only for /Parent.
    const Integer K = item.ObjNo;
    text += " " + GetObjRef(K);
    const ToxRect& r = kid.Rect;
    const std::string value = StateName(kid.Value);
    std::string kidText = "/Type /Annot/Subtype /Widget/P " + GetObjRef(page.ObjNo) + "/Rect [" +
                          FormatNumber(PixelToPointX(r.Left) * s) + " " + FormatNumber(PixelToPointY(Group.PageNo, r.Top) * t) +
                          " " + FormatNumber(PixelToPointX(r.Right) * s) + " " +
                          FormatNumber(PixelToPointY(Group.PageNo, r.Bottom) * t) + "]/Parent " + GetObjRef(N) +
                          " /MK <</BG [" + ColorToRGBText(kid.BackgroundColor) + "]/BC [" +
                          ColorToRGBText(kid.BorderColor) + "]/CA <" +
                          FieldHex(UnicodeString(1, static_cast<char16_t>(mark)), K) + ">>>" +
                          (static_cast<Integer>(k) == Group.ItemIndex ? "/AS /" + value : std::string("/AS /Off")) + "/F 4";
    // Same order as for a check box, but the on state bears the kid's value instead of Yes, which
    // lets the group's /V tell which button is on.
    Integer numbers[4];
    for (Integer& number : numbers) number = GetNextObjNo();
    kidText += "/AP <</N <</" + value + " " + GetObjRef(numbers[0]) + "/Off " + GetObjRef(numbers[1]) + ">> /D <</" +
               value + " " + GetObjRef(numbers[2]) + "/Off " + GetObjRef(numbers[3]) + ">> >>";
    WriteCheckAppearances(kid, Group, mark, numbers);
    // The kids are written while the group's text is still being put together; the caller writes
    // the group itself afterwards. PDF finds objects by number, so their order in the file is
    // free.
    WriteObject(kidText + "\r\n", K, true);
  }
  return text + "]/Ff " + std::to_string(flags);
}

}  // namespace ox
