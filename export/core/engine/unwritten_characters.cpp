// The tally of characters written as "?" and its warnings.
#include "export/core/engine/unwritten_characters.h"

#include <algorithm>

#include "foundation/text/lost_characters.h"

namespace ox {

namespace {

// Enough to find them; a long list would not help more.
constexpr std::size_t kCharactersNamed = 3;

}  // namespace

void ToxUnwrittenCharacters::Add(platform::Cardinal codePage, char32_t character, platform::Integer page) {
  Tally& tally = byCodePage_[codePage];
  ++tally.count;
  const bool known = std::any_of(tally.first.begin(), tally.first.end(),
                                 [&](const Lost& lost) { return lost.character == character; });
  if (known) return;
  if (tally.first.size() < kCharactersNamed)
    tally.first.push_back({character, page});
  else
    tally.more = true;
}

std::vector<std::string> ToxUnwrittenCharacters::Warnings() const {
  std::vector<std::string> warnings;
  for (const auto& [codePage, tally] : byCodePage_) {
    std::string text = zt::LostCharactersLead(tally.count, codePage);
    // Characters first lost on the same page share its mention.
    for (std::size_t i = 0; i < tally.first.size(); ++i) {
      if (i > 0) text += ", ";
      text += zt::DescribeCharacter(tally.first[i].character);
      const platform::Integer page = tally.first[i].page;
      const bool lastOfPage = i + 1 == tally.first.size() || tally.first[i + 1].page != page;
      if (lastOfPage) text += page > 0 ? " on page " + std::to_string(page) : std::string(" outside the pages");
    }
    if (tally.more) text += " and more";
    warnings.push_back(std::move(text));
  }
  return warnings;
}

}  // namespace ox
