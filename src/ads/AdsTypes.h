#pragma once

namespace tavrine {

// Registers the advert and analytics classes so that templates can name them.
void RegisterAdsTypes();

} // namespace tavrine
