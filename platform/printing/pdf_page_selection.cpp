/*
 * Writes a copy of a PDF with only the chosen pages by copying byte ranges, not by rebuilding the
 * document. TPdfTokens cuts the bytes into tokens, ReadValue and ReadDictionary find where values
 * lie, and TPdfPageSelector reads the cross-reference table, checks the page tree, marks what is
 * still reachable and writes it. Objects keep their numbers, so the references in the copied bytes
 * still hold; only the page tree and the table are made anew. Input that fails a check ends in
 * EPrinter through NotAPrintJob. Tokens, values and keys are places or views in the caller's
 * bytes, which must stay unchanged during the call.
 */
#include "platform/printing/pdf_page_selection.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/printing/printer.h"

namespace platform {
namespace {

[[noreturn]] void NotAPrintJob() { throw EPrinter("The pages chosen cannot be taken from the print job"); }

// Word takes whatever has no kind of its own: keywords such as obj and R, real numbers, a single
// brace.
enum class TTokenKind { End, Integer, Name, String, Word, ArrayOpen, ArrayClose, DictOpen, DictClose };

struct TPdfToken {
  TTokenKind kind = TTokenKind::End;
  // Offsets into the whole text, not into the tokenizer's window, so they fit any tokenizer over
  // the same text.
  std::size_t begin = 0, end = 0;
  long long number = 0;  // of an integer
};

// A value with its place: an integer, a reference (its object number in `number`), or anything
// else as a span.
struct TPdfValue {
  TTokenKind kind = TTokenKind::End;
  // A reference keeps the kind Integer, so a test for a plain integer must look at this flag as
  // well.
  bool reference = false;
  std::size_t begin = 0, end = 0;
  long long number = 0;
};

bool IsPdfSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool IsPdfDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
         c == '%';
}

// The tokens of bytes [pos, end) of a PDF.
class TPdfTokens {
 public:
  TPdfTokens(std::string_view pdf, std::size_t pos, std::size_t end) : pdf_(pdf), pos_(pos), end_(std::min(end, pdf.size())) {}

  std::size_t Position() const { return pos_; }
  void Seek(std::size_t pos) { pos_ = pos; }
  std::string_view Text(const TPdfToken& token) const { return pdf_.substr(token.begin, token.end - token.begin); }
  std::string_view Text(const TPdfValue& value) const { return pdf_.substr(value.begin, value.end - value.begin); }

  void SkipSpace() {
    while (pos_ < end_) {
      if (IsPdfSpace(pdf_[pos_])) {
        ++pos_;
      } else if (pdf_[pos_] == '%') {
        while (pos_ < end_ && pdf_[pos_] != '\n' && pdf_[pos_] != '\r') ++pos_;
      } else {
        break;
      }
    }
  }

  // The first byte, and for angle brackets the one after it, decides the kind. At the end of the
  // window the token has kind End, and so has each one asked for after it, so a loop over tokens
  // must stop on End or refuse it.
  TPdfToken Next() {
    SkipSpace();
    TPdfToken token;
    token.begin = pos_;
    if (pos_ >= end_) return token;
    const char c = pdf_[pos_++];
    if (c == '[' || c == ']') {
      token.kind = c == '[' ? TTokenKind::ArrayOpen : TTokenKind::ArrayClose;
    } else if (c == '<' && pos_ < end_ && pdf_[pos_] == '<') {
      ++pos_;
      token.kind = TTokenKind::DictOpen;
    } else if (c == '>' && pos_ < end_ && pdf_[pos_] == '>') {
      ++pos_;
      token.kind = TTokenKind::DictClose;
    } else if (c == '<') {
      while (pos_ < end_ && pdf_[pos_] != '>') ++pos_;
      // One expression tests that a ">" was found and steps over it.
      if (pos_++ >= end_) NotAPrintJob();
      token.kind = TTokenKind::String;
    } else if (c == '(') {
      SkipLiteralString();
      token.kind = TTokenKind::String;
    } else if (c == '/') {
      while (pos_ < end_ && !IsPdfSpace(pdf_[pos_]) && !IsPdfDelimiter(pdf_[pos_])) ++pos_;
      token.kind = TTokenKind::Name;
    } else if (c == ')' || c == '>') {
      NotAPrintJob();
    } else {
      // A brace is a token by itself: "{add}" gives "{", "add" and "}".
      if (c != '{' && c != '}')
        while (pos_ < end_ && !IsPdfSpace(pdf_[pos_]) && !IsPdfDelimiter(pdf_[pos_])) ++pos_;
      token.kind = TTokenKind::Word;
      ReadInteger(token);
    }
    token.end = pos_;
    return token;
  }

