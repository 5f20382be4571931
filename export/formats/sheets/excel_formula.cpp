/*
 * Compiles the text of a formula into the token bytes of a BIFF5 formula, operands first and
 * operators after them. The text is either one expression or a single function call;
 * CompileExcelFormula drops the spaces, splits a call into its arguments and sends each through
 * WriteOperandText, which tells strings, ranges and expressions apart. All bytes pass through one
 * TokenWriter, which enforces the size limit. Any error throws EExcelFormulaError, so a caller
 * never receives half a formula.
 */
#include "export/formats/sheets/excel_formula.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

using platform::UnicodeString;
using Limits = ToxExcelFormulaLimits;

// Names are stored in upper case, and the lookup compares them exactly.
struct FunctionEntry {
  const char* name;
  int number;
};

// The built-in functions and their numbers in the BIFF function table.
constexpr FunctionEntry kFunctions[] = {
    {"COUNT", 0}, {"IF", 1}, {"ISNA", 2}, {"ISERROR", 3}, {"SUM", 4}, {"AVERAGE", 5}, {"MIN", 6}, {"MAX", 7},
    {"ROW", 8}, {"COLUMN", 9}, {"NA", 10}, {"NPV", 11}, {"STDEV", 12}, {"DOLLAR", 13}, {"FIXED", 14}, {"SIN", 15},
    {"COS", 16}, {"TAN", 17}, {"ATAN", 18}, {"PI", 19}, {"SQRT", 20}, {"EXP", 21}, {"LN", 22}, {"LOG10", 23},
    {"ABS", 24}, {"INT", 25}, {"SIGN", 26}, {"ROUND", 27}, {"LOOKUP", 28}, {"INDEX", 29}, {"REPT", 30}, {"MID", 31},
    {"LEN", 32}, {"VALUE", 33}, {"TRUE", 34}, {"FALSE", 35}, {"AND", 36}, {"OR", 37}, {"NOT", 38}, {"MOD", 39},
    {"DCOUNT", 40}, {"DSUM", 41}, {"DAVERAGE", 42}, {"DMIN", 43}, {"DMAX", 44}, {"DSTDEV", 45}, {"VAR", 46},
    {"DVAR", 47}, {"TEXT", 48}, {"LINEST", 49}, {"TREND", 50}, {"LOGEST", 51}, {"GROWTH", 52}, {"PV", 56},
    {"FV", 57}, {"NPER", 58}, {"PMT", 59}, {"RATE", 60}, {"MIRR", 61}, {"IRR", 62}, {"RAND", 63}, {"MATCH", 64},
    {"DATE", 65}, {"TIME", 66}, {"DAY", 67}, {"MONTH", 68}, {"YEAR", 69}, {"WEEKDAY", 70}, {"HOUR", 71},
    {"MINUTE", 72}, {"SECOND", 73}, {"NOW", 74}, {"AREAS", 75}, {"ROWS", 76}, {"COLUMNS", 77}, {"OFFSET", 78},
    {"SEARCH", 82}, {"TRANSPOSE", 83}, {"TYPE", 86}, {"ATAN2", 97}, {"ASIN", 98}, {"ACOS", 99}, {"CHOOSE", 100},
    {"HLOOKUP", 101}, {"VLOOKUP", 102}, {"ISREF", 105}, {"LOG", 109}, {"CHAR", 111}, {"LOWER", 112},
    {"UPPER", 113}, {"PROPER", 114}, {"LEFT", 115}, {"RIGHT", 116}, {"EXACT", 117}, {"TRIM", 118},
    {"REPLACE", 119}, {"SUBSTITUTE", 120}, {"CODE", 121}, {"FIND", 124}, {"CELL", 125}, {"ISERR", 126},
    {"ISTEXT", 127}, {"ISNUMBER", 128}, {"ISBLANK", 129}, {"T", 130}, {"N", 131}, {"DATEVALUE", 140},
    {"TIMEVALUE", 141}, {"SLN", 142}, {"SYD", 143}, {"DDB", 144}, {"INDIRECT", 148}, {"CALL", 150}, {"CLEAN", 162},
    {"MDETERM", 163}, {"MINVERSE", 164}, {"MMULT", 165}, {"IPMT", 167}, {"PPMT", 168}, {"COUNTA", 169},
    {"PRODUCT", 183}, {"FACT", 184}, {"DPRODUCT", 189}, {"ISNONTEXT", 190}, {"STDEVP", 193}, {"VARP", 194},
    {"DSTDEVP", 195}, {"DVARP", 196}, {"TRUNC", 197}, {"ISLOGICAL", 198}, {"DCOUNTA", 199}, {"ROUNDUP", 212},
    {"ROUNDDOWN", 213}, {"RANK", 216}, {"ADDRESS", 219}, {"DAYS360", 220}, {"TODAY", 221}, {"VDB", 222},
    {"MEDIAN", 227}, {"SUMPRODUCT", 228}, {"SINH", 229}, {"COSH", 230}, {"TANH", 231}, {"ASINH", 232},
    {"ACOSH", 233}, {"ATANH", 234}, {"DGET", 235}, {"INFO", 244}, {"DB", 247}, {"FREQUENCY", 252},
    {"ERROR.TYPE", 261}, {"REGISTER.ID", 267}, {"AVEDEV", 269}, {"BETADIST", 270}, {"GAMMALN", 271},
    {"BETAINV", 272}, {"BINOMDIST", 273}, {"CHIDIST", 274}, {"CHIINV", 275}, {"COMBIN", 276}, {"CONFIDENCE", 277},
    {"CRITBINOM", 278}, {"EVEN", 279}, {"EXPONDIST", 280}, {"FDIST", 281}, {"FINV", 282}, {"FISHER", 283},
    {"FISHERINV", 284}, {"FLOOR", 285}, {"GAMMADIST", 286}, {"GAMMAINV", 287}, {"CEILING", 288},
    {"HYPGEOMDIST", 289}, {"LOGNORMDIST", 290}, {"LOGINV", 291}, {"NEGBINOMDIST", 292}, {"NORMDIST", 293},
    {"NORMSDIST", 294}, {"NORMINV", 295}, {"NORMSINV", 296}, {"STANDARDIZE", 297}, {"ODD", 298}, {"PERMUT", 299},
    {"POISSON", 300}, {"TDIST", 301}, {"WEIBULL", 302}, {"SUMXMY2", 303}, {"SUMX2MY2", 304}, {"SUMX2PY2", 305},
    {"CHITEST", 306}, {"CORREL", 307}, {"COVAR", 308}, {"FORECAST", 309}, {"FTEST", 310}, {"INTERCEPT", 311},
    {"PEARSON", 312}, {"RSQ", 313}, {"STEYX", 314}, {"SLOPE", 315}, {"TTEST", 316}, {"PROB", 317}, {"DEVSQ", 318},
    {"GEOMEAN", 319}, {"HARMEAN", 320}, {"SUMSQ", 321}, {"KURT", 322}, {"SKEW", 323}, {"ZTEST", 324},
    {"LARGE", 325}, {"SMALL", 326}, {"QUARTILE", 327}, {"PERCENTILE", 328}, {"PERCENTRANK", 329}, {"MODE", 330},
    {"TRIMMEAN", 331}, {"TINV", 332}, {"CONCATENATE", 336}, {"POWER", 337}, {"RADIANS", 342}, {"DEGREES", 343},
    {"SUBTOTAL", 344}, {"SUMIF", 345}, {"COUNTIF", 346}, {"COUNTBLANK", 347}, {"ROMAN", 354},
};
// Catches an entry lost or doubled by an edit; whoever adds a function has to raise the number.
static_assert(std::size(kFunctions) == 225);

