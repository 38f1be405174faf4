// A file of the XML layer that reaches up into the conversion layer: the
// build must not resolve it.
#include "TextPrimitives.h"