 private:
  // After "(": up to its balancing ")", a backslash escaping the next byte.
  void SkipLiteralString() {
    // Inner parentheses count, escaped ones do not: in "(a(b)\))" the depth goes 1, 2, 1, the
    // escaped one is skipped, and the last one brings it to 0.
    int depth = 1;
    while (depth > 0) {
      if (pos_ >= end_) NotAPrintJob();
      const char c = pdf_[pos_++];
      if (c == '\\')
        ++pos_;
      else if (c == '(')
        ++depth;
      else if (c == ')')
        --depth;
    }
    pos_ = std::min(pos_, end_);
  }

  // A word of digits, with an optional sign, is an integer (of up to 15 digits).
  void ReadInteger(TPdfToken& token) const {
    std::size_t i = token.begin;
    const bool negative = pdf_[i] == '-';
    if (pdf_[i] == '+' || pdf_[i] == '-') ++i;
    // A sign alone stays a Word, and 15 digits cannot overflow the sum below. pos_ stands for the
    // token's end, which Next sets only after this call.
    if (i == pos_ || pos_ - i > 15) return;
    long long value = 0;
    for (; i < pos_; ++i) {
      if (pdf_[i] < '0' || pdf_[i] > '9') return;
      value = value * 10 + (pdf_[i] - '0');
    }
    token.kind = TTokenKind::Integer;
    token.number = negative ? -value : value;
  }

  std::string_view pdf_;
  std::size_t pos_, end_;
};

bool IsWord(const TPdfTokens& tokens, const TPdfToken& token, std::string_view word) {
  return token.kind == TTokenKind::Word && tokens.Text(token) == word;
}

// ReadValue and ReadDictionary call each other; the limit refuses deeply nested input before it
// can exhaust the stack.
constexpr int kMaxNesting = 64;

TPdfValue ReadValue(TPdfTokens& tokens, const TPdfToken& first, int depth = 0);

// The entries of a dictionary whose "<<" was read, by key (without its slash).
std::map<std::string_view, TPdfValue> ReadDictionary(TPdfTokens& tokens, int depth = 0) {
  std::map<std::string_view, TPdfValue> entries;
  for (;;) {
    const TPdfToken key = tokens.Next();
    if (key.kind == TTokenKind::DictClose) return entries;
    if (key.kind != TTokenKind::Name) NotAPrintJob();
    // A key given twice keeps its last value. The keys are views into the PDF text.
    entries[tokens.Text(key).substr(1)] = ReadValue(tokens, tokens.Next(), depth + 1);
  }
}

// Takes a value whose first token was already read and leaves `tokens` just behind it. Arrays and
// dictionaries are read through to find their end, but only their span is returned.
TPdfValue ReadValue(TPdfTokens& tokens, const TPdfToken& first, int depth) {
  if (depth > kMaxNesting) NotAPrintJob();
  TPdfValue value{first.kind, false, first.begin, first.end, first.number};
  switch (first.kind) {
    case TTokenKind::Integer: {
      // "n g R" is a reference.
      const std::size_t after = tokens.Position();
      const TPdfToken generation = tokens.Next();
      if (generation.kind == TTokenKind::Integer) {
        const TPdfToken r = tokens.Next();
        if (IsWord(tokens, r, "R")) {
          value.reference = true;
          value.end = r.end;
          return value;
        }
      }
      // No reference, so the tokens looked at ahead are given back: in "[12 0 15]" the reading
      // goes on right after 12.
      tokens.Seek(after);
      return value;
    }
    case TTokenKind::ArrayOpen:
      for (TPdfToken t = tokens.Next(); t.kind != TTokenKind::ArrayClose; t = tokens.Next())
        ReadValue(tokens, t, depth + 1);
      value.end = tokens.Position();
      return value;
    case TTokenKind::DictOpen:
      ReadDictionary(tokens, depth);
      value.end = tokens.Position();
      return value;
    case TTokenKind::Name:
    case TTokenKind::String:
    case TTokenKind::Word:
      return value;
    default:
      // A closing bracket or the end of the window where a value must start. The array loop above
      // relies on this to stop when its "]" is missing.
      NotAPrintJob();
  }
}

// An object of the cross-reference table, in use, with its bytes [begin, end).
struct TPdfObject {
  // A negative generation marks a free entry; Object() and the lists sorted by place go by that
  // sign.
  long long number = 0, generation = 0;
  std::size_t begin = 0, end = 0;
  bool kept = false;
};

class TPdfPageSelector {
 public:
  explicit TPdfPageSelector(std::string_view pdf) : pdf_(pdf) {}

