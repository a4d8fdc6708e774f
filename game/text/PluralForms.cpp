/*
 * Maps a language id to a plural rule and a count to the position of its form, the sign of the
 * count ignored.
 */
#include "game/text/PluralForms.h"

namespace {

enum class Rule { OneOther, ZeroOneOther, OneFewMany, Single };

Rule ruleOf(int languageId) {
  switch (languageId) {
    case 2:   // French
    case 21:  // Hindi
      return Rule::ZeroOneOther;
    case 7:  // Russian
      return Rule::OneFewMany;
    case 9:   // Japanese
    case 20:  // Vietnamese
      return Rule::Single;
    default:
      return Rule::OneOther;
  }
}

}  // namespace

int pluralForm(int languageId, long long count) {
  const long long n = count < 0 ? -count : count;
  switch (ruleOf(languageId)) {
    case Rule::OneOther:
      return n == 1 ? 0 : 1;
    case Rule::ZeroOneOther:
      return n <= 1 ? 0 : 1;
    case Rule::OneFewMany: {
      const long long units = n % 10, tens = n % 100;
      // The teens are kept out of the unit tests: 21 gives 0 and 22 gives 1, but 11 and 12 both
      // fall through to 2.
      if (units == 1 && tens != 11) return 0;
      if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return 1;
      return 2;
    }
    case Rule::Single:
      return 0;
  }
  return 0;
}
