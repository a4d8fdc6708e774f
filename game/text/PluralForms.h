// Which plural form of a counted text a number takes in each language. A language file writes a
// counted text as its forms separated by "|", in the order of its language's rule's categories (the
// plural column of LanguageTable.h).
#pragma once

// The form's position for the count in the language with this id; unknown languages count as English.
int pluralForm(int languageId, long long count);
