// Replacement of the variables in text: page number and count, date and time, document
// information and the caller's own variables.
#include <array>
#include <map>
#include <string>

#include "export/core/engine/document_engine.h"
#include "export/core/support/export_utils.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

// Date and time texts in the conventions of the English (United States) locale, the one the
// export pack writes whatever the user's: "3/7/2024", "Thursday, March 7, 2024", "2:05 PM",
// "2:05:09 PM".
constexpr std::array<const char*, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + platform::IntToStr(value); }

std::string ShortDateText(const platform::TSystemTimeParts& t) {
  return platform::IntToStr(t.month) + "/" + platform::IntToStr(t.day) + "/" + platform::IntToStr(t.year);
}

std::string LongDateText(const platform::TSystemTimeParts& t) {
  // Day 0 of the TDateTime count (1899-12-30) was a Saturday.
  const auto days = static_cast<long long>(platform::EncodeDateTime(platform::TSystemTimeParts{t.year, t.month, t.day}));
  const int weekday = static_cast<int>((days % 7 + 7 + 6) % 7);
  return std::string(kDayNames[static_cast<std::size_t>(weekday)]) + ", " +
         kMonthNames[static_cast<std::size_t>(t.month - 1)] + " " + platform::IntToStr(t.day) + ", " +
         platform::IntToStr(t.year);
}

std::string TimeText(const platform::TSystemTimeParts& t, bool seconds) {
  const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  return platform::IntToStr(hour12) + ":" + TwoDigits(t.minute) + (seconds ? ":" + TwoDigits(t.second) : "") +
         (t.hour < 12 ? " AM" : " PM");
}

bool IsPageVariable(const UnicodeString& variable) {
  const UnicodeString upper = platform::UpperCaseW(variable);
  return upper == u"<%PG#%>" || upper == u"<%PGCNT%>";
}

}  // namespace

UnicodeString ToxCustomDocumentEngine::ReplacePageVariables(const UnicodeString& Text) {
  UnicodeString result = WideReplaceText(Text, u"<%Pg#%>", AsciiToWide(platform::IntToStr(currentPage_)));
  return WideReplaceText(result, u"<%PgCnt%>", AsciiToWide(platform::IntToStr(pageCount_)));
}

UnicodeString ToxCustomDocumentEngine::ReplaceTextVariables(const UnicodeString& Text, bool replacePageVariables) {
  if (!preferences_->CalculateVariables() || Text.empty()) return Text;
  // Every variable opens with "<%": a text without it has nothing to replace.
  if (Text.find(u"<%") == UnicodeString::npos) return Text;
  UnicodeString result = replacePageVariables ? ReplacePageVariables(Text) : Text;
  // The clock is read anew for each of the four date and time variables.
  result = WideReplaceText(result, u"<%ShortDate%>", AsciiToWide(ShortDateText(platform::NowParts())));
  result = WideReplaceText(result, u"<%ShortTime%>", AsciiToWide(TimeText(platform::NowParts(), false)));
  result = WideReplaceText(result, u"<%LongDate%>", AsciiToWide(LongDateText(platform::NowParts())));
  result = WideReplaceText(result, u"<%LongTime%>", AsciiToWide(TimeText(platform::NowParts(), true)));
  result = WideReplaceText(result, u"<%Author%>", docInfo_.Author());
  result = WideReplaceText(result, u"<%Creator%>", docInfo_.Creator());
  result = WideReplaceText(result, u"<%Subject%>", docInfo_.Subject());
  result = WideReplaceText(result, u"<%Title%>", docInfo_.Title());
  if (!OnCalcVariables) return result;

  // User variables, in one pass: a variable is the text between a "%>" and the last "<%"
  // before it. The handler is asked once per name (names compare without case) and values are
  // never searched again, so a value that holds a variable, its own included, stays as it is.
  std::map<UnicodeString, UnicodeString> values;
  UnicodeString out;
  std::size_t from = 0;
  while (true) {
    const std::size_t close = result.find(u"%>", from);
    if (close == UnicodeString::npos) break;
    const std::size_t open = result.rfind(u"<%", close);
    if (open == UnicodeString::npos || open < from || open + 2 > close) {
      out.append(result, from, close + 2 - from);
      from = close + 2;
      continue;
    }
    const UnicodeString variable = result.substr(open, close + 2 - open);
    out.append(result, from, open - from);
    if (open + 2 == close || IsPageVariable(variable)) {
      out += variable;
    } else {
      const UnicodeString key = platform::UpperCaseW(variable);
      auto known = values.find(key);
      if (known == values.end()) {
        UnicodeString value;
        OnCalcVariables(this, result.substr(open + 2, close - open - 2), value);
        known = values.emplace(key, std::move(value)).first;
      }
      out += known->second;
    }
    from = close + 2;
  }
  return out.append(result, from, UnicodeString::npos);
}

}  // namespace ox