  void Write(const std::set<int>& pages, const std::function<void(std::string_view)>& write) {
    ReadCrossReferences();
    // This reference and the pointers into kids_ below stay valid because neither vector grows
    // after this call.
    const TPdfObject& tree = PageTree();
    std::vector<const TPdfValue*> chosen;
    // The set is sorted and holds no page twice, so the pages come out in document order.
    for (const int page : pages) {
      if (page < 1 || static_cast<std::size_t>(page) > kids_.size()) NotAPrintJob();
      chosen.push_back(&kids_[static_cast<std::size_t>(page) - 1]);
    }
    if (chosen.empty()) NotAPrintJob();
    // Pages left out are never reached, whatever refers to them.
    std::vector<bool> leftOut(objects_.size());
    for (const TPdfValue& kid : kids_) leftOut[ObjectIndex(kid.number)] = true;
    // Must follow the loop above, since a page can be listed twice: with kids 4, 6, 4 and only
    // page 3 chosen, object 4 is left out first and then taken back.
    for (const TPdfValue* kid : chosen) leftOut[ObjectIndex(kid->number)] = false;
    KeepReachable(leftOut);

    std::string treeBytes = RewrittenTree(tree, chosen);
    std::vector<const TPdfObject*> byPlace;
    for (const TPdfObject& object : objects_)
      if (object.generation >= 0) byPlace.push_back(&object);
    std::sort(byPlace.begin(), byPlace.end(), [](const TPdfObject* a, const TPdfObject* b) { return a->begin < b->begin; });

    // The count of bytes handed to `write`, and so the offset in the new file at which the next
    // piece starts.
    std::size_t written = 0;
    const auto put = [&](std::string_view bytes) {
      write(bytes);
      written += bytes.size();
    };
    put(pdf_.substr(0, header_));
    std::vector<std::size_t> placed(objects_.size());
    for (const TPdfObject* object : byPlace) {
      if (!object->kept) continue;
      // Noted before the object is put, while `written` is still its start.
      placed[static_cast<std::size_t>(object->number)] = written;
      // `tree` refers to an element of objects_, so comparing addresses finds it.
      put(object == &tree ? std::string_view(treeBytes) : pdf_.substr(object->begin, object->end - object->begin));
    }
    // By now `written` is the place of the table itself, which "startxref" has to name.
    put(CrossReferences(placed, written));
  }

 private:
  // Makes no range check: it is for numbers that Object() has already accepted.
  std::size_t ObjectIndex(long long number) const { return static_cast<std::size_t>(number); }

  // The object `number` refers to when it is in use, else null.
  TPdfObject* Object(long long number) {
    if (number < 0 || static_cast<std::size_t>(number) >= objects_.size()) return nullptr;
    TPdfObject& object = objects_[static_cast<std::size_t>(number)];
    return object.generation >= 0 ? &object : nullptr;
  }

