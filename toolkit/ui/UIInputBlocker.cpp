/*
 * Registers the marker component, which has no behaviour of its own.
 */
#include "toolkit/ui/UIInputBlocker.h"

ENGINE_REGISTER_TYPE(Tessel::UI::UIInputBlocker);