// The function and cell tokens are of the value class, the area token of the reference class, so a
// function such as SUM receives the range itself and not a single value from it.
constexpr std::uint8_t kPtgAdd = 0x03, kPtgUminus = 0x13, kPtgStr = 0x17, kPtgInt = 0x1E, kPtgNum = 0x1F,
                       kPtgFuncVar = 0x42, kPtgArea = 0x25, kPtgRef = 0x44;

// ASCII letters only: WriteExpression refuses any other letter, since it can start neither an
// operand nor an operator.
bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigitOrSeparator(char16_t c, char16_t sep) { return (c >= u'0' && c <= u'9') || c == sep; }

// Collects token bytes and refuses what the record cannot hold.
class TokenWriter {
 public:
  // Keeps a reference, so the text must outlive the writer. It is used only for the error
  // messages.
  explicit TokenWriter(const UnicodeString& text) : text_(text) {}
  // Does not return, and the parsing code relies on that: what follows a failed check may assume
  // the check held.
  [[noreturn]] void Fail(const std::string& what) const {
    throw EExcelFormulaError("The formula '" + platform::UTF16ToUTF8(text_) + "' cannot be written: " + what);
  }
  void Byte(unsigned b) {
    // Tested before the byte is added, so a formula of exactly kTokenBytes still passes.
    if (bytes_.size() >= Limits::kTokenBytes)
      Fail("its tokens exceed the " + std::to_string(Limits::kTokenBytes) + " bytes of a formula");
    bytes_ += static_cast<char>(b & 0xFF);
  }
  // Low byte first: 0xC00B is written as 0B C0. Byte masks off the upper bits.
  void Word(unsigned w) {
    Byte(w);
    Byte(w >> 8);
  }
  std::string& Bytes() { return bytes_; }