  // The table the last "startxref" points at: one section of one subsection from object 0,
  // its objects one after another between the header and the table.
  void ReadCrossReferences() {
    const std::size_t start = pdf_.rfind("startxref");
    if (start == std::string_view::npos) NotAPrintJob();
    TPdfTokens tail(pdf_, start + 9, pdf_.size());
    const TPdfToken at = tail.Next();
    if (at.kind != TTokenKind::Integer || at.number <= 0 || static_cast<std::size_t>(at.number) >= start) NotAPrintJob();
    table_ = static_cast<std::size_t>(at.number);

    // The window ends at "startxref", so the table and its trailer must lie before it.
    TPdfTokens tokens(pdf_, table_, start);
    const TPdfToken xref = tokens.Next();
    const TPdfToken first = tokens.Next();
    const TPdfToken count = tokens.Next();
    if (!IsWord(tokens, xref, "xref") || first.kind != TTokenKind::Integer || first.number != 0 ||
        count.kind != TTokenKind::Integer || count.number < 1)
      NotAPrintJob();
    // The count need not be bounded first: if it exceeds the entries present, the next token that
    // is no entry ends the reading.
    for (long long n = 0; n < count.number; ++n) {
      const TPdfToken offset = tokens.Next();
      const TPdfToken generation = tokens.Next();
      const TPdfToken use = tokens.Next();
      if (offset.kind != TTokenKind::Integer || generation.kind != TTokenKind::Integer || offset.number < 0 ||
          generation.number < 0 || generation.number > 65535 || !(IsWord(tokens, use, "n") || IsWord(tokens, use, "f")))
        NotAPrintJob();
      TPdfObject object{n, generation.number, static_cast<std::size_t>(offset.number), 0, false};
      // A free entry keeps its generation, negated less one.
      if (tokens.Text(use) == "f" || n == 0) object.generation = -1 - generation.number;
      objects_.push_back(object);
    }
    if (!IsWord(tokens, tokens.Next(), "trailer")) NotAPrintJob();
    const TPdfToken open = tokens.Next();
    if (open.kind != TTokenKind::DictOpen) NotAPrintJob();
    const auto trailer = ReadDictionary(tokens);
    // Kept as text because the new file repeats it unchanged; the table keeps its number of
    // entries, so a Size that was right stays right.
    trailer_ = pdf_.substr(open.begin, tokens.Position() - open.begin);
    // An updated or encrypted file is none that the printer writes.
    if (trailer.count("Prev") || trailer.count("XRefStm") || trailer.count("Encrypt")) NotAPrintJob();
    const auto root = trailer.find("Root");
    if (root == trailer.end() || !root->second.reference || !Object(root->second.number)) NotAPrintJob();
    root_ = root->second.number;

    std::vector<TPdfObject*> byPlace;
    for (TPdfObject& object : objects_)
      if (object.generation >= 0) byPlace.push_back(&object);
    std::sort(byPlace.begin(), byPlace.end(), [](const TPdfObject* a, const TPdfObject* b) { return a->begin < b->begin; });
    // The file must start with its version line, so no object can lie at offset 0.
    if (byPlace.empty() || byPlace.front()->begin == 0 || pdf_.substr(0, 5) != "%PDF-") NotAPrintJob();
    header_ = byPlace.front()->begin;
    for (std::size_t i = 0; i < byPlace.size(); ++i) {
      TPdfObject& object = *byPlace[i];
      // An object reaches to the next one, the last to the table: with objects at 15 and 80 and
      // the table at 200, the spans are 15 to 80 and 80 to 200. Two entries with the same offset,
      // or an object behind the table, give an empty span and are refused.
      object.end = i + 1 < byPlace.size() ? byPlace[i + 1]->begin : table_;
      if (object.begin >= object.end) NotAPrintJob();
      // Each entry must point at its own "n g obj", or the spans used for copying would be wrong.
      TPdfTokens head(pdf_, object.begin, object.end);
      const TPdfToken number = head.Next();
      const TPdfToken generation = head.Next();
      if (number.kind != TTokenKind::Integer || number.number != object.number || generation.kind != TTokenKind::Integer ||
          !IsWord(head, head.Next(), "obj"))
        NotAPrintJob();
    }
  }

  // The dictionary that object `object` is, read by `tokens` (placed after it).
  std::map<std::string_view, TPdfValue> DictionaryOf(const TPdfObject& object, TPdfTokens& tokens) {
    // The caller's tokenizer is replaced, so that it can go on to give the text of the entries
    // found.
    tokens = TPdfTokens(pdf_, object.begin, object.end);
    // Steps over "n g obj", which ReadCrossReferences has checked.
    for (int i = 0; i < 3; ++i) tokens.Next();
    if (tokens.Next().kind != TTokenKind::DictOpen) NotAPrintJob();
    return ReadDictionary(tokens);
  }

