#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "cli.h"
#include "messages.h"

namespace datumwerk {

namespace {

// Lower case for ASCII and for the Latin-1 capitals À to Þ (two bytes in
// UTF-8, C3 80 to C3 9E, the lower forms 20 higher), which covers every
// letter of the region names. × (C3 97) has no lower form.
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < folded.size()) {
      const auto next = static_cast<unsigned char>(folded[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return folded;
}

bool StartsWordAt(std::string_view name, std::size_t i) {
  static constexpr std::string_view kSeparators = " -.(,";
  return i == 0 || kSeparators.find(name[i - 1]) != std::string_view::npos;
}

// A UTF-8 continuation byte: a prefix ending before one cuts a letter in two.
bool ContinuesLetter(std::string_view name, std::size_t i) {
  return i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;
}

// A prefix starts on a letter or digit: " " or "(" alone must not pick the
// one name that has a word after such a character. Bytes from 0x80 begin
// the UTF-8 letters; the names hold no other non-ASCII characters.
bool StartsOnLetterOrDigit(std::string_view prefix) {
  const auto c = static_cast<unsigned char>(prefix.front());
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80;
}

bool MatchesPrefix(std::string_view name, std::string_view prefix) {
  if (!StartsOnLetterOrDigit(prefix)) return false;
  for (std::size_t i = 0; i + prefix.size() <= name.size(); ++i)
    if (StartsWordAt(name, i) && name.substr(i, prefix.size()) == prefix &&
        !ContinuesLetter(name, i + prefix.size()))
      return true;
  return false;
}

template <typename Regions>
std::string NameList(const Regions& regions) {
  std::string list;
  for (const Region region : regions) {
    if (!list.empty()) list += ", ";
    list += std::string(RegionName(region));
  }
  return list;
}

Parsed<Region> Failure(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

std::vector<Region> RegionCandidates(std::string_view text) {
  const std::string wanted = Folded(text);
  std::vector<Region> candidates;
  if (wanted.empty()) return candidates;
  for (const Region region : kAllRegions) {
    const std::string name = Folded(RegionName(region));
    if (name == wanted) return {region};
    if (MatchesPrefix(name, wanted)) candidates.push_back(region);
  }
  return candidates;
}

Parsed<Region> ParseRegion(std::string_view text) {
  if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int region = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), region);
    if (error == std::errc() && end == text.data() + text.size() && region >= 1 && region <= kRegionCount)
      return {Region(region), {}};
    return Failure("Die Region " + Quoted(text) + " gibt es nicht: die Nummern gehen von 1 bis " +
                   NumberText(kRegionCount));
  }
  const std::vector<Region> candidates = RegionCandidates(text);
  if (candidates.size() == 1) return {candidates.front(), {}};
  if (candidates.empty()) {
    return Failure("Unbekannte Region " + Quoted(text) + ": erwartet eine Nummer von 1 bis " +
                   NumberText(kRegionCount) + " oder " + NameList(kAllRegions));
  }
  return Failure("Die Region " + Quoted(text) + " ist mehrdeutig: " + NameList(candidates));
}

}  // namespace datumwerk
