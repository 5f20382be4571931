/*
 * Finds web addresses, e-mail addresses and file paths in plain text and turns each into a target
 * address. ExtractHyperlink locates the next candidate from a 1-based position. FindTextLinks
 * calls it repeatedly, trims and filters what it returns, and gets the target from LinkAddress.
 * The overload taking a word cut searches the line joined to the rest of its cut words, then maps
 * the results back to the line. Positions are 1-based in ExtractHyperlink and 0-based in the
 * returned links.
 */
#include "export/core/support/hyperlinks.h"

#include <algorithm>

#include "export/core/support/doc_utils.h"
#include "export/core/support/export_constants.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

bool IsLetterOrDigit(char16_t c) { return platform::IsCharAlphaNumericW(c); }

bool IsMailNameChar(char16_t c) { return IsLetterOrDigit(c) || c == u'-' || c == u'.' || c == u'_'; }

// A backslash or a blank is not a link character, so file paths cannot use this test and get their
// end from FindPathEnd.
bool IsLinkChar(char16_t c) { return IsLetterOrDigit(c) || std::u16string_view(u"%&+-./:=?_@").find(c) != std::u16string_view::npos; }

// Link characters that end a sentence rather than the link when they stand last.
bool EndsSentence(char16_t c) { return c == u'.' || c == u':' || c == u'?' || c == u'&'; }

// Prefix in lower case.
bool StartsWithNoCase(std::u16string_view Text, std::u16string_view Prefix) {
  if (Text.size() < Prefix.size()) return false;
  for (std::size_t i = 0; i < Prefix.size(); ++i) {
    const char16_t c = Text[i];
    if ((c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c) != Prefix[i]) return false;
  }
  return true;
}

// Whether the link holds nothing past its marker.
bool IsBareMarker(std::u16string_view Link) {
  const UnicodeString lower = platform::LowerCaseW(UnicodeString(Link));
  for (const std::u16string_view bare : {u"www.", u"http://", u"https://", u"ftp://"})
    if (bare.starts_with(lower)) return true;
  return false;
}

}  // namespace

void ExtractHyperlink(const UnicodeString& Text, Integer& Pos, UnicodeString& Link) {
  Link.clear();
  const Integer length = static_cast<Integer>(Text.size());
  const Integer from = std::max<Integer>(Pos, 1);  // 1-based start of the searched part
  if (from >= length) return;
  // 0-based positions inside S, the searched part without the text's last character.
  const UnicodeString S = platform::LowerCaseW(Text.substr(static_cast<std::size_t>(from - 1),
                                                           static_cast<std::size_t>(length - from)));
  // The size of S is one past its last index and serves as "nothing found yet" in the comparisons
  // below.
  const std::size_t none = S.size();
  std::size_t start = none;
  bool isPath = false;
  for (std::size_t m = 0; m < LinkMarkers.size(); ++m) {
    // S is in lower case, so upper-case schemes and hosts match. Its indexes are used on Text
    // later.
    std::size_t at = S.find(LinkMarkers[m]);
    if (at == UnicodeString::npos || at + 1 >= none) continue;
    if (m < 3) {
      if (at < start) start = at, isPath = false;
    } else if (m == 3) {
      // An e-mail address needs a dot after the at sign, before the link found so far.
      const std::size_t dot = S.find(u'.', at + 1);
      if (dot == UnicodeString::npos || dot > start) continue;
      while (at > 0 && IsMailNameChar(S[at - 1])) --at;
      if (at < start) start = at, isPath = false;
    } else {
      if (at == 0) continue;  // the drive letter lies before Pos
      // The comparison is strict, so on a tie the marker tried earlier keeps the link.
      if (at - 1 < start) start = at - 1, isPath = true;
    }
  }
  if (start == none) return;
  // The end is looked for in the whole text, so that a link at its end keeps its last character.
  const std::size_t first = static_cast<std::size_t>(from - 1) + start;
  const std::u16string_view rest = std::u16string_view(Text).substr(first);
  std::size_t size = 0;
  if (isPath) {
    const Integer pathEnd = FindPathEnd(UnicodeString(rest));
    // A positive pathEnd is the 1-based position just past the path, so 9 means 8 characters.
    size = pathEnd > 0 ? static_cast<std::size_t>(pathEnd) - 1 : std::min(rest.find(u' '), rest.size());
  } else {
    while (size < rest.size() && IsLinkChar(rest[size])) ++size;
  }
  Pos = static_cast<Integer>(first) + 1;
  Link = UnicodeString(rest.substr(0, size));
}

