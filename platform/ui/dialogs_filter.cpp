// Filter strings of the file dialogs and matching names against their masks.
#include <cstddef>

#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs_requests.h"

namespace platform {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Iterative wildcard match (linear backtracking on the last `*`).
bool WildMatch(std::string_view name, std::string_view mask) {
  std::size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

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
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string_view masks = TrimSpaces(parts[i + 1]);
    if (masks.empty()) continue;
    filters.push_back({std::string(parts[i]), std::string(masks)});
  }
  return filters;
}

bool MatchesFileMasks(std::string_view fileName, std::string_view masks) {
  std::size_t slash = fileName.find_last_of('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  std::size_t start = 0;
  while (start <= masks.size()) {
    std::size_t semi = masks.find(';', start);
    if (semi == std::string_view::npos) semi = masks.size();
    std::string_view mask = TrimSpaces(masks.substr(start, semi - start));
    // "*.*" matches names without a dot too, as on the desktop systems.
    if (!mask.empty() && (mask == "*.*" || WildMatch(fileName, mask))) return true;
    start = semi + 1;
  }
  return false;
}

}  // namespace platform
