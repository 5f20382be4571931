/*
 * Indexes the installed outline fonts by case-folded family name and answers face-name,
 * character-set, code-page and missing-glyph queries from that index. The lookup functions at the
 * end forward to one process-wide catalog, whose first use starts fontconfig and reads the
 * families. A face name is trimmed, run through the alias table and the installed names to reach a
 * family, and a cost comparison then picks one file of that family to open. Fontconfig is asked
 * again only where the index alone gives no answer, and a family name it proposes counts only if
 * the index holds it. One mutex covers the index and the result caches; methods ending in Locked
 * expect the caller to hold it.
 */
#include "platform/gdi/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/gdi/font_metrics.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sanitizers.h"

namespace platform {
namespace {

// Read only by the exit handler of leak-checking builds; in other builds setting it changes
// nothing. It is atomic because the toolkit may announce itself from any thread.
std::atomic<bool> fontconfigShared{false};

#if defined(ZT_ADDRESS_SANITIZER)
// Runs at process exit and reads the flag only then, so ShareFontconfigWithToolkit may be called
// before or after the catalog is built.
void FinishFontconfig() {
  if (!fontconfigShared) FcFini();
}
#endif

constexpr const char* kWineFontDir = "/usr/share/wine/fonts";

// Windows face names and the installed families that stand in for them, best first.
struct TAlias {
  const char16_t* windowsName;
  // Tried in order, the first installed one wins. A nullptr fills the slot of a name with a single
  // target, and ResolveLocked skips it.
  const char* families[2];
};
constexpr TAlias kAliases[] = {
    {u"Arial", {"Liberation Sans", "DejaVu Sans"}},
    {u"Helvetica", {"Liberation Sans", "DejaVu Sans"}},
    {u"Arial Unicode MS", {"DejaVu Sans", "Liberation Sans"}},
    {u"Arial Narrow", {"Liberation Sans", "DejaVu Sans"}},
    {u"Calibri", {"Liberation Sans", "DejaVu Sans"}},
    {u"Verdana", {"DejaVu Sans", "Liberation Sans"}},
    {u"Segoe UI", {"DejaVu Sans", "Liberation Sans"}},
    {u"Trebuchet MS", {"DejaVu Sans", "Liberation Sans"}},
    {u"Lucida Sans Unicode", {"DejaVu Sans", "Liberation Sans"}},
    {u"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
    {u"Times", {"Liberation Serif", "DejaVu Serif"}},
    {u"Tms Rmn", {"Liberation Serif", "DejaVu Serif"}},
    {u"MS Serif", {"Liberation Serif", "DejaVu Serif"}},
    {u"Georgia", {"DejaVu Serif", "Liberation Serif"}},
    {u"Cambria", {"Liberation Serif", "DejaVu Serif"}},
    {u"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
    {u"Courier", {"Liberation Mono", "DejaVu Sans Mono"}},
    {u"Lucida Console", {"Liberation Mono", "DejaVu Sans Mono"}},
    {u"Consolas", {"Liberation Mono", "DejaVu Sans Mono"}},
    {u"Terminal", {"Liberation Mono", "DejaVu Sans Mono"}},
    {u"Fixedsys", {"Liberation Mono", "DejaVu Sans Mono"}},
    {u"Tahoma", {"Tahoma", "DejaVu Sans"}},
    // The installed MS Sans Serif is bitmap-only; Tahoma is its scalable relative.
    {u"MS Sans Serif", {"Tahoma", "Liberation Sans"}},
    {u"Microsoft Sans Serif", {"Tahoma", "Liberation Sans"}},
    {u"MS Shell Dlg", {"Tahoma", "Liberation Sans"}},
    {u"MS Shell Dlg 2", {"Tahoma", "DejaVu Sans"}},
    {u"Symbol", {"Symbol", nullptr}},
    {u"Wingdings", {"Wingdings", nullptr}},
    {u"Webdings", {"Webdings", nullptr}},
    {u"Marlett", {"Marlett", nullptr}},
};

// One face of one font file, reduced to what PickLocked compares and what opening the file needs.
// The defaults describe a regular, upright face of normal width.
struct TEntry {
  std::string path;
  // The number of the face within its file, which matters for collections holding several.
  // ReadEntry admits only 0 to 0xFFFF.
  int index = 0;
  double weight = 400;  // OpenType weight
  int slant = FC_SLANT_ROMAN;
  int width = FC_WIDTH_NORMAL;
};

// Folds ASCII letters only, so the result does not depend on the locale: "Arial" becomes "arial",
// while accented capitals stay as they are. The family maps are keyed by this form, and a lookup
// that forgets to fold will miss.
std::u16string FoldFaceName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return folded;
}

// Strips leading spaces and the "@" with which GDI marks vertical-writing faces, then trailing
// spaces and the NULs a fixed-size name buffer leaves. The result is a view into the caller's
// text, and is empty for a blank name.
std::u16string_view TrimFaceName(std::u16string_view name) {
  while (!name.empty() && (name.front() == u' ' || name.front() == u'@')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == u' ' || name.back() == 0)) name.remove_suffix(1);
  return name;
}

std::u16string FromUtf8(const FcChar8* s) { return UTF8ToUTF16(reinterpret_cast<const char*>(s)); }

// One typical language stands for each character set, for instance Polish for Eastern Europe and
// Lithuanian for Baltic. Null means the set names no language, as with ANSI_CHARSET or
// DEFAULT_CHARSET, and callers then place no character-set condition on a family.
const char* CharsetLanguage(Byte charset) {
  switch (charset) {
    case SHIFTJIS_CHARSET: return "ja";
    case HANGEUL_CHARSET:
    case JOHAB_CHARSET: return "ko";
    case GB2312_CHARSET: return "zh-cn";
    case CHINESEBIG5_CHARSET: return "zh-tw";
    case GREEK_CHARSET: return "el";
    case TURKISH_CHARSET: return "tr";
    case VIETNAMESE_CHARSET: return "vi";
    case HEBREW_CHARSET: return "he";
    case ARABIC_CHARSET: return "ar";
    case BALTIC_CHARSET: return "lt";
    case RUSSIAN_CHARSET: return "ru";
    case THAI_CHARSET: return "th";
    case EASTEUROPE_CHARSET: return "pl";
    default: return nullptr;
  }
}

// The languages of the code-page bits of a FONTSIGNATURE (fsCsb[0]).
constexpr std::pair<std::uint32_t, const char*> kCodePageLanguages[] = {
    {1u << 0, "en"},     {1u << 1, "pl"},     {1u << 2, "ru"},     {1u << 3, "el"},     {1u << 4, "tr"},
    {1u << 5, "he"},     {1u << 6, "ar"},     {1u << 7, "lt"},     {1u << 8, "vi"},     {1u << 16, "th"},
    {1u << 17, "ja"},    {1u << 18, "zh-cn"}, {1u << 19, "ko"},    {1u << 20, "zh-tw"}, {1u << 21, "ko"},
};

// The family index and the default family are filled by the constructor and do not change
// afterwards; later calls only add to or clear the caches. Public methods lock the mutex once and
// then use the private ones. As the mutex is not recursive, a private method that called a public
// one would deadlock.
class TCatalog {
 public:
  // Initialisation of a local static is thread-safe, so threads racing for the first call still
  // get a single, fully built catalog.
  static TCatalog& Get() {
    static TCatalog* catalog = new TCatalog;  // kept for the process's life
    return *catalog;
  }

