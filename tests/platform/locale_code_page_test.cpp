// The system ANSI code page that a POSIX locale's language stands for.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/locale_code_page.h"

namespace platform {
namespace {

struct LocaleCase {
  const char* locale;
  Cardinal codePage;
};

const LocaleCase kLocales[] = {
    // No locale, the C locale and languages written in Western European letters.
    {"", 1252}, {"C", 1252}, {"POSIX", 1252}, {"C.UTF-8", 1252}, {"en_US.UTF-8", 1252}, {"de_DE.utf8", 1252},
    {"fr_FR@euro", 1252}, {"pt_BR", 1252}, {"ca_ES@valencia", 1252},
    // Cyrillic; Serbian unless its locale says Latin.
    {"ru_RU.UTF-8", 1251}, {"uk_UA.UTF-8", 1251}, {"bg_BG", 1251}, {"be_BY.UTF-8", 1251}, {"mk_MK.UTF-8", 1251},
    {"sr_RS.UTF-8", 1251}, {"kk_KZ.UTF-8", 1251}, {"RU_ru", 1251},
    // Central European, Serbian in Latin letters among them.
    {"cs_CZ.UTF-8", 1250}, {"pl_PL", 1250}, {"hu_HU.UTF-8", 1250}, {"sk_SK", 1250}, {"sl_SI", 1250},
    {"hr_HR.UTF-8", 1250}, {"ro_RO", 1250}, {"sq_AL.UTF-8", 1250}, {"bs_BA", 1250}, {"sr_RS.UTF-8@latin", 1250},
    {"sr_RS@latin", 1250},
    // Turkish and Azerbaijani in Latin letters; Azerbaijani in Cyrillic.
    {"tr_TR.UTF-8", 1254}, {"az_AZ.UTF-8", 1254}, {"az_AZ@cyrillic", 1251},
    {"el_GR.UTF-8", 1253}, {"he_IL.UTF-8", 1255}, {"ar_EG.UTF-8", 1256}, {"fa_IR", 1256}, {"ur_PK", 1256},
    {"lt_LT.UTF-8", 1257}, {"lv_LV", 1257}, {"et_EE.UTF-8", 1257}, {"vi_VN", 1258}, {"th_TH.UTF-8", 874},
    // East Asian double-byte pages; Chinese by its territory.
    {"ja_JP.UTF-8", 932}, {"ko_KR.EUC-KR", 949}, {"zh_CN.GB18030", 936}, {"zh_SG", 936}, {"zh", 936},
    {"zh_TW.UTF-8", 950}, {"zh_HK.UTF-8", 950}, {"zh_MO", 950},
};

TEST(LocaleCodePage, TheLanguageOfTheLocaleGivesTheCodePage) {
  for (const LocaleCase& c : kLocales) EXPECT_EQ(AnsiCodePageOfLocale(c.locale), c.codePage) << '"' << c.locale << '"';
}

// LC_ALL before LC_CTYPE before LANG; an empty variable counts as not set.
TEST(LocaleCodePage, TheEnvironmentsLocaleOfCharacterTypes) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  setenv("LC_ALL", "", 1);
  unsetenv("LC_CTYPE");
  unsetenv("LANG");
  EXPECT_EQ(EnvironmentCharacterLocale(), "");
  setenv("LANG", "ru_RU.UTF-8", 1);
  EXPECT_EQ(EnvironmentCharacterLocale(), "ru_RU.UTF-8");
  setenv("LC_CTYPE", "el_GR.UTF-8", 1);
  EXPECT_EQ(EnvironmentCharacterLocale(), "el_GR.UTF-8");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(EnvironmentCharacterLocale(), "C");
  for (const Saved& s : saved) {
    if (s.value)
      setenv(s.name, s.value->c_str(), 1);
    else
      unsetenv(s.name);
  }
}

}  // namespace
}  // namespace platform
