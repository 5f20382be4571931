// Filter strings of the file dialogs and matching names against their masks.
#include <algorithm>
#include <cstddef>

#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs_requests.h"

namespace platform {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Iterative wildcard match (linear backtracking on the last `*`).
bool WildMatch(std::string_view name, std::string_view mask) {
  // starM is the position of the last star seen and starN the place in the name where the text
  // after that star is currently tried.
  std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      // The star first matches nothing; the mismatch branch below lengthens it as needed.
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      // Lets the star take one more character and retries the rest of the mask. For "a.b.txt" and
      // "*.txt", the try at the first dot fails on "b", and the one at the second dot succeeds.
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Only stars may be left over, so "ab" does not match "ab?".
  return m == mask.size();
}

// "txt" for "*.txt"; empty for masks that name no one extension ("*.*", "a*.txt", "*.t?t").
std::string MaskExtension(std::string_view mask) {
  if (mask.size() < 3 || mask.substr(0, 2) != "*.") return {};
  std::string_view ext = mask.substr(2);
  if (ext.find_first_of("*?.") != std::string_view::npos) return {};
  return std::string(ext);
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// The extension after the last dot of the name's last component (without the dot); empty for
// none and for names that start with their only dot.
std::string_view NameExtension(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = fileName.find_last_of('.');
  // With start at 0, ".profile" has no extension; in "a.d/file" the dot lies before start.
  if (dot == std::string_view::npos || dot <= start) return {};
  return fileName.substr(dot + 1);
}

}  // namespace

// The results are views, so the text behind `masks` must outlive them. Blank pieces are dropped:
// "*.txt; ;*.log" gives two masks.
std::vector<std::string_view> SplitMasks(std::string_view masks) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= masks.size()) {
    std::size_t semi = masks.find(';', start);
    if (semi == std::string_view::npos) semi = masks.size();
    std::string_view mask = TrimSpaces(masks.substr(start, semi - start));
    if (!mask.empty()) out.push_back(mask);
    start = semi + 1;
  }
  return out;
}


// The first mask alone decides: "*.jpg;*.jpeg" gives "jpg", while "*.*;*.txt" gives an empty
// string.
std::string FilterExtension(const TFileFilter& filter) {
  const std::vector<std::string_view> masks = SplitMasks(filter.masks);
  return masks.empty() ? std::string() : MaskExtension(masks.front());
}

// `chosen` counts from 0, unlike the dialog's FilterIndex. With "*.csv" chosen, "report.txt"
// becomes "report.csv" if some filter has the mask "*.txt".
std::string NameFollowingFilter(std::string_view fileName, const std::vector<TFileFilter>& filters, std::size_t chosen) {
  if (chosen >= filters.size()) return std::string(fileName);
  const std::string wanted = FilterExtension(filters[chosen]);
  const std::string extension = LowerAscii(NameExtension(fileName));
  if (wanted.empty() || extension.empty() || extension == LowerAscii(wanted)) return std::string(fileName);
  // An extension that no filter names is taken as part of the name, so "report.v2" stays as it is.
  const bool named = std::any_of(filters.begin(), filters.end(), [&](const TFileFilter& f) {
    const std::vector<std::string_view> masks = SplitMasks(f.masks);
    return std::any_of(masks.begin(), masks.end(), [&](std::string_view m) { return LowerAscii(MaskExtension(m)) == extension; });
  });
  if (!named) return std::string(fileName);
  // Lowering ASCII keeps the length, so the size of the lowered extension fits the original name;
  // the 1 is the dot.
  const std::string_view stem = fileName.substr(0, fileName.size() - extension.size() - 1);
  // Avoids doubling: "a.csv.txt" switched to csv gives "a.csv", not "a.csv.csv".
  if (LowerAscii(NameExtension(stem)) == LowerAscii(wanted)) return std::string(stem);
  return std::string(stem) + "." + wanted;
}

std::vector<TFileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= filter.size()) {
    std::size_t bar = filter.find('|', start);
    if (bar == std::string_view::npos) bar = filter.size();
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<TFileFilter> filters;
  // Parts are read as description and masks; an unpaired last part is ignored. Pairs with blank
  // masks are skipped and take no index: in "Text|*.txt|None||All|*.*", All is the second filter.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string_view masks = TrimSpaces(parts[i + 1]);
    if (masks.empty()) continue;
    filters.push_back({std::string(parts[i]), std::string(masks)});
  }
  return filters;
}

bool MatchesFileMasks(std::string_view fileName, std::string_view masks) {
  // Masks are compared with the last path component only, so directory names cannot cause a match.
  std::size_t slash = fileName.find_last_of('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  // "*.*" matches names without a dot too, as on the desktop systems.
  for (std::string_view mask : SplitMasks(masks))
    if (mask == "*.*" || WildMatch(fileName, mask)) return true;
  return false;
}

}  // namespace platform
