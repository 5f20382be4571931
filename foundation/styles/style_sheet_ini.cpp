// The style sheet in its INI form, in an INI file and in the settings store.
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

constexpr const char* kRegistrySection = "ZTStyle";

}  // namespace

void TZTStyle::SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const {
  ini.EraseSection(platform::UTF8ToUTF16(Section));
  auto write = [&](const char* key, Integer value, Integer def) { IniWriteInteger(ini, Section, key, value, def); };
  write("Units", units_, ztstuPixels);
  write("Color", color_, platform::clWindow);
  write("HoverColor", hoverColor_, platform::clNone);
  write("CurItemColor", currentItemColor_, platform::clNone);
  write("SelColor", selColor_, platform::clHighlight);
  write("SelTextColor", selTextColor_, platform::clHighlightText);
  write("ISelColor", inactiveSelColor_, platform::clHighlight);
  write("ISelTextColor", inactiveSelTextColor_, platform::clHighlightText);
  write("CheckpointColor", checkpointColor_, platform::clGreen);
  write("CheckpointEvColor", checkpointEvColor_, platform::clLime);
  write("PageBreakColor", pageBreakColor_, platform::clBtnShadow);
  write("SoftPageBreakColor", softPageBreakColor_, platform::clBtnFace);
  write("LiveSpellingColor", liveSpellingColor_, platform::clRed);
  write("FloatLineColor", floatingLineColor_, 0xBDA28A);
  write("SpecCharColor", specialCharactersColor_, platform::clNone);
  write("JumpCursor", jumpCursor_, crJumpCursor);
  IniWriteBool(ini, Section, "UseSound", useSound_, true);
  write("SelectionMode", selectionMode_, ztsmWord);
  write("SelectionStyle", selectionStyle_, ztssItems);
  write("SpacesInTab", spacesInTab_, 0);
  write("DefTabWidth", defTabWidth_, 48);
  write("DefUnicodeStyle", defUnicodeStyle_, -1);
  write("DefCodePage", static_cast<Integer>(defCodePage_), 0);
  write("FieldHighlightColor", fieldHighlightColor_, platform::clBtnFace);
  write("DisabledFontColor", disabledFontColor_, platform::clNone);
  write("FieldHighlightType", fieldHighlightType_, ztfhCurrent);
  write("FootnoteNumbering", footnoteNumbering_, ztseqDecimal);
  write("EndnoteNumbering", endnoteNumbering_, ztseqLowerRoman);
  IniWriteBool(ini, Section, "FootnotePageReset", footnotePageReset_, true);
  write("LineWrapMode", lineWrapMode_, ztWrapNormal);
  // Not in the older form, which lost them.
  IniWriteBool(ini, Section, "FullRedraw", fullRedraw_, false);
  write("TextBackgroundKind", textBackgroundKind_, zttbkItems);
  write("LineSelectCursor", lineSelectCursor_, crFlipArrow);
  paraStyles_->SaveToINI(ini, Section);
  textStyles_->SaveToINI(ini, Section);
  listStyles_->SaveToINI(ini, Section);
  styleTemplates_->SaveToINI(ini, Section);
}

void TZTStyle::LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section) {
  auto read = [&](const char* key, Integer def) { return IniReadInteger(ini, Section, key, def); };
  auto cursor = [&](const char* key, TCursor def) {
    return static_cast<TCursor>(IniReadInteger(ini, Section, key, def, -32768, 32767));
  };
  units_ = IniReadEnum(ini, Section, "Units", ztstuPixels, ztstuTwips);
  color_ = read("Color", platform::clWindow);
  hoverColor_ = read("HoverColor", platform::clNone);
  currentItemColor_ = read("CurItemColor", platform::clNone);
  selColor_ = read("SelColor", platform::clHighlight);
  selTextColor_ = read("SelTextColor", platform::clHighlightText);
  inactiveSelColor_ = read("ISelColor", platform::clHighlight);
  inactiveSelTextColor_ = read("ISelTextColor", platform::clHighlightText);
  checkpointColor_ = read("CheckpointColor", platform::clGreen);
  checkpointEvColor_ = read("CheckpointEvColor", platform::clLime);
  pageBreakColor_ = read("PageBreakColor", platform::clBtnShadow);
  softPageBreakColor_ = read("SoftPageBreakColor", platform::clBtnFace);
  liveSpellingColor_ = read("LiveSpellingColor", platform::clRed);
  floatingLineColor_ = read("FloatLineColor", 0xBDA28A);
  specialCharactersColor_ = read("SpecCharColor", platform::clNone);
  jumpCursor_ = cursor("JumpCursor", crJumpCursor);
  useSound_ = IniReadBool(ini, Section, "UseSound", true);
  selectionMode_ = IniReadEnum(ini, Section, "SelectionMode", ztsmWord, ztsmParagraph);
  selectionStyle_ = IniReadEnum(ini, Section, "SelectionStyle", ztssItems, ztssLines);
  spacesInTab_ = read("SpacesInTab", 0);
  defTabWidth_ = read("DefTabWidth", 48);
  defUnicodeStyle_ = read("DefUnicodeStyle", -1);
  defCodePage_ = static_cast<TZTCodePage>(read("DefCodePage", 0));
  fieldHighlightColor_ = read("FieldHighlightColor", platform::clBtnFace);
  disabledFontColor_ = read("DisabledFontColor", platform::clNone);
  fieldHighlightType_ = IniReadEnum(ini, Section, "FieldHighlightType", ztfhCurrent, ztfhAlways);
  footnoteNumbering_ = IniReadEnum(ini, Section, "FootnoteNumbering", ztseqDecimal, ztseqUpperRoman);
  endnoteNumbering_ = IniReadEnum(ini, Section, "EndnoteNumbering", ztseqLowerRoman, ztseqUpperRoman);
  footnotePageReset_ = IniReadBool(ini, Section, "FootnotePageReset", true);
  lineWrapMode_ = IniReadEnum(ini, Section, "LineWrapMode", ztWrapNormal, ztWrapNormal);
  fullRedraw_ = IniReadBool(ini, Section, "FullRedraw", false);
  textBackgroundKind_ = IniReadEnum(ini, Section, "TextBackgroundKind", zttbkItems, zttbkLines);
  lineSelectCursor_ = cursor("LineSelectCursor", crFlipArrow);
  paraStyles_->LoadFromINI(ini, Section);
  textStyles_->LoadFromINI(ini, Section, jumpCursor_);
  listStyles_->LoadFromINI(ini, Section);
  ReportCutLinks(styleTemplates_->LoadFromINI(ini, Section));
}

void TZTStyle::SaveINI(const std::string& FileName, const std::string& Section) const {
  platform::TIniFile ini(FileName);
  // One write of the whole file instead of one per key.
  ini.SetCacheUpdates(true);
  SaveToINI(ini, Section);
  ini.UpdateFile();
}

void TZTStyle::LoadINI(const std::string& FileName, const std::string& Section) {
  platform::TMemIniFile ini(FileName);
  LoadFromINI(ini, Section);
}

void TZTStyle::SaveReg(const std::string& BaseKey) const {
  platform::TRegistryIniFile ini(platform::UTF8ToUTF16(BaseKey));
  ini.SetCacheUpdates(true);
  SaveToINI(ini, kRegistrySection);
  ini.UpdateFile();
}

void TZTStyle::LoadReg(const std::string& BaseKey) {
  platform::TRegistryIniFile ini(platform::UTF8ToUTF16(BaseKey));
  LoadFromINI(ini, kRegistrySection);
}

}  // namespace zt
