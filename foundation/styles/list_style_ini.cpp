// List levels and list styles in the style sheet's INI form.
#include "foundation/styles/list_styles.h"
#include "foundation/styles/style_ini.h"
#include "foundation/zt_memory_stream.h"
#include "foundation/zt_settings.h"
#include "foundation/ztf/ztf_hex.h"
#include "platform/classes/component.h"
#include "platform/classes/ini_file.h"
#include "platform/graphics/graphic.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"

namespace zt {

namespace {

// The component whose owned components may hold the level's image list: the owner of the
// style sheet that owns the list styles.
const platform::TComponent* ImageListOwner(const TZTListLevel& level) {
  // The chain may break at any step: a level without a list style, a style outside a TZTListInfos
  // collection or a sheet that is not a component gives nullptr, and the caller then looks for no
  // image list.
  const TZTListInfo* list = level.GetListInfo();
  const auto* styles = list ? dynamic_cast<const TZTListInfos*>(list->Collection()) : nullptr;
  const auto* sheet = styles ? dynamic_cast<const platform::TComponent*>(styles->GetOwner()) : nullptr;
  return sheet ? sheet->Owner() : nullptr;
}

// Returns nullptr for an unknown class, bad hex, data the graphic rejects and an empty graphic
// alike, so the caller needs a single test.
std::unique_ptr<platform::TGraphic> ReadGraphic(const std::string& className, const std::string& hex) {
  const platform::TGraphicClass* cls = platform::FindGraphicClass(className);
  std::unique_ptr<platform::TGraphic> graphic = cls ? ZTCreateGraphicHook(*cls) : nullptr;
  if (!graphic) return nullptr;
  TZTMemoryStream stream;
  if (!ZTFHexToStream(hex, stream)) return nullptr;
  // Decoding has just filled the stream; without going back to the start the graphic would not
  // read from the first byte.
  stream.SetPosition(0);
  try {
    graphic->LoadFromStream(stream);
  } catch (const platform::Exception&) {
    // Only platform exceptions count as a missing picture; other types pass on to the caller.
    return nullptr;
  }
  return graphic->Empty() ? nullptr : std::move(graphic);
}

}  // namespace

// The last argument of the integer and boolean writes equals the default LoadFromINI passes for
// the same key. Change both together, or an absent key would read back as a different value.
void TZTListLevel::SaveToINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) const {
  auto key = [&](const char* k) { return IniKey(fs, k); };
  IniWriteInteger(ini, Section, key("ListType"), FListType, ztlstBullet);
  IniWriteInteger(ini, Section, key("ImageIndex"), FImageIndex, 0);
  // This key also marks the level as present: TZTListInfo::LoadFromINI stops at the first level
  // without it, so writing it conditionally could cut off later levels.
  IniWriteString(ini, Section, key("FormatString"), FFormatString);
  IniWriteInteger(ini, Section, key("LeftIndent"), FLeftIndent, 0);
  IniWriteInteger(ini, Section, key("FirstIndent"), FFirstIndent, 10);
  IniWriteInteger(ini, Section, key("MarkerIndent"), FMarkerIndent, 0);
  IniWriteInteger(ini, Section, key("MarkerAlignment"), FMarkerAlignment, ztmaLeft);
  IniWriteInteger(ini, Section, key("MarkerFollow"), FMarkerFollow, ztmfTab);
  if (HasPicture()) {
    const platform::TGraphic& graphic = *FPicture->Graphic();
    // ReadGraphic needs the class name to create the right graphic before it can load the bytes.
    IniWriteString(ini, Section, key("GraphicClass"), graphic.ClassName());
    TZTMemoryStream stream;
    graphic.SaveToStream(stream);
    IniWriteLongString(ini, Section, key("Picture"), ZTFSaveStreamToHex(stream));
  }
  // The field is tested directly because Font() would create a font where the level has none.
  if (FFont) IniWriteString(ini, Section, key("Font"), FontToIniString(*FFont));
  IniWriteBool(ini, Section, key("Continuous"), FOptions.Contains(ztloContinuous), true);
  IniWriteBool(ini, Section, key("LevelReset"), FOptions.Contains(ztloLevelReset), true);
  if (!FFormatStringW.empty()) IniWriteString(ini, Section, key("FormatStringW"), ZTFUnicodeToHex(FFormatStringW));
  // Kept besides the older keys, which lost them.
  IniWriteBool(ini, Section, key("LegalStyleNumbering"), FOptions.Contains(ztloLegalStyleNumbering), false);
  IniWriteInteger(ini, Section, key("StartFrom"), FStartFrom, 1);
  // The image list is found again by name alone, so one without a name cannot be kept.
  if (FImageList && !FImageList->Name().empty()) IniWriteString(ini, Section, key("ImageList"), FImageList->Name());
}