 private:
  const UnicodeString& text_;
  std::string bytes_;
};

// A cell reference such as B12 or aa3: (row - 1, column).
std::pair<int, int> ParseCell(TokenWriter& out, const UnicodeString& s) {
  std::size_t i = 0;
  int column = 0;
  while (i < s.size() && IsLetter(s[i])) {
    // Letters count in base 26 without a zero: "AB" gives 1, then 1 * 26 + 2 = 28, which is
    // returned as column 27.
    column = column * 26 + (platform::UpperCaseW(UnicodeString(1, s[i]))[0] - u'A' + 1);
    // A third letter is refused at once, which also keeps the column number small.
    if (++i > 2) out.Fail("'" + platform::UTF16ToUTF8(s) + "' is no cell reference");
  }
  // Refuses letters without a row and a row without letters.
  if (i == 0 || i == s.size()) out.Fail("'" + platform::UTF16ToUTF8(s) + "' is no cell reference");
  int row = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < u'0' || s[i] > u'9') out.Fail("'" + platform::UTF16ToUTF8(s) + "' is no cell reference");
    row = row * 10 + (s[i] - u'0');
    // Stops a long run of digits before it can overflow; the range check below then refuses the
    // row.
    if (row > Limits::kMaxRow) break;
  }
  if (row < 1 || row > Limits::kMaxRow || column > Limits::kMaxColumn)
    out.Fail("'" + platform::UTF16ToUTF8(s) + "' lies beyond the sheet");
  return {row - 1, column - 1};
}

void WriteRef(TokenWriter& out, const UnicodeString& s) {
  const auto [row, column] = ParseCell(out, s);
  out.Byte(kPtgRef);
  // The row uses the low 14 bits, the two flags the rest. "B12" is row 11, column 1, and becomes
  // 44 0B C0 01.
  out.Word(static_cast<unsigned>(row) | 0xC000u);  // relative row and column
  out.Byte(static_cast<unsigned>(column));
}

