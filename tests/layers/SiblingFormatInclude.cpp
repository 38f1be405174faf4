// A file of the GIFT format that reaches into task text, another format: the
// build must not resolve it.
#include "TaskBlockParser.h"