// Replaces every field, so nothing of the level's former content survives a key that is absent.
// The level must already be in its collection, because the image list is looked up through it.
void TZTListLevel::LoadFromINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  auto key = [&](const char* k) { return IniKey(fs, k); };
  auto readInt = [&](const char* k, Integer def) { return IniReadInteger(ini, Section, key(k), def); };
  FListType = IniReadEnum(ini, Section, key("ListType"), ztlstBullet, ztlstUnicodeBullet);
  FImageIndex = readInt("ImageIndex", 0);
  // An absent key gives an empty string here, not the default bullet a new level starts with.
  FFormatString = IniReadString(ini, Section, key("FormatString"), "");
  FLeftIndent = readInt("LeftIndent", 0);
  FFirstIndent = readInt("FirstIndent", 10);
  FMarkerIndent = readInt("MarkerIndent", 0);
  FMarkerAlignment = IniReadEnum(ini, Section, key("MarkerAlignment"), ztmaLeft, ztmaCenter);
  FMarkerFollow = IniReadEnum(ini, Section, key("MarkerFollow"), ztmfTab, ztmfNothing);

  // Freed before reading, so a picture that cannot be restored leaves the level with none instead
  // of the old one.
  FPicture.reset();
  const std::string graphicClass = IniReadString(ini, Section, key("GraphicClass"), "");
  if (!graphicClass.empty()) {
    if (std::unique_ptr<platform::TGraphic> graphic =
            ReadGraphic(graphicClass, IniReadLongString(ini, Section, key("Picture")))) {
      // A local picture is enough, since SetPicture copies it.
      platform::TPicture picture;
      picture.SetGraphic(std::move(graphic));
      SetPicture(&picture);
    }
  }

  FFont.reset();
  const std::string font = IniReadString(ini, Section, key("Font"), "");
  if (!font.empty()) {
    // A malformed value leaves the level without font instead of half of one.
    TZTMarkerFont parsed;
    try {
      IniStringToFont(font, parsed);
      // Reached only when the whole value has been parsed.
      SetFont(&parsed);
    } catch (const platform::EConvertError&) {
    }
  }

  // The options start empty because a new level has two of them set; a stored false could not
  // switch those off otherwise.
  FOptions = {};
  if (IniReadBool(ini, Section, key("Continuous"), true)) FOptions.Include(ztloContinuous);
  if (IniReadBool(ini, Section, key("LevelReset"), true)) FOptions.Include(ztloLevelReset);
  if (IniReadBool(ini, Section, key("LegalStyleNumbering"), false)) FOptions.Include(ztloLegalStyleNumbering);
  FFormatStringW = ZTFHexToUnicode(IniReadString(ini, Section, key("FormatStringW"), ""));
  FStartFrom = readInt("StartFrom", 1);

  // Cleared through the setter because a free-notification handler goes with the old list. An
  // absent or unknown name then leaves the level without an image list.
  SetImageList(nullptr);
  const std::string imageList = IniReadString(ini, Section, key("ImageList"), "");
  const platform::TComponent* owner = imageList.empty() ? nullptr : ImageListOwner(*this);
  // A component of that name that is not an image list also ends up as nullptr.
  if (owner) SetImageList(dynamic_cast<platform::TCustomImageList*>(owner->FindComponent(imageList)));
}

void TZTListInfo::SaveToINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) const {
  SaveCommonToINI(ini, Section, fs);
  IniWriteInteger(ini, Section, IniKey(fs, "LevelsCount"), FLevels.Count(), 0);
  IniWriteBool(ini, Section, IniKey(fs, "OneLevelPreview"), FOneLevelPreview, false);
  // ListID() rather than the field: a style that has no identifier yet draws one now, so 0 is not
  // saved.
  IniWriteInteger(ini, Section, IniKey(fs, "ListId"), ListID(), 0);
  // The style's own pattern is filled with nothing first: "List%s0" gives the base "List0Lvl%s",
  // and level 2 gets the pattern "List0Lvl%s2".
  const std::string base = IniKey(fs, "") + "Lvl%s";
  for (Integer j = 0; j < FLevels.Count(); ++j) FLevels.Items(j)->SaveToINI(ini, Section, base + std::to_string(j));
}

void TZTListInfo::LoadFromINI(TCustomIniFile& ini, const std::string& Section, const std::string& fs) {
  LoadCommonFromINI(ini, Section, fs, "List Style");
  FOneLevelPreview = IniReadBool(ini, Section, IniKey(fs, "OneLevelPreview"), false);
  // A missing identifier stays 0, and ListID() draws a new one when it is first asked for.
  FListID = IniReadInteger(ini, Section, IniKey(fs, "ListId"), 0);
  FLevels.Clear();
  const Integer count = IniReadInteger(ini, Section, IniKey(fs, "LevelsCount"), 0);
  const std::string base = IniKey(fs, "") + "Lvl%s";
  // ValueExists takes UTF-16, unlike the Ini helpers used here; the section name is converted once
  // for all levels.
  const std::u16string section = platform::UTF8ToUTF16(Section);
  // Every level writes its FormatString: the count cannot run past the levels present.
  for (Integer j = 0; j < count; ++j) {
    const std::string lfs = base + std::to_string(j);
    // A LevelsCount of 1000 in a section that holds three levels thus adds three.
    if (!ini.ValueExists(section, platform::UTF8ToUTF16(IniKey(lfs, "FormatString")))) break;
    // Added before loading, so that ImageListOwner can climb from the level to the sheet.
    FLevels.Add()->LoadFromINI(ini, Section, lfs);
  }
}

void TZTListInfos::SaveToINI(TCustomIniFile& ini, const std::string& Section) const {
  IniWriteInteger(ini, Section, "ListCount", Count());
  for (Integer i = 0; i < Count(); ++i) Items(i)->SaveToINI(ini, Section, "List%s" + std::to_string(i));
}

void TZTListInfos::LoadFromINI(TCustomIniFile& ini, const std::string& Section) {
  const Integer count = IniReadCount(ini, Section, "ListCount", 0);
  // Groups the clearing and the additions into one change of the collection, up to EndUpdate.
  BeginUpdate();
  Clear();
  // The pattern must match the one in SaveToINI. A style whose keys are absent is still added,
  // without levels.
  for (Integer i = 0; i < count; ++i) Add()->LoadFromINI(ini, Section, "List%s" + std::to_string(i));
  EndUpdate();
}

}  // namespace zt
