// Text styles in the style sheet's INI form.
#include <array>

#include "foundation/styles/style_ini.h"
#include "foundation/styles/text_styles.h"
#include "platform/classes/ini_file.h"
#include "platform/rtl/codepage.h"

namespace zt {

using platform::TFontStyle;

namespace {

// These tables serve both saving and loading, which keeps the key names in step. Renaming a key
// leaves its value unread in sheets already saved.
constexpr std::array<std::pair<TFontStyle, const char*>, 4> kStyleKeys = {
    {{platform::fsBold, "Bold"}, {platform::fsUnderline, "Underline"}, {platform::fsStrikeOut, "StrikeOut"},
     {platform::fsItalic, "Italic"}}};
constexpr std::array<std::pair<TZTFontStyle, const char*>, 2> kStyleExKeys = {
    {{ztfsOverline, "Overline"}, {ztfsAllCaps, "Caps"}}};
constexpr std::array<std::pair<TZTTextOption, const char*>, 3> kTextOptionKeys = {
    {{ztteoHidden, "Hidden"}, {ztteoRTFCode, "RTFCode"}, {ztteoHTMLCode, "HTMLCode"}}};

// "Protection" holds the first ten options; "ProtectionEx" keeps the other three (bit 0 is
// ztprSticking3), which the older form dropped.
constexpr std::uint64_t kProtectionMask = 0x3FF;
// Equals the number of bits in kProtectionMask, so the two keys meet without a gap or overlap.
// Option bit 12 is saved as 4 in "ProtectionEx", and loading shifts 4 back to 0x1000.
constexpr int kProtectionExShift = 10;

}  // namespace

// The last argument of most writes is the key's default, and it agrees with the one LoadFromINI
// passes for the same key. Change both together, or a key missing from the file will read back as
// a different value.
void TCustomZTFontInfo::SaveToINI(platform::TCustomIniFile& ini, const std::string& Section,
                                  const std::string& fs) const {
  SaveCommonToINI(ini, Section, fs);
  auto key = [&](const char* k) { return IniKey(fs, k); };
  IniWriteString(ini, Section, key("Name"), FFontName);
  // Written without a default, because LoadFromINI takes the absence of this key to mean that the
  // caller's jump settings apply.
  IniWriteString(ini, Section, key("Jump"), FJump ? "Yes" : "No");
  IniWriteInteger(ini, Section, key("Size"), FSize, 10);
  IniWriteInteger(ini, Section, key("Color"), FColor, platform::clWindowText);
  IniWriteInteger(ini, Section, key("BackColor"), FBackColor, platform::clNone);
  IniWriteInteger(ini, Section, key("HoverBackColor"), FHoverBackColor, platform::clNone);
  IniWriteInteger(ini, Section, key("HoverColor"), FHoverColor, platform::clNone);
  IniWriteBool(ini, Section, key("HoverUnderline"), FHoverEffects.Contains(ztheUnderline), false);
  IniWriteInteger(ini, Section, key("JumpCursor"), FJumpCursor, crJumpCursor);
  IniWriteInteger(ini, Section, key("Charset"), FCharset, 1);
  IniWriteInteger(ini, Section, key("FamilyClass"), FFamilyClass, 0);
  IniWriteInteger(ini, Section, key("CharScale"), FCharScale, 100);
  IniWriteInteger(ini, Section, key("CharSpacing"), FCharSpacing, 0);
  IniWriteInteger(ini, Section, key("BiDiMode"), FBiDiMode, ztbdUnspecified);
  for (const auto& [bit, name] : kStyleKeys) IniWriteBool(ini, Section, key(name), FStyle.Contains(bit), false);
  for (const auto& [bit, name] : kStyleExKeys) IniWriteBool(ini, Section, key(name), FStyleEx.Contains(bit), false);
  IniWriteInteger(ini, Section, key("Protection"), static_cast<Integer>(FProtection.bits & kProtectionMask), 0);
  IniWriteInteger(ini, Section, key("ProtectionEx"), static_cast<Integer>(FProtection.bits >> kProtectionExShift), 0);
  for (const auto& [bit, name] : kTextOptionKeys) IniWriteBool(ini, Section, key(name), FOptions.Contains(bit), false);
  IniWriteInteger(ini, Section, key("VShift"), FVShift, 0);
  IniWriteInteger(ini, Section, key("Script"), FSubSuperScriptType, ztsssNormal);
  IniWriteInteger(ini, Section, key("UnderlineType"), FUnderlineType, ztutNormal);
  IniWriteInteger(ini, Section, key("UnderlineColor"), FUnderlineColor, platform::clNone);
  IniWriteInteger(ini, Section, key("HoverUnderlineColor"), FHoverUnderlineColor, platform::clNone);
}

// Sets the fields from the file and uses the default for a missing key, so values from before the
// call do not survive. JumpByDefault and DefJumpCursor matter just when the file has no "Jump"
// key.
void TCustomZTFontInfo::LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs,
                                    bool JumpByDefault, TCursor DefJumpCursor) {
  LoadCommonFromINI(ini, Section, fs, "Font Style");
  auto key = [&](const char* k) { return IniKey(fs, k); };
  auto readInt = [&](const char* k, Integer def) { return IniReadInteger(ini, Section, key(k), def); };
  auto readBool = [&](const char* k) { return IniReadBool(ini, Section, key(k), false); };
  FFontName = IniReadString(ini, Section, key("Name"), "Arial");
  // The presence of "Jump" decides for the cursor too: without it a stored "JumpCursor" is not
  // read.
  if (ini.ValueExists(platform::UTF8ToUTF16(Section), platform::UTF8ToUTF16(key("Jump")))) {
    FJump = readBool("Jump");
    FJumpCursor = static_cast<TCursor>(IniReadInteger(ini, Section, key("JumpCursor"), crJumpCursor, -32768, 32767));
  } else {
    FJump = JumpByDefault;
    FJumpCursor = DefJumpCursor;
  }
  FSize = readInt("Size", 10);
  FColor = readInt("Color", platform::clWindowText);
  FBackColor = readInt("BackColor", platform::clNone);
  FHoverBackColor = readInt("HoverBackColor", platform::clNone);
  FHoverColor = readInt("HoverColor", platform::clNone);
  FHoverEffects = readBool("HoverUnderline") ? TZTHoverEffects{ztheUnderline} : TZTHoverEffects{};
  // The limits 0 and 255 match the range of the Byte it is cast to.
  FCharset = static_cast<platform::Byte>(IniReadInteger(ini, Section, key("Charset"), 1, 0, 255));
  SetFamilyClass(static_cast<platform::Byte>(IniReadInteger(ini, Section, key("FamilyClass"), 0, 0, 255)));
  FCharScale = readInt("CharScale", 100);
  FCharSpacing = readInt("CharSpacing", 0);
  // The last argument is the highest value of TZTBiDiMode. A value appended to that enumeration
  // has to take its place here.
  FBiDiMode = IniReadEnum(ini, Section, key("BiDiMode"), ztbdUnspecified, ztbdRightToLeft);
  // Emptied first, since the loop can add styles but not remove them. The same holds for FStyleEx
  // and FOptions below.
  FStyle = {};
  for (const auto& [bit, name] : kStyleKeys) {
    if (readBool(name)) FStyle.Include(bit);
  }
  FStyleEx = {};
  for (const auto& [bit, name] : kStyleExKeys) {
    if (readBool(name)) FStyleEx.Include(bit);
  }
  // Both halves become unsigned before they are widened, so a negative number in the file does not
  // spread its sign into the higher bits.
  const auto protection = static_cast<std::uint32_t>(readInt("Protection", 0));
  const auto protectionEx = static_cast<std::uint32_t>(readInt("ProtectionEx", 0));
  // Joins the two halves and drops bits outside the thirteen options. A "ProtectionEx" of 5
  // becomes 0x1400 and is kept whole; 8 would become 0x2000 and is masked away by 0x1C00.
  FProtection = TZTProtectOptions::FromBits((protection & kProtectionMask) |
                                            ((std::uint64_t{protectionEx} << kProtectionExShift) & 0x1C00));
  // Must follow the assignment above, which would otherwise overwrite it. It adds two options to
  // those already read.
  if (readBool("SingleSymbols")) FProtection.Include(ztprStyleProtect).Include(ztprDoNotAutoSwitch);
  FOptions = {};
  for (const auto& [bit, name] : kTextOptionKeys) {
    if (readBool(name)) FOptions.Include(bit);
  }
  FVShift = readInt("VShift", 0);
  FSubSuperScriptType = IniReadEnum(ini, Section, key("Script"), ztsssNormal, ztsssSuperScript);
  FUnderlineType = IniReadEnum(ini, Section, key("UnderlineType"), ztutNormal, ztutThickDashDotDotted);
  FUnderlineColor = readInt("UnderlineColor", platform::clNone);
  FHoverUnderlineColor = readInt("HoverUnderlineColor", platform::clNone);
}

