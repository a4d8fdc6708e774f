/*
 * Maps a count's size, sign dropped, to a form's position by the language's plural rule; -1 reads
 * as 1.
 */
#include "game/text/PluralForms.h"

#include "game/text/LanguageTable.h"

int pluralForm(int languageId, long long count) {
  const long long n = count < 0 ? -count : count;
  const LanguageRow* row = findLanguageRow(languageId);
  switch (row ? row->plural : PluralRule::OneOther) {
    case PluralRule::OneOther:
      return n == 1 ? 0 : 1;
    case PluralRule::ZeroOneOther:
      return n <= 1 ? 0 : 1;
    case PluralRule::OneFewMany: {
      const long long units = n % 10, tens = n % 100;
      // 21 and 101 give form 0, but 11 gives 2; 22 gives 1, but 12 gives 2.
      if (units == 1 && tens != 11) return 0;
      if (units >= 2 && units <= 4 && (tens < 12 || tens > 14)) return 1;
      return 2;
    }
    case PluralRule::Single:
      return 0;
  }
  return 0;
}