  // Every font object asks on realising, and a page makes many: the answers are kept, since the
  // installed families are read once and faces stay open for the process's life.
  TFaceMatch Match(std::u16string_view requested, int weight, bool italic, Byte charset, Byte familyClass) {
    std::lock_guard lock(mutex_);
    // Trimming comes before the key is built, so "@Arial" and "Arial" share one kept answer.
    std::u16string_view name = TrimFaceName(requested);
    // Dropping the pitch bits here keeps them out of the key: 0x22 (swiss, variable pitch) and
    // 0x20 (swiss) lead to the same entry.
    familyClass = KnownFamilyClass(familyClass);
    TMatchKey key{std::u16string(name), weight, italic, charset, familyClass};
    auto known = matches_.find(key);
    if (known != matches_.end()) return known->second;
    std::u16string typeface;
    std::u16string family = ResolveLocked(name, typeface);
    if (family.empty()) {
      family = defaultFamily_;
      typeface = defaultFamily_;
      if (std::u16string standIn = StandInLocked(name, familyClass);
          !standIn.empty() && HasCharsetLocked(standIn, charset)) {
        family = typeface = standIn;
      } else if (std::u16string other = FamilyForCharsetLocked(charset); !other.empty()) {
        family = typeface = other;
      }
    }
    TFaceMatch match = PickLocked(family, typeface, weight, italic);
    // A full cache is emptied rather than trimmed entry by entry. That loses only time, since each
    // answer can be worked out again from the index.
    if (matches_.size() >= kMostKeptMatches) matches_.clear();
    matches_.emplace(std::move(key), match);
    return match;
  }

