#pragma once

namespace tavrine {

class ContentGroup;

// Sizes a one-row list (a grid of one row under a horizontal scroll) to its shown items, so the
// scroll reaches the last one whatever the table holds.
void FitRowToItems(ContentGroup* group);

} // namespace tavrine
