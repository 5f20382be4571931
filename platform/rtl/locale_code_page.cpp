#include "platform/rtl/locale_code_page.h"

#include <array>
#include <cstdlib>

#include "platform/rtl/sysutils.h"

namespace platform {
namespace {

struct LanguagePage {
  std::string_view language;
  Cardinal codePage;
};

// Windows' ANSI code pages of the languages whose page is not 1252. Serbian is Cyrillic unless
// its locale says Latin; Azerbaijani and Uzbek are Latin unless it says Cyrillic.
constexpr auto kLanguagePages = std::to_array<LanguagePage>({
    {"ar", 1256}, {"az", 1254}, {"ba", 1251}, {"be", 1251}, {"bg", 1251}, {"bs", 1250}, {"cs", 1250},
    {"el", 1253}, {"et", 1257}, {"fa", 1256}, {"he", 1255}, {"hr", 1250}, {"hu", 1250}, {"iw", 1255},
    {"ja", 932},  {"kk", 1251}, {"ko", 949},  {"ky", 1251}, {"lt", 1257}, {"lv", 1257}, {"mk", 1251},
    {"mn", 1251}, {"pl", 1250}, {"ro", 1250}, {"ru", 1251}, {"sk", 1250}, {"sl", 1250}, {"sq", 1250},
    {"sr", 1251}, {"tg", 1251}, {"th", 874},  {"tr", 1254}, {"tt", 1251}, {"uk", 1251}, {"ur", 1256},
    {"uz", 1254}, {"vi", 1258}, {"zh", 936},
});

// The part of a locale name from after `start` up to the first of `stops` (or its end).
std::string_view LocaleNamePart(std::string_view name, char start, std::string_view stops) {
  const std::size_t from = name.find(start);
  if (from == std::string_view::npos) return {};
  const std::string_view rest = name.substr(from + 1);
  return rest.substr(0, rest.find_first_of(stops));
}

}  // namespace

Cardinal AnsiCodePageOfLocale(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  const std::string_view territory = LocaleNamePart(locale, '_', ".@");
  const std::string_view modifier = LocaleNamePart(locale, '@', ".");
  for (const LanguagePage& entry : kLanguagePages) {
    if (!SameText(entry.language, language)) continue;
    if (entry.language == "zh") {
      for (std::string_view traditional : {"TW", "HK", "MO"})
        if (SameText(territory, traditional)) return 950;
    }
    if (entry.language == "sr" && SameText(modifier, "latin")) return 1250;
    if ((entry.language == "az" || entry.language == "uz") && SameText(modifier, "cyrillic")) return 1251;
    return entry.codePage;
  }
  return 1252;
}

std::string_view EnvironmentCharacterLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

}  // namespace platform