  // Finds a face for one character in three steps: the faces already found for its block, the
  // record of known misses, then a fontconfig search. Weight and italic steer only that search; a
  // face kept for the block answers whatever their values.
  std::shared_ptr<TFontFace> Fallback(const TFontFace& primary, char32_t c, int weight, bool italic) {
    std::lock_guard lock(mutex_);
    // The shift groups characters by 256: U+4E2D falls in block 0x4E together with U+4E00 to
    // U+4EFF. Neighbouring characters thus tend to share a face, and most text needs few searches.
    // The reference stays valid because map nodes do not move.
    std::vector<std::shared_ptr<TFontFace>>& tried = fallbacks_[{&primary, static_cast<std::uint32_t>(c >> 8)}];
    for (const std::shared_ptr<TFontFace>& face : tried)
      if (face->GlyphIndex(c) != 0) return face;
    // Misses are kept per character, not per block, since other characters of the block may well
    // have a face. Without this record, drawing the same missing character would repeat the whole
    // fontconfig sort each time. Once 100000 misses are held, new ones are searched for again on
    // every request.
    const std::pair<const TFontFace*, char32_t> charKey{&primary, c};
    if (missing_.count(charKey)) return nullptr;
    std::shared_ptr<TFontFace> found = SearchLocked(primary, c, weight, italic);
    if (found) {
      tried.push_back(found);
    } else if (missing_.size() < 100000) {
      missing_.insert(charKey);
    }
    return found;
  }

  // Installed names are added first, so where a Windows name is also an installed family, such as
  // Tahoma, the installed spelling is listed and the alias is dropped as a duplicate. Aliases with
  // no installed target do not appear.
  std::vector<std::u16string> Families() {
    std::lock_guard lock(mutex_);
    std::vector<std::u16string> names;
    std::set<std::u16string> seen;
    auto add = [&](const std::u16string& name) {
      if (seen.insert(FoldFaceName(name)).second) names.push_back(name);
    };
    for (const auto& [folded, family] : familyNames_) add(family);
    for (const TAlias& alias : kAliases) {
      std::u16string typeface;
      if (!ResolveLocked(alias.windowsName, typeface).empty()) add(alias.windowsName);
    }
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) { return FoldFaceName(a) < FoldFaceName(b); });
    return names;
  }

  // The family's regular upright face speaks for the whole family. An unknown name gives an empty
  // list, not the character sets of the default family.
  std::vector<Byte> Charsets(std::u16string_view requested) {
    TFaceMatch match;
    {
      // The lock covers only the catalog's own data. The face is queried after it is released,
      // kept alive by the shared pointer in the match.
      std::lock_guard lock(mutex_);
      std::u16string typeface;
      std::u16string family = ResolveLocked(TrimFaceName(requested), typeface);
      if (family.empty()) return {};
      match = PickLocked(family, typeface, FW_NORMAL, false);
    }
    return match.face ? match.face->Charsets() : std::vector<Byte>();
  }

  std::u16string DefaultFamily() {
    std::lock_guard lock(mutex_);
    return defaultFamily_;
  }

  // Works on the resolved family, so an alias and its target share one cached answer. The family
  // is returned unchanged if its regular face has TrueType outlines; otherwise fontconfig's
  // ranking supplies another, and an empty string is cached when there is none.
  std::u16string TrueTypeStandIn(std::u16string_view requested) {
    std::lock_guard lock(mutex_);
    std::u16string typeface;
    const std::u16string family = ResolveLocked(TrimFaceName(requested), typeface);
    if (family.empty()) return {};
    auto cached = standIns_.find(family);
    if (cached != standIns_.end()) return cached->second;
    const TFaceMatch match = PickLocked(family, typeface, FW_NORMAL, false);
    std::u16string found = family;
    if (!match.face || !match.face->Tables().HasTrueTypeOutlines()) {
      // The first search uses the family's own name, which lets fontconfig's knowledge of
      // metric-compatible families take effect before any generic family is considered.
      found = FirstTrueTypeFamilyLocked(UTF16ToUTF8(family));
      // Where fontconfig knows nothing of the family it answers as for any sans-serif text: a
      // face of the family's own kind serves better.
      const Byte kind = match.face ? FontFamilyBits(match.face->Tables()) : FF_SWISS;
      const char* generic = kind == FF_ROMAN ? "serif" : kind == FF_MODERN ? "monospace" : nullptr;
      // An answer equal to the one for plain "sans-serif" shows that the name gave fontconfig
      // nothing to go on. Only then is the generic family tried, and only a non-empty result
      // replaces the first answer. A face that is neither roman nor modern has no generic here and
      // keeps it.
      if (generic && found == FirstTrueTypeFamilyLocked("sans-serif"))
        if (std::u16string ofKind = FirstTrueTypeFamilyLocked(generic); !ofKind.empty()) found = ofKind;
    }
    standIns_[family] = found;
    return found;
  }

