// The style sheet in its INI form, in an INI file and in the settings store.
#include <cstdint>

#include "foundation/styles/list_styles.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_ini.h"
#include "foundation/styles/style_templates.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "platform/classes/ini_file.h"
#include "platform/classes/registry_ini_file.h"
#include "platform/rtl/codepage.h"

namespace zt {

namespace {

// Saves and loads the style sheet's own settings and its style collections as keys of one INI
// section. A table of keys drives both directions, so a setting is described once, with its
// default, its range and its accessors. SaveToINI and LoadFromINI walk that table and then hand
// the same section to the paragraph, text, list and template collections in turn. The file and
// registry methods only open the right kind of store around these two, and the saving ones flush
// it at the end.
constexpr const char* kRegistrySection = "ZTStyle";
// The full Integer range, for keys where no value is to be rejected. Negative numbers must pass
// too: DefUnicodeStyle, for one, has -1 as its default.
constexpr Integer kMin = INT32_MIN, kMax = INT32_MAX;

// One key of the sheet: an integer (read within min .. max, else the default) or a Boolean.
struct SheetKey {
  // The name is the stored format: after a rename, values saved under the old name are no longer
  // found and the default is used.
  const char* key;
  // Selects the Boolean helpers for reading and writing. For such a key def is 0 or 1, and min and
  // max are not consulted.
  bool boolean;
  // An out-of-range number is replaced by the default, not clamped: SpacesInTab accepts 0 to 255,
  // so a stored 300 gives 0 rather than 255.
  Integer def, min, max;
  // A plain function pointer, so the table's lambdas can capture nothing and must return exactly
  // Integer. That is why getters of enumerations and Booleans spell out the return type; without
  // it the lambda would not convert to this pointer type.
  Integer (*get)(const TZTStyle&);
  // Receives the value after the range check, or 0 or 1 for a Boolean, so the setter can cast it
  // without checking again.
  void (*set)(TZTStyle&, Integer);
};

// Narrows a stored integer to the type a setter wants. It checks nothing itself and relies on the
// min and max of the table row: a new enumeration value at the end needs a higher max there, or
// loading will turn it into the default.
template <class V>
constexpr V As(Integer v) { return static_cast<V>(v); }

// In writing order; the last three were not in the older form, which lost them.
const SheetKey kSheetKeys[] = {
    {"Units", false, ztstuPixels, 0, ztstuTwips, [](const TZTStyle& s) -> Integer { return s.Units(); },
     [](TZTStyle& s, Integer v) { s.SetUnits(As<TZTStyleUnits>(v)); }},
    {"Color", false, platform::clWindow, kMin, kMax, [](const TZTStyle& s) { return s.Color(); },
     [](TZTStyle& s, Integer v) { s.SetColor(v); }},
    {"HoverColor", false, platform::clNone, kMin, kMax, [](const TZTStyle& s) { return s.HoverColor(); },
     [](TZTStyle& s, Integer v) { s.SetHoverColor(v); }},
    {"CurItemColor", false, platform::clNone, kMin, kMax, [](const TZTStyle& s) { return s.CurrentItemColor(); },
     [](TZTStyle& s, Integer v) { s.SetCurrentItemColor(v); }},
    {"SelColor", false, platform::clHighlight, kMin, kMax, [](const TZTStyle& s) { return s.SelColor(); },
     [](TZTStyle& s, Integer v) { s.SetSelColor(v); }},
    {"SelTextColor", false, platform::clHighlightText, kMin, kMax, [](const TZTStyle& s) { return s.SelTextColor(); },
     [](TZTStyle& s, Integer v) { s.SetSelTextColor(v); }},
    {"ISelColor", false, platform::clHighlight, kMin, kMax, [](const TZTStyle& s) { return s.InactiveSelColor(); },
     [](TZTStyle& s, Integer v) { s.SetInactiveSelColor(v); }},
    {"ISelTextColor", false, platform::clHighlightText, kMin, kMax,
     [](const TZTStyle& s) { return s.InactiveSelTextColor(); }, [](TZTStyle& s, Integer v) { s.SetInactiveSelTextColor(v); }},
    {"CheckpointColor", false, platform::clGreen, kMin, kMax, [](const TZTStyle& s) { return s.CheckpointColor(); },
     [](TZTStyle& s, Integer v) { s.SetCheckpointColor(v); }},
    {"CheckpointEvColor", false, platform::clLime, kMin, kMax, [](const TZTStyle& s) { return s.CheckpointEvColor(); },
     [](TZTStyle& s, Integer v) { s.SetCheckpointEvColor(v); }},
    {"PageBreakColor", false, platform::clBtnShadow, kMin, kMax, [](const TZTStyle& s) { return s.PageBreakColor(); },
     [](TZTStyle& s, Integer v) { s.SetPageBreakColor(v); }},
    {"SoftPageBreakColor", false, platform::clBtnFace, kMin, kMax,
     [](const TZTStyle& s) { return s.SoftPageBreakColor(); }, [](TZTStyle& s, Integer v) { s.SetSoftPageBreakColor(v); }},
    {"LiveSpellingColor", false, platform::clRed, kMin, kMax, [](const TZTStyle& s) { return s.LiveSpellingColor(); },
     [](TZTStyle& s, Integer v) { s.SetLiveSpellingColor(v); }},
    {"FloatLineColor", false, 0xBDA28A, kMin, kMax, [](const TZTStyle& s) { return s.FloatingLineColor(); },
     [](TZTStyle& s, Integer v) { s.SetFloatingLineColor(v); }},
    {"SpecCharColor", false, platform::clNone, kMin, kMax, [](const TZTStyle& s) { return s.SpecialCharactersColor(); },
     [](TZTStyle& s, Integer v) { s.SetSpecialCharactersColor(v); }},
    {"JumpCursor", false, crJumpCursor, INT16_MIN, INT16_MAX, [](const TZTStyle& s) -> Integer { return s.JumpCursor(); },
     [](TZTStyle& s, Integer v) { s.SetJumpCursor(As<TCursor>(v)); }},
    {"UseSound", true, 1, 0, 1, [](const TZTStyle& s) -> Integer { return s.UseSound(); },
     [](TZTStyle& s, Integer v) { s.SetUseSound(v != 0); }},
    {"SelectionMode", false, ztsmWord, 0, ztsmParagraph, [](const TZTStyle& s) -> Integer { return s.SelectionMode(); },
     [](TZTStyle& s, Integer v) { s.SetSelectionMode(As<TZTSelectionMode>(v)); }},
    {"SelectionStyle", false, ztssItems, 0, ztssLines, [](const TZTStyle& s) -> Integer { return s.SelectionStyle(); },
     [](TZTStyle& s, Integer v) { s.SetSelectionStyle(As<TZTSelectionStyle>(v)); }},
    // A count of spaces typed for every tab: far beyond any real use it would only eat memory.
    {"SpacesInTab", false, 0, 0, 255, [](const TZTStyle& s) { return s.SpacesInTab(); },
     [](TZTStyle& s, Integer v) { s.SetSpacesInTab(v); }},
    {"DefTabWidth", false, 48, kMin, kMax, [](const TZTStyle& s) { return s.DefTabWidth(); },
     [](TZTStyle& s, Integer v) { s.SetDefTabWidth(v); }},
    {"DefUnicodeStyle", false, -1, kMin, kMax, [](const TZTStyle& s) { return s.DefUnicodeStyle(); },
     [](TZTStyle& s, Integer v) { s.SetDefUnicodeStyle(v); }},
    {"DefCodePage", false, 0, 0, 65535, [](const TZTStyle& s) { return static_cast<Integer>(s.DefCodePage()); },
     [](TZTStyle& s, Integer v) { s.SetDefCodePage(As<TZTCodePage>(v)); }},
    {"FieldHighlightColor", false, platform::clBtnFace, kMin, kMax,
     [](const TZTStyle& s) { return s.FieldHighlightColor(); }, [](TZTStyle& s, Integer v) { s.SetFieldHighlightColor(v); }},
    {"DisabledFontColor", false, platform::clNone, kMin, kMax, [](const TZTStyle& s) { return s.DisabledFontColor(); },
     [](TZTStyle& s, Integer v) { s.SetDisabledFontColor(v); }},
    {"FieldHighlightType", false, ztfhCurrent, 0, ztfhAlways,
     [](const TZTStyle& s) -> Integer { return s.FieldHighlightType(); },
     [](TZTStyle& s, Integer v) { s.SetFieldHighlightType(As<TZTFieldHighlightType>(v)); }},
    {"FootnoteNumbering", false, ztseqDecimal, 0, ztseqUpperRoman,
     [](const TZTStyle& s) -> Integer { return s.FootnoteNumbering(); },
     [](TZTStyle& s, Integer v) { s.SetFootnoteNumbering(As<TZTSeqType>(v)); }},
    {"EndnoteNumbering", false, ztseqLowerRoman, 0, ztseqUpperRoman,
     [](const TZTStyle& s) -> Integer { return s.EndnoteNumbering(); },
     [](TZTStyle& s, Integer v) { s.SetEndnoteNumbering(As<TZTSeqType>(v)); }},
    {"FootnotePageReset", true, 1, 0, 1, [](const TZTStyle& s) -> Integer { return s.FootnotePageReset(); },
     [](TZTStyle& s, Integer v) { s.SetFootnotePageReset(v != 0); }},
    {"LineWrapMode", false, ztWrapNormal, 0, ztWrapNormal, [](const TZTStyle& s) -> Integer { return s.LineWrapMode(); },
     [](TZTStyle& s, Integer v) { s.SetLineWrapMode(As<TZTLineWrapMode>(v)); }},
    {"FullRedraw", true, 0, 0, 1, [](const TZTStyle& s) -> Integer { return s.FullRedraw(); },
     [](TZTStyle& s, Integer v) { s.SetFullRedraw(v != 0); }},
    {"TextBackgroundKind", false, zttbkItems, 0, zttbkLines,
     [](const TZTStyle& s) -> Integer { return s.TextBackgroundKind(); },
     [](TZTStyle& s, Integer v) { s.SetTextBackgroundKind(As<TZTTextBackgroundKind>(v)); }},
    {"LineSelectCursor", false, crFlipArrow, INT16_MIN, INT16_MAX,
     [](const TZTStyle& s) -> Integer { return s.LineSelectCursor(); },
     [](TZTStyle& s, Integer v) { s.SetLineSelectCursor(As<TCursor>(v)); }},
};

}  // namespace

void TZTStyle::SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const {
  // Keys from an earlier save must not survive. If the section held ten styles and the sheet now
  // has three, the leftover keys could otherwise be read back as part of the new sheet.
  ini.EraseSection(platform::UTF8ToUTF16(Section));
  for (const SheetKey& k : kSheetKeys) {
    // The default goes along with the value, and it is the same one LoadFromINI uses, so the two
    // directions agree on what a key stands for.
    if (k.boolean) IniWriteBool(ini, Section, k.key, k.get(*this) != 0, k.def != 0);
    else IniWriteInteger(ini, Section, k.key, k.get(*this), k.def);
  }
  paraStyles_->SaveToINI(ini, Section);
  textStyles_->SaveToINI(ini, Section);
  listStyles_->SaveToINI(ini, Section);
  styleTemplates_->SaveToINI(ini, Section);
}

// Sets every setting in the table, not just those found in the section: a missing key puts its
// setting back to the default, whatever the sheet held before.
void TZTStyle::LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section) {
  for (const SheetKey& k : kSheetKeys) {
    // Both branches end up as an Integer, a Boolean becoming 0 or 1, which is what the setters
    // expect.
    k.set(*this, k.boolean ? IniReadBool(ini, Section, k.key, k.def != 0)
                           : IniReadInteger(ini, Section, k.key, k.def, k.min, k.max));
  }
  paraStyles_->LoadFromINI(ini, Section);
  // Takes the sheet's jump cursor, so the loop over the table, which reads JumpCursor, has to run
  // before this.
  textStyles_->LoadFromINI(ini, Section, jumpCursor_);
  listStyles_->LoadFromINI(ini, Section);
  // The result of loading the templates is passed on to ReportCutLinks, not dropped.
  ReportCutLinks(styleTemplates_->LoadFromINI(ini, Section));
}

