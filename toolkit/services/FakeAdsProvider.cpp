/*
 * Registers the mock provider's type; its behaviour is inline in the header.
 */
#include "toolkit/services/FakeAdsProvider.h"

ENGINE_REGISTER_TYPE(Tessel::Ads::FakeAdsProvider);