  // Fontconfig only orders the candidates; the code-page bits in each font's own tables decide.
  // With codePages 0x20004 (bits 2 and 17) the pattern asks for "ru" and "ja", and a face offering
  // only bit 2 is passed over because 0x4 differs from 0x20004. Bits without a language in the
  // table add nothing to the pattern but are still required of the face.
  std::u16string CodePageFamily(std::uint32_t codePages, std::u16string_view family) {
    std::lock_guard lock(mutex_);
    const std::pair<std::uint32_t, std::u16string> key{codePages, FoldFaceName(family)};
    auto cached = codePageFamilies_.find(key);
    if (cached != codePageFamilies_.end()) return cached->second;
    FcPattern* pattern = FcPatternCreate();
    const std::string familyName = UTF16ToUTF8(family);
    if (!familyName.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    for (const auto& [bit, language] : kCodePageLanguages)
      if (codePages & bit) FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // `found` takes the first suitable family with TrueType outlines and ends the loop. `other`
    // remembers the first suitable one without them, and is used only if the whole list brings
    // nothing better.
    std::u16string found, other;
    // FcFalse turns trimming off. With trimming, fontconfig would drop fonts whose characters
    // earlier ones already cover, and a face that meets the code-page test could vanish from the
    // list.
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont && found.empty(); ++i) {
        FcPattern* font = set->fonts[i];
        TEntry entry;
        FcChar8* name = nullptr;
        if (!ReadEntry(font, entry) || FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) continue;
        auto known = familyNames_.find(FoldFaceName(FromUtf8(name)));
        if (known == familyNames_.end()) continue;
        // Most candidates lack the code pages: their tables are read without opening the face.
        TFontTables tables;
        if (!TFontFace::ReadTables(entry.path, entry.index, tables) || (tables.ulCodePageRange[0] & codePages) != codePages) continue;
        const bool outlines = tables.HasTrueTypeOutlines();
        if (!outlines && !other.empty()) continue;
        if (!OpenLocked(entry.path, entry.index)) continue;  // a face the family could not be drawn with
        (outlines ? found : other) = known->second;
      }
      FcFontSetDestroy(set);
    }
    FcLangSetDestroy(langs);
    FcPatternDestroy(pattern);
    if (found.empty()) found = other;
    // An empty result is stored too, so a request that cannot be met does not sort and read the
    // fonts again.
    codePageFamilies_[key] = found;
    return found;
  }

 private:
  TCatalog() {
    FcInit();
#if defined(ZT_ADDRESS_SANITIZER)
    // Leak checking: free what FcInit keeps. Release builds leave it to the process's end, as
    // other libraries (toolkits) may still hold fontconfig data then.
    std::atexit(FinishFontconfig);
#endif
    FcConfig* config = FcConfigGetCurrent();
    // With an error code, a folder that is missing or cannot be examined gives plain false instead
    // of an exception. The folder has to be added before LoadEntries lists the fonts, or its
    // families would not enter the index.
    std::error_code ec;
    if (std::filesystem::is_directory(kWineFontDir, ec))
      FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(kWineFontDir));
    LoadEntries(config);
    for (const char16_t* name : {u"Liberation Sans", u"DejaVu Sans"}) {
      if (entries_.count(FoldFaceName(name))) {
        defaultFamily_ = familyNames_[FoldFaceName(name)];
        break;
      }
    }
    // With neither preferred family installed, the first family in folded-name order serves. With
    // no usable font at all the name stays empty, and PickLocked then returns a match without a
    // face.
    if (defaultFamily_.empty() && !familyNames_.empty()) defaultFamily_ = familyNames_.begin()->second;
  }

  // Accepts scalable fonts in TrueType or CFF format, which leaves out bitmap fonts and Type 1
  // files. A font that does not state its outline flag or format is refused.
  static bool IsSfnt(FcPattern* font) {
    FcBool outline = FcFalse;
    FcChar8* format = nullptr;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline) return false;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
    std::string f = reinterpret_cast<const char*>(format);
    return f == "TrueType" || f == "CFF";
  }

  // Only a usable format, a file path and a plain face index are required; other properties fall
  // back to regular values. On false the entry may be partly filled, so callers must discard it.
  static bool ReadEntry(FcPattern* font, TEntry& entry) {
    FcChar8* file = nullptr;
    if (!IsSfnt(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
    entry.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(font, FC_INDEX, 0, &entry.index) != FcResultMatch) entry.index = 0;
    // The low 16 bits number the face and the bits above them the instance: 0x10000 means instance
    // 1 of face 0.
    if (entry.index < 0 || entry.index >= 0x10000) return false;  // named instances of variable fonts
    double weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetDouble(font, FC_WEIGHT, 0, &weight) != FcResultMatch) {
      int w = FC_WEIGHT_REGULAR;
      if (FcPatternGetInteger(font, FC_WEIGHT, 0, &w) == FcResultMatch) weight = w;
    }
    // Fontconfig has its own weight scale, on which bold is 200 and regular 80. Converting to 700
    // and 400 lets PickLocked compare entries directly with LOGFONT weights.
    entry.weight = FcWeightToOpenTypeDouble(weight);
    if (FcPatternGetInteger(font, FC_SLANT, 0, &entry.slant) != FcResultMatch) entry.slant = FC_SLANT_ROMAN;
    if (FcPatternGetInteger(font, FC_WIDTH, 0, &entry.width) != FcResultMatch) entry.width = FC_WIDTH_NORMAL;
    return true;
  }

  void LoadEntries(FcConfig* config) {
    // A pattern without properties matches every font in the configuration; the filtering is left
    // to ReadEntry.
    FcPattern* pattern = FcPatternCreate();
    // FcFontList returns only the properties named here. Leaving out FC_OUTLINE or FC_FONTFORMAT
    // would make IsSfnt refuse every font, so a property newly read in ReadEntry must be added to
    // this list as well.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_OUTLINE,
                                            FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    if (set) {
      for (int i = 0; i < set->nfont; ++i) {
        TEntry entry;
        if (!ReadEntry(set->fonts[i], entry)) continue;
        FcChar8* family = nullptr;
        // A font can carry several family names, for example in different languages. Its entry is
        // filed under each, so any of them reaches the file.
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
          std::u16string name = FromUtf8(family);
          entries_[FoldFaceName(name)].push_back(entry);
          // emplace keeps the spelling met first when two fonts write the same family with
          // different ASCII case.
          familyNames_.emplace(FoldFaceName(name), name);
        }
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // A stable order, so that equal-cost faces are picked the same way on every run.
    for (auto& [name, list] : entries_)
      std::sort(list.begin(), list.end(), [](const TEntry& a, const TEntry& b) {
        return std::tie(a.path, a.index) < std::tie(b.path, b.index);
      });
  }

  // The installed family a face name stands for, empty when unknown; `typeface` receives the
  // name the font reports.
  std::u16string ResolveLocked(std::u16string_view name, std::u16string& typeface) {
    if (name.empty()) return {};
    // Aliases are consulted before installed names: "ARIAL" gives the family "Liberation Sans"
    // with the typeface "Arial", even where a real Arial is installed. If none of an alias's
    // targets is present, the search goes on to the installed families.
    const std::u16string folded = FoldFaceName(name);
    for (const TAlias& alias : kAliases) {
      if (FoldFaceName(alias.windowsName) != folded) continue;
      for (const char* target : alias.families) {
        if (!target) continue;
        auto it = familyNames_.find(FoldFaceName(UTF8ToUTF16(target)));
        if (it != familyNames_.end()) {
          typeface = alias.windowsName;
          return it->second;
        }
      }
    }
    auto it = familyNames_.find(folded);
    if (it == familyNames_.end()) return {};
    typeface = it->second;
    return it->second;
  }

  // fontconfig's installed family for a face name that is neither installed nor in the alias
  // table, asked with the generic family of the document's class (Palatino Linotype: P052; Book
  // Antiqua as a roman face: DejaVu Serif). Empty where fontconfig knows the name no better than
  // it knows any sans-serif text: the default family serves there.
  std::u16string StandInLocked(std::u16string_view name, Byte familyClass) {
    if (name.empty()) return {};
    const std::pair<std::u16string, Byte> key{FoldFaceName(name), familyClass};
    auto cached = standInsByClass_.find(key);
    if (cached != standInsByClass_.end()) return cached->second;
    const char* generic = GenericOfClass(familyClass);
    std::u16string found = FirstTextFamilyLocked(UTF16ToUTF8(name), generic);
    // For a request that would end in a sans-serif face anyway, an answer equal to the plain
    // "sans-serif" one says nothing about the name. It is cleared so that Match goes on to the
    // default family. For roman, modern and script classes the answer is kept.
    const bool sansAnyway = !generic || familyClass == FF_SWISS;
    if (!found.empty() && sansAnyway && found == FirstTextFamilyLocked({}, "sans-serif"))
      found.clear();
    if (standInsByClass_.size() >= kMostKeptMatches) standInsByClass_.clear();
    standInsByClass_.emplace(key, found);
    return found;
  }

  // Whether `family` has the character set, where the set names a language at all.
  bool HasCharsetLocked(const std::u16string& family, Byte charset) {
    if (!CharsetLanguage(charset)) return true;
    const TFaceMatch match = PickLocked(family, family, FW_NORMAL, false);
    if (!match.face) return false;
    const std::vector<Byte>& sets = match.face->Charsets();
    return std::find(sets.begin(), sets.end(), charset) != sets.end();
  }

  // fontconfig's first installed family for `family` (when given), then `generic` (when given),
  // whose face draws Latin letters: not a symbol or dingbat face.
  std::u16string FirstTextFamilyLocked(const std::string& family, const char* generic) {
    std::u16string found;
    FcPattern* pattern = FcPatternCreate();
    // Order matters: fontconfig prefers families added earlier, so the generic one decides only
    // where the name itself brings no match.
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (generic) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcCharSet* latin = FcCharSetCreate();
    // Both cases of the alphabet go into the set, 52 letters in all, and a candidate has to
    // contain every one of them.
    for (FcChar32 c = 'a'; c <= 'z'; ++c) {
      FcCharSetAddChar(latin, c);
      FcCharSetAddChar(latin, c - 'a' + 'A');
    }
    FcResult result;
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
      // Each candidate passes the cheap tests first: properties in the pattern, then the index,
      // then the font's tables. The face is opened last, to prove that the family returned can
      // really be drawn with.
      for (int i = 0; i < set->nfont && found.empty(); ++i) {
        FcPattern* font = set->fonts[i];
        TEntry entry;
        FcChar8* name = nullptr;
        FcCharSet* has = nullptr;
        if (!ReadEntry(font, entry) || FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch ||
            FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetIsSubset(latin, has))
          continue;
        auto known = familyNames_.find(FoldFaceName(FromUtf8(name)));
        TFontTables tables;
        if (known == familyNames_.end() || !TFontFace::ReadTables(entry.path, entry.index, tables) ||
            tables.IsSymbolCharsetOnly() || !OpenLocked(entry.path, entry.index))
          continue;
        found = known->second;
      }
      FcFontSetDestroy(set);
    }
    FcCharSetDestroy(latin);
    FcPatternDestroy(pattern);
    return found;
  }

  // For an unknown name with a character set the default family lacks: a family that has it.
  std::u16string FamilyForCharsetLocked(Byte charset) {
    const char* language = CharsetLanguage(charset);
    // Empty tells Match to stay with what it has. It is returned when the set names no language,
    // when the default family already supports the set, and when no suitable family is found.
    if (!language) return {};
    TFaceMatch def = PickLocked(defaultFamily_, defaultFamily_, FW_NORMAL, false);
    if (def.face) {
      const std::vector<Byte>& sets = def.face->Charsets();
      if (std::find(sets.begin(), sets.end(), charset) != sets.end()) return {};
    }
    auto cached = charsetFamilies_.find(charset);
    if (cached != charsetFamilies_.end()) return cached->second;
    std::u16string family;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // FcFontMatch returns the closest font even if it lacks the language, so the result is checked
    // afterwards. Requiring FcLangEqual also refuses a mere regional relative: a font with only
    // "zh-tw" does not serve for "zh-cn".
    if (FcPattern* font = FcFontMatch(nullptr, pattern, &result)) {
      FcLangSet* has = nullptr;
      FcChar8* name = nullptr;
      if (IsSfnt(font) && FcPatternGetLangSet(font, FC_LANG, 0, &has) == FcResultMatch &&
          FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual &&
          FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch) {
        auto it = familyNames_.find(FoldFaceName(FromUtf8(name)));
        if (it != familyNames_.end()) family = it->second;
      }
      FcPatternDestroy(font);
    }
    FcLangSetDestroy(langs);
    FcPatternDestroy(pattern);
    charsetFamilies_[charset] = family;
    return family;
  }

  // Takes the entry with the lowest cost. Asked for 700 italic in a family with Regular 400, Bold
  // 700 and Italic 400, the costs are 10300, 10000 and 300: Italic wins, and its bold is
  // simulated. An unknown family gives a match that has the typeface but no face.
  TFaceMatch PickLocked(const std::u16string& family, const std::u16string& typeface, int weight, bool italic) {
    TFaceMatch match;
    match.typeface = typeface;
    auto it = entries_.find(FoldFaceName(family));
    if (it == entries_.end()) return match;
    // Zero or less means normal weight, as in a LOGFONT; other values are held within 1 to 1000.
    const double wanted = weight <= 0 ? 400 : std::clamp(weight, 1, 1000);
    const TEntry* best = nullptr;
    double bestCost = 0;
    for (const TEntry& e : it->second) {
      const bool slanted = e.slant != FC_SLANT_ROMAN;
      // Width counts twentyfold: a condensed face at 75 against the normal 100 costs 500, as much
      // as 500 units of weight. Weight and width together stay well under the 10000 charged for
      // the wrong slant, so slant is decided first.
      double cost = std::abs(e.weight - wanted) + std::abs(e.width - FC_WIDTH_NORMAL) * 20.0;
      if (slanted != italic) cost += 10000;
      // A true italic beats an oblique face that is otherwise equal.
      if (italic && e.slant == FC_SLANT_OBLIQUE) cost += 1;
      // The strict comparison keeps the earlier entry on a tie, which is what makes the sorted
      // order of the entries matter.
      if (!best || cost < bestCost) {
        best = &e;
        bestCost = cost;
      }
    }
    if (best) {
      match.face = OpenLocked(best->path, best->index);
      // Bold is simulated only across a clear gap. A 600 face serves a request for 700 as it is,
      // while a 500 face is emboldened for it.
      match.simulateBold = wanted >= 600 && best->weight < 550;
      match.simulateItalic = italic && best->slant == FC_SLANT_ROMAN;
    }
    if (!match.face) {  // the best file is unreadable: take any readable face of the family
      for (const TEntry& e : it->second)
        if ((match.face = OpenLocked(e.path, e.index))) break;
    }
    return match;
  }

  std::shared_ptr<TFontFace> OpenLocked(const std::string& path, int index) { return TFontFace::Open(path, index); }

  // fontconfig's first installed family for `family` whose face has TrueType outlines and reads
  // Unicode text (not a symbol-only face); empty when there is none.
  std::u16string FirstTrueTypeFamilyLocked(const std::string& family) {
    std::u16string found;
    FcPattern* pattern = FcPatternCreate();
    // Callers pass either a real family name or a generic such as "serif"; fontconfig takes both
    // as family strings.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont && found.empty(); ++i) {
        TEntry entry;
        FcChar8* name = nullptr;
        if (!ReadEntry(set->fonts[i], entry) || FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
          continue;
        auto known = familyNames_.find(FoldFaceName(FromUtf8(name)));
        TFontTables tables;
        if (known == familyNames_.end() || !TFontFace::ReadTables(entry.path, entry.index, tables)) continue;
        if (tables.HasTrueTypeOutlines() && !tables.IsSymbolCharsetOnly() && OpenLocked(entry.path, entry.index))
          found = known->second;
      }
      FcFontSetDestroy(set);
    }
    FcPatternDestroy(pattern);
    return found;
  }

  // Asks fontconfig for fonts near the primary's family, weight and slant that contain the
  // character, and returns the first that really has a glyph for it. The result is a face rather
  // than a family name, so the index is not consulted.
  std::shared_ptr<TFontFace> SearchLocked(const TFontFace& primary, char32_t c, int weight, bool italic) {
    std::shared_ptr<TFontFace> found;
    FcPattern* pattern = FcPatternCreate();
    std::string family = UTF16ToUTF8(primary.FamilyName());
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    // The reverse of the conversion in ReadEntry: the pattern needs fontconfig's scale, so 400
    // goes in as 80.
    FcPatternAddDouble(pattern, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight <= 0 ? 400 : weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (set) {
      for (int i = 0; i < set->nfont && !found; ++i) {
        FcPattern* font = set->fonts[i];
        FcCharSet* has = nullptr;
        // The character set in the pattern rules out candidates without touching their files.
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, c)) continue;
        TEntry entry;
        if (!ReadEntry(font, entry)) continue;
        if (entry.path == primary.Path() && entry.index == primary.Index()) continue;
        std::shared_ptr<TFontFace> face = OpenLocked(entry.path, entry.index);
        // The opened face has the last word, since glyph 0 is the missing-glyph box whatever the
        // pattern claims.
        if (face && face->GlyphIndex(c) != 0) found = face;
      }
      FcFontSetDestroy(set);
    }
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return found;
  }

  // The family class bits of a LOGFONT's lfPitchAndFamily; a value no class has counts as none.
  static Byte KnownFamilyClass(Byte pitchAndFamily) {
    // The class sits in the upper four bits: 0x12 gives 0x10, FF_ROMAN. 0x73 gives 0x70, which
    // lies above FF_DECORATIVE (0x50) and so becomes FF_DONTCARE.
    const Byte familyClass = pitchAndFamily & 0xF0;
    return familyClass <= FF_DECORATIVE ? familyClass : FF_DONTCARE;
  }

  // The CSS generic family fontconfig knows for a family class. A decorative face has none: the
  // generic "fantasy" is a dingbat face here, which draws no letters.
  static const char* GenericOfClass(Byte familyClass) {
    switch (familyClass) {
      case FF_ROMAN: return "serif";
      case FF_SWISS: return "sans-serif";
      case FF_MODERN: return "monospace";
      case FF_SCRIPT: return "cursive";
      default: return nullptr;
    }
  }

  // trimmed face name, weight, italic, charset, family class
  using TMatchKey = std::tuple<std::u16string, int, bool, Byte, Byte>;
  // Bounds the kept answers where a caller makes up face names without end.
  static constexpr std::size_t kMostKeptMatches = 4096;

  std::mutex mutex_;
  std::map<TMatchKey, TFaceMatch> matches_;
  std::map<std::u16string, std::vector<TEntry>> entries_;  // by folded family name
  // Filled together with entries_ under the same keys, so a family found here has at least one
  // entry there.
  std::map<std::u16string, std::u16string> familyNames_;   // folded -> as installed
  std::u16string defaultFamily_;
  // An empty value records that no installed family was found for the set.
  std::map<Byte, std::u16string> charsetFamilies_;
  std::map<std::pair<std::uint32_t, std::u16string>, std::u16string> codePageFamilies_;  // by pages, folded family
  std::map<std::u16string, std::u16string> standIns_;  // by installed family
  std::map<std::pair<std::u16string, Byte>, std::u16string> standInsByClass_;  // by folded name, family class
  // Faces found for characters of a primary face, by 256-character block.
  std::map<std::pair<const TFontFace*, std::uint32_t>, std::vector<std::shared_ptr<TFontFace>>> fallbacks_;
  // Like fallbacks_, keyed by the address of the primary face. This depends on faces staying open
  // for the process's life; a reused address would inherit another face's answers.
  std::set<std::pair<const TFontFace*, char32_t>> missing_;
};

}  // namespace