// Adds what TFontInfo has beyond its base class, under the same section and key pattern.
void TFontInfo::SaveToINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs) const {
  TCustomZTFontInfo::SaveToINI(ini, Section, fs);
  IniWriteInteger(ini, Section, IniKey(fs, "NextStyleNo"), FNextStyleNo, -1);
  IniWriteBool(ini, Section, IniKey(fs, "Unicode"), FUnicode, false);
  // Hand-made changes (against the style's template), bit 0 the first property of each half.
  IniWriteInteger(ini, Section, IniKey(fs, "Modified1"), static_cast<Integer>(FModifiedProperties1.bits), 0);
  // The second half is shifted down so that the property ztfiNextStyleNo lands in bit 0: the
  // property two places after it is saved as 4. LoadFromINI shifts it up by the same amount.
  IniWriteInteger(ini, Section, IniKey(fs, "Modified2"),
                  static_cast<Integer>(FModifiedProperties2.bits >> ztfiNextStyleNo), 0);
}

void TFontInfo::LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, const std::string& fs,
                            bool JumpByDefault, TCursor DefJumpCursor) {
  TCustomZTFontInfo::LoadFromINI(ini, Section, fs, JumpByDefault, DefJumpCursor);
  FNextStyleNo = IniReadInteger(ini, Section, IniKey(fs, "NextStyleNo"), -1);
  SetUnicode(IniReadBool(ini, Section, IniKey(fs, "Unicode"), false));
  // Read as a signed Integer but kept as 32 unsigned bits. A set top bit arrives as a negative
  // number and must not be sign-extended when the value grows to 64 bits.
  const auto m1 = static_cast<std::uint32_t>(IniReadInteger(ini, Section, IniKey(fs, "Modified1"), 0));
  const auto m2 = static_cast<std::uint32_t>(IniReadInteger(ini, Section, IniKey(fs, "Modified2"), 0));
  SetModifiedProperties1(TZTFontInfoProperties::FromBits(m1));
  SetModifiedProperties2(TZTFontInfoProperties::FromBits(std::uint64_t{m2} << ztfiNextStyleNo));
}