void WriteNumber(TokenWriter& out, const UnicodeString& s, char16_t sep) {
  std::string text;
  for (char16_t c : s) text += c == sep ? '.' : static_cast<char>(c);
  // The integer token is unsigned and holds no fraction, so "-5" and "5.0" are written as doubles
  // even though their values are whole.
  const bool whole = text.find_first_of(".-") == std::string::npos;
  const auto value = platform::TryStrToFloat(text);
  // IsNumberText lets through a lone separator or several of them, so "." and "1.2.3" have to be
  // refused here.
  if (!value || text == "." || text == "-" || std::count(text.begin(), text.end(), '.') > 1)
    out.Fail("'" + platform::UTF16ToUTF8(s) + "' is no number");
  // 65535 takes 3 bytes as an integer, 65536 takes 9 as a double.
  if (whole && *value <= 65535) {
    out.Byte(kPtgInt);
    out.Word(static_cast<unsigned>(*value));
    return;
  }
  out.Byte(kPtgNum);
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(*value));
  // The double goes out with its lowest byte first, whatever the byte order of the machine.
  for (int i = 0; i < 8; ++i) out.Byte(static_cast<unsigned>(bits >> (8 * i)));
}

bool IsNumberText(const UnicodeString& s, char16_t sep) {
  // The minus is skipped only if something follows it, so a lone "-" is no number.
  const std::size_t start = s.size() > 1 && s[0] == u'-' ? 1 : 0;
  return start < s.size() && std::all_of(s.begin() + static_cast<long>(start), s.end(), [&](char16_t c) { return IsDigitOrSeparator(c, sep); });
}

// An operand: a number, a reference, or a negated one ("-A1": the reference, then a sign).
void WriteOperand(TokenWriter& out, const UnicodeString& s, char16_t sep) {
  // Numbers are tried first, so "-5" becomes one negative constant and only "-A1" needs the sign
  // token.
  if (IsNumberText(s, sep)) return WriteNumber(out, s, sep);
  if (s.size() > 1 && s[0] == u'-') {
    WriteRef(out, s.substr(1));
    out.Byte(kPtgUminus);
    return;
  }
  // Text such as "1A" is reported as a bad number, not as a bad reference.
  if (!s.empty() && IsDigitOrSeparator(s[0], sep)) out.Fail("'" + platform::UTF16ToUTF8(s) + "' is no number");
  WriteRef(out, s);
}

struct Operator {
  std::u16string text;
  int level;        // 1 comparisons, 2 "&", 3 "+" "-", 4 "*" "/", 5 "^"; 0 "("
  std::uint8_t ptg;
};

// Reads the operator at position i and moves i past it.
Operator ReadOperator(TokenWriter& out, const UnicodeString& s, std::size_t& i) {
  const char16_t c = s[i];
  // The two-character operators are tried first; otherwise "<=" would be read as "<" and the "="
  // after it refused.
  if ((c == u'<' || c == u'>') && i + 1 < s.size()) {
    const char16_t d = s[i + 1];
    if (c == u'<' && d == u'=') return i += 2, Operator{u"<=", 1, 0x0A};
    if (c == u'>' && d == u'=') return i += 2, Operator{u">=", 1, 0x0C};
    if (c == u'<' && d == u'>') return i += 2, Operator{u"<>", 1, 0x0E};
  }
  ++i;
  switch (c) {
    case u'+': return {u"+", 3, kPtgAdd};
    case u'-': return {u"-", 3, 0x04};
    case u'*': return {u"*", 4, 0x05};
    case u'/': return {u"/", 4, 0x06};
    case u'^':
    // "$" also stands for the power operator, so it cannot mark an absolute reference: "$A1" fails
    // because an operand is missing.
    case u'$': return {u"^", 5, 0x07};
    case u'&': return {u"&", 2, 0x08};
    case u'<': return {u"<", 1, 0x09};
    case u'=': return {u"=", 1, 0x0B};
    case u'>': return {u">", 1, 0x0D};
    default: break;
  }
  out.Fail("'" + platform::UTF16ToUTF8(UnicodeString(1, c)) + "' is no operator");
}