TFaceMatch MatchFontFace(std::u16string_view faceName, int weight, bool italic, Byte charset, Byte family) {
  return TCatalog::Get().Match(faceName, weight, italic, charset, family);
}

std::shared_ptr<TFontFace> FindFallbackFace(const TFontFace& primary, char32_t c, int weight, bool italic) {
  return TCatalog::Get().Fallback(primary, c, weight, italic);
}

// Does not create the catalog, so a toolkit can call it before any font has been looked up.
void ShareFontconfigWithToolkit() { fontconfigShared = true; }

std::vector<std::u16string> InstalledFontFamilies() { return TCatalog::Get().Families(); }

std::vector<Byte> FontFamilyCharsets(std::u16string_view family) { return TCatalog::Get().Charsets(family); }

bool IsSymbolOnlyFamily(std::u16string_view family) {
  // An unknown family has an empty list and therefore counts as not symbol-only, as does one
  // offering the symbol set beside others.
  const std::vector<Byte> charsets = FontFamilyCharsets(family);
  return charsets.size() == 1 && charsets.front() == SYMBOL_CHARSET;
}

std::u16string DefaultFontFamily() { return TCatalog::Get().DefaultFamily(); }

std::u16string FamilyForCodePages(std::uint32_t codePages, std::u16string_view family) {
  return TCatalog::Get().CodePageFamily(codePages, family);
}

std::u16string TrueTypeFamilyFor(std::u16string_view family) { return TCatalog::Get().TrueTypeStandIn(family); }

}  // namespace platform
