// The register's views of the list other than the search: the whole register, the ranked list
// of a year and the list a failed search falls back to.
#pragma once

#include "data/list_description.h"

// The holder's row of every card in state 1 with a group and a year of inclusion up to `year`.
ListCondition RankedListCondition(int year);
// The cards in state 0, what a failed search shows when it was not run from the whole register.
ListCondition RegisteredCardsCondition();
