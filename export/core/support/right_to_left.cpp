#include "export/core/support/right_to_left.h"

#include <vector>

namespace ox {

namespace {

enum class CharClass { None, Digit, Neutral, RightToLeft, Other };

CharClass ClassOf(char16_t c) {
  if (c >= u'0' && c <= u'9') return CharClass::Digit;
  if ((c >= 32 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 126))
    return CharClass::Neutral;
  if ((c >= 1424 && c <= 1791) || (c >= 64286 && c <= 65023) || (c >= 65136 && c <= 65279)) return CharClass::RightToLeft;
  return CharClass::Other;
}

char16_t Mirrored(char16_t c) {
  switch (c) {
    case u'(': return u')';
    case u')': return u'(';
    case u'<': return u'>';
    case u'>': return u'<';
    case u'[': return u']';
    case u']': return u'[';
    case u'{': return u'}';
    case u'}': return u'{';
    default: return c;
  }
}

// The working values of one pass. Segments are in visual order; inside a right-to-left stretch
// each new piece goes in at InsertPos, left of the pieces before it.
class Reorderer {
 public:
  explicit Reorderer(const ToxNumberSeparators& separators) : separators_(separators) {}

  UnicodeString Run(const UnicodeString& text) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
      char16_t c = text[i];
      switch (ClassOf(c)) {
        case CharClass::Digit: Digit(c); break;
        case CharClass::Neutral:
          // Only brackets are mirrored, and none within the last two characters.
          if (!segments_.empty() && i + 2 < n) c = Mirrored(c);
          Neutral(c, i + 1 < n ? text[i + 1] : u'\0');
          break;
        case CharClass::RightToLeft: RightToLeft(c); break;
        case CharClass::Other: Other(c); break;
        case CharClass::None: break;
      }
    }
    Finish();
    UnicodeString result;
    result.reserve(n);
    for (const UnicodeString& segment : segments_) result += segment;
    return result;
  }

 private:
  bool LtrContext() const { return !ltr_.empty() || segments_.empty(); }
  void FlushLtr() {
    ltr_ += run_;
    segments_.push_back(ltr_);
    ltr_.clear();
    insertPos_ = segments_.size();
  }
  void Insert(const UnicodeString& piece) {
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(insertPos_), piece);
  }
  void InsertRun() { Insert(run_); }
  // The held number (or currency sign) goes in with the run that completes it.
  void InsertPending() {
    if (pending_.empty()) {
      InsertRun();
      return;
    }
    pending_ += run_;
    Insert(pending_);
    pending_.clear();
  }
  // A held currency sign that no number followed.
  void ReleasePending() {
    if (pending_.empty()) return;
    Insert(pending_);
    pending_.clear();
  }
  // A number ends the left-to-right text it belongs to, or goes into the stretch with what
  // it held back.
  void EndNumber() {
    if (LtrContext())
      FlushLtr();
    else
      InsertPending();
  }
  template <class F>
  void EndNeutrals(F inStretch) {
    if (LtrContext()) {
      FlushLtr();
    } else {
      ReleasePending();
      inStretch();
    }
  }
  bool IsNumberSeparator(char16_t c) const {
    return c == separators_.ThousandSeparator || c == separators_.DecimalSeparator || c == separators_.TimeSeparator ||
           c == separators_.DateSeparator || c == u'$';
  }

  void Digit(char16_t c) {
    if (state_ != CharClass::Digit) {
      switch (state_) {
        case CharClass::Neutral:
          if (LtrContext())
            ltr_ += run_;
          else
            InsertRun();  // a held currency sign waits for the digits
          break;
        case CharClass::RightToLeft: InsertRun(); break;
        case CharClass::Other: ltr_ += run_; break;
        default: break;
      }
      run_.clear();
    }
    run_ += c;
    state_ = CharClass::Digit;
  }

  void Neutral(char16_t c, char16_t next) {
    if (state_ != CharClass::Neutral) {
      switch (state_) {
        case CharClass::RightToLeft: InsertRun(); break;
        case CharClass::Other: ltr_ += run_; break;
        case CharClass::Digit:
          if (LtrContext()) {
            ltr_ += run_;
          } else if ((IsNumberSeparator(c) && next >= u'0' && next <= u'9') || c == u'%') {
            // The number goes on: hold what it has so far, separator included.
            pending_ += run_;
            pending_ += c;
            run_.clear();
            return;
          } else {
            InsertPending();
          }
          break;
        default: break;
      }
      run_.clear();
    }
    // A currency sign may lead a number inside a right-to-left stretch; elsewhere it is text.
    if (!LtrContext() && separators_.CurrencyString.size() == 1 && c == separators_.CurrencyString[0])
      pending_ += c;
    else
      run_ += c;
    state_ = CharClass::Neutral;
  }

  void RightToLeft(char16_t c) {
    if (state_ != CharClass::RightToLeft) {
      switch (state_) {
        case CharClass::Digit: EndNumber(); break;
        case CharClass::Neutral:
          // Neutrals in a stretch read right to left.
          EndNeutrals([this] { Insert(UnicodeString(run_.rbegin(), run_.rend())); });
          break;
        case CharClass::Other: FlushLtr(); break;
        default: break;
      }
      run_.clear();
    }
    run_.insert(run_.begin(), c);
    state_ = CharClass::RightToLeft;
  }

  void Other(char16_t c) {
    if (state_ != CharClass::Other) {
      switch (state_) {
        case CharClass::Digit:
          if (LtrContext())
            ltr_ += run_;
          else
            InsertPending();
          break;
        case CharClass::Neutral:
          ReleasePending();
          ltr_ += run_;
          break;
        case CharClass::RightToLeft: InsertRun(); break;
        default: break;
      }
      run_.clear();
    }
    run_ += c;
    state_ = CharClass::Other;
  }

  void Finish() {
    if (!run_.empty()) {
      switch (state_) {
        case CharClass::Digit: EndNumber(); break;
        case CharClass::Neutral:
          EndNeutrals([this] { segments_.push_back(run_); });
          break;
        case CharClass::RightToLeft: InsertRun(); break;
        case CharClass::Other: FlushLtr(); break;
        case CharClass::None: break;
      }
      run_.clear();
    }
    // The text ended in a number's separator or "%", or in a currency sign.
    ReleasePending();
  }

  const ToxNumberSeparators& separators_;
  UnicodeString run_, ltr_, pending_;
  std::vector<UnicodeString> segments_;
  std::size_t insertPos_ = 0;
  CharClass state_ = CharClass::None;
};

}  // namespace

UnicodeString ReorderRightToLeftText(const UnicodeString& Text, const ToxNumberSeparators& Separators) {
  return Reorderer(Separators).Run(Text);
}

}  // namespace ox
