/*
 * Registers the provider type; its overrides are defined inline in the header.
 */
#include "toolkit/services/AdNetworkProvider.h"

ENGINE_REGISTER_TYPE(Tessel::Ads::AdNetworkProvider);