  // The catalogue's page tree, whose kids must all be pages.
  const TPdfObject& PageTree() {
    // The empty window is only a start; DictionaryOf puts the real one in.
    TPdfTokens tokens(pdf_, 0, 0);
    const auto catalogue = DictionaryOf(*Object(root_), tokens);
    const auto pages = catalogue.find("Pages");
    const TPdfObject* tree = pages != catalogue.end() && pages->second.reference ? Object(pages->second.number) : nullptr;
    if (!tree) NotAPrintJob();
    const auto entries = DictionaryOf(*tree, tokens);
    const auto kids = entries.find("Kids");
    const auto count = entries.find("Count");
    if (kids == entries.end() || kids->second.kind != TTokenKind::ArrayOpen || count == entries.end() ||
        count->second.kind != TTokenKind::Integer || count->second.reference)
      NotAPrintJob();
    // The places of both values are kept for RewrittenTree, which replaces just these.
    kidsValue_ = kids->second;
    countValue_ = count->second;
    // A page listed again is not read again.
    std::vector<bool> isPage(objects_.size());
    // Starts behind the "[" and still includes the closing "]", on which the loop ends.
    TPdfTokens inKids(pdf_, kidsValue_.begin + 1, kidsValue_.end);
    for (TPdfToken t = inKids.Next(); t.kind != TTokenKind::ArrayClose; t = inKids.Next()) {
      const TPdfValue kid = ReadValue(inKids, t);
      const TPdfObject* page = kid.reference ? Object(kid.number) : nullptr;
      // The catalogue stays whatever pages are left out.
      if (!page || page == tree || page->number == root_) NotAPrintJob();
      if (!isPage[ObjectIndex(page->number)]) {
        TPdfTokens pageTokens(pdf_, 0, 0);
        const auto pageEntries = DictionaryOf(*page, pageTokens);
        const auto type = pageEntries.find("Type");
        // An inner node of a deeper tree has the type /Pages and is refused, so a kid's position
        // in the array is its page number.
        if (type == pageEntries.end() || pageTokens.Text(type->second) != "/Page") NotAPrintJob();
        isPage[ObjectIndex(page->number)] = true;
      }
      kids_.push_back(kid);
    }
    if (countValue_.number != static_cast<long long>(kids_.size())) NotAPrintJob();
    return *tree;
  }

  // Marks what the trailer reaches, through every reference before an object's stream.
  void KeepReachable(const std::vector<bool>& leftOut) {
    // A stack of object numbers still to visit, filled by `follow` and emptied by the loop below.
    std::vector<long long> pending;
    const auto follow = [&](std::string_view bytes, std::size_t begin, std::size_t end) {
      TPdfTokens tokens(bytes, begin, end);
      // The two tokens before the current one: at the R of "7 0 R" they are 7 and 0, and 7 is put
      // on the stack.
      TPdfToken before2, before1;
      int depth = 0;
      for (TPdfToken t = tokens.Next(); t.kind != TTokenKind::End; t = tokens.Next()) {
        // Stream data are not PDF tokens, so the scan must stop before them; at depth 0 the
        // object's own dictionary is already closed.
        if (depth == 0 && (IsWord(tokens, t, "stream") || IsWord(tokens, t, "endobj"))) break;
        if (t.kind == TTokenKind::DictOpen || t.kind == TTokenKind::ArrayOpen) ++depth;
        if ((t.kind == TTokenKind::DictClose || t.kind == TTokenKind::ArrayClose) && depth > 0) --depth;
        if (IsWord(tokens, t, "R") && before2.kind == TTokenKind::Integer && before1.kind == TTokenKind::Integer)
          pending.push_back(before2.number);
        before2 = before1;
        before1 = t;
      }
    };
    // The trailer is a text of its own here, so its offsets start at 0.
    follow(trailer_, 0, trailer_.size());
    while (!pending.empty()) {
      TPdfObject* object = Object(pending.back());
      pending.pop_back();
      // What only a left-out page reaches is dropped with it. A reference to such a page may
      // remain in the copied bytes; its object is free in the new table, and PDF reads that as
      // null.
      if (!object || object->kept || leftOut[ObjectIndex(object->number)]) continue;
      // Set before its references are followed, so that circles, such as a page's Parent and the
      // tree's Kids, come to an end.
      object->kept = true;
      TPdfTokens head(pdf_, object->begin, object->end);
      for (int i = 0; i < 3; ++i) head.Next();
      follow(pdf_, head.Position(), object->end);
    }
  }

