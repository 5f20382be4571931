// The system ANSI code page that goes with the user's locale, as Windows picks it from the
// language of the system locale.
#pragma once

#include <string_view>

#include "platform/rtl/types.h"

namespace platform {

// The ANSI code page of a POSIX locale name (language[_territory][.codeset][@modifier]), taken
// from its language (and, for Chinese, its territory; for Serbian, Azerbaijani and Uzbek, its
// script modifier): 1250 Central European, 1251 Cyrillic, 1253 Greek, 1254 Turkish, 1255 Hebrew,
// 1256 Arabic, 1257 Baltic, 1258 Vietnamese, 874 Thai, 932 Japanese, 936 Simplified Chinese,
// 949 Korean, 950 Traditional Chinese; 1252 for every other language, for "C" and "POSIX" and
// for an empty name. The codeset plays no part: the ANSI code page follows the language.
Cardinal AnsiCodePageOfLocale(std::string_view locale);

// The locale that sets the character types of this process's environment: the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty; empty when none is.
std::string_view EnvironmentCharacterLocale();

}  // namespace platform
