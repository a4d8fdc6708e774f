// Which plural form of a counted text a number takes in each language. A language file writes a
// counted text as its forms separated by "|", in the order of the language's categories: one and
// other (English, German, Spanish; French and Hindi count 0 as one), one, few and many (Russian),
// or a single form (Japanese, Vietnamese).
#pragma once

// The form's position for the count in the language with this id; unknown languages count as English.
int pluralForm(int languageId, long long count);