void TZTStyle::SaveINI(const std::string& FileName, const std::string& Section) const {
  platform::TIniFile ini(FileName);
  // One write of the whole file instead of one per key.
  ini.SetCacheUpdates(true);
  // Erases and rewrites the named section only, so a file can hold several sheets under different
  // section names.
  SaveToINI(ini, Section);
  // Needed because of the caching above: the keys written so far are held in memory until this
  // call.
  ini.UpdateFile();
}

void TZTStyle::LoadINI(const std::string& FileName, const std::string& Section) {
  // Loading only reads, so the in-memory form is enough and there is nothing to flush afterwards.
  platform::TMemIniFile ini(FileName);
  LoadFromINI(ini, Section);
}

// BaseKey alone tells one saved sheet from another, since the section name is fixed. Saving a
// second sheet under the same BaseKey replaces the first.
void TZTStyle::SaveReg(const std::string& BaseKey) const {
  platform::TRegistryIniFile ini(platform::UTF8ToUTF16(BaseKey));
  ini.SetCacheUpdates(true);
  SaveToINI(ini, kRegistrySection);
  ini.UpdateFile();
}

void TZTStyle::LoadReg(const std::string& BaseKey) {
  platform::TRegistryIniFile ini(platform::UTF8ToUTF16(BaseKey));
  // Must be the section name SaveReg writes to, or the sheet would load as defaults.
  LoadFromINI(ini, kRegistrySection);
}

}  // namespace zt