// The expression in postfix order, each token compiled as it leaves.
void WriteExpression(TokenWriter& out, const UnicodeString& s, char16_t sep) {
  // Operands are written at once, operators wait here until one of equal or lower level or a ")"
  // releases them. "A1+B2*3" comes out as A1, B2, 3, "*", "+": the "*" has the higher level and
  // leaves "+" waiting.
  std::vector<Operator> stack;  // above the bottom marker
  const auto push = [&](Operator op) {
    // The added one stands for the bottom marker, which counts towards the limit but is not
    // stored.
    if (stack.size() + 1 >= Limits::kStackEntries) out.Fail("it nests too deep");
    stack.push_back(std::move(op));
  };
  bool operandExpected = true;  // at the start, after "(" and after an operator
  std::size_t i = 0;
  while (i < s.size()) {
    const char16_t c = s[i];
    // A minus is a sign only where an operand may begin, as in "3*-2"; in "A1-B1" it is the
    // operator. The sign becomes part of the operand and so binds tighter than "^": "-A1^2" is the
    // square of -A1. A minus before "(" is not taken as a sign and is refused.
    const bool sign = c == u'-' && operandExpected && i + 1 < s.size() && (IsDigitOrSeparator(s[i + 1], sep) || IsLetter(s[i + 1]));
    if (IsDigitOrSeparator(c, sep) || IsLetter(c) || sign) {
      if (!operandExpected) out.Fail("an operator is missing");
      std::size_t end = i + 1;
      while (end < s.size() && (IsDigitOrSeparator(s[end], sep) || IsLetter(s[end]))) ++end;
      // This also holds inside the arguments of a function, so calls cannot be nested.
      if (end < s.size() && s[end] == u'(') out.Fail("a function call is allowed only as the whole formula");
      WriteOperand(out, s.substr(i, end - i), sep);
      i = end;
      operandExpected = false;
    } else if (c == u'(') {
      if (!operandExpected) out.Fail("an operator is missing");
      push({u"(", 0, 0});
      ++i;
    } else if (c == u')') {
      // Refuses "()" as well as an operator right before the closing parenthesis.
      if (operandExpected) out.Fail("an operand is missing");
      // Writes what was waiting inside the parentheses and then drops the "(" itself. Parentheses
      // leave no token; the order of the operators alone carries the grouping.
      while (!stack.empty() && stack.back().level != 0) {
        out.Byte(stack.back().ptg);
        stack.pop_back();
      }
      if (stack.empty()) out.Fail("its parentheses do not match");
      stack.pop_back();
      ++i;
    } else {
      if (operandExpected) out.Fail("an operand is missing");
      Operator op = ReadOperator(out, s, i);
      // Equal levels leave too, which makes operators group from the left: "8-3-2" is written as
      // (8-3)-2. An open "(" has level 0 and stops the loop, since real operators start at 1.
      while (!stack.empty() && stack.back().level >= op.level) {
        out.Byte(stack.back().ptg);
        stack.pop_back();
      }
      push(std::move(op));
      operandExpected = true;
    }
  }
  if (operandExpected) out.Fail("an operand is missing");
  for (; !stack.empty(); stack.pop_back()) {
    // A "(" still on the stack was never closed.
    if (stack.back().level == 0) out.Fail("its parentheses do not match");
    out.Byte(stack.back().ptg);
  }
}