  // The page tree's bytes with the chosen kids and their count.
  std::string RewrittenTree(const TPdfObject& tree, const std::vector<const TPdfValue*>& chosen) const {
    std::string kids = "[";
    // Each kid is copied as it was written, so objects 4 and 9 give "[ 4 0 R 9 0 R ]".
    for (const TPdfValue* kid : chosen) kids += " " + std::string(pdf_.substr(kid->begin, kid->end - kid->begin));
    kids += " ]";
    const std::string count = std::to_string(chosen.size());
    struct TEdit {
      std::size_t begin, end;
      const std::string* text;
    };
    std::vector<TEdit> edits{{kidsValue_.begin, kidsValue_.end, &kids}, {countValue_.begin, countValue_.end, &count}};
    // Kids and Count may stand in either order in the dictionary, and the copying below runs
    // forward only.
    std::sort(edits.begin(), edits.end(), [](const TEdit& a, const TEdit& b) { return a.begin < b.begin; });
    std::string bytes;
    std::size_t from = tree.begin;
    for (const TEdit& edit : edits) {
      // Copies what lies between the last edit and this one, then the new text takes the place of
      // the old value.
      bytes.append(pdf_.substr(from, edit.begin - from));
      bytes += *edit.text;
      from = edit.end;
    }
    bytes.append(pdf_.substr(from, tree.end - from));
    return bytes;
  }

  // The table of the written objects (the others free, chained from object 0) and the trailer.
  std::string CrossReferences(const std::vector<std::size_t>& placed, std::size_t tableAt) const {
    const std::size_t count = objects_.size();
    // With 5 entries of which 2 and 4 are not kept, entry 0 points to 2, 2 to 4, and 4 keeps its
    // 0, which closes the chain.
    std::vector<std::size_t> freeNext(count, 0);
    std::size_t lastFree = 0;
    for (std::size_t n = 1; n < count; ++n)
      if (!objects_[n].kept) {
        freeNext[lastFree] = n;
        lastFree = n;
      }
    std::string table = "xref\n0 " + std::to_string(count) + "\n";
    char entry[32];
    for (std::size_t n = 0; n < count; ++n) {
      const TPdfObject& object = objects_[n];
      if (object.kept) {
        // A PDF table entry is exactly 20 bytes, the space before the line feed included, since
        // readers find entry n by its position.
        std::snprintf(entry, sizeof entry, "%010zu %05lld n \n", placed[n], object.generation);
      } else {
        // A dropped object's number is used again only with a later generation.
        const long long generation =
            n == 0 ? 65535 : object.generation >= 0 ? std::min(object.generation + 1, 65535LL) : -1 - object.generation;
        // An object dropped at generation 0 is freed with 1; one that was free already gets its
        // own number back, as -1 becomes 0 again. 65535 is the highest generation.
        std::snprintf(entry, sizeof entry, "%010zu %05lld f \n", freeNext[n], generation);
      }
      table += entry;
    }
    table += "trailer\n";
    table += trailer_;
    table += "\nstartxref\n" + std::to_string(tableAt) + "\n%%EOF\n";
    return table;
  }

  std::string_view pdf_;
  std::vector<TPdfObject> objects_;
  // header_ is the length of what precedes the first object, table_ the offset of the table in the
  // input.
  std::size_t header_ = 0, table_ = 0;
  std::string_view trailer_;
  long long root_ = 0;
  // In page order, page n at index n - 1, with a page listed twice standing here twice.
  std::vector<TPdfValue> kids_;
  TPdfValue kidsValue_, countValue_;
};

}  // namespace

// Hands the new file to `write` in pieces, in order; a piece is valid only during its call.
// EPrinter is thrown when the job fails a check, when `pages` is empty or when it names a page the
// job does not have, and in those cases `write` has not been called.
void SelectPdfPages(std::string_view pdf, const std::set<int>& pages,
                    const std::function<void(std::string_view)>& write) {
  TPdfPageSelector(pdf).Write(pages, write);
}

}  // namespace platform
