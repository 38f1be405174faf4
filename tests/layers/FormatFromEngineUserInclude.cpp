// A file of the window or the converter that reaches past the engine into a
// format: the build must not resolve it.
#include "TestDocument.h"