void WriteOperandText(TokenWriter& out, const UnicodeString& s, char16_t sep) {
  if (s.find(u'"') != UnicodeString::npos) {
    UnicodeString inner;
    for (char16_t c : s)
      if (c != u'"') inner += c;
    const std::string bytes = platform::WideToAnsi(inner);
    // The limit counts ANSI bytes without the quotes, since the length has to fit the single byte
    // before the string.
    if (bytes.size() > Limits::kStringBytes) out.Fail("a string holds more than 255 bytes");
    out.Byte(kPtgStr);
    out.Byte(static_cast<unsigned>(bytes.size()));
    for (char b : bytes) out.Byte(static_cast<unsigned char>(b));
    return;
  }
  if (const std::size_t colon = s.find(u':'); colon != UnicodeString::npos) {
    // Both corners are parsed before anything is written, because the token holds the two rows
    // first and then the two columns. "A1:B3" becomes 25 00 C0 02 C0 00 01. A second colon makes
    // the right corner invalid.
    const auto [r1, c1] = ParseCell(out, s.substr(0, colon));
    const auto [r2, c2] = ParseCell(out, s.substr(colon + 1));
    out.Byte(kPtgArea);
    out.Word(static_cast<unsigned>(r1) | 0xC000u);
    out.Word(static_cast<unsigned>(r2) | 0xC000u);
    out.Byte(static_cast<unsigned>(c1));
    out.Byte(static_cast<unsigned>(c2));
    return;
  }
  if (s.empty()) out.Fail("an operand is missing");
  WriteExpression(out, s, sep);
}

// Spaces dropped except inside double-quoted strings.
UnicodeString WithoutSpaces(const UnicodeString& text) {
  UnicodeString result;
  bool quoted = false;
  for (char16_t c : text) {
    // The quotes themselves are kept for the later steps. After an unclosed one, spaces stay up to
    // the end.
    if (c == u'"') quoted = !quoted;
    if (c != u' ' || quoted) result += c;
  }
  return result;
}

}  // namespace

// Returns -1 for an unknown name, because 0 is a real number, that of COUNT.
int ExcelFunctionNumber(const std::string& Name) {
  for (const FunctionEntry& entry : kFunctions)
    if (Name == entry.name) return entry.number;
  return -1;
}

std::string CompileExcelFormula(const UnicodeString& Text, ToxExcelFormulaType FormulaType, char16_t DecimalSeparator) {
  const UnicodeString text = WithoutSpaces(Text);
  // The writer gets the original text, so messages show the formula as it was entered, spaces
  // included.
  TokenWriter out(Text);
  if (text.empty()) out.Fail("it is empty");
  if (FormulaType == ftExpression) {
    WriteOperandText(out, text, DecimalSeparator);
    return out.Bytes();
  }
  const std::size_t open = text.find(u'(');
  // The closing parenthesis must be the last character, so "SUM(A1)+1" is refused here.
  if (open == UnicodeString::npos || text.back() != u')') out.Fail("a function call needs its arguments in parentheses");
  const std::string name = platform::UpperCase(platform::UTF16ToUTF8(text.substr(0, open)));
  const int number = ExcelFunctionNumber(name);
  if (number < 0) out.Fail("'" + name + "' is no known function");
  // The 2 stands for the two parentheses: "SUM(A1,2)" has 9 characters and its "(" at 3, which
  // leaves the 4 characters "A1,2". For "PI()" nothing is left, the loop does not run and the
  // count stays 0.
  const UnicodeString arguments = text.substr(open + 1, text.size() - open - 2);
  unsigned count = 0;
  for (std::size_t i = 0; i < arguments.size();) {
    if (arguments[i] == u',') {
      ++i;
      continue;
    }
    std::size_t end;
    if (arguments[i] == u'"') {
      // A quoted argument ends at its closing quote, so a comma inside it does not split it.
      end = arguments.find(u'"', i + 1);
      if (end == UnicodeString::npos) out.Fail("a string has no closing quote");
      ++end;
    } else {
      // After the last comma find returns npos, and the minimum turns that into the end of the
      // text.
      end = std::min(arguments.find(u',', i), arguments.size());
    }
    WriteOperandText(out, arguments.substr(i, end - i), DecimalSeparator);
    if (++count > 30) out.Fail("a function takes at most 30 arguments");
    i = end;
  }
  // The function comes after its arguments and says how many of them it takes. "SUM(A1,2)" ends up
  // as 44 00 C0 00, 1E 02 00 and 42 02 04 00.
  out.Byte(kPtgFuncVar);
  out.Byte(count);
  out.Word(static_cast<unsigned>(number));
  return out.Bytes();
}

}  // namespace ox
