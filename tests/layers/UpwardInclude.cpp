// A file of the XML layer that reaches up into a format: the build must not
// resolve it.
#include "TextPrimitives.h"
