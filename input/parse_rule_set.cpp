/*
 * Looks the text up as a rule set name, ignoring ASCII case; a failure lists each name in
 * kAllRuleSets, joined by "oder".
 */
#include <string>

#include "input.h"

namespace datumwerk {

Parsed<RuleSet> ParseRuleSet(std::string_view text) {
  if (const std::optional<RuleSet> rules = RuleSetNamed(AsciiLower(text))) return {*rules, {}};
  std::string names;
  for (const RuleSet rules : kAllRuleSets)
    names += std::string(names.empty() ? "" : " oder ") + std::string(RuleSetName(rules));
  return {std::nullopt, "Unbekannte Feiertagsregeln " + Quoted(text) + ": erwartet " + names};
}

}  // namespace datumwerk