void TFontInfos::SaveToINI(platform::TCustomIniFile& ini, const std::string& Section) const {
  IniWriteInteger(ini, Section, "FontsCount", Count());
  // The index follows the %s, so the first style has the pattern "Font%s0", which IniKey combines
  // with each key name. LoadFromINI has to build the same pattern to find the styles again.
  for (Integer i = 0; i < Count(); ++i) Items(i)->SaveToINI(ini, Section, "Font%s" + std::to_string(i));
}

// Replaces the whole list with the styles in the file.
void TFontInfos::LoadFromINI(platform::TCustomIniFile& ini, const std::string& Section, TCursor DefJumpCursor) {
  constexpr Integer kDefaultCount = 6;
  Integer count = IniReadCount(ini, Section, "FontsCount", kDefaultCount);
  // A missing count means the default of six styles, whatever IniReadCount returned. Their missing
  // keys then take the defaults of TFontInfo::LoadFromINI.
  if (!ini.ValueExists(platform::UTF8ToUTF16(Section), u"FontsCount")) count = kDefaultCount;
  BeginUpdate();
  Clear();
  for (Integer i = 0; i < count; ++i) {
    // The fifth and sixth styles are jumps unless the file says otherwise, and they take the
    // caller's cursor. For a style with its own "Jump" key these two arguments have no effect.
    const bool jump = i == 4 || i == 5;
    Add()->LoadFromINI(ini, Section, "Font%s" + std::to_string(i), jump, jump ? DefJumpCursor : crJumpCursor);
  }
  EndUpdate();
}

}  // namespace zt