bool IsFilePathLink(std::u16string_view Link) {
  return Link.size() >= 3 && Link[1] == u':' && Link[2] == u'\\' &&
         ((Link[0] >= u'A' && Link[0] <= u'Z') || (Link[0] >= u'a' && Link[0] <= u'z'));
}

UnicodeString LinkAddress(std::u16string_view Link) {
  // Tested first, since a path such as C:\a@b holds an at sign and no slash and would otherwise
  // become a mail address.
  if (IsFilePathLink(Link)) return UnicodeString(Link);
  for (const std::u16string_view scheme : {u"http:", u"https:", u"ftp:", u"mailto:", u"file:"})
    if (StartsWithNoCase(Link, scheme)) return UnicodeString(Link);
  if (Link.find(u'@') != std::u16string_view::npos && Link.find(u'/') == std::u16string_view::npos)
    return u"mailto:" + UnicodeString(Link);
  return u"http://" + UnicodeString(Link);
}

std::vector<ToxTextLink> FindTextLinks(std::u16string_view Text) {
  const UnicodeString text(Text);
  std::vector<ToxTextLink> links;
  std::size_t from = 0;  // where the next link may start
  while (from < text.size()) {
    Integer pos = static_cast<Integer>(from) + 1;
    UnicodeString found;
    ExtractHyperlink(text, pos, found);
    if (found.empty() || pos < 1) break;
    const auto start = static_cast<std::size_t>(pos - 1);
    // Keeps the substring positions valid and the links in order without overlap.
    if (start < from || start + found.size() > text.size()) break;
    std::u16string_view link(found);
    const bool path = IsFilePathLink(link);
    // A path keeps its last characters, as its end was already chosen by FindPathEnd.
    if (!path)
      while (!link.empty() && EndsSentence(link.back())) link.remove_suffix(1);
    if (!link.empty() && !IsBareMarker(link)) links.push_back({start, link.size(), LinkAddress(link), path});
    // Steps at least one character, so that a link trimmed to nothing cannot stall the loop.
    // Trimmed characters are searched again.
    from = start + std::max<std::size_t>(link.size(), 1);
  }
  return links;
}

std::vector<ToxTextLink> FindTextLinks(std::u16string_view Text, const ToxWordCut* Cut) {
  if (!Cut) return FindTextLinks(Text);
  const UnicodeString joined = Cut->Before + UnicodeString(Text) + Cut->After;
  const std::u16string_view word(joined);
  const std::size_t from = Cut->Before.size(), to = from + Text.size();
  const auto allLinkChars = [](std::u16string_view part) { return std::all_of(part.begin(), part.end(), IsLinkChar); };
  std::vector<ToxTextLink> links;
  for (const ToxTextLink& link : FindTextLinks(word)) {
    const std::size_t start = link.Start, end = link.Start + link.Length;
    // A link wholly in Before or After has no characters on this line.
    if (end <= from || start >= to) continue;
    // Nothing the cut holds stops the link before its unknown part.
    if (!Cut->BeforeWhole && allLinkChars(word.substr(0, start))) continue;
    // An empty remainder also passes allLinkChars, so a link that touches an edge that is not
    // whole is dropped.
    if (!Cut->AfterWhole && allLinkChars(word.substr(end))) continue;
    const std::size_t first = std::max(start, from), last = std::min(end, to);
    links.push_back({first - from, last - first, link.Address, link.IsFilePath});
  }
  return links;
}

}  // namespace ox
